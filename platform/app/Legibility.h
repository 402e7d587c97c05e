#pragma once
// Text colours kept readable on the background they are drawn on. A window gives each kind of
// row its own text colour, and a skin or a selection puts its own background under it: where the
// pair falls below 4.5:1 (the usual bound for body text), the text keeps its hue and saturation
// and moves in lightness, away from the background, just far enough to reach it.
//
// Pure functions of their arguments: any thread.
#include <QColor>
#include <QList>

namespace tavro::app {

// The contrast ratio of two colours, from 1:1 (the same) to 21:1 (black on white), by their
// relative luminance (sRGB).
double contrastRatio(const QColor& a, const QColor& b);

// `text` as it is when it stands out from every colour of `backgrounds` (one colour, or the
// tones of a patterned background) by `minimum`; otherwise the nearest lightness of its hue that
// does (darker on light backgrounds, lighter on dark ones), or black or white when no lightness of
// that hue reaches it. An invalid colour or no background leaves `text` as it is.
QColor legibleOn(const QColor& text, const QList<QColor>& backgrounds, double minimum = 4.5);

// The bound for a colour a control works out for text it draws itself, smoothed. The core of a
// thin stroke is drawn a shade towards its background (a row's purple taken to 4.52:1 on the
// on-air red showed 4.49:1 in its letters): taken to 5:1, the letters still read at 4.5:1.
inline constexpr double smoothedTextContrast = 5.0;

} // namespace tavro::app
