#pragma once
// The on-air window over a nucleus on a manual clock with the audio rendered offline, on a real
// station database whose folders exist, its boxes answered by the test: the fixture of the
// window's tests. A test seeds the database (sql), then shows the window (mostra).
#include "TestDatabase.h"
#include "platform/app/Messages.h"
#include "platform/audio/Output.h"
#include "platform/clock/Clock.h"
#include "player/engine/U_Nucleo.h"
#include "player/ui/TavroPlay.h"

#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

class JanelaDeTeste : public ::testing::Test {
protected:
    void prepara(const QString& nome, const QDateTime& agora, const QStringList& pastas)
    {
        clock = std::make_unique<tavro::clock::ManualClock>(agora);
        out = std::make_unique<tavro::audio::OfflineOutput>(48000, 256);
        out->followClock(clock.get());
        station = tavro::test::makeStation(nome);
        qputenv("TAVRO_HOME", station.folder.toLocal8Bit());
        for (const QString& d : pastas)
            QDir().mkpath(station.folder + u'/' + d);
    }
    void TearDown() override
    {
        frm.reset();
        nucleo.reset();
        dm.reset();
        qunsetenv("TAVRO_HOME");
    }
    void sql(const QString& texto, const QVariantMap& params = {})
    {
        tavro::db::Database seed(QStringLiteral("seed"));
        ASSERT_TRUE(seed.open(station.database, {}));
        seed.exec(texto, params);
    }
    QVariant valor(const QString& texto)
    {
        tavro::db::Database seed(QStringLiteral("seed"));
        EXPECT_TRUE(seed.open(station.database, {}));
        return seed.scalar(texto);
    }
    void mostra()
    {
        dm = std::make_unique<TDM1>(db, station.folder);
        dm->setNow([this] { return clock->now(); });
        const auto r = dm->DataModuleCreate();
        ASSERT_TRUE(r.connected) << r.detail.toStdString();
        nucleo = std::make_unique<TNucleoPlayer>(*dm, station.folder, *clock, out.get());
        frm = std::make_unique<TfrmPrincipal>(*nucleo);
        frm->resize(1024, 768);
        frm->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frm.get()));
        QTest::qWait(20);
    }

    tavro::app::RecordedMessages mensagens;
    tavro::app::ScopedMessages escopo{mensagens};
    tavro::test::Station station;
    tavro::db::Database db{QStringLiteral("janela")};
    std::unique_ptr<tavro::clock::ManualClock> clock;
    std::unique_ptr<tavro::audio::OfflineOutput> out;
    std::unique_ptr<TDM1> dm;
    std::unique_ptr<TNucleoPlayer> nucleo;
    std::unique_ptr<TfrmPrincipal> frm;
};
