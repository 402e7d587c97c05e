// Both catalogues started as the player starts them: Musicas refuses without the launch word,
// CatalogoVinhetas needs none; each opens on its station and stays until closed.
#include "ProgramRun.h"
#include "TestDatabase.h"
#include "VirtualDisplay.h"

#include <gtest/gtest.h>

using tavro::test::ProgramRun;

TEST(CataloguePrograms, MusicasNeedsTheLaunchWordAndTheJinglesDoNot)
{
    const tavro::test::Station station = tavro::test::makeStation(QStringLiteral("catalogos"));
    {
        ProgramRun run(QStringLiteral(PROGRAMA_MUSICAS), station.folder, {});
        ASSERT_TRUE(run.start());
        ASSERT_TRUE(run.waitForEnd(30000));
        EXPECT_EQ(run.messages(),
                  QStringList{QStringLiteral("info: Este Programa somente pode ser executado através do Tavro Play (Comercial)")});
    }
    for (const auto& [programa, args] : {std::pair{PROGRAMA_MUSICAS, QStringList{QStringLiteral("Pardo")}},
                                         std::pair{PROGRAMA_VINHETAS, QStringList{}}}) {
        ProgramRun run(QString::fromLatin1(programa), station.folder, args);
        // On a display of its own, up once its window shows.
        const tavro::test::VirtualDisplay display;
        ASSERT_TRUE(display.ok());
        run.setEnv(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        run.setEnv(QStringLiteral("DISPLAY"), display.name());
        ASSERT_TRUE(run.start());
        EXPECT_TRUE(ProgramRun::waitFor([&] { return display.showsWindowOf(run.pid()) || !run.running(); }, 90000));
        EXPECT_TRUE(run.running()) << programa << run.output().toStdString();
        EXPECT_EQ(run.messages(), QStringList{}) << programa;
        run.stop();
    }
}
