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

TEST(ParadaPeloSistema, EveryProgramEndsWithinSecondsOfAStop)
{
    const tavro::test::VirtualDisplay display;
    ASSERT_TRUE(display.ok());
    OpcoesEstacao o;
    o.pasta = tavro::test::scratchDir() + QStringLiteral("/parada");
    o.rapida = true;
    o.musicas = 5;
    ASSERT_EQ(CriaEstacaoDemo(o), QString());

    const QStringList programas = {QStringLiteral("registers/Locutores/Locutores"),
                                   QStringLiteral("registers/CalendarioDatas/CalendarioDatas"),
                                   QStringLiteral("airing/Irradiacao/Irradiacao"),
                                   QStringLiteral("airing/RelatorioDireitos/RelatorioDireitos"),
                                   QStringLiteral("programming/EditorBlocos/EditorBlocos"),
                                   QStringLiteral("catalogues/Musicas/Musicas"),
                                   QStringLiteral("texts/PainelTextos/PainelTextos"),
                                   QStringLiteral("texts/Texto/Texto"),
                                   QStringLiteral("texts/Texto/TextoClassico")};
    for (const QString& programa : programas) {
        SCOPED_TRACE(programa.toStdString());
        // The text editors take the file to edit, not the launch word (a file not there is told).
        const QStringList argumentos = programa.startsWith(QStringLiteral("texts/Texto/")) ? QStringList{}
                                                                                            : QStringList{QStringLiteral("Pardo")};
        ProgramRun run(programa, o.pasta, argumentos);
        run.setDisplay(display.name());
        ASSERT_TRUE(run.start());
        // Up once its window shows (after the connection, when it listens for the stop); a
        // loaded machine may take a while.
        ASSERT_TRUE(ProgramRun::waitFor([&] { return display.showsWindowOf(run.pid()) || !run.running(); }, 60000));
        ProgramRun::waitFor([] { return false; }, 2000); // a program at work, not one just started
        ASSERT_TRUE(run.running()) << run.output().toStdString();
        QElapsedTimer t;
        t.start();
        ASSERT_EQ(::kill(pid_t(run.pid()), SIGTERM), 0);
        EXPECT_TRUE(run.waitForEnd(6000)) << "still running 6 s after SIGTERM";
        EXPECT_LT(t.elapsed(), 6000);
        EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
        EXPECT_TRUE(run.messages().isEmpty()) << run.messages().join(QLatin1Char('\n')).toStdString();
    }
}
