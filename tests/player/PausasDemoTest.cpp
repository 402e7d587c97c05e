// The "Pausas" editor on the demo station, in the player's window on a real (virtual) X display:
// the station's two pauses are listed, as the announcer opens the editor.
#include "JanelaDemo.h"
#include "shared/DBGridCorvel.h"

#include <QGuiApplication>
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

TEST(PausasDemo, TheEditorListsTheDemoStationsPauses)
{
    JanelaDemo demo(QStringLiteral("pausas-demo"));
    ASSERT_TRUE(demo.abre());
    TfrmPrincipal& frm = *demo.frm;
    {
        for (int i = 0; i < frm.PageControl1->count(); ++i)
            if (frm.PageControl1->widget(i)->isAncestorOf(frm.Pausas))
                frm.PageControl1->setCurrentIndex(i);
        frm.PageConfiguracao->setCurrentWidget(frm.Pausas);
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
