#pragma once
// FEmpresa: the tiny borderless window of ImportaEmissora, "Copiando...", which reloads the
// station record as soon as it is shown and closes, ending the program.
#include "platform/db/Database.h"

#include <QString>
#include <QWidget>

class QPushButton;

class TFEmpresa : public QWidget {
    Q_OBJECT
public:
    TFEmpresa(tavro::db::Database& db, QString pasta, QWidget* parent = nullptr);

    QPushButton* SBSubstituicao; // hidden: its click runs the load

    void SBSubstituicaoClick();
    // True once the table has been replaced; false after a refusal or an error.
    bool carregado() const { return carregado_; }
    int linhas() const { return linhas_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    tavro::db::Database& db_;
    QString pasta_;
    bool iniciado_ = false;
    bool carregado_ = false;
    int linhas_ = 0;
};
