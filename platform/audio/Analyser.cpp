/*
 * Computes per-channel meter levels and log-spaced spectrum bands from the latest interleaved
 * stereo frames of an OutputTap. The constructor fixes everything that depends on the FFT size:
 * the power-of-two size itself, the Hann window, each band's bin range and the FFTW plan. update()
 * takes the peaks of the frames written since the last call, runs the latest fftSize frames of
 * each channel through the plan, and lets each value fall by fallPerUpdate unless the new one is
 * higher.
 */
#include "platform/audio/Analyser.h"

#include <algorithm>
#include <cmath>
#include <fftw3.h>

namespace tavro::audio {

// Owns buffers from fftwf_malloc (aligned as FFTW wants) and a real-to-complex plan bound to them,
// giving n/2+1 bins; each run reads in and writes out, so in is refilled before every execute.
struct Analyser::Fft {
    float* in = nullptr;
    fftwf_complex* out = nullptr;
    fftwf_plan plan = nullptr;
    explicit Fft(int n)
    {
        in = static_cast<float*>(fftwf_malloc(sizeof(float) * size_t(n)));
        out = static_cast<fftwf_complex*>(fftwf_malloc(sizeof(fftwf_complex) * size_t(n / 2 + 1)));
        plan = fftwf_plan_dft_r2c_1d(n, in, out, FFTW_ESTIMATE);
    }
    ~Fft()
    {
        if (plan)
            fftwf_destroy_plan(plan);
        fftwf_free(in);
        fftwf_free(out);
    }
};

Analyser::Analyser(const OutputTap& tap, int sampleRate) : Analyser(tap, sampleRate, Config{}) {}

Analyser::Analyser(const OutputTap& tap, int sampleRate, const Config& config)
    : tap_(tap), rate_(std::max(1, sampleRate)), cfg_(config)
{
    // Gives the smallest power of two from 64 up that reaches fftSize, but not past half the tap's
    // capacity: fftSize 1000 gives 1024, while a capacity of 1024 stops it at 512.
    int n = 64;
    while (n < cfg_.fftSize && n < int(tap.capacity() / 2))
        n <<= 1;
    cfg_.fftSize = n;
    cfg_.bands = std::max(1, cfg_.bands);
    frames_.assign(size_t(std::max<size_t>(size_t(n), tap.capacity() / 2)) * 2, 0.0f);
    window_.resize(size_t(n));
    for (int i = 0; i < n; ++i)
        window_[size_t(i)] = float(0.5 - 0.5 * std::cos(2.0 * M_PI * i / (n - 1)));
    // Log-spaced band edges over the bins; every band has at least one bin.
    const double binHz = double(rate_) / n;
    const double hi = std::min(cfg_.highHz, rate_ / 2.0);
    // At 48000 Hz with n 1024, a bin is 46.875 Hz and hi is 16000; lo is raised from 40 to 46.875
    // because it cannot lie below one bin.
    const double lo = std::clamp(cfg_.lowHz, binHz, hi);
    for (int b = 0; b < cfg_.bands; ++b) {
        const double f0 = lo * std::pow(hi / lo, double(b) / cfg_.bands);
        const double f1 = lo * std::pow(hi / lo, double(b + 1) / cfg_.bands);
        // Band 0 then spans 46.875 to about 67.5 Hz, so first = floor(1.0) = 1 and last =
        // ceil(1.44) − 1 = 1, one bin; bin 0 is never used.
        const int first = std::clamp(int(std::floor(f0 / binHz)), 1, n / 2);
        const int last = std::clamp(std::max(first, int(std::ceil(f1 / binHz)) - 1), first, n / 2);
        bandFirst_.push_back(first);
        bandLast_.push_back(last);
    }
    bands_[0].assign(size_t(cfg_.bands), 0.0f);
    bands_[1].assign(size_t(cfg_.bands), 0.0f);
    fft_ = std::make_unique<Fft>(n);
    // Starting from what the tap has already written means the first update sees no fresh frames.
    lastWritten_ = tap.written();
}

Analyser::~Analyser() = default;

float Analyser::scale(double linear) const
{
    if (linear <= 0)
        return 0.0f;
    const double db = 20.0 * std::log10(linear);
    // Maps the floor to 0 and 0 dB to 1, linear in dB: with floorDb −60, a peak of 0.1 (−20 dB)
    // gives 40/60 ≈ 0.67.
    return float(std::clamp((db - cfg_.floorDb) / -cfg_.floorDb, 0.0, 1.0));
}

void Analyser::reset()
{
    level_[0] = level_[1] = peak_[0] = peak_[1] = 0;
    std::fill(bands_[0].begin(), bands_[0].end(), 0.0f);
    std::fill(bands_[1].begin(), bands_[1].end(), 0.0f);
    lastWritten_ = tap_.written();
}

void Analyser::update()
{
    const int n = cfg_.fftSize;
    const uint64_t written = tap_.written();
    // Counts the frames written since the last update, capped at what frames_ holds; the read asks
    // for at least n so the spectrum gets a full window when the tap has one.
    const int fresh = int(std::min<uint64_t>(written - lastWritten_, frames_.size() / 2));
    lastWritten_ = written;
    const int want = std::max(n, fresh);
    const int got = tap_.readLatest(frames_.data(), want);
    const float* end = frames_.data() + size_t(got) * 2;

    // Peaks of what was played since the last update.
    for (int c = 0; c < 2; ++c) {
        float p = 0;
        // Channel c is every other float from offset c; only the last min(fresh, got) frames,
        // those new since the last update, count for the peak.
        for (const float* s = end - size_t(std::min(fresh, got)) * 2 + c; s < end; s += 2)
            p = std::max(p, std::fabs(*s));
        peak_[c] = p;
        // A higher value shows at once, otherwise the level falls: from 0.8 with silence it reads
        // 0.76 next.
        level_[c] = std::max(scale(p), level_[c] - cfg_.fallPerUpdate);
    }

    // The spectrum of the latest n frames (silence before the first ones).
    const double norm = 2.0 / (n * 0.5) * std::pow(10.0, cfg_.gainDb / 20.0);
    for (int c = 0; c < 2; ++c) {
        const int have = std::min(got, n);
        const float* src = end - size_t(have) * 2 + c;
        // With fewer than n frames, the frames go at the end of the buffer and zeros pad the
        // front, so the newest frame is always last.
        std::fill(fft_->in, fft_->in + (n - have), 0.0f);
        for (int i = 0; i < have; ++i)
            fft_->in[n - have + i] = src[size_t(i) * 2] * window_[size_t(n - have + i)];
        fftwf_execute(fft_->plan);
        for (int b = 0; b < cfg_.bands; ++b) {
            double m = 0;
            for (int k = bandFirst_[size_t(b)]; k <= bandLast_[size_t(b)]; ++k)
                m = std::max(m, std::hypot(double(fft_->out[k][0]), double(fft_->out[k][1])));
            float& v = bands_[c][size_t(b)];
            v = std::max(scale(m * norm), v - cfg_.fallPerUpdate);
        }
    }
}

} // namespace tavro::audio
