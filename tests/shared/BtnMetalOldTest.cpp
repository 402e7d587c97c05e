/*
 * Tests for the older metal-gradient button, run by painting each button offscreen into an RGB32
 * image and reading pixels back. The helpers work out each band colour and the band a pixel falls
 * in, so the face, border, focus outline, caption hover colour and glyph placement can be checked
 * one pixel at a time. Each test builds its own button, sets its properties, renders and compares.
 */
#include "shared/BtnMetal_old.h"

#include <QApplication>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// grab() paints the widget without showing it. The RGB32 conversion gives every pixel a full
// alpha, so pixelColor and rgb() comparisons do not depend on alpha.
QImage Renderiza(QWidget& w) { return w.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// Band colour computed the plain way: start + i * (end - start) / (bands - 1), the step
// rounded half away from zero.
QColor Esperada(const QColor& a, const QColor& b, int i, int cores)
{
    auto canal = [&](int x, int y) {
        // std::lround rounds halves away from zero. For white to grey 128 over 25 bands at i = 12,
        // the step is 12 * -127 / 24 = -63.5, which rounds to -64, so the channel is 191.
        return x + static_cast<int>(std::lround(i * static_cast<double>(y - x) / (cores - 1)));
    };
    return QColor(canal(a.red(), b.red()), canal(a.green(), b.green()), canal(a.blue(), b.blue()));
}

// Colour expected at distance `pos` from the start edge of a face of extent `e`.
QColor EsperadaEm(const QColor& inicio, const QColor& fim, int pos, int e, int cores)
{
    // Each band is e / cores pixels long, and the e % cores leftover pixels at the far end take
    // the end colour. For e = 60 and 7 bands, bands are 8 pixels and pixels 56 to 59 are the end
    // colour. A cores of 1 would divide by zero, so callers pass the clamped count.
    const int faixa = e / cores;
    const int resto = e % cores;
    if (pos >= e - resto)
        return fim;
    return Esperada(inicio, fim, pos / faixa, cores);
}

bool Esperar(const std::function<bool()>& condicao)
{
    // Polls about every 10 ms, up to 200 times, then checks once more so the result reflects the
    // final state.
    for (int i = 0; i < 200 && !condicao(); ++i)
        QTest::qWait(10);
    return condicao();
}

const QColor kA(250, 10, 100);
const QColor kB(10, 200, 30);

// One gradient scenario. coresGuardadas is what Cores() must read back after the setter clamps the
// requested count.
struct CasoGradiente {
    const char* nome;
    int largura, altura;
    int cores;
    TDirecao direcao;
    bool pressionado;
    int coresGuardadas;
    int faixasVisiveis;  // runs of one colour inside the border (the last band has the end colour)
};

}  // namespace

TEST(BtnMetalOld, DefaultButtonShowsOnePixelBandsFromWhiteToGreyAndTurnsOverWhilePressed)
{
    TBtnMetal_old b;
    b.resize(75, 25);
    QImage img = Renderiza(b);
    // With 25 bands over a height of 25, each band is one pixel, so row y shows band y.
    EXPECT_EQ(b.Cores(), 25);
    // Black two-pixel border.
    for (QPoint p : {QPoint(0, 12), QPoint(1, 12), QPoint(73, 12), QPoint(74, 12), QPoint(30, 0), QPoint(30, 1),
                     QPoint(30, 23), QPoint(30, 24)})
        EXPECT_EQ(img.pixelColor(p), QColor(Qt::black)) << p.x() << "," << p.y();
    // One band per row: 255 + round(y * -127 / 24).
    EXPECT_EQ(img.pixelColor(30, 2), QColor(244, 244, 244));
    // Band 12 gives 255 + round(-63.5) = 191. Rows 2 and 22 give 244 and 139 the same way.
    EXPECT_EQ(img.pixelColor(30, 12), QColor(191, 191, 191));
    EXPECT_EQ(img.pixelColor(30, 22), QColor(139, 139, 139));
    for (int y = 2; y <= 22; ++y)
        EXPECT_EQ(img.pixelColor(30, y), Esperada(Qt::white, QColor(128, 128, 128), y, 25)) << y;

    // Pressing swaps the start and end colours, so the same rows now run from grey down to white.
    b.setDown(true);
    img = Renderiza(b);
    // Pressed: from grey at the top to white at the bottom.
    for (int y = 2; y <= 22; ++y)
        EXPECT_EQ(img.pixelColor(30, y), Esperada(QColor(128, 128, 128), Qt::white, y, 25)) << y;
}

