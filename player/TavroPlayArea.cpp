// The on-air tab's music list ("Área"), single-song deck, jingle deck, loop decks and time
// call wired to the player's engines: the lists over the data module's datasets, the buttons
// and keys, and the mirror of the engines' state on the widgets.
#include "player/TavroPlay.h"

#include "platform/db/DatasetModel.h"
#include "player/U_Nucleo.h"
#include "shared/DBGridCorvel.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>

namespace {

void texto(QLineEdit* e, const QString& t)
{
    // Sets the text only when it differs, so the repeated mirror pass leaves an unchanged field
    // alone.
    if (e->text() != t)
        e->setText(t);
}

void marca(TBtnMetal_old* b, bool foco)
{
    // Calls the setter only on a change, the same as the other mirror helpers here.
    if (b->FocoPontilhado() != foco)
        b->SetFocoPontilhado(foco);
}

// A toggle's glyph count and the picture kept for that count ("Glyph1", "Glyph2").
void glifos(TBtnMetal_old* b, int n)
{
    // Returns early when the count is unchanged, so the picture is not reloaded on every pass.
    // When the property holds no image, the count still changes but the old glyph stays.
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
    // Sets the gauge only when the value differs.
    if (g->value() != v)
        g->setValue(v);
}

// A slider the engine moves: no change signal back, and never under the announcer's drag.
void valor(QSlider* s, int v)
{
    // isSliderDown stops the engine from pulling the slider away from the announcer's hand. The
    // blocker keeps the valueChanged handlers from sending the engine's own value back to it and
    // from rewriting the tooltip.
    if (s->isSliderDown() || s->value() == v)
        return;
    const QSignalBlocker bloqueio(s);
    s->setValue(v);
}

// A model over one of the data module's lists, read-only, with its column titles.
tavro::db::DatasetModel* modelo(Dataset& ds, const QList<std::pair<QString, QString>>& colunas, QObject* dono)
{
    // The model is owned by dono and is deleted with it. Its columns follow the order of the list,
    // and each field gets its title by name.
    auto* m = new tavro::db::DatasetModel(ds, dono);
    QStringList campos;
    for (const auto& [campo, rotulo] : colunas)
        campos << campo;
    m->setColumns(campos);
    for (const auto& [campo, rotulo] : colunas)
        m->setDisplayLabel(campo, rotulo);
    m->setReadOnly(true);
    return m;
}

// The progress menu of a deck bar: "Porcentagem" shows the gauge, "Progressão" the slider.
void menuProgresso(QWidget* alvo, const char* nome, std::function<void()> porcentagem, std::function<void()> progressao)
{
    auto* menu = new QMenu(alvo);
    menu->setObjectName(QString::fromLatin1(nome));
    auto* a = menu->addAction(QStringLiteral("Porcentagem"));
    auto* b = menu->addAction(QStringLiteral("Progressão"));
    a->setObjectName(QString::fromLatin1(nome) + QStringLiteral("Porcentagem"));
    b->setObjectName(QString::fromLatin1(nome) + QStringLiteral("Progressao"));
    a->setCheckable(true);
    b->setCheckable(true);
    // Porcentagem starts checked, which matches the sliders being hidden at set-up.
    a->setChecked(true);
    // Each handler sets both check marks itself, so the pair stays exclusive: one is on and the
    // other off after any click.
    QObject::connect(a, &QAction::triggered, menu, [a, b, porcentagem] {
        a->setChecked(true);
        b->setChecked(false);
        porcentagem();
    });
    QObject::connect(b, &QAction::triggered, menu, [a, b, progressao] {
        a->setChecked(false);
        b->setChecked(true);
        progressao();
    });
    alvo->setContextMenuPolicy(Qt::CustomContextMenu);
    // Right-clicking anywhere on the bar opens the menu at the cursor, mapped from widget to
    // screen coordinates.
    QObject::connect(alvo, &QWidget::customContextMenuRequested, menu,
                     [menu, alvo](const QPoint& p) { menu->popup(alvo->mapToGlobal(p)); });
}

// A music-list row whose name is exactly this text is drawn with a red pen.
const QString kPausa = QStringLiteral("= = = = = = = = PAUSA = = = = = = = =");

} // namespace

// ---------------------------------------------------------------- set-up

