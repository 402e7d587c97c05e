#pragma once
// The player's start-up, in the order the program has always followed: one copy only,
// the splash, the data module (connection and lists), the main window.
int ExecutaTavroPlay(int argc, char** argv);
