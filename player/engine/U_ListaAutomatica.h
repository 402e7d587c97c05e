#pragma once
// The music list programmed for a block: the block editor leaves "Listas/ddMMyyyy-HHMM.pla"
// and the player loads it into its music list (the Área) when the block is reached, or the
// list named for the current minute whenever it appears.
// Whether the music list plays, and its row on air (kept through a load), come from the on-air
// state. Lives on the player's thread.
#include "player/engine/UDM1.h"
#include "player/engine/U_EstadoNoAr.h"
#include "shared/ListaPla.h"

#include <QDateTime>
#include <QObject>
#include <QString>

class TListaAutomatica : public QObject {
    Q_OBJECT
public:
    TListaAutomatica(TDM1& dm, const TEstadoNoAr& noAr, QString pastaPrograma, QObject* parent = nullptr);

    // Looks for the selected block's list (loaded while the music list is idle) and the list of
    // the current minute (loaded in any case). A block list already loaded and unchanged since is
    // not loaded again, so the announcer's edits of the list stay.
    void CarregaListaAutomatica();
    // Replaces the music list with the file's items (the row on air stays while the list plays).
    // The file is read and checked first; a file that cannot be read leaves the list as it was.
    // Returns an empty text, or what went wrong (also written to Erros.log).
    QString LeLista(const QString& caminho);

    QString CaminhoLista(const QDateTime& quando) const;

    // The music list as a play list (the announcer's "Salvar Lista"): one line per row in the
    // list's order, written whole (a failure leaves the old file as it was). Returns an empty
    // text, or the message to show (the failure also goes to Erros.log).
    QString GravaLista(const QString& caminho);
    // The lines of the music list as GravaLista writes them.
    QList<ItemPla> ItensDaArea() const;

signals:
    // The music list's rows were replaced (the row on air, if any, kept).
    void ListaCarregada();

private:
    TDM1& dm_;
    const TEstadoNoAr& noAr_;
    QString pasta_;
    QString ultimaLista_;
    QDateTime ultimaAlteracao_;
};
