// The "Pausas" editor on the demo station, in the player's window on a real (virtual) X display:
// the station's two pauses are listed, as the announcer opens the editor.
#include "JanelaDemo.h"
#include "shared/DBGridCorvel.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

QStringList coluna(const QAbstractItemModel* m, const QString& titulo)
{
    QStringList valores;
    for (int c = 0; c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal).toString() == titulo)
            for (int r = 0; r < m->rowCount(); ++r)
                valores << m->data(m->index(r, c)).toString();
    return valores;
}

// The settings tab's "Pausas" sub-tab brought up, as the announcer opens it.
void abrePausas(TfrmPrincipal& frm)
{
    for (int i = 0; i < frm.PageControl1->count(); ++i)
        if (frm.PageControl1->widget(i)->isAncestorOf(frm.Pausas))
            frm.PageControl1->setCurrentIndex(i);
    frm.PageConfiguracao->setCurrentWidget(frm.Pausas);
}

TEST(PausasDemo, TheEditorListsTheDemoStationsPauses)
{
    JanelaDemo demo(QStringLiteral("pausas-demo"));
    ASSERT_TRUE(demo.abre());
    TfrmPrincipal& frm = *demo.frm;
    {
        abrePausas(frm);
        QTest::qWait(100);
        ASSERT_TRUE(frm.DBGridRelacaoPausas->isVisible());

        const QAbstractItemModel* m = frm.DBGridRelacaoPausas->model();
        ASSERT_TRUE(m);
        QStringList nomes = coluna(m, QStringLiteral("Descrição"));
        nomes.sort();
        EXPECT_EQ(nomes, (QStringList{QStringLiteral("Boletim da parceira"), QStringLiteral("Jornal da Rede")}));
        QStringList horas = coluna(m, QStringLiteral("Hora"));
        horas.sort();
        EXPECT_EQ(horas, (QStringList{QStringLiteral("07:00"), QStringLiteral("19:00")}));
        EXPECT_EQ(coluna(m, QStringLiteral("Diário")), (QStringList{QStringLiteral("S"), QStringLiteral("S")}));
    }
}

} // namespace

namespace {

// A pause half typed in the editor (date and hour, no length, "Gravar" not pressed) while the
// player's minutes go by: nothing reaches TB_PAUSAS; "Gravar" then refuses it for its length,
// and once the length is typed it is written, once.
TEST(PausasDemo, AHalfTypedPauseIsNeverWrittenByTheMinuteAndIsRefusedWithoutItsLength)
{
    JanelaDemo demo(QStringLiteral("pausas-meia"), QTime(9, 58, 30), true);
    ASSERT_TRUE(demo.abre());
    TfrmPrincipal& frm = *demo.frm;
    abrePausas(frm);
    ASSERT_TRUE(QTest::qWaitFor([&] { return frm.SBNovo->isVisible(); }, 60000));
    tavro::db::Database& db = demo.db;
    auto pausas = [&] { return db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_PAUSAS")).toInt(); };
    const int antes = pausas();

    QTest::mouseClick(frm.SBNovo, Qt::LeftButton);
    QTest::mouseClick(frm.EdNomePausa, Qt::LeftButton);
    QTest::keyClicks(frm.EdNomePausa, QStringLiteral("Boletim do meio-dia"));
    QTest::mouseClick(frm.EdDataPausa, Qt::LeftButton);
    QTest::keyClick(frm.EdDataPausa, Qt::Key_Home);
    QTest::keyClicks(frm.EdDataPausa, demo.relogio.now().date().toString(QStringLiteral("ddMMyyyy")));
    QTest::mouseClick(frm.EdHoraPausa, Qt::LeftButton);
    QTest::keyClick(frm.EdHoraPausa, Qt::Key_Home);
    QTest::keyClicks(frm.EdHoraPausa, QStringLiteral("1200"));
    ASSERT_EQ(demo.dm->TB_Pausas.state(), tavro::db::DatasetState::Insert);

    // Two of the player's minutes, each reloading today's pauses.
    QSignalSpy recargas(&demo.dm->Q_Pausas, &tavro::db::Dataset::afterOpen);
    for (int i = 0; i < 150 && recargas.count() < 2; ++i) {
        demo.relogio.advance(1000);
        QCoreApplication::processEvents();
    }
    ASSERT_GE(recargas.count(), 2);
    EXPECT_EQ(pausas(), antes);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_PAUSAS WHERE PAU_DURACAO IS NULL")).toInt(), 0);
    EXPECT_EQ(demo.dm->TB_Pausas.state(), tavro::db::DatasetState::Insert);
    EXPECT_EQ(frm.EdHoraPausa->text(), QStringLiteral("12:00"));

    QTest::mouseClick(frm.BGravarPausas, Qt::LeftButton);
    EXPECT_EQ(demo.mensagens.texts(), QStringList{QStringLiteral("É necessário informar a Duração da Pausa!")});
    EXPECT_EQ(pausas(), antes);

    QTest::keyClicks(frm.EdDuracaoPausa, QStringLiteral("5"));
    QTest::mouseClick(frm.BGravarPausas, Qt::LeftButton);
    EXPECT_EQ(pausas(), antes + 1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT PAU_DURACAO FROM TB_PAUSAS WHERE PAU_NOME = 'Boletim do meio-dia' "
                                       "AND PAU_HORA = '12:00'"))
                  .toInt(),
              5);
    EXPECT_EQ(demo.mensagens.texts().size(), 1);
}

} // namespace