void TfrmPrincipal::LigaDadosArea()
{
    // The music list: its cursor is the list position the engine plays from.
    modeloArea_ = modelo(DM1.Q_Area,
                         {{QStringLiteral("ARE_NOME"), QStringLiteral("Título")},
                          {QStringLiteral("ARE_TEMPO"), QStringLiteral("Tempo")}},
                         this);
    DBGridArea->setModel(modeloArea_);
    DBGridArea->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridArea->setColumnWidth(0, 300);
    DBGridArea->setColumnWidth(1, 45);
    // The row on air is filled red (until the engine lets its highlight go); the stop row reads red.
    DBGridArea->OnDrawColumnCell = [this](TDBGridCorvel& g, QPainter& p, const QRect& r, const QModelIndex& i,
                                          TDBGridCorvel::TGridDrawState estado) {
        const Dataset& q = DM1.Q_Area;
        const int linha = i.row();
        // Reads the row straight from the dataset by index, so it must lie within the rows fetched
        // so far.
        if (!q.isActive() || linha < 0 || linha >= q.fetchedCount())
            return;
        const QString nome = q.valueAt(linha, q.fieldIndex(QStringLiteral("ARE_NOME"))).toString();
        const int codigo = q.valueAt(linha, q.fieldIndex(QStringLiteral("ARE_CODIGO"))).toInt();
        // A row with code 0 is never taken as on air, even when the engine's current code is also
        // 0.
        const bool noAr = nucleo_ && codigo != 0 && codigo == nucleo_->Area.estado.CodigoAreaAtual;
        if (!noAr && nome != kPausa)
            return;
        // The on-air row gets a purple pen, and a red fill only while the engine has not dropped
        // its highlight. A pause row gets only a red pen.
        if (noAr) {
            p.setPen(QColor(128, 0, 128));
            if (!nucleo_->Area.estado.DestaqueAreaApagado)
                p.setBrush(QColor(255, 0, 0));
        } else {
            p.setPen(QColor(255, 0, 0));
        }
        // The default drawing runs with the pen and brush chosen just above.
        g.DefaultDrawColumnCell(p, r, i, estado);
    };

    // The catalogue: the selected row is what F10 and F9 play.
    modeloMusicas_ = modelo(DM1.Q_Musicas,
                            {{QStringLiteral("MUS_NOME"), QStringLiteral("Música")},
                             {QStringLiteral("MUS_INTERPRETE"), QStringLiteral("Intérprete")},
                             {QStringLiteral("MUS_TEMPO"), QStringLiteral("Duração")}},
                            this);
    DBGridMusicas->setModel(modeloMusicas_);
    DBGridMusicas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridMusicas->setColumnWidth(0, 200);
    DBGridMusicas->setColumnWidth(1, 150);
    DBGridMusicas->setColumnWidth(2, 50);
    modeloVinhetas_ = modelo(DM1.Q_Vinhetas,
                             {{QStringLiteral("VIN_NOME"), QStringLiteral("Vinheta")},
                              {QStringLiteral("VIN_TEMPO"), QStringLiteral("Duração")}},
                             this);
    DBGridVinhetas->setModel(modeloVinhetas_);
    DBGridVinhetas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridVinhetas->setColumnWidth(0, 250);
    DBGridVinhetas->setColumnWidth(1, 50);

    // The buttons.
    auto liga = [this](QAbstractButton* b, void (TfrmPrincipal::*f)()) { connect(b, &QAbstractButton::clicked, this, f); };
    liga(SBPlayArea, &TfrmPrincipal::SBPlayAreaClick);
    liga(SBStopArea, &TfrmPrincipal::SBStopAreaClick);
    liga(SBFadeOutArea, &TfrmPrincipal::SBFadeOutAreaClick);
    liga(SBMixaArea, &TfrmPrincipal::SBMixaAreaClick);
    liga(SBLoopArea, &TfrmPrincipal::SBLoopAreaClick);
    liga(SBShuffle, &TfrmPrincipal::SBShuffleClick);
    liga(SBRepeat, &TfrmPrincipal::SBRepeatClick);
    liga(SBPausePequeno, &TfrmPrincipal::SBPausePequenoClick);
    liga(SBPlayMusica, &TfrmPrincipal::SBPlayMusicaClick);
    liga(SBStopMusica, &TfrmPrincipal::SBStopMusicaClick);
    liga(SBFadeOutMusica, &TfrmPrincipal::SBFadeOutMusicaClick);
    liga(SBPausePequenoMusica, &TfrmPrincipal::SBPausePequenoMusicaClick);
    liga(SBPlayVinhetas, &TfrmPrincipal::SBPlayVinhetasClick);
    liga(SBStopVinhetas, &TfrmPrincipal::SBStopVinhetasClick);
    liga(SBLoopVinhetas, &TfrmPrincipal::SBLoopVinhetasClick);
    liga(SBPlayVinhetaComercial, &TfrmPrincipal::SBPlayVinhetaComercialClick);
    liga(SBLoopComercial, &TfrmPrincipal::SBLoopComercialClick);
    liga(SBPlayHora, &TfrmPrincipal::SBPlayHoraClick);
    connect(PStatusTempoArea, &TPainelSinal::Clique, this, &TfrmPrincipal::PStatusTempoAreaClick);
    connect(PStatusTempoMusica, &TPainelSinal::Clique, this, &TfrmPrincipal::PStatusTempoMusicaClick);
    connect(PStatusTempoVinheta, &TPainelSinal::Clique, this, &TfrmPrincipal::PStatusTempoVinhetaClick);

    // The sliders: a drag keeps the followers off them; its end seeks.
    connect(TBProgressArea, &QSlider::sliderPressed, this, [this] {
        if (nucleo_)
            nucleo_->Area.TBProgressAreaTrack();
        ArrastandoProgresso = true;
    });
    connect(TBProgressArea, &QSlider::sliderReleased, this, [this] {
        // The flag drops before the final value goes to the engine, so the seek runs with the drag
        // already over.
        ArrastandoProgresso = false;
        if (nucleo_)
            nucleo_->Area.TBProgressAreaTrackEnd(TBProgressArea->value());
    });
    connect(TBProgressArea, &QSlider::valueChanged, this, [this](int v) {
        if (nucleo_)
            nucleo_->Area.TBProgressAreaChange(v);
        // Runs on every move during a drag too; for example, 42 gives the tooltip "42%".
        TBProgressArea->setToolTip(QString::number(v) + u'%');
    });
    connect(TBProgressMusica, &QSlider::sliderPressed, this, [this] {
        if (nucleo_)
            nucleo_->Avulsos.TBProgressMusicaTrack();
        ArrastandoProgresso = true;
    });
    connect(TBProgressMusica, &QSlider::sliderReleased, this, [this] {
        ArrastandoProgresso = false;
        if (nucleo_)
            nucleo_->Avulsos.TBProgressMusicaTrackEnd(TBProgressMusica->value());
    });
    connect(TBProgressMusica, &QSlider::valueChanged, this, [this](int v) {
        if (nucleo_)
            nucleo_->Avulsos.TBProgressMusicaChange(v);
        TBProgressMusica->setToolTip(QString::number(v) + u'%');
    });
    // The menu sits on the gauge's parent, so it serves the whole bar and not just the gauge.
    menuProgresso(ProgressArea1->parentWidget(), "PMProgressArea", [this] { if (nucleo_) nucleo_->Area.Progresso1Click(); },
                  [this] { if (nucleo_) nucleo_->Area.Progresso2Click(); });
    menuProgresso(ProgressMusica->parentWidget(), "PMProgressMusica",
                  [this] { if (nucleo_) nucleo_->Avulsos.PMPorcentagemClick(); },
                  [this] { if (nucleo_) nucleo_->Avulsos.PMProgressaoClick(); });
    // Until the engines say otherwise the gauges show, not the sliders.
    TBProgressArea->setVisible(false);
    SBPausePequeno->setVisible(false);
    TBProgressMusica->setVisible(false);
    SBPausePequenoMusica->setVisible(false);
}

