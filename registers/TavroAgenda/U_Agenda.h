#pragma once
// FrmAgenda: "Agenda", the station's contacts (TB_AGENDA): the editing fields above, the list
// and the search below, the navigator buttons of FrmBaseFilha. It opens its own connection
// (line 1 of c:\Corvel\Base.ini, through the drive map); without one the program ends.
#include "platform/db/Database.h"
#include "platform/db/Dataset.h"
#include "platform/db/DatasetModel.h"
#include "platform/fs/PathMap.h"
#include "platform/report/Report.h"
#include "registers/TavroAgenda/U_BaseChild.h"

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class TDBGridCorvel;

class TFrmAgenda : public TFrmBaseFilha {
    Q_OBJECT
public:
    TFrmAgenda(const QString& pastaPrograma, QWidget* parent = nullptr);

    tavro::db::Database DB_Agenda;
    tavro::db::Dataset Q_Agenda;

    QLineEdit* DBNome;
    QLineEdit* DBEndereco;
    QLineEdit* DBBairro;
    QLineEdit* DBCidade;
    QComboBox* DBUF;
    QLineEdit* DBCEP;
    QLineEdit* DBFone;
    QLineEdit* DBEmail;
    QLineEdit* DBCelular;
    QLineEdit* DBFax;
    QLineEdit* DBSite;
    QLineEdit* DBMSN;
    QLineEdit* DBSkype;
    QComboBox* DBDia;
    QComboBox* DBMes;
    QPlainTextEdit* DBMemo1;
    TDBGridCorvel* DBGrid1;
    QLineEdit* EdPesquisa;
    QButtonGroup* RGLocalizar; // 0 Nome, 1 Cidade, 2 Fone, 3 Celular

    // Connects (FormCreate); false with the message shown when the database cannot be opened.
    bool FormCreate();
    void FormShow();
    void EdPesquisaChange();
    void DBMemo1Exit();
    // The report of the contacts listed (name, phones, city, UF, e-mail).
    tavro::report::Report RelatorioContatos();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;
    void SBSalvarClick() override;
    void SBExcluirClick() override;
    void SBImprimirClick() override;
    void SBNovoAfterAction() override;

private:
    // While a contact is being edited: "Deseja salvar as alterações?"; false when the user
    // cancels or the contact cannot be saved (the edit goes on).
    bool ResolveEdicao();
    QString pasta_;
    tavro::fs::PathMap mapa_;
    tavro::db::DatasetModel* modelo_;
    bool mostrado_ = false;
};
