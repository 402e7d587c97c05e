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

// Serves one body to every request, on 127.0.0.1 only, from its own thread.
class LoopbackServer {
public:
    explicit LoopbackServer(QByteArray body, QByteArray type) : body_(std::move(body)), type_(std::move(type))
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        ::listen(fd_, 8);
        thread_ = std::thread([this] { serve(); });
    }
    ~LoopbackServer()
    {
        stop_ = true;
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        thread_.join();
    }
    int port() const { return port_; }

private:
    void serve()
    {
        while (!stop_) {
            const int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0)
                return;
            char buf[4096];
            ::recv(c, buf, sizeof buf, 0); // the request; its details do not matter here
            const QByteArray head = "HTTP/1.0 200 OK\r\nContent-Type: " + type_ + "\r\nContent-Length: "
                                  + QByteArray::number(body_.size()) + "\r\nConnection: close\r\n\r\n";
            ::send(c, head.constData(), size_t(head.size()), MSG_NOSIGNAL);
            ::send(c, body_.constData(), size_t(body_.size()), MSG_NOSIGNAL);
            ::close(c);
        }
    }
    QByteArray body_, type_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

bool waitFor(const std::function<bool()>& pred, int ms = 10000)
{
    QElapsedTimer t;
    t.start();
    while (!pred() && t.elapsed() < ms) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return pred();
}

} // namespace

TEST(StreamPlayer, PlaysAnHttpStreamToItsEnd)
{
    app();
    QTemporaryDir dir;
    const QString src = writeWav(dir.filePath("s.wav"), {48000, 2, 48000, Sample::Pcm16, tone(440, 48000)});
    const QString mp3 = encode(src, dir.filePath("s.mp3"), {"-c:a", "libmp3lame", "-b:a", "128k"});
    ASSERT_FALSE(mp3.isEmpty());
    QFile f(mp3);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    LoopbackServer server(f.readAll(), "audio/mpeg");

    tavro::clock::ManualClock clock;
    OfflineOutput out(48000, 256);
    out.followClock(&clock);
    out.setCapture(true);
    StreamPlayer player(&out);
    int started = 0, ended = 0;
    QString failure;
    QObject::connect(&player, &StreamPlayer::started, [&] { ++started; });
    QObject::connect(&player, &StreamPlayer::ended, [&] { ++ended; });
    QObject::connect(&player, &StreamPlayer::failed, [&](const QString& why) { failure = why; });
    player.setUrl(QString("http://127.0.0.1:%1/radio.mp3").arg(server.port()));
    ASSERT_TRUE(waitFor([&] { return started > 0 || !failure.isEmpty(); })) << "no answer";
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    EXPECT_TRUE(player.isPlaying());
    ASSERT_TRUE(clock.advanceUntil([&] { return ended > 0; }, 5000, 50));
    EXPECT_EQ(ended, 1);
    Deck& d = player.deck();
    EXPECT_EQ(d.currentPosition(), d.duration());
    EXPECT_NEAR(d.duration(), 1.0, 0.001);
    // Sound came out.
    float peak = 0;
    for (float v : out.captured())
        peak = std::max(peak, std::abs(v));
    EXPECT_GT(peak, 0.3f);
}

TEST(StreamPlayer, RefusedAndDeadAddressesAreReportedNotThrown)
{
    app();
    OfflineOutput out;
    StreamPlayer player(&out);
    player.setTimeoutMs(2000);
    for (const QString& url : {QString("file:///etc/passwd"), QString("ftp://127.0.0.1/a.mp3"),
                               QString("concat:/a.mp3|/b.mp3"), QString("http://127.0.0.1:1/dead.mp3")}) {
        QString failure;
        auto c = QObject::connect(&player, &StreamPlayer::failed, [&](const QString& why) { failure = why; });
        player.setUrl(url);
        EXPECT_TRUE(waitFor([&] { return !failure.isEmpty(); }, 5000)) << url.toStdString();
        EXPECT_FALSE(player.isPlaying());
        QObject::disconnect(c);
    }
    EXPECT_THROW(player.deck().openStream("file:///etc/passwd"), DeckOpenError);
}
