#pragma once
// Shortcut keys in the text form the stations' databases hold (a cart button's BT_ATALHO):
// modifiers "Shift+", "Ctrl+", "Alt+" in that order, then the key: letters and digits as
// themselves (keypad digits too), "F1".."F24", "BkSp", "Tab", "Esc", "Enter", "Space",
// "PgUp", "PgDn", "End", "Home", "Left", "Up", "Right", "Down", "Ins", "Del"; any other key
// by Qt's portable name ("Print", "Pause", ",").
//
// Reading is lenient as the old platform's was: modifiers in any order and any case, key
// names in any case; a text that names no key (or only modifiers) gives no shortcut.
// A key with the Meta (Windows) key held has no text: the stored form has no place for it.
// Plain functions; any thread.
#include <QKeyCombination>
#include <QString>
#include <optional>

class QKeyEvent;

namespace tavro::app {

// The stored text of a key with its modifiers; "" for no key, a modifier alone or Meta.
QString shortcutToText(QKeyCombination key);
// The modifiers' part of a stored text: "Shift+", "Ctrl+", "Alt+" in that order ("" for none).
QString shortcutModifierText(Qt::KeyboardModifiers modifiers);
// The key a stored text names; nullopt for an empty text or one that names no key.
std::optional<QKeyCombination> textToShortcut(const QString& text);
// The key of a key press as a shortcut: Return and the keypad's Enter are one key, the
// keypad flag is dropped, Backtab is Shift+Tab. nullopt for a modifier pressed alone, for
// Meta held, and for keys without a code.
std::optional<QKeyCombination> shortcutOfEvent(const QKeyEvent* event);

} // namespace tavro::app
