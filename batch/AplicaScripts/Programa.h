#pragma once
// AplicaScripts' start-up: no launch word and no data module (the scripts connect themselves);
// the window, the chain, the end. Exit code 1 when the chain was stopped, 0 otherwise.
int ExecutaAplicaScripts(int argc, char** argv);
