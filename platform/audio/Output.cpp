/*
 * Opens and runs the outputs of a mixer chain: PortAudio is initialised once for the process with
 * ALSA and JACK messages muted, a device is chosen by name, by index or as the default, and a
 * started NullOutput is returned in its place when no device opens or TAVRO_AUDIO=null. Each
 * output owns a Mixer and calls its render(): PortAudio from its device callback, NullOutput from
 * its own thread paced by the steady clock, OfflineOutput whenever render() or a ManualClock
 * advance asks. The real-time outputs switch the mixer's concurrent flag on while their callback
 * may run, which detach() relies on to wait for the callback.
 */
#include "platform/audio/Output.h"

#include <QDebug>
#include <alsa/asoundlib.h>
#include <chrono>
#include <cstdlib>
#include <dlfcn.h>
#include <mutex>
#include <portaudio.h>

namespace tavro::audio {

namespace {

// ALSA's own complaints while PortAudio probes every device it knows of ("unable to open
// slave", "Unknown PCM cards.pcm.rear", ...): the device list and our own message say what
// matters, so they are dropped.
void alsaQuiet(const char*, int, const char*, int, const char*, ...) {}

// JACK's client library, which PortAudio loads for its JACK probe, prints to standard error
// when no JACK server runs ("Cannot connect to server socket", "jack server is not running").
// Its own switches take a quiet function; they are looked up at run time, so that a PortAudio
// built without JACK needs nothing here.
void jackQuiet(const char*) {}

void silenceJack()
{
    using SetFunction = void (*)(void (*)(const char*));
    // Each setter is looked up in the already loaded libraries; when the JACK library is not
    // loaded, dlsym returns null and that setter is skipped.
    for (const char* name : {"jack_set_error_function", "jack_set_info_function"})
        if (auto set = reinterpret_cast<SetFunction>(dlsym(RTLD_DEFAULT, name)))
            set(&jackQuiet);
}

// PortAudio is initialised once for the process, on first use.
bool portAudioReady()
{
    static std::once_flag once;
    static bool ok = false;
    std::call_once(once, [] {
        snd_lib_error_set_handler(&alsaQuiet);
        // The probe must not start a JACK server nor ask the session bus for the card; a
        // running server is still found and used.
        setenv("JACK_NO_START_SERVER", "1", 0);
        setenv("JACK_NO_AUDIO_RESERVATION", "1", 0);
        silenceJack();
        // The result is remembered: a failed initialisation is not retried, and every later caller
        // gets false.
        ok = Pa_Initialize() == paNoError;
    });
    return ok;
}

} // namespace

Output::Output(int sampleRate, QObject* parent) : QObject(parent), mixer_(std::make_unique<Mixer>(sampleRate)) {}

Output::~Output() = default;

QStringList Output::deviceNames()
{
    QStringList names;
    if (!portAudioReady())
        return names;
    const int n = Pa_GetDeviceCount();
    for (int i = 0; i < n; ++i) {
        const PaDeviceInfo* info = Pa_GetDeviceInfo(i);
        // Devices without output channels are left out, so an index into this list is not a
        // PortAudio device index; openIndex() turns it back into a name.
        if (info && info->maxOutputChannels > 0)
            names << QString::fromUtf8(info->name);
    }
    return names;
}

namespace {

// The named device ("" the default) with that latency, else a started null output.
std::unique_ptr<Output> startOrNull(const QString& deviceName, double latencySeconds, int sampleRate, QString* error)
{
    // Built first so that it can be returned on every failure path.
    auto null = std::make_unique<NullOutput>(sampleRate);
    if (qEnvironmentVariable("TAVRO_AUDIO") != QLatin1String("null")) {
        auto pa = std::make_unique<PortAudioOutput>(sampleRate);
        pa->setSuggestedLatency(std::max(0.0, latencySeconds));
        QString why;
        if (pa->start(deviceName, &why))
            return pa;
        // When TAVRO_AUDIO=null asks for silence, no fault is set, so silenceFault() stays empty.
        null->setSilenceFault(why.isEmpty() ? QStringLiteral("nenhuma placa de som encontrada") : why);
        if (error)
            *error = why;
    } else if (error) {
        *error = QStringLiteral("saída de som nula pedida (TAVRO_AUDIO=null)");
    }
    null->start();
    return null;
}

} // namespace

std::unique_ptr<Output> Output::open(const QString& deviceName, int sampleRate, QString* error)
{
    // A latency of 0 makes the stream use the device's own default low latency.
    return startOrNull(deviceName, 0, sampleRate, error);
}

std::unique_ptr<Output> Output::openIndex(int deviceIndex, double latencySeconds, int sampleRate, QString* error)
{
    const QStringList names = deviceIndex >= 0 ? deviceNames() : QStringList();
    // A negative or too-large index gives an empty name, which start() takes as the default
    // device.
    const QString name = deviceIndex >= 0 && deviceIndex < names.size() ? names[deviceIndex] : QString();
    return startOrNull(name, latencySeconds, sampleRate, error);
}

// ---------------------------------------------------------------- offline

OfflineOutput::OfflineOutput(int sampleRate, int blockFrames, QObject* parent)
    : Output(sampleRate, parent), block_(std::max(16, blockFrames))
{
    // One interleaved stereo block; the block size is at least 16 frames.
    buf_.resize(size_t(block_) * Mixer::kChannels);
}

OfflineOutput::~OfflineOutput()
{
    if (clock_)
        clock_->removeDriven(this);
}

void OfflineOutput::render(qint64 frames)
{
    while (frames > 0) {
        // Whole blocks, then the remainder: 600 frames with a 256-frame block are rendered as 256,
        // 256 and 88.
        const int n = int(std::min<qint64>(frames, block_));
        mixer_->render(buf_.data(), n, true);
        if (capture_) {
            // The first block kept after the capture buffer is empty sets its start, so after
            // clearCaptured() the next kept block sets it again.
            if (captured_.empty())
                captureStart_ = rendered_;
            captured_.insert(captured_.end(), buf_.begin(), buf_.begin() + size_t(n) * Mixer::kChannels);
        }
        rendered_ += n;
        frames -= n;
        mixer_->dispatchEvents();
    }
}

void OfflineOutput::followClock(clock::ManualClock* c)
{
    if (clock_)
        clock_->removeDriven(this);
    clock_ = c;
    if (c) {
        baseMs_ = c->elapsedMs();
        // Taken as the base so that the clock's earlier time is not rendered after the fact; only
        // time elapsed from here on is.
        baseFrames_ = rendered_;
        c->addDriven(this);
    }
}

void OfflineOutput::advanceTo(qint64 elapsedMs)
{
    // Computed from the base rather than added step by step, so truncation does not build up: at
    // 48000 Hz, 10 ms past the base targets base plus 480 frames, and a clock that has not moved
    // past what is rendered renders nothing.
    const qint64 target = baseFrames_ + (elapsedMs - baseMs_) * sampleRate() / 1000;
    if (target > rendered_)
        render(target - rendered_);
}

// ---------------------------------------------------------------- null

NullOutput::NullOutput(int sampleRate, int blockFrames, QObject* parent)
    : Output(sampleRate, parent), block_(std::max(16, blockFrames))
{
}

NullOutput::~NullOutput() { stop(); }

void NullOutput::start()
{
    // A second start() while running does nothing.
    if (run_.exchange(true))
        return;
    mixer_->setConcurrent(true);
    thread_ = std::thread([this] {
        std::vector<float> buf(size_t(block_) * Mixer::kChannels);
        using clk = std::chrono::steady_clock;
        const auto start = clk::now();
        // Counting resumes from the previous total, so framesRendered() keeps rising across stop()
        // and start().
        const qint64 base = rendered_.load();
        qint64 blocks = 0;
        while (run_.load()) {
            mixer_->render(buf.data(), block_, false);
            ++blocks;
            rendered_.store(base + blocks * block_);
            // Deadlines from the start, never from the last wake-up: no drift.
            const auto due = start + std::chrono::nanoseconds(blocks * block_ * 1000000000LL / sampleRate());
            std::this_thread::sleep_until(due);
        }
    });
}

void NullOutput::stop()
{
    if (!run_.exchange(false))
        return;
    // The thread is joined before the concurrent flag is cleared, so a detach() cannot stop
    // waiting while a render is still running.
    thread_.join();
    mixer_->setConcurrent(false);
}

// ---------------------------------------------------------------- PortAudio

PortAudioOutput::PortAudioOutput(int sampleRate, QObject* parent) : Output(sampleRate, parent) {}

PortAudioOutput::~PortAudioOutput() { stop(); }

void PortAudioOutput::renderDevice(float* out, unsigned long frames)
{
    mixer_->render(out, int(frames), false);
    rendered_.fetch_add(qint64(frames), std::memory_order_relaxed);
}

namespace {
int paCallback(const void*, void* out, unsigned long frames, const PaStreamCallbackTimeInfo*, PaStreamCallbackFlags,
               void* self)
{
    static_cast<PortAudioOutput*>(self)->renderDevice(static_cast<float*>(out), frames);
    // Returning paContinue keeps the stream running.
    return paContinue;
}
} // namespace

bool PortAudioOutput::start(const QString& deviceName, QString* error)
{
    // A stream already running is stopped and closed before another is opened.
    stop();
    if (!portAudioReady()) {
        if (error)
            *error = QStringLiteral("sistema de som indisponível");
        return false;
    }
    PaDeviceIndex dev = paNoDevice;
    if (deviceName.isEmpty()) {
        dev = Pa_GetDefaultOutputDevice();
    } else {
        const int n = Pa_GetDeviceCount();
        // Up to three passes, ending at the first that finds a device: exact name, then
        // case-insensitive equality, then case-insensitive substring; within a pass the first
        // device in PortAudio's order wins.
        for (int pass = 0; pass < 3 && dev == paNoDevice; ++pass) {
            for (int i = 0; i < n; ++i) {
                const PaDeviceInfo* info = Pa_GetDeviceInfo(i);
                if (!info || info->maxOutputChannels < 1)
                    continue;
                const QString nm = QString::fromUtf8(info->name);
                const bool hit = pass == 0 ? nm == deviceName
                               : pass == 1 ? nm.compare(deviceName, Qt::CaseInsensitive) == 0
                                           : nm.contains(deviceName, Qt::CaseInsensitive);
                if (hit) {
                    dev = i;
                    break;
                }
            }
        }
    }
    const PaDeviceInfo* info = dev == paNoDevice ? nullptr : Pa_GetDeviceInfo(dev);
    // The default device may also be paNoDevice, which lands here with the no-card message.
    if (!info || info->maxOutputChannels < 1) {
        if (error)
            *error = deviceName.isEmpty() ? QStringLiteral("nenhuma placa de som encontrada")
                                          : QStringLiteral("placa de som não encontrada: %1").arg(deviceName);
        return false;
    }
    PaStreamParameters p{};
    p.device = dev;
    p.channelCount = Mixer::kChannels;
    p.sampleFormat = paFloat32;
    p.suggestedLatency = latency_ > 0 ? latency_ : info->defaultLowOutputLatency;
    PaStream* s = nullptr;
    PaError e = Pa_OpenStream(&s, nullptr, &p, sampleRate(), paFramesPerBufferUnspecified, paNoFlag,
                              &paCallback, this);
    if (e == paNoError) {
        // Switched on before the stream starts, since the callback can run as soon as it does;
        // switched off again if starting fails.
        mixer_->setConcurrent(true);
        e = Pa_StartStream(s);
        if (e != paNoError) {
            mixer_->setConcurrent(false);
            Pa_CloseStream(s);
        }
    }
    if (e != paNoError) {
        if (error)
            *error = QStringLiteral("não foi possível abrir a placa de som %1: %2")
                         .arg(QString::fromUtf8(info->name), QString::fromUtf8(Pa_GetErrorText(e)));
        return false;
    }
    // Kept only on success, so stop() after a failed start does nothing.
    stream_ = s;
    device_ = QString::fromUtf8(info->name);
    return true;
}

void PortAudioOutput::stop()
{
    if (!stream_)
        return;
    Pa_StopStream(static_cast<PaStream*>(stream_));
    Pa_CloseStream(static_cast<PaStream*>(stream_));
    stream_ = nullptr;
    // Cleared only after the stream has been stopped and closed, when the callback no longer runs.
    mixer_->setConcurrent(false);
}

} // namespace tavro::audio
