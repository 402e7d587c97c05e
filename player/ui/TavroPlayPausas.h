#pragma once
// Checks of the settings editors (the pauses, the operating mode) and the counters' padding.
#include <QString>

class QWidget;

// A valid "HH:MM" time; otherwise "É necessário informar uma Hora válida!" is shown and false
// returned (the caller stops there).
bool ValidaHora(const QString& texto, QWidget* pai = nullptr);
// A valid "dd/MM/yyyy" date; otherwise "É necessário informar uma Data válida!".
bool ValidaData(const QString& texto, QWidget* pai = nullptr);
// The text preceded by as many "0" as `largura` exceeds its length without surrounding blanks.
QString CompletaZeros(const QString& texto, int largura);
