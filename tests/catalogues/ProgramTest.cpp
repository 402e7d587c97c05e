// Both catalogues started as the player starts them: Musicas refuses without the launch word,
// CatalogoVinhetas needs none; each opens on its station and stays until closed. The jingles'
// delete asks in its own box on the demo station, on a real display.
#include "ProgramRun.h"
#include "TestDatabase.h"
#include "VirtualDisplay.h"
#include "demo/CriaEstacao.h"
#include "platform/db/Bootstrap.h"

#include <QSqlQuery>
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

namespace {

// Types on the display as a person at its keyboard would.
bool xdotool(const tavro::test::VirtualDisplay& display, const QStringList& args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display.name());
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("xdotool"), args);
    return p.waitForFinished(30000) && p.exitCode() == 0;
}

int vinhetas(const QString& pasta)
{
    tavro::db::Database db(QStringLiteral("contagem"));
    if (!tavro::db::connectStation(db, tavro::db::bootstrapVariant(QStringLiteral("CatalogoVinhetas")), pasta).connected)
        return -1;
    QSqlQuery q = db.exec(QStringLiteral("SELECT COUNT(*) FROM TB_VINHETAS"));
    return q.next() ? q.value(0).toInt() : -1;
}

} // namespace

TEST(CataloguePrograms, TheJingleDeleteAsksUnderAtencaoAndEnterKeepsTheJingle)
{
    OpcoesEstacao o;
    o.pasta = tavro::test::scratchDir() + QStringLiteral("/vinhetas-atencao");
    o.rapida = true;
    o.musicas = 5;
    ASSERT_EQ(CriaEstacaoDemo(o), QString());
    const int antes = vinhetas(o.pasta);
    ASSERT_GT(antes, 0);

    const tavro::test::VirtualDisplay display;
    ASSERT_TRUE(display.ok());
    ProgramRun run(QStringLiteral(PROGRAMA_VINHETAS), o.pasta, {}, QString()); // boxes shown, not answered
    run.setEnv(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    run.setEnv(QStringLiteral("DISPLAY"), display.name());
    ASSERT_TRUE(run.start());
    const QString janela = display.waitForWindow(run.pid(), QStringLiteral("^Vinhetas - Trilhas"));
    ASSERT_FALSE(janela.isEmpty()) << run.output().toStdString();
    ASSERT_TRUE(xdotool(display, {QStringLiteral("windowfocus"), QStringLiteral("--sync"), janela}));
    ASSERT_TRUE(xdotool(display, {QStringLiteral("key"), QStringLiteral("alt+e")}));
    // The question in a window of its own titled "Atenção!"; Enter answers "Não".
    const QString caixa = display.waitForWindow(run.pid(), QStringLiteral("^Atenção!$"));
    ASSERT_FALSE(caixa.isEmpty()) << run.output().toStdString();
    ASSERT_TRUE(xdotool(display, {QStringLiteral("windowfocus"), QStringLiteral("--sync"), caixa}));
    ASSERT_TRUE(xdotool(display, {QStringLiteral("key"), QStringLiteral("Return")}));
    EXPECT_TRUE(ProgramRun::waitFor([&] { return display.windowOf(run.pid(), QStringLiteral("^Atenção!$")).isEmpty(); },
                                    60000));
    EXPECT_EQ(run.messages(), QStringList{QStringLiteral("confirm: Deseja realmente excluir esta vinheta?")});
    EXPECT_TRUE(run.running());
    run.stop();
    EXPECT_EQ(vinhetas(o.pasta), antes);
}
