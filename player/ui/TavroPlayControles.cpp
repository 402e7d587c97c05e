/*
 * Small widgets that turn mouse events into signals or draw their own faces. The caption bar and
 * the two clickable panels let the base class handle a left-button event first, then emit their
 * own signal. TPainelSinal keeps a raised or sunken state and shows it as the frame shadow and a
 * "+" or "-" text. TAnimate paints whichever frame SetStartFrame last chose: a two-frame
 * loudspeaker or a ten-frame strip of lamps. TRelogioDigital's size follows its font alone, and
 * TDBLookupCombo keeps a key and selects the entry whose data matches it.
 */
#include "player/ui/TavroPlayControles.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTime>

void TBarraTitulo::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The base handler runs first, so the button keeps its own double-click behaviour; only the
    // left button raises DuploClique.
    TBtnMetal_old::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        emit DuploClique();
}

TPainelSinal::TPainelSinal(QWidget* parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::Panel);
    setLineWidth(2);
    // Going through SetElevado rather than the field alone also sets the shadow and the "-" text,
    // so the new panel shows the lowered state.
    SetElevado(false);
}

void TPainelSinal::SetElevado(bool elevado)
{
    elevado_ = elevado;
    setFrameShadow(elevado ? QFrame::Raised : QFrame::Sunken);
    setText(elevado ? QStringLiteral("+") : QStringLiteral("-"));
}

void TPainelSinal::mousePressEvent(QMouseEvent* event)
{
    QLabel::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        emit Clique();
}

void TPainelClicavel::mousePressEvent(QMouseEvent* event)
{
    QLabel::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        emit Clique();
}

// The speaker strip has 2 frames and every other clip has 10, and stopFrame_ starts at the last
// one. This relies on frameCount_ being declared before stopFrame_, because members are
// initialised in declaration order.
TAnimate::TAnimate(Clipe clipe, QWidget* parent)
    : QWidget(parent), clipe_(clipe), frameCount_(clipe == Clipe::Speaker ? 2 : 10), stopFrame_(frameCount_)
{
    // Only the drawn shapes are painted, so Qt must clear the background before each paint.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void TAnimate::SetStartFrame(int frame)
{
    startFrame_ = frame;
    // No range check is done here; paintEvent shows frame 1 for any value outside 1..frameCount_.
    update();
}

QSize TAnimate::sizeHint() const
{
    return clipe_ == Clipe::Speaker ? QSize(24, 24) : QSize(72, 12);
}

void TAnimate::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The 1-pixel inset keeps the 1-pixel outlines inside the widget.
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    // A frame outside the strip shows the first one.
    const int frame = startFrame_ >= 1 && startFrame_ <= frameCount_ ? startFrame_ : 1;
    if (clipe_ == Clipe::Speaker) {
        // A loudspeaker; the second frame adds the sound waves.
        const double s = std::min(r.width(), r.height());
        // o is the corner of an s×s square centred in r. For a 24×30 widget, r is 22×28, so s is
        // 22 and the square sits 3 pixels lower than r.top().
        const QPointF o(r.left() + (r.width() - s) / 2, r.top() + (r.height() - s) / 2);
        QPainterPath corpo;
        corpo.moveTo(o + QPointF(s * 0.10, s * 0.38));
        corpo.lineTo(o + QPointF(s * 0.28, s * 0.38));
        corpo.lineTo(o + QPointF(s * 0.50, s * 0.18));
        corpo.lineTo(o + QPointF(s * 0.50, s * 0.82));
        corpo.lineTo(o + QPointF(s * 0.28, s * 0.62));
        corpo.lineTo(o + QPointF(s * 0.10, s * 0.62));
        corpo.closeSubpath();
        const QColor cor = palette().color(QPalette::WindowText);
        p.setPen(QPen(cor.darker(150), 1));
        p.setBrush(cor);
        p.drawPath(corpo);
        if (frame == 2) {
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(QColor(200, 0, 0), std::max(1.5, s * 0.06)));
            for (int i = 0; i < 2; ++i) {
                const double raio = s * (0.18 + 0.14 * i);
                // Arc angles are in sixteenths of a degree: starting at -45° and spanning 90°
                // gives a wave opening to the right, at radii 0.18·s and 0.32·s.
                p.drawArc(QRectF(o.x() + s * 0.52 - raio, o.y() + s * 0.5 - raio, 2 * raio, 2 * raio), -45 * 16, 90 * 16);
            }
        }
    } else {
        // A row of lamps with one lit lamp running along it; frame 1 is the resting strip.
        const int lampadas = frameCount_ - 1;
        // With 10 frames there are 9 lamps. Frame k (k ≥ 2) lights lamp k-2, so frame 2 lights the
        // first lamp and frame 10 the ninth. At the 72×12 size hint, r is 70 wide and each lamp
        // slot is about 7.8 pixels.
        const double w = r.width() / lampadas;
        for (int i = 0; i < lampadas; ++i) {
            const bool acesa = frame >= 2 && i == frame - 2;
            p.setPen(QPen(QColor(30, 30, 30), 1));
            p.setBrush(acesa ? QColor(0, 220, 0) : QColor(0, 70, 0));
            p.drawRoundedRect(QRectF(r.left() + i * w + 1, r.top(), w - 2, r.height()), 2, 2);
        }
    }
}

TRelogioDigital::TRelogioDigital(QWidget* parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    setText(QStringLiteral("00:00:00"));
    // The size hint is measured on the "00:00:00" text just set, so later times of the same width
    // never resize the label.
    setFixedSize(QLabel::sizeHint());
}

void TRelogioDigital::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    // Every face of the clock is as wide as "00:00:00" in a fixed-pitch font: a fixed size
    // keeps text changes from reaching the layout.
    if (event->type() == QEvent::FontChange)
        setFixedSize(QLabel::sizeHint());
}

void TRelogioDigital::Mostra(const QTime& hora)
{
    const QString t = hora.toString(QStringLiteral("HH:mm:ss"));
    // Skipping an identical string avoids a repaint when the same second is shown again.
    if (t != text())
        setText(t);
}

void TDBLookupCombo::SetKeyValue(const QVariant& key)
{
    keyValue_ = key;
    // findData returns -1 for a key no entry carries; the current entry then stays as it was,
    // while the key is still kept.
    const int i = findData(key);
    if (i >= 0)
        setCurrentIndex(i);
}
