/*
 * Implements the timer base shared by both clocks, the real clock on QTimer and a process-wide
 * monotonic timer, and the hand-driven clock for tests. A Timer keeps its interval, single-shot
 * flag and active state itself and asks its subclass to schedule or unschedule whenever these
 * change; the clock calls fire() when it is due. SystemTimer hands the wait to a QTimer.
 * ManualTimer only records a due time and a sequence number, which ManualClock::advance scans to
 * pick the next timer.
 */
#include "platform/clock/Clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <limits>

namespace tavro::clock {

// ---------------------------------------------------------------- Timer

Timer::~Timer() = default;

void Timer::setInterval(int ms)
{
    interval_ = ms;
    if (active_) {
        unschedule();
        // An active timer with an interval of 0 or less stays active but is not scheduled, so it
        // never fires until a positive interval is set.
        if (interval_ > 0)
            schedule();
    }
}

void Timer::start()
{
    // Restarting counts the interval from now; the old schedule is dropped first.
    if (active_)
        unschedule();
    active_ = true;
    if (interval_ > 0)
        schedule();
}

void Timer::stop()
{
    if (!active_)
        return;
    active_ = false;
    unschedule();
}

void Timer::fire()
{
    if (!active_)
        return;
    // A single-shot timer is marked inactive before timeout() is emitted, so a handler sees
    // isActive() false and may start it again.
    if (singleShot_) {
        active_ = false;
        unschedule();
    }
    emit timeout();
}

void Clock::singleShot(int ms, QObject* context, std::function<void()> f)
{
    if (ms <= 0) {
        QMetaObject::invokeMethod(context, std::move(f), Qt::QueuedConnection);
        return;
    }
    // The timer is a child of context, so destroying context destroys the timer and f never runs.
    Timer* t = createTimer(context);
    t->setSingleShot(true);
    t->setInterval(ms);
    QObject::connect(t, &Timer::timeout, context, [t, f = std::move(f)] {
        // deleteLater rather than delete, because this runs inside the timer's own timeout signal.
        t->deleteLater();
        f();
    });
    t->start();
}

// ---------------------------------------------------------------- SystemClock

namespace {

class SystemTimer : public Timer {
public:
    explicit SystemTimer(QObject* parent) : Timer(parent)
    {
        qt_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&qt_, &QTimer::timeout, this, [this] { fire(); });
    }

protected:
    void schedule() override
    {
        qt_.setSingleShot(singleShot_);
        qt_.start(interval_);
    }
    void unschedule() override { qt_.stop(); }

private:
    QTimer qt_;
};

QElapsedTimer& monotonic()
{
    // Started once, on first use, and shared by every SystemClock; each clock subtracts its own
    // start.
    static QElapsedTimer t = [] {
        QElapsedTimer e;
        e.start();
        return e;
    }();
    return t;
}

} // namespace

SystemClock::SystemClock(QObject* parent) : Clock(parent)
{
    startMs_ = monotonic().elapsed();
    minuteTimer_ = new QTimer(this);
    minuteTimer_->setSingleShot(true);
    minuteTimer_->setTimerType(Qt::PreciseTimer);
    lastMinute_ = QTime::currentTime().minute();
    connect(minuteTimer_, &QTimer::timeout, this, [this] {
        const QDateTime t = now();
        // Only a real change of minute emits, so a timer that fires early within the same minute
        // just re-arms.
        if (t.time().minute() != lastMinute_) {
            lastMinute_ = t.time().minute();
            emit minuteChanged(t);
            if (lastMinute_ == 0)
                emit hourChanged(t);
        }
        armMinute();
    });
    armMinute();
}

void SystemClock::armMinute()
{
    const QTime t = QTime::currentTime();
    // At 10:15:59.990 this is 59990, so the timer is set for 15 ms.
    const int msIntoMinute = t.second() * 1000 + t.msec();
    // A few milliseconds past the boundary, so the time read in the handler is already
    // in the new minute even when the timer is early.
    minuteTimer_->start(60000 - msIntoMinute + 5);
}

QDateTime SystemClock::now() const { return QDateTime::currentDateTime(); }

qint64 SystemClock::elapsedMs() const { return monotonic().elapsed() - startMs_; }

Timer* SystemClock::createTimer(QObject* parent) { return new SystemTimer(parent); }

// ---------------------------------------------------------------- ManualClock

class ManualClock::ManualTimer : public Timer {
public:
    ManualTimer(ManualClock* clock, QObject* parent) : Timer(parent), clock_(clock)
    {
        clock_->timers_.push_back(this);
    }
    ~ManualTimer() override
    {
        if (clock_) {
            auto& v = clock_->timers_;
            v.erase(std::remove(v.begin(), v.end(), this), v.end());
        }
    }
    void detach() { clock_ = nullptr; }

