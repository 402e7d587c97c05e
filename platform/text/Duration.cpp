/*
 * Parses and formats durations held as whole seconds. Each parser matches the trimmed text against
 * an anchored pattern, checks that minutes and seconds are no more than 59, and adds the parts
 * into seconds. fromText tries the three-part form and then the two-part one. The formatters split
 * the absolute value and put the sign in front.
 */
#include "platform/text/Duration.h"

#include "platform/text/Fields.h"

#include <QRegularExpression>

namespace tavro::text {

namespace {
QString pad2(qint64 v) { return QString::number(v).rightJustified(2, u'0'); }
}

std::optional<Duration> Duration::fromMmSs(const QString& s)
{
    static const QRegularExpression re(QStringLiteral("^(\\d{1,6}):(\\d{2})$"));
    const auto m = re.match(trimBlanks(s));
    if (!m.hasMatch())
        return std::nullopt;
    const qint64 sec = m.captured(2).toLongLong();
    if (sec > 59)
        return std::nullopt;
    // For example, "7:05" gives 7 * 60 + 5 = 425 seconds, while "7:60" is refused by the check
    // above.
    return Duration(m.captured(1).toLongLong() * 60 + sec);
}

std::optional<Duration> Duration::fromHhMmSs(const QString& s)
{
    static const QRegularExpression re(QStringLiteral("^(\\d{1,6}):(\\d{2}):(\\d{2})$"));
    const auto m = re.match(trimBlanks(s));
    if (!m.hasMatch())
        return std::nullopt;
    const qint64 min = m.captured(2).toLongLong();
    const qint64 sec = m.captured(3).toLongLong();
    if (min > 59 || sec > 59)
        return std::nullopt;
    return Duration(m.captured(1).toLongLong() * 3600 + min * 60 + sec);
}

std::optional<Duration> Duration::fromText(const QString& s)
{
    if (auto d = fromHhMmSs(s))
        return d;
    // A text that matches neither pattern, such as "" or "1:2", gives nullopt.
    return fromMmSs(s);
}

QString Duration::toMmSs() const
{
    // Splitting the absolute value keeps / and % from giving negative parts: -65 becomes "-01:05".
    const qint64 a = s_ < 0 ? -s_ : s_;
    return (s_ < 0 ? QStringLiteral("-") : QString()) + pad2(a / 60) + u':' + pad2(a % 60);
}

QString Duration::toHhMmSs() const
{
    const qint64 a = s_ < 0 ? -s_ : s_;
    // For example, 3725 gives 3725 / 3600 = 1, 3725 / 60 % 60 = 2 and 3725 % 60 = 5, so
    // "01:02:05".
    return (s_ < 0 ? QStringLiteral("-") : QString()) + pad2(a / 3600) + u':' + pad2(a / 60 % 60) + u':'
        + pad2(a % 60);
}

} // namespace tavro::text
