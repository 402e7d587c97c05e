#pragma once

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QPushButton>

#include "shared/ImageList.h"

// Gradient direction of the button face.
enum TDirecao { diTopoBaixo, diEsquerdaDireita };

// Glyph position relative to the caption.
enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

// Images of a glyph strip, in their order inside the strip.
enum TButtonState { bsUp, bsDisabled, bsDown, bsExclusive };

// Push button with a "metal" face: a colour gradient in bands, a border whose colour shows
// the focus, a glyph and caption laid out like a bitmap button, and a caption colour that
// changes under the mouse.
//
// Run state: the programs use `FocoPontilhado` (list on air, block paused, loop running,
// jingle cross armed) and `NumGlyphs` (state of a toggle) as state marks. The engines own
// that state; they push it into these two properties, which only show it. Nothing here
// keeps or decides run state, so the engines are tested without widgets.
class TBtnMetal_old : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(QColor PrimeiraCor READ PrimeiraCor WRITE SetPrimeiraCor)
    Q_PROPERTY(QColor UltimaCor READ UltimaCor WRITE SetUltimaCor)
    Q_PROPERTY(int Cores READ Cores WRITE SetCores)
    Q_PROPERTY(QColor CorFocado READ CorFocado WRITE SetCorFocado)
    Q_PROPERTY(QColor CorDesFocado READ CorDesFocado WRITE SetCorDesFocado)
    Q_PROPERTY(int LarguraDaBorda READ LarguraDaBorda WRITE SetLarguraDaBorda)
    Q_PROPERTY(QColor CorMouseOver READ CorMouseOver WRITE SetCorMouseOver)
    Q_PROPERTY(bool FocoPontilhado READ FocoPontilhado WRITE SetFocoPontilhado)
    Q_PROPERTY(int ImageIndex READ ImageIndex WRITE SetImageIndex)
    Q_PROPERTY(QImage Glyph READ Glyph WRITE SetGlyph)
    Q_PROPERTY(int NumGlyphs READ NumGlyphs WRITE SetNumGlyphs)
    Q_PROPERTY(int Margin READ Margin WRITE SetMargin)
    Q_PROPERTY(int Spacing READ Spacing WRITE SetSpacing)

public:
    explicit TBtnMetal_old(QWidget* parent = nullptr);
    explicit TBtnMetal_old(const QString& caption, QWidget* parent = nullptr);
    ~TBtnMetal_old() override;

    QColor PrimeiraCor() const { return FPrimeiraCor; }
    void SetPrimeiraCor(const QColor& cor);
    QColor UltimaCor() const { return FUltimaCor; }
    void SetUltimaCor(const QColor& cor);
    // Number of colour bands (0..255). Each paint clamps it to [2, extent of the face]
    // and keeps the clamped value.
    int Cores() const { return FCores; }
    void SetCores(int cores);
    TDirecao Direcao() const { return FDirecao; }
    void SetDirecao(TDirecao direcao);
    QColor CorFocado() const { return FCorFocado; }
    void SetCorFocado(const QColor& cor);
    QColor CorDesFocado() const { return FCorDesFocado; }
    void SetCorDesFocado(const QColor& cor);
    int LarguraDaBorda() const { return FLarguraDaBorda; }
    void SetLarguraDaBorda(int largura);
    QColor CorMouseOver() const { return FCorMouseOver; }
    void SetCorMouseOver(const QColor& cor);  // stores only; seen at the next paint
    bool FocoPontilhado() const { return FFocoPontilhado; }
    void SetFocoPontilhado(bool valor);

    TImageList* ImageList() const { return FImageList; }
    void SetImageList(TImageList* lista);
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int indice);  // always repaints

    // Strip of 1 to NumGlyphs images side by side: up, disabled, down, exclusive. Without an
    // alpha channel the colour of the bottom-left pixel is transparent.
    QImage Glyph() const { return FGlyph; }
    void SetGlyph(const QImage& glyph);
    int NumGlyphs() const { return FNumGlyphs; }
    void SetNumGlyphs(int n);  // above 4 stores 4, below 1 stores 1
    TButtonLayout Layout() const { return FLayout; }
    void SetLayout(TButtonLayout layout);
    int Margin() const { return FMargin; }
    void SetMargin(int margin);  // -1 centres; values below -1 are ignored
    int Spacing() const { return FSpacing; }
    void SetSpacing(int spacing);

    // The image drawn for `estado`: its own image of the strip, the up image when the strip
    // has fewer images, and a greyed (embossed) copy of the up image for a disabled button
    // whose strip has a single image. Null when there is no glyph.
    QImage GlyphDoEstado(TButtonState estado) const;

    // True while the mouse is over the button.
    bool MouseOver() const { return FMouseOver; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Inicializa();
    bool EhPadrao() const;
    void DesenhaGradiente(QPainter& p, const QRect& r, bool pressionado);
    void DesenhaBorda(QPainter& p);
    void DesenhaGlyphETexto(QPainter& p, const QRect& r, TButtonState estado);
    void ImageListRemovida();

    QColor FPrimeiraCor{255, 255, 255};
    QColor FUltimaCor{128, 128, 128};
    int FCores = 50;
    TDirecao FDirecao = diTopoBaixo;
    QColor FCorFocado{0, 0, 128};
    QColor FCorDesFocado{0, 0, 0};
    int FLarguraDaBorda = 2;
    QColor FCorMouseOver{0, 0, 255};
    bool FFocoPontilhado = false;
    QPointer<TImageList> FImageList;
    QMetaObject::Connection FLigacaoImageList;
    QMetaObject::Connection FLigacaoDestruida;
    int FImageIndex = 0;
    QImage FGlyph;
    int FNumGlyphs = 1;
    TButtonLayout FLayout = blGlyphLeft;
    int FMargin = -1;
    int FSpacing = 4;
    bool FMouseOver = false;
};
