#pragma once
// Where a chain of decks sounds: a PortAudio device by name, a null output that keeps
// real time on a machine without a sound card, or an offline output that renders into
// memory as fast as it can (tests, benchmarks), driven by hand or by a ManualClock.
#include "platform/audio/Mixer.h"
#include "platform/clock/Clock.h"

#include <QObject>
#include <QStringList>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace tavro::audio {

class Output : public QObject {
    Q_OBJECT
public:
    ~Output() override;

    int sampleRate() const { return mixer_->sampleRate(); }
    Mixer& mixer() { return *mixer_; }
    virtual QString name() const = 0;
    virtual bool isRealTime() const = 0;
    // Frames rendered since the output was created.
    virtual qint64 framesRendered() const = 0;
    // Why nothing played here is heard though a sound device was wanted (none could be opened
    // and a null output stands in for it); empty when it sounds, or when silence was asked for
    // (TAVRO_AUDIO=null: a test, a demonstration without sound).
    virtual QString silenceFault() const { return {}; }

    // Names of the output devices of the machine (empty without a sound card).
    static QStringList deviceNames();
    // The device of that name (the default device for an empty name), started; when the
    // machine has no usable device, a started NullOutput. *error says why it fell back.
    static std::unique_ptr<Output> open(const QString& deviceName, int sampleRate = 48000,
                                        QString* error = nullptr);
    // The device at that index of deviceNames() (-1, or an index past the list: the default
    // device), asked for a latency of latencySeconds (0: the device's own low latency),
    // started; when the machine has no usable device, a started NullOutput.
    static std::unique_ptr<Output> openIndex(int deviceIndex, double latencySeconds, int sampleRate = 48000,
                                             QString* error = nullptr);

protected:
    explicit Output(int sampleRate, QObject* parent = nullptr);
    std::unique_ptr<Mixer> mixer_;
};

// Renders on demand into memory. Not real time: a deck whose data is late is waited for.
class OfflineOutput : public Output, public clock::Driven {
    Q_OBJECT
public:
    explicit OfflineOutput(int sampleRate = 48000, int blockFrames = 256, QObject* parent = nullptr);
    ~OfflineOutput() override;

    QString name() const override { return QStringLiteral("offline"); }
    bool isRealTime() const override { return false; }
    qint64 framesRendered() const override { return rendered_; }

    // Renders frames more (events of the decks are posted after each block).
    void render(qint64 frames);
    // Keeps what is rendered from now on (interleaved stereo), or stops keeping it.
    void setCapture(bool on) { capture_ = on; }
    const std::vector<float>& captured() const { return captured_; }
    void clearCaptured() { captured_.clear(); }
    // The frame index in captured() of the output frame rendered as frame f.
    qint64 captureStart() const { return captureStart_; }

    // Follows a manual clock: every advance renders up to the clock's time.
    void followClock(clock::ManualClock* clock);
    void advanceTo(qint64 elapsedMs) override;

private:
    int block_;
    qint64 rendered_ = 0;
    bool capture_ = false;
    qint64 captureStart_ = 0;
    std::vector<float> captured_;
    std::vector<float> buf_;
    clock::ManualClock* clock_ = nullptr;
    qint64 baseMs_ = 0;
    qint64 baseFrames_ = 0;
};

// Keeps real time with no device: a thread renders one block per block period.
class NullOutput : public Output {
    Q_OBJECT
public:
    explicit NullOutput(int sampleRate = 48000, int blockFrames = 512, QObject* parent = nullptr);
    ~NullOutput() override;

    QString name() const override { return QStringLiteral("null"); }
    bool isRealTime() const override { return true; }
    qint64 framesRendered() const override { return rendered_.load(); }
    int blockFrames() const { return block_; }
    QString silenceFault() const override { return fault_; }
    // It stands in for the device that could not be opened, for this reason.
    void setSilenceFault(const QString& why) { fault_ = why; }

    void start();
    void stop();

private:
    int block_;
    std::atomic<qint64> rendered_{0};
    std::atomic<bool> run_{false};
    std::thread thread_;
    QString fault_;
};

// One PortAudio stream on a device, stereo float at the mixer's rate.
class PortAudioOutput : public Output {
    Q_OBJECT
public:
    PortAudioOutput(int sampleRate = 48000, QObject* parent = nullptr);
    ~PortAudioOutput() override;

    // Opens and starts the device of that name (exact, else case-insensitive, else the
    // first whose name contains it); "" is the default device.
    bool start(const QString& deviceName, QString* error = nullptr);
    void stop();
    // The latency asked of the device at the next start (0: its own low latency).
    void setSuggestedLatency(double seconds) { latency_ = seconds; }

    QString name() const override { return device_; }
    bool isRealTime() const override { return true; }
    qint64 framesRendered() const override { return rendered_.load(); }

    // The device callback's work (PortAudio's thread).
    void renderDevice(float* out, unsigned long frames);

private:
    void* stream_ = nullptr;
    QString device_;
    std::atomic<qint64> rendered_{0};
    double latency_ = 0;
};

} // namespace tavro::audio
