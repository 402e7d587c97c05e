/*
 * Reads fixed-column fields. copyText clips a 1-based slice to the text, field applies one of the
 * trim rules to that slice, and fixedWidth pads or cuts a text for writing. A blank is any code
 * unit up to 32, so tabs and control characters are trimmed along with spaces.
 */
#include "platform/text/Fields.h"

namespace tavro::text {

namespace {
bool isBlank(QChar c) { return c.unicode() <= 32; }
}

QString trimLeftBlanks(const QString& s)
{
    qsizetype i = 0;
    while (i < s.size() && isBlank(s.at(i)))
        ++i;
    return s.mid(i);
}

QString trimRightBlanks(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && isBlank(s.at(n - 1)))
        --n;
    return s.left(n);
}

QString trimBlanks(const QString& s) { return trimLeftBlanks(trimRightBlanks(s)); }

QString copyText(const QString& s, qsizetype start, qsizetype count)
{
    if (start < 1)
        start = 1;
    // For example, ("ABCDEF", 0, 3) starts at 1 and gives "ABC". ("ABC", 2, 10) gives "BC",
    // because mid stops at the end.
    if (count <= 0 || start > s.size())
        return QString();
    return s.mid(start - 1, count);
}

QString field(const QString& line, qsizetype start, qsizetype count, Trim trim)
{
    QString f = copyText(line, start, count);
    switch (trim) {
    case Trim::None: return f;
    case Trim::Both: return trimBlanks(f);
    case Trim::Left: return trimLeftBlanks(f);
    case Trim::Right: return trimRightBlanks(f);
    }
    // Reached only with a value outside the four enumerators; the field then comes back untrimmed.
    return f;
}

QString fixedWidth(const QString& s, qsizetype width)
{
    if (width <= 0)
        return QString();
    // For example, ("abc", 5) gives "abc  " and ("abcdef", 3) gives "abc".
    return s.left(width).leftJustified(width, u' ');
}

} // namespace tavro::text
