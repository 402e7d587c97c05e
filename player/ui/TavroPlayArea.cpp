// The on-air tab's music list ("Área"), single-song deck, jingle deck, loop decks and time
// call wired to the player's engines: the lists over the data module's datasets, the buttons
// and keys.
#include "player/ui/TavroPlay.h"

#include "platform/db/DatasetModel.h"
#include "player/engine/U_Nucleo.h"
#include "shared/DBGridCorvel.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>

namespace {

// A model over one of the data module's lists, read-only, with its column titles.
tavro::db::DatasetModel* modelo(Dataset& ds, const QList<std::pair<QString, QString>>& colunas, QObject* dono)
{
    // Columns come in the order of colunas, so each grid's column widths below go by that order. A
    // field may be listed twice, as MUS_INTERPRETE is in the catalogue.
    auto* m = new tavro::db::DatasetModel(ds, dono);
    QStringList campos;
    for (const auto& [campo, rotulo] : colunas)
        campos << campo;
    // Labels are set by field name after the columns exist. The catalogue gives both of its
    // MUS_INTERPRETE pairs the same title.
    m->setColumns(campos);
    for (const auto& [campo, rotulo] : colunas)
        m->setDisplayLabel(campo, rotulo);
    // Read-only on the model, together with NoEditTriggers on each grid, keeps the rows from being
    // edited through the view.
    m->setReadOnly(true);
    return m;
}

// The progress menu of a deck bar: "Porcentagem" shows the gauge, "Progressão" the slider.
void menuProgresso(QWidget* alvo, const char* nome, std::function<void()> porcentagem, std::function<void()> progressao)
{
    // The menu is a child of alvo. Its actions and both connections use the menu as their context,
    // so they go away with it.
    auto* menu = new QMenu(alvo);
    menu->setObjectName(QString::fromLatin1(nome));
    auto* a = menu->addAction(QStringLiteral("Porcentagem"));
    auto* b = menu->addAction(QStringLiteral("Progressão"));
    a->setObjectName(QString::fromLatin1(nome) + QStringLiteral("Porcentagem"));
    b->setObjectName(QString::fromLatin1(nome) + QStringLiteral("Progressao"));
    a->setCheckable(true);
    b->setCheckable(true);
    // Percentage starts checked, matching the gauges that LigaDadosArea shows at start-up while it
    // hides the sliders.
    a->setChecked(true);
    // Each action sets both check marks by hand, like a radio pair. Triggering the already checked
    // entry toggles it off, and this puts it back to checked before the callback runs.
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
    // With CustomContextMenu, a right click emits customContextMenuRequested with a point in
    // alvo's own coordinates. mapToGlobal turns that point into the screen position popup needs.
    alvo->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(alvo, &QWidget::customContextMenuRequested, menu,
                     [menu, alvo](const QPoint& p) { menu->popup(alvo->mapToGlobal(p)); });
}

} // namespace

// ---------------------------------------------------------------- set-up

