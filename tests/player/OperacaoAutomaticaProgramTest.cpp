// The demo station left on its own in automatic operation (music between the blocks, no
// operator), the whole player on a virtual X display, its clock set with libfaketime, the
// database and the screen read back:
// - the music list stopped at a stop row before a block's minute: the block airs at its minute
//   and the list goes on after it;
// - a block on air across midnight: once it has ended the block list holds the new day's
//   blocks, not yesterday's;
// - the player started a few seconds into a block's minute: the block airs in that minute;
// - the player started (or started again) before the day's first block, between two blocks or
//   after the day's last: the music list plays at once, no rundown but the coming block's is
//   taken up, and the coming block (after midnight, the new day's first) airs at its minute.
#include "EstacaoDemo.h"
#include "SondaTela.h"
#include "TestDatabase.h"
#include "platform/text/Cp1252.h"
#include "tests/platform/audio/AudioFixtures.h"

#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>

#include <cstdio>

using tavro::test::columnOnStation;
using tavro::test::execOnStation;
using tavro::test::ProgramRun;
using tavro::test::SondaTela;

namespace {

const QString kPlayer = QStringLiteral("player/TavroPlayLocucao");

// The demo station as a newcomer gets it (built once, copied for each case).
QString estacao(const QString& nome)
{
    static const QString modelo = [] {
        QElapsedTimer t;
        t.start();
        const QString pasta = EstacaoDemoDeTeste(QStringLiteral("operacao_automatica"));
        std::printf("[ estação ] construída em %.1f s\n", t.elapsed() / 1000.0);
        return pasta;
    }();
    return CopiaDeEstacao(modelo, nome);
}

QString data(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

QStringList irradiados(const QString& pasta, const QString& bloco, const QDate& dia)
{
    return columnOnStation(pasta, QStringLiteral("SELECT IRR_DISPOSITIVO FROM TB_IRRADIACAO WHERE IRR_BREAK = '%1' AND "
                                                 "IRR_DATA = '%2' ORDER BY IRR_CODIGO")
                                      .arg(bloco, data(dia)));
}

QStringList pendentes(const QString& pasta, const QString& bloco, const QDate& dia)
{
    return columnOnStation(pasta, QStringLiteral("SELECT COM_DISPOSITIVO FROM TB_COMERCIAL WHERE COM_BREAK = '%1' AND "
                                                 "COM_DATA = '%2' ORDER BY COM_ORDEM")
                                      .arg(bloco, data(dia)));
}

// The rundown file of a block of the day (Txt/ddMMhhmm.txt).
QString roteiro(const QString& pasta, const QString& bloco, const QDate& dia)
{
    return pasta + QStringLiteral("/Txt/") + dia.toString(QStringLiteral("ddMM")) + bloco.left(2) + bloco.mid(3, 2)
           + QStringLiteral(".txt");
}

// The spots of one of the demo's blocks, as its rundown file brings them.
QStringList devidos(const QString& pasta, const QString& bloco, const QDate& dia)
{
    QStringList r;
    for (const QString& l : tavro::text::readCp1252Lines(roteiro(pasta, bloco, dia)).value_or(QStringList()))
        r << l.mid(12, 11).trimmed();
    return r;
}

QStringList devidos1230(const QString& pasta, const QDate& dia) { return devidos(pasta, QStringLiteral("12:30"), dia); }

QStringList blocosDoDia(const QString& pasta, const QDate& dia)
{
    return columnOnStation(pasta, QStringLiteral("SELECT DISTINCT BREAK_BREAK FROM TB_BREAK WHERE BREAK_DATA = '%1' "
                                                 "ORDER BY BREAK_BREAK").arg(data(dia)));
}

// The player on its own display from `inicio`, up with its main window.
struct Tocador {
    explicit Tocador(const QString& pasta) : display(1280, 1024), run(kPlayer, pasta, {}, QStringLiteral("no")), sonda(run, display) {}
    // `relogioMovel`: the test moves the player's clock on to the hours it looks at.
    bool sobe(const QDateTime& inicio, bool relogioMovel = false)
    {
        if (!display.ok() || !run.setClock(inicio, relogioMovel) || !run.start())
            return false;
        return !display.waitForWindow(run.pid(), QStringLiteral("^Tavro Play")).isEmpty() && run.running();
    }
    // The block names the on-air block list shows.
    QStringList blocos() const
    {
        QStringList r;
        for (const auto& [n, celulas] : sonda.linhasDe(QStringLiteral("LBBreak")))
            r << celulas.split(u'|').value(0);
        return r;
    }
    // The player has a song of the music list open (the demo's songs are 00001.mp3 ...).
    bool abriu(const QString& musica) const { return !tavro::test::openFilesOf(run.pid(), QStringLiteral("/Musicas/") + musica).isEmpty(); }

    tavro::test::VirtualDisplay display;
    ProgramRun run;
    SondaTela sonda;
};

// A stop row after the fourth song: automatic operation begins at 12:29 and plays the list, which
// stops at the row well before 12:30. The block 12:30 airs at its minute (nothing of the list
// plays to hand over to it), then the list goes on with the row after the stop row.
TEST(OperacaoAutomatica, ABlockDueWhileTheListStandsAtAStopRowAirsAtItsMinuteAndTheListGoesOn)
{
    const QString pasta = estacao(QStringLiteral("pausa_na_lista"));
    execOnStation(pasta, QStringLiteral("INSERT INTO TB_AREA (ARE_CODIGO, ARE_NOME, ARE_ORDEM) VALUES (GEN_ID(GEN_AREA, 1), "
                                        "'= = = = = = = = PAUSA = = = = = = = =', 4.5)"));
    const QDate hoje = QDate::currentDate();
    const QStringList devidos = devidos1230(pasta, hoje);
    ASSERT_EQ(devidos.size(), 3);
    Tocador t(pasta);
    ASSERT_TRUE(t.sobe(QDateTime(hoje, QTime(12, 28, 40)))) << t.run.output().toStdString();

    // The list plays its first four songs and stops at the stop row: the song after it opens
    // only once the block has aired and the list goes on.
    EXPECT_TRUE(ProgramRun::waitFor([&] { return t.abriu(QStringLiteral("00001")); }, 60000)) << "the music list never played";
    bool passouDaPausa = false;
    QStringList resta;
    EXPECT_TRUE(ProgramRun::waitFor([&] {
        passouDaPausa = passouDaPausa || t.abriu(QStringLiteral("00005"));
        return irradiados(pasta, QStringLiteral("12:30"), hoje) == devidos;
    }, 150000)) << "block 12:30 stood with " << pendentes(pasta, QStringLiteral("12:30"), hoje).join(u' ').toStdString()
                << " (the player's clock went past 12:31)";
    EXPECT_FALSE(passouDaPausa) << "the list did not stop at the stop row";
    // Each row leaves the block as its spot ends.
    EXPECT_TRUE(ProgramRun::waitFor([&] { return (resta = pendentes(pasta, QStringLiteral("12:30"), hoje)).isEmpty(); }, 30000))
        << "block 12:30 kept " << resta.join(u' ').toStdString();
    EXPECT_TRUE(ProgramRun::waitFor([&] { return t.abriu(QStringLiteral("00005")); }, 60000))
        << "the list did not go on after the block";
    EXPECT_TRUE(t.run.running());
}

// The player started (or started again) a few seconds into a block's minute, inside a window of
// automatic operation: the block airs within that minute, as it would had the player been up.
TEST(OperacaoAutomatica, StartedWithinABlocksMinuteItAirsTheBlock)
{
    const QString pasta = estacao(QStringLiteral("no_minuto"));
    const QDate hoje = QDate::currentDate();
    const QStringList devidos = devidos1230(pasta, hoje);
    ASSERT_EQ(devidos.size(), 3);
    Tocador t(pasta);
    ASSERT_TRUE(t.sobe(QDateTime(hoje, QTime(12, 30, 3)))) << t.run.output().toStdString();
    EXPECT_TRUE(ProgramRun::waitFor([&] { return irradiados(pasta, QStringLiteral("12:30"), hoje) == devidos; }, 120000))
        << "block 12:30 stood with " << pendentes(pasta, QStringLiteral("12:30"), hoje).join(u' ').toStdString()
        << ", aired " << irradiados(pasta, QStringLiteral("12:30"), hoje).join(u' ').toStdString();
    EXPECT_TRUE(t.run.running());
}

// Block 23:59 of a 75 s spot, started at its minute by automatic operation: it ends after
// midnight, and by the next minute the block list holds the new day's blocks.
TEST(OperacaoAutomatica, ABlockOnAirAtMidnightLeavesTheNewDaysBlocksInTheListOnceItEnds)
{
    const QString pasta = estacao(QStringLiteral("meia_noite"));
    const QDate hoje = QDate::currentDate();
    ASSERT_FALSE(fixtures::writeWav(pasta + QStringLiteral("/drives/c/Comercial/LONGO01.wav"),
                                    {44100, 2, 75 * 44100, fixtures::Sample::Pcm16, fixtures::level(0.3f)})
                     .isEmpty());
    execOnStation(pasta, QStringLiteral("INSERT INTO TB_BREAK (BREAK_BREAK, BREAK_DATA, BREAK_DURACAO) VALUES ('23:59', '%1', "
                                        "'00:01:15')").arg(data(hoje)));
    execOnStation(pasta, QStringLiteral("INSERT INTO TB_COMERCIAL (COM_CODIGO, COM_BREAK, COM_DISPOSITIVO, COM_CLIENTE, COM_TEMPO, "
                                        "COM_EXTENSAO, COM_ORDEM, COM_TIPO, COM_DATA) VALUES (GEN_ID(GEN_COMERCIAL, 1), '23:59', "
                                        "'LONGO01', 'Cliente LONGO01', '01:15', 'wav', 1, 'C', '%1')").arg(data(hoje)));
    // The new day's blocks as the demo programmed them.
    const QStringList amanha = columnOnStation(pasta, QStringLiteral("SELECT DISTINCT BREAK_BREAK FROM TB_BREAK WHERE BREAK_DATA = '%1' "
                                                                     "ORDER BY BREAK_BREAK").arg(data(hoje.addDays(1))));
    ASSERT_FALSE(amanha.isEmpty());
    Tocador t(pasta);
    ASSERT_TRUE(t.sobe(QDateTime(hoje, QTime(23, 58, 40)))) << t.run.output().toStdString();

    ASSERT_TRUE(ProgramRun::waitFor([&] { return irradiados(pasta, QStringLiteral("23:59"), hoje) == QStringList{QStringLiteral("LONGO01")}; },
                                    150000))
        << "block 23:59 never aired";
    QStringList vistos;
    EXPECT_TRUE(ProgramRun::waitFor([&] { return (vistos = t.blocos()) == amanha; }, 150000))
        << "the block list holds " << vistos.join(u' ').toStdString() << " after midnight";
    EXPECT_TRUE(ProgramRun::waitFor([&] { return t.abriu(QString()); }, 30000)) << "the list did not come back after the block";
    EXPECT_TRUE(t.run.running());
}

// The player started (or started again after a fall) inside the window of automatic operation
// with music between the blocks, at a time with no block due: the music list goes on air at once;
// of the day's rundowns only the coming block's may be taken up (the blocks passed are not loaded,
// their files stay and nothing of them enters the traffic); the coming block airs at its minute.
// Started after the day's last block the coming block is the new day's first: the block list
// takes up the new day's blocks after midnight, and the station is never silent meanwhile.
struct Partida {
    const char* nome;
    QTime inicio;
    QString proximo; // the block that airs next
    int diasAteProximo;
};

class StartedWithNoBlockDue : public ::testing::TestWithParam<Partida> {};

TEST_P(StartedWithNoBlockDue, TheMusicListPlaysAndOnlyTheComingBlockIsTakenUp)
{
    const Partida& p = GetParam();
    const QString pasta = estacao(QString::fromLatin1(p.nome));
    const QDate hoje = QDate::currentDate();
    const QDate diaDoProximo = hoje.addDays(p.diasAteProximo);
    const QStringList esperados = devidos(pasta, p.proximo, diaDoProximo);
    ASSERT_FALSE(esperados.isEmpty());
    // Today's blocks other than the coming one, with their rundown files and no traffic yet.
    QStringList outros = blocosDoDia(pasta, hoje);
    if (diaDoProximo == hoje)
        outros.removeAll(p.proximo);
    ASSERT_FALSE(outros.isEmpty());
    for (const QString& b : outros)
        ASSERT_TRUE(QFile::exists(roteiro(pasta, b, hoje))) << b.toStdString();
    auto tomados = [&] {
        QStringList r;
        for (const QString& b : outros)
            if (!QFile::exists(roteiro(pasta, b, hoje)) || !pendentes(pasta, b, hoje).isEmpty())
                r << b;
        return r;
    };
    ASSERT_TRUE(tomados().isEmpty()) << tomados().join(u' ').toStdString();

    Tocador t(pasta);
    ASSERT_TRUE(t.sobe(QDateTime(hoje, p.inicio), true)) << t.run.output().toStdString();
    EXPECT_TRUE(ProgramRun::waitFor([&] { return t.abriu(QString()); }, 60000)) << "no song went on air after the start";
    EXPECT_EQ(tomados(), QStringList()) << "rundowns of blocks other than " << p.proximo.toStdString() << " were taken up";

    if (p.diasAteProximo > 0) {
        // Past midnight, the block list holds the new day's blocks and the music plays on.
        ASSERT_TRUE(t.run.moveClock(QDateTime(hoje, QTime(23, 59, 40))));
        const QStringList amanha = blocosDoDia(pasta, diaDoProximo);
        QStringList vistos;
        EXPECT_TRUE(ProgramRun::waitFor([&] { return (vistos = t.blocos()) == amanha; }, 150000))
            << "the block list holds " << vistos.join(u' ').toStdString() << " after midnight";
        EXPECT_TRUE(t.abriu(QString())) << "silent after midnight";
    }
    const QTime minuto = QTime::fromString(p.proximo, QStringLiteral("HH:mm"));
    ASSERT_TRUE(t.run.moveClock(QDateTime(diaDoProximo, minuto.addSecs(-20))));
    EXPECT_TRUE(ProgramRun::waitFor([&] { return irradiados(pasta, p.proximo, diaDoProximo) == esperados; }, 180000))
        << "block " << p.proximo.toStdString() << " stood with "
        << pendentes(pasta, p.proximo, diaDoProximo).join(u' ').toStdString() << ", aired "
        << irradiados(pasta, p.proximo, diaDoProximo).join(u' ').toStdString();
    EXPECT_EQ(tomados(), QStringList()) << "rundowns of blocks other than " << p.proximo.toStdString() << " were taken up";
    EXPECT_TRUE(t.run.running());
}

INSTANTIATE_TEST_SUITE_P(OperacaoAutomatica, StartedWithNoBlockDue,
                         ::testing::Values(Partida{"AfterTheDaysLastBlock", QTime(23, 31), QStringLiteral("07:30"), 1},
                                           Partida{"BetweenTwoBlocks", QTime(14, 7), QStringLiteral("14:30"), 0},
                                           Partida{"BeforeTheDaysFirstBlock", QTime(0, 10), QStringLiteral("00:30"), 0}),
                         [](const ::testing::TestParamInfo<Partida>& i) { return std::string(i.param.nome); });

} // namespace
