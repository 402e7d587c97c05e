#pragma once
// "Edição de Comprovante de Irradiação": the broadcast-log rows of one spot code, added,
// changed and deleted to correct a proof. The master is the current row of Q_Busca (the last day
// the chosen spot aired); new rows take its contract, client, code, name and kind, and a key from
// GEN_IRRADIACAO. Every post and every confirmed delete is committed at once.
#include "airing/Irradiacao/UDM1.h"
#include "platform/clock/Clock.h"
#include "platform/db/Dataset.h"

#include <QDialog>

class QAction;
class QComboBox;
class QDateEdit;
class QLineEdit;
class TDBGridCorvel;

class TFEdicao : public QDialog {
    Q_OBJECT
public:
    TFEdicao(TDM1& dm, tavro::clock::Clock& clock, QWidget* parent = nullptr);

    tavro::db::Dataset Q_Autera;
    QLineEdit* DBEContrato;
    QLineEdit* DBECliente;
    QLineEdit* DBEDispositivo;
    QLineEdit* DBENomeDispositivo;
    QComboBox* DBLBreak;
    QDateEdit* DTPData;
    QLineEdit* MEHora;
    TDBGridCorvel* DBGrid;
    QAction* Adicionar;
    QAction* Alterar;
    QAction* Cancelar;
    QAction* Excluir;
    QAction* Gravar;
    QAction* Fechar;

    void AdicionarClick();
    void AlterarClick();
    void CancelarClick();
    void ExcluirClick();
    // False when the row was refused (no block, a bad time) and stays in edit.
    bool GravarClick();

private:
    void mostraLinha();
    TDM1& dm_;
    tavro::clock::Clock& clock_;
};
