#pragma once
// An input line of the sound card's mixer, as the player switches it: the network audio of a
// satellite relay or the outside source of a scheduled pause comes in on "ENTRADA" (line
// in), "MICROFONE" or "AUXILIAR", and the player mutes and opens that line.
//
// One line is selected at a time; mute, unmute and isMuted act on the selected one. A mixer
// that is not available (no card, no such element) refuses every call with false and
// never throws: the programme goes on without the switch.
//
// The real one is AlsaMixerLine; FakeMixerLine keeps a log of the calls for the tests.
//
// Thread: objects live on the thread that created them (the GUI thread); calls are short.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace tavro::mixerline {

enum class Line { Entrada, Microfone, Auxiliar };

// "ENTRADA", "MICROFONE", "AUXILIAR" (blanks around and case ignored); nothing for any
// other text.
std::optional<Line> lineFromName(const QString& name);
// The line's own name, as the settings store it.
QString lineName(Line line);

struct Card {
    int index = -1;  // the system's card number
    QString id;      // short identifier ("PCH", "USB")
    QString name;    // the card's own long name, for lists shown to the station
};

class MixerLine {
public:
    virtual ~MixerLine() = default;

    // Whether the mixer was found and answers.
    virtual bool isAvailable() const = 0;
    // The machine's sound cards by their own names, for the station to choose from.
    virtual QList<Card> cards() const = 0;
    // Makes the line the one the other calls act on. False when the mixer has no such
    // line; the selection is then left as it was.
    virtual bool select(Line line) = 0;
    virtual std::optional<Line> selected() const = 0;
    // Mute or open the selected line; false when there is none or the mixer refuses.
    virtual bool setMuted(bool muted) = 0;
    bool mute() { return setMuted(true); }
    bool unmute() { return setMuted(false); }
    // Whether the selected line is muted; nothing when it cannot be told.
    virtual std::optional<bool> isMuted() const = 0;
};

// A mixer with all three lines, each remembering its state, and a log line per call:
// "select ENTRADA", "mute ENTRADA", "unmute MICROFONE" ("mute -" with no line selected).
class FakeMixerLine : public MixerLine {
public:
    bool isAvailable() const override { return available_; }
    QList<Card> cards() const override { return cards_; }
    void setCards(const QList<Card>& cards) { cards_ = cards; }
    bool select(Line line) override;
    std::optional<Line> selected() const override { return selected_; }
    bool setMuted(bool muted) override;
    std::optional<bool> isMuted() const override;

    // A card that is missing: every call is logged and refused.
    void setAvailable(bool on) { available_ = on; }
    bool isMuted(Line line) const { return muted_[int(line)]; }
    QStringList log() const { return log_; }
    void clearLog() { log_.clear(); }

private:
    bool available_ = true;
    std::optional<Line> selected_;
    bool muted_[3] = {false, false, false};
    QStringList log_;
    QList<Card> cards_;
};

} // namespace tavro::mixerline
