// Prints, in one run:
//  - the mixing cost of 8 decks at 48 kHz stereo, as a multiple of real time on one core
//    (CPU time of the thread that mixes; decoding runs on the decks' own threads), and the
//    same sum done by a bare loop with a gain ramp over buffers of the same size, with the
//    ratio of the two (bare loop time / mixer time, timed by turns: 1 means the mixer costs
//    nothing more);
//  - the decoder's speed against `ffmpeg -i FILE -f f32le -` on the same file;
//  - the start error, in frames, of a deck armed on another deck's position (offline);
//  - the mix-point error, in frames, of a break block played by the block engine and rendered
//    offline on a manual clock (spots whose mix points fall on and between follower ticks).
#include "platform/audio/Deck.h"
#include "platform/audio/Decoder.h"
#include "platform/audio/Output.h"
#include "bench/Offscreen.h"
#include "bench/Tools.h"
#include "platform/db/Schema.h"
#include "platform/fs/PathMap.h"
#include "player/engine/U_MotorBloco.h"
#include "tests/platform/audio/AudioFixtures.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <thread>
#include <vector>

using namespace tavro::audio;

namespace {

// A stereo float WAVE of a constant level.
QString levelWav(const QString& path, qint64 frames, float level)
{
    return fixtures::writeWav(path, {48000, 2, frames, fixtures::Sample::Float32, fixtures::level(level)});
}

struct Mixing {
    double mixer = -1; // multiple of real time
    double bare = -1;
    double ratio = -1; // bare loop time over mixer time
};

constexpr int kDecks = 8;
constexpr qint64 kMixChunk = 16384;
constexpr int kMixBlock = 4096;

// The floor the mixer is held to: zero a block, then add each deck's frames with a gain that
// moves by the same step on every frame (a ramp), reading from ring-sized buffers in turn.
class BareLoop {
public:
    explicit BareLoop(const QString& src) : rings_(kDecks, std::vector<float>(kRingFrames * 2)), out_(size_t(kMixBlock) * 2)
    {
        Decoder dec;
        ok_ = dec.openFile(src, Decoder::Options{});
        for (auto& r : rings_)
            ok_ = ok_ && dec.read(r.data(), int(kRingFrames)) > 0;
    }
    ~BareLoop()
    {
        if (sink_ == 12345.0f) // keeps the sums from being optimised away
            std::printf(" ");
    }
    bool ok() const { return ok_; }

