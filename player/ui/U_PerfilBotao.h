#pragma once
// The profile editor ("Perfil de Botões"): the rows of Q_PerfilBotoes with their nominal button
// size (80 to 200, 100 for a new one). A profile without a description is not saved. Deleting
// a profile deletes its buttons with it, in one transaction, and rebuilds the wall. A space
// typed outside the description box is the main window's space bar. Modal, on top; GUI thread.
#include "platform/db/Dataset.h"

using tavro::db::Dataset;

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;
class TfrmPrincipal;

// Reopens the profiles and fills the wall's profile combos (the main window's and the cart
// window's), keeping the profile `manter` chosen when it is still there, else the first.
void RecarregaPerfis(TfrmPrincipal& principal, int manter);

class TFrmPerfilBotao : public QDialog {
    Q_OBJECT
public:
    TFrmPerfilBotao(TfrmPrincipal& principal, QWidget* parent = nullptr);

    void SBNovoClick();
    bool SBSalvarClick();
    void SBCancelarClick();
    bool SBExcluirClick();
    void SBSairClick() { accept(); }

    QLineEdit* DBEdit1;
    QComboBox* CBTamanho;
    QTableView* Grade;
    QPushButton *SBNovo, *SBSalvar, *SBCancelar, *SBExcluir, *SBSair;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void atualizaBotoes();
    TfrmPrincipal& principal_;
    Dataset& q_;
    bool repassaEspaco_ = true;
};
