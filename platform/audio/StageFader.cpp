/*
 * Runs each deck's fade on its own clock timer, kept with the deck and its current level in a Fade
 * record in fades_. fade() sets the first ramp at once and starts the timer. Each tick finds its
 * record by timer and lowers the level by one step, with a ramp lasting one interval; once a tick
 * finds the level at 0, it drops the record and emits faded().
 */
#include "platform/audio/StageFader.h"

#include "platform/audio/Deck.h"
#include "platform/clock/Clock.h"

#include <algorithm>

namespace tavro::audio {

StageFader::StageFader(clock::Clock& clock, int step, int intervalMs, QObject* parent)
    : QObject(parent), clock_(clock), step_(std::max(1, step)), interval_(std::max(1, intervalMs))
{
}

StageFader::~StageFader()
{
    // The timers are created without a parent, so they are deleted here.
    for (auto& f : fades_)
        delete f.timer;
}

void StageFader::fade(Deck* deck)
{
    if (!deck || isFading(deck))
        return;
    Fade f;
    f.deck = deck;
    f.level = deck->stageGain();
    f.timer = clock_.createTimer();
    f.timer->setInterval(interval_);
    clock::Timer* t = f.timer;
    connect(t, &clock::Timer::timeout, this, [this, t] { tick(t); });
    // The line to the first tick's level starts now, so that tick n is met at level - n * step.
    stepDown(f);
    fades_.push_back(f);
    t->start();
}

void StageFader::stepDown(Fade& f)
{
    f.level = std::max(0, f.level - step_);
    f.deck->setStageGain(f.level, interval_);
}

bool StageFader::isFading(const Deck* deck) const
{
    return std::any_of(fades_.begin(), fades_.end(), [deck](const Fade& f) { return f.deck == deck; });
}

void StageFader::cancel(const Deck* deck)
{
    for (size_t i = 0; i < fades_.size(); ++i)
        if (fades_[i].deck == deck) {
            // The stage is set to the value stageGain() reports, without a ramp time, which
            // replaces the ramp toward the next tick's level.
            if (Deck* d = fades_[i].deck)
                d->setStageGain(d->stageGain());
            drop(i);
            return;
        }
}

void StageFader::drop(size_t i)
{
    fades_[i].timer->stop();
    // deleteLater rather than delete, since drop() can run inside this timer's own timeout.
    fades_[i].timer->deleteLater();
    fades_.erase(fades_.begin() + std::ptrdiff_t(i));
}

void StageFader::tick(clock::Timer* timer)
{
    const auto it = std::find_if(fades_.begin(), fades_.end(), [timer](const Fade& f) { return f.timer == timer; });
    if (it == fades_.end())
        return;
    const size_t i = size_t(it - fades_.begin());
    // The deck is read before drop(), which erases the record that it points into.
    Deck* deck = it->deck;
    if (!deck) {
        drop(i);
        return;
    }
    if (it->level > 0) {
        stepDown(*it);
        return;
    }
    // The line reached 0 at this tick: hand the deck back before anything may restart it.
    drop(i);
    emit faded(deck);
}

} // namespace tavro::audio
