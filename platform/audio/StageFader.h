#pragma once
// A fader by steps on the gain stage of decks (the cart's fader): every tick of the clock
// lowers a deck's stage by a fixed step until it reaches 0, and the audio moves along a
// straight line between the ticks, so each tick's level is met exactly and nothing steps.
// From unity (16384) by 500 every 30 ms the fade takes 33 ticks: the level at tick n is
// 16384 - 500 n, 0 from tick 33, when faded(deck) is emitted.
//
// Each deck fades on its own: fading one deck and then another leaves the first fading to
// its end, and a deck started meanwhile is never touched. A deck destroyed while it fades is
// dropped silently.
// GUI thread only; the ticks are timers of the given clock.
#include <QObject>
#include <QPointer>
#include <vector>

namespace tavro::clock {
class Clock;
class Timer;
}

namespace tavro::audio {

class Deck;

class StageFader : public QObject {
    Q_OBJECT
public:
    explicit StageFader(clock::Clock& clock, int step = 500, int intervalMs = 30, QObject* parent = nullptr);
    ~StageFader() override;

    // Starts fading the deck from the stage level it has now; a deck already fading goes on.
    void fade(Deck* deck);
    bool isFading(const Deck* deck) const;
    // Stops the fade where it is (the level reached stays).
    void cancel(const Deck* deck);

signals:
    // The deck's stage reached 0 on a tick: the owner releases it now.
    void faded(tavro::audio::Deck* deck);

private:
    struct Fade {
        QPointer<Deck> deck;
        clock::Timer* timer = nullptr;
        int level = 0;
    };
    void tick(clock::Timer* timer);
    void stepDown(Fade& f);
    void drop(size_t i);

    clock::Clock& clock_;
    const int step_;
    const int interval_;
    std::vector<Fade> fades_;
};

} // namespace tavro::audio
