// The live-text and loose-texts tabs of the player on the demo station, in the window on a real
// (virtual) X display: a block's live texts come in from its rundown file when the announcer
// picks it, a text with its file shows, one whose file is missing does not; the two loose
// texts are listed.
#include "EstacaoDemo.h"
#include "VirtualDisplay.h"
#include "platform/app/Messages.h"
#include "platform/audio/Output.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "player/engine/U_Nucleo.h"
#include "player/ui/TavroPlay.h"
#include "shared/DBGridCorvel.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

void clica(QAbstractItemView* v, const QModelIndex& i)
{
    v->scrollTo(i);
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(i).center());
}

QModelIndex linhaCom(const QAbstractItemModel* m, const QString& texto, int coluna = 0)
{
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->index(r, coluna).data().toString() == texto)
            return m->index(r, coluna);
    return {};
}

TEST(TextosDemo, TheTextsTabsOpenOnTheDemoStation)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    const QString pasta = EstacaoDemoDeTeste(QStringLiteral("textos-demo"));
    qputenv("TAVRO_HOME", pasta.toLocal8Bit());

    tavro::app::RecordedMessages mensagens;
    tavro::app::ScopedMessages escopo{mensagens};
    tavro::clock::ManualClock relogio{QDateTime(QDate::currentDate(), QTime(6, 0))};
    tavro::audio::OfflineOutput saida{48000, 256};
    tavro::db::Database db{QStringLiteral("textos-demo")};
    TDM1 dm(db, pasta);
    const auto r = dm.DataModuleCreate();
    ASSERT_TRUE(r.connected) << r.detail.toStdString();
    TNucleoPlayer nucleo(dm, pasta, relogio, &saida);
    {
        TfrmPrincipal frm(nucleo);
        frm.resize(1024, 768);
        frm.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frm));
        frm.PageControl1->setCurrentWidget(frm.TabTexto);
        QTest::qWait(50);
        ASSERT_TRUE(frm.LBBreakTexto->isVisible());
        ASSERT_EQ(frm.LBBreakTexto->model()->rowCount(), 24);

        // 07:30: its text comes in from the rundown file and shows.
        clica(frm.LBBreakTexto, linhaCom(frm.LBBreakTexto->model(), QStringLiteral("07:30")));
        const QModelIndex texto07 = linhaCom(frm.DBGridTextos->model(), QStringLiteral("TEXTO07"));
        ASSERT_TRUE(texto07.isValid());
        EXPECT_EQ(frm.DBGridTextos->model()->rowCount(), 1);
        clica(frm.DBGridTextos, texto07);
        EXPECT_EQ(frm.ME_TituloTexto->text(), QStringLiteral("Aviso da rádio"));
        EXPECT_TRUE(frm.Textos->toPlainText().startsWith(QStringLiteral("Você ouve a Rádio Tavro FM")));

        // 19:30: its text's file is missing: the row is listed, the tab keeps what it showed.
        clica(frm.LBBreakTexto, linhaCom(frm.LBBreakTexto->model(), QStringLiteral("19:30")));
        const QModelIndex texto19 = linhaCom(frm.DBGridTextos->model(), QStringLiteral("TEXTO19"));
        ASSERT_TRUE(texto19.isValid());
        clica(frm.DBGridTextos, texto19);
        EXPECT_TRUE(frm.Textos->toPlainText().startsWith(QStringLiteral("Você ouve a Rádio Tavro FM")));

        frm.PageControl1->setCurrentWidget(frm.TabTextosAvulsos);
        QTest::qWait(50);
        ASSERT_TRUE(frm.ListTextoAvulso->isVisible());
        QStringList avulsos;
        for (int i = 0; i < frm.ListTextoAvulso->count(); ++i)
            avulsos << frm.ListTextoAvulso->item(i)->text();
        EXPECT_EQ(avulsos, (QStringList{QStringLiteral("Aviso.cvl"), QStringLiteral("Recado.cvl")}));
        EXPECT_TRUE(mensagens.shown.isEmpty()) << mensagens.texts().join(u'\n').toStdString();
    }
    qunsetenv("TAVRO_HOME");
}

} // namespace

// The display comes first: the application is made on it.
int main(int argc, char** argv)
{
    tavro::test::VirtualDisplay display;
    if (!display.ok()) {
        fprintf(stderr, "no virtual display\n");
        return 1;
    }
    qputenv("DISPLAY", display.name().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "xcb");
    tavro::db::Database::prepareEngine();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
