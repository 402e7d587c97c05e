#pragma once
// What aired leaves its records: the broadcast log of spots and texts, the last-songs list and
// the music-rights log of songs, durations learned from the files, played block rows removed.
// A record that cannot be written goes to Erros.log; it never stops what is playing.
#include "platform/text/Duration.h"
#include "player/engine/UDM1.h"

#include <QString>

class TRegistro {
public:
    explicit TRegistro(TDM1& dm);

    // The song log: TB_TOCADAS always, TB_ECAD when the song is in the catalogue (code not 0).
    // Texts are cut to their columns. True when written.
    bool RegistraTocada(int codigo, const QString& titulo, const QString& interprete, const QString& compositor);
    // The broadcast log row of the current row of `bloco` (the block on air).
    bool RegistraIrradiacao(const Dataset& bloco);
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
    TDM1& dm_;
    // Its own statements, prepared once: the rights log and the aired row (the broadcast log
    // row is the suite's one routine).
    Dataset ecad_, deleta_;
};
