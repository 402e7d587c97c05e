// The on-air tab's block wired to the player's engines: the block list and the block grid over
// the data module's datasets, the block buttons and keys, the routines of the start-up that
// load today's blocks, and the mirror of the engines' state on the widgets.
#include "player/TavroPlay.h"

#include "platform/app/Messages.h"
#include "platform/db/DatasetModel.h"
#include "player/U_Nucleo.h"
#include "shared/DBGridCorvel.h"

#include <QAction>
#include <QApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>

namespace {

// Calls the setter only when the getter returns something other than the wanted value, and reports
// whether it wrote, so a mirror pass with nothing new leaves the widget untouched.
template <class W, class V>
bool muda(W* w, V (W::*ler)() const, void (W::*escrever)(V), V valor)
{
    if ((w->*ler)() == valor)
        return false;
    (w->*escrever)(valor);
    return true;
}

// Writes the edit only when its text differs, so the mirror can run on every engine change without
// rewriting unchanged edits.
void texto(QLineEdit* e, const QString& t)
{
    if (e->text() != t)
        e->setText(t);
}

} // namespace

// ---------------------------------------------------------------- set-up

void TfrmPrincipal::LigaDadosBlocos()
{
    using tavro::db::DatasetModel;
    // Today's blocks: the list's current row is the block list's cursor, so moving it runs
    // the data module's data-change handler (which loads the block).
    modeloBreak_ = new DatasetModel(DM1.Q_Break2, this);
    // The list shows only BREAK_BREAK, which setModelColumn(0) then picks as its single visible
    // column.
    modeloBreak_->setColumns({QStringLiteral("BREAK_BREAK")});
    modeloBreak_->setReadOnly(true);
    LBBreak->setModel(modeloBreak_);
    LBBreak->setModelColumn(0);
    LBBreak->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LBBreak->setSelectionMode(QAbstractItemView::SingleSelection);
    // These two connections keep the dataset cursor and the list's current row in step in both
    // directions. If setCurrentRow reports back through currentRowChanged, the index is already
    // current here, so the comparison stops the round trip.
    connect(modeloBreak_, &DatasetModel::currentRowChanged, LBBreak, [this](int linha) {
        const QModelIndex i = modeloBreak_->index(linha, 0);
        if (i.isValid() && LBBreak->currentIndex() != i)
            LBBreak->setCurrentIndex(i);
    });
    connect(LBBreak->selectionModel(), &QItemSelectionModel::currentRowChanged, modeloBreak_,
            [this](const QModelIndex& atual) {
                // An invalid index, such as one from a cleared list, leaves the dataset cursor
                // where it is.
                if (atual.isValid())
                    modeloBreak_->setCurrentRow(atual.row());
            });
    // clicked also fires on the row that is already current, which currentRowChanged does not, so
    // clicking the same block again still reaches LBBreakClick.
    connect(LBBreak, &QListView::clicked, this, [this] { LBBreakClick(); });

    // The block: an icon column without field, then the spot, its title and its duration.
    modeloComercial_ = new DatasetModel(DM1.Q_Comercial, this);
    // The first column has an empty field name, which is the fieldless icon column; the empty
    // label set for it below keeps its header blank.
    modeloComercial_->setColumns({QString(), QStringLiteral("COM_DISPOSITIVO"), QStringLiteral("COM_CLIENTE"),
                                  QStringLiteral("COM_TEMPO")});
    modeloComercial_->setDisplayLabel(QString(), QString());
    modeloComercial_->setDisplayLabel(QStringLiteral("COM_DISPOSITIVO"), QStringLiteral("Spot"));
    modeloComercial_->setDisplayLabel(QStringLiteral("COM_CLIENTE"), QStringLiteral("Cliente"));
    modeloComercial_->setDisplayLabel(QStringLiteral("COM_TEMPO"), QStringLiteral("Tempo"));
    modeloComercial_->setReadOnly(true);
    DBGridComercial->setModel(modeloComercial_);
    DBGridComercial->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The widths in pixels follow the column order above: icon 18, spot 80, client 220 and time
    // 45.
    DBGridComercial->setColumnWidth(0, 18);
    DBGridComercial->setColumnWidth(1, 80);
    DBGridComercial->setColumnWidth(2, 220);
    DBGridComercial->setColumnWidth(3, 45);

    // Each slot these buttons reach does nothing until SetNucleo has supplied a core.
    connect(SBPlayComercial, &QPushButton::clicked, this, &TfrmPrincipal::SBPlayComercialClick);
    connect(SBPlayComercial2, &QPushButton::clicked, this, &TfrmPrincipal::SBPlayComercial2Click);
    connect(SBStopComercial, &QPushButton::clicked, this, &TfrmPrincipal::SBStopComercialClick);
    connect(SBPausaComercial, &QPushButton::clicked, this, &TfrmPrincipal::SBPausaComercialClick);
    connect(BAtivaBreak, &QPushButton::clicked, this, &TfrmPrincipal::BAtivaBreakClick);
    connect(PStatusTempoComercial, &TPainelSinal::Clique, this, &TfrmPrincipal::PStatusTempoComercialClick);
}

