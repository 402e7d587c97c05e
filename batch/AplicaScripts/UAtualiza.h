#pragma once
// FrmAtualiza: the small borderless window of AplicaScripts, "Aguarde..." / "Atualizando sistema
// Tavro Play", which runs the chain of update scripts once shown and closes, ending the program.
#include "batch/AplicaScripts/Atualizacao.h"

#include <QWidget>

class TFrmAtualiza : public QWidget {
    Q_OBJECT
public:
    explicit TFrmAtualiza(const tavro::fs::PathMap& mapa, QWidget* parent = nullptr);

    void FormActivate();
    const ResultadoAtualizacao& resultado() const { return resultado_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    const tavro::fs::PathMap& mapa_;
    ResultadoAtualizacao resultado_;
    bool iniciado_ = false;
};
