#pragma once
// The one source of time of a program: the time of day, timers, and minute and hour
// events. Everything that depends on time takes a Clock, so that tests can run on a
// ManualClock and move time by hand.
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <functional>
#include <mutex>
#include <vector>

class QTimer;

namespace tavro::clock {

class Clock;

// A timer of a Clock. An interval of 0 or less never fires (as the timers the
// programs were written for): a 0 ms timer is "off" even when enabled.
class Timer : public QObject {
    Q_OBJECT
public:
    ~Timer() override;

    int interval() const { return interval_; }
    void setInterval(int ms);
    bool isSingleShot() const { return singleShot_; }
    void setSingleShot(bool on) { singleShot_ = on; }

    void start();
    void start(int ms) { setInterval(ms); start(); }
    void stop();
    bool isActive() const { return active_; }
    void setEnabled(bool on) { on ? start() : stop(); }
    bool isEnabled() const { return active_; }

signals:
    void timeout();

protected:
    explicit Timer(QObject* parent) : QObject(parent) {}
    // Called whenever the timer (re)starts with a positive interval, or stops.
    virtual void schedule() = 0;
    virtual void unschedule() = 0;
    // Called by the clock when the timer is due.
    void fire();

    int interval_ = 0;
    bool singleShot_ = false;
    bool active_ = false;

    friend class SystemClock;
    friend class ManualClock;
};

// Something the ManualClock drives along with its own time (the offline audio output).
class Driven {
public:
    virtual ~Driven() = default;
    // Bring the driven thing up to the clock's elapsed time, in milliseconds since the
    // clock was created.
    virtual void advanceTo(qint64 elapsedMs) = 0;
};

class Clock : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The time of day.
    virtual QDateTime now() const = 0;
    // Milliseconds since the clock was created; never goes back.
    virtual qint64 elapsedMs() const = 0;
    // A new timer, stopped, owned by parent (or by the caller when parent is null).
    virtual Timer* createTimer(QObject* parent = nullptr) = 0;

    // Calls f once, after ms, unless context is destroyed first. ms <= 0 calls it from
    // the event loop, as soon as possible.
    void singleShot(int ms, QObject* context, std::function<void()> f);

signals:
    // At the start of every minute of the time of day; hourChanged also at the start of
    // every hour (after minuteChanged).
    void minuteChanged(const QDateTime& now);
    void hourChanged(const QDateTime& now);
};

// The real clock: QDateTime and precise QTimers on the event loop of the owner thread.
class SystemClock : public Clock {
    Q_OBJECT
public:
    explicit SystemClock(QObject* parent = nullptr);
    QDateTime now() const override;
    qint64 elapsedMs() const override;
    Timer* createTimer(QObject* parent = nullptr) override;

private:
    void armMinute();
    qint64 startMs_ = 0;
    QTimer* minuteTimer_ = nullptr;
    int lastMinute_ = -1;
};

// A clock that stands still until advance() moves it. Timers fire in the order of their
// due times (then in the order they were started), posted events are delivered after
// each step, and registered Driven objects are brought up to each step before its timers
// fire, so audio rendered offline and timers stay in step.
class ManualClock : public Clock {
    Q_OBJECT
public:
    explicit ManualClock(QDateTime start = QDateTime(QDate(2024, 1, 1), QTime(8, 0, 0)),
                         QObject* parent = nullptr);
    ~ManualClock() override;

    QDateTime now() const override;
    qint64 elapsedMs() const override { return elapsed_; }
    Timer* createTimer(QObject* parent = nullptr) override;

    // Moves time forward by ms, firing every timer and minute event that falls due.
    void advance(qint64 ms);
    // Advances in steps of stepMs until pred() holds or maxMs have passed; true when pred() held.
    bool advanceUntil(const std::function<bool()>& pred, qint64 maxMs, qint64 stepMs = 10);

    void addDriven(Driven* d);
    void removeDriven(Driven* d);

private:
    class ManualTimer;
    void stepTo(qint64 t);
    void deliverPosted();

    QDateTime start_;
    qint64 elapsed_ = 0;
    quint64 sequence_ = 0;
    std::vector<ManualTimer*> timers_;
    std::vector<Driven*> driven_;
    bool advancing_ = false;
    qint64 minuteAt_ = -1; // elapsed time of the next minute boundary
    // The time of day at nowAt_: a local time costs a time zone look-up (a stat of the zone
    // file) and is asked for many times at each step.
    mutable std::mutex nowMutex_;
    mutable qint64 nowAt_ = -1;
    mutable QDateTime now_;
};

} // namespace tavro::clock