    qint64 due = 0;
    quint64 order = 0;
    bool scheduled = false;

protected:
    void schedule() override
    {
        if (!clock_)
            return;
        // due is in the clock's elapsed milliseconds; order breaks ties between timers due at the
        // same time, the earliest started first.
        due = clock_->elapsed_ + interval_;
        order = ++clock_->sequence_;
        scheduled = true;
    }
    void unschedule() override { scheduled = false; }

public:
    void fireNow()
    {
        // A periodic timer's next due time counts from its last due time, not from when it ran, so
        // it stays on its grid; the new order puts it after timers already due at that time.
        if (!singleShot_) {
            due += interval_;
            order = ++clock_->sequence_;
        }
        fire();
    }

private:
    ManualClock* clock_;
};

ManualClock::ManualClock(QDateTime start, QObject* parent) : Clock(parent), start_(std::move(start)) {}

ManualClock::~ManualClock()
{
    for (ManualTimer* t : timers_)
        t->detach();
}

Timer* ManualClock::createTimer(QObject* parent) { return new ManualTimer(this, parent); }

QDateTime ManualClock::now() const
{
    // The cached time of day is rebuilt only when elapsed time has moved; the mutex guards the
    // cache against concurrent callers of now().
    std::lock_guard<std::mutex> lk(nowMutex_);
    if (nowAt_ != elapsed_) {
        now_ = start_.addMSecs(elapsed_);
        nowAt_ = elapsed_;
    }
    return now_;
}

void ManualClock::addDriven(Driven* d)
{
    if (std::find(driven_.begin(), driven_.end(), d) == driven_.end())
        driven_.push_back(d);
}

void ManualClock::removeDriven(Driven* d)
{
    driven_.erase(std::remove(driven_.begin(), driven_.end(), d), driven_.end());
}

void ManualClock::deliverPosted()
{
    if (QCoreApplication::instance())
        QCoreApplication::sendPostedEvents();
}

void ManualClock::stepTo(qint64 t)
{
    // Copy: a driven object may unregister itself while it runs.
    const std::vector<Driven*> driven = driven_;
    // Driven objects are brought up to t before elapsed_ moves and before any timer due at t
    // fires.
    for (Driven* d : driven)
        d->advanceTo(t);
    elapsed_ = t;
    deliverPosted();
}

void ManualClock::advance(qint64 ms)
{
    if (ms < 0 || advancing_)
        return; // time never goes back; a timer handler cannot advance the clock it runs on
    advancing_ = true;
    const qint64 target = elapsed_ + ms;
    deliverPosted();
    for (;;) {
        // Next timer due at or before the target.
        ManualTimer* next = nullptr;
        for (ManualTimer* t : timers_) {
            if (!t->scheduled || !t->isActive() || t->due > target)
                continue;
            if (!next || t->due < next->due || (t->due == next->due && t->order < next->order))
                next = t;
        }
        // Next minute boundary of the time of day: the same until time reaches it (a change
        // of the zone's offset moves the time of day by whole minutes).
        if (minuteAt_ <= elapsed_) {
            // Example: starting at 08:00:00.000, the first boundary is at elapsed 60000; after
            // stepping there, now() reads 08:01:00.000 and the next boundary is 120000.
            const QDateTime nowDt = now();
            const qint64 msIntoMinute = nowDt.time().second() * 1000 + nowDt.time().msec();
            minuteAt_ = elapsed_ + (60000 - msIntoMinute);
        }
        const qint64 minuteAt = minuteAt_;
        // A minute boundary at the same time as a timer goes first.
        const bool minuteDue = minuteAt <= target && (!next || minuteAt <= next->due);
        if (minuteDue) {
            stepTo(minuteAt);
            const QDateTime t = now();
            emit minuteChanged(t);
            if (t.time().minute() == 0)
                emit hourChanged(t);
            deliverPosted();
            continue;
        }
        if (!next)
            break;
        // max keeps time from going back should a due time lie behind elapsed_.
        stepTo(std::max(next->due, elapsed_));
        next->fireNow();
        deliverPosted();
    }
    // Time always ends exactly at the target, even when no event falls on it.
    if (elapsed_ < target)
        stepTo(target);
    advancing_ = false;
}

bool ManualClock::advanceUntil(const std::function<bool()>& pred, qint64 maxMs, qint64 stepMs)
{
    // pred() is checked before each step and once more after the last, so a condition that already
    // holds costs no time.
    for (qint64 done = 0; done <= maxMs; done += stepMs) {
        if (pred())
            return true;
        advance(stepMs);
    }
    return pred();
}

} // namespace tavro::clock
