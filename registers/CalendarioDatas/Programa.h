#pragma once
// CalendarioDatas' start-up: the launch word, the connection, the window.
int ExecutaCalendarioDatas(int argc, char** argv);
