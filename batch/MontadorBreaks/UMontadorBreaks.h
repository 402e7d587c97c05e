#pragma once
// Form1: the small window of MontadorBreaks, "Finalizando processo...", which loads today's day
// file once it has come up and then closes, ending the program.
#include "batch/Breaks/ImportaBreaks.h"
#include "batch/Breaks/UDMBreaks.h"

#include <QDateTime>
#include <QWidget>
#include <functional>

class TForm1 : public QWidget {
    Q_OBJECT
public:
    TForm1(TDMBreaks& dm, QString pasta, QWidget* parent = nullptr);

    // The clock "today" is taken from (the system time unless set).
    void setAgora(std::function<QDateTime()> agora) { agora_ = std::move(agora); }

    void FormActivate();
    const ResultadoBreaks& resultado() const { return resultado_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    TDMBreaks& dm_;
    QString pasta_;
    std::function<QDateTime()> agora_;
    ResultadoBreaks resultado_;
    bool ativado_ = false;
};