void TfrmPrincipal::CriaAcoes()
{
    // Each action is owned by the window and added to it with a window-wide shortcut context, so
    // its keys work wherever the focus is inside the window without needing a menu.
    auto acao = [this](QAction*& a, const char* nome, const QList<QKeySequence>& teclas, void (TfrmPrincipal::*f)()) {
        a = new QAction(this);
        a->setObjectName(QString::fromLatin1(nome));
        a->setShortcuts(teclas);
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, f);
        addAction(a);
    };
    acao(BarraEspaco, "BarraEspaco", {QKeySequence(Qt::Key_Space)}, &TfrmPrincipal::BarraEspacoExecute);
    acao(AvancarBloco, "AvancarBloco", {QKeySequence(Qt::Key_F2)}, &TfrmPrincipal::AvancarBlocoExecute);
    acao(VoltarBloco, "VoltarBloco", {QKeySequence(Qt::Key_F3)}, &TfrmPrincipal::VoltarBlocoExecute);
    // Both the main Return key and the keypad Enter trigger the same handler.
    acao(Enter, "Enter", {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}, &TfrmPrincipal::EnterExecute);
    acao(StopComercial, "StopComercial", {QKeySequence(Qt::CTRL | Qt::Key_F2)}, &TfrmPrincipal::StopComercialExecute);
}

void TfrmPrincipal::SetNucleo(TNucleoPlayer* nucleo)
{
    // Only the first non-null core is taken. Later calls and a null core are ignored, so the decks
    // and hooks below are set up once.
    if (nucleo_ || !nucleo)
        return;
    nucleo_ = nucleo;
    TMotorBloco& motor = nucleo_->MotorBloco;

    // The counters and the close question see the block engine's real decks.
    decksAudio_.push_back(std::make_unique<DeckDeAudio>(motor.AM_Comercial1()));
    decksAudio_.push_back(std::make_unique<DeckDeAudio>(motor.AM_Comercial2()));
    AM_Comercial1 = decksAudio_[0].get();
    AM_Comercial2 = decksAudio_[1].get();
    // The music list's, the single decks', the loops' and the time call's decks and hooks.
    LigaNucleoArea();

    // What the engines ask of the window.
    motor.ganchos.FocaGrade = [this] { FocaGradeBloco(); };
    motor.ganchos.FocaListaBlocos = [this] { FocaListaBlocos(); };
    // The window is restored to maximized only when it is minimized; raise and activate then bring
    // it to the front in every case.
    motor.ganchos.RestauraJanela = [this] {
        if (isMinimized())
            showMaximized();
        raise();
        activateWindow();
    };
    motor.ganchos.RepintaGrade = [this] { DBGridComercial->viewport()->update(); };
    TBlocos& blocos = nucleo_->Blocos;
    // The engines reach the pause timer, the animation and the tab through these callbacks rather
    // than the widgets themselves.
    blocos.TimerPausaAtivo = [this] { return TimerPausa->isActive(); };
    blocos.Animacao = [this](bool ligada) { AnimaComercial->setVisible(ligada); };
    TAgenda& agenda = nucleo_->Agenda;
    agenda.TimerPausaAtivo = [this] { return TimerPausa->isActive(); };
    agenda.AtualizaData = [this] { DataPorExtenso(); };
    agenda.AbaExecucaoVisivel = [this] { return PageControl1->currentWidget() == TabExecucao; };
    agenda.FocaLBBreak = [this] { FocaListaBlocos(); };
    // "Não há programação para hoje!" ends the program once its event loop runs.
    agenda.Termina = [] { QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection); };

    // The engine's width and counter mode are seeded from the current widgets. The mirror then
    // runs once, so the window shows the state before the first EstadoMudou arrives.
    connect(nucleo_, &TNucleoPlayer::EstadoMudou, this, &TfrmPrincipal::AtualizaEstadoBloco);
    motor.LarguraBarra = Barra->width();
    motor.estado.ContadorDecorrido = PStatusTempoComercial->Elevado();
    AtualizaEstadoBloco();
}

