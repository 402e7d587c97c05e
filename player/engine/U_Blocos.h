#pragma once
// Today's break blocks on the on-air tab: choosing a block, loading its rows, importing the
// rundown file the traffic system left for it, and the look-ups of its announcer and total
// time. What it loads is published in `estado`; the status line, the block total and the
// announcer's voice folder go to the on-air state. Lives on the player's thread.
#include "platform/text/Duration.h"
#include "player/engine/UDM1.h"
#include "player/engine/U_EstadoNoAr.h"
#include "shared/MediaPaths.h"

#include <QObject>
#include <QString>
#include <optional>

// Which live-text rows ("T") a block list shows.
enum class FiltroTextos { Todos, SemTextos, SomenteTextos };

// Automatic operation runs in a window without an operator ("Sem Operador"): nobody is at the
// desk to read a live text or to press a key.
bool SemOperador(const TDM1& dm, const TEstadoNoAr& noAr);
// The live-text rule for the on-air and rundown lists, as the settings and the mode stand now.
FiltroTextos FiltroTextosDe(const TDM1& dm, const TEstadoNoAr& noAr);

struct ResultadoImportacao {
    bool importado = false;
    int itens = 0;
    QString mensagem; // what went wrong, for the status line; empty when imported
};

struct EstadoBloco {
    QString EditBreak;                      // block being loaded
    QString EdPriorBreak;                   // block loaded before ("" until the first load)
    QString Programa, Locutor;              // announcer of the block, "TODOS" when none
    bool LocutorHabilitado = false;
};

class TBlocos : public QObject {
    Q_OBJECT
public:
    TBlocos(TDM1& dm, TEstadoNoAr& noAr, QString pastaPrograma, QObject* parent = nullptr);

    // Read-only outside this class.
    EstadoBloco estado;

    // The live-text rule for the on-air and rundown lists (the texts tab shows texts only).
    FiltroTextos FiltroDosBlocos() const;
    // Loads the rows of `bloco` of today into `ds` in their on-air order.
    void CarregaItensBloco(Dataset& ds, const QString& bloco, FiltroTextos filtro);
    // Sets `ds` to the rows of `bloco` of the day `data` (its midnight) in their on-air order,
    // without opening it.
    static void PreparaItensBloco(Dataset& ds, const QString& bloco, const QVariant& data, FiltroTextos filtro);
    // The rundown file of the block for today, found whatever its case; empty when there is none.
    QString ArquivoRoteiro(const QString& bloco) const;
    // The same for any day, under the program folder `pasta`.
    static QString ArquivoRoteiroDe(const QString& pasta, const QString& bloco, const QDate& dia);

    // Reads the whole rundown file first; then, in one transaction, removes the block's traffic
    // rows when `substituir` (songs and jingles stay) and inserts the file's items. A bad file
    // changes nothing, is kept, and is reported in the message and in Erros.log.
    ResultadoImportacao ImportaRoteiroBreak(Dataset& ds, const QString& bloco, bool substituir, FiltroTextos filtro);
    // Removes every row of the dataset's block that is neither a jingle nor a song.
    void ExcluiItensRoteiro(Dataset& ds, const QString& bloco);

    void LBBreakClick();
    // The rundown tab's block list: `bloco` picked. The block busy on air is left as the tab shows
    // it (nullopt). Otherwise its rows of today go into Q_ComercialRoteiro (the block a bound
    // value) and, unless CFG_OCULTATEXTO is "S" outside automatic operation, its rundown file is
    // imported there (the traffic rows of an earlier import replaced; songs and jingles stay).
    // Answers the block's stored total for today ("00:00:00" when none); nullopt for a text that
    // is no block's name.
    std::optional<QString> LBBreakRoteiroClick(const QString& bloco);
    void BAtivaBreakClick();
    // The texts tab's block: its live texts into Q_Texto. A block without any has its rundown
    // file imported first (its spots and texts replaced, songs and jingles kept), unless it is
    // the block on air: its rows stay under the decks and the file is left where it is. When
    // the on-air list shows the block, idle, it shows the new rows. `importado` tells whether
    // a file went in; `mensagem` what went wrong (also on the status line).
    ResultadoImportacao LBBreakTextoClick(const QString& bloco);
    // The live text of the current row of `ds`: its title (COM_CLIENTE) and its file's text;
    // nullopt when the row has no readable text file.
    struct TextoDaLinha {
        QString titulo;
        QString texto;
    };
    std::optional<TextoDaLinha> TextoVivoDaLinha(const Dataset& ds) const;
    void SelecionaBreakAtual();
    void BuscaLocutor(const QString& bloco);
    QString BuscaDuracaoBreak(const QString& bloco, const QDate& dia);

signals:
    // The day's blocks must be reloaded when a new rundown was announced (before a write).
    void RecarregaBreaks();
    // A block was loaded in automatic operation: it starts now.
    void IniciaBloco();
    // The busy animation of the tab whose list `lista` is being imported into, on or off.
    void Animacao(bool ligada, const Dataset* lista);
    void EstadoMudou();

private:
    void carregaOuImporta(const QString& bloco, bool blocoVazio);
    void mudou();
    TDM1& dm_;
    TEstadoNoAr& noAr_;
    QString pasta_;
    MediaPaths caminhos_;
    Dataset locutores_; // the announcer of a block, its own query
    bool selecionando_ = false;
};