void TfrmPrincipal::CriaAcoesArea()
{
    auto acao = [this](QAction*& a, const char* nome, const QKeySequence& tecla, void (TfrmPrincipal::*f)()) {
        // Each action is owned by the window and added to it. With WindowShortcut its key works
        // anywhere in the window without a menu.
        a = new QAction(this);
        a->setObjectName(QString::fromLatin1(nome));
        a->setShortcut(tecla);
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, f);
        addAction(a);
    };
    acao(TocarArea, "TocarArea", QKeySequence(Qt::Key_F4), &TfrmPrincipal::TocarAreaExecute);
    // F4 plays the music list, Shift+F4 stops the track, Ctrl+F4 stops the list and Ctrl+Shift+F4
    // fades it. F9 and F10 work the same way for the jingle and the song.
    acao(StopTrilha, "StopTrilha", QKeySequence(Qt::SHIFT | Qt::Key_F4), &TfrmPrincipal::StopTrilhaExecute);
    acao(StopArea, "StopArea", QKeySequence(Qt::CTRL | Qt::Key_F4), &TfrmPrincipal::StopAreaExecute);
    acao(FadeArea, "FadeArea", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F4), &TfrmPrincipal::FadeAreaExecute);
    acao(TocarVinheta, "TocarVinheta", QKeySequence(Qt::Key_F9), &TfrmPrincipal::TocarVinhetaExecute);
    acao(StopVinheta, "StopVinheta", QKeySequence(Qt::CTRL | Qt::Key_F9), &TfrmPrincipal::StopVinhetaExecute);
    acao(TocarMusica, "TocarMusica", QKeySequence(Qt::Key_F10), &TfrmPrincipal::TocarMusicaExecute);
    acao(StopMusica, "StopMusica", QKeySequence(Qt::CTRL | Qt::Key_F10), &TfrmPrincipal::StopMusicaExecute);
    acao(FadeMusica, "FadeMusica", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F10), &TfrmPrincipal::FadeMusicaExecute);
}

