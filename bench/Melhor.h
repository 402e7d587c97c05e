#pragma once
// The best of several runs of a piece of work, in milliseconds.
#include <QElapsedTimer>
#include <algorithm>

template <class F>
double melhor(int vezes, F f)
{
    return melhor(vezes, f, [] {});
}

// As above, with `antes` run (untimed) before each run.
template <class F, class G>
double melhor(int vezes, F f, G antes)
{
    double best = 1e18;
    for (int i = 0; i < vezes; ++i) {
        antes();
        QElapsedTimer t;
        t.start();
        f();
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    return best;
}
