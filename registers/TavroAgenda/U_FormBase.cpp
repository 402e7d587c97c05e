/*
 * Gives editing windows a fixed-size window frame, two named panels and an Esc action that closes
 * the window. An application-wide event filter hands each key press aimed at this form or any of
 * its child widgets to the FormKeyDown and FormKeyPress hooks before the widget itself sees it.
 */
#include "registers/TavroAgenda/U_FormBase.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QKeyEvent>

TFrmBase::TFrmBase(QWidget* parent) : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint)
{
    PFundo = new QFrame(this);
    PFundo->setObjectName(QStringLiteral("PFundo"));
    PBusca = new QFrame(this);
    PBusca->setObjectName(QStringLiteral("PBusca"));
    ASair = new QAction(QStringLiteral("Sair"), this);
    ASair->setObjectName(QStringLiteral("ASair"));
    ASair->setShortcut(Qt::Key_Escape);
    // WindowShortcut plus addAction makes Esc work anywhere inside this window, but not in other
    // windows.
    ASair->setShortcutContext(Qt::WindowShortcut);
    addAction(ASair);
    connect(ASair, &QAction::triggered, this, &TFrmBase::ASairExecute);
    // Key preview: the form sees the keys of all its controls before they do.
    qApp->installEventFilter(this);
}

// Removing the filter here stops the application from calling into a destroyed form.
TFrmBase::~TFrmBase()
{
    qApp->removeEventFilter(this);
}

bool TFrmBase::eventFilter(QObject* alvo, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        auto* w = qobject_cast<QWidget*>(alvo);
        // Keys for other top-level windows pass through untouched.
        if (w && (w == this || isAncestorOf(w))) {
            auto* tecla = static_cast<QKeyEvent*>(evento);
            // FormKeyDown is asked first; FormKeyPress runs only if FormKeyDown returns false.
            // Either one returning true swallows the key.
            if (FormKeyDown(tecla) || FormKeyPress(tecla))
                return true;
        }
    }
    return QWidget::eventFilter(alvo, evento);
}
