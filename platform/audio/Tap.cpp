/*
 * Holds the ring for OutputTap. One writer appends with write() and publishes the total frame
 * count in w_. readLatest() copies the newest frames and then checks that the writer has not
 * overwritten them meanwhile.
 */
#include "platform/audio/Tap.h"

#include <algorithm>
#include <cstring>

namespace tavro::audio {

OutputTap::OutputTap(size_t capacityFrames)
{
    size_t cap = 64;
    while (cap < capacityFrames)
        cap <<= 1;
    cap_ = cap;
    mask_ = cap - 1;
    buf_.assign(cap * kChannels, 0.0f);
}

void OutputTap::write(const float* frames, int count)
{
    if (count <= 0)
        return;
    uint64_t w = w_.load(std::memory_order_relaxed);
    // Only the newest capacity frames can ever be read.
    if (size_t(count) > cap_) {
        // Example: with capacity 64 and 100 frames, the first 36 are skipped but still counted in
        // w_.
        frames += (size_t(count) - cap_) * kChannels;
        w += uint64_t(size_t(count) - cap_);
        count = int(cap_);
    }
    size_t left = size_t(count);
    while (left > 0) {
        const size_t at = size_t(w & mask_);
        const size_t n = std::min(left, cap_ - at);
        std::memcpy(buf_.data() + at * kChannels, frames, n * kChannels * sizeof(float));
        frames += n * kChannels;
        w += n;
        left -= n;
        w_.store(w, std::memory_order_release);
    }
}

int OutputTap::readLatest(float* dst, int frames) const
{
    // At most half the ring is read, so the writer can move on by up to half a ring during the
    // copy and the copy still holds.
    frames = std::clamp(frames, 0, int(cap_ / 2));
    for (int attempt = 0; attempt < 4; ++attempt) {
        const uint64_t end = w_.load(std::memory_order_acquire);
        const int n = int(std::min<uint64_t>(end, uint64_t(frames)));
        uint64_t from = end - uint64_t(n);
        for (int i = 0; i < n;) {
            const size_t at = size_t(from & mask_);
            const int k = int(std::min<size_t>(size_t(n - i), cap_ - at));
            std::memcpy(dst + size_t(i) * kChannels, buf_.data() + at * kChannels, size_t(k) * kChannels * sizeof(float));
            i += k;
            from += uint64_t(k);
        }
        // The fence keeps the buffer reads before the recheck of w_ below.
        std::atomic_thread_fence(std::memory_order_acquire);
        // The copy holds when the writer has not come round to what was copied.
        if (w_.load(std::memory_order_relaxed) - (end - uint64_t(n)) <= cap_)
            return n;
    }
    // After four overrun copies the reader gives up and reports 0 frames.
    return 0;
}

} // namespace tavro::audio
