/*
 * A push button that asks for a colour, shows it as its own face colour with readable text, and
 * passes it to a callback. Palette helpers paint a widget's background or text, and for scroll
 * areas they paint the viewport too.
 */
#include "shared/BotaoCor.h"

#include "platform/app/FileDialogs.h"

#include <QAbstractScrollArea>

BotaoCor::BotaoCor(const QString& legenda, std::function<void(const QColor&)> aplica, QWidget* parent)
    : QPushButton(legenda, parent), aplica_(std::move(aplica))
{
    connect(this, &QPushButton::clicked, this, &BotaoCor::Escolhe);
}

void BotaoCor::Escolhe()
{
    // The dialog opens on the current colour.
    const QColor escolhida = tavro::app::fileDialogs().chooseColor(cor_, window());
    // A cancelled dialog returns an invalid colour, so the old colour stays. The button is still
    // repainted and the callback still receives that colour.
    if (escolhida.isValid())
        cor_ = escolhida;
    pinta();
    if (aplica_)
        aplica_(cor_);
}

void BotaoCor::pinta()
{
    PintaFundo(this, cor_);
    // Dark colours get white text and light ones black: navy has lightness about 0.25, so it gets
    // white.
    PintaFonte(this, cor_.lightnessF() < 0.5 ? QColor(Qt::white) : QColor(Qt::black));
}

namespace {
// A scroll area paints its viewport: the colour goes there.
QWidget* superficie(QWidget* w)
{
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w))
        return area->viewport();
    return w;
}
} // namespace

void PintaFundo(QWidget* w, const QColor& cor)
{
    // For a widget that is not a scroll area, superficie returns the same widget, so it is simply
    // set twice.
    for (QWidget* alvo : {w, superficie(w)}) {
        QPalette p = alvo->palette();
        p.setColor(QPalette::Window, cor);
        p.setColor(QPalette::Base, cor);
        p.setColor(QPalette::Button, cor);
        alvo->setPalette(p);
        // Without auto-fill, the Window colour would not be painted behind a plain widget.
        alvo->setAutoFillBackground(true);
    }
}

void PintaFonte(QWidget* w, const QColor& cor)
{
    for (QWidget* alvo : {w, superficie(w)}) {
        QPalette p = alvo->palette();
        p.setColor(QPalette::WindowText, cor);
        p.setColor(QPalette::Text, cor);
        p.setColor(QPalette::ButtonText, cor);
        alvo->setPalette(p);
    }
}
