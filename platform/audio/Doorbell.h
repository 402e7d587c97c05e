#pragma once
// A doorbell one thread sleeps on and any thread rings. Ringing is lock-free and
// allocation-free, and it enters the kernel only when the sleeper is really asleep: a
// sleeping thread costs its ringer a futex wake, which on a virtual machine is several
// microseconds of the ringer's time, and a real-time callback rings often. (The standard
// atomic wait shares one table of waiters among all addresses and spins before it
// sleeps, so its ringer enters the kernel whenever any thread anywhere waits.)
//
// Threads: ring() from any thread; value() and sleep() from the one sleeping thread.
#include <atomic>
#include <cstdint>
#include <linux/futex.h>
#include <sys/syscall.h>
#include <ctime>
#include <unistd.h>

namespace tavro::audio {

class Doorbell {
public:
    // Whatever the ringer stored before ring() is seen by the sleeper once value() has
    // changed (the increment releases it; value() acquires).
    void ring()
    {
        // The increment and the look at asleep_ pair with sleep()'s store to asleep_ and
        // its look at the count: whichever comes second sees the other.
        count_.fetch_add(1, std::memory_order_seq_cst);
        if (asleep_.load(std::memory_order_seq_cst))
            syscall(SYS_futex, &count_, FUTEX_WAKE_PRIVATE, 1, nullptr, nullptr, 0);
    }

    uint32_t value() const { return count_.load(std::memory_order_acquire); }
    // Whether the sleeper is asleep (or about to be) right now.
    bool sleeping() const { return asleep_.load(std::memory_order_seq_cst); }

    // Sleeps until the bell rings past `seen` (a value() read before the last look at the
    // state). May return early: the caller looks at its state again.
    void sleep(uint32_t seen) { sleepAtMost(seen, -1); }
    // As sleep(), giving up after `micros` microseconds (a negative value: never).
    void sleepAtMost(uint32_t seen, long micros)
    {
        timespec limit{micros / 1000000, (micros % 1000000) * 1000};
        asleep_.store(true, std::memory_order_seq_cst);
        if (count_.load(std::memory_order_seq_cst) == seen)
            syscall(SYS_futex, &count_, FUTEX_WAIT_PRIVATE, seen, micros < 0 ? nullptr : &limit, nullptr, 0);
        asleep_.store(false, std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_acquire);
    }

private:
    std::atomic<uint32_t> count_{0};
    std::atomic<bool> asleep_{false};
};

static_assert(sizeof(std::atomic<uint32_t>) == sizeof(uint32_t), "the futex word is the count itself");

} // namespace tavro::audio