void TfrmPrincipal::FocaGrade(QWidget* painelDaGrade, QWidget* gradeAlvo)
{
    // Focus goes to the grid only when the execution tab is current and both the panel and the
    // grid are visible (isVisible is false under any hidden ancestor). Otherwise it goes to PFoco.
    const bool visivel = PageControl1->currentWidget() == TabExecucao && painelDaGrade->isVisible() && gradeAlvo->isVisible();
    (visivel ? gradeAlvo : static_cast<QWidget*>(PFoco))->setFocus();
}

void TfrmPrincipal::LigaNucleoArea()
{
    TArea& area = nucleo_->Area;
    TDecksAvulsos& avulsos = nucleo_->Avulsos;
    THoraCerta& hora = nucleo_->HoraCerta;

    // The counters and the close question see the engines' real decks.
    auto adapta = [this](const tavro::audio::Deck& d) {
        // A unique_ptr keeps each adapter at a fixed address while the vector grows. The raw
        // pointers in the AM_ fields and OutrosDecks therefore stay valid as long as decksAudio_
        // holds the adapters.
        decksAudio_.push_back(std::make_unique<DeckDeAudio>(d));
        return decksAudio_.back().get();
    };
    AM_Area1 = adapta(area.AM_Area1());
    AM_Area2 = adapta(area.AM_Area2());
    AM_Musica1 = adapta(avulsos.AM_Musica1());
    AM_Vinheta = adapta(avulsos.AM_Vinheta());
    Am_Horas = adapta(hora.Am_Horas());
    // The jingle loop (also a live text's background track), the minute of the time call and
    // the music list's and the block's loops.
    OutrosDecks << adapta(avulsos.AM_Loop()) << adapta(hora.Am_HorasMinuto()) << adapta(area.LoopArea.deck)
                << adapta(avulsos.LoopComercial.deck);

    // What the engines ask of the window.
    area.ganchos.FocaGrade = [this] { FocaGrade(PFundoArea, DBGridArea); };
    area.ganchos.RepintaGrade = [this] { DBGridArea->viewport()->update(); };
    area.ganchos.PaginaHabilitada = [this] { return PageControl1->isEnabled(); };
    area.ganchos.PFundoBlocoVisivel = [this] { return !PFundoBloco->isHidden(); };
    avulsos.ganchos.FocaMusicas = [this] { FocaGrade(PFundoMusicas, DBGridMusicas); };
    avulsos.ganchos.FocaVinhetas = [this] { FocaGrade(PFundoVinhetas, DBGridVinhetas); };
    avulsos.ganchos.PaginaHabilitada = [this] { return PageControl1->isEnabled(); };
    hora.ganchos.FocaPFoco = [this] { PFoco->setFocus(); };

    // The counter panels start from the engines' elapsed or remaining choice.
    PStatusTempoArea->SetElevado(area.estado.ContadorDecorrido);
    PStatusTempoMusica->SetElevado(avulsos.estado.ContadorMusicaDecorrido);
    PStatusTempoVinheta->SetElevado(avulsos.estado.ContadorVinhetaDecorrido);
}