    // Mixes one chunk; the CPU seconds it took.
    double chunk()
    {
        const double t0 = threadCpuSeconds();
        for (qint64 b = 0; b < kMixChunk; b += kMixBlock) {
            std::fill(out_.begin(), out_.end(), 0.0f);
            for (int d = 0; d < kDecks; ++d) {
                const float* s = rings_[size_t(d)].data() + at_ * 2;
                const float g0 = 1.0f - 0.01f * float(d);
                const float step = -1e-7f;
                float* o = out_.data();
                for (int i = 0; i < kMixBlock; ++i) {
                    const float g = g0 + step * float(i);
                    o[2 * i] += g * s[2 * i];
                    o[2 * i + 1] += g * s[2 * i + 1];
                }
            }
            at_ = (at_ + kMixBlock) % kRingFrames;
            sink_ += out_[size_t(b / kMixBlock) % out_.size()];
        }
        return threadCpuSeconds() - t0;
    }

private:
    static constexpr size_t kRingFrames = 1 << 16;
    std::vector<std::vector<float>> rings_;
    std::vector<float> out_;
    bool ok_ = false;
    size_t at_ = 0;
    float sink_ = 0;
};

Mixing mixingRatio(const QTemporaryDir& dir)
{
    const qint64 seconds = 40;
    const QString src = dir.filePath("mix.wav");
    if (!ffmpeg({"-f", "lavfi", "-i", QString("sine=frequency=440:duration=%1:sample_rate=48000").arg(seconds), "-ac", "2",
                 "-c:a", "pcm_s16le", src}))
        return {};
    BareLoop bare(src);
    if (!bare.ok())
        return {};
    OfflineOutput out(48000, kMixBlock);
    std::vector<std::unique_ptr<Deck>> decks;
    for (int i = 0; i < kDecks; ++i) {
        decks.push_back(std::make_unique<Deck>(QString("deck%1").arg(i), &out));
        decks.back()->setVolume(-100 * i);
        decks.back()->setFileName(src);
    }
    out.render(48000); // decoders under way
    // Mix in chunks of a quarter ring, in pairs with a chunk of the bare loop, the two in turn
    // first; each pair after a pause that lets the decode threads refill (not counted: only
    // this thread's CPU time is), so that what is measured is the mixing, and both see the
    // same machine over the run. The ratio is of the whole times, as the mixer's costs that
    // come once in a few chunks (waking the decode threads) are costs all the same.
    const int chunks = int((seconds - 2) * 48000 / kMixChunk);
    auto mixChunk = [&] {
        const double t0 = threadCpuSeconds();
        out.render(kMixChunk);
        return threadCpuSeconds() - t0;
    };
    double mixCpu = 0, bareCpu = 0;
    for (int i = 0; i < chunks; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
        if (i % 2) {
            mixCpu += mixChunk();
            bareCpu += bare.chunk();
        } else {
            bareCpu += bare.chunk();
            mixCpu += mixChunk();
        }
    }
    const double mixed = double(chunks * kMixChunk) / 48000.0;
    return {mixed / mixCpu, mixed / bareCpu, bareCpu / mixCpu};
}

double decodeRatio(const QTemporaryDir& dir, QString* file)
{
    const QString mp3 = dir.filePath("speed.mp3");
    if (!ffmpeg({"-f", "lavfi", "-i", "sine=frequency=440:duration=240:sample_rate=48000", "-ac", "2", "-c:a", "libmp3lame",
                 "-b:a", "192k", mp3}))
        return -1;
    *file = mp3;
    double best = 1e9, bestFfmpeg = 1e9;
    for (int round = 0; round < 3; ++round) {
        QElapsedTimer t;
        t.start();
        Decoder dec;
        Decoder::Options opt;
        if (!dec.openFile(mp3, opt))
            return -1;
        std::vector<float> buf(4096 * 2);
        while (dec.read(buf.data(), 4096) > 0) {
        }
        best = std::min(best, t.nsecsElapsed() * 1e-9);

        QElapsedTimer u;
        u.start();
        QProcess p;
        p.start("ffmpeg", {"-v", "error", "-i", mp3, "-f", "f32le", "-"});
        while (p.state() != QProcess::NotRunning) {
            p.waitForReadyRead(100);
            p.readAllStandardOutput();
        }
        p.readAllStandardOutput();
        bestFfmpeg = std::min(bestFfmpeg, u.nsecsElapsed() * 1e-9);
    }
    return bestFfmpeg / best;
}

qint64 armError(const QTemporaryDir& dir)
{
    const QString a = levelWav(dir.filePath("a.wav"), 96000, 0.25f);
    const QString b = levelWav(dir.filePath("b.wav"), 48000, 0.5f);
    qint64 worst = 0;
    for (qint64 armAt : {0LL, 1LL, 255LL, 4095LL, 4096LL, 52800LL, 95999LL}) {
        OfflineOutput out(48000, 4096);
        Deck deckA("A", &out), deckB("B", &out);
        deckB.setAutoStart(false);
        deckB.setFileName(b);
        out.render(1000); // A starts mid-way through a block
        deckB.armStartAt(deckA, armAt);
        out.setCapture(true);
        deckA.setFileName(a);
        out.render(3 * 48000);
        const auto& c = out.captured();
        qint64 startA = -1, startB = -1;
        for (size_t i = 0; i < c.size(); i += 2) {
            if (startA < 0 && c[i] > 0.1f)
                startA = qint64(i / 2);
            if (startB < 0 && c[i] > 0.6f)
                startB = qint64(i / 2);
        }
        if (armAt == 0 && startB == startA)
            continue;
        worst = std::max(worst, std::abs((startB - startA) - armAt));
    }
    return worst;
}

// Plays a block of three spots of `frames` each with a 900 ms overlap; the worst distance, in
// frames, between where each next spot starts and where it should (-1: the run failed).
qint64 blockMixError(const QString& folder, qint64 frames, int round)
{
    const qint64 mix = 900 * 48000 / 1000;
    const QDateTime start(QDate(2026, 12, 14), QTime(8, 0, 0));
    QDir().mkpath(folder + "/drives/c/Comercial");
    const float levels[3] = {0.125f, 0.25f, 0.5f};
    for (int i = 0; i < 3; ++i)
        if (fixtures::writeWav(folder + QString("/drives/c/Comercial/S%1.wav").arg(i + 1),
                               {48000, 1, frames, fixtures::Sample::Pcm16, fixtures::level(levels[i])})
                .isEmpty())
            return -1;
    const QString gdb = folder + "/Corveldb.gdb";
    QString error;
    if (!tavro::db::createDatabase(gdb, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return -1;
    }
    QFile ini(folder + "/Base.ini");
    if (!ini.open(QIODevice::WriteOnly))
        return -1;
    ini.write((gdb + "\r\n").toLocal8Bit());
    ini.close();

    tavro::clock::ManualClock clock(start);
    OfflineOutput out(48000, 256);
    out.followClock(&clock);
    tavro::db::Database db(QString("bench_block%1").arg(round));
    qint64 worst = -1;
    {
        TDM1 dm(db, folder);
        dm.setNow([&clock] { return clock.now(); });
        if (!dm.DataModuleCreate().connected)
            return -1;
        const QDateTime today(start.date(), QTime(0, 0));
        db.exec("UPDATE TB_CONFIGURACAO SET CFG_MIXCOMERCIAIS = 900, CFG_BLOCOAUTOFIM = 'N'");
        dm.TB_Configuracao.refresh();
        db.exec("INSERT INTO TB_BREAK (BREAK_CODIGO, BREAK_BREAK, BREAK_DATA) VALUES (GEN_ID(GEN_BREAK, 1), '10:00', :D)",
                {{"D", today}});
        for (int i = 1; i <= 3; ++i)
            db.exec("INSERT INTO TB_COMERCIAL (COM_CODIGO, COM_BREAK, COM_DISPOSITIVO, COM_CLIENTE, COM_EXTENSAO, "
                    "COM_ORDEM, COM_TIPO, COM_DATA) VALUES (GEN_ID(GEN_COMERCIAL, 1), '10:00', :DI, 'Spot', 'wav', :O, 'C', :D)",
                    {{"DI", QString("S%1").arg(i)}, {"O", i * 10}, {"D", today}});
        TEstadoNoAr noAr(clock);
        TBlocos blocos(dm, noAr, folder);
        TRegistro registro(dm, clock);
        TMotorBloco motor(dm, noAr, folder, registro, clock, &out, MediaPaths::local(tavro::fs::PathMap(folder)));
        dm.Q_Break2.close();
        dm.Q_Break2.setSql({"Select Break_Break, Break_Duracao, Break_Codigo, Break_Data from Tb_Break",
                            "where Break_Data = :D order by Break_Break"});
        dm.Q_Break2.setParam("D", today);
        dm.Q_Break2.open();
        blocos.LBBreakClick();
        out.setCapture(true);
        motor.SBPlayComercialClick();
        clock.advance((3 * frames * 1000) / 48000 + 1000);
        const auto& c = out.captured();
        auto firstAbove = [&](float v, qint64 from) -> qint64 {
            for (size_t i = size_t(std::max<qint64>(0, from)) * 2; i < c.size(); i += 2)
                if (c[i] > v)
                    return qint64(i / 2);
            return -1;
        };
        const qint64 s1 = firstAbove(0.06f, 0), s2 = firstAbove(0.3f, s1), s3 = firstAbove(0.6f, s2);
        if (s1 >= 0 && s2 >= 0 && s3 >= 0)
            worst = std::max(std::abs(s2 - s1 - (frames - mix)), std::abs(s3 - s2 - (frames - mix)));
    }
    db.close();
    return worst;
}

} // namespace

int main(int argc, char** argv)
{
    benchOffscreen();
    tavro::db::Database::prepareEngine();
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const Mixing mix = mixingRatio(dir);
    std::printf("mixing 8 decks, 48 kHz stereo: %.0fx real time on one core (goal >= 2000x)\n", mix.mixer);
    std::printf("bare sum with a gain ramp, 8 buffers, 48 kHz stereo: %.0fx real time on one core\n", mix.bare);
    std::printf("mixer_vs_bare_loop: %.2f (goal >= 0.9)\n", mix.ratio);
    QString file;
    const double dec = decodeRatio(dir, &file);
    std::printf("decode speed against ffmpeg -f f32le on a 4-minute 192 kbit/s MP3: ratio %.2f (goal >= 0.9)\n", dec);
    const qint64 err = armError(dir);
    std::printf("armed start error, offline: %lld frames (goal 0)\n", static_cast<long long>(err));
    qint64 blockErr = 0;
    int round = 0;
    for (qint64 frames : {qint64(30 * 48000), qint64(30 * 48000 + 1777), qint64(30 * 48000 + 2400)}) {
        const qint64 e = blockMixError(dir.filePath(QString("block%1").arg(round)), frames, round);
        ++round;
        blockErr = e < 0 || blockErr < 0 ? -1 : std::max(blockErr, e);
    }
    if (blockErr < 0)
        std::printf("mix-point error of a rendered block: run failed\n");
    else
        std::printf("mix-point error of a rendered block (3 x 30 s spots, 900 ms overlap): %lld frames (goal 0)\n",
                    static_cast<long long>(blockErr));
    return 0;
}
