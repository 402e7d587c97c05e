#pragma once
// The player's meters, spectrum and position bar. Every lit bar is painted by
// DesenhaBarraNivel, which copies the matching part of the control's background image
// (lit segments) over the dark face.
#include <QPixmap>
#include <QWidget>
#include <vector>

namespace tavro::avulso {

// Paints the bar `barra` (control coordinates) from the same place of `fundo`.
void DesenhaBarraNivel(QPainter& g, const QPixmap& fundo, const QRect& barra);
// A whole level meter (0..1, left to right) into a rectangle of the size of `fundo`.
void PintaNivel(QPainter& g, const QPixmap& fundo, float nivel);
// A stereo spectrum: the left channel's bands in the left half, the right channel's in the right.
void PintaEspectro(QPainter& g, const QPixmap& fundo, const std::vector<float>& esquerda,
                   const std::vector<float>& direita);

// A level meter (one channel) or the stereo spectrum.
class TMedidor : public QWidget {
    Q_OBJECT
public:
    enum Tipo { Nivel, Espectro };
    TMedidor(Tipo tipo, const QPixmap& fundo, QWidget* parent = nullptr);
    void setNivel(float v);
    void setBandas(const std::vector<float>& esquerda, const std::vector<float>& direita);
    float nivel() const { return nivel_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Tipo tipo_;
    QPixmap fundo_;
    float nivel_ = 0;
    std::vector<float> esq_, dir_;
};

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
