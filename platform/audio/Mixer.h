#pragma once
// Sums the decks of one output chain. render() is the real-time callback's work: it
// never allocates, locks, logs or touches Qt. Decks join and leave from the owner thread.
#include "platform/audio/Doorbell.h"

#include <QtGlobal>
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace tavro::audio {

class DeckCore;
class OutputTap;

class Mixer {
public:
    // The on-air decks, the pre-listen and a full 100-button cart profile, with room to spare.
    static constexpr int kMaxDecks = 128;
    static constexpr int kChannels = 2;

    explicit Mixer(int sampleRate);
    ~Mixer();

    int sampleRate() const { return rate_; }

    // Owner thread. attach() fails (false) when the chain is full.
    bool attach(const std::shared_ptr<DeckCore>& core);
    void detach(DeckCore* core);
    // Set by the output: whether render() may be running on another thread right now.
    void setConcurrent(bool on) { concurrent_.store(on); }

    // The callback: frames of interleaved stereo into out (overwritten). With offline,
    // a deck whose data is late is waited for instead of played as silence.
    void render(float* out, int frames, bool offline);

    // Posts pending deck events to their owners (offline rendering calls it after each
    // block; real-time decks are served by their decode threads).
    void dispatchEvents();

    // Owner thread. A tap receives a copy of every block rendered (after the channel gains);
    // nullptr removes it. The tap must outlive any render() that may still be running.
    void setTap(OutputTap* tap) { tap_.store(tap, std::memory_order_release); }
    // Gains of the left and right channel of the sum (1 = as mixed), read by the callback
    // at each block: a player's own "device volume".
    void setChannelGains(float left, float right)
    {
        gainL_.store(left, std::memory_order_relaxed);
        gainR_.store(right, std::memory_order_relaxed);
    }

private:
    void publish();
    // The ringer thread: rings the decode threads the callback asked for. Waking a sleeping
    // thread costs its waker several microseconds (far more on a virtual machine); the
    // callback pays for one wake, of this thread, however many decks want data.
    void ringerLoop();

    const int rate_;
    std::mutex guiMutex_;
    std::vector<std::shared_ptr<DeckCore>> owned_;
    std::array<std::atomic<DeckCore*>, kMaxDecks> pub_{};
    std::atomic<int> pubCount_{0};
    std::atomic<uint32_t> pubSeq_{0};
    std::atomic<uint32_t> ackSeq_{0};
    std::atomic<bool> concurrent_{false};
    std::atomic<OutputTap*> tap_{nullptr};
    std::atomic<float> gainL_{1.0f};
    std::atomic<float> gainR_{1.0f};
    std::thread ringer_; // started with the first deck
    Doorbell ringerBell_;
    bool ringerQuit_ = false; // guarded by guiMutex_

    // callback-private
    std::array<DeckCore*, kMaxDecks> live_{};
    int liveCount_ = 0;
    uint32_t liveSeq_ = 0;
};

} // namespace tavro::audio
