// The player on the demo station, on a real (virtual) X display: the "Ouvintes" button blinks
// and its window lists today's requests, the recorded dedication plays and then its song;
// "Comerciais" lists the materials the station's file brought; the music programme shows; the
// date of the day pops up.
#include "JanelaDemo.h"
#include "player/ui/Frm_Ouvintes.h"
#include "player/ui/U_Materiais.h"
#include "shared/BtnMetal_old.h"
#include "shared/DBGridCorvel.h"
#include "shared/U_Data.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

int linhas(QAbstractItemModel* m)
{
    while (m->canFetchMore({}))
        m->fetchMore({});
    return m->rowCount();
}

TEST(ExtrasDemo, RequestsCommercialsProgrammeAndTheDate)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    JanelaDemo j(QStringLiteral("extras-demo"), QTime(10, 0), true);
    ASSERT_TRUE(j.abre());
    const QString& pasta = j.pasta;
    tavro::app::RecordedMessages& mensagens = j.mensagens;
    tavro::clock::ManualClock& relogio = j.relogio;
    TDM1& dm = *j.dm;
    TNucleoPlayer& nucleo = *j.nucleo;
    {
        TfrmPrincipal& frm = *j.frm;

        // The requests: the button blinks, the window lists today's three.
        ASSERT_TRUE(frm.BOuvintes->isVisible());
        const int fase = frm.BOuvintes->property("Fase").toInt();
        relogio.advance(500);
        EXPECT_NE(frm.BOuvintes->property("Fase").toInt(), fase);
        frm.BOuvintes->click();
        TFrm_Ouvintes* o = frm.Frm_Ouvintes.data();
        ASSERT_TRUE(o);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(o));
        EXPECT_EQ(linhas(o->DBGridOuvintes->model()), 3);
        EXPECT_EQ(o->DBNome->text(), QStringLiteral("Maria Aparecida"));
        // The dedication of the first request, then its song.
        o->BPlayOferece->click();
        relogio.advance(300);
        EXPECT_TRUE(nucleo.Ouvintes.estado.TocandoOferecimento);
        relogio.advance(4500);
        EXPECT_FALSE(QFile::exists(pasta + QStringLiteral("/Pedidos/1.mp3")));
        EXPECT_FALSE(nucleo.Ouvintes.estado.BPlayHabilitado) << "its song plays";
        EXPECT_EQ(nucleo.Ouvintes.estado.PedidoTocando, 1);
        o->BStop->click();
        ASSERT_TRUE(dm.Q_Ouvintes.locate(QStringLiteral("PED_CODIGO"), 2));
        QTest::qWait(20);
        EXPECT_TRUE(o->LMusicaNaoEncontrada->isVisible());
        EXPECT_EQ(o->DBMusicaPedida->text(), QStringLiteral("Trem das Onze (ao vivo)"));
        o->BFechar->click();
        EXPECT_FALSE(o->isVisible());

        // "Comerciais": the materials of the station's file.
        frm.AdicionarComercial1Click();
        TFrmMateriais* m = frm.FrmMateriais.data();
        ASSERT_TRUE(m);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m));
        EXPECT_GE(linhas(m->DBGridComerciais->model()), 3);
        EXPECT_FALSE(QFile::exists(pasta + QStringLiteral("/Txt/Materiais.txt")));
        m->BFechar->click();

        // The music programme of today.
        frm.PageControl1->setCurrentWidget(frm.TabMusical);
        frm.SBProgramacaoMusical->click();
        QTest::qWait(20);
        EXPECT_GT(linhas(frm.DBProgramaMusical->model()), 0);
        frm.PageControl1->setCurrentWidget(frm.TabExecucao);

        // The date of the day.
        frm.MEDataExtensoClick();
        QPointer<TF_Data> d = frm.F_Data;
        ASSERT_TRUE(d);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
        EXPECT_NE(d->PData->text(), QStringLiteral("Nada consta..."));
        d->close();
        EXPECT_TRUE(mensagens.texts().isEmpty()) << mensagens.texts().join(u'|').toStdString();
    }
}

} // namespace
