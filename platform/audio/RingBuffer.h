#pragma once
// Single-producer single-consumer ring of interleaved float frames. The decode thread
// writes, the output callback reads; neither ever blocks or allocates.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tavro::audio {

class FrameRing {
public:
    FrameRing(size_t capacityFrames, int channels)
        : channels_(channels)
    {
        size_t cap = 1;
        while (cap < capacityFrames)
            cap <<= 1;
        cap_ = cap;
        mask_ = cap - 1;
        buf_.assign(cap * size_t(channels), 0.0f);
    }

    size_t capacity() const { return cap_; }
    int channels() const { return channels_; }

    // Producer side.
    size_t writable() const { return cap_ - size_t(w_.load(std::memory_order_relaxed) - r_.load(std::memory_order_acquire)); }
    // Contiguous space at the write position (at most writable()).
    float* writeSpan(size_t& frames)
    {
        const uint64_t w = w_.load(std::memory_order_relaxed);
        const size_t at = size_t(w & mask_);
        const size_t free = writable();
        frames = std::min(free, cap_ - at);
        return buf_.data() + at * size_t(channels_);
    }
    void commitWrite(size_t frames) { w_.store(w_.load(std::memory_order_relaxed) + frames, std::memory_order_release); }

    // Consumer side.
    size_t readable() const { return size_t(w_.load(std::memory_order_acquire) - r_.load(std::memory_order_relaxed)); }
    const float* readSpan(size_t& frames) const
    {
        const uint64_t r = r_.load(std::memory_order_relaxed);
        const size_t at = size_t(r & mask_);
        frames = std::min(readable(), cap_ - at);
        return buf_.data() + at * size_t(channels_);
    }
    void commitRead(size_t frames) { r_.store(r_.load(std::memory_order_relaxed) + frames, std::memory_order_release); }
    // Drops everything written so far. Only while the producer is known not to write.
    void dropAll() { r_.store(w_.load(std::memory_order_acquire), std::memory_order_release); }

private:
    int channels_;
    size_t cap_ = 0;
    size_t mask_ = 0;
    std::vector<float> buf_;
    alignas(64) std::atomic<uint64_t> w_{0};
    alignas(64) std::atomic<uint64_t> r_{0};
};

} // namespace tavro::audio
