#pragma once
// Item durations "MM:SS" and block durations "HH:MM:SS", held as whole seconds.
#include <QString>
#include <QtGlobal>
#include <compare>
#include <optional>

namespace tavro::text {

class Duration {
public:
    constexpr Duration() = default;
    static constexpr Duration fromSeconds(qint64 s) { return Duration(s); }

    // "M:SS" or "MM:SS" (minutes may pass 59, seconds 00..59); blanks around allowed.
    static std::optional<Duration> fromMmSs(const QString& s);
    // "H:MM:SS" or "HH:MM:SS" (minutes and seconds 00..59); blanks around allowed.
    static std::optional<Duration> fromHhMmSs(const QString& s);
    // Either form.
    static std::optional<Duration> fromText(const QString& s);

    constexpr qint64 seconds() const { return s_; }

    // "MM:SS": minutes with at least two digits ("125:00" past 99 minutes); a leading "-" when negative.
    QString toMmSs() const;
    // "HH:MM:SS": hours with at least two digits, not wrapped at a day; a leading "-" when negative.
    QString toHhMmSs() const;

    constexpr Duration operator+(Duration o) const { return Duration(s_ + o.s_); }
    constexpr Duration operator-(Duration o) const { return Duration(s_ - o.s_); }
    constexpr Duration& operator+=(Duration o) { s_ += o.s_; return *this; }
    constexpr Duration& operator-=(Duration o) { s_ -= o.s_; return *this; }
    constexpr auto operator<=>(const Duration&) const = default;

private:
    constexpr explicit Duration(qint64 s) : s_(s) {}
    qint64 s_ = 0;
};

} // namespace tavro::text
