// The on-air player run as the announcer starts it, on a station folder.
#include "ProgramRun.h"
#include "TestDatabase.h"
#include "platform/app/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using tavro::test::ProgramRun;

namespace {

const QString kPlayer = QStringLiteral("player/TavroPlayLocucao");
const QString kTitulo = QStringLiteral("Tavro Play (Locução)");

// A station with the loose-texts folder the player lists at start-up.
tavro::test::Station estacao(const QString& nome)
{
    auto station = tavro::test::makeStation(nome);
    QDir().mkpath(station.folder + QStringLiteral("/drives/c/Textos Avulsos"));
    return station;
}

bool upIn(const ProgramRun& run, const QString& station)
{
    // The first copy holds the title (of its station) once its start-up is done.
    qputenv("TMPDIR", run.tempDir().toLocal8Bit());
    qputenv("TAVRO_HOME", station.toLocal8Bit());
    const bool up = tavro::app::SingleInstance::isRunning(kTitulo);
    qunsetenv("TMPDIR");
    qunsetenv("TAVRO_HOME");
    return up;
}

TEST(PlayerProgram, ASecondCopyShowsTheRunningMessageAndLeavesTheFirstAlone)
{
    const auto station = estacao(QStringLiteral("dois"));
    ProgramRun first(kPlayer, station.folder);
    ASSERT_TRUE(first.start());
    ASSERT_TRUE(ProgramRun::waitFor([&] { return upIn(first, station.folder) || !first.running(); })) << first.output().toStdString();
    ASSERT_TRUE(first.running()) << first.output().toStdString();

    ProgramRun second(kPlayer, station.folder);
    second.setEnv(QStringLiteral("TMPDIR"), first.tempDir()); // the same desktop
    ASSERT_TRUE(second.start());
    ASSERT_TRUE(second.waitForEnd(30000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(second.messages(),
              QStringList{QStringLiteral("info: O Sistema \"Tavro Play (Locução)\" já está em execução!")});
    EXPECT_TRUE(first.running());
    EXPECT_TRUE(first.messages().isEmpty()) << first.messages().join(QLatin1Char('\n')).toStdString();
}

// The sound system's device scan says nothing of its own: without a sound card the player
// prints one line of its own about it, and no ALSA or JACK complaint reaches standard error.
TEST(PlayerProgram, AStartWithoutASoundCardPrintsOneLineAboutAudio)
{
    const auto station = estacao(QStringLiteral("som"));
    ProgramRun run(kPlayer, station.folder);
    run.setEnv(QStringLiteral("TAVRO_AUDIO"), QString()); // the real device scan, not the null output asked for
    ASSERT_TRUE(run.start());
    // The device scan comes after the single-instance check; its end shows as the player's
    // own line (a machine with a sound card prints none: then the whole wait passes).
    ProgramRun::waitFor([&] { return run.output().contains(QStringLiteral("sem saída de áudio")) || !run.running(); },
                        15000);
    ASSERT_TRUE(run.running()) << run.output().toStdString();
    run.stop();
    const QString out = run.output();
    QStringList sobreSom;
    for (const QString& line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        for (const char* word : {"alsa", "jack", "pcm", "portaudio", "áudio", "audio", "placa de som"})
            if (line.contains(QString::fromUtf8(word), Qt::CaseInsensitive)) {
                sobreSom << line;
                break;
            }
    EXPECT_LE(sobreSom.size(), 1) << out.toStdString();
    EXPECT_FALSE(out.contains(QStringLiteral("ALSA lib"))) << out.toStdString();
    EXPECT_FALSE(out.contains(QStringLiteral("jack"), Qt::CaseInsensitive)) << out.toStdString();
}

TEST(PlayerProgram, ABadBaseIniGivesTheMessageAndThePlayerStillOpens)
{
    struct Case { const char* what; const char* text; };
    for (const Case& c : {Case{"missing database", "/nao/existe/Corveldb.gdb\r\n"}, Case{"empty file", ""}}) {
        const auto station = estacao(QStringLiteral("ruim"));
        QFile ini(station.folder + QStringLiteral("/Base.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(c.text);
        ini.close();
        ProgramRun run(kPlayer, station.folder);
        ASSERT_TRUE(run.start());
        EXPECT_TRUE(ProgramRun::waitFor([&] { return !run.messages().isEmpty() || !run.running(); })) << c.what;
        ProgramRun::waitFor([] { return false; }, 1000); // the window opens after the message
        EXPECT_TRUE(run.running()) << c.what << ": " << run.output().toStdString();
        EXPECT_EQ(run.messages(), QStringList{QStringLiteral("info: Não foi possível Conectar com a Base de Dados")}) << c.what;
    }
}

} // namespace
