#pragma once
// A Windows-style ini file: sections and keys matched without regard to case, values taken
// literally after the first '=' (trimmed), code page 1252, ';' and '#' start comment lines.
#include <QHash>
#include <QString>
#include <QStringList>

namespace tavro::text {

class IniFile {
public:
    IniFile() = default;
    // An unreadable or missing file reads as empty.
    static IniFile load(const QString& path);
    static IniFile parse(const QString& text);

    bool contains(const QString& section, const QString& key) const;
    QString value(const QString& section, const QString& key, const QString& fallback = {}) const;
    // Keys of a section in file order, as written.
    QStringList keys(const QString& section) const;

private:
    struct Section {
        QStringList order;
        QHash<QString, QString> values; // lower-case key -> value
    };
    QHash<QString, Section> sections_; // lower-case section name
};

} // namespace tavro::text
