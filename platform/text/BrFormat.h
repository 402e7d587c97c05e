#pragma once
// Brazilian dates, times and decimal commas in fixed forms: "dd/MM/yyyy", "HH:mm:ss", "1234,5".
// Never the machine's locale, so file names built from these texts are the same everywhere.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <optional>

namespace tavro::text {

QString formatDate(const QDate& d);            // "dd/MM/yyyy"
QString formatTime(const QTime& t);            // "HH:mm:ss"
QString formatHourMinute(const QTime& t);      // "HH:mm"
QString formatDateTime(const QDateTime& dt);   // "dd/MM/yyyy HH:mm:ss"

// "d/M/yyyy" or "dd/MM/yyyy" (blanks around allowed); nullopt when not a real date.
std::optional<QDate> parseDate(const QString& s);
// "H:mm" or "H:mm:ss" (blanks around allowed); nullopt when not a real time.
std::optional<QTime> parseTime(const QString& s);
// "dd/MM/yyyy HH:mm[:ss]" or a date alone (midnight).
std::optional<QDateTime> parseDateTime(const QString& s);

// Fixed number of decimals with a decimal comma and no thousands separator: "12,50".
QString formatDecimal(double value, int decimals);
// Shortest text that reads back as the value (up to 15 significant digits), comma for the point.
QString formatNumber(double value);
// Optional sign, digits, optional comma and digits; a point is not accepted (it is the
// thousands separator of this form, never a decimal mark).
std::optional<double> parseDecimal(const QString& s);

// Portuguese names: weekday 1 = Monday .. 7 = Sunday (QDate::dayOfWeek), month 1..12.
QString weekdayName(int dayOfWeek);
QString monthName(int month);
// The date in words: "Segunda-feira, 14 de Dezembro de 2026"; empty for an invalid date.
QString formatLongDate(const QDate& d);

} // namespace tavro::text
