// The date in words, the dot-matrix status line, the on-air animation, the deck counters
// and the loop buttons' blink.
#include "player/TavroPlay.h"

#include "platform/text/BrFormat.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QSlider>
#include <QTimer>
#include <cmath>

// An invalid date gives an empty string. The year is padded to four digits, so 987 becomes "0987".
QString DataPorExtensoTexto(const QDate& data)
{
    if (!data.isValid())
        return QString();
    return tavro::text::weekdayName(data.dayOfWeek()) + QStringLiteral(", ") + QString::number(data.day())
           + QStringLiteral(" de ") + tavro::text::monthName(data.month()) + QStringLiteral(" de ")
           + QString::number(data.year()).rightJustified(4, QLatin1Char('0'));
}

namespace {

// Whole seconds, halves to even (as the counters have always rounded).
qint64 arredonda(double segundos)
{
    // std::nearbyint follows the current rounding mode; under the default round-to-nearest-even,
    // 2.5 gives 2 and 3.5 gives 4.
    return static_cast<qint64>(std::nearbyint(segundos));
}

QString mmss(qint64 segundos)
{
    // Minutes are never carried into hours, so 3725 seconds gives "62:05".
    return QString::number(segundos / 60).rightJustified(2, QLatin1Char('0')) + QLatin1Char(':')
           + QString::number(segundos % 60).rightJustified(2, QLatin1Char('0'));
}

} // namespace

// For example, selectionEnd 200.4 gives total 200, and position 50.6 gives 51. That leaves 149
// remaining, p = 100 - 14900/200 = 25.5, and progress 25. The text is "02:29" for remaining time
// or "00:51" for elapsed time.
Contador CalculaContador(double selectionEnd, double currentPosition, bool decorrido)
{
    // No file, an empty one or a length not known yet: nothing to count (and no division by 0).
    if (!std::isfinite(selectionEnd) || selectionEnd <= 0)
        return {QStringLiteral("00:00"), 0};
    const qint64 total = arredonda(selectionEnd);
    if (total <= 0)
        return {QStringLiteral("00:00"), 0};
    // A non-finite or negative position counts as 0. A position past the end clamps the remaining
    // time to 0, which makes the progress 100.
    const qint64 posicao = std::isfinite(currentPosition) && currentPosition > 0 ? arredonda(currentPosition) : 0;
    const qint64 restante = std::max<qint64>(0, total - posicao);
    const double p = 100.0 - static_cast<double>(restante) * 100.0 / static_cast<double>(total);
    Contador c;
    c.progresso = std::clamp(static_cast<int>(p), 0, 100);
    c.texto = mmss(decorrido ? posicao : restante);
    return c;
}

LayoutTela LayoutPelaBarra(int larguraBarra)
{
    return larguraBarra <= LarguraBarraEstreita ? LayoutTela::Tela800 : LayoutTela::Tela1024;
}

int LarguraBarraAposResize(int larguraToolBar, int larguraBarra)
{
    // Only the narrow width is widened, by the difference between the two widths, and only when
    // the toolbar is wider than 800; every other width is returned as it is.
    if (larguraToolBar > 800 && larguraBarra == LarguraBarraEstreita)
        return larguraBarra + (LarguraBarraLarga - LarguraBarraEstreita);
    return larguraBarra;
}

