#pragma once
// Breaks' start-up: the data module (connection), the launch word, the window, the import, the end.
int ExecutaBreaks(int argc, char** argv);