void TfrmPrincipal::LigaDadosArea()
{
    // The music list: its cursor is the list position the engine plays from.
    // Each list starts with the unbound icon column the row painter draws.
    modeloArea_ = modelo(DM1.Q_Area,
                         {{QString(), QString()},
                          {QStringLiteral("ARE_NOME"), QStringLiteral("Título")},
                          {QStringLiteral("ARE_TEMPO"), QStringLiteral("Tempo")}},
                         this);
    DBGridArea->setModel(modeloArea_);
    // The announcer's moves in the list tell the engine where the list goes on from.
    connect(modeloArea_, &tavro::db::DatasetModel::currentRowChanged, this, [this](int linha) {
        // The bounds test drops negative rows and rows past those fetched. The engine gets the
        // row's ARE_CODIGO key, not its position.
        const Dataset& q = DM1.Q_Area;
        if (linha >= 0 && linha < q.fetchedCount())
            Nucleo.Area.SelecionaLinha(q.valueAt(linha, q.fieldIndex(QStringLiteral("ARE_CODIGO"))).toInt());
    });
    DBGridArea->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Column 0 is the icon column at 18 pixels. Then come the title (300) and the time (45).
    DBGridArea->setColumnWidth(0, 18);
    DBGridArea->setColumnWidth(1, 300);
    DBGridArea->setColumnWidth(2, 45);
    // The catalogue: the selected row is what F10 and F9 play.
    // The whole name ("Músicas") shows; the performer, the title and the performer again wait
    // for "Exibir Colunas".
    modeloMusicas_ = modelo(DM1.Q_Musicas,
                            {{QString(), QString()},
                             {QStringLiteral("MUS_NOMECOMPLETO"), QStringLiteral("Músicas")},
                             {QStringLiteral("MUS_INTERPRETE"), QStringLiteral("Intérprete")},
                             {QStringLiteral("MUS_NOME"), QStringLiteral("Música")},
                             {QStringLiteral("MUS_INTERPRETE"), QStringLiteral("Intérprete")},
                             {QStringLiteral("MUS_TEMPO"), QStringLiteral("Duração")}},
                            this);
    DBGridMusicas->setModel(modeloMusicas_);
    // ArrumaColunasMusicas runs after setModel, so it works on the columns of the new model.
    ArrumaColunasMusicas();
    DBGridMusicas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridMusicas->setColumnWidth(0, 18);
    DBGridMusicas->setColumnWidth(1, 300);
    // Columns 2 to 4 are performer, title and performer again, at 150 pixels each. Column 5 is the
    // duration.
    for (int c = 2; c <= 4; ++c)
        DBGridMusicas->setColumnWidth(c, 150);
    DBGridMusicas->setColumnWidth(5, 50);
    modeloVinhetas_ = modelo(DM1.Q_Vinhetas,
                             {{QString(), QString()},
                              {QStringLiteral("VIN_DISPOSITIVO"), QStringLiteral("Spot")},
                              {QStringLiteral("VIN_NOME"), QStringLiteral("Vinhetas")},
                              {QStringLiteral("VIN_TEMPO"), QStringLiteral("Duração")}},
                             this);
    DBGridVinhetas->setModel(modeloVinhetas_);
    DBGridVinhetas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridVinhetas->setColumnWidth(0, 18);
    // Column 1 is VIN_DISPOSITIVO (Spot), column 2 the name and column 3 the duration.
    DBGridVinhetas->setColumnWidth(1, 50);
    DBGridVinhetas->setColumnWidth(2, 200);
    DBGridVinhetas->setColumnWidth(3, 50);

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
    connect(TBProgressArea, &QSlider::sliderPressed, this, [this] { Nucleo.Area.TBProgressAreaTrack(); });
    // The release passes the slider's value, the same number the tooltip shows as a percentage, so
    // the engine seeks to that value.
    connect(TBProgressArea, &QSlider::sliderReleased, this,
            [this] { Nucleo.Area.TBProgressAreaTrackEnd(TBProgressArea->value()); });
    // The tooltip follows every value change, whether it comes from a drag or from a program
    // update.
    connect(TBProgressArea, &QSlider::valueChanged, this, [this](int v) {
        TBProgressArea->setToolTip(QString::number(v) + u'%');
    });
    connect(TBProgressMusica, &QSlider::sliderPressed, this, [this] { Nucleo.Avulsos.TBProgressMusicaTrack(); });
    connect(TBProgressMusica, &QSlider::sliderReleased, this,
            [this] { Nucleo.Avulsos.TBProgressMusicaTrackEnd(TBProgressMusica->value()); });
    connect(TBProgressMusica, &QSlider::valueChanged, this, [this](int v) {
        TBProgressMusica->setToolTip(QString::number(v) + u'%');
    });
    // Each menu is attached to the parent widget of its gauge. The callbacks switch the engine
    // between its gauge and slider display.
    menuProgresso(ProgressArea1->parentWidget(), "PMProgressArea", [this] { Nucleo.Area.Progresso1Click(); },
                  [this] { Nucleo.Area.Progresso2Click(); });
    menuProgresso(ProgressMusica->parentWidget(), "PMProgressMusica",
                  [this] { Nucleo.Avulsos.PMPorcentagemClick(); },
                  [this] { Nucleo.Avulsos.PMProgressaoClick(); });
    // Until the engines say otherwise the gauges show, not the sliders.
    TBProgressArea->setVisible(false);
    SBPausePequeno->setVisible(false);
    TBProgressMusica->setVisible(false);
    SBPausePequenoMusica->setVisible(false);
}

