/*
 * Tests the clock abstraction. ManualClock moves only when advance() is called: its timers fire in
 * due-time order, with ties broken by start order. Its minute and hour signals and its Driven
 * objects follow each step, and posted events are delivered between timers. SystemClock timers run
 * on a real Qt event loop. Every test first calls app(), which creates the one QCoreApplication
 * that Qt allows.
 */
#include "platform/clock/Clock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

using namespace tavro::clock;

namespace {

// Reuses an existing instance or makes one, kept in a function static so every test shares it;
// argc and argv are static because QCoreApplication requires them to stay valid while it lives.
QCoreApplication* app()
{
    static int argc = 1;
    static char name[] = "clock_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* a = QCoreApplication::instance() ? QCoreApplication::instance()
                                                               : new QCoreApplication(argc, argv);
    return a;
}

// Records each instant the clock brings it to, so a test can see which steps it was driven
// through.
struct Recorder : Driven {
    std::vector<qint64> steps;
    void advanceTo(qint64 ms) override { steps.push_back(ms); }
};

} // namespace

TEST(ManualClock, TimersFireInOrderOfDueTimeAndStart)
{
    app();
    ManualClock clock;
    std::vector<std::pair<QString, qint64>> log;
    auto make = [&](const QString& name, int ms, bool single) {
        Timer* t = clock.createTimer(&clock);
        t->setInterval(ms);
        t->setSingleShot(single);
        QObject::connect(t, &Timer::timeout, &clock, [&, name] { log.push_back({name, clock.elapsedMs()}); });
        return t;
    };
    Timer* a = make("a", 100, false);
    Timer* b = make("b", 250, true);
    Timer* c = make("c", 100, false); // same period as a, started later: fires after a
    a->start();
    b->start();
    c->start();
    // At 100 both a and c are due and a fires first because it was started first; b fires once at
    // 250 and is then inactive.
    clock.advance(300);
    const std::vector<std::pair<QString, qint64>> expected{
        {"a", 100}, {"c", 100}, {"a", 200}, {"c", 200}, {"b", 250}, {"a", 300}, {"c", 300}};
    EXPECT_EQ(log, expected);
    EXPECT_FALSE(b->isActive());
    EXPECT_TRUE(a->isActive());
    EXPECT_EQ(clock.elapsedMs(), 300);
    // now() is the clock's starting instant plus the 300 ms advanced.
    EXPECT_EQ(clock.now(), QDateTime(QDate(2024, 1, 1), QTime(8, 0, 0, 300)));
}

TEST(ManualClock, HandlersMayStopRestartAndZeroIntervalNeverFires)
{
    app();
    ManualClock clock;
    int ticks = 0, zero = 0;
    Timer* t = clock.createTimer(&clock);
    t->setInterval(100);
    // The restart in the second tick is measured from that tick (200), so the next ticks fall at
    // 250 and 300, and the fourth tick stops the timer.
    QObject::connect(t, &Timer::timeout, &clock, [&] {
        if (++ticks == 2)
            t->start(50); // restart from now with a new interval
        if (ticks == 4)
            t->stop();
    });
    Timer* z = clock.createTimer(&clock);
    z->setInterval(0);
    QObject::connect(z, &Timer::timeout, &clock, [&] { ++zero; });
    // Started with interval 0: the checks below require that it never fires in 1000 ms yet stays
    // enabled.
    z->start();
    t->start();
    clock.advance(1000);
    EXPECT_EQ(ticks, 4); // 100, 200, 250, 300
    EXPECT_EQ(zero, 0);
    EXPECT_TRUE(z->isEnabled());

    int shots = 0;
    QObject ctx;
    // Due exactly 30 ms after the call; it fires once, at that instant and never again.
    clock.singleShot(30, &ctx, [&] { ++shots; });
    clock.advance(29);
    EXPECT_EQ(shots, 0);
    clock.advance(1);
    EXPECT_EQ(shots, 1);
    clock.advance(100);
    EXPECT_EQ(shots, 1);
}

TEST(ManualClock, MinuteAndHourEventsAndDrivenObjectsFollowEachStep)
{
    app();
    // Starting 100 ms before a minute boundary: 9:59 comes after 100 ms, and 10:00 after 60100 ms,
    // which raises both minute and hour.
    ManualClock clock(QDateTime(QDate(2024, 5, 10), QTime(9, 58, 59, 900)));
    std::vector<QTime> minutes, hours;
    QObject::connect(&clock, &Clock::minuteChanged, [&](const QDateTime& t) { minutes.push_back(t.time()); });
    QObject::connect(&clock, &Clock::hourChanged, [&](const QDateTime& t) { hours.push_back(t.time()); });
    Recorder rec;
    clock.addDriven(&rec);
    Timer* t = clock.createTimer(&clock);
    t->setSingleShot(true);
    std::vector<qint64> drivenAtFire;
    QObject::connect(t, &Timer::timeout, &clock, [&] { drivenAtFire.push_back(rec.steps.back()); });
    t->start(500);
    clock.advance(61000);
    EXPECT_EQ(minutes, (std::vector<QTime>{QTime(9, 59), QTime(10, 0)}));
    EXPECT_EQ(hours, (std::vector<QTime>{QTime(10, 0)}));
    // The driven object is brought to each instant before what happens at it.
    EXPECT_EQ(rec.steps, (std::vector<qint64>{100, 500, 60100, 61000}));
    // When the timer fires, the recorder's last step is already 500.
    EXPECT_EQ(drivenAtFire, (std::vector<qint64>{500}));
    // Once removed, the recorder gets no further steps.
    clock.removeDriven(&rec);
    clock.advance(10);
    EXPECT_EQ(rec.steps.size(), 4u);
}

TEST(ManualClock, PostedEventsAreDeliveredBeforeTheNextTimer)
{
    app();
    ManualClock clock;
    QObject ctx;
    std::vector<QString> log;
    Timer* t = clock.createTimer(&clock);
    t->setInterval(100);
    QObject::connect(t, &Timer::timeout, &ctx, [&] {
        log.push_back("tick");
        if (log.size() == 1)
            QMetaObject::invokeMethod(&ctx, [&] { log.push_back("posted"); }, Qt::QueuedConnection);
    });
    t->start();
    clock.advance(200);
    EXPECT_EQ(log, (std::vector<QString>{"tick", "posted", "tick"}));
}

TEST(SystemClock, TimersRunOnTheEventLoop)
{
    app();
    SystemClock clock;
    Timer* t = clock.createTimer(&clock);
    t->setSingleShot(true);
    QEventLoop loop;
    bool fired = false;
    QObject::connect(t, &Timer::timeout, &loop, [&] {
        fired = true;
        loop.quit();
    });
    t->start(20);
    // A 5 s fallback quit keeps the loop from hanging if the timer never fires.
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    const qint64 before = clock.elapsedMs();
    loop.exec();
    EXPECT_TRUE(fired);
    // 19 rather than 20 allows for rounding of the millisecond readings.
    EXPECT_GE(clock.elapsedMs() - before, 19);
    EXPECT_FALSE(t->isActive());
}
