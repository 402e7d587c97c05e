#pragma once
// ImportaEmissora's start-up: the launch word, the connection, the window, the load, the end.
// Exit code 0 when the station record was replaced, 1 after a refusal or an error.
int ExecutaImportaEmissora(int argc, char** argv);
