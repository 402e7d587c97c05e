#pragma once
// The best of several runs of a piece of work, in milliseconds.
#include <QElapsedTimer>
#include <algorithm>

template <class F>
double melhor(int vezes, F f)
{
    double best = 1e18;
    for (int i = 0; i < vezes; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    return best;
}
