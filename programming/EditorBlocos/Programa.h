#pragma once
// EditorBlocos' start-up: the main window first (its launch word), then the data module, then
// the event loop; the program ends when the window closes.
int ExecutaEditorBlocos(int argc, char** argv);
