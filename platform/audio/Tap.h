#pragma once
// A copy of what an output mixes, for meters and spectra. The output's callback writes
// into a ring allocated once; a reader on the GUI thread copies the latest frames. The
// writer never waits: a reader that was overrun while copying learns it and reads again.
#include <QtGlobal>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tavro::audio {

class OutputTap {
public:
    static constexpr int kChannels = 2;
    // capacityFrames is rounded up to a power of two.
    explicit OutputTap(size_t capacityFrames = 16384);

    size_t capacity() const { return cap_; }
    // The callback: appends interleaved stereo frames (never allocates or blocks).
    void write(const float* frames, int count);
    // Frames written since the tap was made.
    uint64_t written() const { return w_.load(std::memory_order_acquire); }
    // Reader: the latest `frames` frames (interleaved stereo) into dst, oldest first;
    // fewer when fewer were ever written. Returns how many were copied.
    int readLatest(float* dst, int frames) const;

private:
    size_t cap_ = 0;
    size_t mask_ = 0;
    std::vector<float> buf_;
    alignas(64) std::atomic<uint64_t> w_{0};
};

} // namespace tavro::audio
