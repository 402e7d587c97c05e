/*
 * Draws meters by copying parts of a prepared image of lit segments over a dark face.
 * BarrasMedidor paints that image once. PintaNivel and PintaEspectro work out the lit rectangles
 * and hand each one to DesenhaBarraNivel. TMedidor stores the level or the bands, repaints only
 * when they change, and picks the painter by its type in paintEvent. Its size is fixed to the
 * background, so control and image coordinates match.
 */
#include "shared/Medidor.h"

#include <QLinearGradient>
#include <QPainter>
#include <algorithm>

QPixmap BarrasMedidor(int largura, int altura, bool vertical)
{
    QPixmap p(largura, altura);
    p.fill(Qt::black);
    QPainter g(&p);
    // The vertical gradient runs from the bottom (0.0) to the top (1.0).
    QLinearGradient grad = vertical ? QLinearGradient(0, altura, 0, 0) : QLinearGradient(0, 0, largura, 0);
    grad.setColorAt(0.0, QColor(0, 200, 0));
    grad.setColorAt(0.65, QColor(0, 255, 0));
    grad.setColorAt(0.8, QColor(255, 255, 0));
    grad.setColorAt(1.0, QColor(255, 40, 0));
    if (vertical) {
        // One-pixel lines every two pixels, from the bottom up, with black gaps between them; a
        // height of 10 fills rows 8, 6, 4, 2 and 0.
        for (int y = altura - 2; y >= 0; y -= 2)
            g.fillRect(0, y, largura, 1, grad);
    } else {
        // Two-pixel columns every three pixels, with a one-pixel black gap.
        for (int x = 0; x < largura; x += 3)
            g.fillRect(x, 0, 2, altura, grad);
    }
    return p;
}

void DesenhaBarraNivel(QPainter& g, const QPixmap& fundo, const QRect& barra)
{
    // An empty rectangle, such as a zero level, draws nothing.
    if (!barra.isEmpty())
        g.drawPixmap(barra.topLeft(), fundo, barra);
}

void PintaNivel(QPainter& g, const QPixmap& fundo, float nivel)
{
    const int w = fundo.width(), h = fundo.height();
    g.fillRect(0, 0, w, h, QColor(0, 40, 0));
    // The level is clamped, then rounded: width 200 and level 0.5 light 100 pixels.
    DesenhaBarraNivel(g, fundo, QRect(0, 0, int(std::clamp(nivel, 0.0f, 1.0f) * float(w) + 0.5f), h));
}

void PintaEspectro(QPainter& g, const QPixmap& fundo, const std::vector<float>& esquerda,
                   const std::vector<float>& direita)
{
    const int w = fundo.width(), h = fundo.height();
    g.fillRect(0, 0, w, h, Qt::black);
    // The left bands come first and then the right ones, all sharing the width equally.
    const int n = int(esquerda.size() + direita.size());
    if (n == 0)
        return;
    const double passo = double(w) / n;
    for (int i = 0; i < n; ++i) {
        const float v = i < int(esquerda.size()) ? esquerda[size_t(i)] : direita[size_t(i) - esquerda.size()];
        // Width 100 with 8 bands gives a step of 12.5, so bar 0 covers x 0-11; each bar is at
        // least one pixel wide.
        const int x0 = int(i * passo), x1 = int((i + 1) * passo) - 1;
        // The bar's height is measured from the bottom edge.
        const int alto = int(std::clamp(v, 0.0f, 1.0f) * float(h) + 0.5f);
        DesenhaBarraNivel(g, fundo, QRect(x0, h - alto, std::max(1, x1 - x0), alto));
    }
}

TMedidor::TMedidor(Tipo tipo, const QPixmap& fundo, QWidget* parent) : QWidget(parent), tipo_(tipo), fundo_(fundo)
{
    setFixedSize(fundo.size());
    // Both painters fill the whole area first, so the widget needs no cleared background.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TMedidor::setNivel(float v)
{
    // An unchanged value schedules no repaint.
    if (v != nivel_) {
        nivel_ = v;
        update();
    }
}

void TMedidor::setBandas(const std::vector<float>& esquerda, const std::vector<float>& direita)
{
    // Vector comparison checks sizes and every band, so only a real change repaints.
    if (esquerda != esq_ || direita != dir_) {
        esq_ = esquerda;
        dir_ = direita;
        update();
    }
}

void TMedidor::paintEvent(QPaintEvent*)
{
    QPainter g(this);
    if (tipo_ == Nivel)
        PintaNivel(g, fundo_, nivel_);
    else
        PintaEspectro(g, fundo_, esq_, dir_);
}
