// The pre-listen's face: the cue button (F5; Ctrl+F5 stops), the lists' "Escutar" items, the
// cue's progress slider. The chain itself is the nucleus's (U_PreEscuta), on an output of its
// own; the window only resolves the current row's file and shows the progress.
#include "platform/fs/PathMap.h"
#include "player/engine/U_Nucleo.h"
#include "player/ui/TavroPlay.h"
#include "shared/MediaPaths.h"

#include <QAction>
#include <QFile>
#include <QHBoxLayout>
#include <QSlider>
#include <QTabWidget>
#include <cmath>

namespace {

QString existente(const std::optional<MediaPath>& p)
{
    // Returns an empty string when no path was resolved or the file is not on disk, and the caller
    // hears nothing.
    return p && QFile::exists(p->path) ? p->path : QString();
}

} // namespace

void TfrmPrincipal::MontaEscuta()
{
    SBEscutaComercial = new TBtnMetal_old(QStringLiteral("Escuta"), PFundoVinhetas);
    SBEscutaComercial->setObjectName(QStringLiteral("SBEscutaComercial"));
    SBEscutaComercial->setToolTip(QStringLiteral("Escuta (CUE)"));
    SBEscutaComercial->setMinimumHeight(26);
    SBEscutaComercial->setFocusPolicy(Qt::NoFocus);
    // Two glyphs are the idle face; WaveOut1Start switches to one while a cue plays.
    SBEscutaComercial->SetNumGlyphs(2);
    PProgressEscuta = new QFrame(PFundoVinhetas);
    PProgressEscuta->setObjectName(QStringLiteral("PProgressEscuta"));
    auto* h = new QHBoxLayout(PProgressEscuta);
    h->setContentsMargins(0, 0, 0, 0);
    TBProgressEscuta = new QSlider(Qt::Horizontal, PProgressEscuta);
    TBProgressEscuta->setObjectName(QStringLiteral("TBProgressEscuta"));
    TBProgressEscuta->setFocusPolicy(Qt::NoFocus);
    // Both shrink before the panes beside would have to.
    SBEscutaComercial->setMinimumWidth(24);
    TBProgressEscuta->setMinimumWidth(24);
    h->addWidget(TBProgressEscuta);
    // The progress stays hidden until the cue's Iniciou signal shows it.
    PProgressEscuta->setVisible(false);
    // In the jingle pane's row of buttons, which has room to spare: the cue, its progress and
    // the commercials list.
    for (QLayout* l : PFundoVinhetas->findChildren<QLayout*>())
        if (auto* hl = qobject_cast<QHBoxLayout*>(l); hl && hl->indexOf(SBPlayVinhetaComercial) >= 0) {
            // Each widget is inserted just after the previous one, so they land as cue, progress,
            // commercials list, right after the play button. If no row holds that button, none of
            // them is added to a layout.
            int i = hl->indexOf(SBPlayVinhetaComercial);
            for (QWidget* w : {static_cast<QWidget*>(SBEscutaComercial), static_cast<QWidget*>(PProgressEscuta),
                               static_cast<QWidget*>(BComercial)})
                hl->insertWidget(++i, w);
        }
    connect(SBEscutaComercial, &TBtnMetal_old::clicked, this, &TfrmPrincipal::SBEscutaComercialClick);
    connect(TBProgressEscuta, &QSlider::valueChanged, this, &TfrmPrincipal::TBProgressEscutaChange);
    connect(TBProgressEscuta, &QSlider::sliderPressed, this, &TfrmPrincipal::TBProgressEscutaTrack);
    connect(TBProgressEscuta, &QSlider::sliderReleased, this, &TfrmPrincipal::TBProgressEscutaTrackEnd);
    TocarEscuta = NovaAcao("TocarEscuta", QKeySequence(Qt::Key_F5), &TfrmPrincipal::TocarEscutaExecute);
    StopEscuta = NovaAcao("StopEscuta", QKeySequence(Qt::CTRL | Qt::Key_F5), &TfrmPrincipal::StopEscutaExecute);

    TPreEscuta& e = Nucleo.PreEscuta;
    connect(&e, &TPreEscuta::Iniciou, this, &TfrmPrincipal::WaveOut1Start);
    connect(&e, &TPreEscuta::Parou, this, &TfrmPrincipal::WaveOut1Stop);
    connect(&e, &TPreEscuta::Progresso, this, [this](double segundos) {
        // The slider counts milliseconds: 2.5 s becomes 2500. setValue also emits valueChanged,
        // which refreshes the percentage tooltip.
        TBProgressEscuta->setValue(int(std::lround(segundos * 1000)));
    });
}

void TfrmPrincipal::Escutar(const QString& lista)
{
    // The menus' "Escutar" picks the list explicitly, then acts exactly like the cue button.
    ListaAtiva = lista;
    SBEscutaComercialClick();
}

