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
