#include "player/ui/Apresentadores.h"

#include "player/engine/U_Nucleo.h"
#include "player/ui/TavroPlay.h"

#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>

namespace {

void texto(QLineEdit* e, const QString& t)
{
    if (e->text() != t)
        e->setText(t);
}

void marca(TBtnMetal_old* b, bool foco)
{
    if (b->FocoPontilhado() != foco)
        b->SetFocoPontilhado(foco);
}

void habilita(QWidget* w, bool sim)
{
    if (w->isEnabled() != sim)
        w->setEnabled(sim);
}

// A toggle's glyph count and the picture kept for that count ("Glyph1", "Glyph2").
void glifos(TBtnMetal_old* b, int n)
{
    if (b->NumGlyphs() == n)
        return;
    const QImage img = b->property(n == 1 ? "Glyph1" : "Glyph2").value<QImage>();
    b->SetNumGlyphs(n);
    if (!img.isNull())
        b->SetGlyph(img);
}

void dica(QWidget* w, const QString& t)
{
    if (w->toolTip() != t)
        w->setToolTip(t);
}

void valor(QProgressBar* g, int v)
{
    if (g->value() != v)
        g->setValue(v);
}

// A slider the engine moves: no change signal back, and never under the announcer's drag.
void valor(QSlider* s, int v)
{
    if (s->isSliderDown() || s->value() == v)
        return;
    const QSignalBlocker bloqueio(s);
    s->setValue(v);
}

void painel(TPainelSinal* p, bool elevado)
{
    if (p->Elevado() != elevado)
        p->SetElevado(elevado);
}

// The gauge or the slider (with its pause button) of a deck bar.
void barra(QProgressBar* gauge, QSlider* slider, QWidget* pausa, bool progressao)
{
    if (slider->isHidden() != progressao)
        return;
    gauge->setVisible(!progressao);
    slider->setVisible(progressao);
    pausa->setVisible(progressao);
}

} // namespace

void TApresentaNoAr::Atualiza()
{
    TfrmPrincipal& j = janela_;
    const TEstadoNoAr& e = nucleo_.NoAr;
    // The status line takes a new text of the engines; a text another part of the window wrote
    // stays until the engines say something new.
    if (e.MensagemStatus != mensagem_) {
        mensagem_ = e.MensagemStatus;
        if (!mensagem_.isEmpty())
            j.MensagemStatus = mensagem_;
    }
    // On air: one animation step per follower tick; the mode picture of the operation.
    (e.Automatico() ? j.ImageManual : j.ImageAutomatico)->lower();
    if (e.NoAr) {
        if (!noAr_ || e.PassoAnimacao != passo_)
            j.AnimaNoAr();
        passo_ = e.PassoAnimacao;
    } else if (noAr_) {
        j.ParaAnimacaoNoAr();
        passo_ = 0;
    }
    noAr_ = e.NoAr;
}

void TApresentaBloco::Atualiza()
{
    TfrmPrincipal& j = janela_;
    const TEstadoNoAr& e = nucleo_.NoAr;
    const EstadoBloco& b = nucleo_.Blocos.estado;
    const EstadoMotorBloco& m = nucleo_.MotorBloco.estado;

    // The block: total time, announcer, the hidden state edits.
    texto(j.EdTempoTotal, e.EdTempoTotal);
    texto(j.EditBreak, b.EditBreak);
    texto(j.EdPriorBreak, b.EdPriorBreak);
    texto(j.DBEditPrograma, b.Programa);
    texto(j.DBEditLocutor, b.Locutor);
    texto(j.DBEditDiretorio, e.Diretorio);
    habilita(j.DBEditPrograma, b.LocutorHabilitado);
    habilita(j.DBEditLocutor, b.LocutorHabilitado);

    // Buttons and lists.
    marca(j.SBPlayComercial, e.BlocoNoAr);
    habilita(j.SBPlayComercial, e.BlocoOcioso);
    marca(j.SBPausaComercial, e.BlocoPausado);
    marca(j.SBLoopComercial, m.SBLoopComercialFoco);
    habilita(j.LBBreak, m.LBBreakHabilitado && nucleo_.Agenda.LBBreakHabilitado);
    habilita(j.LBBreakRoteiro, nucleo_.Agenda.LBBreakRoteiroHabilitado);
    if (m.PFundoComercialVisivel != fundoComercial_) {
        fundoComercial_ = m.PFundoComercialVisivel;
        j.PFundoComercial->setVisible(m.PFundoComercialVisivel);
    }

    // The block deck's gauge and counter.
    valor(j.ProgressComercial, m.ProgressComercial);
    texto(j.MEComercial, m.MEComercial);
    painel(j.PStatusTempoComercial, m.ContadorDecorrido);

    // The notice (the on-air state hides a temporary one after its 4 s); with no other one on
    // show, the output's fault stays there.
    const bool aviso = e.AvisoVisivel || !e.SemSaidaDeAudio.isEmpty();
    const QString& textoAviso = e.AvisoVisivel || e.SemSaidaDeAudio.isEmpty() ? e.Aviso : e.SemSaidaDeAudio;
    if (j.PMensagem2->text() != textoAviso)
        j.PMensagem2->setText(textoAviso);
    if (j.PMensagem2->isVisibleTo(&j) != aviso) {
        j.PMensagem2->setVisible(aviso);
        if (aviso)
            j.PMensagem2->raise();
    }

    // The complement panel and the live text.
    if (j.PanelRabicho->height() != m.PanelRabichoAltura)
        j.PanelRabicho->setFixedHeight(m.PanelRabichoAltura);
    if (j.PanelRabicho->isVisibleTo(&j) != m.PanelRabichoVisivel)
        j.PanelRabicho->setVisible(m.PanelRabichoVisivel);
    const QString rabicho = m.TextoRabicho.join(QLatin1Char('\n'));
    if (j.TextoRabicho->toPlainText() != rabicho)
        j.TextoRabicho->setPlainText(rabicho);
    if (m.TextosMostrados != textosMostrados_) {
        textosMostrados_ = m.TextosMostrados;
        j.MostraTextoVivo(m.ME_TituloTexto, m.Textos.join(QLatin1Char('\n')));
    }
}

