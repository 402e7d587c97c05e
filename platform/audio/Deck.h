#pragma once
// A deck: one file (or network stream) at a time, played on an output chain.
//
// What the players rely on:
// - setFileName(path) opens the file at once; a file that cannot be opened throws
//   DeckOpenError naming the deck and leaves the deck empty. "" releases the deck.
// - openComplete(loadId) follows every successful open, queued to the owner thread;
//   stateChange(loadId, old, new) and ended(loadId) likewise. loadId() changes with
//   every file, so an event of a replaced file is recognised by its tag: the stop of a
//   replaced file is never reported as the end of the new one.
// - duration() == selectionEnd() is the true decoded length; at the end of the file
//   currentPosition() equals it exactly and the state becomes Stopped.
// - volume in hundredths of a dB (0 full, -10000 silent), kept across files.
// - A deck without an output is a probe: it opens and measures, never plays.
// - armStartAt() starts the deck on an exact frame of another deck's position (same
//   output: sample-exact); rampVolume() moves the level along a straight line in dB.
// - loadAndPlay(path), called on the owner thread like every command, is the asynchronous form
//   of setFileName + run for a file (an arm is dropped: the file starts now): the owner
//   thread only hands the path over; the decode thread opens and measures the file and the
//   deck sounds from the file's first frame as soon as its data is there (offline: at the
//   next block, whose first frame is the file's first). The state is Running at once; the
//   length is 0 until the open is done. openComplete(loadId) follows a good open; a file that
//   cannot be opened gives openFailed(loadId, reason) instead (queued to the owner thread as
//   the other events), never ended, and leaves the deck empty and Stopped. A probe throws
//   DeckOpenError (it has no decode thread).
// - A deck the output's chain cannot take (it is full) throws DeckOpenError and is left a
//   probe; the decks already on the chain go on untouched.
#include "platform/audio/DeckError.h"

#include <QObject>
#include <QString>
#include <memory>
#include <vector>

namespace tavro::audio {

class DeckCore;
class Output;

class Deck : public QObject {
    Q_OBJECT
public:
    // The play states of the control the players were written for.
    enum State { Stopped = 0, Paused = 1, Running = 2 };
    Q_ENUM(State)

    explicit Deck(QString name, Output* output = nullptr, QObject* parent = nullptr);
    ~Deck() override;

    QString name() const { return name_; }
    Output* output() const { return output_; }
    // Moves the deck to another output (or none: a probe). A file held is opened anew, stopped.
    void setOutput(Output* output);
    bool isProbe() const { return output_ == nullptr; }
    int sampleRate() const { return rate_; }

    QString fileName() const { return fileName_; }
    void setFileName(const QString& path);
    void clear() { setFileName(QString()); }
    bool hasFile() const { return !fileName_.isEmpty(); }
    // An http or https stream, opened on the decode thread with a time-out: openComplete
    // or openFailed follows. Any other address throws DeckOpenError.
    void openStream(const QString& url, int timeoutMs = 10000);
    bool isStream() const { return stream_; }
    // Opens the file on the decode thread and plays it from its start when ready (see above).
    void loadAndPlay(const QString& path);

    bool autoStart() const { return autoStart_; }
    void setAutoStart(bool on) { autoStart_ = on; }

    double duration() const;
    double selectionEnd() const { return duration(); }
    double currentPosition() const;
    void setCurrentPosition(double seconds);
    qint64 lengthFrames() const;
    qint64 positionFrames() const;

    int volume() const;
    void setVolume(int cdB);
    void rampVolume(int targetCdB, int ms);
    // The gain stage after the volume, as the cart's volume component: a linear amplitude
    // on 0..32768 with 16384 as unity (kStageUnity), kept across files. With rampMs the
    // level moves along a straight line in amplitude while the deck runs (a stopped deck
    // takes it at once); stageGain() reads the level reached.
    int stageGain() const;
    void setStageGain(int level, int rampMs = 0);

    void run();
    void pause();
    void stop();
    State state() const;

    // Start when other's position reaches frame (frames at this deck's rate). Loading a
    // file keeps the arm (the file then waits for it instead of starting by itself).
    void armStartAt(Deck& other, qint64 frame);
    void armStartAtSeconds(Deck& other, double seconds);
    void cancelArm();
    bool isArmed() const;

    quint64 loadId() const { return loadId_; }

signals:
    void openComplete(quint64 loadId);
    void openFailed(quint64 loadId, const QString& reason);
    void stateChange(quint64 loadId, int oldState, int newState);
    void ended(quint64 loadId);
    // An armed deck started.
    void started(quint64 loadId);

private:
    Q_INVOKABLE void engineNews();
    // direct: emit now (already in a queued delivery), else post.
    void absorbEngine(bool direct = false) const;
    void post(std::function<void()> f, bool direct = false) const;
    void postState(State from, State to, bool direct = false) const;
    void releaseForNewLoad();
    // Takes in the result of loadAndPlay's open once the decode thread has it.
    void takeFileOpen(bool direct);
    bool endedNow() const;

    QString name_;
    Output* output_ = nullptr;
    int rate_ = 48000;
    std::shared_ptr<DeckCore> core_;
    std::vector<std::shared_ptr<DeckCore>> armRefs_;

    QString fileName_;
    bool stream_ = false;
    bool autoStart_ = true;
    quint64 loadId_ = 0;
    quint64 pendingStream_ = 0;
    quint64 pendingFile_ = 0;
    qint64 length_ = 0;
    qint64 seekTarget_ = 0;
    int volume_ = 0;
    uint32_t rampSeq_ = 0;
    int stage_ = 16384;
    uint32_t stageSeq_ = 0;

    mutable State state_ = Stopped;
    mutable bool armed_ = false;
    mutable uint32_t armSeq_ = 0;
    mutable uint32_t reportedEnd_ = 0xffffffffu;
};

} // namespace tavro::audio
