#pragma once
// The loose texts of the on-air host ("C:\Textos Avulsos\*.cvl"): the listing the loose-texts
// tab shows, the read and the delete of one of them, and the minute's look at the folder that
// makes the tab blink when the number of files changed while it was hidden. The engine owns
// the count last seen (`QtdeTextosAvulsos`): the tab's listing and its delete set it, so that
// neither starts the blink; the minute's look sets it when it asks for the blink. Lives on
// the player's thread.
#include "player/engine/U_EstadoNoAr.h"
#include "shared/TextosAvulsos.h"

#include <QObject>
#include <QStringList>
#include <optional>

class TTextosAvulsos : public QObject {
    Q_OBJECT
public:
    TTextosAvulsos(TEstadoNoAr& noAr, MediaPaths caminhos, QObject* parent = nullptr);

    // Read-only outside this class: the number of files last seen.
    int QtdeTextosAvulsos = 0;

    // The folder's names now (the count follows them; 0 when the folder is missing, nullopt).
    std::optional<QStringList> Lista();
    // The number of files in the folder now (0 when it is missing).
    int ContaTextosAvulsos() const;
    std::optional<QString> Le(const QString& nome) const;
    // Deletes the listed file `nome` of the folder and lists again; the names left, nullopt
    // when the folder is gone.
    std::optional<QStringList> Exclui(const QString& nome);

    // The minute's look: while the tab is hidden, a count other than the last one seen is
    // kept and asks for the blink.
    void VerificaTextosAvulsos();

signals:
    void PiscaTextosAvulsos();

private:
    TEstadoNoAr& noAr_;
    TextosAvulsos pasta_;
};
