#pragma once
// Today's break blocks on the on-air tab: choosing a block, loading its rows, importing the
// rundown file the traffic system left for it, and the look-ups of its announcer and total
// time. The state the on-air tab shows is kept here; the window mirrors it.
#include "platform/text/Duration.h"
#include "player/UDM1.h"

#include <QString>
#include <functional>

// Which live-text rows ("T") a block list shows.
enum class FiltroTextos { Todos, SemTextos, SomenteTextos };

struct ResultadoImportacao {
    bool importado = false;
    int itens = 0;
    QString mensagem; // what went wrong, for the status line; empty when imported
};

struct EstadoBloco {
    QString EditBreak;                      // block being loaded
    QString EdPriorBreak;                   // block loaded before ("" until the first load)
    QString EdTempoTotal = QStringLiteral("00:00:00");
    tavro::text::Duration TempoTotalBloco;
    QString Programa, Locutor, Diretorio;   // announcer of the block, "TODOS" when none
    bool LocutorHabilitado = false;
    QString MensagemStatus;
};

class TBlocos {
public:
    TBlocos(TDM1& dm, QString pastaPrograma);

    EstadoBloco estado;
    bool ModoAutomatico = false;

    // Set by the window and the other engines.
    std::function<void()> RecarregaBreaks;        // reload the day's blocks when a new rundown was announced
    std::function<bool()> TimerPausaAtivo;        // a scheduled pause is running
    std::function<void()> IniciaBloco;            // press the block play button
    std::function<void(bool)> Animacao;           // the busy animation of the tab
    std::function<void()> EstadoMudou;            // the window mirrors `estado`

    // The live-text rule for the on-air and rundown lists (the texts tab shows texts only).
    FiltroTextos FiltroDosBlocos() const;
    // Loads the rows of `bloco` of today into `ds` in their on-air order.
    void CarregaItensBloco(Dataset& ds, const QString& bloco, FiltroTextos filtro);
    // The rundown file of the block for today, found whatever its case; empty when there is none.
    QString ArquivoRoteiro(const QString& bloco) const;

    // Reads the whole rundown file first; then, in one transaction, removes the block's traffic
    // rows when `substituir` (songs and jingles stay) and inserts the file's items. A bad file
    // changes nothing, is kept, and is reported in the message and in Erros.log.
    ResultadoImportacao ImportaRoteiroBreak(Dataset& ds, const QString& bloco, bool substituir, FiltroTextos filtro);
    // Removes every row of the dataset's block that is neither a jingle nor a song.
    void ExcluiItensRoteiro(Dataset& ds, const QString& bloco);

    void LBBreakClick();
    void BAtivaBreakClick();
    void SelecionaBreakAtual();
    void BuscaLocutor(const QString& bloco);
    QString BuscaDuracaoBreak(const QString& bloco, const QDate& dia);

private:
    void carregaOuImporta(const QString& bloco, bool blocoVazio);
    void mudou();
    TDM1& dm_;
    QString pasta_;
    bool selecionando_ = false;
};
