#pragma once
// What aired leaves its records: the broadcast log of spots and texts, the last-songs list and
// the music-rights log of songs, durations learned from the files, played block rows removed.
// A record that cannot be written goes to Erros.log; it never stops what is playing.
// A broadcast-log or played-song row the database refuses (its disk full, the server away) is
// kept, with the day and time it aired, and written in airing order as soon as the database
// takes rows again: before the next row, on a retry timer, and when the player closes. A row
// still refused at close is written whole into Erros.log, so that it can be entered by hand.
#include "platform/clock/Clock.h"
#include "platform/text/Duration.h"
#include "player/engine/UDM1.h"
#include "shared/RegistroIrradiacao.h"

#include <QString>
#include <deque>
#include <memory>

class TRegistro {
public:
    TRegistro(TDM1& dm, tavro::clock::Clock& relogio);
    // Writes what is still kept; what the database still refuses goes whole into Erros.log.
    ~TRegistro();
    TRegistro(const TRegistro&) = delete;
    TRegistro& operator=(const TRegistro&) = delete;

    // The song log: TB_TOCADAS always, TB_ECAD when the song is in the catalogue (code not 0).
    // Texts are cut to their columns. True when written now; false when kept for later.
    bool RegistraTocada(int codigo, const QString& titulo, const QString& interprete, const QString& compositor);
    // The broadcast log row of the current row of `bloco` (the block on air). True when written
    // now; false when there is no row, or the row is kept for later.
    bool RegistraIrradiacao(const Dataset& bloco);
    // Writes the rows kept so far, in the order they aired, up to the first the database refuses.
    // True when none is left.
    bool GravaPendentes();
    // How many rows wait to be written.
    int Pendentes() const { return int(pendentes_.size()); }
    // The retry timer's period while rows wait.
    static constexpr int kIntervaloNovaTentativa = 10000;
    // "MM:SS" of a length in seconds, rounded; minutes grow past two digits.
    static QString TextoDuracao(double segundos);
    // Fills the current row's empty duration column from the file's length. For the on-air block
    // (`bloco`) the block total grows by it (only while the total is shown). Never fails visibly.
    // Returns the duration added to the block total.
    tavro::text::Duration GravaDuracao(double segundos, Dataset& ds, const QString& coluna, const QString& edTempoTotal,
                                       int codigoAreaAtual = -1, bool bloco = false);
    // Removes the block row that aired, by the key it had when it started; the list then shows
    // the block from its first row.
    bool ExcluiItemTocado(int codigo);

private:
    // A row that aired: a broadcast-log row, or a played song (TB_TOCADAS, and TB_ECAD when
    // `musica` is not 0) with the moment it was logged.
    struct Pendente {
        bool irradiacao = false;
        LinhaIrradiacao linha;
        int musica = 0;
        QString titulo, interprete;
        QDateTime quando;
        // The row's key (IRR_CODIGO or TOC_CODIGO), drawn before an insert; 0: not yet.
        int chave = 0;
        // Keys of inserts that went through and whose commit failed: the row may be in the table
        // under one of them. The engine keeps such a transaction open and unfinished, holding its
        // key, so the next try takes a new key.
        QList<int> chavesIncertas;
    };
    // Keeps `p` behind the rows waiting, writes them in order, and says in Erros.log what could
    // not be written. True when `p` itself was written.
    bool registra(Pendente p);
    // Writes the kept rows from the front, up to the first refused (its message in `erro`).
    bool escreve(QString& erro);
    // One row in a transaction of its own; the engine's message when refused.
    bool grava(Pendente& p, QString& erro);
    bool jaGravada(const Pendente& p);
    static QString descreve(const Pendente& p);

    TDM1& dm_;
    std::deque<Pendente> pendentes_;
    std::unique_ptr<tavro::clock::Timer> novaTentativa_;
    // Its own statements, prepared once: the rights log and the aired row (the broadcast log
    // row is the suite's one routine).
    Dataset ecad_, deleta_;
};
