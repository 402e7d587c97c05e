// Routines of the main window that the window's start-up, close and resize already call in
// their places, still empty. Each moves to the file of the part that fills it.
#include "player/ui/TavroPlay.h"

// Shows or hides the live-text rows of the loaded block by CFG_OCULTATEXTO.
void TfrmPrincipal::AplicaVisibilidadeTextos() {}


