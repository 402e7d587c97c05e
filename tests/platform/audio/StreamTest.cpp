/*
 * Tests that a StreamPlayer plays an MP3 served over loopback HTTP to its end through an offline
 * output stepped by a manual clock, and that refused schemes and unreachable hosts come back as a
 * failed signal rather than an exception. The deck's own openStream still throws DeckOpenError.
 * The waitFor helper runs queued events while it waits, so signals the player posts reach the
 * test's lambdas.
 */
#include "AudioFixtures.h"

#include "platform/audio/Output.h"
#include "platform/audio/StreamPlayer.h"
#include "platform/clock/Clock.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <arpa/inet.h>
#include <atomic>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace tavro::audio;
using namespace fixtures;

namespace {

// Checks pred every 2 ms, running pending events between checks, for up to ms milliseconds (60 s
// by default).
bool waitFor(const std::function<bool()>& pred, int ms = 60000)
{
    QElapsedTimer t;
    t.start();
    while (!pred() && t.elapsed() < ms) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Checked once more after the loop, so a condition that turned true during the last sleep
    // still counts as met.
    return pred();
}

} // namespace

TEST(StreamPlayer, PlaysAnHttpStreamToItsEnd)
{
    app();
    QTemporaryDir dir;
    const QString src = writeWav(dir.filePath("s.wav"), {48000, 2, 48000, Sample::Pcm16, tone(440, 48000)});
    // An empty path means the encode produced nothing, and the test stops there.
    const QString mp3 = encode(src, dir.filePath("s.mp3"), {"-c:a", "libmp3lame", "-b:a", "128k"});
    ASSERT_FALSE(mp3.isEmpty());
    QFile f(mp3);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    LoopbackServer server(f.readAll(), "audio/mpeg");

    tavro::clock::ManualClock clock;
    OfflineOutput out(48000, 256);
    // The output renders as the manual clock is stepped, so playing the stream takes no wall time.
    out.followClock(&clock);
    out.setCapture(true);
    StreamPlayer player(&out);
    int started = 0, ended = 0;
    QString failure;
    QObject::connect(&player, &StreamPlayer::started, [&] { ++started; });
    QObject::connect(&player, &StreamPlayer::ended, [&] { ++ended; });
    QObject::connect(&player, &StreamPlayer::failed, [&](const QString& why) { failure = why; });
    player.setUrl(QString("http://127.0.0.1:%1/radio.mp3").arg(server.port()));
    // Waits for either signal, so a failure ends the wait at once instead of running out the
    // timeout.
    ASSERT_TRUE(waitFor([&] { return started > 0 || !failure.isEmpty(); })) << "no answer";
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    EXPECT_TRUE(player.isPlaying());
    ASSERT_TRUE(clock.advanceUntil([&] { return ended > 0; }, 5000, 50));
    EXPECT_EQ(ended, 1);
    Deck& d = player.deck();
    // The source is 48000 frames at 48000 Hz, which is 1 s; the decoded stream must end at its own
    // duration and land within 1 ms of that.
    EXPECT_EQ(d.currentPosition(), d.duration());
    EXPECT_NEAR(d.duration(), 1.0, 0.001);
    // Sound came out.
    float peak = 0;
    for (float v : out.captured())
        peak = std::max(peak, std::abs(v));
    // A peak above 0.3 shows the tone came through, not silence.
    EXPECT_GT(peak, 0.3f);
}

TEST(StreamPlayer, RefusedAndDeadAddressesAreReportedNotThrown)
{
    app();
    OfflineOutput out;
    StreamPlayer player(&out);
    player.setTimeoutMs(2000);
    // The four addresses are a local file, an FTP address, a concat: address and a loopback port
    // with nothing listening; each must end in failed with nothing playing.
    for (const QString& url : {QString("file:///etc/passwd"), QString("ftp://127.0.0.1/a.mp3"),
                               QString("concat:/a.mp3|/b.mp3"), QString("http://127.0.0.1:1/dead.mp3")}) {
        QString failure;
        // Connected per address and disconnected after it, so a late failure of one address cannot
        // fill the next one's variable.
        auto c = QObject::connect(&player, &StreamPlayer::failed, [&](const QString& why) { failure = why; });
        player.setUrl(url);
        EXPECT_TRUE(waitFor([&] { return !failure.isEmpty(); }, 30000)) << url.toStdString();
        EXPECT_FALSE(player.isPlaying());
        QObject::disconnect(c);
    }
    EXPECT_THROW(player.deck().openStream("file:///etc/passwd"), DeckOpenError);
}
