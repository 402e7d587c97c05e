#pragma once
// The main window of Irradiacao: aired or not aired, the period, the block, the client or the
// spot, the search box, and the buttons that preview a proof, write a client's or a spot's proof
// to PDF, and open the record editor of a spot.
#include "airing/Irradiacao/UDM1.h"
#include "platform/clock/Clock.h"
#include "platform/db/DatasetModel.h"
#include "platform/report/Report.h"

#include <QWidget>

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QListView;
class QPushButton;
class QRadioButton;
class QStackedLayout;
class TDBGridCorvel;

class TFPrincipal : public QWidget {
    Q_OBJECT
public:
    TFPrincipal(TDM1& dm, tavro::clock::Clock& clock, QString pastaPrograma, QWidget* parent = nullptr);

    QRadioButton* rbIrradiados;
    QRadioButton* RBNotIrradiados;
    QDateEdit* MeDataInicial;
    QDateEdit* MeDataFinal;
    QCheckBox* cbBloco;
    QListView* LBBreak;
    QCheckBox* cbCliente;
    QGroupBox* GBCliente;
    QRadioButton* rbContrato;      // "Localizar por: " Contrato
    QRadioButton* rbDispositivo;   // "Localizar por: " Dispositivo
    QLineEdit* MEBuscarCliente;
    TDBGridCorvel* DBGridClientes;
    TDBGridCorvel* DBGridDispositivo;
    QPushButton* sbImprimir;
    QPushButton* BEditar;
    QPushButton* SBArquivo;
    QPushButton* SpeedButton3;

    void FormShow();
    void rbIrradiadosClick();
    void RBNotIrradiadosClick();
    void cbBlocoClick();
    void cbClienteClick();
    void RGLocalizarClick();
    void MEBuscarClienteChange();
    void sbImprimirClick();
    void SBArquivoClick();
    void BEditarClick();
    void SpeedButton3Click();

    // The options and selections as the reports read them.
    OpcoesRelatorio Opcoes() const;
    // The report the preview would show now.
    tavro::report::Report RelatorioAtual() const;

private:
    tavro::report::Report relatorio(const QString& layout, const Consulta& consulta) const;
    TDM1& dm_;
    tavro::clock::Clock& clock_;
    QString pasta_;
    tavro::db::DatasetModel* mClientes_;
    tavro::db::DatasetModel* mComClientes_;
    tavro::db::DatasetModel* mBreak_;
    tavro::db::DatasetModel* mComBreak_;
    tavro::db::DatasetModel* mDispositivo_;
    QStackedLayout* pilha_ = nullptr;
};
