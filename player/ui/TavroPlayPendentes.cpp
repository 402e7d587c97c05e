// Routines of the main window that the window's start-up, close and resize already call in
// their places, still empty. Each moves to the file of the part that fills it.
#include "player/ui/TavroPlay.h"

// Shows or hides the live-text rows of the loaded block by CFG_OCULTATEXTO.
void TfrmPrincipal::AplicaVisibilidadeTextos() {}


// Opens the about box Frm_Sobre, modeless, created anew.
void TfrmPrincipal::MostraSobre() {}


// The popups' items of the parts still to come.
// Tag viewer of the list's current row.
void TfrmPrincipal::InformacoesMidia(const QString&) {}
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
// The performer picker FrmInterpretes, modeless.
void TfrmPrincipal::Intrpretes1Click() {}
