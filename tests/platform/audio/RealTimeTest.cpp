#include "AudioFixtures.h"

#include "platform/audio/Deck.h"
#include "platform/audio/Output.h"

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
