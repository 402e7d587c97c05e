// Automatic operation that opens on a block's minute while the music list plays: the list fades
// out under the block's first spot, and comes back when the block ends, with no silence.
#include "TestDatabase.h"
#include "platform/audio/Output.h"
#include "platform/clock/Clock.h"
#include "platform/text/Cp1252.h"
#include "player/engine/U_Nucleo.h"
#include "tests/platform/audio/AudioFixtures.h"

#include <QDir>
#include <gtest/gtest.h>

using tavro::audio::OfflineOutput;
using tavro::clock::ManualClock;

namespace {

// Sample rate of every WAV written and of the offline output; each mute frame adds 1/16000 s, or
// 62.5 µs, to the silence count, so the 0.05 s limit at the end is 800 frames in a row.
constexpr int kTaxa = 16000;
// The only day the automatic window, the break and the block file are dated for.
const QDate kDia(2026, 12, 14);

TEST(EntradaAutomatica, ABlockAtTheWindowsFirstMinuteInterruptsTheListAndTheListComesBack)
{
    const auto station = tavro::test::makeStation(QStringLiteral("entrada"));
    const QString pasta = station.folder;
    qputenv("TAVRO_HOME", pasta.toLocal8Bit());
    for (const char* d : {"drives/c/Comercial", "drives/d/Musicas", "Txt", "Listas"})
        QDir().mkpath(pasta + QLatin1Char('/') + QLatin1String(d));
    // Writes a mono PCM16 WAV at a constant level of 0.4 under the station folder; for example, 40
    // s gives llround(40 × 16000) = 640000 frames.
    auto wav = [&](const QString& relativo, double segundos) {
        ASSERT_FALSE(fixtures::writeWav(pasta + QLatin1Char('/') + relativo,
                                        {kTaxa, 1, std::llround(segundos * kTaxa), fixtures::Sample::Pcm16, fixtures::level(0.4f)})
                         .isEmpty());
    };
    {
        tavro::db::Database seed(QStringLiteral("seed"));
        ASSERT_TRUE(seed.open(station.database, {}));
        // Mode 'A' with a 2000 ms music fade; 'S' in CFG_GRAVARIRRADIACAO records each airing, and
        // that is what the TB_IRRADIACAO count at the end reads.
        seed.exec(QStringLiteral("UPDATE TB_CONFIGURACAO SET CFG_MODO = 'A', CFG_MIXMUSICAS = 3000, CFG_MIXCOMERCIAIS = 500, "
                                 "CFG_FADEMUSICA = 2000, CFG_GRAVARIRRADIACAO = 'S', CFG_BLOCOAUTOFIM = 'S'"));
        // The window runs from 14:30 to 23:59, and both its dates are kDia, so it opens one minute
        // after the clock starts.
        seed.exec(QStringLiteral("INSERT INTO TB_PROGAUTO (PRA_DATAINICIAL, PRA_DATAFINAL, PRA_HORAINICIAL, PRA_HORAFINAL, "
                                 "PRA_OPERADOR, PRA_PLAYAREA) VALUES (:I, :F, '14:30', '23:59', 'C', 'S')"),
                  {{"I", QDateTime(kDia, QTime(0, 0))}, {"F", QDateTime(kDia, QTime(0, 0))}});
        // Four 40 s songs, ordered 1 to 4 on drive D:, so the list is still playing when the block
        // opens and when it ends.
        for (int i = 1; i <= 4; ++i) {
            // Zero-pads to five decimal digits: 1 becomes "00001", which is both the device code
            // and the file name.
            const QString codigo = QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'));
            wav(QStringLiteral("drives/d/Musicas/") + codigo + QStringLiteral(".wav"), 40);
            seed.exec(QStringLiteral("INSERT INTO TB_AREA (ARE_DISPOSITIVO, ARE_NOME, ARE_TEMPO, ARE_EXTENSAO, ARE_TIPO, "
                                     "ARE_ORDEM, ARE_DRIVE) VALUES (:D, :N, '00:40', 'wav', 'M', :O, 'D:')"),
                      {{"D", codigo}, {"N", QStringLiteral("Canção %1").arg(i)}, {"O", i}});
        }
        // Two 6 s spots, which add up to the break's 00:00:12 declared at 51.
        for (const char* spot : {"PADARIA", "LOJA"})
            wav(QStringLiteral("drives/c/Comercial/%1.wav").arg(QLatin1String(spot)), 6);
        seed.exec(QStringLiteral("INSERT INTO TB_BREAK (BREAK_BREAK, BREAK_DATA, BREAK_DURACAO) VALUES ('14:30', :D, '00:00:12')"),
                  {{"D", QDateTime(kDia, QTime(0, 0))}});
        QStringList linhas;
        int ordem = 0;
        for (const char* spot : {"PADARIA", "LOJA"}) {
            // Each line of the block file has 240 fixed columns, filled with spaces before the
            // fields are put in.
            QString l(240, QLatin1Char(' '));
            // Writes v at 1-based column col, padded with spaces or cut to len; for example,
            // put(13, 11, "LOJA") fills columns 13 to 23.
            auto put = [&](int col, int len, const QString& v) { l.replace(col - 1, len, v.leftJustified(len, QLatin1Char(' '), true)); };
            put(1, 5, QStringLiteral("14:30"));
            put(13, 11, QLatin1String(spot));
            put(27, 45, QStringLiteral("Spot ") + QLatin1String(spot));
            put(89, 3, QStringLiteral("wav"));
            put(132, 1, QStringLiteral("C"));
            // The spots' order within the block: PADARIA 1, LOJA 2.
            put(136, 8, QString::number(++ordem));
            put(218, 5, QStringLiteral("00:06"));
            linhas << l;
        }
        // The file name carries the day 14/12 and the block's 14:30, the same values as the break
        // row.
        ASSERT_TRUE(tavro::text::writeCp1252Lines(pasta + QStringLiteral("/Txt/14121430.txt"), linhas));
    }

    // The clock starts at 14:29, so the list is started by hand in manual mode and the window
    // opens while it plays.
    ManualClock clock(QDateTime(kDia, QTime(14, 29, 0)));
    OfflineOutput out(kTaxa, 256);
    // The offline output renders audio only as the manual clock advances, 256 frames per buffer.
    out.followClock(&clock);
    tavro::db::Database db(QStringLiteral("entrada"));
    TDM1 dm(db, pasta);
    // The database module reads "now" from the manual clock, so the schedule and the audio share
    // one time.
    dm.setNow([&] { return clock.now(); });
    ASSERT_TRUE(dm.DataModuleCreate().connected);
    TNucleoPlayer nucleo(dm, pasta, clock, &out);
    dm.PrincipalPronto = true;
    nucleo.Agenda.CarregaBreaksDoDia();
    // Capture starts only after setup, so only the audio of the run below is measured.
    out.setCapture(true);

    // Before the window, the announcer plays the list by hand.
    ASSERT_FALSE(nucleo.NoAr.Automatico());
    nucleo.Area.SBPlayAreaClick();
    double silencio = 0, maior = 0;
    bool somou = false;
    // Runs 90 s past the window's start, far beyond the 12 s block, so the list's return is heard.
    while (clock.now() < QDateTime(kDia, QTime(14, 31, 30))) {
        // Each 250 ms step adds 4000 frames at kTaxa.
        clock.advance(250);
        const std::vector<float>& s = out.captured();
        // Samples come in interleaved pairs; a frame is mute only if both are under 1e-5.
        for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
            const bool mudo = std::abs(s[i]) < 1e-5f && std::abs(s[i + 1]) < 1e-5f;
            somou = somou || !mudo;
            // Silence counts only after the first sound, so the quiet before play starts is
            // ignored, and it resets to 0 on any audible frame.
            silencio = mudo && somou ? silencio + 1.0 / kTaxa : 0;
            maior = std::max(maior, silencio);
        }
        // silencio is kept across chunks, so a gap that spans two 250 ms steps is still measured
        // whole.
        out.clearCaptured();
    }
    qunsetenv("TAVRO_HOME");
    EXPECT_TRUE(somou);
    // One airing recorded per spot of the block.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_IRRADIACAO")).toInt(), 2); // the block aired
    EXPECT_TRUE(nucleo.NoAr.Automatico()) << "the fade that made room for the block left automatic operation";
    EXPECT_TRUE(nucleo.NoAr.AreaNoAr) << "the list did not come back after the block";
    EXPECT_LT(maior, 0.05) << "longest silence " << maior << " s";
}

} // namespace