void TfrmPrincipal::DesligaNucleoArea()
{
    GanchosArea& a = nucleo_->Area.ganchos;
    // Clears the same seven hooks LigaNucleoArea set, and no others.
    a.FocaGrade = a.RepintaGrade = nullptr;
    a.PaginaHabilitada = a.PFundoBlocoVisivel = nullptr;
    GanchosAvulsos& v = nucleo_->Avulsos.ganchos;
    v.FocaMusicas = v.FocaVinhetas = nullptr;
    v.PaginaHabilitada = nullptr;
    nucleo_->HoraCerta.ganchos.FocaPFoco = nullptr;
}

// ---------------------------------------------------------------- buttons

void TfrmPrincipal::SBPlayAreaClick()
{
    // Each button handler checks nucleo_, so the window works without engines and the click just
    // does nothing.
    if (nucleo_)
        nucleo_->Area.SBPlayAreaClick();
}

void TfrmPrincipal::SBStopAreaClick()
{
    if (nucleo_)
        nucleo_->Area.SBStopAreaClick();
}

void TfrmPrincipal::SBFadeOutAreaClick()
{
    if (nucleo_)
        nucleo_->Area.SBFadeOutAreaClick();
}

void TfrmPrincipal::SBMixaAreaClick()
{
    if (nucleo_)
        nucleo_->Area.SBMixaAreaClick();
}

void TfrmPrincipal::SBLoopAreaClick()
{
    if (nucleo_)
        nucleo_->Area.SBLoopAreaClick();
    // Refreshes the block state even when there are no engines. Play, stop, fade and mix of the
    // list do not refresh it.
    AtualizaEstadoBloco();
}

void TfrmPrincipal::SBShuffleClick()
{
    if (nucleo_)
        nucleo_->Area.SBShuffleClick();
    AtualizaEstadoBloco();
}

void TfrmPrincipal::SBRepeatClick()
{
    if (nucleo_)
        nucleo_->Area.SBRepeatClick();
    AtualizaEstadoBloco();
}

void TfrmPrincipal::SBPausePequenoClick()
{
    if (nucleo_)
        nucleo_->Area.SBPausePequenoClick();
    AtualizaEstadoBloco();
}

void TfrmPrincipal::PStatusTempoAreaClick()
{
    // Without the engines the counter has nothing to show either way.
    if (!nucleo_)
        return;
    // Flips the panel first and then stores its new state in the engine, so the next mirror pass
    // does not flip it back.
    PStatusTempoArea->Alterna();
    nucleo_->Area.estado.ContadorDecorrido = PStatusTempoArea->Elevado();
}

void TfrmPrincipal::SBPlayMusicaClick()
{
    if (nucleo_)
        nucleo_->Avulsos.SBPlayMusicaClick();
    AtualizaEstadoBloco();
}

void TfrmPrincipal::SBStopMusicaClick()
{
    if (nucleo_)
        nucleo_->Avulsos.SBStopMusicaClick();
    AtualizaEstadoBloco();
}

void TfrmPrincipal::SBFadeOutMusicaClick()
{
    if (nucleo_)
        nucleo_->Avulsos.SBFadeOutMusicaClick();
}

void TfrmPrincipal::SBPausePequenoMusicaClick()
{
    if (nucleo_)
        nucleo_->Avulsos.SBPausePequenoMusicaClick();
    AtualizaEstadoBloco();
}

void TfrmPrincipal::PStatusTempoMusicaClick()
{
    // Without the engines the counter has nothing to show either way.
    if (!nucleo_)
        return;
    PStatusTempoMusica->Alterna();
    nucleo_->Avulsos.estado.ContadorMusicaDecorrido = PStatusTempoMusica->Elevado();
}

void TfrmPrincipal::SBPlayVinhetasClick()
{
    if (nucleo_)
        nucleo_->Avulsos.SBPlayVinhetasClick();
    AtualizaEstadoBloco();
}

void TfrmPrincipal::SBStopVinhetasClick()
{
    if (nucleo_)
        nucleo_->Avulsos.SBStopVinhetasClick();
    AtualizaEstadoBloco();
}

