#pragma once
// The player's start-up, in the order the program has always followed: one copy only,
// the splash, the data module (connection and lists), the main window.

// The folder holding Base.ini, Skin.ini, Erros.log and the station's working folders:
// TAVRO_HOME when set, otherwise the executable's folder.
#include <QString>
QString PastaDoPrograma();

int ExecutaTavroPlay(int argc, char** argv);
