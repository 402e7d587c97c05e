/*
 * Mixes the attached decks into one interleaved stereo block on the callback thread, while
 * attach() and detach() on the owner thread change the deck list under guiMutex_. The owner
 * publishes the list through a seqlock (pubSeq_ is odd while it changes), and render() takes a
 * copy only when the sequence is even and unchanged after copying, then stores ackSeq_ so detach()
 * can tell the old list is no longer in use. The callback never wakes decode threads itself: it
 * rings one doorbell, and the ringer thread, started by the first attach(), calls ringRefill() on
 * every owned deck.
 */
#include "platform/audio/Mixer.h"

#include "platform/audio/DeckCore.h"
#include "platform/audio/Tap.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <pthread.h>
#include <thread>

namespace tavro::audio {

Mixer::Mixer(int sampleRate) : rate_(sampleRate) {}

Mixer::~Mixer()
{
    {
        std::lock_guard<std::mutex> lk(guiMutex_);
        // Set under the lock and followed by a ring: the ringer reads ringerQuit_ only while
        // holding the lock, and the ring changes the count, so its sleep(seen) returns at once
        // even if it has not yet gone to sleep.
        ringerQuit_ = true;
    }
    ringerBell_.ring();
    if (ringer_.joinable())
        ringer_.join();
    std::lock_guard<std::mutex> lk(guiMutex_);
    for (auto& c : owned_)
        c->mixer.store(nullptr);
}

void Mixer::ringerLoop()
{
    std::unique_lock<std::mutex> lk(guiMutex_); // the decks it rings stay attached meanwhile
    while (!ringerQuit_) {
        // Read under the lock before the decks are rung: a ring arriving after this changes the
        // count, so the following sleep returns immediately and no refill request is lost.
        const uint32_t seen = ringerBell_.value();
        for (auto& c : owned_)
            c->ringRefill();
        lk.unlock();
        ringerBell_.sleep(seen);
        lk.lock();
    }
}

void Mixer::publish()
{
    // Seqlock write: odd while the list changes.
    const uint32_t s = pubSeq_.load(std::memory_order_relaxed);
    pubSeq_.store(s + 1, std::memory_order_relaxed);
    // Orders the odd sequence before the slot stores, so a reader that copies any new slot sees a
    // different sequence on its second look and discards the copy.
    std::atomic_thread_fence(std::memory_order_release);
    const int n = int(owned_.size());
    for (int i = 0; i < n; ++i)
        pub_[size_t(i)].store(owned_[size_t(i)].get(), std::memory_order_relaxed);
    pubCount_.store(n, std::memory_order_relaxed);
    // Even again (for example 4, then 5 during the write, then 6); the release makes every slot
    // and the count visible to a render() that acquires this value.
    pubSeq_.store(s + 2, std::memory_order_release);
}

bool Mixer::attach(const std::shared_ptr<DeckCore>& core)
{
    std::lock_guard<std::mutex> lk(guiMutex_);
    // A deck that is already attached counts as success and is not added a second time.
    if (std::find(owned_.begin(), owned_.end(), core) != owned_.end())
        return true;
    if (int(owned_.size()) >= kMaxDecks)
        return false;
    owned_.push_back(core);
    core->mixer.store(this);
    publish();
    if (!ringer_.joinable()) {
        ringer_ = std::thread([this] {
            pthread_setname_np(pthread_self(), "tavro-ringer");
            ringerLoop();
        });
    }
    return true;
}

void Mixer::detach(DeckCore* core)
{
    // Holds the deck alive until this function returns, after the wait, in case the callback is
    // still using the old list.
    std::shared_ptr<DeckCore> keep;
    uint32_t seq;
    {
        std::lock_guard<std::mutex> lk(guiMutex_);
        auto it = std::find_if(owned_.begin(), owned_.end(), [&](auto& c) { return c.get() == core; });
        if (it == owned_.end())
            return;
        keep = *it;
        owned_.erase(it);
        publish();
        seq = pubSeq_.load();
    }
    // The callback may still hold the old list: wait until it has taken the new one.
    if (concurrent_.load()) {
        // Gives up after about 2000 one-millisecond sleeps, or as soon as the output stops
        // rendering concurrently; the deck's mixer pointer is cleared afterwards in every case.
        for (int i = 0; i < 2000 && concurrent_.load() && ackSeq_.load(std::memory_order_acquire) != seq; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    core->mixer.store(nullptr);
}

void Mixer::render(float* out, int frames, bool offline)
{
    // Take a new deck list when the owner published one.
    const uint32_t s1 = pubSeq_.load(std::memory_order_acquire);
    // An odd value means the owner is mid-write: the old list is kept for this block and the check
    // is repeated on the next one.
    if (s1 != liveSeq_ && (s1 & 1u) == 0) {
        std::array<DeckCore*, kMaxDecks> copy;
        const int n = std::min(pubCount_.load(std::memory_order_relaxed), kMaxDecks);
        for (int i = 0; i < n; ++i)
            copy[size_t(i)] = pub_[size_t(i)].load(std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_acquire);
        // A second look at the sequence: if a write began during the copy, the copy is dropped.
        if (pubSeq_.load(std::memory_order_relaxed) == s1) {
            live_ = copy;
            liveCount_ = n;
            liveSeq_ = s1;
            ackSeq_.store(s1, std::memory_order_release);
        }
    }
    // The decks add into out, so it is zeroed first; a single ring is sent below however many
    // decks ask for a refill.
    std::memset(out, 0, sizeof(float) * size_t(frames) * kChannels);
    for (int i = 0; i < liveCount_; ++i)
        live_[size_t(i)]->beginBlock(offline);
    bool refill = false;
    for (int i = 0; i < liveCount_; ++i)
        refill |= live_[size_t(i)]->mixInto(out, frames, offline);
    if (refill)
        ringerBell_.ring();
    const float gl = gainL_.load(std::memory_order_relaxed), gr = gainR_.load(std::memory_order_relaxed);
    if (gl != 1.0f || gr != 1.0f) {
        for (int f = 0; f < frames; ++f) {
            out[size_t(f) * 2] *= gl;
            out[size_t(f) * 2 + 1] *= gr;
        }
    }
    // The tap receives the block after the channel gains have been applied.
    if (OutputTap* tap = tap_.load(std::memory_order_acquire))
        tap->write(out, frames);
}

void Mixer::dispatchEvents()
{
    std::lock_guard<std::mutex> lk(guiMutex_); // dispatch() only posts: it never comes back here
    for (auto& c : owned_)
        c->dispatch();
}

} // namespace tavro::audio
