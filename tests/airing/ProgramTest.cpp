// Both airing programs started as the launcher starts them: without the launch word only the
// refusal; with it, the window opens on the station and stays until closed.
#include "ProgramRun.h"
#include "TestDatabase.h"
#include "VirtualDisplay.h"

#include <gtest/gtest.h>

using tavro::test::ProgramRun;

TEST(AiringPrograms, WithoutTheLaunchWordOnlyTheRefusalIsShown)
{
    struct Caso { const char* programa; const char* recusa; };
    const Caso casos[] = {
        {PROGRAMA_IRRADIACAO, "info: Este Programa somente pode ser executado através do Tavro Play (Comercial)"},
        {PROGRAMA_RELATORIO, "info: Este programa somente pode ser executado através do Tavro Play (Comercial)."},
    };
    const tavro::test::Station station = tavro::test::makeStation(QStringLiteral("airing"));
    for (const Caso& c : casos) {
        for (const QStringList& args : {QStringList{}, QStringList{QStringLiteral("pardo")}}) {
            ProgramRun run(QString::fromLatin1(c.programa), station.folder, args);
            ASSERT_TRUE(run.start());
            ASSERT_TRUE(run.waitForEnd(30000)) << c.programa;
            EXPECT_EQ(run.messages(), QStringList{QString::fromUtf8(c.recusa)}) << c.programa;
        }
        ProgramRun run(QString::fromLatin1(c.programa), station.folder, {QStringLiteral("Pardo")});
        // On a display of its own, up once its window shows.
        const tavro::test::VirtualDisplay display;
        ASSERT_TRUE(display.ok());
        run.setDisplay(display.name());
        ASSERT_TRUE(run.start());
        EXPECT_TRUE(ProgramRun::waitFor([&] { return display.showsWindowOf(run.pid()) || !run.running(); }, 90000));
        EXPECT_TRUE(run.running()) << c.programa << run.output().toStdString();
        EXPECT_EQ(run.messages(), QStringList{}) << c.programa;
        run.stop();
    }
}

TEST(AiringPrograms, TheRefusalShowsOnOneLineInEitherProgram)
{
    // Both refusals are one line of about the same width: on a station's screen each box is one
    // line high (Irradiacao's shorter text broke before "(Comercial)" in a box 86 pixels high).
    const tavro::test::Station station = tavro::test::makeStation(QStringLiteral("airing-recusa"));
    const tavro::test::VirtualDisplay display(1024, 768);
    ASSERT_TRUE(display.ok());
    QList<QSize> tamanhos;
    for (const char* programa : {PROGRAMA_IRRADIACAO, PROGRAMA_RELATORIO}) {
        ProgramRun run(QString::fromLatin1(programa), station.folder, {}, QString()); // the box shown
        run.setDisplay(display.name());
        ASSERT_TRUE(run.start());
        const QString caixa = display.waitForWindow(run.pid(), QStringLiteral("."));
        ASSERT_FALSE(caixa.isEmpty()) << programa << run.output().toStdString();
        tamanhos << display.sizeOf(caixa);
        ASSERT_TRUE(display.xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), caixa}));
        ASSERT_TRUE(display.xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
        EXPECT_TRUE(run.waitForEnd(30000)) << programa;
    }
    ASSERT_EQ(tamanhos.size(), 2);
    EXPECT_FALSE(tamanhos[0].isEmpty());
    EXPECT_EQ(tamanhos[0].height(), tamanhos[1].height())
        << "Irradiacao " << tamanhos[0].width() << "x" << tamanhos[0].height() << ", RelatorioDireitos "
        << tamanhos[1].width() << "x" << tamanhos[1].height();
}
