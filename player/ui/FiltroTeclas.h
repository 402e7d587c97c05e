#pragma once
// Events of a widget before the widget sees them, handled by a function of the window that
// installs the filter: the handler answers whether it took the event. The filter is owned by
// `dono` and goes with it.
#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <functional>

class FiltroEventos : public QObject {
public:
    FiltroEventos(QObject* dono, std::function<bool(QEvent*)> f) : QObject(dono), f_(std::move(f)) {}
    bool eventFilter(QObject*, QEvent* e) override { return f_(e); }

private:
    std::function<bool(QEvent*)> f_;
};

// Keys only.
class FiltroTeclas : public FiltroEventos {
public:
    FiltroTeclas(QObject* dono, std::function<bool(QKeyEvent*)> f)
        : FiltroEventos(dono, [f = std::move(f)](QEvent* e) {
              return e->type() == QEvent::KeyPress && f(static_cast<QKeyEvent*>(e));
          })
    {
    }
};
