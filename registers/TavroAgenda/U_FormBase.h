#pragma once
// FrmBase: the base form of the editing windows: a fixed border, an editing panel PFundo, a
// search panel PBusca, the dataset it shows (DataSource1) and the action "Sair" (Esc). It sees
// every key of its controls first (key preview): subclasses handle them in FormKeyPress and
// FormKeyDown.
#include "platform/db/Dataset.h"

#include <QWidget>

class QAction;
class QFrame;
class QKeyEvent;

class TFrmBase : public QWidget {
    Q_OBJECT
public:
    explicit TFrmBase(QWidget* parent = nullptr);
    ~TFrmBase() override;

    QFrame* PFundo;
    QFrame* PBusca;
    tavro::db::Dataset* DataSource1 = nullptr;
    QAction* ASair;

    void ASairExecute() { close(); }

protected:
    // True when the key was used (it then goes no further).
    virtual bool FormKeyPress(QKeyEvent* tecla) { return false; }
    virtual bool FormKeyDown(QKeyEvent* tecla) { return false; }
    bool eventFilter(QObject* alvo, QEvent* evento) override;
};
