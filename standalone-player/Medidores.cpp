#include "standalone-player/Medidores.h"

#include "standalone-player/Imagens.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace tavro::avulso {

void DesenhaBarraNivel(QPainter& g, const QPixmap& fundo, const QRect& barra)
{
    if (!barra.isEmpty())
        g.drawPixmap(barra.topLeft(), fundo, barra);
}

void PintaNivel(QPainter& g, const QPixmap& fundo, float nivel)
{
    const int w = fundo.width(), h = fundo.height();
    g.fillRect(0, 0, w, h, QColor(0, 40, 0));
    DesenhaBarraNivel(g, fundo, QRect(0, 0, int(std::clamp(nivel, 0.0f, 1.0f) * float(w) + 0.5f), h));
}

void PintaEspectro(QPainter& g, const QPixmap& fundo, const std::vector<float>& esquerda,
                   const std::vector<float>& direita)
{
    const int w = fundo.width(), h = fundo.height();
    g.fillRect(0, 0, w, h, Qt::black);
    const int n = int(esquerda.size() + direita.size());
    if (n == 0)
        return;
    const double passo = double(w) / n;
    for (int i = 0; i < n; ++i) {
        const float v = i < int(esquerda.size()) ? esquerda[size_t(i)] : direita[size_t(i) - esquerda.size()];
        const int x0 = int(i * passo), x1 = int((i + 1) * passo) - 1;
        const int alto = int(std::clamp(v, 0.0f, 1.0f) * float(h) + 0.5f);
        DesenhaBarraNivel(g, fundo, QRect(x0, h - alto, std::max(1, x1 - x0), alto));
    }
}

TMedidor::TMedidor(Tipo tipo, const QPixmap& fundo, QWidget* parent) : QWidget(parent), tipo_(tipo), fundo_(fundo)
{
    setFixedSize(fundo.size());
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TMedidor::setNivel(float v)
{
    if (v != nivel_) {
        nivel_ = v;
        update();
    }
}

void TMedidor::setBandas(const std::vector<float>& esquerda, const std::vector<float>& direita)
{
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

TBarraPosicao::TBarraPosicao(QWidget* parent) : QWidget(parent) {}

void TBarraPosicao::setProgresso(int p)
{
    p = std::clamp(p, 0, 100);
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
    g.fillRect(kBorda, kBorda, dentro * progresso_ / 100, height() - 2 * kBorda, CorDisplay());
}

void TBarraPosicao::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        emit pressionada(int(e->position().x()));
}

} // namespace tavro::avulso
