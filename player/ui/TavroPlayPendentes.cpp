// Routines of the main window that the window's start-up, close and resize already call in
// their places, still empty. Each moves to the file of the part that fills it.
#include "player/ui/TavroPlay.h"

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

// Opens the about box Frm_Sobre, modeless, created anew.
void TfrmPrincipal::MostraSobre() {}

// Opens the date-of-the-day pop-up F_Data.
void TfrmPrincipal::MostraDataDoDia() {}

// A listener request dropped on the music list or the block: its song goes in and the request is
// marked played.
bool TfrmPrincipal::SoltaPedido(int, bool, int) { return false; }

// A drop on the rundown tab's block (its jingles, songs and moves).
bool TfrmPrincipal::SoltaNoRoteiro(const QString&, int, int) { return false; }

// The popups' items of the parts still to come.
// Tag viewer of the list's current row.
void TfrmPrincipal::InformacoesMidia(const QString&) {}
// The commercials list (new spots into the block).
void TfrmPrincipal::AdicionarComercial1Click() {}
// The live text of the block's current row on the live-text tab.
void TfrmPrincipal::VisualizarTexto1Click() {}
// The music list from and to a play-list file.
void TfrmPrincipal::AbrirLista1Click() {}
void TfrmPrincipal::SalvarLista1Click() {}
// A file from outside the catalogues into the music list.
void TfrmPrincipal::InserirArquivoExterno1Click() {}
// The music list's durations calculated.
void TfrmPrincipal::Calcular1Click() {}
// The duration scan of the current or of every catalogue row.
void TfrmPrincipal::AbrirSelecionada(const QString&) {}
void TfrmPrincipal::AbrirTodas(const QString&) {}
// A cart button from the list's current row.
void TfrmPrincipal::CriarBotao(const QString&) {}
// The performer picker FrmInterpretes, modeless.
void TfrmPrincipal::Intrpretes1Click() {}
