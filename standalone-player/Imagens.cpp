/*
 * Draws the player's icons, meter backgrounds and drag cursors with QPainter on transparent
 * pixmaps, and memoises each by name and colour. CarregaImagemRecurso looks up "name#colour" in a
 * static hash and calls desenha on a miss. CursorArraste maps a number to one of the three cursor
 * names through the same cache. An unknown name yields a null pixmap, which is cached too.
 */
#include "standalone-player/Imagens.h"

#include "shared/Medidor.h"

#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace tavro::avulso {

namespace {

QPixmap transparente(int w, int h)
{
    // A new QPixmap's contents are uninitialised, so it is filled transparent before drawing.
    QPixmap p(w, h);
    p.fill(Qt::transparent);
    return p;
}

QPixmap desenha(const QString& nome, const QColor& cor)
{
    // An invalid colour stands for the display green.
    const QColor c = cor.isValid() ? cor : CorDisplay();
    // The meter backgrounds come from the shared meter code; the colour plays no part in them.
    if (nome == QLatin1String("BM_BAR1"))
        return BarrasMedidor(110, 7, false);
    if (nome == QLatin1String("BM_BAR2"))
        return BarrasMedidor(108, 18, true);
    // The marker and the cursors keep fixed colours: a red triangle, and a white arrow outlined in
    // black.
    if (nome == QLatin1String("MARKERICON")) {
        QPixmap p = transparente(15, 15);
        QPainter m(&p);
        m.setPen(Qt::NoPen);
        m.setBrush(Qt::red);
        m.drawPolygon(QPolygon({QPoint(1, 2), QPoint(13, 7), QPoint(1, 12)}));
        m.end();
        return p;
    } else if (nome.startsWith(QLatin1String("CR_TRACK"))) {
        QPixmap p = transparente(24, 24);
        QPainter m(&p);
        m.setPen(Qt::black);
        m.setBrush(Qt::white);
        m.drawPolygon(QPolygon({QPoint(0, 0), QPoint(0, 14), QPoint(4, 10), QPoint(9, 10)}));
        m.drawRect(8, 13, 12, 8);
        if (nome.endsWith(QLatin1String("ADD"))) {
            m.drawLine(14, 14, 14, 20);
            m.drawLine(11, 17, 17, 17);
        } else if (nome.endsWith(QLatin1String("DELETE"))) {
            m.drawLine(11, 17, 17, 17);
        }
        m.end();
        return p;
    }
    // The remaining marks are antialiased 16 x 16 shapes filled in c.
    QPixmap p = transparente(16, 16);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(c);
    if (nome == QLatin1String("BM_PLAY") || nome == QLatin1String("BTN_btnPlay")) {
        g.drawPolygon(QPolygon({QPoint(4, 3), QPoint(13, 8), QPoint(4, 13)}));
    } else if (nome == QLatin1String("BM_PAUSE") || nome == QLatin1String("BTN_btnPause")) {
        g.drawRect(4, 3, 3, 10);
        g.drawRect(9, 3, 3, 10);
    } else if (nome == QLatin1String("BM_EOF")) {
        g.drawRect(3, 3, 10, 10);
        g.setBrush(Qt::black);
        g.drawRect(6, 6, 4, 4);
    } else if (nome == QLatin1String("BTN_btnStop")) {
        g.drawRect(4, 4, 8, 8);
    } else if (nome == QLatin1String("BTN_btnPrev") || nome == QLatin1String("BTN_btnSkipL")) {
        g.drawPolygon(QPolygon({QPoint(12, 3), QPoint(5, 8), QPoint(12, 13)}));
        if (nome.endsWith(QLatin1String("Prev")))
            g.drawRect(3, 3, 2, 10);
        else
            g.drawPolygon(QPolygon({QPoint(7, 3), QPoint(1, 8), QPoint(7, 13)}));
    } else if (nome == QLatin1String("BTN_btnNext") || nome == QLatin1String("BTN_btnSkipR")) {
        g.drawPolygon(QPolygon({QPoint(4, 3), QPoint(11, 8), QPoint(4, 13)}));
        if (nome.endsWith(QLatin1String("Next")))
            g.drawRect(11, 3, 2, 10);
        else
            g.drawPolygon(QPolygon({QPoint(9, 3), QPoint(15, 8), QPoint(9, 13)}));
    } else if (nome == QLatin1String("BTN_btnOpen")) {
        g.drawPolygon(QPolygon({QPoint(2, 11), QPoint(8, 4), QPoint(14, 11)}));
        g.drawRect(2, 12, 12, 2);
    } else if (nome == QLatin1String("BTN_btnClose")) {
        g.setPen(QPen(c, 2));
        g.drawLine(4, 4, 12, 12);
        g.drawLine(12, 4, 4, 12);
    } else if (nome == QLatin1String("BTN_btnIncVolume") || nome == QLatin1String("BTN_btnDecVolume")) {
        g.drawRect(2, 6, 3, 4);
        g.drawPolygon(QPolygon({QPoint(5, 6), QPoint(9, 3), QPoint(9, 13), QPoint(5, 10)}));
        g.drawRect(10, 7, 5, 2);
        if (nome.contains(QLatin1String("Inc")))
            g.drawRect(11, 5, 2, 6);
    } else if (nome == QLatin1String("BTN_btnMenu")) {
        for (int y : {4, 7, 10})
            g.drawRect(3, y, 10, 2);
    } else if (nome == QLatin1String("BTN_btnPlayList") || nome == QLatin1String("PLAYLISTICON")) {
        for (int y : {3, 7, 11})
            g.drawRect(6, y, 8, 2);
        g.drawPolygon(QPolygon({QPoint(1, 2), QPoint(5, 4), QPoint(1, 6)}));
    } else if (nome == QLatin1String("BM_NOTE")) {
        // Unlike the other marks, the note defaults to black rather than the display green.
        g.setBrush(cor.isValid() ? cor : QColor(Qt::black));
        g.drawEllipse(QRectF(3, 10, 5, 4));
        g.drawRect(7, 2, 1, 10);
        g.drawPolygon(QPolygon({QPoint(8, 2), QPoint(12, 4), QPoint(8, 6)}));
    } else {
        // An unknown name returns before end(); the painter's destructor ends painting on the
        // discarded pixmap.
        return QPixmap();
    }
    g.end();
    return p;
}

} // namespace

QPixmap CarregaImagemRecurso(const QString& nome, const QColor& cor)
{
    // Pixmaps stay cached until exit. The hash has no lock, so calls must come from a single
    // thread.
    static QHash<QString, QPixmap> feitas;
    // An invalid colour adds nothing after '#'. "BM_NOTE#" and "BM_NOTE##000000" are therefore
    // cached apart, even though both draw black.
    const QString chave = nome + QLatin1Char('#') + (cor.isValid() ? cor.name() : QString());
    auto it = feitas.find(chave);
    if (it == feitas.end())
        it = feitas.insert(chave, desenha(nome, cor));
    return *it;
}

QCursor CursorArraste(int numero)
{
    static const char* const nomes[] = {"CR_TRACKDRAG", "CR_TRACKADD", "CR_TRACKDELETE"};
    // Out-of-range numbers fall back to the arrow; 1 maps to index 0, "CR_TRACKDRAG".
    if (numero < 1 || numero > 3)
        return QCursor(Qt::ArrowCursor);
    // The hot spot at 0,0 is the tip of the drawn arrow.
    return QCursor(CarregaImagemRecurso(QString::fromLatin1(nomes[numero - 1])), 0, 0);
}

} // namespace tavro::avulso