TEST(BtnMetalOld, GradientBandsFollowCoresClampedAndStoredBack)
{
    // With height 20 and 200 requested colours, the count clamps to 20. Bands are then 1 pixel,
    // and the 18 inner rows show 18 runs. A request of 1 or 0 stores 2.
    const CasoGradiente casos[] = {
        {"seven bands, remainder 4", 40, 60, 7, diTopoBaixo, false, 7, 7},
        {"seven bands pressed", 40, 60, 7, diTopoBaixo, true, 7, 7},
        {"above the height clamps to it", 30, 20, 200, diTopoBaixo, false, 20, 18},
        {"one clamps to two", 40, 61, 1, diTopoBaixo, false, 2, 2},
        {"zero clamps to two", 40, 60, 0, diTopoBaixo, false, 2, 2},
        {"across, eight bands, remainder 4", 100, 20, 8, diEsquerdaDireita, false, 8, 8},
        {"across pressed", 100, 20, 8, diEsquerdaDireita, true, 8, 8},
    };
    for (const CasoGradiente& c : casos) {
        SCOPED_TRACE(c.nome);
        TBtnMetal_old b;
        b.resize(c.largura, c.altura);
        b.SetPrimeiraCor(kA);
        b.SetUltimaCor(kB);
        b.SetCores(c.cores);
        b.SetDirecao(c.direcao);
        // A one-pixel border leaves positions 1 to e - 2 for the gradient, which is the range the
        // loop below reads.
        b.SetLarguraDaBorda(1);
        b.setDown(c.pressionado);
        const QImage img = Renderiza(b);
        EXPECT_EQ(b.Cores(), c.coresGuardadas);

        const bool vertical = c.direcao == diTopoBaixo;
        // Pressing swaps the two colours first. Only after that does the direction decide which
        // edge gets which colour.
        const QColor a = c.pressionado ? kB : kA;
        const QColor bb = c.pressionado ? kA : kB;
        // Top to bottom goes from A to B; across goes from B at the left to A at the right.
        const QColor inicio = vertical ? a : bb;
        const QColor fim = vertical ? bb : a;
        const int e = vertical ? c.altura : c.largura;
        QList<QColor> faixas;
        for (int pos = 1; pos < e - 1; ++pos) {  // inside the one-pixel border
            const QColor lida = vertical ? img.pixelColor(c.largura / 2, pos) : img.pixelColor(pos, c.altura / 2);
            EXPECT_EQ(lida, EsperadaEm(inicio, fim, pos, e, c.coresGuardadas)) << "pos " << pos;
            // Neighbouring pixels of the same colour count as one run, so faixas ends up with one
            // entry per visible band.
            if (faixas.isEmpty() || faixas.last() != lida)
                faixas.append(lida);
        }
        EXPECT_EQ(faixas.size(), c.faixasVisiveis);
        if (!vertical) {
            // The left edge carries UltimaCor, the right edge PrimeiraCor (when not pressed).
            EXPECT_EQ(img.pixelColor(1, c.altura / 2), c.pressionado ? kA : kB);
            EXPECT_EQ(img.pixelColor(c.largura - 2, c.altura / 2), c.pressionado ? kB : kA);
        }
    }
}

