// Whole-program tests run side by side, as ctest runs them: two started at the same moment each
// get a virtual display of their own, and each program shows its window on its own display only.
#include "ProgramRun.h"
#include "TestDatabase.h"
#include "VirtualDisplay.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

using tavro::test::ProgramRun;

namespace {

QString le(const QString& arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
}

void escreve(const QString& arquivo, const QString& texto)
{
    QFile f(arquivo + QStringLiteral(".parcial"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texto.toUtf8());
    f.close();
    ASSERT_TRUE(QFile::rename(arquivo + QStringLiteral(".parcial"), arquivo));
}

// One of the two: run only by the test below, which starts two copies of this binary at once.
TEST(Displays, AProgramOnADisplayOfItsOwn)
{
    const QString pasta = qEnvironmentVariable("TAVRO_TESTE_TELAS");
    const QString eu = qEnvironmentVariable("TAVRO_TESTE_VEZ");
    if (pasta.isEmpty())
        GTEST_SKIP() << "run by TwoWholeProgramTestsAtOnceGetADisplayEach";
    const QString outro = eu == u"0" ? QStringLiteral("1") : QStringLiteral("0");

    const tavro::test::VirtualDisplay display;
    ASSERT_TRUE(display.ok());
    const tavro::test::Station station = tavro::test::makeStation(QStringLiteral("tela") + eu);
    ProgramRun run(QStringLiteral(PROGRAMA_VINHETAS), station.folder);
    run.setDisplay(display.name());
    ASSERT_TRUE(run.start());
    ASSERT_TRUE(ProgramRun::waitFor([&] { return display.showsWindowOf(run.pid()) || !run.running(); }, 90000));
    ASSERT_TRUE(run.running()) << run.output().toStdString();
    escreve(pasta + u'/' + eu, display.name() + u' ' + QString::number(run.pid()));

    // Both programs up: the other one's window is not on this display.
    ASSERT_TRUE(ProgramRun::waitFor([&] { return QFile::exists(pasta + u'/' + outro); }, 120000));
    const qint64 outroPid = le(pasta + u'/' + outro).section(u' ', 1).toLongLong();
    EXPECT_TRUE(display.showsWindowOf(run.pid()));
    EXPECT_FALSE(display.showsWindowOf(outroPid));
    escreve(pasta + u'/' + eu + QStringLiteral(".visto"), QStringLiteral("ok"));
    // The other one still looks while this program stays up.
    EXPECT_TRUE(ProgramRun::waitFor([&] { return QFile::exists(pasta + u'/' + outro + QStringLiteral(".visto")); },
                                    120000));
    run.stop();
}

TEST(Displays, TwoWholeProgramTestsAtOnceGetADisplayEach)
{
    const QString pasta = tavro::test::scratchDir() + QStringLiteral("/telas");
    ASSERT_TRUE(QDir().mkpath(pasta));
    QProcess testes[2];
    for (int i = 0; i < 2; ++i) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TAVRO_TESTE_TELAS"), pasta);
        env.insert(QStringLiteral("TAVRO_TESTE_VEZ"), QString::number(i));
        testes[i].setProcessEnvironment(env);
        testes[i].setProcessChannelMode(QProcess::MergedChannels);
        testes[i].start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--gtest_filter=Displays.AProgramOnADisplayOfItsOwn")});
    }
    for (QProcess& t : testes) {
        ASSERT_TRUE(t.waitForFinished(300000));
        EXPECT_EQ(t.exitCode(), 0) << t.readAll().toStdString();
    }
    const QString a = le(pasta + QStringLiteral("/0")).section(u' ', 0, 0);
    const QString b = le(pasta + QStringLiteral("/1")).section(u' ', 0, 0);
    EXPECT_FALSE(a.isEmpty());
    EXPECT_FALSE(b.isEmpty());
    EXPECT_NE(a, b);
}

} // namespace
