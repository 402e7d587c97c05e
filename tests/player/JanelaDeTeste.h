#pragma once
// The on-air window's tests: the window over the player's engines on a manual clock, with audio
// rendered offline and a real station database (a station folder with its media folders, rows
// seeded through a connection of their own, the program's start shown), and the line of a
// block rundown file with each value at its column.
#include "TestDatabase.h"
#include "platform/app/FileDialogs.h"
#include "platform/app/Messages.h"
#include "platform/audio/Output.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "player/engine/U_Nucleo.h"
#include "player/ui/TavroPlay.h"
#include "tests/platform/audio/AudioFixtures.h"

#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace janela {

constexpr int kTaxa = 48000;

// One line of a block rundown file: the title "Anúncio <code>", contract "K<code>", advertiser
// "Cliente <code>", three seconds.
inline QString linhaRoteiro(const QString& bloco, const QString& codigo, int ordem, const QString& tipo = QStringLiteral("C"),
                            const QString& rabicho = {})
{
    QString l(240, QLatin1Char(' '));
    auto put = [&](int col, int len, const QString& v) { l.replace(col - 1, len, v.leftJustified(len, QLatin1Char(' '), true)); };
    put(1, 5, bloco);
    put(13, 11, codigo);
    put(27, 45, QStringLiteral("Anúncio ") + codigo);
    put(89, 3, QStringLiteral("wav"));
    put(96, 8, rabicho);
    put(132, 1, tipo);
    put(136, 8, QString::number(ordem));
    put(144, 10, QStringLiteral("K") + codigo);
    put(156, 45, QStringLiteral("Cliente ") + codigo);
    put(218, 5, QStringLiteral("00:03"));
    return l.trimmed();
}

class JanelaDeTeste : public ::testing::Test {
protected:
    // The station `nome` on the clock set at `inicio`.
    // `pastas`: further folders of the station the test needs.
    JanelaDeTeste(QString nome, QDateTime inicio, QStringList pastas = {})
        : nome_(std::move(nome)), inicio_(std::move(inicio)), pastas_(std::move(pastas)), db(nome_)
    {
    }

    void SetUp() override
    {
        clock = std::make_unique<tavro::clock::ManualClock>(inicio_);
        out = std::make_unique<tavro::audio::OfflineOutput>(kTaxa, 256);
        out->followClock(clock.get());
        station = tavro::test::makeStation(nome_);
        qputenv("TAVRO_HOME", station.folder.toLocal8Bit());
        for (const char* d : {"drives/c/Comercial", "drives/c/Textos", "drives/c/Textos Avulsos", "Txt"})
            QDir().mkpath(station.folder + u'/' + QLatin1String(d));
        for (const QString& d : pastas_)
            QDir().mkpath(station.folder + u'/' + d);
    }
    void TearDown() override
    {
        frm.reset();
        nucleo.reset();
        dm.reset();
        db.close();
        qunsetenv("TAVRO_HOME");
    }

    void sql(const QString& texto, const QVariantMap& params = {})
    {
        tavro::db::Database seed(QStringLiteral("seed"));
        ASSERT_TRUE(seed.open(station.database, {}));
        seed.exec(texto, params);
    }
    // One value read back through a connection of its own.
    QVariant valor(const QString& texto)
    {
        tavro::db::Database seed(QStringLiteral("seed"));
        EXPECT_TRUE(seed.open(station.database, {}));
        return seed.scalar(texto);
    }
    // The audio of spot `codigo`: three seconds of a steady tone in C:\Comercial.
    void spot(const QString& codigo)
    {
        ASSERT_FALSE(fixtures::writeWav(station.folder + QStringLiteral("/drives/c/Comercial/") + codigo + QStringLiteral(".wav"),
                                        {kTaxa, 1, 3 * kTaxa, fixtures::Sample::Pcm16, fixtures::level(0.25f)})
                         .isEmpty());
    }
    // Today's rundown file of the block `nome` ("HH:MM").
    QString roteiro(const char* nome) const
    {
        return station.folder + QStringLiteral("/Txt/") + inicio_.date().toString(QStringLiteral("ddMM"))
               + QString::fromLatin1(nome).remove(u':') + QStringLiteral(".txt");
    }

    // The program's start: data module, engines, window lent the engines, shown and made the
    // active window; `ativa` false: only shown, once exposed and its first paints done.
    void mostra(bool ativa = true)
    {
        dm = std::make_unique<TDM1>(db, station.folder);
        dm->setNow([this] { return clock->now(); });
        const auto r = dm->DataModuleCreate();
        ASSERT_TRUE(r.connected) << r.detail.toStdString();
        nucleo = std::make_unique<TNucleoPlayer>(*dm, station.folder, *clock, out.get());
        frm = std::make_unique<TfrmPrincipal>(*nucleo);
        frm->resize(1024, 768);
        frm->show();
        if (!ativa) {
            ASSERT_TRUE(QTest::qWaitForWindowExposed(frm.get()));
            QTest::qWait(50);
            return;
        }
        frm->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frm.get()));
    }

private:
    QString nome_;
    QDateTime inicio_;
    QStringList pastas_;

protected:
    tavro::app::RecordedMessages mensagens;
    tavro::app::ScopedMessages escopo{mensagens};
    // A window under test never opens a real file dialog: questions are recorded, answered in turn.
    tavro::app::RecordedFileDialogs dialogos;
    tavro::app::ScopedFileDialogs escopoDialogos{dialogos};
    tavro::test::Station station;
    tavro::db::Database db;
    std::unique_ptr<tavro::clock::ManualClock> clock;
    std::unique_ptr<tavro::audio::OfflineOutput> out;
    std::unique_ptr<TDM1> dm;
    std::unique_ptr<TNucleoPlayer> nucleo;
    std::unique_ptr<TfrmPrincipal> frm;
};

} // namespace janela
