#include "platform/app/KeyDispatcher.h"

#include "platform/app/Shortcut.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace tavro::app {

KeyDispatcher::KeyDispatcher(QWidget* window) : QObject(window), window_(window)
{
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
    for (const auto& [layer, bindings] : layers_)
        for (const KeyBinding& b : bindings)
            if (b.key == key && b.run)
                return &b;
    return nullptr;
}

bool KeyDispatcher::inWindow(QObject* watched) const
{
    auto* w = qobject_cast<QWidget*>(watched);
    return w && window_ && w->window() == window_ && window_->isActiveWindow();
}

bool KeyDispatcher::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    if ((type != QEvent::ShortcutOverride && type != QEvent::KeyPress) || !inWindow(watched))
        return false;
    auto* k = static_cast<QKeyEvent*>(event);
    const auto key = shortcutOfEvent(k);
    const KeyBinding* b = key ? bindingFor(*key) : nullptr;
    if (!b)
        return false;
    if (type == QEvent::ShortcutOverride) {
        // Ours: no window shortcut takes it; it comes back as a key press below.
        event->accept();
        return true;
    }
    if (k->isAutoRepeat())
        return true;
    // Copied: the handler may change the layers (a rebuilt cart wall).
    const QString name = b->name;
    const std::function<void()> run = b->run;
    if (!guard_ || guard_(name))
        run();
    return true;
}

} // namespace tavro::app
