#pragma once
// FBreaks: the small window of Breaks, "Enviando Roteiro Comercial", which imports the day
// named in Txt/DataRoteiro.txt as soon as it is shown and then closes, ending the program.
#include "batch/Breaks/ImportaBreaks.h"
#include "batch/Breaks/UDMBreaks.h"

#include <QDateTime>
#include <QWidget>
#include <functional>

class QProgressBar;

class TFBreaks : public QWidget {
    Q_OBJECT
public:
    TFBreaks(TDMBreaks& dm, QString pasta, QWidget* parent = nullptr);

    // The clock the cut-off is taken from (the system time unless set).
    void setAgora(std::function<QDateTime()> agora) { agora_ = std::move(agora); }

    QProgressBar* Animate1; // the busy animation while the import runs

    void FormShow();
    const ResultadoBreaks& resultado() const { return resultado_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    TDMBreaks& dm_;
    QString pasta_;
    std::function<QDateTime()> agora_;
    ResultadoBreaks resultado_;
    bool iniciado_ = false;
};
