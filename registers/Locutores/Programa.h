#pragma once
// Locutores' start-up: the launch word, the connection, the window.
int ExecutaLocutores(int argc, char** argv);
