/*
 * Tests Deck against an offline output driven by a manual clock. Each test writes fixture files,
 * loads them into one or more decks, and advances the clock so that audio is rendered. It then
 * checks captured samples, positions and the signals the deck queued. Rig holds the temp dir, the
 * clock and the output, and EventLog records each signal as an Event so whole sequences can be
 * compared. Parameterized suites repeat the same checks over container formats, bad files and
 * damaged files, and each event carries the load id of the file it belongs to.
 */
#include "AudioFixtures.h"

#include "platform/audio/Deck.h"
#include "platform/audio/Output.h"
#include "platform/audio/StageFader.h"
#include "platform/audio/Volume.h"
#include "platform/clock/Clock.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>

using namespace tavro::audio;
using namespace fixtures;
using tavro::clock::ManualClock;

namespace {

// One recorded signal: what names it, load is its load id, and from/to are set only for state
// changes (-1 otherwise). The defaulted == lets whole vectors be compared.
struct Event {
    QString what;
    quint64 load;
    int from = -1, to = -1;
    bool operator==(const Event&) const = default;
};

// Lets gtest print mismatches readably, e.g. state(3,0,2).
std::ostream& operator<<(std::ostream& os, const Event& e)
{
    return os << e.what.toStdString() << "(" << e.load << "," << e.from << "," << e.to << ")";
}

struct EventLog {
    std::vector<Event> events;
    // The lambdas capture this, so the log must stay at one address while the deck can still
    // signal.
    explicit EventLog(Deck& d)
    {
        QObject::connect(&d, &Deck::openComplete, [this](quint64 id) { events.push_back({"open", id}); });
        QObject::connect(&d, &Deck::stateChange,
                         [this](quint64 id, int a, int b) { events.push_back({"state", id, a, b}); });
        QObject::connect(&d, &Deck::ended, [this](quint64 id) { events.push_back({"ended", id}); });
        QObject::connect(&d, &Deck::started, [this](quint64 id) { events.push_back({"started", id}); });
    }
    int count(const QString& what) const
    {
        // Counts events with the given name.
        return int(std::count_if(events.begin(), events.end(), [&](const Event& e) { return e.what == what; }));
    }
};

// An offline output on a manual clock: advancing the clock renders the audio.
struct Rig {
    // Fixture files live here and are removed with the rig.
    QTemporaryDir dir;
    ManualClock clock;
    // The tests take this output as 48000 frames per second, so 100 ms is 4800 frames.
    OfflineOutput out{48000, 256};
    Rig()
    {
        // Creates the application before any Qt object is used.
        app();
        out.followClock(&clock);
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    QString wav(const QString& name, WavSpec s) { return writeWav(path(name), s); }
    // Output frame f of the capture, channel 0.
    float at(qint64 f) const { return out.captured()[size_t((f - out.captureStart()) * 2)]; }
    // Scans channel 0 (even indices of the interleaved stereo capture) from output frame from,
    // converted by subtracting captureStart. It returns the absolute output frame of the first
    // value above v, or -1.
    qint64 firstAbove(float v, qint64 from = 0) const
    {
        const auto& c = out.captured();
        for (size_t i = size_t(std::max<qint64>(0, from - out.captureStart())) * 2; i < c.size(); i += 2)
            if (c[i] > v)
                return out.captureStart() + qint64(i / 2);
        return -1;
    }
};

} // namespace

// ---------------------------------------------------------------- end of file

struct EndCase {
    const char* name;
    std::function<QString(Rig&)> make;
    // -1 means the expected frame count is read from ffmpeg at the output rate.
    qint64 expectFrames; // -1: what the ffmpeg command line decodes
};

class DeckEnd : public ::testing::TestWithParam<EndCase> {
protected:
    Rig rig;
    QString file;
    qint64 expect = 0;
    // A failed ASSERT here aborts the test before its body runs.
    void SetUp() override
    {
        const EndCase& c = GetParam();
        file = c.make(rig);
        ASSERT_FALSE(file.isEmpty()) << "fixture not made";
        // Counting at 48000 Hz makes a resampled file, such as the 44.1 kHz mono one, comparable
        // with frames at the output rate.
        expect = c.expectFrames >= 0 ? c.expectFrames : ffmpegFrames(file);
        ASSERT_GT(expect, 0);
    }
};

TEST_P(DeckEnd, PositionEqualsLengthAndTheEndComesOnce)
{
    // Built with an output, so the deck plays; without one it is a probe.
    Deck deck("AM_Teste", &rig.out);
    EventLog log(deck);
    deck.setFileName(file);
    const quint64 id = deck.loadId();
    // The length is known at the open, before a single frame plays.
    EXPECT_EQ(deck.lengthFrames(), expect);
    EXPECT_EQ(deck.state(), Deck::Running);
    EXPECT_TRUE(log.events.empty()); // queued, never delivered inside setFileName
    // Renders block by block until the end signal arrives, and fails if it never does.
    ASSERT_TRUE(rig.clock.advanceUntil([&] { return log.count("ended") > 0; }, 10000, 100));
    EXPECT_EQ(deck.currentPosition(), deck.duration());
    EXPECT_EQ(deck.positionFrames(), deck.lengthFrames());
    EXPECT_EQ(deck.lengthFrames(), expect);
    EXPECT_EQ(deck.selectionEnd(), deck.duration());
    EXPECT_EQ(deck.state(), Deck::Stopped);
    EXPECT_EQ(deck.fileName(), file); // still holds its file
    // Another second of rendering must add no event, so the end is reported once.
    rig.clock.advance(1000);
    // The open is reported first because setFileName finished opening before the deck ran.
    const std::vector<Event> expected{{"open", id}, {"state", id, 0, 2}, {"state", id, 2, 0}, {"ended", id}};
    EXPECT_EQ(log.events, expected);
    EXPECT_EQ(deck.currentPosition(), deck.duration());
}

// The same files loaded without waiting: opened on the decode thread, they play from the first
// frame of the next block and end as a waited load does.
TEST_P(DeckEnd, LoadAndPlayStartsOnTheNextBlockAndEndsOnce)
{
    Deck deck("AM_Teste", &rig.out);
    EventLog log(deck);
    rig.clock.advance(50);
    // Frames rendered before the call; every frame after it belongs to the file.
    const qint64 inicio = rig.out.framesRendered();
    deck.loadAndPlay(file);
    const quint64 id = deck.loadId();
    EXPECT_EQ(deck.state(), Deck::Running);
    EXPECT_EQ(deck.fileName(), file);
    EXPECT_TRUE(log.events.empty());
    rig.clock.advance(100);
    // Not one frame late: every frame rendered since the call is a frame of the file.
    EXPECT_EQ(deck.positionFrames(), rig.out.framesRendered() - inicio);
    EXPECT_EQ(deck.lengthFrames(), expect);
    ASSERT_TRUE(rig.clock.advanceUntil([&] { return log.count("ended") > 0; }, 10000, 100));
    EXPECT_EQ(deck.positionFrames(), deck.lengthFrames());
    EXPECT_EQ(deck.lengthFrames(), expect);
    rig.clock.advance(500);
    // Here the state change comes before the open, because the open finishes on the decode thread
    // after the deck already runs.
    const std::vector<Event> expected{{"state", id, 0, 2}, {"open", id}, {"state", id, 2, 0}, {"ended", id}};
    EXPECT_EQ(log.events, expected);
    // Played again from the start, as any file at its end.
    deck.run();
    rig.clock.advance(100);
    EXPECT_EQ(deck.state(), Deck::Running);
    EXPECT_GT(deck.positionFrames(), 0);
}

static QString tone48(Rig& r)
{
    // 72000 frames, 1.5 s.
    return r.wav("tone48.wav", {48000, 2, 72000, Sample::Pcm16, tone(440, 48000)});
}
static QString mono44(Rig& r)
{
    // One second of 44.1 kHz mono; its expected count comes from ffmpeg.
    return r.wav("mono44.wav", {44100, 1, 44100, Sample::Pcm16, tone(300, 44100)});
}
// The source is 57600 frames (1.2 s); the mp3 cases that expect 57600 require the deck to give
// back exactly the source length.
static QString encoded(Rig& r, const char* name, QStringList args, qint64 frames = 57600)
{
    const QString src = r.wav(QString(name) + ".src.wav", {48000, 2, frames, Sample::Pcm16, tone(523, 48000)});
    return encode(src, r.path(name), args);
}

// Each instance is named after its case; -write_xing 0 makes a VBR mp3 without its Xing header.
INSTANTIATE_TEST_SUITE_P(
    Formats, DeckEnd,
    ::testing::Values(
        EndCase{"wave48", tone48, 72000},
        EndCase{"wave44mono", mono44, -1},
        EndCase{"mp3cbr", [](Rig& r) { return encoded(r, "cbr.mp3", {"-c:a", "libmp3lame", "-b:a", "128k"}); }, 57600},
        EndCase{"mp3vbr", [](Rig& r) { return encoded(r, "vbr.mp3", {"-c:a", "libmp3lame", "-q:a", "4"}); }, 57600},
        EndCase{"mp3vbrNoIndex",
                [](Rig& r) { return encoded(r, "vbrx.mp3", {"-c:a", "libmp3lame", "-q:a", "2", "-write_xing", "0"}); },
                -1},
        EndCase{"ogg", [](Rig& r) { return encoded(r, "a.ogg", {"-c:a", "libvorbis", "-q:a", "3"}); }, -1},
        EndCase{"wma", [](Rig& r) { return encoded(r, "a.wma", {"-c:a", "wmav2", "-b:a", "128k"}); }, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- scheduled start

TEST(DeckArm, SecondDeckStartsExactlyOnTheMixFrame)
{
    Rig rig;
    // a is 2 s at 0.25 and b is 1 s at 0.5, both float so levels add exactly.
    const QString a = rig.wav("a.wav", {48000, 2, 96000, Sample::Float32, level(0.25f)});
    const QString b = rig.wav("b.wav", {48000, 2, 48000, Sample::Float32, level(0.5f)});
    rig.out.setCapture(true);
    rig.clock.advance(10);
    Deck deckA("AM_Comercial1", &rig.out), deckB("AM_Comercial2", &rig.out);
    EventLog logB(deckB);
    deckB.armStartAt(deckA, 96000 - 43200); // the first one's length minus 900 ms
    deckB.setFileName(b);                   // armed: waits instead of starting
    EXPECT_EQ(deckB.state(), Deck::Stopped);
    EXPECT_TRUE(deckB.isArmed());
    deckA.setFileName(a);
    rig.clock.advance(3000);
    // Only a is above 0.1 at first, and only the sum of both (0.75) is above 0.6, so these find
    // each deck's first frame.
    const qint64 startA = rig.firstAbove(0.1f);
    const qint64 startB = rig.firstAbove(0.6f);
    ASSERT_GE(startA, 0);
    // 96000 - 43200 = 52800 frames after a starts.
    EXPECT_EQ(startB - startA, 96000 - 43200);
    EXPECT_FLOAT_EQ(rig.at(startB - 1), 0.25f);
    EXPECT_FLOAT_EQ(rig.at(startB), 0.75f);
    EXPECT_FLOAT_EQ(rig.at(startA + 96000 - 1), 0.75f);
    // a's last frame is startA + 95999; from there only b's 0.5 remains.
    EXPECT_FLOAT_EQ(rig.at(startA + 96000), 0.5f); // the first ends under the second
    EXPECT_EQ(logB.count("started"), 1);
    EXPECT_EQ(logB.count("ended"), 1);
    EXPECT_FALSE(deckB.isArmed());
}

TEST(DeckArm, CancelledArmNeverStarts)
{
    Rig rig;
    // Each file is 24000 frames, 0.5 s.
    const QString a = rig.wav("a.wav", {48000, 2, 24000, Sample::Float32, level(0.25f)});
    const QString b = rig.wav("b.wav", {48000, 2, 24000, Sample::Float32, level(0.5f)});
    rig.out.setCapture(true);
    Deck deckA("A", &rig.out), deckB("B", &rig.out);
    deckB.setAutoStart(false);
    deckB.setFileName(b);
    // b is loaded but stopped, and armed to start 0.4 s into a.
    deckB.armStartAtSeconds(deckA, 0.4);
    deckA.setFileName(a);
    rig.clock.advance(200);
    // Cancelled at 200 ms, before the armed frame is reached.
    deckB.cancelArm();
    rig.clock.advance(1000);
    // a alone is 0.25; any frame of b would reach 0.5 or 0.75.
    EXPECT_EQ(rig.firstAbove(0.3f), -1);
    EXPECT_EQ(deckB.state(), Deck::Stopped);
    EXPECT_EQ(deckB.currentPosition(), 0.0);
}

// ---------------------------------------------------------------- volume and ramps

TEST(DeckVolume, HundredthsOfDecibelGiveTheirGainAndAreKeptAcrossFiles)
{
    Rig rig;
    const QString f = rig.wav("dc.wav", {48000, 2, 48000, Sample::Float32, level(0.5f)});
    // The gain is 10^(cdB/2000): -1000 gives 10^-0.5 and -6000 gives 0.001. -10000 must be silent,
    // and +500 must play as 0 dB, the level clampCdB gives it.
    for (const auto& [cdB, gain] : std::vector<std::pair<int, double>>{
             {0, 1.0}, {-1000, 0.316227766}, {-2000, 0.1}, {-6000, 0.001}, {-10000, 0.0}, {500, 1.0}}) {
        Deck deck("AM_Area1", &rig.out);
        deck.setVolume(cdB);
        deck.setFileName(f);
        deck.setFileName(f); // a second file keeps the volume
        EXPECT_EQ(deck.volume(), clampCdB(cdB));
        rig.out.clearCaptured();
        rig.out.setCapture(true);
        rig.clock.advance(100);
        // Every value is above -1, so this picks the first frame at least 1000 frames into the
        // capture.
        const qint64 s = rig.firstAbove(-1.0f, rig.out.captureStart() + 1000);
        EXPECT_NEAR(rig.at(s), 0.5 * gain, 1e-6) << cdB;
        rig.out.setCapture(false);
    }
}

TEST(DeckVolume, RampPassesThroughItsCornerPoints)
{
    Rig rig;
    // Four seconds at 0.5, long enough for the whole ramp.
    const QString f = rig.wav("dc.wav", {48000, 2, 4 * 48000, Sample::Float32, level(0.5f)});
    Deck deck("AM_Comercial1", &rig.out);
    deck.setFileName(f);
    rig.clock.advance(100);
    rig.out.setCapture(true);
    const qint64 r0 = rig.out.framesRendered();
    deck.rampVolume(-5000, 1000); // the block fade's corners: -500 every 100 ms
    rig.clock.advance(500);
    // Halfway through the 1000 ms ramp the volume is at half its target in cdB.
    EXPECT_NEAR(deck.volume(), -2500, 2);
    rig.clock.advance(1000);
    for (int k = 0; k <= 10; ++k) {
        // Corner k lies k * 4800 frames in (k * 100 ms) with a level of 0.5 * 10^(-500k/2000); k =
        // 10 gives 0.5 * 10^-2.5.
        const double expect = 0.5 * std::pow(10.0, -500.0 * k / 2000.0);
        EXPECT_NEAR(rig.at(r0 + k * 4800), expect, expect * 1e-4) << "corner " << k;
    }
    // 100 frames past the ramp's end the level holds at the target gain.
    EXPECT_FLOAT_EQ(rig.at(r0 + 48000 + 100), 0.5f * cdBToGain(-5000));
    EXPECT_EQ(deck.volume(), -5000);
    // Between corners the level never steps: each frame differs little from the last.
    double worst = 0;
    // The largest change between neighbouring frames over the ramp.
    for (qint64 f = r0 + 1; f < r0 + 48000; ++f)
        worst = std::max(worst, double(std::abs(rig.at(f) - rig.at(f - 1))));
    EXPECT_LT(worst, 1e-4);
}

// ---------------------------------------------------------------- events of replaced files

TEST(DeckEvents, StopOfAReplacedFileIsNeverTheEndOfTheNewOne)
{
    Rig rig;
    // a is 1 s long and b is 0.5 s.
    const QString a = rig.wav("a.wav", {48000, 2, 48000, Sample::Pcm16, tone(440, 48000)});
    const QString b = rig.wav("b.wav", {48000, 2, 24000, Sample::Pcm16, tone(660, 48000)});
    Deck deck("Am_Horas", &rig.out);
    EventLog log(deck);
    // The time call's rule: a stopped state of the file now loaded is its end.
    int endsOfCurrent = 0;
    // A Stopped state counts as an end only if its id is that of the load in place now.
    QObject::connect(&deck, &Deck::stateChange, [&](quint64 id, int, int to) {
        if (to == Deck::Stopped && id == deck.loadId())
            ++endsOfCurrent;
    });
    deck.setFileName(a);
    const quint64 idA = deck.loadId();
    rig.clock.advance(300);
    // The stop carries idA, and b is loaded afterwards, so it is not b's end.
    deck.stop();
    deck.setFileName(b);
    const quint64 idB = deck.loadId();
    EXPECT_NE(idA, idB);
    rig.clock.advance(200);
    // 200 ms into b's 500 ms, so no end yet.
    EXPECT_EQ(endsOfCurrent, 0);
    rig.clock.advance(1000);
    const std::vector<Event> expected{{"open", idA},         {"state", idA, 0, 2}, {"state", idA, 2, 0},
                                      {"open", idB},         {"state", idB, 0, 2}, {"state", idB, 2, 0},
                                      {"ended", idB}};
    EXPECT_EQ(log.events, expected);
    EXPECT_EQ(endsOfCurrent, 1);

    // Replacing a running file without a stop: the old file's stop carries the old tag.
    log.events.clear();
    deck.setFileName(a);
    const quint64 idC = deck.loadId();
    rig.clock.advance(100);
    // a is still running here; its stop must carry idC, not idD.
    deck.setFileName(b);
    const quint64 idD = deck.loadId();
    rig.clock.advance(1000);
    const std::vector<Event> expected2{{"open", idC},         {"state", idC, 0, 2}, {"state", idC, 2, 0},
                                       {"open", idD},         {"state", idD, 0, 2}, {"state", idD, 2, 0},
                                       {"ended", idD}};
    EXPECT_EQ(log.events, expected2);
}

// ---------------------------------------------------------------- transport

TEST(DeckTransport, SeekPauseStopAndRunAfterTheEnd)
{
    Rig rig;
    // Each sample tells its own frame number.
    const QString f = rig.wav("ramp.wav", {48000, 2, 48000, Sample::Float32, [](qint64 fr, int) { return float(fr) / 1e6f; }});
    Deck deck("AM_Musica1", &rig.out);
    deck.setAutoStart(false);
    EventLog log(deck);
    deck.setFileName(f);
    // 0.5 s is frame 24000.
    deck.setCurrentPosition(0.5);
    EXPECT_EQ(deck.currentPosition(), 0.5);
    rig.out.setCapture(true);
    rig.clock.advance(50);
    EXPECT_EQ(deck.currentPosition(), 0.5); // not running: stays
    const qint64 r0 = rig.out.framesRendered();
    deck.run();
    rig.clock.advance(100);
    // The first frame rendered after run is frame 24000.
    EXPECT_FLOAT_EQ(rig.at(r0), 24000 / 1e6f); // sample-exact seek
    EXPECT_FLOAT_EQ(rig.at(r0 + 4799), 28799 / 1e6f);
    // 100 ms played = 4800 frames past the seek.
    EXPECT_EQ(deck.positionFrames(), 24000 + 4800);
    deck.pause();
    rig.clock.advance(100);
    EXPECT_EQ(deck.positionFrames(), 24000 + 4800);
    EXPECT_EQ(deck.state(), Deck::Paused);
    // From 0.9 s only 0.1 s remains, so 200 ms of rendering reaches the end.
    deck.setCurrentPosition(0.9);
    deck.run();
    rig.clock.advance(200);
    EXPECT_EQ(deck.state(), Deck::Stopped);
    EXPECT_EQ(deck.currentPosition(), 1.0);
    EXPECT_EQ(log.count("ended"), 1);
    deck.run(); // after the end: from the start again
    rig.clock.advance(100);
    EXPECT_EQ(deck.positionFrames(), 4800);
    // A stop returns to 0 and adds no end event.
    deck.stop();
    EXPECT_EQ(deck.currentPosition(), 0.0);
    EXPECT_EQ(deck.state(), Deck::Stopped);
    rig.clock.advance(100);
    EXPECT_EQ(deck.currentPosition(), 0.0);
    EXPECT_EQ(log.count("ended"), 1);
    // Clearing empties the file name and the position.
    deck.clear();
    EXPECT_TRUE(deck.fileName().isEmpty());
    EXPECT_EQ(deck.currentPosition(), 0.0);
}

TEST(DeckProbe, MeasuresWithoutPlaying)
{
    Rig rig;
    const QString src = rig.wav("src.wav", {48000, 2, 100000, Sample::Pcm16, tone(1000, 48000)});
    const QString vbr = encode(src, rig.path("p.mp3"), {"-c:a", "libmp3lame", "-q:a", "0", "-write_xing", "0"});
    ASSERT_FALSE(vbr.isEmpty());
    // Built without an output, so it is a probe.
    Deck probe("AM_CalcMusica");
    EventLog log(probe);
    EXPECT_TRUE(probe.isProbe());
    probe.setFileName(vbr);
    // A probe does not play: its state stays Stopped.
    probe.run();
    // Delivers the queued signals, as there is no event loop here.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(probe.lengthFrames(), ffmpegFrames(vbr));
    EXPECT_EQ(probe.state(), Deck::Stopped);
    EXPECT_EQ(log.events, (std::vector<Event>{{"open", probe.loadId()}}));
    // A probe has no decode thread to open a file on, and keeps what it holds.
    EXPECT_THROW(probe.loadAndPlay(vbr), DeckOpenError);
    EXPECT_EQ(probe.fileName(), vbr);
}

// What an open learns of a file is used again only while the file stays as it was: the same
// name rewritten shorter, then with another container, is measured afresh each time.
TEST(DeckProbe, AFileRewrittenUnderTheSameNameIsMeasuredAsItIsNow)
{
    Rig rig;
    const QString name = rig.path("vinheta.wav");
    Deck probe("AM_CalcMusica");
    ASSERT_FALSE(writeWav(name, {48000, 2, 48000, Sample::Pcm16, tone(440, 48000)}).isEmpty());
    probe.setFileName(name);
    EXPECT_EQ(probe.lengthFrames(), 48000);
    // Loading an unchanged file again gives the same length.
    probe.setFileName(name); // again, unchanged
    EXPECT_EQ(probe.lengthFrames(), 48000);

    ASSERT_FALSE(writeWav(name, {48000, 2, 24000, Sample::Pcm16, tone(440, 48000)}).isEmpty());
    probe.setFileName(name);
    EXPECT_EQ(probe.lengthFrames(), 24000);

    const QString src = rig.wav("src.wav", {48000, 2, 100000, Sample::Pcm16, tone(1000, 48000)});
    const QString mp3 = encode(src, rig.path("p.mp3"), {"-c:a", "libmp3lame", "-q:a", "0", "-write_xing", "0"});
    ASSERT_FALSE(mp3.isEmpty());
    QFile::remove(name);
    // An mp3 under the .wav name must be measured by its content.
    ASSERT_TRUE(QFile::copy(mp3, name));
    probe.setFileName(name);
    EXPECT_EQ(probe.lengthFrames(), ffmpegFrames(mp3));
}

// ---------------------------------------------------------------- bad input

struct BadCase {
    const char* name;
    // Makes the bad file; the deck must reject it.
    std::function<QString(Rig&)> make;
};

// A short WAVE file with an information list before its audio; the list's one entry declares
// `entrada` bytes ("Lavf" and its terminator take 6).
QByteArray waveComLista(quint32 entrada)
{
    // 4800 mono frames, 0.1 s.
    const QByteArray wav = wavBytes({48000, 1, 4800, Sample::Pcm16, tone(440, 48000)});
    // Little-endian 32-bit field.
    auto le = [](quint32 v) {
        QByteArray b(4, '\0');
        for (int i = 0; i < 4; ++i)
            b[i] = char((v >> (8 * i)) & 0xff);
        return b;
    };
    // The LIST payload is "INFO" and one ISFT entry with its declared size and 6 bytes of text, 18
    // bytes in all.
    QByteArray lista = QByteArray("INFO") + "ISFT" + le(entrada) + QByteArray("Lavf\0\0", 6);
    // The first 36 bytes are the RIFF header and fmt chunk, so the list goes just before the data
    // chunk.
    QByteArray b = wav.left(36) + "LIST" + le(quint32(lista.size())) + lista + wav.mid(36);
    // Rewrites the RIFF size to the new total minus the 8-byte RIFF header.
    b.replace(4, 4, le(quint32(b.size() - 8)));
    return b;
}

class DeckBadInput : public ::testing::TestWithParam<BadCase> {};

TEST_P(DeckBadInput, IsTheTypedOpenErrorAndLeavesTheDeckEmpty)
{
    Rig rig;
    const QString path = GetParam().make(rig);
    Deck deck("AM_Vinheta", &rig.out);
    EventLog log(deck);
    // A good file is loaded first, so a failed load must also drop it.
    deck.setFileName(rig.wav("ok.wav", {48000, 2, 48000, Sample::Pcm16, tone(440, 48000)}));
    rig.clock.advance(100);
    // Drops the good file's events so that only the failed load's events are checked.
    log.events.clear();
    try {
        deck.setFileName(path);
        FAIL() << "no error for " << GetParam().name;
    } catch (const DeckOpenError& e) {
        EXPECT_EQ(e.deck(), "AM_Vinheta");
        EXPECT_EQ(e.file(), path);
        EXPECT_FALSE(e.reason().isEmpty());
        // rfind at position 0 checks that what() begins with this prefix.
        EXPECT_EQ(std::string(e.what()).rfind("OLE error 800A017C", 0), 0u);
    }
    EXPECT_TRUE(deck.fileName().isEmpty());
    rig.clock.advance(200);
    EXPECT_EQ(log.count("open"), 0);
    EXPECT_EQ(log.count("ended"), 0);
    EXPECT_EQ(deck.state(), Deck::Stopped);
}

// Loaded without waiting, the same files are announced by openFailed on the owner thread:
// nothing sounds, nothing ends, the deck is left empty and takes the next file as usual.
TEST_P(DeckBadInput, LoadAndPlayAnnouncesTheFailureAndLeavesTheDeckEmpty)
{
    Rig rig;
    const QString path = GetParam().make(rig);
    // 4800 frames at 0.5, for the load that must work after the failure.
    const QString ok = rig.wav("ok.wav", {48000, 2, 4800, Sample::Pcm16, level(0.5f)});
    Deck deck("AM_Vinheta", &rig.out);
    EventLog log(deck);
    std::vector<std::pair<quint64, QString>> falhas;
    QObject::connect(&deck, &Deck::openFailed, [&](quint64 id, const QString& why) { falhas.emplace_back(id, why); });
    rig.out.setCapture(true);
    deck.loadAndPlay(path);
    const quint64 id = deck.loadId();
    rig.clock.advance(200);
    ASSERT_EQ(falhas.size(), 1u) << GetParam().name;
    EXPECT_EQ(falhas[0].first, id);
    EXPECT_FALSE(falhas[0].second.isEmpty());
    // Nothing above 0.01 means no audio of either file was rendered.
    EXPECT_EQ(rig.firstAbove(0.01f), -1) << "nothing sounds";
    EXPECT_TRUE(deck.fileName().isEmpty());
    EXPECT_EQ(deck.state(), Deck::Stopped);
    EXPECT_EQ(log.count("open"), 0);
    EXPECT_EQ(log.count("ended"), 0);
    // The deck reports running and then stopped under the failed id, with no open.
    const std::vector<Event> estados{{"state", id, 0, 2}, {"state", id, 2, 0}};
    EXPECT_EQ(log.events, estados);

    deck.loadAndPlay(ok);
    ASSERT_TRUE(rig.clock.advanceUntil([&] { return log.count("ended") > 0; }, 2000, 50));
    EXPECT_EQ(log.count("open"), 1);
    // The next load plays all 4800 frames.
    EXPECT_EQ(deck.positionFrames(), 4800);
    EXPECT_EQ(falhas.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DeckBadInput,
    ::testing::Values(
        BadCase{"missing", [](Rig& r) { return r.path("nothing.mp3"); }},
        BadCase{"zeroLength", [](Rig& r) { writeFile(r.path("zero.mp3"), {}); return r.path("zero.mp3"); }},
        BadCase{"randomBytes",
                [](Rig& r) {
                    // A fixed seed makes the same bytes on every run.
                    std::mt19937 g(1234);
                    QByteArray b(200000, '\0');
                    for (auto& c : b)
                        c = char(g());
                    writeFile(r.path("random.mp3"), b);
                    return r.path("random.mp3");
                }},
        BadCase{"waveWithoutChannels",
                [](Rig& r) {
                    QByteArray b = wavBytes({48000, 2, 4800, Sample::Pcm16, tone(440, 48000)});
                    b[22] = 0; // channels := 0
                    b[23] = 0;
                    writeFile(r.path("nochan.wav"), b);
                    return r.path("nochan.wav");
                }},
        BadCase{"absurdSampleRate", // 319,400,004 Hz: the resampler would build its tables for minutes
                [](Rig& r) {
                    QByteArray b = wavBytes({48000, 1, 4800, Sample::Pcm16, tone(440, 48000)});
                    // Written little-endian over the rate field at bytes 24-27.
                    const quint32 rate = 319400004u;
                    for (int i = 0; i < 4; ++i)
                        b[24 + i] = char((rate >> (8 * i)) & 0xff);
                    writeFile(r.path("rate.wav"), b);
                    return r.path("rate.wav");
                }},
        BadCase{"waveInfoEntryLargerThanTheFile", // the demuxer would allocate the 2 GB it declares
                [](Rig& r) {
                    writeFile(r.path("lista.wav"), waveComLista(0x7e00000eu));
                    return r.path("lista.wav");
                }},
        BadCase{"folder", [](Rig& r) { QDir(r.path("")).mkdir("d.mp3"); return r.path("d.mp3"); }},
        BadCase{"addressAsFileName", [](Rig&) { return QString("http://127.0.0.1:9/a.mp3"); }},
        BadCase{"textFile", [](Rig& r) { writeFile(r.path("t.wav"), "RIFF not really a wave file"); return r.path("t.wav"); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DeckGoodInput, AWaveWithAnInformationListThatFitsPlays)
{
    Rig rig;
    // An entry size of 6 matches the 6 bytes actually written.
    writeFile(rig.path("lista.wav"), waveComLista(6));
    Deck deck("AM_Vinheta", &rig.out);
    deck.setFileName(rig.path("lista.wav"));
    EXPECT_EQ(deck.lengthFrames(), 4800);
}

struct DamagedCase {
    const char* name;
    // frames is the count that should play, or -1 to take ffmpeg's count.
    std::function<QString(Rig&, qint64& frames)> make; // frames: what should play, -1 = ffmpeg's count
};

class DeckDamaged : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DeckDamaged, PlaysWhatItHasThenEnds)
{
    Rig rig;
    qint64 frames = -1;
    const QString path = GetParam().make(rig, frames);
    ASSERT_FALSE(path.isEmpty());
    // Takes ffmpeg's count when the case sets none.
    if (frames < 0)
        frames = ffmpegFrames(path);
    Deck deck("AM_Area1", &rig.out);
    EventLog log(deck);
    deck.setFileName(path);
    ASSERT_TRUE(rig.clock.advanceUntil([&] { return log.count("ended") > 0; }, 10000, 100));
    EXPECT_EQ(deck.lengthFrames(), frames);
    EXPECT_EQ(deck.currentPosition(), deck.duration());
    rig.clock.advance(500);
    EXPECT_EQ(log.count("ended"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DeckDamaged,
    ::testing::Values(
        DamagedCase{"truncatedMp3",
                    [](Rig& r, qint64&) {
                        const QString src = r.wav("s.wav", {48000, 2, 96000, Sample::Pcm16, tone(440, 48000)});
                        const QString mp3 = encode(src, r.path("full.mp3"), {"-c:a", "libmp3lame", "-b:a", "128k"});
                        QFile f(mp3);
                        f.open(QIODevice::ReadOnly);
                        const QByteArray all = f.readAll();
                        // Keeps the first 60% of the bytes; ffmpeg gives the expected count.
                        writeFile(r.path("cut.mp3"), all.left(all.size() * 6 / 10));
                        return r.path("cut.mp3");
                    }},
        DamagedCase{"waveDataLongerThanFile",
                    [](Rig& r, qint64& frames) {
                        frames = 12000;
                        // Declares 10,000,000 data bytes while only 12000 frames follow.
                        return r.wav("long.wav", {48000, 2, 12000, Sample::Pcm16, tone(440, 48000), 10000000});
                    }},
        DamagedCase{"waveDataSizeAllOnes",
                    [](Rig& r, qint64& frames) {
                        frames = 7000;
                        return r.wav("ff.wav", {48000, 2, 7000, Sample::Pcm16, tone(440, 48000), 0xffffffffLL});
                    }},
        DamagedCase{"waveDataShorterThanFile",
                    [](Rig& r, qint64& frames) {
                        frames = 1000;
                        // 4000 declared bytes are 1000 stereo 16-bit frames, so only those play,
                        // though 9000 follow.
                        return r.wav("short.wav", {48000, 2, 9000, Sample::Pcm16, tone(440, 48000), 4000});
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- outputs

TEST(Outputs, DeviceListAndFallbackToTheNullOutput)
{
    app();
    const QStringList names = Output::deviceNames(); // may be empty: no sound card
    QString why;
    // An unknown device name must still give a usable output: the null one, with a reason filled
    // in.
    auto out = Output::open("no such card ✓", 48000, &why);
    ASSERT_TRUE(out);
    EXPECT_FALSE(why.isEmpty());
    EXPECT_EQ(out->name(), "null");
    EXPECT_TRUE(out->isRealTime());
    Q_UNUSED(names);
}

// ---------------------------------------------------------------- gain stage and cart fader

TEST(DeckStage, TheCartFaderMeetsEveryTickAndEndsOnTheThirtyThird)
{
    Rig rig;
    // a is 0.5 and b is 0.125, so their sum and each one apart are easy to tell.
    const QString fa = rig.wav("a.wav", {48000, 2, 3 * 48000, Sample::Float32, level(0.5f)});
    const QString fb = rig.wav("b.wav", {48000, 2, 3 * 48000, Sample::Float32, level(0.125f)});
    Deck a("Botao1", &rig.out), b("Botao2", &rig.out);
    // 16384 is the full stage gain every tick is measured from.
    EXPECT_EQ(a.stageGain(), 16384);
    a.setFileName(fa);
    rig.clock.advance(100);
    rig.out.setCapture(true);
    const qint64 r0 = rig.out.framesRendered();
    const qint64 t0 = rig.clock.elapsedMs();
    StageFader fader(rig.clock);
    std::vector<std::pair<Deck*, qint64>> faded;
    // Records which deck faded and when, in ms since t0.
    QObject::connect(&fader, &StageFader::faded, [&](Deck* d) { faded.push_back({d, rig.clock.elapsedMs() - t0}); });
    fader.fade(&a);
    EXPECT_TRUE(fader.isFading(&a));
    rig.clock.advance(200);
    b.setFileName(fb); // a button started during the fade is never touched by it
    rig.clock.advance(1000);
    ASSERT_EQ(faded.size(), 1u);
    EXPECT_EQ(faded[0].first, &a);
    // Ticks are 30 ms apart and the gain drops 500 on each tick; after 32 ticks 384 remains, so
    // the 33rd reaches 0, at 990 ms.
    EXPECT_EQ(faded[0].second, 33 * 30);
    EXPECT_FALSE(fader.isFading(&a));
    EXPECT_EQ(a.stageGain(), 0);
    EXPECT_EQ(b.stageGain(), 16384);
    // Deck a alone up to 200 ms: each tick's level exactly, a straight line between.
    for (int n = 0; n <= 6; ++n) {
        // A tick is 30 ms = 1440 frames; at n = 6 the level is 0.5 * (16384 - 3000) / 16384.
        const double expect = 0.5 * (16384 - 500 * n) / 16384.0;
        EXPECT_NEAR(rig.at(r0 + n * 1440), expect, 1e-4) << "tick " << n;
    }
    // Halfway between ticks 0 and 1 the gain is 250 down, which shows a straight line.
    EXPECT_NEAR(rig.at(r0 + 720), 0.5 * (16384 - 250) / 16384.0, 1e-4);
    double worst = 0;
    for (qint64 f = r0 + 1; f < r0 + 6 * 1440; ++f)
        worst = std::max(worst, double(std::abs(rig.at(f) - rig.at(f - 1))));
    EXPECT_LT(worst, 1e-4);
    // After the fade only b sounds, at its full level.
    EXPECT_NEAR(rig.at(r0 + 34 * 1440), 0.125, 1e-6);
    // Just before tick 32 a is at 384/16384 of 0.5, on top of b.
    EXPECT_NEAR(rig.at(r0 + 32 * 1440 - 10), 0.125 + 0.5 * 384 / 16384.0, 1e-3);

    // The stage is kept across files and takes effect at once on a stopped deck.
    a.stop();
    // Half the stage, so a plays at 0.25 and adds to b's 0.125.
    a.setStageGain(8192);
    a.setFileName(fa);
    rig.out.clearCaptured();
    rig.clock.advance(100);
    EXPECT_NEAR(rig.at(rig.out.framesRendered() - 10), 0.125 + 0.25, 1e-4);
}

TEST(MixerCapacity, AFullCartProfileBesideThePlayersDecksAndNoMore)
{
    Rig rig;
    const QString f = rig.wav("dc.wav", {48000, 2, 2 * 48000, Sample::Float32, level(0.25f)});
    Deck onAir("AM_Comercial1", &rig.out);
    onAir.setFileName(f);
    std::vector<std::unique_ptr<Deck>> decks;
    // With onAir, this fills every place up to kMaxDecks.
    for (int i = 1; i < Mixer::kMaxDecks; ++i)
        decks.push_back(std::make_unique<Deck>(QStringLiteral("Botao%1").arg(i), &rig.out));
    EXPECT_GE(Mixer::kMaxDecks, 100 + 12);
    // One more is refused with the typed error, left a probe; the chain plays on untouched.
    std::unique_ptr<Deck> extra;
    try {
        // The deck past the limit must throw the typed error, naming itself.
        extra = std::make_unique<Deck>(QStringLiteral("Botao128"), &rig.out);
        ADD_FAILURE() << "a full chain took one more deck";
    } catch (const DeckOpenError& e) {
        EXPECT_EQ(e.deck(), QStringLiteral("Botao128"));
    }
    Deck late("Botao129");
    EXPECT_THROW(late.setOutput(&rig.out), DeckOpenError);
    EXPECT_TRUE(late.isProbe());
    rig.out.setCapture(true);
    rig.clock.advance(100);
    // onAir still plays at 0.25.
    EXPECT_NEAR(rig.at(rig.out.framesRendered() - 10), 0.25, 1e-6);
    // A place freed is taken again.
    decks.pop_back();
    late.setOutput(&rig.out);
    EXPECT_FALSE(late.isProbe());
    late.setFileName(f);
    rig.out.clearCaptured();
    rig.clock.advance(100);
    // onAir and late at 0.25 each sum to 0.5.
    EXPECT_NEAR(rig.at(rig.out.framesRendered() - 10), 0.5, 1e-6);
}
