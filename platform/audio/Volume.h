#pragma once
// Deck volume in hundredths of a decibel: 0 = full level, -10000 = silent.
#include <cmath>

namespace tavro::audio {

constexpr int kSilentCdB = -10000;

inline int clampCdB(int cdB) { return cdB > 0 ? 0 : (cdB < kSilentCdB ? kSilentCdB : cdB); }

inline float cdBToGain(int cdB)
{
    cdB = clampCdB(cdB);
    if (cdB <= kSilentCdB)
        return 0.0f;
    return float(std::pow(10.0, cdB / 2000.0));
}

inline int gainToCdB(double gain)
{
    if (gain <= 1e-5)
        return kSilentCdB;
    return clampCdB(int(std::lround(2000.0 * std::log10(gain))));
}

} // namespace tavro::audio