void TfrmPrincipal::CriaAcoesArea()
{
    // acao writes the new action through a reference into the form's member. After CriaAcoesArea,
    // members such as TocarArea point to their actions.
    auto acao = [this](QAction*& a, const char* nome, const QKeySequence& tecla, void (TfrmPrincipal::*f)()) {
        a = NovaAcao(nome, tecla, f);
    };
    acao(TocarArea, "TocarArea", QKeySequence(Qt::Key_F4), &TfrmPrincipal::TocarAreaExecute);
    // F4 alone plays; Shift, Ctrl and Ctrl+Shift with F4 are separate sequences bound to separate
    // handlers.
    acao(StopTrilha, "StopTrilha", QKeySequence(Qt::SHIFT | Qt::Key_F4), &TfrmPrincipal::StopTrilhaExecute);
    acao(StopArea, "StopArea", QKeySequence(Qt::CTRL | Qt::Key_F4), &TfrmPrincipal::StopAreaExecute);
    acao(FadeArea, "FadeArea", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F4), &TfrmPrincipal::FadeAreaExecute);
    acao(TocarVinheta, "TocarVinheta", QKeySequence(Qt::Key_F9), &TfrmPrincipal::TocarVinhetaExecute);
    acao(StopVinheta, "StopVinheta", QKeySequence(Qt::CTRL | Qt::Key_F9), &TfrmPrincipal::StopVinhetaExecute);
    acao(TocarMusica, "TocarMusica", QKeySequence(Qt::Key_F10), &TfrmPrincipal::TocarMusicaExecute);
    acao(StopMusica, "StopMusica", QKeySequence(Qt::CTRL | Qt::Key_F10), &TfrmPrincipal::StopMusicaExecute);
    acao(FadeMusica, "FadeMusica", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F10), &TfrmPrincipal::FadeMusicaExecute);
}

// WindowShortcut lets the key fire anywhere in this window. The action is also added to the form,
// since a QAction's shortcut fires only when the action belongs to a widget. A null f leaves an
// action with a key and no handler.
QAction* TfrmPrincipal::NovaAcao(const char* nome, const QKeySequence& tecla, void (TfrmPrincipal::*f)())
{
    auto* a = new QAction(this);
    a->setObjectName(QString::fromLatin1(nome));
    a->setShortcut(tecla);
    a->setShortcutContext(Qt::WindowShortcut);
    if (f)
        connect(a, &QAction::triggered, this, f);
    addAction(a);
    return a;
}

void TfrmPrincipal::FocaGrade(QWidget* painelDaGrade, QWidget* gradeAlvo)
{
    // The grid gets focus only while the on-air tab is current and both the panel and the grid are
    // visible; otherwise PFoco takes it. The cast gives both branches of the conditional one type.
    const bool visivel = PageControl1->currentWidget() == TabExecucao && painelDaGrade->isVisible() && gradeAlvo->isVisible();
    (visivel ? gradeAlvo : static_cast<QWidget*>(PFoco))->setFocus();
}

// ---------------------------------------------------------------- buttons

void TfrmPrincipal::SBPlayAreaClick()
{
    // Play, stop, fade and mix go straight to the list engine with no screen refresh. Loop,
    // shuffle, repeat and pause below call AtualizaTela after the engine.
    Nucleo.Area.SBPlayAreaClick();
}

void TfrmPrincipal::SBStopAreaClick()
{
    Nucleo.Area.SBStopAreaClick();
}

void TfrmPrincipal::SBFadeOutAreaClick()
{
    Nucleo.Area.SBFadeOutAreaClick();
}

void TfrmPrincipal::SBMixaAreaClick()
{
    Nucleo.Area.SBMixaAreaClick();
}

void TfrmPrincipal::SBLoopAreaClick()
{
    Nucleo.Area.SBLoopAreaClick();
    AtualizaTela();
}

void TfrmPrincipal::SBShuffleClick()
{
    Nucleo.Area.SBShuffleClick();
    AtualizaTela();
}

void TfrmPrincipal::SBRepeatClick()
{
    Nucleo.Area.SBRepeatClick();
    AtualizaTela();
}