void TfrmPrincipal::FocaGradeBloco()
{
    // The grid takes focus only when it and both of its containers are visible on the on-air tab.
    // Otherwise PFoco takes the focus, so it still lands inside the window.
    const bool visivel = PageControl1->currentWidget() == TabExecucao && PBloco->isVisible()
                         && DBGridComercial->isVisible() && PFundoComercial->isVisible();
    (visivel ? static_cast<QWidget*>(DBGridComercial) : PFoco)->setFocus();
}

void TfrmPrincipal::FocaListaBlocos()
{
    // The on-air tab is brought forward first; the list then gets focus only if it is visible and
    // enabled.
    PageControl1->setCurrentWidget(TabExecucao);
    if (PBloco->isVisible() && DBGridComercial->isVisible() && PFundoComercial->isVisible() && LBBreak->isEnabled())
        LBBreak->setFocus();
}

// ---------------------------------------------------------------- routines of the start-up

void TfrmPrincipal::BuscaLocutor(const QString& bloco)
{
    // Like the routines below it, this forwards to the core and then mirrors at once, so the
    // widgets show the result without waiting for EstadoMudou.
    if (!nucleo_)
        return;
    nucleo_->Blocos.BuscaLocutor(bloco);
    AtualizaEstadoBloco();
}

void TfrmPrincipal::CarregaBreaksDoDia()
{
    if (!nucleo_)
        return;
    nucleo_->Agenda.CarregaBreaksDoDia();
    AtualizaEstadoBloco();
}

void TfrmPrincipal::SelecionaBreakAtual()
{
    if (!nucleo_)
        return;
    nucleo_->Blocos.SelecionaBreakAtual();
    AtualizaEstadoBloco();
}

void TfrmPrincipal::LBBreakClick()
{
    if (!nucleo_)
        return;
    nucleo_->Blocos.LBBreakClick();
    AtualizaEstadoBloco();
}

bool TfrmPrincipal::SBPlayComercialEnabled() const
{
    // Without a core, the button's own enabled state is the answer.
    return nucleo_ ? nucleo_->MotorBloco.estado.SBPlayComercialHabilitado : SBPlayComercial->isEnabled();
}

// ---------------------------------------------------------------- buttons and keys

void TfrmPrincipal::SBPlayComercialClick()
{
    if (nucleo_)
        nucleo_->MotorBloco.SBPlayComercialClick();
}

void TfrmPrincipal::SBPlayComercial2Click()
{
    if (nucleo_)
        nucleo_->MotorBloco.SBPlayComercial2Click();
}

void TfrmPrincipal::SBStopComercialClick()
{
    if (nucleo_)
        nucleo_->MotorBloco.SBStopComercialClick();
}

void TfrmPrincipal::SBPausaComercialClick()
{
    if (nucleo_)
        nucleo_->MotorBloco.SBPausaComercialClick();
}

void TfrmPrincipal::BAtivaBreakClick()
{
    // The mirror is called even without a core; it then returns at once.
    if (nucleo_)
        nucleo_->Blocos.BAtivaBreakClick();
    AtualizaEstadoBloco();
}

void TfrmPrincipal::PStatusTempoComercialClick()
{
    // A raised panel means elapsed time and a lowered one means remaining time, which is how
    // CalculaContador uses the flag.
    PStatusTempoComercial->Alterna();
    if (nucleo_)
        nucleo_->MotorBloco.estado.ContadorDecorrido = PStatusTempoComercial->Elevado();
}

