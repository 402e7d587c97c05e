/*
 * Filters every key event and, for one aimed at a control of its own active window, runs the
 * binding of the lowest layer or lets a claimed QAction win. A key comes twice: its
 * ShortcutOverride is accepted so Qt's shortcut map leaves it alone, and the KeyPress that follows
 * asks the guard and runs the binding. A typing box is first asked whether the key is its own.
 */
#include "platform/app/KeyDispatcher.h"

#include "platform/app/Shortcut.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace tavro::app {

KeyDispatcher::KeyDispatcher(QWidget* window) : QObject(window), window_(window)
{
    // Installed on the application, not the window, so keys sent to any child control pass here
    // first.
    qApp->installEventFilter(this);
}

KeyDispatcher::~KeyDispatcher()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

void KeyDispatcher::setLayer(int layer, const QList<KeyBinding>& bindings) { layers_[layer] = bindings; }

const KeyBinding* KeyDispatcher::bindingFor(QKeyCombination key) const
{
    // std::map walks layers in ascending order, so the lowest layer number wins; a binding with an
    // empty run is skipped, leaving the key to a later layer.
    for (const auto& [layer, bindings] : layers_)
        for (const KeyBinding& b : bindings)
            if (b.key == key && b.run)
                return &b;
    return nullptr;
}

void KeyDispatcher::claimActions(const QList<QAction*>& actions)
{
    // QPointer lets a deleted action drop out of the check instead of dangling.
    claimed_.clear();
    for (QAction* a : actions)
        claimed_ << a;
}

void KeyDispatcher::setWindowKeysFirstIn(const QList<QWidget*>& boxes)
{
    windowKeysFirst_.clear();
    for (QWidget* b : boxes)
        windowKeysFirst_ << b;
}

bool KeyDispatcher::claimed(QKeyCombination key) const
{
    // Compared as a one-key sequence, so an action whose shortcut is a multi-key chord never
    // matches.
    const QKeySequence sequence(key);
    for (const QPointer<QAction>& a : claimed_)
        if (a && a->isEnabled() && a->shortcuts().contains(sequence))
            return true;
    return false;
}

namespace {

bool typingBox(const QWidget* w)
{
    if (!w || !w->isEnabled())
        return false;
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return !e->isReadOnly();
    if (auto* s = qobject_cast<const QAbstractSpinBox*>(w))
        return !s->isReadOnly();
    if (auto* t = qobject_cast<const QTextEdit*>(w))
        return !t->isReadOnly();
    if (auto* t = qobject_cast<const QPlainTextEdit*>(w))
        return !t->isReadOnly();
    if (auto* c = qobject_cast<const QComboBox*>(w))
        return c->isEditable();
    return false;
}

} // namespace

bool KeyDispatcher::boxKeeps(QObject* watched, const QKeyEvent* k) const
{
    auto* w = qobject_cast<QWidget*>(watched);
    if (!typingBox(w))
        return false;
    const QString text = k->text();
    // Printable text without Ctrl or Alt, as "a" or Shift+"A", is typing and stays the box's.
    const bool typed = !text.isEmpty() && text.at(0).isPrint() && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (typed)
        return true;
    for (const QPointer<QWidget>& b : windowKeysFirst_)
        if (b == w)
            return false;
    // The box's own answer, asked of it alone (no filter sees the question).
    QKeyEvent question(QEvent::ShortcutOverride, k->key(), k->modifiers(), k->nativeScanCode(), k->nativeVirtualKey(),
                       k->nativeModifiers(), text, k->isAutoRepeat(), k->count());
    // Ignored first so that only the box accepting it marks the key as the box's.
    question.ignore();
    static_cast<QObject*>(w)->event(&question);
    return question.isAccepted();
}

bool KeyDispatcher::inWindow(QObject* watched) const
{
    auto* w = qobject_cast<QWidget*>(watched);
    // Only the window it was made for, and only while active, so other windows and dialogs keep
    // their keys.
    return w && window_ && w->window() == window_ && window_->isActiveWindow();
}

bool KeyDispatcher::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    if ((type != QEvent::ShortcutOverride && type != QEvent::KeyPress) || !inWindow(watched))
        return false;
    auto* k = static_cast<QKeyEvent*>(event);
    const auto key = shortcutOfEvent(k);
    if (!key)
        return false;
    const KeyBinding* b = bindingFor(*key);
    const bool action = !b && claimed(*key);
    // A key neither bound nor claimed, or one the box keeps, goes on as usual.
    if ((!b && !action) || boxKeeps(watched, k))
        return false;
    if (action) {
        // Not the control's: Qt's shortcut map runs the action.
        if (type == QEvent::ShortcutOverride)
            event->ignore();
        // Eating the ignored override keeps the control from taking the key; a KeyPress that
        // follows passes untouched.
        return type == QEvent::ShortcutOverride;
    }
    if (type == QEvent::ShortcutOverride) {
        // Ours: no window shortcut takes it; it comes back as a key press below.
        event->accept();
        return true;
    }
    // A held key's repeats are swallowed without running, so it fires once.
    if (k->isAutoRepeat())
        return true;
    // Copied: the handler may change the layers (a rebuilt cart wall).
    const QString name = b->name;
    const std::function<void()> run = b->run;
    // With no guard set the binding always runs; a refusing guard still ends the key press here.
    if (!guard_ || guard_(name))
        run();
    return true;
}

} // namespace tavro::app