void TfrmPrincipal::SBLoopVinhetasClick()
{
    if (nucleo_)
        nucleo_->Avulsos.SBLoopVinhetasClick();
    AtualizaEstadoBloco();
}

void TfrmPrincipal::SBPlayVinhetaComercialClick()
{
    if (nucleo_)
        nucleo_->Avulsos.SBPlayVinhetaComercialClick();
    AtualizaEstadoBloco();
}

void TfrmPrincipal::PStatusTempoVinhetaClick()
{
    // Without the engines the counter has nothing to show either way.
    if (!nucleo_)
        return;
    PStatusTempoVinheta->Alterna();
    nucleo_->Avulsos.estado.ContadorVinhetaDecorrido = PStatusTempoVinheta->Elevado();
}

void TfrmPrincipal::SBLoopComercialClick()
{
    if (nucleo_)
        nucleo_->Avulsos.SBLoopComercialClick();
    AtualizaEstadoBloco();
}

void TfrmPrincipal::SBPlayHoraClick()
{
    if (nucleo_)
        nucleo_->HoraCerta.SBPlayHoraClick();
    AtualizaEstadoBloco();
}

// ---------------------------------------------------------------- keys

void TfrmPrincipal::TocarAreaExecute()
{
    // Key actions are first gated by AcaoPermitida.
    if (AcaoPermitida() && nucleo_)
        nucleo_->Area.TocarAreaExecute();
}

void TfrmPrincipal::StopTrilhaExecute()
{
    if (AcaoPermitida() && nucleo_)
        nucleo_->Area.StopTrilhaExecute();
}

void TfrmPrincipal::StopAreaExecute()
{
    // The stop and fade keys reuse the button handlers, which do their own nucleo_ check.
    if (AcaoPermitida())
        SBStopAreaClick();
}

void TfrmPrincipal::FadeAreaExecute()
{
    if (AcaoPermitida())
        SBFadeOutAreaClick();
}

void TfrmPrincipal::TocarVinhetaExecute()
{
    if (AcaoPermitida() && nucleo_)
        nucleo_->Avulsos.TocarVinhetaExecute();
    // The block state is refreshed even when the action was not allowed.
    AtualizaEstadoBloco();
}

void TfrmPrincipal::StopVinhetaExecute()
{
    if (AcaoPermitida())
        SBStopVinhetasClick();
}

void TfrmPrincipal::TocarMusicaExecute()
{
    if (AcaoPermitida() && nucleo_)
        nucleo_->Avulsos.TocarMusicaExecute();
    AtualizaEstadoBloco();
}

void TfrmPrincipal::StopMusicaExecute()
{
    if (AcaoPermitida())
        SBStopMusicaClick();
}

void TfrmPrincipal::FadeMusicaExecute()
{
    if (AcaoPermitida())
        SBFadeOutMusicaClick();
}

// ---------------------------------------------------------------- the mirror

