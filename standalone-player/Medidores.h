#pragma once
// The player's position bar; its meters and spectrum are the suite's (shared/Medidor.h).
#include "shared/Medidor.h"

#include <QWidget>

namespace tavro::avulso {

using ::DesenhaBarraNivel;
using ::PintaEspectro;
using ::PintaNivel;
using ::TMedidor;

// The position bar: 0..100, a border of 1 pixel; a press reports its x.
class TBarraPosicao : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBorda = 1;
    explicit TBarraPosicao(QWidget* parent = nullptr);
    void setProgresso(int p);
    int progresso() const { return progresso_; }

signals:
    void pressionada(int x);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    int progresso_ = 0;
};

} // namespace tavro::avulso
