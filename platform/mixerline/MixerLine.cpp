/*
 * Maps the three lines to and from the names the settings store, and gives FakeMixerLine its
 * behaviour: each call is logged first, then refused when the fake is unavailable or has no line
 * selected, else remembered per line.
 */
#include "platform/mixerline/MixerLine.h"

namespace tavro::mixerline {

namespace {

const char* const kNames[] = {"ENTRADA", "MICROFONE", "AUXILIAR"};

} // namespace

std::optional<Line> lineFromName(const QString& name)
{
    const QString n = name.trimmed().toUpper();
    // The loop runs over the lines in enum order, so kNames must keep that order.
    for (int i = 0; i < 3; ++i)
        if (n == QLatin1String(kNames[i]))
            return Line(i);
    return std::nullopt;
}

QString lineName(Line line)
{
    // The line's enum value indexes kNames directly.
    return QString::fromLatin1(kNames[int(line)]);
}

bool FakeMixerLine::select(Line line)
{
    log_ << QStringLiteral("select ") + lineName(line);
    if (!available_)
        return false;
    selected_ = line;
    return true;
}

bool FakeMixerLine::setMuted(bool muted)
{
    log_ << (muted ? QStringLiteral("mute ") : QStringLiteral("unmute "))
                + (selected_ ? lineName(*selected_) : QStringLiteral("-"));
    if (!available_ || !selected_)
        return false;
    muted_[int(*selected_)] = muted;
    return true;
}

std::optional<bool> FakeMixerLine::isMuted() const
{
    if (!available_ || !selected_)
        return std::nullopt;
    return muted_[int(*selected_)];
}

} // namespace tavro::mixerline
