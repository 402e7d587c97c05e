#pragma once
// How legible the text drawn in part of a picture is, read the way a person sees it: the
// background is the colour most pixels have, the text what the second pixel that stands out most
// from it shows (one stray pixel is not text). Anti-aliased edges only lower the measure.
#include "platform/app/Legibility.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QList>
#include <QRect>

#include <algorithm>
#include <utility>

namespace tavro::test {

struct LeituraTexto {
    bool temTexto = false;
    double razao = 21;
    QRgb texto = 0, fundo = 0;
};

// The text of `area` of `img` (RGB32) against its background.
inline LeituraTexto leTexto(const QImage& img, const QRect& area)
{
    LeituraTexto l;
    const QRect r = area & img.rect();
    if (r.width() < 3 || r.height() < 3)
        return l;
    QHash<QRgb, int> conta;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const auto* linha = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = r.left(); x <= r.right(); ++x)
            ++conta[linha[x] | 0xff000000u];
    }
    int maior = 0;
    for (auto it = conta.cbegin(); it != conta.cend(); ++it)
        if (it.value() > maior) {
            maior = it.value();
            l.fundo = it.key();
        }
    QList<std::pair<double, QRgb>> destaques;
    for (auto it = conta.cbegin(); it != conta.cend(); ++it)
        if (it.key() != l.fundo)
            for (int n = 0; n < std::min(it.value(), 2); ++n)
                destaques.append({tavro::app::contrastRatio(QColor(it.key()), QColor(l.fundo)), it.key()});
    if (destaques.size() < 2)
        return l;
    std::partial_sort(destaques.begin(), destaques.begin() + 2, destaques.end(),
                      [](const auto& a, const auto& b) { return a.first > b.first; });
    l.razao = destaques[1].first;
    l.texto = destaques[1].second;
    l.temTexto = l.razao > 1.05;
    return l;
}

} // namespace tavro::test
