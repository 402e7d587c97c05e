#pragma once
// The on-air window's routines that need no window: the date in words, a deck counter, the
// layout chosen by width, the close rule and one frame of the status line.
#include "player/engine/U_Decks.h"

#include <QDate>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QString>

class DeckDoPlayer;

// "Sábado, 5 de Março de 2011": weekday, day without a leading zero, month, four-digit year.
QString DataPorExtensoTexto(const QDate& data);

// A deck counter: CalculaContador (player/engine/U_Decks.h).

// The two layouts of the window: the title bar's caption is 703 pixels wide up to an
// 800-pixel screen and 927 above.
enum class LayoutTela { Tela800, Tela1024 };
inline constexpr int LarguraBarraEstreita = 703;
inline constexpr int LarguraBarraLarga = 927;
LayoutTela LayoutPelaBarra(int larguraBarra);
// The caption's width after a resize of the title bar: 703 becomes 927 once the bar is wider
// than 800 pixels; any other width stays.
int LarguraBarraAposResize(int larguraToolBar, int larguraBarra);

// True when closing must ask first: some deck is playing.
bool AlgumDeckTocando(const QList<const DeckDoPlayer*>& decks);

// The status line's whole text in dots, drawn once per text: each tick shows a window of it.
struct FaixaLetreiro {
    QImage pontos;   // the trimmed text in dots, twice the drawn size (null for an empty text)
    int largura = 0; // the text's width in drawn pixels
    int altura = 0;  // the drawn height (text height + 5)
    int margem = 0;  // drawn pixels of the strip before the text's origin (overhangs)
};
FaixaLetreiro MontaFaixaLetreiro(const QString& texto, const QFont& fonte);
// The step after a tick at `posicao` (see MontaLetreiro).
int ProximoPassoLetreiro(int posicao, int passo, int larguraTexto);
// Paints the frame of the text scrolled by `posicao` drawn pixels, `largura` drawn pixels wide,
// at (0, 0) of p: dark green dots, the text's dots in cyan, black between the dots.
void PintaLetreiro(QPainter& p, const FaixaLetreiro& faixa, int posicao, int largura);

// One tick of the status line.
struct QuadroLetreiro {
    QImage imagem;      // the dot-matrix picture, twice the drawn size
    int passo = 0;      // the step after this tick
};
// Draws `texto` (trimmed) scrolled by `posicao` pixels into a picture half as wide as
// `larguraImagem`, doubled into dots; `passo` is the current step, returned updated: -320
// once the text has left (position at or past its width), 1 back at the start.
QuadroLetreiro MontaLetreiro(const QString& texto, int posicao, int passo, int larguraImagem,
                             const QFont& fonte);
// The font of the status line's picture.
QFont FonteLetreiro();