bool AlgumDeckTocando(const QList<const DeckDoPlayer*>& decks)
{
    // Null entries in the list are skipped.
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

QuadroLetreiro MontaLetreiro(const QString& texto, int posicao, int passo, int larguraImagem, const QFont& fonte)
{
    const QString t = texto.trimmed();
    const QFontMetrics fm(fonte);
    const int h = fm.height() + 5;
    const int w = fm.horizontalAdvance(t);
    // At the end of the text, the step turns to -320 and rewinds until the position is at or below
    // 0, where it turns back to 1. With w = 500, position 500 goes to 180, then to -140, then
    // counts up by 1.
    if (posicao >= w)
        passo = -320;
    if (posicao <= 0)
        passo = 1;

    // The frame is drawn at half the widget's width and then doubled; its width is at least 1
    // pixel.
    QImage quadro(std::max(1, larguraImagem / 2), h, QImage::Format_RGB32);
    quadro.fill(QColor(0, 80, 0));
    if (!t.isEmpty()) {
        QPainter p(&quadro);
        p.setFont(fonte);
        p.setPen(QColor(0, 255, 255));
        // The text is drawn shifted left by the position, with its baseline at the font's ascent.
        p.drawText(QPoint(-posicao, fm.ascent()), t);
    }
    // Every pixel becomes 2 x 2; black rows and columns between them make the dots.
    QImage pontos = quadro.scaled(quadro.width() * 2, quadro.height() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const QRgb preto = qRgb(0, 0, 0);
    // Blacking every even row and every even column leaves only the odd/odd pixel of each 2 x 2
    // block lit, which makes one dot per source pixel.
    for (int y = 0; y < pontos.height(); ++y) {
        auto* linha = reinterpret_cast<QRgb*>(pontos.scanLine(y));
        for (int x = 0; x < pontos.width(); ++x)
            if (y % 2 == 0 || x % 2 == 0)
                linha[x] = preto;
    }
    return {pontos, passo};
}

void TfrmPrincipal::DataPorExtenso()
{
    MEDataExtenso->setText(DataPorExtensoTexto(Agora().date()));
}

void TfrmPrincipal::DesenhaLetreiro()
{
    const QuadroLetreiro q =
        MontaLetreiro(MensagemStatus, PosicaoLetreiro, PassoLetreiro, ImageMensagem1->width(), FonteLetreiro());
    // The returned step is kept, so the next tick scrolls in the direction chosen here.
    PassoLetreiro = q.passo;
    ImageMensagem1->setPixmap(QPixmap::fromImage(q.imagem));
}

void TfrmPrincipal::TimerMessageTimer()
{
    DesenhaLetreiro();
    // The position advances after drawing, so each frame shows the position from before the step.
    PosicaoLetreiro += PassoLetreiro;
    // The clock face follows the same tick.
    dxfClock4->Mostra(Agora().time());
}

void TfrmPrincipal::TimerMensagemTimer()
{
    // Stopping the timer makes the message panel's display a single shot.
    PMensagem2->setVisible(false);
    TimerMensagem->stop();
}

void TfrmPrincipal::TimerLoopGlypsTimer()
{
    for (TBtnMetal_old* b : {SBLoopVinhetas, SBLoopArea, SBLoopComercial}) {
        if (!b->FocoPontilhado())
            continue;
        // Only buttons with dotted focus blink, flipping between 1 and 2 glyphs. SBLoopVinhetas
        // also moves its margin, 7 with two glyphs and 8 with one.
        const bool dois = b->NumGlyphs() != 2;
        b->SetNumGlyphs(dois ? 2 : 1);
        if (b == SBLoopVinhetas)
            b->SetMargin(dois ? 7 : 8);
    }
}

void TfrmPrincipal::AnimaNoAr()
{
    ImageOff->lower();
    (ModoAutomatico ? ImageManual : ImageAutomatico)->lower();

    // The four speakers step together. Wrap-around is tested on the first speaker alone, and all
    // four return to frame 1.
    TAnimate* const speakers[] = {AnimaSpeaker1, AnimaSpeaker2, AnimaSpeaker3, AnimaSpeaker4};
    for (TAnimate* a : speakers)
        a->SetStartFrame(a->StartFrame() + 1);
    if (AnimaSpeaker1->StartFrame() > AnimaSpeaker1->StopFrame())
        for (TAnimate* a : speakers)
            a->SetStartFrame(1);

    // Animate9 wraps to frame 2 rather than frame 1.
    Animate9->SetStartFrame(Animate9->StartFrame() + 1);
    if (Animate9->StartFrame() > Animate9->StopFrame())
        Animate9->SetStartFrame(2);
}

void TfrmPrincipal::ParaAnimacaoNoAr()
{
    // Stopping lowers the on-air picture and resets all five animations to frame 1.
    ImageOn->lower();
    for (TAnimate* a : {AnimaSpeaker1, AnimaSpeaker2, AnimaSpeaker3, AnimaSpeaker4, Animate9})
        a->SetStartFrame(1);
}

void TfrmPrincipal::AtualizaContador(const DeckDoPlayer& deck, QProgressBar* gauge, QLineEdit* contador,
                                     TPainelSinal* painel, QSlider* slider)
{
    // With no panel, the counter shows remaining time.
    const bool decorrido = painel && painel->Elevado();
    const Contador c = CalculaContador(deck.SelectionEnd(), deck.CurrentPosition(), decorrido);
    if (gauge)
        gauge->setValue(c.progresso);
    static const QStringList seguidores = {QStringLiteral("TBProgressArea"), QStringLiteral("TBProgressMusica"),
                                           QStringLiteral("TBProgressOuvinte")};
    // Only the three named sliders follow the deck, and never while one is being dragged. They
    // take the gauge's value when there is a gauge.
    if (slider && !ArrastandoProgresso && seguidores.contains(slider->objectName()))
        slider->setValue(gauge ? gauge->value() : c.progresso);
    if (contador)
        contador->setText(c.texto);
}
