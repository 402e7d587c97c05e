// ReprodutorAvulso run as a user runs it: the demo station's play list as its argument,
// on the null output (no sound card), on a virtual X display of its own.
#include "ProgramRun.h"
#include "TestDatabase.h"
#include "VirtualDisplay.h"
#include "demo/CriaEstacao.h"

#include <QFile>
#include <QSettings>
#include <gtest/gtest.h>

TEST(ProgramaReprodutor, PlaysTheDemoListOnTheNullOutput)
{
    OpcoesEstacao o;
    o.pasta = tavro::test::scratchDir() + QStringLiteral("/estacao");
    o.rapida = true;
    o.musicas = 2;
    ASSERT_EQ(CriaEstacaoDemo(o), QString());
    const QString lista = o.pasta + QStringLiteral("/Listas/Demo.m3u");
    ASSERT_TRUE(QFile::exists(lista));

    // A display the test owns and ends (xvfb-run, killed, left its server and the program behind).
    const tavro::test::VirtualDisplay display;
    ASSERT_TRUE(display.ok());
    tavro::test::ProgramRun run(QStringLiteral(PROGRAMA_REPRODUTOR), o.pasta, {lista});
    const QString log = run.tempDir() + QStringLiteral("/tocadas.log");
    const QString config = run.tempDir() + QStringLiteral("/config");
    run.setEnv(QStringLiteral("TAVRO_AUDIO"), QStringLiteral("null"));
    run.setEnv(QStringLiteral("TAVRO_REPRODUTOR_LOG"), log);
    run.setEnv(QStringLiteral("XDG_CONFIG_HOME"), config);
    run.setDisplay(display.name());
    ASSERT_TRUE(run.start());
    auto linhas = [&] {
        QFile f(log);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts) : QStringList();
    };
    // The demo's songs last 4 and 5 s in the quick station: both play, then the list stops.
    EXPECT_TRUE(tavro::test::ProgramRun::waitFor([&] { return linhas().contains(QStringLiteral("fim da lista")); }, 90000))
        << run.output().toStdString();
    EXPECT_EQ(linhas(), (QStringList{"tocando 1:00001.MP3", "tocando 2:00002.MP3", "fim da lista"}));
    run.stop();
    EXPECT_TRUE(run.messages().isEmpty()) << run.messages().join('\n').toStdString();
}
