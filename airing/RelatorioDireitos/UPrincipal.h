#pragma once
// "Relatório de músicas tocadas": the period, the hour band, optionally one song (searched by
// name), the preview and the PDF file.
#include "airing/RelatorioDireitos/UDM1.h"
#include "platform/clock/Clock.h"
#include "platform/report/Report.h"

#include <QWidget>
#include <optional>

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class TDBGridCorvel;

class TFPrincipal : public QWidget {
    Q_OBJECT
public:
    TFPrincipal(TDM1& dm, tavro::clock::Clock& clock, QString pastaPrograma, QWidget* parent = nullptr);

    QDateEdit* MeDataInicial;
    QDateEdit* MeDataFinal;
    QLineEdit* MEHoraInicial;
    QLineEdit* MEHoraFinal;
    QCheckBox* cbMusica;
    QGroupBox* GBMusica;
    QLineEdit* MEBuscarMusica;
    TDBGridCorvel* DBGridMusicas;
    QPushButton* BImprimir;
    QPushButton* BSalvar;
    QPushButton* BFechar;

    void FormShow();
    void cbMusicaClick();
    void MEBuscarMusicaChange();
    void BImprimirClick();
    void BSalvarClick();
    void BFecharClick();

    // The report of the window's options under `layout`; nullopt (after "Faixa horária
    // inválida.") when the band is not one.
    std::optional<tavro::report::Report> Relatorio(const QString& layout);

private:
    TDM1& dm_;
    tavro::clock::Clock& clock_;
    QString pasta_;
};
