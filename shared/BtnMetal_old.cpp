/*
 * Paints a push button face as a banded colour gradient with a focus-coloured border, then lays
 * out a glyph and caption the way a bitmap button does. Property setters store a value and repaint
 * only when it changes. paintEvent draws in a fixed order: default/focus frame, gradient, border,
 * glyph and caption, dotted focus mark. The glyph comes from a strip image sliced per button
 * state, or is refreshed from an attached image list at each paint.
 */
#include "shared/BtnMetal_old.h"

#include "platform/app/Legibility.h"

#include <QApplication>
#include <QEnterEvent>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace {

// a * b / c rounded to the nearest integer, halves away from zero.
int MulDiv(int a, int b, int c)
{
    // Dividing by zero yields 0 instead of faulting.
    if (c == 0)
        return 0;
    const long long n = static_cast<long long>(a) * b;
    const long long d = std::llabs(c);
    // Rounding works on magnitudes, with the sign applied afterwards: MulDiv(3, 10, 4) gives (60 +
    // 4) / 8 = 8, and MulDiv(-3, 10, 4) gives -8.
    const long long q = (std::llabs(n) * 2 + d) / (2 * d);
    return ((n < 0) != (c < 0)) ? static_cast<int>(-q) : static_cast<int>(q);
}

int Canal(int inicio, int fim, int i, int cores)
{
    // Band i of `cores` runs linearly from start to end: from 255 to 128 over 50 bands, band 0
    // gives 255 and band 49 gives 255 + MulDiv(49, -127, 49) = 128.
    return std::clamp(inicio + MulDiv(i, fim - inicio, cores - 1), 0, 255);
}

QColor CorDaFaixa(const QColor& inicio, const QColor& fim, int i, int cores)
{
    return QColor(Canal(inicio.red(), fim.red(), i, cores),
                  Canal(inicio.green(), fim.green(), i, cores),
                  Canal(inicio.blue(), fim.blue(), i, cores));
}

// The strip with its transparent pixels: images without alpha take the colour of
// their bottom-left pixel as transparent, as bitmap glyphs do.
QImage ComTransparencia(const QImage& glyph)
{
    if (glyph.isNull())
        return glyph;
    if (glyph.hasAlphaChannel())
        return glyph.convertToFormat(QImage::Format_ARGB32);
    QImage img = glyph.convertToFormat(QImage::Format_ARGB32);
    // The colour key is read from the bottom-left pixel, and every pixel of exactly that colour
    // becomes fully transparent.
    const QRgb transparente = img.pixel(0, img.height() - 1);
    for (int y = 0; y < img.height(); ++y) {
        auto* linha = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if (linha[x] == transparente)
                linha[x] = qRgba(0, 0, 0, 0);
    }
    return img;
}

// Embossed copy of an image: its dark pixels in the highlight colour one pixel right and
// down, then in the shadow colour in place.
QImage Acinzentado(const QImage& imagem, const QColor& realce, const QColor& sombra)
{
    // The canvas is one pixel larger so the offset highlight has room. It is cropped back to the
    // source size on return.
    QImage saida(imagem.width() + 1, imagem.height() + 1, QImage::Format_ARGB32);
    saida.fill(Qt::transparent);
    auto escuro = [&](int x, int y) {
        const QRgb c = imagem.pixel(x, y);
        // A pixel counts as dark when it is mostly opaque and not pure white.
        return qAlpha(c) >= 128 && (c & 0xFFFFFF) != 0xFFFFFF;
    };
    for (int y = 0; y < imagem.height(); ++y)
        for (int x = 0; x < imagem.width(); ++x)
            if (escuro(x, y))
                saida.setPixel(x + 1, y + 1, realce.rgb());
    // The shadow pass runs second so it overwrites the highlight wherever the two overlap, which
    // leaves the highlight visible only on the lower-right edges.
    for (int y = 0; y < imagem.height(); ++y)
        for (int x = 0; x < imagem.width(); ++x)
            if (escuro(x, y))
                saida.setPixel(x, y, sombra.rgb());
    return saida.copy(0, 0, imagem.width(), imagem.height());
}

}  // namespace

TBtnMetal_old::TBtnMetal_old(QWidget* parent) : QPushButton(parent) { Inicializa(); }

TBtnMetal_old::TBtnMetal_old(const QString& caption, QWidget* parent) : QPushButton(caption, parent)
{
    Inicializa();
}

TBtnMetal_old::~TBtnMetal_old()
{
    // These connections are to an outside image list, which may outlive the button.
    disconnect(FLigacaoImageList);
    disconnect(FLigacaoDestruida);
}

