#pragma once
// A colour button: a click opens the colour question (platform/app fileDialogs), the button
// takes the colour chosen and hands it to its target. A cancelled question hands over the last
// colour chosen (black before any), as the station's colour buttons always did. Colours are not
// stored anywhere.
#include <QColor>
#include <QPushButton>
#include <functional>

class BotaoCor : public QPushButton {
    Q_OBJECT
public:
    BotaoCor(const QString& legenda, std::function<void(const QColor&)> aplica, QWidget* parent = nullptr);
    QColor Cor() const { return cor_; }
    void Escolhe();

private:
    void pinta();
    std::function<void(const QColor&)> aplica_;
    QColor cor_ = Qt::black;
};

// Background or text colour of one widget, through its palette.
void PintaFundo(QWidget* w, const QColor& cor);
void PintaFonte(QWidget* w, const QColor& cor);
