#pragma once
// FormLocutores: "Nome do Programa/Locutor": for the block chosen in the list of block names and
// the ticked weekdays, the programme, its announcer and the announcer's voice folder; below,
// the rows of the weekday chosen in "Programação de:", with four ways to delete.
#include "platform/clock/Clock.h"
#include "platform/db/DatasetModel.h"
#include "registers/Locutores/Locutor2.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TDBGridCorvel;

class TFormLocutores : public QWidget {
    Q_OBJECT
public:
    TFormLocutores(TDM& dm, tavro::clock::Clock& relogio, QWidget* parent = nullptr);

    QLineEdit* EdPrograma;
    QLineEdit* EdLocutor;
    QLineEdit* EdDiretorio;
    QCheckBox* cbSegunda;
    QCheckBox* cbTerca;
    QCheckBox* cbQuarta;
    QCheckBox* cbQuinta;
    QCheckBox* cbSexta;
    QCheckBox* cbSabado;
    QCheckBox* cbDomingo;
    QComboBox* CBDiaSemana;
    TDBGridCorvel* DBGridBreak;
    QPushButton* bAplicar;
    TDBGridCorvel* DBGridLocutores;
    QPushButton* bExcluiBreakSelecionado;
    QPushButton* bExcluiProgramaSelecionado;
    QPushButton* bExcluirSelecionado;
    QPushButton* bExcluirTudo;
    QPushButton* bSair;

    // The weekday digit of a row of CBDiaSemana (0 "Segunda" ... 6 "Domingo"): "2" ... "7", "1".
    static QString DigitoDoDia(int indice);

    void FormShow();
    void CBDiaSemanaChange();
    void AtualizaDados();
    void bAplicarClick();
    void bExcluirSelecionadoClick();
    void bExcluiProgramaSelecionadoClick();
    void bExcluiBreakSelecionadoClick();
    void bExcluirTudoClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    TDM& dm_;
    tavro::clock::Clock& relogio_;
    tavro::db::DatasetModel* modeloBreak_;
    tavro::db::DatasetModel* modeloLocutores_;
    bool mostrado_ = false;
};
