// The live-text and loose-texts tabs of the player on the demo station, in the window on a real
// (virtual) X display: a block's live texts come in from its rundown file when the announcer
// picks it, a text with its file shows, one whose file is missing does not; the two loose
// texts are listed.
#include "JanelaDemo.h"
#include "shared/DBGridCorvel.h"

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
    JanelaDemo j(QStringLiteral("textos-demo"), QTime(6, 0));
    ASSERT_TRUE(j.abre());
    {
        TfrmPrincipal& frm = *j.frm;
        const tavro::app::RecordedMessages& mensagens = j.mensagens;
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
}

} // namespace