void TBtnMetal_old::Inicializa()
{
    // The gradient and border cover the whole rect, so Qt need not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The default button loses its default look while another button has the focus.
    connect(qApp, &QApplication::focusChanged, this, [this] {
        // Only a default button's look depends on where the focus is, so other buttons skip the
        // repaint.
        if (isDefault())
            update();
    });
}

void TBtnMetal_old::SetPrimeiraCor(const QColor& cor)
{
    if (cor == FPrimeiraCor)
        return;
    FPrimeiraCor = cor;
    update();
}

void TBtnMetal_old::SetUltimaCor(const QColor& cor)
{
    if (cor == FUltimaCor)
        return;
    FUltimaCor = cor;
    update();
}

void TBtnMetal_old::SetCores(int cores)
{
    // A stored value of 0 or 1 is raised to 2 by the next paint.
    cores = std::clamp(cores, 0, 255);
    if (cores == FCores)
        return;
    FCores = cores;
    update();
}

void TBtnMetal_old::SetDirecao(TDirecao direcao)
{
    if (direcao == FDirecao)
        return;
    FDirecao = direcao;
    update();
}

void TBtnMetal_old::SetCorFocado(const QColor& cor)
{
    if (cor == FCorFocado)
        return;
    FCorFocado = cor;
    update();
}

void TBtnMetal_old::SetCorDesFocado(const QColor& cor)
{
    if (cor == FCorDesFocado)
        return;
    FCorDesFocado = cor;
    update();
}

void TBtnMetal_old::SetLarguraDaBorda(int largura)
{
    if (largura == FLarguraDaBorda)
        return;
    FLarguraDaBorda = largura;
    update();
}

void TBtnMetal_old::SetCorMouseOver(const QColor& cor) { FCorMouseOver = cor; }

void TBtnMetal_old::SetFocoPontilhado(bool valor)
{
    if (valor == FFocoPontilhado)
        return;
    FFocoPontilhado = valor;
    update();
}

void TBtnMetal_old::SetImageList(TImageList* lista)
{
    // Setting the same list again keeps the existing connections and causes no repaint.
    if (lista == FImageList)
        return;
    // The old list's signals must stop reaching this button before the new one is wired.
    disconnect(FLigacaoImageList);
    disconnect(FLigacaoDestruida);
    FImageList = lista;
    if (lista) {
        FLigacaoImageList = connect(lista, &TImageList::Change, this, qOverload<>(&QWidget::update));
        // When the list is destroyed, its pointer is cleared and the button repaints without it.
        FLigacaoDestruida = connect(lista, &QObject::destroyed, this, [this] { ImageListRemovida(); });
    }
    update();
}

void TBtnMetal_old::ImageListRemovida()
{
    FImageList = nullptr;
    update();
}

void TBtnMetal_old::SetImageIndex(int indice)
{
    // There is no equality check here, so setting the current index again still repaints.
    FImageIndex = indice;
    update();
}

void TBtnMetal_old::SetGlyph(const QImage& glyph)
{
    FGlyph = glyph;
    update();
}

void TBtnMetal_old::SetNumGlyphs(int n)
{
    // The count is limited to the four TButtonState images.
    n = std::clamp(n, 1, 4);
    if (n == FNumGlyphs)
        return;
    FNumGlyphs = n;
    update();
}

void TBtnMetal_old::SetLayout(TButtonLayout layout)
{
    if (layout == FLayout)
        return;
    FLayout = layout;
    update();
}

void TBtnMetal_old::SetMargin(int margin)
{
    // Out-of-range margins are ignored rather than clamped, so the previous margin stays.
    if (margin == FMargin || margin < -1)
        return;
    FMargin = margin;
    update();
}

void TBtnMetal_old::SetSpacing(int spacing)
{
    if (spacing == FSpacing)
        return;
    FSpacing = spacing;
    update();
}

QImage TBtnMetal_old::GlyphDoEstado(TButtonState estado) const
{
    // With fewer pixels than images, each slice would have zero width, so no glyph is returned.
    if (FGlyph.isNull() || FGlyph.width() < FNumGlyphs)
        return {};
    const QImage faixa = ComTransparencia(FGlyph);
    // Slices are equal widths: a 64-pixel strip of 4 images gives 16 pixels each, so bsDown (index
    // 2) starts at x = 32.
    const int largura = faixa.width() / FNumGlyphs;
    if (estado == bsDisabled && FNumGlyphs == 1)
        return Acinzentado(faixa.copy(0, 0, largura, faixa.height()), palette().color(QPalette::Light),
                           palette().color(QPalette::Dark));
    // A state with no image of its own in the strip uses the up image at index 0.
    const int indice = static_cast<int>(estado) < FNumGlyphs ? static_cast<int>(estado) : 0;
    return faixa.copy(indice * largura, 0, largura, faixa.height());
}

