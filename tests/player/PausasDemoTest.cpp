// The "Pausas" editor on the demo station, in the player's window on a real (virtual) X display:
// the station's two pauses are listed, as the announcer opens the editor.
#include "EstacaoDemo.h"
#include "demo/CriaEstacao.h"
#include "platform/app/Messages.h"
#include "platform/audio/Output.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "player/engine/U_Nucleo.h"
#include "player/ui/TavroPlay.h"
#include "shared/DBGridCorvel.h"

#include <QApplication>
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
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    const QString pasta = EstacaoDemoDeTeste(QStringLiteral("pausas-demo"));
    qputenv("TAVRO_HOME", pasta.toLocal8Bit());

    tavro::app::RecordedMessages mensagens;
    tavro::app::ScopedMessages escopo{mensagens};
    tavro::clock::ManualClock relogio{QDateTime(QDate::currentDate(), QTime(3, 0))};
    tavro::audio::OfflineOutput saida{48000, 256};
    tavro::db::Database db{QStringLiteral("pausas-demo")};
    TDM1 dm(db, pasta);
    const auto r = dm.DataModuleCreate();
    ASSERT_TRUE(r.connected) << r.detail.toStdString();
    TNucleoPlayer nucleo(dm, pasta, relogio, &saida);
    {
        TfrmPrincipal frm(nucleo);
        frm.resize(1024, 768);
        frm.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frm));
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
    qunsetenv("TAVRO_HOME");
}

} // namespace
