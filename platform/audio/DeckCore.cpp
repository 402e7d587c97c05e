#include "platform/audio/DeckCore.h"

#include "platform/audio/Mixer.h"

#include <QMetaObject>
#include <algorithm>
#include <cmath>
#include <pthread.h>

namespace tavro::audio {

namespace {
constexpr int64_t kDeclickFrames = 240; // 5 ms at 48 kHz: a level change without a click
constexpr size_t kChunk = 4096;
constexpr size_t kRefillMin = 1024; // the decode thread reads no less than this at a time
} // namespace

DeckCore::DeckCore(int r, size_t ringFrames, bool off) : rate(r), offline(off), ring(ringFrames, kChannels) {}

DeckCore::~DeckCore() { stopWorker(); }

// ---------------------------------------------------------------- owner thread

uint32_t DeckCore::setTransport(Transport t, DeckCore* ref, int64_t frame)
{
    const uint32_t s = tSeq_.load(std::memory_order_relaxed);
    tSeq_.store(s + 1, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
    tState_.store(int(t), std::memory_order_relaxed);
    tRef_.store(ref, std::memory_order_relaxed);
    tFrame_.store(frame, std::memory_order_relaxed);
    tSeq_.store(s + 2, std::memory_order_release);
    return s + 2;
}

uint32_t DeckCore::postGain(int cdB, int64_t rampFrames)
{
    gainSeq_ = (gainSeq_ + 1) & 0xffffffu;
    if (gainSeq_ == 0)
        gainSeq_ = 1;
    const uint64_t frames = uint64_t(std::clamp<int64_t>(rampFrames, 0, 0xffffff));
    const uint64_t level = uint64_t(clampCdB(cdB) + 10000);
    gainCmd_.store((uint64_t(gainSeq_) << 40) | (frames << 16) | level, std::memory_order_release);
    return gainSeq_;
}

uint32_t DeckCore::postStage(int level, int64_t rampFrames)
{
    stageSeq_ = (stageSeq_ + 1) & 0xffffffu;
    if (stageSeq_ == 0)
        stageSeq_ = 1;
    const uint64_t frames = uint64_t(std::clamp<int64_t>(rampFrames, 0, 0xffffff));
    const uint64_t lv = uint64_t(std::clamp(level, 0, kStageMax));
    stageCmd_.store((uint64_t(stageSeq_) << 40) | (frames << 16) | lv, std::memory_order_release);
    return stageSeq_;
}

uint32_t DeckCore::requestLoad(std::unique_ptr<Decoder> dec, uint64_t load, const QString& url, int timeoutMs,
                               bool localFile)
{
    std::unique_ptr<Decoder> old;
    uint32_t e;
    {
        std::lock_guard<std::mutex> lk(m_);
        e = requestEpoch.load() + 1;
        requestEpoch.store(e, std::memory_order_release);
        if (active_)
            active_->abort(); // a blocking open of the previous address gives up
        old = std::move(pending_.dec);
        pending_ = Request{};
        pending_.epoch = e;
        pending_.replace = true;
        pending_.dec = std::move(dec);
        pending_.url = url;
        pending_.timeoutMs = timeoutMs;
        pending_.localFile = localFile;
        pending_.load = load;
        guiLoad_ = load;
        hasPending_ = true;
    }
    wakeWorker();
    return e;
}

uint32_t DeckCore::requestSeek(int64_t frame)
{
    uint32_t e;
    {
        std::lock_guard<std::mutex> lk(m_);
        e = requestEpoch.load() + 1;
        requestEpoch.store(e, std::memory_order_release);
        if (!hasPending_) {
            pending_ = Request{};
            pending_.load = guiLoad_;
        }
        pending_.epoch = e;
        pending_.frame = std::max<int64_t>(0, frame);
        hasPending_ = true;
    }
    wakeWorker();
    return e;
}

void DeckCore::startWorker()
{
    if (worker_.joinable())
        return;
    quit_ = false;
    worker_ = std::thread([this] {
        // Named for ps, top and perf: the one thread per deck that decodes ahead.
        pthread_setname_np(pthread_self(), "tavro-decode");
        workerLoop();
    });
}

void DeckCore::stopWorker()
{
    if (!worker_.joinable())
        return;
    {
        std::lock_guard<std::mutex> lk(m_);
        quit_ = true;
        if (active_)
            active_->abort();
    }
    wakeWorker();
    worker_.join();
}

void DeckCore::wakeWorker()
{
    // Whatever the ring announces was stored before the bell rings; the decode thread reads
    // the bell before it looks, so a ring is never lost.
    bell_.ring();
}

void DeckCore::newsFromCallback()
{
    addNews();
    wakeWorker();
}

size_t DeckCore::refillMark() const
{
    // A quarter of the ring: a playing deck wakes its decoder about three times a second
    // and still holds about a second of sound when it does.
    return std::max<size_t>(kRefillMin, ring.capacity() / 4);
}

bool DeckCore::roomMade(size_t framesRead) const
{
    if (framesRead == 0)
        return false;
    // The decode thread sleeps with less than kRefillMin frames of room and only the
    // callback makes room, so the read that crosses the mark is the one that rings.
    const size_t room = ring.capacity() - ring.readable();
    const size_t mark = refillMark();
    return room >= mark && room - std::min(room, framesRead) < mark;
}

void DeckCore::dispatch()
{
    const uint32_t n = news_.load(std::memory_order_acquire);
    uint32_t posted = newsPosted_.load(std::memory_order_relaxed);
    if (n == posted || !newsPosted_.compare_exchange_strong(posted, n))
        return;
    postNews();
}

void DeckCore::postNews()
{
    if (QObject* o = owner_.load())
        QMetaObject::invokeMethod(o, "engineNews", Qt::QueuedConnection);
}

// ---------------------------------------------------------------- decode thread

void DeckCore::workerLoop()
{
    std::unique_ptr<Decoder> dec;
    uint32_t epoch = 0;
    uint64_t load = 0;
    bool waitingFlush = false;
    bool eof = true;
    bool fullPass = false;
    int64_t written = 0;

    std::unique_lock<std::mutex> lk(m_);
    // Sleeps until the bell rings past the value read before the last look at the state.
    auto sleep = [&](uint32_t seen) {
        lk.unlock();
        if (!offline)
            dispatch(); // offline the render posts, after its blocks
        bell_.sleep(seen);
        lk.lock();
    };
    for (;;) {
        const uint32_t seen = bell_.value();
        if (quit_)
            break;
        if (hasPending_) {
            Request rq = std::move(pending_);
            pending_ = Request{};
            hasPending_ = false;
            std::unique_ptr<Decoder> old;
            if (rq.replace) {
                old = std::move(dec);
                dec = std::move(rq.dec);
                active_ = dec.get();
                load = rq.load;
            }
            lk.unlock();
            old.reset();
            bool ok = dec != nullptr;
            if (rq.replace && dec && !rq.url.isEmpty() && rq.localFile) {
                // A file of this machine: opened and measured here, so its owner never waits.
                Decoder::Options o;
                o.sampleRate = rate;
                o.channels = kChannels;
                QString err;
                ok = dec->openFile(rq.url, o, &err);
                int64_t len = -1;
                if (ok) {
                    len = dec->measureFrames();
                    if (len < 0)
                        len = dec->nominalFrames();
                }
                openError = err;
                openNominal.store(ok ? std::max<int64_t>(0, len) : -1);
                openOk.store(ok);
                if (offline) {
                    fileOpenStaged_.store(rq.load, std::memory_order_release); // the render publishes it
                } else {
                    fileOpenLoad.store(rq.load, std::memory_order_release);
                    addNews();
                }
            } else if (rq.replace && dec && !rq.url.isEmpty()) {
                // A network stream: open here, never on the owner thread.
                Decoder::Options o;
                o.sampleRate = rate;
                o.channels = kChannels;
                o.timeoutMs = rq.timeoutMs > 0 ? rq.timeoutMs : 10000;
                QString err;
                ok = dec->openUrl(rq.url, o, &err);
                openError = err;
                openNominal.store(ok ? dec->nominalFrames() : -1);
                openOk.store(ok);
                openDoneLoad.store(rq.load, std::memory_order_release);
                if (offline)
                    postNews(); // the network answers in its own time, not on the render's
                else
                    addNews();
            }
            if (ok && rq.frame > 0)
                ok = dec->seek(rq.frame);
            else if (ok && !rq.replace)
                ok = dec->seek(0);
            written = rq.frame;
            eof = !ok;
            fullPass = ok && rq.frame == 0;
            writerStart.store(rq.frame, std::memory_order_relaxed);
            if (eof) {
                eofTotal.store(written, std::memory_order_relaxed);
                eofEpoch.store(rq.epoch, std::memory_order_release);
            }
            writerEpoch.store(rq.epoch, std::memory_order_release);
            fed_.ring();
            epoch = rq.epoch;
            waitingFlush = true;
            lk.lock();
            continue;
        }
        if (waitingFlush) {
            if (readerEpoch.load(std::memory_order_acquire) == epoch) {
                waitingFlush = false;
            } else {
                sleep(seen); // the callback rings when it takes the new position
                continue;
            }
        }
        if (dec && !eof && ring.writable() >= kRefillMin) {
            lk.unlock();
            size_t n = 0;
            float* p = ring.writeSpan(n);
            n = std::min(n, kChunk);
            const int got = dec->read(p, int(n));
            if (got > 0) {
                ring.commitWrite(size_t(got));
                written += got;
            }
            if (got < int(n) && (dec->atEnd() || got <= 0)) {
                eof = true;
                if (fullPass && offline) {
                    // Made public when the render plays the last frame (it sees the end after this).
                    knownLenStaged_.store(written, std::memory_order_relaxed);
                    knownLenLoadStaged_.store(load, std::memory_order_relaxed);
                }
                eofTotal.store(written, std::memory_order_relaxed);
                eofEpoch.store(epoch, std::memory_order_release);
                if (!offline) {
                    if (fullPass) {
                        knownLen.store(written, std::memory_order_relaxed);
                        knownLenLoad.store(load, std::memory_order_release);
                    }
                    addNews();
                }
            }
            if (got > 0 || eof)
                fed_.ring(); // a render waiting for data or the end looks again
            lk.lock();
            continue;
        }
        // Nothing to do: the ring is full, the file is decoded to its end or there is none.
        sleep(seen);
    }
    active_ = nullptr;
    lk.unlock();
    dec.reset();
}

// ---------------------------------------------------------------- output callback

void DeckCore::beginBlock(bool offline)
{
    // Transport (seqlock read; an inconsistent read is retried next block).
    const uint32_t s1 = tSeq_.load(std::memory_order_acquire);
    if ((s1 & 1u) == 0 && s1 != cTSeq_) {
        const auto st = Transport(tState_.load(std::memory_order_relaxed));
        DeckCore* ref = tRef_.load(std::memory_order_relaxed);
        const int64_t fr = tFrame_.load(std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_acquire);
        if (tSeq_.load(std::memory_order_relaxed) == s1) {
            cTSeq_ = s1;
            cPlaying_ = st == Transport::Running;
            cArmed_ = st == Transport::Armed && ref;
            cRef_ = ref;
            cArmFrame_ = fr;
        }
    }
    // Gain.
    const uint64_t gc = gainCmd_.load(std::memory_order_acquire);
    const uint32_t gs = uint32_t(gc >> 40);
    if (gs != cGainSeq_) {
        cGainSeq_ = gs;
        const int64_t frames = int64_t((gc >> 16) & 0xffffff);
        const int cdB = int(gc & 0xffff) - 10000;
        gTarget_ = cdBToGain(cdB);
        cRampSeq_ = gs;
        if (!cPlaying_) {
            g_ = gTarget_;
            gLeft_ = 0;
            gainDoneSeq.store(gs, std::memory_order_release);
        } else if (frames == 0) {
            gExp_ = false;
            gLeft_ = kDeclickFrames;
            gStep_ = (gTarget_ - g_) / double(kDeclickFrames);
        } else {
            // A straight line in decibels: the level passes through every corner point.
            const double fromDb = g_ <= 1e-5 ? -10000.0 : 2000.0 * std::log10(g_);
            const double toDb = double(std::max(cdB, kSilentCdB));
            if (g_ <= 1e-5)
                g_ = 1e-5;
            gExp_ = true;
            gLeft_ = frames;
            gStep_ = std::pow(10.0, (toDb - fromDb) / 2000.0 / double(frames));
        }
    }
    // Gain stage: a straight line in amplitude, so a fader moved by steps between ticks
    // passes through every step's level.
    const uint64_t sc = stageCmd_.load(std::memory_order_acquire);
    const uint32_t ss = uint32_t(sc >> 40);
    if (ss != cStageSeq_) {
        cStageSeq_ = ss;
        const int64_t frames = int64_t((sc >> 16) & 0xffffff);
        sTarget_ = double(sc & 0xffff) / double(kStageUnity);
        cStageRampSeq_ = ss;
        if (!cPlaying_) {
            s_ = sTarget_;
            sLeft_ = 0;
            stageDoneSeq.store(ss, std::memory_order_release);
        } else {
            sLeft_ = frames > 0 ? frames : kDeclickFrames;
            sStep_ = (sTarget_ - s_) / double(sLeft_);
        }
    }
    // A new position of the data: drop what the ring holds once the decode thread is there.
    // Offline it is taken up at this block, whether or not the decode thread was quick.
    if (offline) {
        waitForWriter();
        // A file opened on the decode thread is known from this block on, however quick it was.
        const uint64_t opened = fileOpenStaged_.load(std::memory_order_acquire);
        if (opened != cFileOpen_) {
            cFileOpen_ = opened;
            fileOpenLoad.store(opened, std::memory_order_release);
            addNews();
        }
    }
    const uint32_t we = writerEpoch.load(std::memory_order_acquire);
    if (we != readerEpoch.load(std::memory_order_relaxed))
        takeNewPosition(we);
    blockStartPos = cPos_;
    blockPlaying = cPlaying_;
}

void DeckCore::takeNewPosition(uint32_t we)
{
    ring.dropAll();
    cPos_ = writerStart.load(std::memory_order_relaxed);
    position.store(cPos_, std::memory_order_relaxed);
    readerEpoch.store(we, std::memory_order_release);
    wakeWorker(); // the decode thread waits for this before it writes the new data
}

void DeckCore::waitForWriter()
{
    // The decode thread takes a request up before it decodes further (a stream's open
    // included, which gives up on its own time-out), so this ends.
    for (int i = 0; i < 15000; ++i) {
        const uint32_t seen = fed_.value();
        if (writerEpoch.load(std::memory_order_acquire) == requestEpoch.load(std::memory_order_acquire))
            return;
        awaitWriter(seen, 2000);
    }
}

void DeckCore::markEnded()
{
    cPlaying_ = false;
    if (offline) {
        // The decoded length, made public now rather than when the decode thread got there.
        knownLen.store(knownLenStaged_.load(std::memory_order_relaxed), std::memory_order_relaxed);
        knownLenLoad.store(knownLenLoadStaged_.load(std::memory_order_acquire), std::memory_order_release);
    }
    endedEpoch.store(readerEpoch.load(std::memory_order_relaxed), std::memory_order_release);
    newsFromCallback();
}

void DeckCore::awaitWriter(uint32_t seen, long micros)
{
    wakeWorker();
    fed_.sleepAtMost(seen, micros);
}

bool DeckCore::waitForEpoch()
{
    // Offline rendering never plays silence in place of data that is merely late.
    for (int i = 0; i < 5000; ++i) {
        const uint32_t seen = fed_.value();
        const uint32_t want = requestEpoch.load(std::memory_order_acquire);
        const uint32_t we = writerEpoch.load(std::memory_order_acquire);
        if (we != readerEpoch.load(std::memory_order_relaxed))
            takeNewPosition(we);
        if (readerEpoch.load(std::memory_order_relaxed) == want)
            return true;
        awaitWriter(seen, 2000);
    }
    return false;
}

void DeckCore::applyGain(float* __restrict dst, const float* __restrict src, size_t n)
{
    size_t i = 0;
    if (gLeft_ > 0 || sLeft_ > 0) {
        for (; i < n && (gLeft_ > 0 || sLeft_ > 0); ++i) {
            const float gg = float(g_ * s_);
            dst[2 * i] += gg * src[2 * i];
            dst[2 * i + 1] += gg * src[2 * i + 1];
            if (gLeft_ > 0) {
                if (gExp_)
                    g_ *= gStep_;
                else
                    g_ += gStep_;
                if (--gLeft_ == 0) {
                    g_ = gTarget_;
                    gainDoneSeq.store(cRampSeq_, std::memory_order_release);
                }
            }
            if (sLeft_ > 0) {
                s_ += sStep_;
                if (--sLeft_ == 0) {
                    s_ = sTarget_;
                    stageDoneSeq.store(cStageRampSeq_, std::memory_order_release);
                }
            }
        }
    }
    const float gg = float(g_ * s_);
    if (gg == 0.0f)
        return;
    const size_t end = 2 * n;
    float* __restrict d = dst;
    const float* __restrict s = src;
    if (gg == 1.0f) {
        for (size_t k = 2 * i; k < end; ++k)
            d[k] += s[k];
    } else {
        for (size_t k = 2 * i; k < end; ++k)
            d[k] += gg * s[k];
    }
}

bool DeckCore::mixInto(float* __restrict out, int frames, bool offline)
{
    int offset = 0;
    if (cArmed_) {
        DeckCore* ref = cRef_;
        const bool sameChain = ref->mixer.load(std::memory_order_relaxed) == mixer.load(std::memory_order_relaxed);
        const int64_t refPos = sameChain ? ref->blockStartPos : ref->position.load(std::memory_order_relaxed);
        const bool refPlays = sameChain ? ref->blockPlaying : true;
        if (refPos >= cArmFrame_) {
            offset = 0;
        } else if (refPlays && refPos + frames > cArmFrame_) {
            offset = int(cArmFrame_ - refPos);
        } else {
            return false;
        }
        cArmed_ = false;
        cPlaying_ = true;
        armFiredSeq.store(cTSeq_, std::memory_order_release);
        newsFromCallback();
    }
    if (!cPlaying_)
        return false;
    if (readerEpoch.load(std::memory_order_relaxed) != requestEpoch.load(std::memory_order_acquire)) {
        if (!offline || !waitForEpoch())
            return false; // the data of the new position is not there yet: silence
    }
    float* dst = out + size_t(offset) * kChannels;
    int64_t need = frames - offset;
    int waits = 0;
    while (need > 0) {
        const uint32_t seen = fed_.value();
        size_t avail = ring.readable();
        if (avail == 0) {
            const bool eof = eofEpoch.load(std::memory_order_acquire) == readerEpoch.load(std::memory_order_relaxed);
            avail = ring.readable();
            if (avail == 0 && eof) {
                markEnded();
                break;
            }
            if (avail == 0) {
                if (!offline || ++waits > 4000)
                    break; // underrun: the rest of this block is silence
                awaitWriter(seen, 2000);
                continue;
            }
        }
        size_t n = 0;
        const float* src = ring.readSpan(n);
        n = std::min<size_t>(n, size_t(need));
        applyGain(dst, src, n);
        ring.commitRead(n);
        cPos_ += int64_t(n);
        need -= int64_t(n);
        dst += n * kChannels;
    }
    // Offline, whether the end is seen in this block must not depend on the decode thread's
    // pace (it marks the end one read after the last data): wait for more data or the end.
    if (offline && cPlaying_) {
        for (int i = 0; i < 4000; ++i) {
            const uint32_t seen = fed_.value();
            if (ring.readable() != 0
                || eofEpoch.load(std::memory_order_acquire) == readerEpoch.load(std::memory_order_relaxed))
                break;
            awaitWriter(seen, 2000);
        }
    }
    // The last frame played: the end is known at once, not one block later.
    if (cPlaying_ && ring.readable() == 0
        && eofEpoch.load(std::memory_order_acquire) == readerEpoch.load(std::memory_order_relaxed)
        && ring.readable() == 0)
        markEnded();
    position.store(cPos_, std::memory_order_release);
    currentCdB.store(gainToCdB(g_), std::memory_order_relaxed);
    currentStage.store(int(std::lround(s_ * kStageUnity)), std::memory_order_relaxed);
    bool refill;
    if (offline) {
        // Offline the decode thread is kept well ahead of the render; once it has decoded to
        // the end there is nothing for it to do until the next request, which rings itself.
        // Looked at every block, so a thread still awake is not asked for.
        refill = ring.writable() >= ring.capacity() / 2
                 && eofEpoch.load(std::memory_order_acquire) != readerEpoch.load(std::memory_order_relaxed)
                 && bell_.sleeping();
    } else {
        refill = roomMade(size_t(frames - offset - need));
    }
    return refill && askRefill();
}

} // namespace tavro::audio
