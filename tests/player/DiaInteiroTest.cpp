// A whole day of the station on its own, on the manual clock with the audio rendered offline
// and a real database: 24 blocks of spots, the music list between them, time calls, a play
// list that arrives during the day, automatic operation from midnight to 23:59, the midnight
// reload and the noon clean-up. Every spot due is logged once, every song that played far
// enough is logged once, and nothing is silent while the station is on air.
#include "TestDatabase.h"
#include "platform/audio/Output.h"
#include "platform/clock/Clock.h"
#include "platform/text/Cp1252.h"
#include "player/engine/U_Nucleo.h"
#include "shared/ListaPla.h"
#include "tests/platform/audio/AudioFixtures.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <set>

using tavro::audio::Deck;
using tavro::audio::OfflineOutput;
using tavro::clock::ManualClock;

namespace {

// Sample rate for every generated file and for the offline output. One silent stereo pair counts
// 1/16000 s, i.e. 62.5 µs.
constexpr int kTaxa = 16000;
// Names of the delivered files derive from this date: rundowns "1412HH30.txt" and the play list
// "14122026-1500.pla".
const QDate kDia(2026, 12, 14);

// Totals gathered over the run and checked by the assertions at the end.
struct Figuras {
    int spotsDevidos = 0, spotsRegistrados = 0, spotsRepetidos = 0;
    int musicasTocadas = 0, musicasRegistradas = 0, ecad = 0;
    double maiorSilencio = 0; // seconds, while the station was on air
    // Half-past blocks whose stored duration was reset from '00:00:16' to '00:00:00'; all 24 must
    // be.
    int blocosMarcados = 0;
    double segundosMaquina = 0;
};

struct Falhas {
    bool ativas = false;
};

// The parameter selects the day: false is clean, true adds missing files, over-long texts, an
// empty block and an unreadable play list.
class DiaInteiro : public ::testing::TestWithParam<bool> {
protected:
    QString pasta() const { return station.folder; }
    // Writes a mono PCM16 file at kTaxa with llround(segundos * kTaxa) frames, e.g. 1.0 s gives
    // 16000 frames. An empty result from writeWav fails the test.
    void wav(const QString& relativo, double segundos, float nivel)
    {
        ASSERT_FALSE(fixtures::writeWav(pasta() + QLatin1Char('/') + relativo,
                                        {kTaxa, 1, std::llround(segundos * kTaxa), fixtures::Sample::Pcm16,
                                         fixtures::level(nivel)})
                         .isEmpty());
    }
    // Builds a 240-character fixed-width rundown line. put takes 1-based columns and pads or cuts
    // the value to its width. Column 132 holds the type 'C' (index 131). The contract code is
    // "CT-" plus the last three letters, e.g. PADARIA gives "CT-RIA".
    QString rundownLine(const QString& bloco, const QString& codigo, const QString& titulo, int ordem)
    {
        QString l(240, QLatin1Char(' '));
        auto put = [&](int col, int len, const QString& v) { l.replace(col - 1, len, v.leftJustified(len, QLatin1Char(' '), true)); };
        put(1, 5, bloco);
        put(13, 11, codigo);
        put(27, 45, titulo);
        put(89, 3, QStringLiteral("wav"));
        put(132, 1, QStringLiteral("C"));
        put(136, 8, QString::number(ordem));
        put(144, 10, QStringLiteral("CT-") + codigo.right(3));
        put(156, 45, QStringLiteral("Anunciante ") + codigo);
        put(218, 5, QStringLiteral("00:05"));
        return l;
    }

