#pragma once
// The player's window on the demo station, on a real (virtual) X display: the station built in
// the test's scratch folder, the data module, the engines on a manual clock with an offline
// output, and the window shown at 1024 x 768. Such a test links test_main_display, which makes
// the display before the application.
#include "EstacaoDemo.h"
#include "VirtualDisplay.h"
#include "platform/app/Messages.h"
#include "platform/audio/Output.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "player/engine/U_Nucleo.h"
#include "player/ui/TavroPlay.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

class JanelaDemo {
public:
    // `hora`: today's time on the engines' clock. `noRelogio`: the output and the data module
    // also go by that clock (the audio rendered as it advances, "now" read from it).
    explicit JanelaDemo(const QString& nome, const QTime& hora = QTime(3, 0), bool noRelogio = false)
        : pasta(EstacaoDemoDeTeste(nome)), relogio(QDateTime(QDate::currentDate(), hora)), db(nome), noRelogio_(noRelogio)
    {
        qputenv("TAVRO_HOME", pasta.toLocal8Bit());
        if (noRelogio_)
            saida.followClock(&relogio);
    }
    ~JanelaDemo()
    {
        frm.reset();
        nucleo.reset();
        dm.reset();
        qunsetenv("TAVRO_HOME");
    }
    // Connects, builds the engines and shows the window; false (with the failure reported) when
    // the station could not be opened or shown.
    bool abre()
    {
        EXPECT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
        dm = std::make_unique<TDM1>(db, pasta);
        if (noRelogio_)
            dm->setNow([this] { return relogio.now(); });
        const auto r = dm->DataModuleCreate();
        EXPECT_TRUE(r.connected) << r.detail.toStdString();
        if (!r.connected)
            return false;
        nucleo = std::make_unique<TNucleoPlayer>(*dm, pasta, relogio, &saida);
        frm = std::make_unique<TfrmPrincipal>(*nucleo);
        frm->resize(1024, 768);
        frm->show();
        return QTest::qWaitForWindowExposed(frm.get());
    }

    const QString pasta;
    tavro::app::RecordedMessages mensagens;
    tavro::app::ScopedMessages escopo{mensagens};
    tavro::clock::ManualClock relogio;
    tavro::audio::OfflineOutput saida{48000, 256};
    tavro::db::Database db;
    std::unique_ptr<TDM1> dm;
    std::unique_ptr<TNucleoPlayer> nucleo;
    std::unique_ptr<TfrmPrincipal> frm;

private:
    bool noRelogio_;
};