bool TfrmPrincipal::AcaoPermitida()
{
    // In pause, the tab control is disabled. Answering yes re-enables it but still returns false,
    // so the key that asked does nothing and a second press acts.
    if (PageControl1->isEnabled())
        return true;
    if (tavro::app::messages().confirm(QStringLiteral("O Sistema está em modo \"PAUSA\"\nDeseja ativar os controles?"), this))
        PageControl1->setEnabled(true);
    return false;
}

void TfrmPrincipal::BarraEspacoExecute()
{
    if (!AcaoPermitida() || !nucleo_)
        return;
    // A blank typed into a search box or the loose-text viewer is not the pause key.
    static const QStringList caixas = {QStringLiteral("MEBuscarMusicas1"),  QStringLiteral("MEBuscarMusicas2"),
                                       QStringLiteral("MEBuscarVinhetas1"), QStringLiteral("MEBuscarVinhetas2"),
                                       QStringLiteral("MEBuscarVinhetas3"), QStringLiteral("RE_Textos")};
    const QWidget* foco = QApplication::focusWidget();
    // Focus is matched by object name, so the engine can tell a blank typed into one of these
    // boxes from the pause key.
    nucleo_->MotorBloco.BarraEspacoExecute(foco && caixas.contains(foco->objectName()));
}

void TfrmPrincipal::AvancarBlocoExecute()
{
    // F2 and F3 move between blocks only while the block list is enabled.
    if (AcaoPermitida() && nucleo_ && PageControl1->isEnabled() && LBBreak->isEnabled())
        nucleo_->MotorBloco.AvancarBlocoExecute();
}

void TfrmPrincipal::VoltarBlocoExecute()
{
    if (AcaoPermitida() && nucleo_ && PageControl1->isEnabled() && LBBreak->isEnabled())
        nucleo_->MotorBloco.VoltarBlocoExecute();
}

void TfrmPrincipal::EnterExecute()
{
    if (AcaoPermitida() && nucleo_)
        nucleo_->MotorBloco.EnterBloco();
}

void TfrmPrincipal::StopComercialExecute()
{
    // Ctrl+F2 takes the same path as the stop button.
    if (AcaoPermitida())
        SBStopComercialClick();
}

// ---------------------------------------------------------------- the mirror

