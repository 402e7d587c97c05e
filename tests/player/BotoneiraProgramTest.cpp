// The demo station's cart wall in the whole player on a virtual X display, driven from outside
// as the desk would: Ctrl+1 typed with xdotool starts the first button of the morning profile
// (its jingle's file is then open in the player, and no other jingle's), and with
// CFG_EXPANDEBOTAO "S" the wall comes up in its own maximised window "Botoneira".
#include "EstacaoDemo.h"
#include "NaTelaVirtual.h"
#include "TestDatabase.h"

#include <QProcess>
#include <gtest/gtest.h>

using tavro::test::ProgramRun;
using tavro::test::execOnStation;

namespace {

const QString kPlayer = QStringLiteral("player/TavroPlayLocucao");

QString x(const QString& display, const QString& programa, const QStringList& args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    p.setProcessEnvironment(env);
    p.start(programa, args);
    p.waitForFinished(10000);
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

TEST(BotoneiraPrograma, CtrlOneFiresTheFirstButtonAndTheCartWindowOpensMaximised)
{
    tavro::test::VirtualDisplay display;
    ASSERT_TRUE(display.ok());
    const QString pasta = EstacaoDemoDeTeste(QStringLiteral("botoneira_programa"));
    execOnStation(pasta, QStringLiteral("UPDATE TB_CONFIGURACAO SET CFG_MODO = 'M', CFG_EXPANDEBOTAO = 'N'"));
    {
        ProgramRun run(kPlayer, pasta, {}, QStringLiteral("no"));
        NaTelaVirtual(run, display);
        ASSERT_TRUE(run.start());
        // Up once its main window shows (the splash comes first).
        const QString janela = display.waitForWindow(run.pid(), QStringLiteral("^Tavro Play"));
        ASSERT_TRUE(run.running()) << run.output().toStdString();
        ASSERT_FALSE(janela.isEmpty());
        EXPECT_TRUE(tavro::test::openFilesOf(run.pid(), QStringLiteral("VIN0000")).isEmpty());
        x(display.name(), QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), janela});
        x(display.name(), QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("ctrl+1")});
        QStringList tocando;
        ProgramRun::waitFor([&] {
            tocando = tavro::test::openFilesOf(run.pid(), QStringLiteral("VIN0000"));
            return !tocando.isEmpty();
        }, 60000);
        EXPECT_EQ(tocando, QStringList{QStringLiteral("VIN00001.mp3")});
        run.stop();
    }
    execOnStation(pasta, QStringLiteral("UPDATE TB_CONFIGURACAO SET CFG_EXPANDEBOTAO = 'S'"));
    {
        ProgramRun run(kPlayer, pasta, {}, QStringLiteral("no"));
        NaTelaVirtual(run, display);
        ASSERT_TRUE(run.start());
        QString botoneira;
        ProgramRun::waitFor([&] {
            botoneira = x(display.name(), QStringLiteral("xdotool"),
                          {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                           QStringLiteral("^Botoneira$")});
            return !run.running() || !botoneira.isEmpty();
        }, 90000);
        ASSERT_TRUE(run.running()) << run.output().toStdString();
        ASSERT_FALSE(botoneira.isEmpty());
        const QString estado = x(display.name(), QStringLiteral("xprop"),
                                 {QStringLiteral("-id"), botoneira.split(u'\n').value(0), QStringLiteral("_NET_WM_STATE")});
        EXPECT_TRUE(estado.contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_HORZ"))) << estado.toStdString();
        EXPECT_TRUE(estado.contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_VERT"))) << estado.toStdString();
        run.stop();
    }
}

} // namespace
