// Routines of the main window that the window's start-up, close and resize already call in
// their places, still empty. Each moves to the file of the part that fills it.
#include "player/ui/TavroPlay.h"

// The mixer device (PlacaDevice) of the external input, from CFG_CUE.
void TfrmPrincipal::DefinePlacaDevice(int) {}

// Applies the cue and input devices and fills the device lists of the settings tab.
void TfrmPrincipal::ConfiguraPlacas() {}

// Shows or hides the live-text rows of the loaded block by CFG_OCULTATEXTO.
void TfrmPrincipal::AplicaVisibilidadeTextos() {}

// The rundown tab's block: Home puts the current jingle at its top; Ctrl+Up/Down move a row.
void TfrmPrincipal::InsereNoRoteiroNoTopo() {}
void TfrmPrincipal::MoveNoRoteiro(int) {}

// Creates the listener-request window, owned by the main window.
void TfrmPrincipal::CriaJanelaOuvintes() {}

// Creates and shows the separate cart window FrmBotoneira at that left edge, maximised, with
// its profile combo on the first profile and 45 pixels narrower than its panel.
void TfrmPrincipal::AbreJanelaBotoneira(int) {}

// Rebuilds the cart wall (Botoneira) of the current profile.
void TfrmPrincipal::MontaBotoneira() {}

// Places and sizes the cart buttons, so many per row.
void TfrmPrincipal::DimensionaBotoes(int) {}

// Opens the date-of-the-day pop-up F_Data.
void TfrmPrincipal::MostraDataDoDia() {}

// A listener request dropped on the music list or the block: its song goes in and the request is
// marked played.
bool TfrmPrincipal::SoltaPedido(int, bool, int) { return false; }

// A drop on the rundown tab's block (its jingles, songs and moves).
bool TfrmPrincipal::SoltaNoRoteiro(const QString&, int, int) { return false; }

// The popups' items of the parts still to come.
// The commercials list (new spots into the block).
void TfrmPrincipal::AdicionarComercial1Click() {}
// The live text of the block's current row on the live-text tab.
void TfrmPrincipal::VisualizarTexto1Click() {}
// Pre-listening of the list's current row.
void TfrmPrincipal::Escutar(const QString&) {}
// A cart button from the list's current row.
void TfrmPrincipal::CriarBotao(const QString&) {}
// One of the song list's four column layouts.
void TfrmPrincipal::ExibirColunas(int) {}