void TfrmPrincipal::AtualizaEstadoBloco()
{
    if (!nucleo_)
        return;
    const ::EstadoBloco& b = nucleo_->Blocos.estado;
    EstadoMotorBloco& m = nucleo_->MotorBloco.estado;

    // The status line takes a new text of the engines; a text another part wrote stays
    // until the engines say something new.
    if (b.MensagemStatus != mensagemEspelhada_) {
        mensagemEspelhada_ = b.MensagemStatus;
        if (!b.MensagemStatus.isEmpty())
            MensagemStatus = b.MensagemStatus;
    }

    // The block: total time, announcer, the hidden state edits.
    texto(EdTempoTotal, b.EdTempoTotal);
    texto(EditBreak, b.EditBreak);
    texto(EdPriorBreak, b.EdPriorBreak);
    texto(DBEditPrograma, b.Programa);
    texto(DBEditLocutor, b.Locutor);
    texto(DBEditDiretorio, b.Diretorio);
    // The program and announcer edits are enabled together, from the same flag.
    DBEditPrograma->setEnabled(b.LocutorHabilitado);
    DBEditLocutor->setEnabled(b.LocutorHabilitado);

    // The unit's shared state other parts read.
    TempoTotalBloco = b.TempoTotalBloco;
    ModoAutomatico = nucleo_->Blocos.ModoAutomatico;
    EstadoBloco = m.EstadoBloco;
    BreakPendente = m.BreakPendente;
    VinhetaDisparaBloco = m.VinhetaDisparaBloco;
    TipoItemBloco = m.TipoItemBloco;
    TipoItemComercial = m.TipoItemComercial;
    TempoMixagem = m.TempoMixagem;
    DeckComercialFade = m.DeckComercialFade;
    BlocoMusicaNome = m.BlocoMusicaNome;
    BlocoMusicaInterprete = m.BlocoMusicaInterprete;
    BlocoMusicaCompositor = m.BlocoMusicaCompositor;
    BlocoMusicaCodigo = m.BlocoMusicaCodigo;

    // Buttons and lists.
    muda<TBtnMetal_old, bool>(SBPlayComercial, &TBtnMetal_old::FocoPontilhado, &TBtnMetal_old::SetFocoPontilhado,
                              m.SBPlayComercialFoco);
    SBPlayComercial->setEnabled(m.SBPlayComercialHabilitado);
    muda<TBtnMetal_old, bool>(SBPausaComercial, &TBtnMetal_old::FocoPontilhado, &TBtnMetal_old::SetFocoPontilhado,
                              m.SBPausaComercialFoco);
    muda<TBtnMetal_old, bool>(SBLoopComercial, &TBtnMetal_old::FocoPontilhado, &TBtnMetal_old::SetFocoPontilhado,
                              m.SBLoopComercialFoco);
    // The list is enabled only when both the block engine and the agenda allow it.
    LBBreak->setEnabled(m.LBBreakHabilitado && nucleo_->Agenda.LBBreakHabilitado);
    LBBreakRoteiro->setEnabled(nucleo_->Agenda.LBBreakRoteiroHabilitado);
    // Visibility is written only when the engine's value changes. A panel hidden elsewhere stays
    // hidden until the engine flips its flag.
    if (m.PFundoComercialVisivel != fundoComercialEspelhado_) {
        fundoComercialEspelhado_ = m.PFundoComercialVisivel;
        PFundoComercial->setVisible(m.PFundoComercialVisivel);
    }

    // The block deck's gauge and counter.
    if (ProgressComercial->value() != m.ProgressComercial)
        ProgressComercial->setValue(m.ProgressComercial);
    texto(MEComercial, m.MEComercial);

    // The message panel (the engine hides it after its 4 s).
    if (PMensagem2->text() != m.PMensagem2)
        PMensagem2->setText(m.PMensagem2);
    // isVisibleTo(this) judges visibility relative to the window, so a minimized or hidden window
    // does not count as a change. A panel being shown is also raised above its siblings.
    if (PMensagem2->isVisibleTo(this) != m.PMensagem2Visivel) {
        PMensagem2->setVisible(m.PMensagem2Visivel);
        if (m.PMensagem2Visivel)
            PMensagem2->raise();
    }

    // On air: one animation step per follower tick; the mode picture of the operation.
    (ModoAutomatico ? ImageManual : ImageAutomatico)->lower();
    // The animation steps once when going on air and once for each new PassoAnimacao. Going off
    // air stops it once and resets the remembered step to 0.
    if (m.NoAr) {
        if (!noArEspelhado_ || m.PassoAnimacao != passoEspelhado_)
            AnimaNoAr();
        passoEspelhado_ = m.PassoAnimacao;
    } else if (noArEspelhado_) {
        ParaAnimacaoNoAr();
        passoEspelhado_ = 0;
    }
    noArEspelhado_ = m.NoAr;

    // The complement panel and the live text.
    nucleo_->MotorBloco.LarguraBarra = Barra->width();
    if (PanelRabicho->height() != m.PanelRabichoAltura)
        PanelRabicho->setFixedHeight(m.PanelRabichoAltura);
    if (PanelRabicho->isVisibleTo(this) != m.PanelRabichoVisivel)
        PanelRabicho->setVisible(m.PanelRabichoVisivel);
    // Both lists are joined with newlines and compared first, so an unchanged text is not reset.
    const QString rabicho = m.TextoRabicho.join(QLatin1Char('\n'));
    if (TextoRabicho->toPlainText() != rabicho)
        TextoRabicho->setPlainText(rabicho);
    texto(ME_TituloTexto, m.ME_TituloTexto);
    const QString linhas = m.Textos.join(QLatin1Char('\n'));
    if (Textos->toPlainText() != linhas)
        Textos->setPlainText(linhas);
    // The area's widgets are mirrored after the block's.
    AtualizaEstadoArea();

    // A page the engine brings to the front is taken once; the announcer may leave it.
    if (!m.AbaAtiva.isEmpty()) {
        QWidget* aba = m.AbaAtiva == u"TabTexto" ? TabTexto : TabExecucao;
        m.AbaAtiva.clear();
        if (PageControl1->currentWidget() != aba)
            PageControl1->setCurrentWidget(aba);
    }
}
