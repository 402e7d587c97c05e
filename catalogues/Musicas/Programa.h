#pragma once
// Musicas' start-up: the launch word, one running copy (the player raises it by its window
// name), the main window, the tag editor, then the data module's connection.
int ExecutaMusicas(int argc, char** argv);