void TfrmPrincipal::SBPausePequenoClick()
{
    Nucleo.Area.SBPausePequenoClick();
    AtualizaTela();
}

void TfrmPrincipal::PStatusTempoAreaClick()
{
    // Alterna flips the panel first, and the engine gets the flipped Elevado value, so the panel
    // and the engine's display mode stay in step.
    PStatusTempoArea->Alterna();
    Nucleo.Area.MostraDecorrido(PStatusTempoArea->Elevado());
}

void TfrmPrincipal::SBPlayMusicaClick()
{
    Nucleo.Avulsos.SBPlayMusicaClick();
    AtualizaTela();
}

void TfrmPrincipal::SBStopMusicaClick()
{
    Nucleo.Avulsos.SBStopMusicaClick();
    AtualizaTela();
}

void TfrmPrincipal::SBFadeOutMusicaClick()
{
    // Fade on the single-song deck is the one button of that deck with no AtualizaTela after it.
    Nucleo.Avulsos.SBFadeOutMusicaClick();
}

void TfrmPrincipal::SBPausePequenoMusicaClick()
{
    Nucleo.Avulsos.SBPausePequenoMusicaClick();
    AtualizaTela();
}

void TfrmPrincipal::PStatusTempoMusicaClick()
{
    PStatusTempoMusica->Alterna();
    Nucleo.Avulsos.MostraDecorridoMusica(PStatusTempoMusica->Elevado());
}

void TfrmPrincipal::SBPlayVinhetasClick()
{
    Nucleo.Avulsos.SBPlayVinhetasClick();
    AtualizaTela();
}

void TfrmPrincipal::SBStopVinhetasClick()
{
    Nucleo.Avulsos.SBStopVinhetasClick();
    AtualizaTela();
}

void TfrmPrincipal::SBLoopVinhetasClick()
{
    Nucleo.Avulsos.SBLoopVinhetasClick();
    AtualizaTela();
}

void TfrmPrincipal::SBPlayVinhetaComercialClick()
{
    // The commercial jingle and its loop go to the block engine (MotorBloco), not to Avulsos.
    Nucleo.MotorBloco.SBPlayVinhetaComercialClick();
    AtualizaTela();
}

void TfrmPrincipal::PStatusTempoVinhetaClick()
{
    PStatusTempoVinheta->Alterna();
    Nucleo.Avulsos.MostraDecorridoVinheta(PStatusTempoVinheta->Elevado());
}

void TfrmPrincipal::SBLoopComercialClick()
{
    Nucleo.MotorBloco.SBLoopComercialClick();
    AtualizaTela();
}

void TfrmPrincipal::SBPlayHoraClick()
{
    // The time call has its own engine, HoraCerta.
    Nucleo.HoraCerta.SBPlayHoraClick();
    AtualizaTela();
}

// ---------------------------------------------------------------- keys

void TfrmPrincipal::TocarAreaExecute()
{
    // F4 acts only while the page control is enabled and the block panel shows.
    if (AcaoPermitida() && PageControl1->isEnabled() && !PFundoBloco->isHidden())
        Nucleo.Area.TocarAreaExecute();
}

void TfrmPrincipal::StopTrilhaExecute()
{
    // AcaoPermitida comes first in every key handler. While the page control is disabled it only
    // offers to re-enable it and returns false, so that key press does nothing.
    if (AcaoPermitida())
        Nucleo.Area.StopTrilhaExecute();
}

void TfrmPrincipal::StopAreaExecute()
{
    // The Ctrl and Ctrl+Shift keys reuse the button handlers, so a key and its button take the
    // same path.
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
    // F9 and F10 act only while the page control is enabled.
    if (AcaoPermitida() && PageControl1->isEnabled())
        Nucleo.Avulsos.TocarVinhetaExecute();
    // AtualizaTela runs even when the key was refused.
    AtualizaTela();
}

void TfrmPrincipal::StopVinhetaExecute()
{
    if (AcaoPermitida())
        SBStopVinhetasClick();
}

void TfrmPrincipal::TocarMusicaExecute()
{
    if (AcaoPermitida() && PageControl1->isEnabled())
        Nucleo.Avulsos.TocarMusicaExecute();
    AtualizaTela();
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
