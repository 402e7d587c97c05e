#pragma once
// The music list programmed for a block: the block editor leaves "Listas/ddMMyyyy-HHMM.pla"
// and the player loads it into its music list (the Área) when the block is reached, or the
// list named for the current minute whenever it appears.
#include "player/UDM1.h"
#include "shared/ListaPla.h"

#include <QDateTime>
#include <QString>
#include <functional>

class TListaAutomatica {
public:
    TListaAutomatica(TDM1& dm, QString pastaPrograma);

    // Set by the music-list engine.
    std::function<bool()> AreaOciosa;          // the music list is not playing (its play button enabled)
    int* CodigoAreaAtual = nullptr;            // the row on air, kept through a load
    std::function<void()> ListaCarregada;      // the window refreshes the list and its total

    // Looks for the selected block's list (loaded while the music list is idle) and the list of
    // the current minute (loaded in any case). A block list already loaded and unchanged since is
    // not loaded again, so the announcer's edits of the list stay.
    void CarregaListaAutomatica();
    // Replaces the music list with the file's items (the row on air stays while the list plays).
    // The file is read and checked first; a file that cannot be read leaves the list as it was.
    // Returns an empty text, or what went wrong (also written to Erros.log).
    QString LeLista(const QString& caminho);

    QString CaminhoLista(const QDateTime& quando) const;

private:
    TDM1& dm_;
    QString pasta_;
    QString ultimaLista_;
    QDateTime ultimaAlteracao_;
};
