#pragma once
// The input lines on an ALSA card's simple mixer. Each line is an element found by name:
// "Line", "Mic" and "Aux" unless the station's Tavro.ini names the card's own elements, and
// the card is the one the settings row gives by number unless Tavro.ini names it:
//
//   [Mixer]
//   Placa=hw:1
//   ENTRADA=Line
//   MICROFONE=Mic Boost
//   AUXILIAR=CD
//
// Muting uses the element's playback switch (what reaches the air), or its capture switch
// when it has no playback switch. A machine without that card, or a card without that
// element, makes the line unavailable: the calls answer false, nothing is thrown.
#include "platform/mixerline/MixerLine.h"

#include <QHash>

namespace tavro::mixerline {

struct MixerSettings {
    QString card = QStringLiteral("default"); // an ALSA control name: "hw:0", "default"
    QString elements[3] = {QStringLiteral("Line"), QStringLiteral("Mic"), QStringLiteral("Aux")};

    // The card numbered cardIndex (the settings row's device; below 0 the system's default),
    // then what <programFolder>/Tavro.ini says.
    static MixerSettings load(const QString& programFolder, int cardIndex);
};

class AlsaMixerLine : public MixerLine {
public:
    explicit AlsaMixerLine(MixerSettings settings);
    ~AlsaMixerLine() override;
    AlsaMixerLine(const AlsaMixerLine&) = delete;
    AlsaMixerLine& operator=(const AlsaMixerLine&) = delete;

    // The sound cards of this machine by their own names (empty when there are none).
    static QList<Card> systemCards();

    bool isAvailable() const override { return mixer_ != nullptr; }
    QList<Card> cards() const override { return systemCards(); }
    bool select(Line line) override;
    std::optional<Line> selected() const override { return selected_; }
    bool setMuted(bool muted) override;
    std::optional<bool> isMuted() const override;
    // Why the mixer is not available, for the error log.
    QString errorString() const { return error_; }

private:
    void* element(Line line) const;

    MixerSettings settings_;
    void* mixer_ = nullptr; // snd_mixer_t
    std::optional<Line> selected_;
    QString error_;
};

} // namespace tavro::mixerline
