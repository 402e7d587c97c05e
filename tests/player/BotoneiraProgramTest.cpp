// The demo station's cart wall in the whole player on a virtual X display, driven from outside
// as the desk would: Ctrl+1 typed with xdotool starts the first button of the morning profile
// (its jingle's file is then open in the player, and no other jingle's), and with
// CFG_EXPANDEBOTAO "S" the wall comes up in its own maximised window "Botoneira".
#include "EstacaoDemo.h"
#include "NaTelaVirtual.h"
#include "platform/db/Bootstrap.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

using tavro::test::ProgramRun;

namespace {

const QString kPlayer = QStringLiteral("player/TavroPlayLocucao");

void executa(const QString& pasta, const QString& sql)
{
    tavro::db::Database db(QStringLiteral("ajuste"));
    const auto r = tavro::db::connectStation(db, tavro::db::bootstrapVariant(QStringLiteral("TavroPlayLocucao")), pasta);
    ASSERT_TRUE(r.connected);
    db.exec(sql);
}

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

// Files of the station the process holds open whose names contain `parte`.
QStringList abertos(qint64 pid, const QString& parte)
{
    QStringList l;
    const QString fd = QStringLiteral("/proc/%1/fd").arg(pid);
    for (const QString& n : QDir(fd).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const QString alvo = QFile::symLinkTarget(fd + u'/' + n);
        if (alvo.contains(parte, Qt::CaseInsensitive))
            l << QFileInfo(alvo).fileName();
    }
    return l;
}

TEST(BotoneiraPrograma, CtrlOneFiresTheFirstButtonAndTheCartWindowOpensMaximised)
{
    tavro::test::VirtualDisplay display;
    ASSERT_TRUE(display.ok());
    const QString pasta = EstacaoDemoDeTeste(QStringLiteral("botoneira_programa"));
    executa(pasta, QStringLiteral("UPDATE TB_CONFIGURACAO SET CFG_MODO = 'M', CFG_EXPANDEBOTAO = 'N'"));
    {
        ProgramRun run(kPlayer, pasta, {}, QStringLiteral("no"));
        NaTelaVirtual(run, display);
        ASSERT_TRUE(run.start());
        // Up once its main window shows (the splash comes first).
        const QString janela = display.waitForWindow(run.pid(), QStringLiteral("^Tavro Play"));
        ASSERT_TRUE(run.running()) << run.output().toStdString();
        ASSERT_FALSE(janela.isEmpty());
        EXPECT_TRUE(abertos(run.pid(), QStringLiteral("VIN0000")).isEmpty());
        x(display.name(), QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), janela});
        x(display.name(), QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("ctrl+1")});
        QStringList tocando;
        ProgramRun::waitFor([&] {
            tocando = abertos(run.pid(), QStringLiteral("VIN0000"));
            return !tocando.isEmpty();
        }, 60000);
        EXPECT_EQ(tocando, QStringList{QStringLiteral("VIN00001.mp3")});
        run.stop();
    }
    executa(pasta, QStringLiteral("UPDATE TB_CONFIGURACAO SET CFG_EXPANDEBOTAO = 'S'"));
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
