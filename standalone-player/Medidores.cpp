/*
 * Paints the position bar as a dark green box with a green fill proportional to the progress, and
 * reports the x of left-button presses.
 */
#include "standalone-player/Medidores.h"

#include "standalone-player/Imagens.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace tavro::avulso {

TBarraPosicao::TBarraPosicao(QWidget* parent) : QWidget(parent) {}

void TBarraPosicao::setProgresso(int p)
{
    p = std::clamp(p, 0, 100);
    // Repaints only when the clamped value really changes.
    if (p != progresso_) {
        progresso_ = p;
        update();
    }
}

void TBarraPosicao::paintEvent(QPaintEvent*)
{
    QPainter g(this);
    g.fillRect(rect(), QColor(0, 40, 0));
    g.setPen(QColor(0, 120, 0));
    g.drawRect(rect().adjusted(0, 0, -1, -1));
    const int dentro = width() - 2 * kBorda;
    // Example: width 102 leaves 100 inner pixels, so progress 37 fills 37. The integer division
    // rounds down.
    g.fillRect(kBorda, kBorda, dentro * progresso_ / 100, height() - 2 * kBorda, CorDisplay());
}

void TBarraPosicao::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        emit pressionada(int(e->position().x()));
}

} // namespace tavro::avulso
