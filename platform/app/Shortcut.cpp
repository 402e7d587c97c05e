/*
 * Converts between key combinations and their stored text ("Shift+Ctrl+F5"), and turns key events
 * into the same combinations so that they can be compared. keyName and keyOfName map one key to
 * and from its name: names from kNamed first, then function keys, letters and digits, then Qt's
 * portable text. shortcutToText writes Shift, Ctrl and Alt in that fixed order; textToShortcut
 * reads them in any order and any case. Combinations with Meta or group switch have no text.
 */
#include "platform/app/Shortcut.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <array>
#include <utility>

namespace tavro::app {

namespace {

// The names the stored text gives its keys; the first of a key is the one written.
constexpr std::array<std::pair<Qt::Key, const char*>, 16> kNamed{{
    {Qt::Key_Backspace, "BkSp"}, {Qt::Key_Tab, "Tab"},       {Qt::Key_Escape, "Esc"},    {Qt::Key_Return, "Enter"},
    {Qt::Key_Space, "Space"},    {Qt::Key_PageUp, "PgUp"},   {Qt::Key_PageDown, "PgDn"}, {Qt::Key_End, "End"},
    {Qt::Key_Home, "Home"},      {Qt::Key_Left, "Left"},     {Qt::Key_Up, "Up"},         {Qt::Key_Right, "Right"},
    {Qt::Key_Down, "Down"},      {Qt::Key_Insert, "Ins"},    {Qt::Key_Delete, "Del"},    {Qt::Key_Enter, "Enter"},
}};

// Keypad is left out, so a keypad key and its main-keyboard twin give the same combination.
constexpr Qt::KeyboardModifiers kKept = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

// Keys that only change the state of others make no shortcut alone: events of them and names that
// resolve to them are refused.
bool isModifierKey(int k)
{
    return k == Qt::Key_Shift || k == Qt::Key_Control || k == Qt::Key_Alt || k == Qt::Key_Meta
        || k == Qt::Key_AltGr || k == Qt::Key_Super_L || k == Qt::Key_Super_R || k == Qt::Key_Hyper_L
        || k == Qt::Key_Hyper_R || k == Qt::Key_CapsLock || k == Qt::Key_NumLock || k == Qt::Key_ScrollLock;
}

QString keyName(int k)
{
    // The keypad Enter is written as Return; both are named "Enter", and keyOfName's first match
    // reads that back as Key_Return.
    if (k == Qt::Key_Enter)
        k = Qt::Key_Return;
    for (const auto& [key, name] : kNamed)
        if (key == k)
            return QString::fromLatin1(name);
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24)
        return QStringLiteral("F%1").arg(k - Qt::Key_F1 + 1);
    // Qt gives these keys their ASCII codes, so the key value is the character itself.
    if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9))
        return QString(QChar(k));
    if (k <= 0 || k == Qt::Key_unknown || isModifierKey(k))
        return {};
    // Any other key takes Qt's portable name, which keyOfName reads back through
    // QKeySequence::fromString.
    return QKeySequence(k).toString(QKeySequence::PortableText);
}

std::optional<int> keyOfName(const QString& name)
{
    if (name.isEmpty())
        return std::nullopt;
    // The match ignores case, and the first entry wins, so "enter" gives Key_Return.
    for (const auto& [key, n] : kNamed)
        if (name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
            return int(key);
    if (name.size() == 1) {
        const QChar c = name.at(0).toUpper();
        if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))
            return int(c.unicode());
    }
    // "F5" gives Key_F1 + 4; comparing with the number written back refuses forms such as "F05" or
    // "F+5".
    if (name.size() >= 2 && (name.at(0) == u'F' || name.at(0) == u'f')) {
        bool ok = false;
        const int n = name.mid(1).toInt(&ok);
        if (ok && n >= 1 && n <= 24 && name.mid(1) == QString::number(n))
            return int(Qt::Key_F1) + n - 1;
        if (ok)
            return std::nullopt; // "F0", "F25", "F05": no function key of the stored form
    }
    const QKeySequence seq = QKeySequence::fromString(name, QKeySequence::PortableText);
    // A name that holds modifiers or more than one key is refused.
    if (seq.count() == 1 && seq[0].keyboardModifiers() == Qt::NoModifier) {
        const int k = int(seq[0].key());
        if (k > 0 && k != Qt::Key_unknown && !isModifierKey(k))
            return k;
    }
    return std::nullopt;
}

} // namespace

QString shortcutToText(QKeyCombination key)
{
    const Qt::KeyboardModifiers mods = key.keyboardModifiers() & ~Qt::KeypadModifier;
    // Meta and group switch cannot be written, so such a combination has no text.
    if (mods & (Qt::MetaModifier | Qt::GroupSwitchModifier))
        return {};
    const QString name = keyName(int(key.key()));
    if (name.isEmpty())
        return {};
    // Ctrl+Shift with Key_S gives "Shift+Ctrl+S".
    return shortcutModifierText(mods) + name;
}

QString shortcutModifierText(Qt::KeyboardModifiers mods)
{
    QString text;
    if (mods & Qt::ShiftModifier)
        text += QStringLiteral("Shift+");
    if (mods & Qt::ControlModifier)
        text += QStringLiteral("Ctrl+");
    if (mods & Qt::AltModifier)
        text += QStringLiteral("Alt+");
    return text;
}

std::optional<QKeyCombination> textToShortcut(const QString& text)
{
    QString rest = text.trimmed();
    Qt::KeyboardModifiers mods;
    // Modifiers in any order; the key is what follows the last of them (a "+" key included).
    for (bool more = true; more;) {
        more = false;
        for (const auto& [prefix, mod] : {std::pair{QStringLiteral("Shift+"), Qt::ShiftModifier},
                                          std::pair{QStringLiteral("Ctrl+"), Qt::ControlModifier},
                                          std::pair{QStringLiteral("Alt+"), Qt::AltModifier}}) {
            // The size test leaves at least one character for the key: in "Ctrl++" the last "+" is
            // the key. The loop repeats until no prefix matches, so "alt+shift+x" reads too.
            if (rest.size() > prefix.size() && rest.startsWith(prefix, Qt::CaseInsensitive)) {
                mods |= mod;
                rest = rest.mid(prefix.size());
                more = true;
            }
        }
    }
    const std::optional<int> k = keyOfName(rest);
    if (!k)
        return std::nullopt;
    return QKeyCombination(mods, Qt::Key(*k));
}

std::optional<QKeyCombination> shortcutOfEvent(const QKeyEvent* e)
{
    if (!e)
        return std::nullopt;
    int k = e->key();
    Qt::KeyboardModifiers mods = e->modifiers() & kKept;
    // Refused, as shortcutToText refuses it, so an event never yields a combination that has no
    // text.
    if (e->modifiers() & Qt::MetaModifier)
        return std::nullopt;
    // Shift+Tab arrives as Backtab; it is folded into Tab with Shift to match the stored
    // "Shift+Tab".
    if (k == Qt::Key_Backtab) {
        k = Qt::Key_Tab;
        mods |= Qt::ShiftModifier;
    }
    if (k == Qt::Key_Enter)
        k = Qt::Key_Return;
    if (k <= 0 || k == Qt::Key_unknown || isModifierKey(k))
        return std::nullopt;
    // Letters come as capitals whatever the shift state; the shift is a modifier of its own.
    if (k >= 'a' && k <= 'z')
        k -= 32;
    return QKeyCombination(mods, Qt::Key(k));
}

} // namespace tavro::app
