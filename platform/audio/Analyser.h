#pragma once
// Level meters and a spectrum of what an output plays, read from its tap on the GUI
// thread (never in the callback). Per channel: the peak of the frames played since the
// last update, in steps down from a peak (a meter jumps up and falls back slowly), and
// the spectrum of the latest frames in log-spaced bands. The FFT plan is made once, when
// the analyser is made; update() only runs it.
#include "platform/audio/Tap.h"

#include <memory>
#include <vector>

namespace tavro::audio {

class Analyser {
public:
    struct Config {
        int fftSize = 1024;       // frames per transform (a power of two)
        int bands = 16;           // log-spaced bands per channel
        double lowHz = 40.0;      // first band's lower edge
        double highHz = 16000.0;  // last band's upper edge (at most half the rate)
        double gainDb = 3.0;      // added to the spectrum's magnitudes
        double floorDb = -60.0;   // a level at or below the floor shows 0
        float fallPerUpdate = 0.04f; // how far a level falls in one update (of the full scale)
    };

    Analyser(const OutputTap& tap, int sampleRate);
    Analyser(const OutputTap& tap, int sampleRate, const Config& config);
    ~Analyser();
    Analyser(const Analyser&) = delete;
    Analyser& operator=(const Analyser&) = delete;

    // Reads the tap and moves levels and bands (GUI thread).
    void update();
    // Everything back to 0 (a stopped player).
    void reset();

    // 0..1 on the meter's scale (floorDb to 0 dB full scale).
    float level(int channel) const { return level_[channel & 1]; }
    // Peak of the last update, linear (1 = full scale), before the fall.
    float peak(int channel) const { return peak_[channel & 1]; }
    // 0..1 per band on the same scale.
    const std::vector<float>& bands(int channel) const { return bands_[channel & 1]; }
    int bandCount() const { return cfg_.bands; }
    const Config& config() const { return cfg_; }

private:
    float scale(double linear) const;

    const OutputTap& tap_;
    int rate_;
    Config cfg_;
    uint64_t lastWritten_ = 0;
    std::vector<float> frames_;          // latest frames read from the tap (interleaved)
    std::vector<float> window_;          // Hann window
    std::vector<int> bandFirst_, bandLast_; // bins of each band
    float level_[2] = {0, 0};
    float peak_[2] = {0, 0};
    std::vector<float> bands_[2];
    struct Fft;
    std::unique_ptr<Fft> fft_;
};

} // namespace tavro::audio