TEST(BtnMetalOld, BorderTurnsToTheFocusColourAndDottedFocusOnlyWithFocus)
{
    QWidget janela;
    auto* layout = new QHBoxLayout(&janela);
    auto* b1 = new TBtnMetal_old(&janela);
    auto* b2 = new TBtnMetal_old(&janela);
    for (auto* b : {b1, b2}) {
        b->setFixedSize(60, 30);
        layout->addWidget(b);
    }
    janela.show();
    // The window must be active before setFocus takes effect. The ASSERT stops the test rather
    // than reading renders of an unfocused window.
    QApplication::setActiveWindow(&janela);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));

    b2->setFocus();
    ASSERT_TRUE(Esperar([&] { return b2->hasFocus(); }));
    QImage sem = Renderiza(*b1);
    // b1 has no focus here, so both of its border columns keep the plain black.
    EXPECT_EQ(sem.pixelColor(0, 15), QColor(Qt::black));
    EXPECT_EQ(sem.pixelColor(1, 15), QColor(Qt::black));

    b1->setFocus();
    ASSERT_TRUE(Esperar([&] { return b1->hasFocus(); }));
    const QImage com = Renderiza(*b1);
    // With focus, all four sides of the border take the colour (0, 0, 128). The other button stays
    // black.
    for (QPoint p : {QPoint(0, 15), QPoint(1, 15), QPoint(58, 15), QPoint(59, 15), QPoint(30, 0), QPoint(30, 29)})
        EXPECT_EQ(com.pixelColor(p), QColor(0, 0, 128)) << p.x() << "," << p.y();
    EXPECT_EQ(Renderiza(*b2).pixelColor(0, 15), QColor(Qt::black));

    // FocoPontilhado: a dotted rectangle 4 pixels inside, only while focused.
    b1->SetFocoPontilhado(true);
    const QImage pontilhado = Renderiza(*b1);
    // Every pixel that changes must lie on the rectangle x 4 to 55, y 4 to 25. A solid outline
    // there would come to about 2 * (52 + 22) pixels, so a count between 40 and that bound means a
    // dotted line.
    int diferentes = 0;
    for (int y = 0; y < com.height(); ++y)
        for (int x = 0; x < com.width(); ++x)
            if (pontilhado.pixel(x, y) != com.pixel(x, y)) {
                ++diferentes;
                const bool naBorda = (x == 4 || x == 55) ? (y >= 4 && y <= 25) : ((y == 4 || y == 25) && x >= 4 && x <= 55);
                EXPECT_TRUE(naBorda) << x << "," << y;
            }
    EXPECT_GT(diferentes, 40);
    EXPECT_LT(diferentes, 2 * (52 + 22));

    // b2 has no focus, so turning the dotted option on and off must give identical images.
    b2->SetFocoPontilhado(true);
    const QImage b2Depois = Renderiza(*b2);
    b2->SetFocoPontilhado(false);
    EXPECT_EQ(b2Depois, Renderiza(*b2));  // not focused: no dotted rectangle
}

TEST(BtnMetalOld, CaptionTakesTheMouseOverColourWhileTheMouseIsOver)
{
    // A bold 18-pixel caption of wide letters covers enough pixels for the blue count to clear 20.
    TBtnMetal_old b(QStringLiteral("MMMM"));
    QFont f = b.font();
    f.setPixelSize(18);
    f.setBold(true);
    b.setFont(f);
    b.resize(120, 40);
    // Counts pixels that are clearly blue: blue above 200 with red and green below 60. Zero means
    // the caption is not in the hover colour.
    auto azuis = [&] {
        const QImage img = Renderiza(b);
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QColor c = img.pixelColor(x, y);
                if (c.blue() > 200 && c.red() < 60 && c.green() < 60)
                    ++n;
            }
        return n;
    };
    EXPECT_EQ(azuis(), 0);
    // Sending the enter event directly sets the hover state without moving a real cursor, which
    // the offscreen platform could not do.
    QEnterEvent entra(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&b, &entra);
    EXPECT_TRUE(b.MouseOver());
    EXPECT_GT(azuis(), 20);
    QEvent sai(QEvent::Leave);
    QApplication::sendEvent(&b, &sai);
    EXPECT_EQ(azuis(), 0);
}

