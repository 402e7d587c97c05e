#pragma once
// The box layout that holds a widget directly, looked for under a layout and its nested ones:
// what a part uses to put its controls beside a widget the window's layout placed.
#include <QBoxLayout>
#include <QWidget>

inline QBoxLayout* layoutDe(QLayout* raiz, QWidget* w)
{
    if (!raiz || !w)
        return nullptr;
    if (raiz->indexOf(w) >= 0)
        return qobject_cast<QBoxLayout*>(raiz);
    for (int i = 0; i < raiz->count(); ++i)
        if (auto* l = layoutDe(raiz->itemAt(i)->layout(), w))
            return l;
    return nullptr;
}