    // Builds the whole station before the clock starts. Spots due are counted here, so the
    // expectation matches exactly what was delivered.
    void monta(bool falhas)
    {
        station = tavro::test::makeStation(QStringLiteral("dia"));
        qputenv("TAVRO_HOME", station.folder.toLocal8Bit());
        for (const char* d : {"drives/c/Comercial/Horas/Todos", "drives/d/Musicas", "drives/c/Textos", "Txt", "Listas"})
            QDir().mkpath(pasta() + QLatin1Char('/') + QLatin1String(d));
        tavro::db::Database seed(QStringLiteral("seed"));
        ASSERT_TRUE(seed.open(station.database, {}));
        // Automatic mode, with airing logging on, so every aired spot lands in TB_IRRADIACAO,
        // which the assertions count.
        seed.exec(QStringLiteral("UPDATE TB_CONFIGURACAO SET CFG_MODO = 'A', CFG_MIXMUSICAS = 3000, CFG_MIXCOMERCIAIS = 500, "
                                 "CFG_MIXVINHETAS = 300, CFG_GRAVARIRRADIACAO = 'S', CFG_BLOCOAUTOFIM = 'S'"));
        // One automatic window covering the entire day, 00:00 to 23:59, with the music list
        // playing.
        seed.exec(QStringLiteral("INSERT INTO TB_PROGAUTO (PRA_DATAINICIAL, PRA_DATAFINAL, PRA_HORAINICIAL, PRA_HORAFINAL, "
                                 "PRA_OPERADOR, PRA_PLAYAREA) VALUES (:I, :F, '00:00', '23:59', 'C', 'S')"),
                  {{"I", QDateTime(kDia, QTime(0, 0))}, {"F", QDateTime(kDia.addDays(1), QTime(0, 0))}});
        // Time calls: every hour and minute file of the default voice.
        for (int h = 0; h < 24; ++h)
            wav(QStringLiteral("drives/c/Comercial/Horas/Todos/H%1.wav").arg(h, 2, 10, QLatin1Char('0')), 1.0, 0.3f);
        for (int m = 0; m < 60; ++m)
            wav(QStringLiteral("drives/c/Comercial/Horas/Todos/M%1.wav").arg(m, 2, 10, QLatin1Char('0')), 1.0, 0.3f);
        // Songs and the music list, a time call after every fourth song.
        double ordem = 1;
        // Songs last 18 + i seconds (19 to 26 s), each at its own level. With faults, song 3 gets
        // 45-character title, performer and composer, and song 5 has no file.
        for (int i = 1; i <= 8; ++i) {
            const QString codigo = QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'));
            const QString titulo = falhas && i == 3 ? QString(45, QLatin1Char('T')) : QStringLiteral("Canção %1").arg(i);
            if (!(falhas && i == 5)) // a song whose file is missing
                wav(QStringLiteral("drives/d/Musicas/") + codigo + QStringLiteral(".wav"), 18 + i, 0.2f + 0.05f * i);
            seed.exec(QStringLiteral("INSERT INTO TB_MUSICAS (MUS_CODIGO, MUS_DISPOSITIVO, MUS_NOME, MUS_INTERPRETE, MUS_TEMPO, "
                                     "MUS_EXTENSAO, MUS_TIPO, MUS_DRIVE, MUS_COMPOSITOR) VALUES (:C, :D, :N, :I, '00:20', 'wav', "
                                     "'M', 'D:', :CO)"),
                      {{"C", i}, {"D", codigo}, {"N", titulo}, {"I", falhas && i == 3 ? QString(45, QLatin1Char('I')) : QStringLiteral("Banda")},
                       {"CO", falhas && i == 3 ? QString(45, QLatin1Char('C')) : QString()}});
            // Area order runs 1 to 4 for songs 1–4, 5 for the first time call, 6 to 9 for songs
            // 5–8 and 10 for the second time call. The name is cut to 100 characters.
            seed.exec(QStringLiteral("INSERT INTO TB_AREA (ARE_DISPOSITIVO, ARE_NOME, ARE_TEMPO, ARE_EXTENSAO, ARE_TIPO, "
                                     "ARE_ORDEM, ARE_DRIVE, ARE_INTERPRETE, MUS_CODIGO) VALUES (:D, :N, '00:20', 'wav', 'M', :O, "
                                     "'D:', 'Banda', :C)"),
                      {{"D", codigo}, {"N", (titulo + QStringLiteral(" - Banda")).left(100)}, {"O", ordem++}, {"C", i}});
            if (i % 4 == 0)
                seed.exec(QStringLiteral("INSERT INTO TB_AREA (ARE_DISPOSITIVO, ARE_NOME, ARE_TEMPO, ARE_EXTENSAO, ARE_TIPO, "
                                         "ARE_ORDEM) VALUES ('HORA', 'HORA CERTA', '00:02', 'wav', 'V', :O)"),
                          {{"O", ordem++}});
        }
        // Today's blocks at half past every hour, three spots each, delivered as rundown files.
        const QStringList anunciantes = {QStringLiteral("PADARIA"), QStringLiteral("FARMACIA"), QStringLiteral("LOJA"),
                                         QStringLiteral("AUTO"), QStringLiteral("ESCOLA"), QStringLiteral("MERCADO")};
        // Six advertiser files, 5.0 s to 7.5 s in half-second steps.
        for (int k = 0; k < anunciantes.size(); ++k)
            wav(QStringLiteral("drives/c/Comercial/") + anunciantes[k] + QStringLiteral(".wav"), 5 + k * 0.5, 0.6f);
        // Block h airs advertisers (h + k) % 6 for k = 0..2. At 09:00 that is AUTO, ESCOLA,
        // MERCADO; with faults ESCOLA becomes SUMIU and is not counted as due, giving 71 due
        // instead of 72.
        for (int h = 0; h < 24; ++h) {
            const QString bloco = QStringLiteral("%1:30").arg(h, 2, 10, QLatin1Char('0'));
            seed.exec(QStringLiteral("INSERT INTO TB_BREAK (BREAK_BREAK, BREAK_DATA, BREAK_DURACAO) VALUES (:B, :D, '00:00:16')"),
                      {{"B", bloco}, {"D", QDateTime(kDia, QTime(0, 0))}});
            QStringList linhas;
            for (int k = 0; k < 3; ++k) {
                QString codigo = anunciantes[(h + k) % anunciantes.size()];
                if (falhas && h == 9 && k == 1)
                    codigo = QStringLiteral("SUMIU"); // a spot whose file is missing
                linhas << rundownLine(bloco, codigo, QStringLiteral("Spot de ") + codigo, k + 1);
                if (!(falhas && h == 9 && k == 1))
                    ++figuras.spotsDevidos;
            }
            // The file name is "Txt/1412" + hour + "30.txt", e.g. "Txt/14120930.txt" for the 09:30
            // block.
            ASSERT_TRUE(tavro::text::writeCp1252Lines(pasta() + QStringLiteral("/Txt/1412") + bloco.left(2) + QStringLiteral("30.txt"),
                                                      linhas));
        }
        if (falhas) // a block with nothing to air
            seed.exec(QStringLiteral("INSERT INTO TB_BREAK (BREAK_BREAK, BREAK_DATA) VALUES ('17:15', :D)"),
                      {{"D", QDateTime(kDia, QTime(0, 0))}});
        // A play list for 15:00 arrives during the day: the music list takes it as it plays.
        QList<ItemPla> nova;
        // The new list plays songs 2, 4, 6, 8, 1, 3, each item ordered by its own song number.
        for (int i : {2, 4, 6, 8, 1, 3}) {
            ItemPla p;
            p.dispositivo = QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'));
            p.drive = QStringLiteral("D:");
            p.extensao = QStringLiteral("wav");
            p.nome = QStringLiteral("Canção %1").arg(i);
            p.interprete = QStringLiteral("Banda");
            p.ordem = QString::number(i);
            p.tempo = QStringLiteral("00:20");
            p.tipo = QStringLiteral("M");
            p.musCodigo = QString::number(i);
            nova << p;
        }
        // The file name carries the date and the hour the list is for, as ddMMyyyy-HHmm.
        QFile pla(pasta() + QStringLiteral("/Listas/14122026-1500.pla"));
        ASSERT_TRUE(pla.open(QIODevice::WriteOnly));
        pla.write(GravaPla(nova));
        pla.close();
        if (falhas) { // a play list that cannot be read keeps the list as it is
            QFile ruim(pasta() + QStringLiteral("/Listas/14122026-1600.pla"));
            ASSERT_TRUE(ruim.open(QIODevice::WriteOnly));
            // A non-numeric order on the third item (song 6) is what makes the 16:00 list
            // unreadable.
            nova[2].ordem = QStringLiteral("x");
            ruim.write(GravaPla(nova));
        }
        // Yesterday's exchange files, cleared at noon.
        for (const char* n : {"13121030.txt", "1312.txt"})
            QFile(pasta() + QStringLiteral("/Txt/") + QLatin1String(n)).open(QIODevice::WriteOnly);
    }

