#pragma once
// The part of a deck shared by three threads: the owner (GUI) thread that commands it,
// the decode thread that fills its ring, and the output callback that plays it. The GUI
// and the callback talk only through atomics; the decode thread and the GUI through a
// mutex the callback never touches. The decode thread sleeps on a doorbell until someone
// has news for it: a command, room in the ring, a new position taken by the callback, an
// event to post. It never polls.
//
// Offline (rendered on the owner thread, driven by a manual clock) nothing the owner can
// see may depend on the decode thread's pace: the decode thread only fills the ring and
// posts nothing of the render's; the decoded length it learns is made public by the render
// at the file's end, and a new position (load, seek, a stream's open) is taken up at the next
// block, where a file opened on the decode thread is made known too. Only a stream's open
// result is posted by the decode thread itself, as the network answers on its own time and
// not on the render's.
#include "platform/audio/Decoder.h"
#include "platform/audio/Doorbell.h"
#include "platform/audio/RingBuffer.h"
#include "platform/audio/Volume.h"

#include <QPointer>
#include <QObject>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

namespace tavro::audio {

class Mixer;
constexpr int kChannels = 2;
// The gain stage's scale: the cart's volume component, 16384 = unity of 0..32768.
constexpr int kStageUnity = 16384;
constexpr int kStageMax = 32768;

enum class Transport : int { Stopped = 0, Paused = 1, Running = 2, Armed = 3 };

class DeckCore {
public:
    DeckCore(int rate, size_t ringFrames, bool offline = false);
    ~DeckCore();
    DeckCore(const DeckCore&) = delete;
    DeckCore& operator=(const DeckCore&) = delete;

    const int rate;
    const bool offline; // rendered on the owner thread (OfflineOutput)
    FrameRing ring;

    // ---------------- owner thread
    uint32_t setTransport(Transport t, DeckCore* ref = nullptr, int64_t frame = 0);
    uint32_t postGain(int cdB, int64_t rampFrames);
    // The gain stage after the volume: a linear amplitude level, kStageUnity = as decoded,
    // up to kStageMax; moved along a straight line in amplitude over rampFrames.
    uint32_t postStage(int level, int64_t rampFrames);
    // New positions of the data: each bumps the request epoch, which the callback
    // waits for before it plays again.
    // With a url the decode thread opens dec on it first: a network stream, or with localFile
    // a file of this machine (opened and measured there, not on the owner thread).
    uint32_t requestLoad(std::unique_ptr<Decoder> dec, uint64_t load, const QString& url = {}, int timeoutMs = 0,
                         bool localFile = false);
    uint32_t requestSeek(int64_t frame);
    uint32_t requestClear(uint64_t load) { return requestLoad(nullptr, load); }
    void startWorker();
    void stopWorker();
    void setOwner(QObject* o) { owner_.store(o); }

    // ---------------- any thread
    std::atomic<uint32_t> requestEpoch{0};
    std::atomic<uint32_t> writerEpoch{0};
    std::atomic<int64_t> writerStart{0};
    std::atomic<uint32_t> readerEpoch{0};
    std::atomic<uint32_t> eofEpoch{0xffffffffu};
    std::atomic<int64_t> eofTotal{-1};
    std::atomic<int64_t> position{0};
    std::atomic<uint32_t> endedEpoch{0xffffffffu};
    std::atomic<uint32_t> armFiredSeq{0};
    std::atomic<uint32_t> gainDoneSeq{0};
    std::atomic<int> currentCdB{0};
    std::atomic<int> currentStage{kStageUnity};
    std::atomic<uint32_t> stageDoneSeq{0};
    std::atomic<uint64_t> knownLenLoad{0};
    std::atomic<int64_t> knownLen{-1};
    std::atomic<Mixer*> mixer{nullptr};
    // Stream opens done on the decode thread report here.
    std::atomic<uint64_t> openDoneLoad{0};
    std::atomic<int64_t> openNominal{-1};
    std::atomic<bool> openOk{false};
    QString openError; // written before openDoneLoad or fileOpenLoad (release)
    // File opens done on the decode thread report here, with openOk, openError and in
    // openNominal the measured length. Offline the render makes it public at its next block.
    std::atomic<uint64_t> fileOpenLoad{0};

    // Posts a check of the news above to the owner, once per batch of news.
    void dispatch();
    void addNews() { news_.fetch_add(1, std::memory_order_release); }
    // Posts a check to the owner now, outside the batches above.
    void postNews();

