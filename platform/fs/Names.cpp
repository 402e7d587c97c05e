#include "platform/fs/Names.h"

namespace tavro::fs {

bool isPlainName(const QString& name)
{
    if (name.isEmpty() || name.size() > 255 || name == u"." || name == u"..")
        return false;
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    for (QChar c : name) {
        if (c.unicode() < 32 || c.unicode() == 127 || forbidden.contains(c))
            return false;
    }
    return true;
}

bool isPlainExtension(const QString& ext)
{
    if (ext.isEmpty() || ext.size() > 8)
        return false;
    for (QChar c : ext) {
        const char16_t u = c.unicode();
        if (!((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9')))
            return false;
    }
    return true;
}

bool isPlainHost(const QString& host)
{
    // Blanks and other odd characters are allowed (such a share simply does not exist);
    // only what could step out of the shares root is refused.
    return isPlainName(host);
}

std::optional<QChar> driveLetter(const QString& drive, const QString& allowed)
{
    if (drive.size() < 1 || drive.size() > 2)
        return std::nullopt;
    if (drive.size() == 2 && drive.at(1) != u':')
        return std::nullopt;
    const QChar letter = drive.at(0).toUpper();
    if (letter.unicode() < u'A' || letter.unicode() > u'Z' || !allowed.contains(letter))
        return std::nullopt;
    return letter;
}

} // namespace tavro::fs