    // Clears the environment variable set in monta.
    void TearDown() override { qunsetenv("TAVRO_HOME"); }

    tavro::test::Station station;
    Figuras figuras;
};

TEST_P(DiaInteiro, TheStationRunsAWholeDayOnItsOwn)
{
    const bool falhas = GetParam();
    monta(falhas);
    // An ASSERT failing inside monta only leaves monta, so the test stops here instead of running
    // on a half-built station.
    if (HasFatalFailure())
        return;
    QElapsedTimer relogioMaquina;
    relogioMaquina.start();

    // Starting thirty seconds before midnight of the day before makes the run enter the day
    // through the midnight reload.
    const QDateTime inicio(kDia.addDays(-1), QTime(23, 59, 30));
    ManualClock clock(inicio);
    OfflineOutput out(kTaxa, 256);
    out.followClock(&clock);
    tavro::db::Database db(QStringLiteral("dia"));
    TDM1 dm(db, pasta());
    dm.setNow([&] { return clock.now(); });
    ASSERT_TRUE(dm.DataModuleCreate().connected);
    TNucleoPlayer nucleo(dm, pasta(), clock, &out);
    // With the window marked ready, moving the block list asks for the block.
    dm.PrincipalPronto = true;
    nucleo.Agenda.CarregaBreaksDoDia(); // the day before has no blocks
    out.setCapture(true);

    // Song airings on the music list's decks, by load: the furthest point each reached.
    struct Airing {
        double comprimento = 0, maximo = 0;
    };
    // Keyed by deck and load id, so each load is one airing even when the same file is loaded
    // again.
    std::map<std::pair<int, quint64>, Airing> airings;
    double silencio = 0;
    bool noAr = false;
    // TAVRO_DIA_FIM, as HH:mm, ends the run early on kDia. Otherwise the run stops at 23:59:59.
    const QDateTime fim = qEnvironmentVariableIsSet("TAVRO_DIA_FIM")
                              ? QDateTime(kDia, QTime::fromString(qEnvironmentVariable("TAVRO_DIA_FIM"), QStringLiteral("HH:mm")))
                              : QDateTime(kDia, QTime(23, 59, 59));
    QString ultimaMensagem, ultimoBloco;
    while (clock.now() < fim) {
        // Each 250 ms step advances the clock, and only the samples captured in that step are
        // examined.
        clock.advance(250);
        if (qEnvironmentVariableIsSet("TAVRO_DIA_DEBUG") && nucleo.Blocos.estado.EditBreak != ultimoBloco) {
            ultimoBloco = nucleo.Blocos.estado.EditBreak;
            std::printf("%s block loaded: %s\n", qPrintable(clock.now().toString(QStringLiteral("HH:mm:ss.zzz"))), qPrintable(ultimoBloco));
        }
        if (qEnvironmentVariableIsSet("TAVRO_DIA_DEBUG") && nucleo.NoAr.MensagemStatus != ultimaMensagem) {
            ultimaMensagem = nucleo.NoAr.MensagemStatus;
            std::printf("%s status: %s | auto %d pend %d comercial %d area %d\n", qPrintable(clock.now().toString(QStringLiteral("HH:mm:ss.zzz"))),
                        qPrintable(ultimaMensagem), nucleo.NoAr.Automatico(), nucleo.NoAr.BreakPendente,
                        nucleo.NoAr.BlocoNoAr, nucleo.NoAr.AreaNoAr);
        }
        // Only decks 1 and 2 of the music list are watched, and only files under /Musicas/, so
        // time calls are not counted as songs.
        for (int k : {1, 2}) {
            Deck& d = nucleo.Area.Area[k].deck;
            if (d.hasFile() && d.fileName().contains(QStringLiteral("/Musicas/"))) {
                Airing& a = airings[{k, d.loadId()}];
                a.comprimento = d.selectionEnd();
                a.maximo = std::max(a.maximo, d.currentPosition());
            }
        }
        // Silence counts from the first sound of automatic operation on: the minute that enters
        // it is silent before its first song opens.
        const std::vector<float>& s = out.captured();
        // Leaving automatic operation clears both the counter and the on-air state. Silence then
        // counts again only after the next sound heard in automatic.
        if (!nucleo.NoAr.Automatico()) {
            noAr = false;
            silencio = 0;
        }
        // Samples come in stereo pairs; a pair is silent when both sides are under 1e-5.
        for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
            const bool mudo = std::abs(s[i]) < 1e-5f && std::abs(s[i + 1]) < 1e-5f;
            if (!mudo)
                noAr = nucleo.NoAr.Automatico();
            // Any sound resets the run of silence to zero, so the recorded maximum is the longest
            // unbroken gap.
            silencio = mudo && noAr ? silencio + 1.0 / kTaxa : 0;
            if (silencio > 0.1 && silencio > figuras.maiorSilencio && qEnvironmentVariableIsSet("TAVRO_DIA_DEBUG"))
                std::printf("silence %.3f s at %s\n", silencio, qPrintable(clock.now().toString()));
            figuras.maiorSilencio = std::max(figuras.maiorSilencio, silencio);
        }
        out.clearCaptured();
    }
    nucleo.Area.SBStopAreaClick(); // the day ends: the song on air is logged when it played far enough
    // One more second lets the logging caused by the stop take place before the tables are read.
    clock.advance(1000);
    figuras.segundosMaquina = relogioMaquina.elapsed() / 1000.0;
    // From 23:59:30 of the day before to 23:59:59, plus one second, is 86430 simulated seconds. It
    // is divided by machine time for the real-time factor.
    const double simulados = inicio.secsTo(clock.now());