void TfrmPrincipal::AtualizaEstadoArea()
{
    // Copies the engines' state onto the window's fields and widgets. Through the helpers above,
    // only values that changed touch a widget, so the pass can repeat without flicker or echo
    // signals.
    if (!nucleo_)
        return;
    const EstadoArea& a = nucleo_->Area.estado;
    const EstadoAvulsos& v = nucleo_->Avulsos.estado;
    const EstadoMotorBloco& m = nucleo_->MotorBloco.estado;

    // The unit's shared state other parts read.
    CodigoAreaAtual = a.CodigoAreaAtual;
    TipoItemArea = a.TipoItemArea;
    AreaMusicaNome = a.AreaMusicaNome;
    AreaMusicaInterprete = a.AreaMusicaInterprete;
    AreaMusicaCompositor = a.AreaMusicaCompositor;
    AreaMusicaCodigo = a.AreaMusicaCodigo;
    DeckAreaFade = a.DeckAreaFade;
    AberturaAreaPendente = a.AberturaAreaPendente;
    IndiceSorteado = a.IndiceSorteado;
    // No drawn list comes back as an empty one.
    ListaSorteados = a.ListaSorteados.value_or(QStringList());
    MusicaNome = v.MusicaNome;
    MusicaInterprete = v.MusicaInterprete;
    MusicaCompositor = v.MusicaCompositor;
    MusicaCodigo = v.MusicaCodigo;
    // The engine's value replaces the flag that the slider handlers set, so this pass trusts the
    // engine's view of a drag.
    ArrastandoProgresso = a.ArrastandoProgresso;

    // The music list's buttons.
    marca(SBPlayArea, a.SBPlayAreaFoco);
    SBPlayArea->setEnabled(a.SBPlayAreaHabilitado);
    SBMixaArea->setEnabled(a.SBMixaAreaHabilitado);
    marca(SBLoopArea, a.SBLoopAreaFoco);
    glifos(SBShuffle, a.SBShuffleGlyphs);
    glifos(SBRepeat, a.SBRepeatGlyphs);
    dica(SBShuffle, a.SBShuffleHint);
    dica(SBRepeat, a.SBRepeatHint);
    glifos(SBPausePequeno, a.SBPausePequenoGlyphs);

    // The music list's gauge or slider and counter.
    valor(ProgressArea1, a.ProgressArea1);
    // While a drag is on, the slider keeps the announcer's position.
    if (!a.ArrastandoProgresso)
        valor(TBProgressArea, a.TBProgressArea);
    dica(TBProgressArea, a.TBProgressAreaHint);
    texto(MEArea, a.MEArea);
    if (PStatusTempoArea->Elevado() != a.ContadorDecorrido)
        PStatusTempoArea->SetElevado(a.ContadorDecorrido);
    // Acts only when the widgets disagree with the engine. For example, if the engine wants the
    // slider while it is hidden, the gauge is hidden and the slider and pause button are shown.
    if (TBProgressArea->isHidden() == a.PProgressAreaVisivel) {
        ProgressArea1->setVisible(!a.PProgressAreaVisivel);
        TBProgressArea->setVisible(a.PProgressAreaVisivel);
        SBPausePequeno->setVisible(a.PProgressAreaVisivel);
    }

    // The single song.
    marca(SBPlayMusica, v.SBPlayMusicaFoco);
    SBPlayMusica->setEnabled(v.SBPlayMusicaHabilitado);
    glifos(SBPausePequenoMusica, v.SBPausePequenoMusicaGlyphs);
    valor(ProgressMusica, v.ProgressMusica);
    if (!a.ArrastandoProgresso)
        valor(TBProgressMusica, v.TBProgressMusica);
    dica(TBProgressMusica, v.TBProgressMusicaHint);
    texto(MEMusica, v.MEMusica);
    if (PStatusTempoMusica->Elevado() != v.ContadorMusicaDecorrido)
        PStatusTempoMusica->SetElevado(v.ContadorMusicaDecorrido);
    if (TBProgressMusica->isHidden() == v.PProgressMusicaVisivel) {
        ProgressMusica->setVisible(!v.PProgressMusicaVisivel);
        TBProgressMusica->setVisible(v.PProgressMusicaVisivel);
        SBPausePequenoMusica->setVisible(v.PProgressMusicaVisivel);
    }

    // The jingle, the jingle cross and the loops.
    marca(SBLoopVinhetas, v.SBLoopVinhetasFoco);
    marca(SBPlayVinhetaComercial, m.SBPlayVinhetaComercialFoco);
    SBPlayVinhetaComercial->setEnabled(m.SBPlayVinhetaComercialHabilitado);
    valor(ProgressVinheta, v.ProgressVinheta);
    texto(MEVinheta, v.MEVinheta);
    if (PStatusTempoVinheta->Elevado() != v.ContadorVinhetaDecorrido)
        PStatusTempoVinheta->SetElevado(v.ContadorVinhetaDecorrido);
    // A loop button that is on blinks; one that is off shows its first glyph.
    bool pisca = false;
    // pisca turns true if any of the three loop buttons is dotted. Each button that is off drops
    // back to one glyph, and the jingle loop also gets a margin of 8.
    for (TBtnMetal_old* b : {SBLoopVinhetas, SBLoopArea, SBLoopComercial}) {
        pisca = pisca || b->FocoPontilhado();
        if (!b->FocoPontilhado() && b->NumGlyphs() != 1) {
            b->SetNumGlyphs(1);
            if (b == SBLoopVinhetas)
                b->SetMargin(8);
        }
    }
    // The timer is started or stopped only on a change, since start() on a running QTimer would
    // restart its interval.
    if (pisca != TimerLoopGlyps->isActive())
        pisca ? TimerLoopGlyps->start() : TimerLoopGlyps->stop();
}
