#pragma once
// Irradiacao's start-up: the launch word, the data module (its message when the connection
// fails), the main window.
int ExecutaIrradiacao(int argc, char** argv);