    // ---------------- output callback
    void beginBlock(bool offline);
    // True when the decode thread should be rung for more data: the mixer has it rung
    // (ringRefill) off the callback, as waking a sleeping thread costs its ringer dearly.
    bool mixInto(float* __restrict out, int frames, bool offline);
    // Position and play state at the start of the block, for decks armed on this one.
    int64_t blockStartPos = 0;
    bool blockPlaying = false;
    // Rings the decode thread's doorbell. Lock-free and allocation-free (a futex wake only
    // when the thread sleeps), so the callback may ring it.
    void wakeWorker();
    // The mixer's ringer thread: rings the decode thread if mixInto asked for it since.
    void ringRefill()
    {
        if (refillAsked_.exchange(false, std::memory_order_acq_rel))
            wakeWorker();
    }

private:
    void workerLoop();
    void applyGain(float* __restrict dst, const float* __restrict src, size_t n);
    bool waitForEpoch(); // offline only
    // Offline: rings the decode thread and sleeps until it has written, reached the end or
    // taken up a new position (fed_ rings), or for `micros` at most. `seen` is fed_'s value
    // read before the caller last looked.
    void awaitWriter(uint32_t seen, long micros);
    // Offline: waits until the decode thread has taken up every request made so far.
    void waitForWriter();
    // Drops what the ring holds and starts at the decode thread's new position.
    void takeNewPosition(uint32_t writer);
    // The file played to its last frame.
    void markEnded();
    // Callback side: the deck has news for its owner, which the decode thread posts (offline,
    // the render's dispatchEvents after the block).
    void newsFromCallback();
    // Callback side, real time: whether the free room has just reached the refill mark.
    bool roomMade(size_t framesRead) const;
    // Callback side: asks for a ring of the decode thread; true if not asked already.
    bool askRefill() { return !refillAsked_.exchange(true, std::memory_order_acq_rel); }
    size_t refillMark() const;

    // transport seqlock
    std::atomic<uint32_t> tSeq_{0};
    std::atomic<int> tState_{0};
    std::atomic<DeckCore*> tRef_{nullptr};
    std::atomic<int64_t> tFrame_{0};
    std::atomic<uint64_t> gainCmd_{0};
    uint32_t gainSeq_ = 0;
    std::atomic<uint64_t> stageCmd_{0};
    uint32_t stageSeq_ = 0;

    // callback-private
    uint32_t cTSeq_ = 0;
    bool cPlaying_ = false;
    bool cArmed_ = false;
    DeckCore* cRef_ = nullptr;
    int64_t cArmFrame_ = 0;
    uint32_t cGainSeq_ = 0;
    double g_ = 1.0;
    double gTarget_ = 1.0;
    double gStep_ = 0.0;
    bool gExp_ = false;
    int64_t gLeft_ = 0;
    uint32_t cRampSeq_ = 0;
    uint32_t cStageSeq_ = 0;
    uint32_t cStageRampSeq_ = 0;
    double s_ = 1.0;
    double sTarget_ = 1.0;
    double sStep_ = 0.0;
    int64_t sLeft_ = 0;
    int64_t cPos_ = 0;

    // decode thread
    struct Request {
        uint32_t epoch = 0;
        bool replace = false;            // dec replaces the current decoder (null = clear)
        std::unique_ptr<Decoder> dec;
        QString url;                     // open dec on this address first (network streams)
        bool localFile = false;          // url is a file of this machine
        int timeoutMs = 0;
        int64_t frame = 0;
        uint64_t load = 0;
    };
    std::thread worker_;
    std::mutex m_;
    Doorbell bell_;
    Doorbell fed_; // rung by the decode thread for an offline render that waits on it
    std::atomic<bool> refillAsked_{false};
    bool quit_ = false;
    bool hasPending_ = false;
    Request pending_;
    Decoder* active_ = nullptr; // guarded by m_: the decoder in use, for abort()
    uint64_t guiLoad_ = 0;
    // Offline: the decoded length, until the render makes it public.
    std::atomic<uint64_t> knownLenLoadStaged_{0};
    std::atomic<int64_t> knownLenStaged_{-1};
    // Offline: the file open done, until the render makes it public (fileOpenLoad).
    std::atomic<uint64_t> fileOpenStaged_{0};
    uint64_t cFileOpen_ = 0; // callback-private: the last staged open made public

    std::atomic<QObject*> owner_{nullptr};
    std::atomic<uint32_t> news_{0};
    std::atomic<uint32_t> newsPosted_{0};
};

} // namespace tavro::audio
