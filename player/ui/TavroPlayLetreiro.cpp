// The date in words, the dot-matrix status line, the on-air animation (the speakers or the
// spectrum of what the output plays) and the loop buttons' blink.
#include "player/ui/TavroPlay.h"

#include "player/engine/U_Nucleo.h"

#include "platform/audio/Analyser.h"
#include "platform/text/BrFormat.h"
#include "shared/Medidor.h"

#include <QAction>
#include <QBoxLayout>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QTimer>
#include <cmath>

// Builds the dot-matrix status line, picks layout widths, and drives the on-air animations and the
// loop buttons' blink. MontaFaixaLetreiro draws trimmed text once into a strip where each pixel
// becomes one lit dot in a 2 x 2 cell. PintaLetreiro shows a window of that strip over a patterned
// empty background. TLetreiro keeps the strip and position it last received and repaints only when
// they change. TimerMessageTimer draws first, then adds the step from ProximoPassoLetreiro to the
// form's position. CriaEspectro builds the spectrum panel and its menu, and the menu switches
// between the speakers and a 50 ms timer that feeds analyser bands to the meter.
QString DataPorExtensoTexto(const QDate& data)
{
    return tavro::text::formatLongDate(data);
}

LayoutTela LayoutPelaBarra(int larguraBarra)
{
    // Widths up to and including LarguraBarraEstreita give Tela800; anything wider gives Tela1024.
    return larguraBarra <= LarguraBarraEstreita ? LayoutTela::Tela800 : LayoutTela::Tela1024;
}

int LarguraBarraAposResize(int larguraToolBar, int larguraBarra)
{
    // Only a bar still at the narrow width grows, by the difference between the wide and narrow
    // widths; a bar at any other width is returned as it is.
    if (larguraToolBar > 800 && larguraBarra == LarguraBarraEstreita)
        return larguraBarra + (LarguraBarraLarga - LarguraBarraEstreita);
    return larguraBarra;
}

bool AlgumDeckTocando(const QList<const DeckDoPlayer*>& decks)
{
    // Null entries are skipped, and an empty list gives false.
    for (const DeckDoPlayer* d : decks)
        if (d && d->Tocando())
            return true;
    return false;
}

QFont FonteLetreiro()
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(11);
    // Plain pixels: each one becomes one dot of the display.
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

