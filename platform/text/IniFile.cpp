/*
 * Parses ini text line by line into a hash from lower-cased section names to sections. Each
 * section maps lower-cased keys to values and keeps the keys in first-seen order and spelling.
 * Every lookup lower-cases the section and key before it searches, so case never matters. Lines
 * that come before any header are filed under the empty section name.
 */
#include "platform/text/IniFile.h"

#include "platform/text/Cp1252.h"
#include "platform/text/Fields.h"

namespace tavro::text {

IniFile IniFile::load(const QString& path)
{
    auto text = readCp1252File(path);
    // A file that cannot be read or decoded gives an ini with no sections, so every lookup returns
    // its fallback.
    return text ? parse(*text) : IniFile();
}

IniFile IniFile::parse(const QString& text)
{
    IniFile ini;
    QString current;
    for (const QString& raw : splitLines(text)) {
        const QString line = trimBlanks(raw);
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            const qsizetype close = line.indexOf(u']');
            // For example, "[Geral]" has its ']' at 6, so mid(1, 5) gives "Geral", stored as
            // "geral". A header with no ']' takes the rest of the line.
            current = trimBlanks(line.mid(1, close < 0 ? -1 : close - 1)).toLower();
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // Skips a line with no '=' and a line that starts with '=', which would have an empty key.
        if (eq <= 0)
            continue;
        const QString key = trimBlanks(line.left(eq));
        Section& s = ini.sections_[current];
        const QString lower = key.toLower();
        // A key repeated in any case keeps its first place and spelling in the order list, but
        // takes the last value.
        if (!s.values.contains(lower))
            s.order.append(key);
        s.values.insert(lower, trimBlanks(line.mid(eq + 1)));
    }
    return ini;
}

bool IniFile::contains(const QString& section, const QString& key) const
{
    auto it = sections_.constFind(section.toLower());
    return it != sections_.constEnd() && it->values.contains(key.toLower());
}

QString IniFile::value(const QString& section, const QString& key, const QString& fallback) const
{
    auto it = sections_.constFind(section.toLower());
    if (it == sections_.constEnd())
        return fallback;
    return it->values.value(key.toLower(), fallback);
}

QStringList IniFile::keys(const QString& section) const
{
    auto it = sections_.constFind(section.toLower());
    return it == sections_.constEnd() ? QStringList() : it->order;
}

} // namespace tavro::text
