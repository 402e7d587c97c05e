#include "AudioFixtures.h"

#include "platform/audio/Deck.h"
#include "platform/audio/Output.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace tavro::audio;
using namespace fixtures;

// The null output stands in for a sound card: over 10 s it must keep time within one buffer.
TEST(NullOutput, KeepsRealTimeWithinOneBufferOverTenSeconds)
{
    app();
    QTemporaryDir dir;
    const QString f = writeWav(dir.filePath("long.wav"), {48000, 2, 48000 * 12, Sample::Pcm16, tone(440, 48000)});
    NullOutput out(48000, 512);
    Deck deck("AM_Area1", &out);
    out.start();
    using clk = std::chrono::steady_clock;
    deck.setFileName(f);
    std::this_thread::sleep_for(std::chrono::milliseconds(200)); // the deck is under way
    const auto t0 = clk::now();
    const qint64 out0 = out.framesRendered();
    const qint64 pos0 = deck.positionFrames();
    std::this_thread::sleep_until(t0 + std::chrono::seconds(10));
    const double elapsed = std::chrono::duration<double>(clk::now() - t0).count();
    const qint64 outFrames = out.framesRendered() - out0;
    const qint64 played = deck.positionFrames() - pos0;
    EXPECT_NEAR(double(outFrames), elapsed * 48000.0, 512.0);
    EXPECT_NEAR(double(played), elapsed * 48000.0, 2 * 512.0); // the deck never starved
    out.stop();
}

namespace {
// Voluntary context switches of the decks' decode threads so far: each is one sleep ended.
qint64 decodeWakeUps()
{
    qint64 n = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& t : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(t + QStringLiteral("/comm")));
        if (!comm.open(QIODevice::ReadOnly) || comm.readAll().trimmed() != "tavro-decode")
            continue;
        QFile status(tasks.filePath(t + QStringLiteral("/status")));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("voluntary_ctxt_switches:"))
                n += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
    }
    return n;
}
} // namespace

// A decode thread sleeps while its ring is full: a stopped deck never wakes it, and a playing
// one a few times a second (a quarter of the ring at a time), never once per block.
TEST(NullOutput, DecodeThreadsSleepWhileTheirRingIsFull)
{
    app();
    QTemporaryDir dir;
    const QString f = writeWav(dir.filePath("long.wav"), {48000, 2, 48000 * 6, Sample::Pcm16, tone(440, 48000)});
    NullOutput out(48000, 512);
    Deck parado("AM_Musica", &out), tocando("AM_Area1", &out), vazio("AM_Vinheta", &out);
    parado.setAutoStart(false);
    parado.setFileName(f);
    out.start();
    tocando.setFileName(f);
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // both rings filled
    const qint64 w0 = decodeWakeUps();
    const qint64 pos0 = tocando.positionFrames();
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const qint64 wakeUps = decodeWakeUps() - w0;
    const qint64 played = tocando.positionFrames() - pos0;
    out.stop();
    // Polling every few milliseconds would be some 400 per thread; one refill of a quarter of
    // the ring (16384 frames) every 340 ms is 6 in 2 s.
    EXPECT_LE(wakeUps, 20);
    EXPECT_GT(played, 48000 * 19 / 10) << "the playing deck never starved";
    EXPECT_EQ(parado.positionFrames(), 0);
}

// On a running output a file loaded without waiting is opened by the decode thread and told
// to the owner by its own posts: the good one opens, is measured and plays; the unreadable one
// is announced as failed, never as ended, and nothing of it plays.
TEST(NullOutput, LoadAndPlayReportsTheOpenFromTheDecodeThread)
{
    app();
    QTemporaryDir dir;
    const QString bom = writeWav(dir.filePath("bom.wav"), {48000, 2, 24000, Sample::Pcm16, tone(440, 48000)});
    const QString ruim = dir.filePath("ruim.wav");
    ASSERT_TRUE(writeFile(ruim, "RIFF nada"));
    NullOutput out(48000, 512);
    Deck deck("Botao1", &out);
    out.start();
    int abertos = 0, falhas = 0, fins = 0;
    QObject::connect(&deck, &Deck::openComplete, [&](quint64 id) { abertos += id == deck.loadId(); });
    QObject::connect(&deck, &Deck::openFailed, [&](quint64 id, const QString&) { falhas += id == deck.loadId(); });
    QObject::connect(&deck, &Deck::ended, [&](quint64) { ++fins; });
    const auto espera = [](const std::function<bool()>& pronto) {
        for (int i = 0; i < 400 && !pronto(); ++i) {
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return pronto();
    };

    deck.loadAndPlay(bom);
    ASSERT_TRUE(espera([&] { return abertos == 1; }));
    EXPECT_EQ(deck.lengthFrames(), 24000);
    ASSERT_TRUE(espera([&] { return fins == 1; }));
    EXPECT_EQ(deck.positionFrames(), 24000);

    deck.loadAndPlay(ruim);
    const quint64 id = deck.loadId();
    ASSERT_TRUE(espera([&] { return falhas == 1; }));
    EXPECT_EQ(deck.loadId(), id);
    EXPECT_TRUE(deck.fileName().isEmpty());
    EXPECT_EQ(deck.state(), Deck::Stopped);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    QCoreApplication::processEvents();
    EXPECT_EQ(fins, 1) << "a file that never opened has no end";
    EXPECT_EQ(abertos, 1);
    out.stop();
}

// A null output asked for (TAVRO_AUDIO=null) is silence chosen: no fault. One that stands in for
// a device that could not be opened says why nothing is heard (a machine with a sound card
// opens it, and says nothing either).
TEST(NullOutput, StandingInForAMissingDeviceItSaysWhyNothingIsHeard)
{
    app();
    qputenv("TAVRO_AUDIO", "null");
    QString porque;
    EXPECT_EQ(Output::open(QString(), 48000, &porque)->silenceFault(), QString()) << porque.toStdString();
    qputenv("TAVRO_AUDIO", "");
    const std::unique_ptr<Output> saida = Output::open(QStringLiteral("não existe placa com este nome"), 48000, &porque);
    qunsetenv("TAVRO_AUDIO");
    if (saida->name() != u"null")
        GTEST_SKIP() << "the machine opened a device for an unknown name: " << saida->name().toStdString();
    EXPECT_FALSE(saida->silenceFault().isEmpty());
    EXPECT_EQ(saida->silenceFault(), porque);
}