bool TBtnMetal_old::EhPadrao() const
{
    if (hasFocus())
        return true;
    // A default button keeps its default look unless another button holds the focus.
    return isDefault() && !qobject_cast<QAbstractButton*>(QApplication::focusWidget());
}

void TBtnMetal_old::enterEvent(QEnterEvent* event)
{
    QPushButton::enterEvent(event);
    FMouseOver = true;
    update();
}

void TBtnMetal_old::leaveEvent(QEvent* event)
{
    QPushButton::leaveEvent(event);
    FMouseOver = false;
    update();
}

void TBtnMetal_old::changeEvent(QEvent* event)
{
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::EnabledChange)
        update();
}

void TBtnMetal_old::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QRect r = rect();
    const bool pressionado = isDown();
    const bool focado = hasFocus();
    const bool padrao = EhPadrao();
    // Exclusive is never chosen at paint time; only up, down and disabled are.
    const TButtonState estado = !isEnabled() ? bsDisabled : (pressionado ? bsDown : bsUp);

    // The 1-pixel black frame marks a default or focused button, and the face shrinks inside it.
    if (padrao || focado) {
        p.setPen(QPen(Qt::black, 0));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(0, 0, -1, -1));
        r.adjust(1, 1, -1, -1);
    }
    DesenhaGradiente(p, r, pressionado);
    // The border is drawn over the full rect, so it covers the outer edge of the face and, when
    // present, the black frame.
    DesenhaBorda(p);

    if (FImageList) {
        const QImage imagem = FImageList->Imagem(FImageIndex);
        // The list's image replaces the stored glyph, so Glyph() afterwards returns this image.
        if (!imagem.isNull())
            FGlyph = imagem;
    }
    if (pressionado)
        r.translate(1, 1);
    DesenhaGlyphETexto(p, r, estado);

    if (padrao && focado && FFocoPontilhado) {
        QPen pontilhado(Qt::white, 0);
        pontilhado.setDashPattern({1.0, 1.0});
        p.setPen(pontilhado);
        p.setBrush(Qt::NoBrush);
        // XOR drawing keeps the dots visible on any gradient colour, and the mode is reset right
        // after.
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p.drawRect(rect().adjusted(4, 4, -5, -5));
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
}

void TBtnMetal_old::DesenhaGradiente(QPainter& p, const QRect& r, bool pressionado)
{
    // Pressing swaps the two colours, which reverses the gradient.
    const QColor a = pressionado ? FUltimaCor : FPrimeiraCor;
    const QColor b = pressionado ? FPrimeiraCor : FUltimaCor;
    const bool vertical = FDirecao == diTopoBaixo;
    // Top to bottom runs from A to B; across runs from B at the left to A at the right.
    const QColor inicio = vertical ? a : b;
    const QColor fim = vertical ? b : a;
    const int extensao = vertical ? r.height() : r.width();
    if (extensao <= 0)
        return;
    // The band count is clamped to between 2 and the number of pixels, and the clamped value is
    // stored: at a height of 23 with 50 bands, 23 bands of 1 pixel each are drawn.
    FCores = std::max(2, std::min(FCores, extensao));
    const int faixa = extensao / FCores;
    auto faixaEm = [&](int desde, int tamanho) {
        return vertical ? QRect(r.left(), r.top() + desde, r.width(), tamanho)
                        : QRect(r.left() + desde, r.top(), tamanho, r.height());
    };
    if (faixa > 0) {
        // A band past the last one would lie beyond the face or under the remainder.
        for (int i = 0; i < FCores; ++i)
            p.fillRect(faixaEm(i * faixa, faixa) & r, CorDaFaixa(inicio, fim, i, FCores));
    }
    // Pixels left over after the bands take the end colour: at 100 pixels with 30 bands, bands of
    // 3 cover 90 pixels and the last 10 get the end colour.
    const int resto = extensao % FCores;
    if (resto > 0)
        p.fillRect(faixaEm(extensao - resto, resto), fim);
}

void TBtnMetal_old::DesenhaBorda(QPainter& p)
{
    const QColor cor = hasFocus() ? FCorFocado : FCorDesFocado;
    // A width of 0 or less still draws a 1-pixel border.
    const int l = std::max(1, FLarguraDaBorda);
    const QRect r = rect();
    p.fillRect(QRect(0, 0, r.width(), l), cor);
    p.fillRect(QRect(0, r.height() - l, r.width(), l), cor);
    p.fillRect(QRect(0, 0, l, r.height()), cor);
    p.fillRect(QRect(r.width() - l, 0, l, r.height()), cor);
}

