// The on-air player on the demo station, on a real (virtual) display, ended the ways a station's
// computer ends it: a stop by the system while a block airs, and the display going away.
#include "EstacaoDemo.h"
#include "ProgramRun.h"
#include "TestDatabase.h"
#include "VirtualDisplay.h"
#include "demo/CriaEstacao.h"
#include "platform/db/Bootstrap.h"

#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>

#include <csignal>

using tavro::test::ProgramRun;

namespace {

const QString kPlayer = QStringLiteral("player/TavroPlayLocucao");

QString demoStation(const QString& nome)
{
    return EstacaoDemoDeTeste(nome);
}

// The player at the given time of today on `display`, through libfaketime.
void prepare(ProgramRun& run, const tavro::test::VirtualDisplay& display, const QTime& hora)
{
    run.setDisplay(display.name());
    EXPECT_TRUE(run.setClock(QDateTime(QDate::currentDate(), hora)));
}

struct Contagem {
    int irradiadas = -1;
    int tocadas = -1;
};

// What another program of the station reads: a connection of its own.
Contagem conta(const QString& estacao, const QString& nome)
{
    Contagem c;
    tavro::db::Database db(nome);
    const auto r = tavro::db::connectStation(db, tavro::db::bootstrapVariant(QStringLiteral("TavroPlayLocucao")), estacao);
    if (!r.connected)
        return c;
    // Every row read whole, not only counted.
    QSqlQuery q = db.exec(QStringLiteral("SELECT * FROM TB_IRRADIACAO"));
    c.irradiadas = 0;
    while (q.next())
        ++c.irradiadas;
    QSqlQuery t = db.exec(QStringLiteral("SELECT * FROM TB_TOCADAS"));
    c.tocadas = 0;
    while (t.next())
        ++c.tocadas;
    return c;
}

TEST(PlayerOnAir, AStopByTheSystemEndsThePlayerAtOnceWithEverythingAiredLogged)
{
    const tavro::test::VirtualDisplay display;
    ASSERT_TRUE(display.ok());
    const QString estacao = demoStation(QStringLiteral("sinal"));
    const int irradiadasAntes = conta(estacao, QStringLiteral("antes")).irradiadas;

    // Ten seconds before the 12:30 block, in automatic operation: the block's three spots air, then music.
    ProgramRun run(kPlayer, estacao);
    prepare(run, display, QTime(12, 29, 50));
    ASSERT_TRUE(run.start());
    Contagem vista;
    ASSERT_TRUE(ProgramRun::waitFor([&] {
        vista = conta(estacao, QStringLiteral("durante"));
        return vista.irradiadas >= irradiadasAntes + 3 || !run.running();
    }, 90000)) << "logged " << vista.irradiadas - irradiadasAntes << " spots";
    // The music list takes over after the block: the stop comes a while into it, wherever that is.
    ProgramRun::waitFor([] { return false; }, 4000);
    ASSERT_TRUE(run.running()) << run.output().toStdString();

    QElapsedTimer t;
    t.start();
    ASSERT_EQ(::kill(pid_t(run.pid()), SIGTERM), 0);
    ASSERT_TRUE(run.waitForEnd(5000)) << "still running 5 s after SIGTERM";
    EXPECT_LT(t.elapsed(), 5000);
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.exitCode(), 0);
    // No question was asked: the stop came from the system.
    EXPECT_TRUE(run.messages().isEmpty()) << run.messages().join(QLatin1Char('\n')).toStdString();

    const Contagem depois = conta(estacao, QStringLiteral("depois"));
    EXPECT_GE(depois.irradiadas, vista.irradiadas);
    EXPECT_GE(depois.tocadas, vista.tocadas);
}

TEST(PlayerOnAir, TheDisplayGoingAwayEndsThePlayerWithoutACrash)
{
    tavro::test::VirtualDisplay display;
    ASSERT_TRUE(display.ok());
    const QString estacao = demoStation(QStringLiteral("tela"));
    ProgramRun run(kPlayer, estacao);
    run.setDisplay(display.name());
    ASSERT_TRUE(run.start());
    // Up once its main window shows (the splash comes first).
    ASSERT_FALSE(display.waitForWindow(run.pid(), QStringLiteral("^Tavro Play")).isEmpty());
    ASSERT_TRUE(run.running()) << run.output().toStdString();

    display.kill();
    ASSERT_TRUE(run.waitForEnd(60000));
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit) << run.output().toStdString();
    EXPECT_EQ(run.exitCode(), 1);
    EXPECT_GE(conta(estacao, QStringLiteral("depois-da-tela")).irradiadas, 0);
}

} // namespace
