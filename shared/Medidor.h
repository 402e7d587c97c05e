#pragma once
// Level meters and the stereo spectrum of what an output plays, as the players show them.
// Every lit bar is painted by DesenhaBarraNivel, which copies the matching part of the
// control's background image (lit segments, BarrasMedidor) over the dark face. The values
// come from tavro::audio::Analyser.
//
// Thread: the GUI thread.
#include <QPixmap>
#include <QWidget>
#include <vector>

// Lit segments from green through yellow to red: left to right (a level meter) or, vertical,
// bottom to top (a spectrum).
QPixmap BarrasMedidor(int largura, int altura, bool vertical);

// Paints the bar `barra` (control coordinates) from the same place of `fundo`.
void DesenhaBarraNivel(QPainter& g, const QPixmap& fundo, const QRect& barra);
// A whole level meter (0..1, left to right) into a rectangle of the size of `fundo`.
void PintaNivel(QPainter& g, const QPixmap& fundo, float nivel);
// A stereo spectrum: the left channel's bands in the left half, the right channel's in the right.
void PintaEspectro(QPainter& g, const QPixmap& fundo, const std::vector<float>& esquerda,
                   const std::vector<float>& direita);

// A level meter (one channel) or the stereo spectrum, of the size of its background.
class TMedidor : public QWidget {
    Q_OBJECT
public:
    enum Tipo { Nivel, Espectro };
    TMedidor(Tipo tipo, const QPixmap& fundo, QWidget* parent = nullptr);
    void setNivel(float v);
    void setBandas(const std::vector<float>& esquerda, const std::vector<float>& direita);
    float nivel() const { return nivel_; }
    const std::vector<float>& bandasEsquerda() const { return esq_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Tipo tipo_;
    QPixmap fundo_;
    float nivel_ = 0;
    std::vector<float> esq_, dir_;
};
