#pragma once
// Keys of a widget before the widget sees them: the handler answers whether it took the key.
#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <functional>

class FiltroTeclas : public QObject {
public:
    FiltroTeclas(QObject* dono, std::function<bool(QKeyEvent*)> f) : QObject(dono), f_(std::move(f)) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        return e->type() == QEvent::KeyPress && f_(static_cast<QKeyEvent*>(e));
    }

private:
    std::function<bool(QKeyEvent*)> f_;
};
