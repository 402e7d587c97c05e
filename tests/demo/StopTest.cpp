// Every windowed program of the suite, started on the demo station on a real (virtual) display,
// ends within seconds when the system asks it to stop, even though closing the embedded database
// after such a stop can stall inside the engine.
#include "ProgramRun.h"
#include "TestDatabase.h"
#include "VirtualDisplay.h"
#include "demo/CriaEstacao.h"

#include <QElapsedTimer>
#include <QProcess>
#include <gtest/gtest.h>

#include <csignal>

using tavro::test::ProgramRun;

namespace {

const QStringList kProgramas = {QStringLiteral("registers/Locutores/Locutores"),
                                QStringLiteral("registers/CalendarioDatas/CalendarioDatas"),
                                QStringLiteral("airing/Irradiacao/Irradiacao"),
                                QStringLiteral("airing/RelatorioDireitos/RelatorioDireitos"),
                                QStringLiteral("programming/EditorBlocos/EditorBlocos"),
                                QStringLiteral("catalogues/Musicas/Musicas"),
                                QStringLiteral("texts/PainelTextos/PainelTextos"),
                                QStringLiteral("texts/Texto/Texto"),
                                QStringLiteral("texts/Texto/TextoClassico")};

bool editorDeTexto(const QString& programa) { return programa.startsWith(QStringLiteral("texts/Texto/")); }

// The text editors take the file to edit, not the launch word (a file not there is told).
QStringList argumentosDe(const QString& programa)
{
    return editorDeTexto(programa) ? QStringList{} : QStringList{QStringLiteral("Pardo")};
}

QString estacaoDemo(const QString& nome)
{
    OpcoesEstacao o;
    o.pasta = tavro::test::scratchDir() + QLatin1Char('/') + nome;
    o.rapida = true;
    o.musicas = 5;
    const QString erro = CriaEstacaoDemo(o);
    return erro.isEmpty() ? o.pasta : QString();
}

// Asks `run` to stop and expects it ended by itself within 6 s.
void parada(ProgramRun& run)
{
    QElapsedTimer t;
    t.start();
    ASSERT_EQ(::kill(pid_t(run.pid()), SIGTERM), 0);
    EXPECT_TRUE(run.waitForEnd(6000)) << "still running 6 s after SIGTERM";
    EXPECT_LT(t.elapsed(), 6000);
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
}

} // namespace

TEST(ParadaPeloSistema, EveryProgramEndsWithinSecondsOfAStop)
{
    const tavro::test::VirtualDisplay display;
    ASSERT_TRUE(display.ok());
    const QString pasta = estacaoDemo(QStringLiteral("parada"));
    ASSERT_FALSE(pasta.isEmpty());
    for (const QString& programa : kProgramas) {
        SCOPED_TRACE(programa.toStdString());
        ProgramRun run(programa, pasta, argumentosDe(programa));
        run.setDisplay(display.name());
        ASSERT_TRUE(run.start());
        // Up once its window shows (after the connection, when it listens for the stop); a
        // loaded machine may take a while.
        ASSERT_TRUE(ProgramRun::waitFor([&] { return display.showsWindowOf(run.pid()) || !run.running(); }, 60000));
        ProgramRun::waitFor([] { return false; }, 2000); // a program at work, not one just started
        ASSERT_TRUE(run.running()) << run.output().toStdString();
        parada(run);
        EXPECT_TRUE(run.messages().isEmpty()) << run.messages().join(QLatin1Char('\n')).toStdString();
    }
}

// Stopped in the middle of its start, with its database just opened and its lists being read
// (before, the engine took the signal: every connection cut, a box with the engine's English
// text, and the program ran on without its data), each program ends without a word.
TEST(ParadaPeloSistema, AStopWhileTheProgramStartsEndsIt)
{
    const tavro::test::VirtualDisplay display;
    ASSERT_TRUE(display.ok());
    const QString pasta = estacaoDemo(QStringLiteral("parada_na_partida"));
    ASSERT_FALSE(pasta.isEmpty());
    for (const QString& programa : kProgramas) {
        SCOPED_TRACE(programa.toStdString());
        // Boxes shown, not answered: one the start-up showed would hold the program.
        ProgramRun run(programa, pasta, argumentosDe(programa), QString());
        run.setDisplay(display.name());
        ASSERT_TRUE(run.start());
        ASSERT_TRUE(ProgramRun::waitFor([&] { return !tavro::test::openFilesOf(run.pid(), QStringLiteral(".gdb")).isEmpty() || !run.running(); },
                                        60000));
        ASSERT_TRUE(run.running()) << run.output().toStdString();
        parada(run);
        EXPECT_TRUE(run.messages().isEmpty()) << run.messages().join(QLatin1Char('\n')).toStdString();
    }
}

// A text editor showing, as it starts, that the text it was given cannot be opened: the stop
// ends the program, not only the box (before, the editor's window opened after it and ran on).
TEST(ParadaPeloSistema, AStopWithAStartUpBoxUpEndsTheProgram)
{
    const tavro::test::VirtualDisplay display;
    ASSERT_TRUE(display.ok());
    const QString pasta = estacaoDemo(QStringLiteral("parada_com_caixa"));
    ASSERT_FALSE(pasta.isEmpty());
    ProgramRun run(QStringLiteral("texts/Texto/Texto"), pasta, {pasta + QStringLiteral("/nao-existe.cvl")}, QString());
    run.setDisplay(display.name());
    ASSERT_TRUE(run.start());
    ASSERT_TRUE(ProgramRun::waitFor([&] { return !run.messages().isEmpty() || !run.running(); }, 60000));
    ASSERT_TRUE(run.running()) << run.output().toStdString();
    ASSERT_TRUE(run.messages().value(0).contains(QStringLiteral("Não foi possível abrir o texto"))) << run.messages().value(0).toStdString();
    parada(run);
    EXPECT_EQ(run.messages().size(), 1) << run.messages().join(QLatin1Char('\n')).toStdString();
}