FaixaLetreiro MontaFaixaLetreiro(const QString& texto, const QFont& fonte)
{
    const QString t = texto.trimmed();
    const QFontMetrics fm(fonte);
    FaixaLetreiro f;
    f.altura = fm.height() + 5;
    f.largura = fm.horizontalAdvance(t);
    // Empty text returns with a null pontos image, which PintaLetreiro shows as a blank display;
    // largura is then 0.
    if (t.isEmpty())
        return f;
    // Room on both sides for glyphs that reach past their advance.
    f.margem = fm.height();
    QImage faixa(f.largura + 2 * f.margem, f.altura, QImage::Format_RGB32);
    faixa.fill(QColor(0, 80, 0));
    {
        QPainter p(&faixa);
        p.setFont(fonte);
        p.setPen(QColor(0, 255, 255));
        // Drawing the baseline at the ascent puts the tops of the glyphs on the strip's first row.
        p.drawText(QPoint(f.margem, fm.ascent()), t);
    }
    // Every pixel becomes 2 x 2; black rows and columns between them make the dots.
    f.pontos = faixa.scaled(faixa.width() * 2, faixa.height() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const QRgb preto = qRgb(0, 0, 0);
    // After doubling, source pixel (i, j) covers x 2i..2i+1 and y 2j..2j+1; blacking even rows and
    // columns leaves only (2i+1, 2j+1), the same corner the background cell lights.
    for (int y = 0; y < f.pontos.height(); ++y) {
        auto* linha = reinterpret_cast<QRgb*>(f.pontos.scanLine(y));
        for (int x = 0; x < f.pontos.width(); ++x)
            if (y % 2 == 0 || x % 2 == 0)
                linha[x] = preto;
    }
    return f;
}

int ProximoPassoLetreiro(int posicao, int passo, int larguraTexto)
{
    // The position rises by 1 per tick. At the text width the step becomes -320, so text 150 wide
    // goes 150 then -170, then climbs back by 1 as the text slides in from the right. With width
    // 0, position 0 hits both tests and the second one wins, giving 1.
    if (posicao >= larguraTexto)
        passo = -320;
    if (posicao <= 0)
        passo = 1;
    return passo;
}

void PintaLetreiro(QPainter& p, const FaixaLetreiro& faixa, int posicao, int largura)
{
    // The empty display: dark green dots on black.
    static const QBrush fundo = [] {
        QImage celula(2, 2, QImage::Format_RGB32);
        celula.fill(Qt::black);
        // The lit corner at (1, 1) with the brush origin at 0,0 lines up the empty dots with the
        // strip's lit ones.
        celula.setPixel(1, 1, qRgb(0, 80, 0));
        return QBrush(celula);
    }();
    p.setBrushOrigin(0, 0);
    p.fillRect(QRect(0, 0, 2 * largura, 2 * faixa.altura), fundo);
    if (faixa.pontos.isNull())
        return;
    // The window [posicao, posicao + largura) of the text, in the strip's doubled pixels.
    const int inicio = 2 * (posicao + faixa.margem);
    const int de = std::max(0, inicio);
    const int ate = std::min(faixa.pontos.width(), inicio + 2 * largura);
    if (ate > de)
        p.drawImage(QPoint(de - inicio, 0), faixa.pontos, QRect(de, 0, ate - de, faixa.pontos.height()));
}

QuadroLetreiro MontaLetreiro(const QString& texto, int posicao, int passo, int larguraImagem, const QFont& fonte)
{
    const FaixaLetreiro faixa = MontaFaixaLetreiro(texto, fonte);
    // Half the image width in dots, at least 1, so a zero width still yields an image.
    const int largura = std::max(1, larguraImagem / 2);
    QImage quadro(2 * largura, 2 * faixa.altura, QImage::Format_RGB32);
    {
        QPainter p(&quadro);
        PintaLetreiro(p, faixa, posicao, largura);
    }
    return {quadro, ProximoPassoLetreiro(posicao, passo, faixa.largura)};
}

TLetreiro::TLetreiro(QWidget* parent) : QWidget(parent), faixa_(MontaFaixaLetreiro(QString(), FonteLetreiro()))
{
    // Every pixel is painted: nothing beneath is drawn first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

int TLetreiro::Mostra(const QString& texto, int posicao, int passo)
{
    const QString t = texto.trimmed();
    // Compared after trimming, so resending the same text with different padding does not rebuild
    // the strip.
    const bool novoTexto = t != texto_;
    if (novoTexto) {
        texto_ = t;
        faixa_ = MontaFaixaLetreiro(t, FonteLetreiro());
    }
    // An empty display looks the same at every position.
    if (novoTexto || (posicao != posicao_ && !faixa_.pontos.isNull()))
        update();
    posicao_ = posicao;
    // The step is taken from the position just shown, because the caller adds it only after this
    // returns.
    return ProximoPassoLetreiro(posicao, passo, faixa_.largura);
}

QImage TLetreiro::Quadro() const
{
    // Rounds down, unlike paintEvent, so an odd widget width drops its last pixel column.
    const int largura = std::max(1, width() / 2);
    QImage quadro(2 * largura, 2 * faixa_.altura, QImage::Format_RGB32);
    QPainter p(&quadro);
    PintaLetreiro(p, faixa_, posicao_, largura);
    return quadro;
}

void TLetreiro::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Half a dot more on an odd width: the last column is covered too.
    PintaLetreiro(p, faixa_, posicao_, (width() + 1) / 2);
    // Space below the display is filled black, since the opaque-paint attribute leaves whatever
    // was there before.
    if (height() > 2 * faixa_.altura)
        p.fillRect(QRect(0, 2 * faixa_.altura, width(), height() - 2 * faixa_.altura), Qt::black);
}

void TfrmPrincipal::DataPorExtenso()
{
    MEDataExtenso->setText(DataPorExtensoTexto(Agora().date()));
}

void TfrmPrincipal::DesenhaLetreiro()
{
    PassoLetreiro = ImageMensagem1->Mostra(MensagemStatus, PosicaoLetreiro, PassoLetreiro);
}

void TfrmPrincipal::TimerMessageTimer()
{
    DesenhaLetreiro();
    // The new position is shown on the next tick, not on this one.
    PosicaoLetreiro += PassoLetreiro;
    // The clock face follows the same tick.
    dxfClock4->Mostra(Agora().time());
}

void TfrmPrincipal::TimerLoopGlypsTimer()
{
    for (TBtnMetal_old* b : {SBLoopVinhetas, SBLoopArea, SBLoopComercial}) {
        // Only buttons showing the dotted focus blink; the others keep their glyph count.
        if (!b->FocoPontilhado())
            continue;
        // Two glyphs become one, and any other count becomes two. SBLoopVinhetas also switches its
        // margin, 7 with two glyphs and 8 with one.
        const bool dois = b->NumGlyphs() != 2;
        b->SetNumGlyphs(dois ? 2 : 1);
        if (b == SBLoopVinhetas)
            b->SetMargin(dois ? 7 : 8);
    }
}

void TfrmPrincipal::AnimaNoAr()
{
    // lower() sends the off image, and the image for the mode not in use, below their siblings.
    ImageOff->lower();
    (Nucleo.NoAr.Automatico() ? ImageManual : ImageAutomatico)->lower();

    TAnimate* const speakers[] = {AnimaSpeaker1, AnimaSpeaker2, AnimaSpeaker3, AnimaSpeaker4};
    for (TAnimate* a : speakers)
        a->SetStartFrame(a->StartFrame() + 1);
    // All four speakers step together, but only the first one's stop frame decides when all of
    // them return to frame 1. Animate9 wraps to frame 2 instead.
    if (AnimaSpeaker1->StartFrame() > AnimaSpeaker1->StopFrame())
        for (TAnimate* a : speakers)
            a->SetStartFrame(1);

    Animate9->SetStartFrame(Animate9->StartFrame() + 1);
    if (Animate9->StartFrame() > Animate9->StopFrame())
        Animate9->SetStartFrame(2);
}

void TfrmPrincipal::ParaAnimacaoNoAr()
{
    ImageOn->lower();
    // Animate9 goes back to frame 1 here, not the 2 it wraps to while animating.
    for (TAnimate* a : {AnimaSpeaker1, AnimaSpeaker2, AnimaSpeaker3, AnimaSpeaker4, Animate9})
        a->SetStartFrame(1);
}

// ---------------------------------------------------------------- the speakers or the spectrum

void TfrmPrincipal::CriaEspectro()
{
    PSpectrum = new QFrame(PNoAr);
    PSpectrum->setObjectName(QStringLiteral("PSpectrum"));
    auto* h = new QHBoxLayout(PSpectrum);
    h->setContentsMargins(0, 0, 0, 0);
    Espectro = new TMedidor(TMedidor::Espectro, BarrasMedidor(PSpeaker->sizeHint().width(), 24, true), PSpectrum);
    Espectro->setObjectName(QStringLiteral("Espectro"));
    h->addWidget(Espectro);
    // The panel goes right after PSpeaker only if PNoAr has a box layout.
    if (auto* l = qobject_cast<QBoxLayout*>(PNoAr->layout()))
        l->insertWidget(l->indexOf(PSpeaker) + 1, PSpectrum);
    // Without an output tap no analyser exists, so the timer never starts and the meter stays
    // empty.
    if (const tavro::audio::OutputTap* toque = Nucleo.Toque())
        Analisador = std::make_unique<tavro::audio::Analyser>(*toque, Nucleo.TaxaSaida());

    PMAnimacao = new QMenu(PNoAr);
    PMAnimacao->setObjectName(QStringLiteral("PMAnimacao"));
    Spectrum1 = PMAnimacao->addAction(QStringLiteral("Spectrum"), this, &TfrmPrincipal::Spectrum1Click);
    Spectrum1->setObjectName(QStringLiteral("Spectrum1"));
    Speaker1 = PMAnimacao->addAction(QStringLiteral("Speaker"), this, &TfrmPrincipal::Speaker1Click);
    Speaker1->setObjectName(QStringLiteral("Speaker1"));
    for (QAction* a : {Spectrum1, Speaker1})
        a->setCheckable(true);
    for (QWidget* w : {static_cast<QWidget*>(PSpeaker), static_cast<QWidget*>(PSpectrum)}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this,
                [this, w](const QPoint& p) { PMAnimacao->popup(w->mapToGlobal(p)); });
    }

    TimerEspectro = NovoTimer("TimerEspectro", 50);
    connect(TimerEspectro, &tavro::clock::Timer::timeout, this, &TfrmPrincipal::TimerEspectroTimer);
    // The spectrum is the view shown at start.
    Spectrum1Click();
}

void TfrmPrincipal::Spectrum1Click()
{
    Spectrum1->setChecked(true);
    Speaker1->setChecked(false);
    PSpeaker->hide();
    PSpectrum->show();
    // The spectrum follows the output only while it is on show.
    if (Analisador)
        TimerEspectro->start();
}

void TfrmPrincipal::Speaker1Click()
{
    Speaker1->setChecked(true);
    Spectrum1->setChecked(false);
    PSpectrum->hide();
    PSpeaker->show();
    TimerEspectro->stop();
    // Resetting the analyser and clearing the bands means the next switch back starts from a blank
    // meter.
    if (Analisador)
        Analisador->reset();
    Espectro->setBandas({}, {});
}

void TfrmPrincipal::TimerEspectroTimer()
{
    if (!Analisador)
        return;
    Analisador->update();
    // Band indices 0 and 1 feed the meter's two inputs on every 50 ms tick.
    Espectro->setBandas(Analisador->bands(0), Analisador->bands(1));
}
