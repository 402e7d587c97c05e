// EditorBlocos on the demo station under a virtual display, at the size it opens with: a song
// chosen with the mouse and the songs' "Aplicar" clicked with the X server's pointer put that
// song (and no jingle) into the block shown. Where the song and the button are is read from the
// same window built in this process on the same station: the point clicked is beside the song
// grid, where a person aims at the songs' button.
#include "tests/player/EstacaoDemo.h"
#include "ProgramRun.h"
#include "VirtualDisplay.h"
#include "platform/app/Application.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "programming/EditorBlocos/U_Automatico.h"
#include "programming/EditorBlocos/U_DM.h"
#include "shared/DBGridCorvel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTest>
#include <gtest/gtest.h>

using tavro::test::ProgramRun;

namespace {

const QString kEditor = QStringLiteral(PROGRAMA_EDITOR);

// Clicks at `p` of the window `janela` with the X server's pointer.
void clica(const tavro::test::VirtualDisplay& tela, const QString& janela, const QPoint& p)
{
    EXPECT_TRUE(tela.xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), janela, QString::number(p.x()),
                              QString::number(p.y()), QStringLiteral("click"), QStringLiteral("1")}));
}

// The block's rows as "<kind> <device>", in the block's order.
QStringList linhasDoBloco(tavro::db::Database& db, const QString& bloco)
{
    QStringList l;
    QSqlQuery q = db.exec(QStringLiteral("SELECT COM_TIPO, COM_DISPOSITIVO FROM TB_COMERCIAL WHERE COM_BREAK = :B AND "
                                         "COM_DATA = :D ORDER BY COM_ORDEM"),
                          {{QStringLiteral("B"), bloco}, {QStringLiteral("D"), QDateTime(QDate::currentDate(), QTime(0, 0))}});
    while (q.next())
        l << q.value(0).toString().trimmed() + u' ' + q.value(1).toString().trimmed();
    return l;
}

TEST(EditorBlocosTela, AtItsFirstSizeTheSongsAplicarInsertsTheSelectedSong)
{
    const QString pasta = EstacaoDemoDeTeste(QStringLiteral("editor-tela"));
    qputenv("TAVRO_HOME", pasta.toLocal8Bit());

    // The same window on this process's display, at its first size, on the same station.
    tavro::clock::SystemClock relogio;
    tavro::db::Database db(QStringLiteral("gemeo"));
    TDM dm(db, pasta);
    ASSERT_TRUE(dm.DataModuleCreate(dm.Mapa().resolverOrAsWritten()).connected);
    QPoint linha, aplicar;
    QString dispositivo, bloco;
    {
        TFPrincipal gemeo(relogio, nullptr);
        gemeo.LigaDados(dm);
        // Shown as the program shows it.
        gemeo.Mostra();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&gemeo));
        QTest::qWait(100);
        ASSERT_TRUE(gemeo.LBBreak->isEnabled()) << "the demo station has blocks today";
        bloco = gemeo.BlocoAtual;
        // The second song of the grid that has its audio (the first row is current already).
        TDBGridCorvel* g = gemeo.DBGridMusicas;
        const int c = dm.Q_Musicas.fieldIndex(QStringLiteral("MUS_DISPOSITIVO"));
        int r = 1;
        while (r < g->model()->rowCount() && dm.Q_Musicas.valueAt(r, c).toString().trimmed() == u"00900")
            ++r;
        ASSERT_LT(r, g->model()->rowCount());
        dispositivo = dm.Q_Musicas.valueAt(r, c).toString().trimmed();
        const QRect celula = g->visualRect(g->model()->index(r, 1));
        ASSERT_TRUE(g->viewport()->rect().contains(celula.center()));
        linha = g->viewport()->mapTo(&gemeo, celula.center());
        // Beside the song grid, in the middle of the button column.
        const QPoint meioDaGrade = g->mapTo(&gemeo, g->rect().center());
        aplicar = QPoint(gemeo.ColunaBotoes->mapTo(&gemeo, gemeo.ColunaBotoes->rect().center()).x(), meioDaGrade.y());
        // At this first size the column is already lined up with the panes and nothing is cut.
        const QRect botao(gemeo.SBAplicaMusicas->mapTo(&gemeo, QPoint()), gemeo.SBAplicaMusicas->size());
        EXPECT_TRUE(botao.contains(aplicar)) << "the songs' button stands beside the song grid";
        EXPECT_GE(gemeo.SBAplicaMusicas->width(), gemeo.SBAplicaMusicas->fontMetrics().horizontalAdvance(QStringLiteral("Aplicar")));
        EXPECT_GE(gemeo.DBLGenero->width(), gemeo.DBLGenero->fontMetrics().horizontalAdvance(QStringLiteral("<TODOS>")) + 20);
        EXPECT_EQ(gemeo.MEBuscarMusicas->maximumWidth(), std::max(40, gemeo.PainelMusicas->width() - 98));
        EXPECT_GE(gemeo.MEBuscarMusicas->width(), gemeo.MEBuscarMusicas->fontMetrics().horizontalAdvance(QStringLiteral("M")) * 10);
    }
    const QStringList antes = linhasDoBloco(db, bloco);

    tavro::test::VirtualDisplay tela;
    ASSERT_TRUE(tela.ok());
    ProgramRun run(kEditor, pasta, {QStringLiteral("Pardo")});
    run.setDisplay(tela.name());
    ASSERT_TRUE(run.start());
    const QString janela = tela.waitForWindow(run.pid(), QStringLiteral("^Programação Musical$"));
    ASSERT_FALSE(janela.isEmpty()) << run.output().toStdString();
    clica(tela, janela, linha);
    clica(tela, janela, aplicar);
    QStringList depois;
    EXPECT_TRUE(ProgramRun::waitFor([&] {
        depois = linhasDoBloco(db, bloco);
        return depois.size() > antes.size() || !run.running();
    }, 60000)) << run.output().toStdString();
    run.stop();
    EXPECT_TRUE(run.messages().isEmpty()) << run.messages().join(u'\n').toStdString();
    ASSERT_EQ(depois.size(), antes.size() + 1) << depois.join(u'|').toStdString();
    for (const QString& l : antes)
        depois.removeOne(l);
    EXPECT_EQ(depois, QStringList{QStringLiteral("M ") + dispositivo}) << "the chosen song, not a jingle";
    qunsetenv("TAVRO_HOME");
}

} // namespace
