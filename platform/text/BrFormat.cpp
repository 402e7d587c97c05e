/*
 * Writes and reads Brazilian dates, times and decimal commas by hand, with QLocale::c() and fixed
 * patterns, so the text never depends on the machine's locale. Each parser trims blanks, matches a
 * strict regular expression, and then lets QDate, QTime or the C locale reject impossible values;
 * any failure is nullopt. The formatters give an empty string for an invalid date or time.
 */
#include "platform/text/BrFormat.h"

#include "platform/text/Fields.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace tavro::text {

namespace {
// Zero-pads to at least two digits: 7 gives "07". A wider value such as 100 is kept whole, not
// cut.
QString two(int v) { return QString::number(v).rightJustified(2, u'0'); }
}

QString formatDate(const QDate& d)
{
    if (!d.isValid())
        return QString();
    // The year is padded to four digits, so 5 March 2026 gives "05/03/2026" and year 33 gives
    // "0033".
    return two(d.day()) + u'/' + two(d.month()) + u'/' + QString::number(d.year()).rightJustified(4, u'0');
}

QString formatTime(const QTime& t)
{
    if (!t.isValid())
        return QString();
    return two(t.hour()) + u':' + two(t.minute()) + u':' + two(t.second());
}

QString formatHourMinute(const QTime& t)
{
    if (!t.isValid())
        return QString();
    return two(t.hour()) + u':' + two(t.minute());
}

QString formatDateTime(const QDateTime& dt)
{
    // An invalid half comes out empty, but the blank between the halves is always written.
    return formatDate(dt.date()) + u' ' + formatTime(dt.time());
}

std::optional<QDate> parseDate(const QString& s)
{
    static const QRegularExpression re(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    const auto m = re.match(trimBlanks(s));
    if (!m.hasMatch())
        return std::nullopt;
    // QDate takes year, month, day, so the captures are used in reverse order. "31/02/2024"
    // matches the pattern but makes an invalid date, so it gives nullopt.
    QDate d(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (!d.isValid())
        return std::nullopt;
    return d;
}

std::optional<QTime> parseTime(const QString& s)
{
    // The hour may have one digit, but minutes and seconds need two: "9:05" is accepted and "9:5"
    // is not.
    static const QRegularExpression re(QStringLiteral("^(\\d{1,2}):(\\d{2})(?::(\\d{2}))?$"));
    const auto m = re.match(trimBlanks(s));
    if (!m.hasMatch())
        return std::nullopt;
    QTime t(m.captured(1).toInt(), m.captured(2).toInt(),
            m.captured(3).isEmpty() ? 0 : m.captured(3).toInt());
    if (!t.isValid())
        return std::nullopt;
    return t;
}

std::optional<QDateTime> parseDateTime(const QString& s)
{
    const QString t = trimBlanks(s);
    // Only the first blank splits date from time. Extra blanks before the time are trimmed by
    // parseTime.
    const qsizetype blank = t.indexOf(u' ');
    auto d = parseDate(blank < 0 ? t : t.left(blank));
    if (!d)
        return std::nullopt;
    if (blank < 0)
        return QDateTime(*d, QTime(0, 0));
    auto tm = parseTime(t.mid(blank + 1));
    if (!tm)
        return std::nullopt;
    return QDateTime(*d, *tm);
}

QString formatDecimal(double value, int decimals)
{
    // A negative count of decimals is treated as 0.
    QString s = QLocale::c().toString(value, 'f', decimals < 0 ? 0 : decimals);
    s.replace(u'.', u',');
    // With the sign, commas and zeros removed, anything left is a real nonzero digit. Only when
    // nothing is left is the sign dropped.
    if (s.startsWith(u'-') && s.mid(1).remove(u',').remove(u'0').isEmpty())
        s.remove(0, 1); // "-0,00" reads as "0,00"
    return s;
}

QString formatNumber(double value)
{
    if (!std::isfinite(value))
        return QString();
    // 15 significant digits: 0.1 gives "0.1". But 1e20 gives "1e+20", which the branch below
    // rewrites as "100000000000000000000".
    QString s = QLocale::c().toString(value, 'g', 15);
    if (s.contains(u'e')) {
        // Keep plain digits: the files and the screens never show exponents.
        s = QLocale::c().toString(value, 'f', 15);
        // Zeros are trimmed only after a point, so the zeros of a whole number stay.
        if (s.contains(u'.')) {
            while (s.endsWith(u'0'))
                s.chop(1);
            if (s.endsWith(u'.'))
                s.chop(1);
        }
    }
    s.replace(u'.', u',');
    return s;
}

std::optional<double> parseDecimal(const QString& s)
{
    static const QRegularExpression re(QStringLiteral("^[+-]?(\\d+(,\\d*)?|,\\d+)$"));
    const QString t = trimBlanks(s);
    if (!re.match(t).hasMatch())
        return std::nullopt;
    QString c = t;
    c.replace(u',', u'.');
    bool ok = false;
    double v = QLocale::c().toDouble(c, &ok);
    if (!ok)
        return std::nullopt;
    return v;
}

QString weekdayName(int dayOfWeek)
{
    static const char16_t* names[] = {u"Segunda-feira", u"Terça-feira", u"Quarta-feira", u"Quinta-feira",
                                      u"Sexta-feira", u"Sábado", u"Domingo"};
    if (dayOfWeek < 1 || dayOfWeek > 7)
        return QString();
    // dayOfWeek 1 maps to the first entry, Monday, as QDate::dayOfWeek numbers the days.
    return QString::fromUtf16(names[dayOfWeek - 1]);
}

QString monthName(int month)
{
    static const char16_t* names[] = {u"Janeiro", u"Fevereiro", u"Março", u"Abril", u"Maio", u"Junho",
                                      u"Julho", u"Agosto", u"Setembro", u"Outubro", u"Novembro", u"Dezembro"};
    if (month < 1 || month > 12)
        return QString();
    return QString::fromUtf16(names[month - 1]);
}

QString formatLongDate(const QDate& d)
{
    if (!d.isValid())
        return QString();
    // 14 December 2026 gives "Segunda-feira, 14 de Dezembro de 2026". The day is not zero-padded
    // here.
    return weekdayName(d.dayOfWeek()) + QStringLiteral(", ") + QString::number(d.day()) + QStringLiteral(" de ")
           + monthName(d.month()) + QStringLiteral(" de ") + QString::number(d.year()).rightJustified(4, QLatin1Char('0'));
}

} // namespace tavro::text