// NumGlyphs is kept between 1 and 4. A margin below -1 is ignored while -1 itself is accepted.
// Cores stops at 255.
TEST(BtnMetalOld, PropertyWritersClampOrIgnore)
{
    TBtnMetal_old b;
    EXPECT_EQ(b.NumGlyphs(), 1);
    b.SetNumGlyphs(6);
    EXPECT_EQ(b.NumGlyphs(), 4);
    b.SetNumGlyphs(0);
    EXPECT_EQ(b.NumGlyphs(), 1);
    EXPECT_EQ(b.Margin(), -1);
    b.SetMargin(3);
    b.SetMargin(-5);
    EXPECT_EQ(b.Margin(), 3);
    b.SetMargin(-1);
    EXPECT_EQ(b.Margin(), -1);
    b.SetCores(300);
    EXPECT_EQ(b.Cores(), 255);
}

namespace {

QImage Quadrado(const QColor& cor, int lado = 8)
{
    QImage img(lado, lado, QImage::Format_ARGB32);
    img.fill(cor);
    return img;
}

// Strip of `n` solid squares side by side.
QImage Faixa(const QList<QColor>& cores)
{
    QImage img(8 * cores.size(), 8, QImage::Format_ARGB32);
    for (int i = 0; i < cores.size(); ++i)
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                img.setPixelColor(8 * i + x, y, cores[i]);
    return img;
}

// Top-left corner of the first pixel of colour `cor`, or (-1, -1).
QPoint Acha(const QImage& img, const QColor& cor)
{
    // pixel() returns ARGB with alpha 0xFF for the RGB32 renders, so the pixel matches cor.rgb()
    // exactly.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) == cor.rgb())
                return {x, y};
    return {-1, -1};
}

}  // namespace

TEST(BtnMetalOld, GlyphIsPlacedByLayoutMarginAndPress)
{
    // Expected corners for a 60 x 30 button with an 8 x 8 glyph. Vertically, (30 - 8) / 2 = 11. A
    // margin of -1 centres it horizontally at (60 - 8) / 2 = 26. On the right with margin 3 it
    // starts at 60 - 3 - 8 = 49. At the bottom with margin 5 it starts at 30 - 5 - 8 = 17.
    // Pressing shifts it one pixel right and down.
    struct Caso {
        TButtonLayout layout;
        int margin;
        bool pressionado;
        QPoint canto;
    };
    // Button 60 x 30, glyph 8 x 8, no caption.
    const Caso casos[] = {
        {blGlyphLeft, 3, false, {3, 11}},  {blGlyphLeft, -1, false, {26, 11}}, {blGlyphRight, 3, false, {49, 11}},
        {blGlyphTop, 3, false, {26, 3}},   {blGlyphBottom, 5, false, {26, 17}}, {blGlyphLeft, 3, true, {4, 12}},
    };
    for (const Caso& c : casos) {
        TBtnMetal_old b;
        b.resize(60, 30);
        b.SetLarguraDaBorda(1);
        b.SetGlyph(Quadrado(Qt::red));
        b.SetLayout(c.layout);
        b.SetMargin(c.margin);
        b.setDown(c.pressionado);
        const QImage img = Renderiza(b);
        EXPECT_EQ(Acha(img, Qt::red), c.canto) << c.layout << " margin " << c.margin;
        // Checking the opposite corner as well confirms the whole 8 x 8 square was drawn at that
        // position.
        EXPECT_EQ(img.pixelColor(c.canto + QPoint(7, 7)), QColor(Qt::red));
    }
}

