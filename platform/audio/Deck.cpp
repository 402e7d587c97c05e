/*
 * Plays one file or stream per load through a DeckCore attached to an output's mixer; without an
 * output the deck is a probe that opens files only to measure them. The transport calls change the
 * GUI-side state (state_, armed_, loadId_). absorbEngine takes in what the engine did on its own
 * by reading the core's atomics, and many calls run it first. Every load bumps loadId_, and each
 * event carries the id of its load, so receivers can drop events from an older load. Events are
 * queued to the deck's thread, except those that engineNews emits directly.
 */
#include "platform/audio/Deck.h"

#include "platform/audio/DeckCore.h"
#include "platform/audio/Decoder.h"
#include "platform/audio/Output.h"

#include <QMetaObject>
#include <algorithm>
#include <cmath>

namespace tavro::audio {

namespace {
// Ring size for a deck with an output; a probe's core gets only 1024 frames.
constexpr size_t kRingFrames = 1 << 16; // about 1.4 s decoded ahead at 48 kHz
}

Deck::Deck(QString name, Output* output, QObject* parent) : QObject(parent), name_(std::move(name))
{
    setOutput(output);
    if (!core_)
        core_ = std::make_shared<DeckCore>(rate_, 1024);
}

Deck::~Deck()
{
    // The core loses its owner first, then leaves the mixer, and only then is its worker stopped.
    core_->setOwner(nullptr);
    if (output_)
        output_->mixer().detach(core_.get());
    core_->stopWorker();
}

void Deck::setOutput(Output* output)
{
    // The same output again changes nothing; the constructor's first call always passes because
    // core_ is still empty.
    if (core_ && output == output_)
        return;
    // A loaded file is reopened on the new core below; a stream is not, and it goes with the old
    // core.
    const QString held = stream_ ? QString() : fileName_;
    if (core_) {
        core_->setOwner(nullptr);
        if (output_)
            output_->mixer().detach(core_.get());
        core_->stopWorker();
    }
    output_ = output;
    rate_ = output ? output->sampleRate() : 48000;
    // Every output change builds a fresh core at the output's rate, reposts volume and stage gain
    // with no ramp, and clears the transport, arm and load state.
    core_ = std::make_shared<DeckCore>(rate_, output ? kRingFrames : 1024, output && !output->isRealTime());
    core_->setOwner(this);
    core_->postGain(volume_, 0);
    core_->postStage(stage_, 0);
    state_ = Stopped;
    armed_ = false;
    reportedEnd_ = 0xffffffffu;
    fileName_.clear();
    stream_ = false;
    if (output) {
        // A full chain refuses the deck before anything of it runs: the deck is left a probe,
        // and the decks already on the chain never notice.
        if (!output->mixer().attach(core_)) {
            output_ = nullptr;
            rate_ = 48000;
            core_ = std::make_shared<DeckCore>(rate_, 1024);
            core_->postGain(volume_, 0);
            throw DeckOpenError(name_, QString(), QStringLiteral("saída de som sem lugar para mais decks"));
        }
        core_->startWorker();
    }
    // Reopening can throw like any setFileName, which leaves the deck empty on the new output.
    if (!held.isEmpty())
        setFileName(held);
}

void Deck::post(std::function<void()> f, bool direct) const
{
    if (direct) {
        f();
        return;
    }
    // Queued to the deck's thread, so the signal reaches receivers after the current call returns,
    // in posting order.
    QMetaObject::invokeMethod(const_cast<Deck*>(this), std::move(f), Qt::QueuedConnection);
}

void Deck::postState(State from, State to, bool direct) const
{
    if (from == to)
        return;
    // The load id is taken now, not when the event runs, so a later load cannot relabel it.
    const quint64 id = loadId_;
    post([this, id, from, to] { emit const_cast<Deck*>(this)->stateChange(id, int(from), int(to)); }, direct);
}

bool Deck::endedNow() const
{
    // An end counts only if it was marked for the latest request epoch; an end from before a later
    // seek or load does not.
    const uint32_t cur = core_->requestEpoch.load(std::memory_order_acquire);
    return core_->endedEpoch.load(std::memory_order_acquire) == cur;
}

// Takes in what the engine did on its own (an armed start, the end of the file) and
// posts the matching events, each once.
void Deck::absorbEngine(bool direct) const
{
    // First the open of a file loaded asynchronously: a failed one has nothing to end.
    if (pendingFile_)
        const_cast<Deck*>(this)->takeFileOpen(direct);
    // armFiredSeq tells which arm command fired; comparing it with armSeq_ ignores an older arm
    // that has since been replaced.
    if (armed_ && armSeq_ && core_->armFiredSeq.load(std::memory_order_acquire) == armSeq_) {
        armed_ = false;
        const State old = state_;
        state_ = Running;
        postState(old, Running, direct);
        const quint64 id = loadId_;
        post([this, id] { emit const_cast<Deck*>(this)->started(id); }, direct);
    }
    const uint32_t cur = core_->requestEpoch.load(std::memory_order_acquire);
    // An end is reported once per epoch, and only for a running deck.
    if (state_ == Running && reportedEnd_ != cur && core_->endedEpoch.load(std::memory_order_acquire) == cur) {
        reportedEnd_ = cur;
        state_ = Stopped;
        postState(Running, Stopped, direct);
        const quint64 id = loadId_;
        post([this, id] { emit const_cast<Deck*>(this)->ended(id); }, direct);
    }
}

void Deck::engineNews()
{
    // Only the stream open still awaited is taken, and its result is used only if it belongs to
    // the current load.
    if (pendingStream_ && core_->openDoneLoad.load(std::memory_order_acquire) == pendingStream_) {
        const quint64 id = pendingStream_;
        pendingStream_ = 0;
        if (id == loadId_) {
            if (core_->openOk.load()) {
                length_ = std::max<qint64>(0, core_->openNominal.load());
                emit openComplete(id);
                // loadId_ is checked again because a slot of openComplete may already have loaded
                // something else.
                if (autoStart_ && !armed_ && id == loadId_)
                    run();
            } else {
                const QString why = core_->openError;
                fileName_.clear();
                stream_ = false;
                emit openFailed(id, why);
            }
        }
    }
    // Direct emits here, matching the openComplete and openFailed this call emits itself.
    absorbEngine(true);
}

void Deck::takeFileOpen(bool direct)
{
    if (!pendingFile_ || core_->fileOpenLoad.load(std::memory_order_acquire) != pendingFile_)
        return;
    const quint64 id = pendingFile_;
    pendingFile_ = 0;
    if (core_->openOk.load()) {
        length_ = std::max<qint64>(0, core_->openNominal.load());
        post([this, id] { emit openComplete(id); }, direct);
        return;
    }
    const QString why = core_->openError;
    fileName_.clear();
    armed_ = false;
    core_->setTransport(Transport::Stopped);
    // Stopped before the end the decode thread marks is looked at: a file that never opened
    // has no end to report.
    const State old = state_;
    state_ = Stopped;
    postState(old, Stopped, direct);
    post([this, id, why] { emit openFailed(id, why); }, direct);
}

void Deck::releaseForNewLoad()
{
    // Events still owed for the old load are posted first, with its id, before loadId_ moves on.
    absorbEngine();
    if (state_ != Stopped)
        postState(state_, Stopped);
    state_ = Stopped;
    pendingStream_ = 0;
    pendingFile_ = 0;
    ++loadId_;
    length_ = 0;
    seekTarget_ = 0;
    reportedEnd_ = 0xffffffffu;
}

void Deck::setFileName(const QString& path)
{
    if (path.isEmpty()) {
        // Clearing an empty deck with no stream opening does nothing and emits nothing.
        if (fileName_.isEmpty() && !pendingStream_)
            return;
        releaseForNewLoad();
        fileName_.clear();
        stream_ = false;
        if (!isProbe()) {
            core_->setTransport(armed_ ? Transport::Armed : Transport::Stopped, nullptr, 0);
            armed_ = false;
            core_->requestClear(loadId_);
        }
        return;
    }
    // The file opens on the caller's thread, so its length is known before the call returns; only
    // the decoder goes to the core.
    auto dec = std::make_unique<Decoder>();
    Decoder::Options opt;
    opt.sampleRate = rate_;
    opt.channels = kChannels;
    QString why;
    if (!dec->openFile(path, opt, &why)) {
        setFileName(QString()); // the deck stays silent and empty
        throw DeckOpenError(name_, path, why);
    }
    qint64 len = dec->measureFrames();
    // A negative measure means the decoder could not measure; its nominal length is used instead.
    if (len < 0)
        len = dec->nominalFrames();
    releaseForNewLoad();
    fileName_ = path;
    stream_ = false;
    length_ = std::max<qint64>(0, len);
    // A probe only measures: its decoder is dropped here, and the core never sees the file.
    if (!isProbe()) {
        // An armed deck keeps its armed transport through the load, so the new file starts when
        // the arm fires.
        if (!armed_)
            core_->setTransport(Transport::Stopped);
        core_->requestLoad(std::move(dec), loadId_);
    }
    const quint64 id = loadId_;
    post([this, id] { emit openComplete(id); });
    if (autoStart_ && !isProbe() && !armed_)
        run();
}

void Deck::openStream(const QString& url, int timeoutMs)
{
    if (!Decoder::isStreamUrl(url))
        throw DeckOpenError(name_, url, QStringLiteral("endereço não permitido (só http e https)"));
    if (isProbe())
        throw DeckOpenError(name_, url, QStringLiteral("deck sem saída de som"));
    releaseForNewLoad();
    fileName_ = url;
    stream_ = true;
    // The open runs on the decode side; engineNews later reports openComplete or openFailed and
    // starts playing when autoStart is set.
    pendingStream_ = loadId_;
    if (!armed_)
        core_->setTransport(Transport::Stopped);
    core_->requestLoad(std::make_unique<Decoder>(), loadId_, url, timeoutMs);
}

void Deck::loadAndPlay(const QString& path)
{
    if (isProbe())
        throw DeckOpenError(name_, path, QStringLiteral("deck sem saída de som"));
    if (path.isEmpty()) {
        clear();
        return;
    }
    releaseForNewLoad();
    fileName_ = path;
    stream_ = false;
    // Unlike setFileName, this open is asynchronous: the deck is Running at once, and a failed
    // open later turns it Stopped with openFailed through takeFileOpen.
    pendingFile_ = loadId_;
    armed_ = false;
    // The new position first: the callback plays nothing of the previous file, only silence
    // until the new data is there.
    core_->requestLoad(std::make_unique<Decoder>(), loadId_, path, 0, true);
    state_ = Running;
    core_->setTransport(Transport::Running);
    postState(Stopped, Running);
}

qint64 Deck::lengthFrames() const
{
    // The measured length as soon as the decode thread has it, before the owner took the news.
    if (pendingFile_ && core_->fileOpenLoad.load(std::memory_order_acquire) == pendingFile_)
        return core_->openOk.load() ? std::max<qint64>(0, core_->openNominal.load()) : 0;
    // A length the core learnt counts only if it is tagged with the current load; a negative one
    // means unknown.
    if (core_->knownLenLoad.load(std::memory_order_acquire) == loadId_ && loadId_ != 0) {
        const qint64 k = core_->knownLen.load(std::memory_order_relaxed);
        if (k >= 0)
            return k;
    }
    return length_;
}

qint64 Deck::positionFrames() const
{
    if (!hasFile())
        return 0;
    if (isProbe())
        return seekTarget_;
    const uint32_t cur = core_->requestEpoch.load(std::memory_order_acquire);
    if (core_->endedEpoch.load(std::memory_order_acquire) == cur)
        return lengthFrames(); // at the end the position is the length, exactly
    // Until the reader has caught up with the latest seek or load, the target is shown, so the
    // position does not jump back to the old place.
    if (core_->readerEpoch.load(std::memory_order_acquire) != cur)
        return seekTarget_;
    const qint64 len = lengthFrames();
    const qint64 pos = core_->position.load(std::memory_order_acquire);
    // A stream with no known length reports its raw position; otherwise the position is capped at
    // the length.
    return stream_ && len == 0 ? pos : std::min(pos, len);
}

double Deck::duration() const { return double(lengthFrames()) / double(rate_); }

double Deck::currentPosition() const { return double(positionFrames()) / double(rate_); }

void Deck::setCurrentPosition(double seconds)
{
    if (!hasFile() || stream_ || !std::isfinite(seconds))
        return;
    absorbEngine();
    // Rounds to the nearest frame within 0..length: 2.5 s at 48000 Hz is frame 120000.
    const qint64 frame = std::clamp<qint64>(qint64(std::llround(seconds * rate_)), 0, lengthFrames());
    seekTarget_ = frame;
    if (!isProbe())
        core_->requestSeek(frame);
}

int Deck::volume() const
{
    // While a ramp is still running, the core's current level is shown; once gainDoneSeq reaches
    // rampSeq_, the target is.
    if (rampSeq_ && core_->gainDoneSeq.load(std::memory_order_acquire) != rampSeq_)
        return core_->currentCdB.load(std::memory_order_relaxed);
    return volume_;
}

void Deck::setVolume(int cdB)
{
    volume_ = clampCdB(cdB);
    rampSeq_ = 0;
    core_->postGain(volume_, 0);
}

void Deck::rampVolume(int targetCdB, int ms)
{
    // 500 ms at 48000 Hz is 24000 frames; with no frames, on a probe, or on a deck that is not
    // running, the volume jumps straight to the target.
    const qint64 frames = qint64(ms) * rate_ / 1000;
    if (frames <= 0 || isProbe() || state() != Running) {
        setVolume(targetCdB);
        return;
    }
    volume_ = clampCdB(targetCdB);
    rampSeq_ = core_->postGain(volume_, frames);
}

int Deck::stageGain() const
{
    if (stageSeq_ && core_->stageDoneSeq.load(std::memory_order_acquire) != stageSeq_)
        return core_->currentStage.load(std::memory_order_relaxed);
    return stage_;
}

void Deck::setStageGain(int level, int rampMs)
{
    stage_ = std::clamp(level, 0, kStageMax);
    // As with the volume, only a running deck with at least one frame ramps; otherwise stageGain()
    // reports stage_ at once.
    const qint64 frames = qint64(std::max(0, rampMs)) * rate_ / 1000;
    const bool ramp = frames > 0 && !isProbe() && state() == Running;
    const uint32_t seq = core_->postStage(stage_, ramp ? frames : 0);
    stageSeq_ = ramp ? seq : 0;
}

void Deck::run()
{
    if (!hasFile() || isProbe())
        return;
    absorbEngine();
    if (armed_)
        armed_ = false;
    if (state_ == Running)
        return;
    // A file played to its end starts again from the beginning.
    if (endedNow()) {
        seekTarget_ = 0;
        core_->requestSeek(0);
    }
    const State old = state_;
    state_ = Running;
    core_->setTransport(Transport::Running);
    postState(old, Running);
}

void Deck::pause()
{
    absorbEngine();
    if (armed_) {
        armed_ = false;
        // A pending arm is dropped and the transport goes back to what state_ says, even on a deck
        // that is not running.
        core_->setTransport(state_ == Paused ? Transport::Paused : Transport::Stopped);
    }
    if (state_ != Running)
        return;
    state_ = Paused;
    core_->setTransport(Transport::Paused);
    postState(Running, Paused);
}

void Deck::stop()
{
    absorbEngine();
    armed_ = false;
    const State old = state_;
    state_ = Stopped;
    core_->setTransport(Transport::Stopped);
    // Files rewind to the start on stop; streams and probes do not seek.
    if (hasFile() && !stream_ && !isProbe()) {
        seekTarget_ = 0;
        core_->requestSeek(0);
    }
    postState(old, Stopped);
}

Deck::State Deck::state() const
{
    absorbEngine();
    return state_;
}

void Deck::armStartAt(Deck& other, qint64 frame)
{
    if (isProbe() || &other == this)
        return;
    absorbEngine();
    // A running deck is marked Paused here, and the Armed transport then takes over.
    if (state_ == Running) {
        state_ = Paused;
        postState(Running, Paused);
    }
    if (hasFile() && endedNow()) {
        seekTarget_ = 0;
        core_->requestSeek(0);
    }
    bool known = false;
    // Holding the other core's shared_ptr, once per core, keeps that core alive even if the other
    // deck builds a new one in setOutput.
    for (auto& r : armRefs_)
        known = known || r == other.core_;
    if (!known)
        armRefs_.push_back(other.core_); // the callback may look at it until it takes a new command
    armed_ = true;
    // The returned sequence identifies this arm for absorbEngine; a negative frame becomes 0.
    armSeq_ = core_->setTransport(Transport::Armed, other.core_.get(), std::max<qint64>(0, frame));
}

void Deck::armStartAtSeconds(Deck& other, double seconds)
{
    // Converted at this deck's rate: 1.5 s at 44100 Hz is frame 66150.
    armStartAt(other, qint64(std::llround(seconds * rate_)));
}

void Deck::cancelArm()
{
    absorbEngine();
    if (!armed_)
        return;
    armed_ = false;
    core_->setTransport(state_ == Paused ? Transport::Paused : Transport::Stopped);
}

bool Deck::isArmed() const
{
    absorbEngine();
    return armed_;
}

} // namespace tavro::audio
