#include "platform/app/Legibility.h"

#include <algorithm>
#include <cmath>

namespace tavro::app {

namespace {

double luminance(const QColor& c)
{
    const auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = c.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
}

double worstContrast(const QColor& text, const QList<QColor>& backgrounds)
{
    double worst = 21;
    for (const QColor& b : backgrounds)
        worst = std::min(worst, contrastRatio(text, b));
    return worst;
}

} // namespace

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor legibleOn(const QColor& text, const QList<QColor>& backgrounds, double minimum)
{
    QList<QColor> valid;
    for (const QColor& b : backgrounds)
        if (b.isValid())
            valid << b;
    if (!text.isValid() || valid.isEmpty() || worstContrast(text, valid) >= minimum)
        return text;
    // Darker on a background that black stands out from more than white does, else lighter.
    const bool darker = worstContrast(Qt::black, valid) >= worstContrast(Qt::white, valid);
    const QColor hsl = text.toHsl();
    const float hue = hsl.hslHueF(), saturation = hsl.hslSaturationF(), lightness = hsl.lightnessF();
    // Lightness only ever moves away from the background, so contrast grows with each step:
    // the first step that reaches the bound is the nearest colour that does.
    for (int step = 1; step <= 100; ++step) {
        const float l = darker ? lightness * (1.0f - step / 100.0f) : lightness + (1.0f - lightness) * step / 100.0f;
        QColor candidate = QColor::fromHslF(hue, saturation, l, text.alphaF()).toRgb();
        if (worstContrast(candidate, valid) >= minimum)
            return candidate;
    }
    QColor extreme = darker ? QColor(Qt::black) : QColor(Qt::white);
    extreme.setAlphaF(text.alphaF());
    return extreme;
}

} // namespace tavro::app
