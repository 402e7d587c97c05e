#pragma once
// TFrmVinhetas, "Vinhetas - Trilhas - Locuções - Hora Certa": the jingle list with its search
// and title sort, in-place edit, delete, the time-call row, the audio file swap, the preview
// that measures the length, the scrolling status and the printed list. And TFrm_AutoCadVinheta,
// "Adicionar Vinhetas", the batch import. GUI thread only.
#include "catalogues/CatalogoVinhetas/U_DmVinhetas.h"
#include "platform/report/Report.h"

#include <QDialog>
#include <QMainWindow>

namespace tavro::audio {
class Deck;
class Output;
}
namespace tavro::db {
class DatasetModel;
}
class TDBGridCorvel;
class FechaAoPerderFoco;
class TNavegadorArquivos;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

class TFrm_AutoCadVinheta : public QDialog {
    Q_OBJECT
public:
    TFrm_AutoCadVinheta(TDMVinhetas& dm, QWidget* parent = nullptr);
    void AdicionarClick();
    TNavegadorArquivos* Navegador = nullptr;
    QCheckBox *cbMaiusculas, *cbcopia;
    QPushButton *BAdicionar, *BFechar;

private:
    TDMVinhetas& dm_;
    FechaAoPerderFoco* fechaAoPerderFoco_ = nullptr;
};

class TFrmVinhetas : public QMainWindow {
    Q_OBJECT
public:
    TFrmVinhetas(TDMVinhetas& dm, tavro::audio::Output* saida, QWidget* parent = nullptr);

    void FormShow();
    void BuscaChange();
    void OrdenaPor(int coluna);
    void GravarClick();
    void CancelarClick();
    void ExcluirClick();
    void HoraCertaClick();
    void AlterarArquivoClick();
    void AdicionarVinhetasClick();
    void Play();
    void Stop();
    void TimerVinhetaTimer();
    void TimerMessageTimer();
    void ImprimirClick();
    void setStatus(const QString& texto);
    QString status() const { return status_; }
    QString textoRolando() const { return rolando_; }

    TDBGridCorvel* DBGrid1 = nullptr;
    QLineEdit *MEBuscarVinhetas, *EdDescricao, *EdSpot;
    QComboBox* CBExtensao = nullptr;
    QPushButton *BGravar, *BCancelar, *BExcluir, *BPlay, *BStop, *BAdicionar, *BHoraCerta, *BAlterarArquivo,
        *BImprimir, *BFechar;
    QLabel* PMensagem = nullptr;
    QLabel* LTempo = nullptr;
    QTimer *TimerVinheta, *TimerMessage;
    tavro::audio::Deck* AM_Vinheta = nullptr;

private:
    void mostraRegistro();
    void edita(const QString& campo, const QString& valor);
    TDMVinhetas& dm_;
    tavro::db::DatasetModel* modelo_ = nullptr;
    QString status_;
    QString rolando_;
    int codigoTocando_ = 0;
    QString nomeTocando_;
};

tavro::report::Report RelatorioVinhetas(TDMVinhetas& dm, const QDateTime& agora);
