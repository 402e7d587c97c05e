#include "platform/app/ShortcutBox.h"

#include "platform/app/Shortcut.h"

#include <QKeyEvent>

namespace tavro::app {

namespace {

// The modifier a modifier key stands for; the platforms differ on whether an event of that
// key already counts it, so the box adds it on press and takes it off on release itself.
Qt::KeyboardModifiers modifierOfKey(int key)
{
    switch (key) {
    case Qt::Key_Shift: return Qt::ShiftModifier;
    case Qt::Key_Control: return Qt::ControlModifier;
    case Qt::Key_Alt: return Qt::AltModifier;
    default: return Qt::NoModifier;
    }
}

bool movesFocus(const QKeyEvent* e)
{
    const auto mods = e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    return (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) && mods == Qt::NoModifier;
}

} // namespace

ShortcutBox::ShortcutBox(QWidget* parent) : QLineEdit(parent)
{
    setReadOnly(true); // typed text never enters: the box shows only what it captured
    setContextMenuPolicy(Qt::NoContextMenu);
    showKey();
}

QString ShortcutBox::shortcutText() const { return key_ ? shortcutToText(*key_) : QString(); }

void ShortcutBox::setKey(std::optional<QKeyCombination> key)
{
    if (key && shortcutToText(*key).isEmpty())
        key.reset();
    const bool changed = key != key_;
    key_ = key;
    showKey();
    if (changed)
        emit keyChanged();
}

void ShortcutBox::setShortcutText(const QString& text) { setKey(textToShortcut(text)); }

void ShortcutBox::showKey() { setText(shortcutText()); }

bool ShortcutBox::event(QEvent* e)
{
    // Keys a window would take as its own shortcuts (Ctrl+1, F5) belong to the box while it
    // has the focus; Tab keeps moving the focus.
    if (e->type() == QEvent::ShortcutOverride) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (!movesFocus(k)) {
            e->accept();
            return true;
        }
    }
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (!movesFocus(k)) {
            keyPressEvent(k);
            return true;
        }
    }
    return QLineEdit::event(e);
}

void ShortcutBox::keyPressEvent(QKeyEvent* e)
{
    e->accept();
    if (const auto key = shortcutOfEvent(e)) {
        setKey(*key);
        return;
    }
    // A modifier alone: show it pending, as the hotkey control does.
    if (!(e->modifiers() & Qt::MetaModifier))
        setText(shortcutModifierText(e->modifiers() | modifierOfKey(e->key())));
}

void ShortcutBox::keyReleaseEvent(QKeyEvent* e)
{
    e->accept();
    const Qt::KeyboardModifiers held = e->modifiers() & ~modifierOfKey(e->key())
                                     & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (held == Qt::NoModifier || shortcutOfEvent(e))
        showKey();
    else
        setText(shortcutModifierText(held));
}

void ShortcutBox::focusOutEvent(QFocusEvent* e)
{
    showKey();
    QLineEdit::focusOutEvent(e);
}

} // namespace tavro::app