TEST(BtnMetalOld, GlyphStateImagesAndGreyedDisabledImage)
{
    TBtnMetal_old b;
    b.resize(60, 30);
    // The strip's images are used in order as up (red), disabled (green) and down (blue), as the
    // three checks below show.
    b.SetGlyph(Faixa({Qt::red, Qt::green, Qt::blue}));
    b.SetNumGlyphs(3);
    EXPECT_NE(Acha(Renderiza(b), Qt::red).x(), -1);
    b.setDown(true);
    EXPECT_NE(Acha(Renderiza(b), Qt::blue).x(), -1);
    b.setDown(false);
    b.setEnabled(false);
    QImage img = Renderiza(b);
    EXPECT_NE(Acha(img, Qt::green).x(), -1);
    EXPECT_EQ(Acha(img, Qt::red).x(), -1);

    // Two images: the down state falls back to the up image.
    b.setEnabled(true);
    b.SetNumGlyphs(2);
    b.setDown(true);
    EXPECT_NE(Acha(Renderiza(b), Qt::red).x(), -1);
    b.setDown(false);

    // A single image: disabled draws an embossed grey copy, never the image itself.
    QImage miolo(8, 8, QImage::Format_ARGB32);
    miolo.fill(Qt::transparent);
    for (int y = 2; y < 6; ++y)
        for (int x = 2; x < 6; ++x)
            miolo.setPixelColor(x, y, Qt::red);
    b.SetGlyph(miolo);
    b.SetNumGlyphs(1);
    b.setEnabled(false);
    img = Renderiza(b);
    EXPECT_EQ(Acha(img, Qt::red).x(), -1);
    // The dark copy covers the 4 x 4 opaque block, so sombra + (3, 3) is still dark. The light
    // pixels appear one step past it, at column 4 and at row 4.
    const QPoint sombra = Acha(img, b.palette().color(QPalette::Dark));
    ASSERT_NE(sombra.x(), -1);
    EXPECT_EQ(img.pixel(sombra + QPoint(3, 3)), b.palette().color(QPalette::Dark).rgb());
    EXPECT_EQ(img.pixel(sombra + QPoint(4, 4)), b.palette().color(QPalette::Light).rgb());
    EXPECT_EQ(img.pixel(sombra + QPoint(4, 1)), b.palette().color(QPalette::Light).rgb());

    // Without an alpha channel the bottom-left colour is transparent.
    QImage opaca(8, 8, QImage::Format_RGB32);
    opaca.fill(Qt::magenta);
    opaca.setPixelColor(3, 3, Qt::red);
    b.setEnabled(true);
    b.SetGlyph(opaca);
    img = Renderiza(b);
    // The RGB32 image has no alpha, so its bottom-left colour, magenta, is left undrawn and only
    // the red pixel shows.
    EXPECT_EQ(Acha(img, Qt::magenta).x(), -1);
    EXPECT_NE(Acha(img, Qt::red).x(), -1);
}

TEST(BtnMetalOld, ImageListGivesTheGlyphAndItsRemovalLeavesTheButtonsOwn)
{
    auto lista = std::make_unique<TImageList>();
    lista->Add(Quadrado(Qt::red));
    lista->Add(Quadrado(Qt::blue));
    TBtnMetal_old b;
    b.resize(60, 30);
    b.SetGlyph(Quadrado(Qt::green));
    b.SetImageList(lista.get());
    b.SetImageIndex(1);
    EXPECT_NE(Acha(Renderiza(b), Qt::blue).x(), -1);
    // Destroying the list clears the button's reference. The button keeps the blue image it last
    // took from the list, not its earlier green glyph.
    lista.reset();
    EXPECT_EQ(b.ImageList(), nullptr);
    const QImage img = Renderiza(b);
    EXPECT_NE(Acha(img, Qt::blue).x(), -1);  // the last image taken is now its own glyph
    EXPECT_EQ(Acha(img, Qt::green).x(), -1);
}
