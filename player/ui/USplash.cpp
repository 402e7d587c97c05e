/*
 * Shows a fixed 604×371 frameless splash window centred on the primary screen, with everything
 * drawn in paintEvent. The painting is a dark blue vertical gradient, an orange dot with four arcs
 * spreading to its right, the program's name and subtitle in white, and a grey loading line at the
 * bottom right.
 */
#include "player/ui/USplash.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

TFSplash::TFSplash(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FSplash"));
    setFixedSize(604, 371);
    if (QScreen* s = QGuiApplication::primaryScreen())
        move(s->geometry().center() - rect().center());
}

void TFSplash::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(12, 28, 64));
    g.setColorAt(1, QColor(2, 6, 18));
    p.fillRect(rect(), g);
    // A microphone's sound waves, in the station's colours.
    p.setPen(QPen(QColor(255, 170, 0), 6));
    for (int i = 0; i < 4; ++i) {
        const int r = 40 + i * 28;
        // Qt angles are in sixteenths of a degree: each arc starts at −45° and spans 90°, opening
        // rightward around (120,150). The radii are 40, 68, 96 and 124.
        p.drawArc(QRect(120 - r, 150 - r, 2 * r, 2 * r), -45 * 16, 90 * 16);
    }
    p.setBrush(QColor(255, 170, 0));
    p.drawEllipse(QPoint(120, 150), 22, 22);
    p.setPen(Qt::white);
    QFont f = font();
    f.setPointSize(34);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(250, 90, 340, 70), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Tavro Play"));
    f.setPointSize(18);
    f.setBold(false);
    p.setFont(f);
    p.drawText(QRect(250, 160, 340, 40), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Locução"));
    f.setPointSize(10);
    p.setFont(f);
    p.setPen(QColor(180, 190, 210));
    p.drawText(QRect(0, 320, width() - 16, 30), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Carregando a programação..."));
}
