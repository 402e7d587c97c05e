#pragma once
// The best of several runs of a piece of work, in milliseconds.
#include <QElapsedTimer>
#include <algorithm>
#include <vector>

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

// Two measurements taken in pairs, back to back, each first in turn: the machine's speed drifts
// over seconds, so each pair's ratio (a over b) comes from two halves that saw the same machine.
// The figure is the median of the pairs' ratios; the best of each side goes beside it.
struct Pares {
    double razao, melhorA, melhorB;
};

template <class A, class B>
Pares emPares(int pares, A a, B b)
{
    std::vector<double> razoes;
    Pares p{0, 1e18, 1e18};
    for (int i = 0; i < pares; ++i) {
        double va, vb;
        if (i % 2) {
            va = a();
            vb = b();
        } else {
            vb = b();
            va = a();
        }
        razoes.push_back(va / vb);
        p.melhorA = std::min(p.melhorA, va);
        p.melhorB = std::min(p.melhorB, vb);
    }
    std::nth_element(razoes.begin(), razoes.begin() + razoes.size() / 2, razoes.end());
    p.razao = razoes[razoes.size() / 2];
    return p;
}
