#pragma once
// FrmBaseFilha: the base editing form: a tool panel of buttons that act on DataSource1 as a
// data navigator does (new, save, first, prior, next, last, cancel, delete, edit), enabled as
// the navigator enables them for the dataset's state and position, plus "&Imprimir" and
// "Fechar"; the actions Novo (Ctrl+N), Salvar (Ctrl+S) and Excluir (Ctrl+E); Enter as Tab;
// Ctrl+Delete swallowed; F2 to F6 for new, save, cancel, delete and print.
#include "registers/TavroAgenda/U_FormBase.h"

class QPushButton;

class TFrmBaseFilha : public TFrmBase {
    Q_OBJECT
public:
    explicit TFrmBaseFilha(QWidget* parent = nullptr);

    QWidget* PBotoes;
    QPushButton* SBNovo;
    QPushButton* SBSalvar;
    QPushButton* SBPrimeiro;
    QPushButton* SBAnterior;
    QPushButton* SBProximo;
    QPushButton* SBUltimo;
    QPushButton* SBCancelar;
    QPushButton* SBExcluir;
    QPushButton* SBAlterar;
    QPushButton* SBImprimir;
    QPushButton* SBSair;
    QAction* Novo;
    QAction* Salvar;
    QAction* Excluir;

    // Binds the buttons to `dataset` (DataSource1).
    void setDataSource(tavro::db::Dataset& dataset);
    // Enables the buttons and the editing panel for the dataset's state and position.
    void DataSource1StateChange();

    void NovoExecute();
    void SalvarExecute();

protected:
    bool FormKeyPress(QKeyEvent* tecla) override;
    bool FormKeyDown(QKeyEvent* tecla) override;

    // What the buttons do; each ends with DataSource1StateChange. A failure is shown.
    virtual void SBNovoClick();
    virtual void SBSalvarClick();
    virtual void SBExcluirClick();
    virtual void SBCancelarClick();
    virtual void SBAlterarClick();
    virtual void SBImprimirClick() {}
    virtual void SBNovoAfterAction() {}
    // Runs `acao` on the dataset with the platform's error box for a failure; true when it ran.
    bool Executa(const std::function<void()>& acao);
};
