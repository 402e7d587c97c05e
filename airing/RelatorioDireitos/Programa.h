#pragma once
// RelatorioDireitos' start-up: the launch word, the data module (its message when the connection
// fails), the main window.
int ExecutaRelatorioDireitos(int argc, char** argv);
