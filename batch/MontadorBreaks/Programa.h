#pragma once
// MontadorBreaks' start-up: the data module (connection), the launch word, the window, the
// import of today, the end.
int ExecutaMontadorBreaks(int argc, char** argv);