QString TfrmPrincipal::ArquivoEscuta(const QString& lista) const
{
    const tavro::fs::PathMap mapa(PastaPrograma);
    const MediaPaths caminhos = MediaPaths::local(mapa);
    auto campo = [](const Dataset& ds, const char* c) { return ds.asString(QLatin1String(c)); };
    auto temLinha = [](const Dataset& ds) { return ds.isActive() && !ds.isEmpty(); };
    if (lista == u"AREA") {
        const Dataset& q = DM1.Q_Area;
        if (!temLinha(q))
            return {};
        // Area rows resolve by type: M as a song, V as a commercial, and E as a full name mapped
        // to a Linux path. Any other type plays nothing.
        const QString tipo = campo(q, "ARE_TIPO");
        if (tipo == u"M")
            return existente(caminhos.song(campo(q, "ARE_DRIVE"), campo(q, "ARE_DISPOSITIVO"), campo(q, "ARE_EXTENSAO")));
        if (tipo == u"V")
            return existente(caminhos.commercial(campo(q, "ARE_DISPOSITIVO"), campo(q, "ARE_EXTENSAO")));
        if (tipo == u"E") {
            const auto p = mapa.toLinux(campo(q, "ARE_NOMECOMPLETO"));
            return p && QFile::exists(*p) ? *p : QString();
        }
        return {};
    }
    if (lista == u"COMERCIAL" || lista == u"COMERCIALROTEIRO") {
        const Dataset& q = lista == u"COMERCIAL" ? DM1.Q_Comercial : DM1.Q_ComercialRoteiro;
        if (!temLinha(q))
            return {};
        if (campo(q, "COM_TIPO") == u"M")
            return existente(caminhos.song(campo(q, "COM_DRIVE"), campo(q, "COM_DISPOSITIVO"), campo(q, "COM_EXTENSAO")));
        // Every block entry that is not music resolves as a commercial file.
        return existente(caminhos.commercial(campo(q, "COM_DISPOSITIVO"), campo(q, "COM_EXTENSAO")));
    }
    if (lista == u"MUSICAS") {
        const Dataset& q = DM1.Q_Musicas;
        if (!temLinha(q) || Configuracao(QStringLiteral("CFG_MUSICAS")) != u"S")
            return {};
        return existente(caminhos.song(campo(q, "MUS_DRIVE"), campo(q, "MUS_DISPOSITIVO"), campo(q, "MUS_EXTENSAO")));
    }
    if (lista == u"VINHETAS") {
        const Dataset& q = DM1.Q_Vinhetas;
        if (!temLinha(q))
            return {};
        return existente(caminhos.commercial(campo(q, "VIN_DISPOSITIVO"), campo(q, "VIN_EXTENSAO")));
    }
    return {};
}

void TfrmPrincipal::SBEscutaComercialClick()
{
    // PFoco is not a list grid, so moving focus there leaves ListaAtiva unchanged.
    PFoco->setFocus();
    TPreEscuta& e = Nucleo.PreEscuta;
    if (!e.Configurado())
        return;
    // The same button toggles: a press while a cue plays stops it.
    if (e.Tocando()) {
        e.Para();
        return;
    }
    // A row without a file plays nothing (never the file heard before).
    if (e.Escuta(ArquivoEscuta(ListaAtiva)))
        TBProgressEscuta->setMaximum(int(std::lround(e.Duracao() * 1000)));
}

void TfrmPrincipal::TocarEscutaExecute()
{
    if (PageControl1->isEnabled())
        SBEscutaComercialClick();
}

void TfrmPrincipal::StopEscutaExecute()
{
    if (Nucleo.PreEscuta.Tocando())
        Nucleo.PreEscuta.Para();
}

void TfrmPrincipal::WaveOut1Start()
{
    SBEscutaComercial->SetNumGlyphs(1);
    SBEscutaComercial->SetMargin(Barra->width() == 703 ? 15 : 21);
    {
        // The blocker keeps the reset to 0 from emitting valueChanged and rewriting the tooltip.
        const QSignalBlocker b(TBProgressEscuta);
        TBProgressEscuta->setValue(0);
    }
    PProgressEscuta->setVisible(true);
}

void TfrmPrincipal::WaveOut1Stop()
{
    SBEscutaComercial->SetNumGlyphs(2);
    SBEscutaComercial->SetMargin(8);
    PProgressEscuta->setVisible(false);
}

void TfrmPrincipal::TBProgressEscutaChange(int posicao)
{
    // A slider without a length yet says 0 %.
    const int maximo = TBProgressEscuta->maximum();
    // For example, position 1500 of 6000 gives a tooltip of 25%.
    const double parte = maximo > 0 ? 100.0 * posicao / maximo : 0;
    TBProgressEscuta->setToolTip(QString::number(int(std::nearbyint(parte))) + u'%');
}

void TfrmPrincipal::TBProgressEscutaTrack()
{
    // The flag is raised on press; on release the slider's position goes to Posiciona.
    Nucleo.PreEscuta.ArrastandoProgresso = true;
}

void TfrmPrincipal::TBProgressEscutaTrackEnd()
{
    // The slider's milliseconds are converted back to seconds for the seek.
    Nucleo.PreEscuta.Posiciona(TBProgressEscuta->value() / 1000.0);
    PFoco->setFocus();
}