void TApresentaArea::Atualiza()
{
    TfrmPrincipal& j = janela_;
    const TEstadoNoAr& e = nucleo_.NoAr;
    const EstadoArea& a = nucleo_.Area.estado;

    if (a.CodigoCursor != cursor_) {
        cursor_ = a.CodigoCursor;
        Dataset& lista = j.DM1.Q_Area;
        if (cursor_ != 0 && lista.isActive() && !lista.isEmpty()
            && lista.asInteger(QStringLiteral("ARE_CODIGO")) != cursor_)
            lista.locate(QStringLiteral("ARE_CODIGO"), cursor_);
    }
    marca(j.SBPlayArea, e.AreaNoAr);
    habilita(j.SBPlayArea, e.AreaOciosa);
    habilita(j.SBMixaArea, a.SBMixaAreaHabilitado);
    marca(j.SBLoopArea, a.SBLoopAreaFoco);
    // The toggles show their first glyph when on.
    glifos(j.SBShuffle, a.Shuffle ? 1 : 2);
    glifos(j.SBRepeat, a.Repeat ? 1 : 2);
    dica(j.SBShuffle, a.Shuffle ? QStringLiteral("Shuffle - Ativado") : QStringLiteral("Shuffle - Desativado"));
    dica(j.SBRepeat, a.Repeat ? QStringLiteral("Repeat - Ativado") : QStringLiteral("Repeat - Desativado"));
    glifos(j.SBPausePequeno, a.Rodando ? 2 : 1);

    valor(j.ProgressArea1, a.ProgressArea1);
    if (!a.ArrastandoProgresso)
        valor(j.TBProgressArea, a.TBProgressArea);
    texto(j.MEArea, a.MEArea);
    painel(j.PStatusTempoArea, a.ContadorDecorrido);
    barra(j.ProgressArea1, j.TBProgressArea, j.SBPausePequeno, a.PProgressAreaVisivel);
}

void TApresentaAvulsos::Atualiza()
{
    TfrmPrincipal& j = janela_;
    const TEstadoNoAr& e = nucleo_.NoAr;
    const EstadoAvulsos& v = nucleo_.Avulsos.estado;

    // The single song.
    marca(j.SBPlayMusica, v.SBPlayMusicaFoco);
    habilita(j.SBPlayMusica, e.MusicaOciosa);
    glifos(j.SBPausePequenoMusica, v.MusicaRodando ? 2 : 1);
    valor(j.ProgressMusica, v.ProgressMusica);
    if (!v.ArrastandoProgresso)
        valor(j.TBProgressMusica, v.TBProgressMusica);
    texto(j.MEMusica, v.MEMusica);
    painel(j.PStatusTempoMusica, v.ContadorMusicaDecorrido);
    barra(j.ProgressMusica, j.TBProgressMusica, j.SBPausePequenoMusica, v.PProgressMusicaVisivel);

    // The jingle, the jingle cross and the loops.
    marca(j.SBLoopVinhetas, v.SBLoopVinhetasFoco);
    marca(j.SBPlayVinhetaComercial, e.VinhetaCruzada);
    habilita(j.SBPlayVinhetaComercial, !e.VinhetaCruzada);
    valor(j.ProgressVinheta, v.ProgressVinheta);
    texto(j.MEVinheta, v.MEVinheta);
    painel(j.PStatusTempoVinheta, v.ContadorVinhetaDecorrido);
    // A loop button that is on blinks; one that is off shows its first glyph.
    bool pisca = false;
    for (TBtnMetal_old* b : {j.SBLoopVinhetas, j.SBLoopArea, j.SBLoopComercial}) {
        pisca = pisca || b->FocoPontilhado();
        if (!b->FocoPontilhado() && b->NumGlyphs() != 1) {
            b->SetNumGlyphs(1);
            if (b == j.SBLoopVinhetas)
                b->SetMargin(8);
        }
    }
    if (pisca != j.TimerLoopGlyps->isActive())
        pisca ? j.TimerLoopGlyps->start() : j.TimerLoopGlyps->stop();
}
