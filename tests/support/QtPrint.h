/*
 * GoogleTest calls these PrintTo overloads to show QString, QStringList and QDateTime values
 * readably when an assertion fails.
 */
#pragma once
// Readable failure messages for Qt values in GoogleTest.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << "{" << l.join(QStringLiteral(", ")).toStdString() << "}";
}
// Milliseconds are printed so that nearly equal times differ visibly.
inline void PrintTo(const QDateTime& d, std::ostream* os)
{
    *os << d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss.zzz")).toStdString();
}