void TBtnMetal_old::DesenhaGlyphETexto(QPainter& p, const QRect& cliente, TButtonState estado)
{
    const QImage glyph = GlyphDoEstado(estado);
    const QSize tamGlyph = glyph.isNull() ? QSize(0, 0) : glyph.size();
    const QString caption = text();
    const QFontMetrics fm(font());
    const int flags = Qt::AlignCenter | Qt::TextShowMnemonic;
    QSize tamTexto(0, 0);
    if (!caption.isEmpty())
        tamTexto = fm.boundingRect(QRect(0, 0, cliente.width(), 0), Qt::TextShowMnemonic, caption).size();

    const int cx = cliente.width();
    const int cy = cliente.height();
    const bool horizontal = FLayout == blGlyphLeft || FLayout == blGlyphRight;
    QPoint posGlyph;
    QPoint posTexto;
    if (horizontal) {
        // The cross axis is centred, with the +1 rounding half pixels down or right.
        posGlyph.setY((cy - tamGlyph.height() + 1) / 2);
        posTexto.setY((cy - tamTexto.height() + 1) / 2);
    } else {
        posGlyph.setX((cx - tamGlyph.width() + 1) / 2);
        posTexto.setX((cx - tamTexto.width() + 1) / 2);
    }

    int margin = FMargin;
    int spacing = FSpacing;
    // Without either a glyph or a caption, no gap is left between them.
    if (tamTexto.width() == 0 || tamGlyph.width() == 0)
        spacing = 0;
    if (margin == -1) {
        if (spacing == -1) {
            const int total = horizontal ? tamGlyph.width() + tamTexto.width() : tamGlyph.height() + tamTexto.height();
            // When both margin and spacing are -1, the free space is split into three equal parts:
            // at width 100 with a 16-pixel glyph and 44-pixel text, margin and spacing are both
            // (100 - 60) / 3 = 13.
            margin = ((horizontal ? cx : cy) - total) / 3;
            spacing = margin;
        } else {
            const int total = horizontal ? tamGlyph.width() + spacing + tamTexto.width()
                                         : tamGlyph.height() + spacing + tamTexto.height();
            // With fixed spacing, the group is centred: a spacing of 4 gives margin (100 - 64 + 1)
            // / 2 = 18.
            margin = ((horizontal ? cx : cy) - total + 1) / 2;
        }
    } else if (spacing == -1) {
        const int livre = horizontal ? cx - (margin + tamGlyph.width()) : cy - (margin + tamGlyph.height());
        // With a fixed margin, the text is centred in the space after the glyph: margin 5 leaves
        // 79 pixels, so spacing is (79 - 44) / 2 = 17.
        spacing = (livre - (horizontal ? tamTexto.width() : tamTexto.height())) / 2;
    }

    switch (FLayout) {
    case blGlyphLeft:
        posGlyph.setX(margin);
        posTexto.setX(posGlyph.x() + tamGlyph.width() + spacing);
        break;
    case blGlyphRight:
        posGlyph.setX(cx - margin - tamGlyph.width());
        posTexto.setX(posGlyph.x() - spacing - tamTexto.width());
        break;
    case blGlyphTop:
        posGlyph.setY(margin);
        posTexto.setY(posGlyph.y() + tamGlyph.height() + spacing);
        break;
    case blGlyphBottom:
        posGlyph.setY(cy - margin - tamGlyph.height());
        posTexto.setY(posGlyph.y() - spacing - tamTexto.height());
        break;
    }
    // Positions were computed relative to the client rect, which itself may have been shifted by
    // one pixel for a pressed button.
    posGlyph += cliente.topLeft();
    posTexto += cliente.topLeft();

    if (!glyph.isNull())
        p.drawImage(posGlyph, glyph);
    if (caption.isEmpty())
        return;
    const QRect limites(posTexto, tamTexto);
    p.setFont(font());
    // The caption stands out from the face it lies on, whatever colours the face was given (black
    // on a grey face read 4.2:1, the engraved caption of a disabled button 2.8:1).
    const QList<QColor> face{FPrimeiraCor, FUltimaCor};
    // Disabled text is engraved: a light copy offset by one pixel, then the darker text drawn in
    // place on top.
    if (estado == bsDisabled) {
        p.setPen(palette().color(QPalette::Light));
        p.drawText(limites.translated(1, 1), flags, caption);
        p.setPen(tavro::app::legibleOn(palette().color(QPalette::Dark), face));
        p.drawText(limites, flags, caption);
    } else {
        // The mouse-over colour is used exactly as set, without the legibility check.
        p.setPen(FMouseOver ? FCorMouseOver : tavro::app::legibleOn(palette().color(QPalette::ButtonText), face));
        p.drawText(limites, flags, caption);
    }
}
