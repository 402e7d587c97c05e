#pragma once
// Fixed-column fields of the exchange text files and the trim rules the programs use.
#include <QString>

namespace tavro::text {

// Removes leading and trailing blanks and control characters (every code <= 32).
QString trimBlanks(const QString& s);
QString trimLeftBlanks(const QString& s);
QString trimRightBlanks(const QString& s);

// The substring from 1-based position `start`, `count` characters long, clipped to the text:
// a start before 1 counts from 1, a start past the end or a count <= 0 gives "".
QString copyText(const QString& s, qsizetype start, qsizetype count);

enum class Trim { None, Both, Left, Right };

// One field of a fixed-column line: copyText, then the trim rule.
QString field(const QString& line, qsizetype start, qsizetype count, Trim trim = Trim::Both);

// Right-pads with blanks or cuts to exactly `width` characters.
QString fixedWidth(const QString& s, qsizetype width);

} // namespace tavro::text