    // Positions are sampled every 250 ms: an airing that stopped within one sample of the 70 %
    // line may or may not have crossed it; every other one is known.
    int possiveis = 0;
    // The 0.3 s margin covers one 250 ms sample the last position read may have missed. Airings
    // that pass the 70 line only with it are the uncertain ones.
    for (const auto& [chave, a] : airings) {
        if (a.comprimento <= 0)
            continue;
        if (CalculaContador(a.comprimento, a.maximo, false).progresso >= 70)
            ++figuras.musicasTocadas;
        if (CalculaContador(a.comprimento, a.maximo + 0.3, false).progresso >= 70)
            ++possiveis;
    }
    figuras.spotsRegistrados = db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_IRRADIACAO")).toInt();
    // Counts block and device pairs logged more than once; any such pair is a repeated spot.
    figuras.spotsRepetidos = db.scalar(QStringLiteral(
        "SELECT COUNT(*) FROM (SELECT IRR_BREAK, IRR_DISPOSITIVO FROM TB_IRRADIACAO GROUP BY IRR_BREAK, IRR_DISPOSITIVO "
        "HAVING COUNT(*) > 1)")).toInt();
    figuras.musicasRegistradas = db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_TOCADAS")).toInt();
    figuras.ecad = db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_ECAD")).toInt();
    // The LIKE keeps the extra 17:15 block of the faults day out of the count.
    figuras.blocosMarcados = db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_BREAK WHERE BREAK_DURACAO = '00:00:00' "
                                                      "AND BREAK_BREAK LIKE '%:30'")).toInt();
    std::printf("%s: spots logged %d / due %d (repeated %d), songs logged %d (tocadas) %d (ecad) / played past 69%% %d, "
                "blocks marked played %d/24, longest silence on air %.3f s, machine time %.1f s\n"
                "day_real_time_factor: %.0f (goal >= 1000)\n",
                falhas ? "with faults" : "clean day", figuras.spotsRegistrados, figuras.spotsDevidos, figuras.spotsRepetidos,
                figuras.musicasRegistradas, figuras.ecad, figuras.musicasTocadas, figuras.blocosMarcados,
                figuras.maiorSilencio, figuras.segundosMaquina,
                figuras.segundosMaquina > 0 ? simulados / figuras.segundosMaquina : 0.0);

    if (qEnvironmentVariableIsSet("TAVRO_DIA_DEBUG")) {
        QSqlQuery q = db.exec(QStringLiteral("SELECT COM_BREAK, COM_DISPOSITIVO FROM TB_COMERCIAL"));
        while (q.next())
            std::printf("left: %s %s\n", qPrintable(q.value(0).toString()), qPrintable(q.value(1).toString()));
    }
    // With faults the missing SUMIU spot is neither due nor logged, so the totals still match.
    EXPECT_EQ(figuras.spotsRegistrados, figuras.spotsDevidos);
    EXPECT_EQ(figuras.spotsRepetidos, 0);
    EXPECT_GT(figuras.musicasTocadas, 1000);
    // Each song that played far enough is logged, and none twice (never more rows than airings).
    EXPECT_GE(figuras.musicasRegistradas, figuras.musicasTocadas);
    // Logged songs lie between the certain airings and the possible ones, and at most two airings
    // are left uncertain.
    EXPECT_LE(figuras.musicasRegistradas, possiveis);
    EXPECT_LE(possiveis - figuras.musicasTocadas, 2);
    EXPECT_EQ(figuras.ecad, figuras.musicasRegistradas);
    EXPECT_EQ(figuras.blocosMarcados, 24);
    EXPECT_LT(figuras.maiorSilencio, 0.2);
    // No commercial spot may be left waiting except the one whose file never existed.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_COMERCIAL WHERE COM_TIPO = 'C' AND COM_DISPOSITIVO <> 'SUMIU'")).toInt(), 0);
    EXPECT_FALSE(QFile::exists(pasta() + QStringLiteral("/Txt/13121030.txt")));
    EXPECT_FALSE(QFile::exists(pasta() + QStringLiteral("/Txt/1312.txt")));
    // Yesterday's files go at noon and every rundown of today is used up by the end of the day.
    EXPECT_EQ(QDir(pasta() + QStringLiteral("/Txt")).entryList({QStringLiteral("1412*.txt")}, QDir::Files).size(), 0);
}

// Names the two instances Limpo and ComFalhas after the parameter.
INSTANTIATE_TEST_SUITE_P(Dia, DiaInteiro, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? std::string("ComFalhas") : std::string("Limpo"); });

} // namespace
