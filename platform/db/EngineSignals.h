#pragma once
// Around an attach to the embedded engine: the stop signals (SIGTERM, SIGINT, SIGHUP) wait until
// the attach is done, and their handlers are then the ones the process had before it. On its
// first attach the engine sets handlers of its own, which on a stop cut every connection (the
// program ran on without its database, showing the engine's English text); and a stop that came
// in the middle of an attach made it fail. A stop that waited is taken by the program's own
// handler as the guard goes (or ends the process, as it would have, when it has none).
#include <array>
#include <csignal>
#include <pthread.h>

namespace tavro::db {

class EngineSignalsKept {
public:
    EngineSignalsKept()
    {
        sigset_t stops;
        sigemptyset(&stops);
        for (int s : kStops)
            sigaddset(&stops, s);
        pthread_sigmask(SIG_BLOCK, &stops, &mask_);
        for (std::size_t i = 0; i < kStops.size(); ++i)
            ::sigaction(kStops[i], nullptr, &before_[i]);
    }
    ~EngineSignalsKept()
    {
        for (std::size_t i = 0; i < kStops.size(); ++i)
            ::sigaction(kStops[i], &before_[i], nullptr);
        pthread_sigmask(SIG_SETMASK, &mask_, nullptr);
    }
    EngineSignalsKept(const EngineSignalsKept&) = delete;
    EngineSignalsKept& operator=(const EngineSignalsKept&) = delete;

private:
    static constexpr std::array<int, 3> kStops{SIGTERM, SIGINT, SIGHUP};
    sigset_t mask_;
    std::array<struct sigaction, 3> before_{};
};

} // namespace tavro::db
