#pragma once
// "Tipo de Programação": how the work area is saved. "Manual" asks for a file; "Automático"
// writes the play list the player loads for a block of a date, in the Listas folder, under
// the name built from that date and block, replacing an older one without asking.
//
// GUI thread only; a new dialog for each save. Its block names come from a query of its own,
// so the main window's block list never moves.
#include "platform/clock/Clock.h"
#include "platform/db/Dataset.h"

#include <QDateEdit>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

class TDM;

class TFrmProgAreaAutomatico : public QDialog {
    Q_OBJECT
public:
    static const QString kTituloSalvar;
    static const QString kFiltroSalvar;

    // `grava` writes the work area to a file and says whether it did (it shows its own errors).
    TFrmProgAreaAutomatico(TDM& dm, tavro::clock::Clock& relogio, std::function<bool(const QString&)> grava,
                           QWidget* parent = nullptr);

    QRadioButton* RBManual;
    QRadioButton* RBAutomatico;
    QWidget* PBloco;
    QDateEdit* MEDataProgramacao;
    QListWidget* LBBreak;
    QPushButton* BitBtn1;

    void FormShow();
    void RBManualClick();
    void RBAutomaticoClick();
    // Saves; true when a file was written (the dialog then closes).
    bool BitBtn1Click();
    // The file written by the last "&OK" ("" when none).
    const QString& Gravado() const { return gravado_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDM& dm_;
    tavro::clock::Clock& relogio_;
    std::function<bool(const QString&)> grava_;
    tavro::db::Dataset Q_Break2;
    QString gravado_;
    bool mostrado_ = false;
};
