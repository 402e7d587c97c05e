// The main window's frame: widgets, bindings, start, keys, resize and the drag start.
#include "programming/EditorBlocos/U_Automatico.h"
#include "platform/app/DateBox.h"

#include "platform/app/Application.h"
#include "platform/app/Messages.h"
#include "shared/Lancamento.h"

#include <QAction>
#include <QApplication>
#include <QDrag>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

using tavro::db::DatasetModel;

namespace {

// This is the program name that FormCreate passes to VerificaPalavraLancamento, together with the
// command-line arguments.
const QString kPrograma = QStringLiteral("EditorBlocos");
// This MIME type carries the drag's origin word (MUSICAS, VINHETAS, AREA or COMERCIAL) as UTF-8
// bytes, as set in iniciaArraste.
const QString kMimeArraste = QStringLiteral("application/x-tavro-editorblocos");

// Builds a flat, auto-raised tool button owned by pai. The caller still has to add the button to a
// layout for it to be placed.
QToolButton* botao(QWidget* pai, const QString& texto, const QString& dica)
{
    auto* b = new QToolButton(pai);
    b->setText(texto);
    b->setToolTip(dica);
    b->setAutoRaise(true);
    return b;
}

// Builds a time box that starts at "00:00". cor is spliced into a style sheet, so it must be a
// colour name the style sheet accepts, such as "red" or "yellow".
QLabel* caixaTempo(QWidget* pai, const QString& cor)
{
    auto* l = new QLabel(QStringLiteral("00:00"), pai);
    l->setStyleSheet(QStringLiteral("QLabel { color: %1; background: black; font-weight: bold; padding: 1px 4px; }").arg(cor));
    return l;
}

// Installs the layout on barra itself, so a bar needs only this call. The 2 by 1 pixel margins
// keep the bars thin.
QHBoxLayout* barraHorizontal(QWidget* barra)
{
    auto* l = new QHBoxLayout(barra);
    l->setContentsMargins(2, 1, 2, 1);
    l->setSpacing(2);
    return l;
}

// Play, stop, time box and plus-minus panel of one audition bar.
struct ControlesAudicao {
    QToolButton* play;
    QToolButton* stop;
    QLabel* tempo;
    TPainelMaisMenos* maisMenos;
};

// Builds the controls in the order play, stop, time box, plus-minus panel, so the caller can
// append more widgets to the right. tecla becomes the play button's caption and item fills both
// tool tips: "F10" and "Música" give a button reading F10 with the tip "Executar Música
// selecionada...".
ControlesAudicao controlesAudicao(QWidget* barra, QHBoxLayout* l, const QString& tecla, const QString& item,
                                  const QString& cor)
{
    ControlesAudicao c{botao(barra, tecla, QStringLiteral("Executar %1 selecionada...").arg(item)),
                       botao(barra, QStringLiteral("■"), QStringLiteral("Interrompe a %1 selecionada...").arg(item)),
                       caixaTempo(barra, cor), new TPainelMaisMenos(barra)};
    l->addWidget(c.play);
    l->addWidget(c.stop);
    l->addWidget(c.tempo);
    l->addWidget(c.maisMenos);
    return c;
}

// Gives a child the fixed size of the panel it fills, at every resize of the panel.
class TamanhoDoPainel : public QObject {
public:
    // The filter is parented to painel, so it is deleted with the panel. It must be installed on
    // that same panel for eventFilter to cast alvo to it.
    TamanhoDoPainel(QWidget* filho, QWidget* painel) : QObject(painel), filho_(filho) {}
    bool eventFilter(QObject* alvo, QEvent* e) override
    {
        // setFixedSize copies both the width and the height, so the child always matches the panel
        // exactly. Returning false lets the panel go on handling its own resize.
        if (e->type() == QEvent::Resize)
            filho_->setFixedSize(static_cast<QWidget*>(alvo)->size());
        return false;
    }

private:
    QWidget* filho_;
};

// Every grid built here selects whole rows, one at a time, and is never edited in place. Its
// viewport accepts drops, but the drops only do something through TFPrincipal::eventFilter, which
// ligaAcoes installs on these viewports.
TDBGridCorvel* grade(QWidget* pai)
{
    auto* g = new TDBGridCorvel(pai);
    g->SetOptions(g->Options() | TDBGridCorvel::dgRowSelect | TDBGridCorvel::dgAlwaysShowSelection);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->viewport()->setAcceptDrops(true);
    return g;
}

} // namespace

// The panel starts sunken and showing "-", which is the state Alterna treats as the first one. Its
// fixed 18-pixel width fits one sign.
TPainelMaisMenos::TPainelMaisMenos(QWidget* parent) : QLabel(QStringLiteral("-"), parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setAlignment(Qt::AlignCenter);
    setFixedWidth(18);
}

// The frame shadow is the state and the text follows it. Sunken goes to Raised with "+", and
// anything else goes back to Sunken with "-". A panel set to a third shadow elsewhere would
// therefore switch to "-".
void TPainelMaisMenos::Alterna()
{
    if (frameShadow() == QFrame::Sunken) {
        setFrameShadow(QFrame::Raised);
        setText(QStringLiteral("+"));
    } else {
        setFrameShadow(QFrame::Sunken);
        setText(QStringLiteral("-"));
    }
}

// Only a left-button press emits clicked, and it does so on the press without waiting for a
// release. Other buttons do nothing here.
void TPainelMaisMenos::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        emit clicked();
}

// The widgets are built first, then the decks and timers, and ligaAcoes runs last. This order is
// needed because ligaAcoes connects to and filters widgets that montaJanela creates.
TFPrincipal::TFPrincipal(tavro::clock::Clock& relogio, tavro::audio::Output* saida, QWidget* parent)
    : QMainWindow(parent), relogio_(relogio)
{
    setWindowTitle(QStringLiteral("Programação Musical"));
    setObjectName(QStringLiteral("FPrincipal"));
    // This is the design size. Mostra maximises the window on any screen larger than 800 by 600.
    resize(797, 525);
    montaJanela();
    montaArea();

    // The song and jingle decks share the one output passed in, and each has its own timer.
    AM_Musica = new tavro::audio::Deck(QStringLiteral("AM_Musica"), saida, this);
    AM_Vinheta = new tavro::audio::Deck(QStringLiteral("AM_Vinheta"), saida, this);
    TimerMusica = relogio_.createTimer(this);
    // Each deck timer ticks every 100 ms while it runs.
    TimerMusica->setInterval(100);
    TimerVinheta = relogio_.createTimer(this);
    TimerVinheta->setInterval(100);
    connect(AM_Musica, &tavro::audio::Deck::openComplete, this, &TFPrincipal::AM_MusicaOpenComplete);
    connect(AM_Vinheta, &tavro::audio::Deck::openComplete, this, &TFPrincipal::AM_VinhetaOpenComplete);
    // The end of play is the deck's own end event, not a position that must match exactly.
    connect(AM_Musica, &tavro::audio::Deck::ended, this, [this](quint64 carga) {
        // The ended signal carries the id of the load that finished. Comparing it with the deck's
        // current loadId drops an end that belongs to an earlier file, so stopping one song and
        // loading another does not call fimMusica for the new one.
        if (carga == AM_Musica->loadId())
            fimMusica();
    });
    connect(AM_Vinheta, &tavro::audio::Deck::ended, this, [this](quint64 carga) {
        if (carga == AM_Vinheta->loadId())
            fimVinheta();
    });
    // The rescan's probe measures files and never plays them: it has no output.
    AM_CalcBloco = new tavro::audio::Deck(QStringLiteral("AM_CalcBloco"), nullptr, this);
    // This timer also ticks every 100 ms. It is driven by the probe deck's work, not by either
    // audition deck.
    TimerContBloco = relogio_.createTimer(this);
    TimerContBloco->setInterval(100);
    connect(AM_CalcBloco, &tavro::audio::Deck::openComplete, this, &TFPrincipal::AM_CalcBlocoOpenComplete);
    connect(TimerContBloco, &tavro::clock::Timer::timeout, this, &TFPrincipal::TimerContBlocoTimer);
    connect(TimerMusica, &tavro::clock::Timer::timeout, this, &TFPrincipal::TimerMusicaTimer);
    connect(TimerVinheta, &tavro::clock::Timer::timeout, this, &TFPrincipal::TimerVinhetaTimer);
    ligaAcoes();
}

// Writes the work area, then removes the two callbacks that LigaDados gave the data module. Both
// callbacks capture this window.
TFPrincipal::~TFPrincipal()
{
    // The work area is written when the program ends, as when it is closed.
    DataSetArea->Close();
    if (dm_) {
        dm_->PrincipalPronto = nullptr;
        dm_->LBBreakClick = nullptr;
    }
}

// Lays out the window in two parts. The left part holds the song and jingle panes with the button
// column beside them, and the right part holds the tab pages. montaBloco runs last because it
// fills TabComercial, which is created here.
void TFPrincipal::montaJanela()
{
    auto* central = new QWidget(this);
    // The object-name selector limits the black background to the central widget itself. Without
    // it, every child widget would inherit the style.
    central->setStyleSheet(QStringLiteral("QWidget#central { background: black; }"));
    central->setObjectName(QStringLiteral("central"));
    setCentralWidget(central);
    auto* lc = new QHBoxLayout(central);
    lc->setContentsMargins(2, 2, 2, 2);
    SplitterPrincipal = new QSplitter(Qt::Horizontal, central);
    lc->addWidget(SplitterPrincipal);

    auto* esquerda = new QWidget(SplitterPrincipal);
    auto* le = new QHBoxLayout(esquerda);
    le->setContentsMargins(0, 0, 0, 0);
    le->setSpacing(2);
    auto* paineis = new QWidget(esquerda);
    le->addWidget(paineis, 1);
    montaPaineis(paineis);

    // The button column is placed by FormResize, lined up with the panes.
    ColunaBotoes = new QWidget(esquerda);
    ColunaBotoes->setFixedWidth(34);
    le->addWidget(ColunaBotoes);
    SBAplicaMusicas = new TBtnMetal_old(QStringLiteral("&Aplicar"), ColunaBotoes);
    SBAplicaMusicas->setToolTip(QStringLiteral("Aplicar Música selecionada..."));
    SBReordenaRoteiro = new TBtnMetal_old(QStringLiteral("1..n"), ColunaBotoes);
    SBReordenaRoteiro->setToolTip(QStringLiteral("Reordenar"));
    SBAplicaVinhetas = new TBtnMetal_old(QStringLiteral("&Aplicar"), ColunaBotoes);
    SBAplicaVinhetas->setToolTip(QStringLiteral("Aplicar Vinheta selecionada..."));
    BImprimir = new TBtnMetal_old(QStringLiteral("Imp"), ColunaBotoes);
    BImprimir->setToolTip(QStringLiteral("Imprimir"));
    // As wide as its widest caption with the button's border, "Aplicar" whole.
    int larguraColuna = 34;
    // The column's width is the widest caption without its "&" plus 12 pixels, and never less than
    // 34. For example, if "Aplicar" measures 44 pixels, the column becomes 56. remove works on the
    // copy returned by text(), so the captions keep their accelerators.
    for (QPushButton* b : {SBAplicaMusicas, SBReordenaRoteiro, SBAplicaVinhetas, BImprimir})
        larguraColuna = std::max(larguraColuna, b->fontMetrics().horizontalAdvance(b->text().remove(u'&')) + 12);
    ColunaBotoes->setFixedWidth(larguraColuna);
    SplitterPrincipal->addWidget(esquerda);

    // The tab order matters: abaAreaVisivel compares the current page with TBArea, not with a tab
    // index.
    PageControl = new QTabWidget(SplitterPrincipal);
    TabComercial = new QWidget(PageControl);
    TBArea = new QWidget(PageControl);
    PageControl->addTab(TabComercial, QStringLiteral("Comercial"));
    PageControl->addTab(TBArea, QStringLiteral("Area de Trabalho"));
    SplitterPrincipal->addWidget(PageControl);
    // The catalogues take what the block does not need: its few short columns fit at their
    // widths, the songs' and jingles' many columns never do.
    SplitterPrincipal->setStretchFactor(0, 1);
    SplitterPrincipal->setStretchFactor(1, 0);
    montaBloco();
}

// Puts a vertical splitter holding the song pane above the jingle pane. The status line sits below
// the splitter, outside it, so it keeps its height when the splitter moves.
void TFPrincipal::montaPaineis(QWidget* esquerda)
{
    auto* l = new QVBoxLayout(esquerda);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    SplitterPaineis = new QSplitter(Qt::Vertical, esquerda);
    l->addWidget(SplitterPaineis, 1);

    // Song pane: genre bar, grid, search bar with the audition controls.
    PainelMusicas = new QWidget(SplitterPaineis);
    auto* lm = new QVBoxLayout(PainelMusicas);
    lm->setContentsMargins(0, 0, 0, 0);
    lm->setSpacing(1);
    BarraGenero = new QWidget(PainelMusicas);
    auto* lg = new QHBoxLayout(BarraGenero);
    lg->setContentsMargins(2, 1, 2, 1);
    LabelGenero = new QLabel(QStringLiteral("Filtrar por Gênero:"), BarraGenero);
    LabelGenero->setStyleSheet(QStringLiteral("color: white;"));
    DBLGenero = new QComboBox(BarraGenero);
    lg->addWidget(LabelGenero);
    lg->addWidget(DBLGenero, 1);
    lm->addWidget(BarraGenero);
    PainelGridMusicas = new QWidget(PainelMusicas);
    auto* lgm = new QVBoxLayout(PainelGridMusicas);
    lgm->setContentsMargins(0, 0, 0, 0);
    DBGridMusicas = grade(PainelGridMusicas);
    DBGridMusicas->setObjectName(QStringLiteral("DBGridMusicas"));
    lgm->addWidget(DBGridMusicas);
    lm->addWidget(PainelGridMusicas, 1);

    BarraInferiorMusicas = new QWidget(PainelMusicas);
    auto* lb = barraHorizontal(BarraInferiorMusicas);
    auto* rotulo = new QLabel(QStringLiteral("Localizar Música: "), BarraInferiorMusicas);
    rotulo->setStyleSheet(QStringLiteral("color: white;"));
    MEBuscarMusicas = new QLineEdit(BarraInferiorMusicas);
    lb->addWidget(rotulo);
    lb->addWidget(MEBuscarMusicas, 1);
    lm->addWidget(BarraInferiorMusicas);

    auto* barraAudicao = new QWidget(PainelMusicas);
    auto* la = barraHorizontal(barraAudicao);
    const ControlesAudicao cm = controlesAudicao(barraAudicao, la, QStringLiteral("F10"), QStringLiteral("Música"),
                                                 QStringLiteral("red"));
    SBPlayMusica = cm.play;
    SBStopMusica = cm.stop;
    MEMusica = cm.tempo;
    PanelMaisMenos = cm.maisMenos;
    // The progress area holds two alternatives side by side, each with stretch 1. ProgressMusica
    // is the one seen at start, because PProgressMusica is hidden below.
    AreaProgresso = new QWidget(barraAudicao);
    auto* lp = new QHBoxLayout(AreaProgresso);
    lp->setContentsMargins(0, 0, 0, 0);
    ProgressMusica = new QProgressBar(AreaProgresso);
    // Both the bar and the slider use the range 0 to 100.
    ProgressMusica->setRange(0, 100);
    ProgressMusica->setValue(0);
    PProgressMusica = new QWidget(AreaProgresso);
    auto* lpp = new QHBoxLayout(PProgressMusica);
    lpp->setContentsMargins(0, 0, 0, 0);
    TBProgressMusica = new QSlider(Qt::Horizontal, PProgressMusica);
    TBProgressMusica->setRange(0, 100);
    SBPausePequenoMusica = botao(PProgressMusica, QString(), QStringLiteral("Pausa"));
    lpp->addWidget(TBProgressMusica, 1);
    lpp->addWidget(SBPausePequenoMusica);
    lp->addWidget(ProgressMusica, 1);
    lp->addWidget(PProgressMusica, 1);
    PProgressMusica->hide();
    la->addWidget(AreaProgresso, 1);
    lm->addWidget(barraAudicao);
    imagemPausa(1);

    PMProgressMusica = new QMenu(this);
    Progresso1 = PMProgressMusica->addAction(QStringLiteral("Porcentagem"));
    Progresso2 = PMProgressMusica->addAction(QStringLiteral("Progressão"));
    Progresso1->setCheckable(true);
    Progresso2->setCheckable(true);
    // Progresso1 starts checked, matching the percentage bar that is visible at start.
    Progresso1->setChecked(true);
    // The menu is placed by mapping the click from the progress area's own coordinates to the
    // screen.
    AreaProgresso->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(AreaProgresso, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PMProgressMusica->popup(AreaProgresso->mapToGlobal(p)); });

    PmMusicas = new QMenu(this);
    QMenu* ordenar = PmMusicas->addMenu(QStringLiteral("Ordenar por"));
    Faixa1 = ordenar->addAction(QStringLiteral("Faixa"));
    Msica1 = ordenar->addAction(QStringLiteral("Música"));
    QMenu* categoria = PmMusicas->addMenu(QStringLiteral("Categoria"));
    Todos1 = categoria->addAction(QStringLiteral("Todas"));
    FlashBack1 = categoria->addAction(QStringLiteral("Flash Back"));
    MidiBack1 = categoria->addAction(QStringLiteral("Midi Back"));
    Nova1 = categoria->addAction(QStringLiteral("Nova"));
    Play1 = PmMusicas->addAction(QStringLiteral("Play"));
    Stop1 = PmMusicas->addAction(QStringLiteral("Stop"));
    // These actions are not in an action group, so checking one of them does not uncheck the
    // others by itself.
    for (QAction* a : {Faixa1, Msica1, Todos1, FlashBack1, MidiBack1, Nova1})
        a->setCheckable(true);
    Faixa1->setChecked(true);
    Todos1->setChecked(true);
    DBGridMusicas->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area such as a grid, the requested position is in viewport coordinates. That is
    // why the viewport, not the grid, does the mapping.
    connect(DBGridMusicas, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PmMusicas->popup(DBGridMusicas->viewport()->mapToGlobal(p)); });

    // Jingle pane: grid and one bar.
    PainelVinhetas = new QWidget(SplitterPaineis);
    auto* lv = new QVBoxLayout(PainelVinhetas);
    lv->setContentsMargins(0, 0, 0, 0);
    lv->setSpacing(1);
    DBGridVinhetas = grade(PainelVinhetas);
    DBGridVinhetas->setObjectName(QStringLiteral("DBGridVinhetas"));
    lv->addWidget(DBGridVinhetas, 1);
    auto* barraV = new QWidget(PainelVinhetas);
    auto* lbv = barraHorizontal(barraV);
    const ControlesAudicao cv = controlesAudicao(barraV, lbv, QStringLiteral("F9"), QStringLiteral("Vinheta"),
                                                 QStringLiteral("yellow"));
    SBPlayVinheta = cv.play;
    SBStopVinheta = cv.stop;
    MEVinheta = cv.tempo;
    Panel25 = cv.maisMenos;
    MEBuscarVinhetas = new QLineEdit(barraV);
    lbv->addWidget(MEBuscarVinhetas, 1);
    lv->addWidget(barraV);
    SplitterPaineis->addWidget(PainelMusicas);
    SplitterPaineis->addWidget(PainelVinhetas);
    // When the panes share extra height, the songs get three parts for every two the jingles get.
    SplitterPaineis->setStretchFactor(0, 3);
    SplitterPaineis->setStretchFactor(1, 2);

    PainelStatus = new QWidget(esquerda);
    PMensagem = new QLabel(QStringLiteral("Esperando Comando..."), PainelStatus);
    PMensagem->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Lime on black from the palette, the background filled by the label itself: a new text
    // repaints the label alone, not the panels under it (a style sheet would do both, slower).
    QPalette corMensagem = PMensagem->palette();
    corMensagem.setColor(QPalette::Window, Qt::black);
    corMensagem.setColor(QPalette::WindowText, Qt::green);
    PMensagem->setPalette(corMensagem);
    PMensagem->setAutoFillBackground(true);
    PMensagem->setMargin(2);
    // The line has the panel's size, fixed, never its text's: a new message (one a row during a
    // rescan) repaints the line and asks no layout, here or above, to be done again.
    PainelStatus->setFixedHeight(PMensagem->sizeHint().height());
    // The filter keeps the message label exactly the size of the fixed-height panel, so the
    // label's own size hint never drives the layout.
    PainelStatus->installEventFilter(new TamanhoDoPainel(PMensagem, PainelStatus));
    l->addWidget(PainelStatus);

    // Typed searches are in capitals.
    for (QLineEdit* e : {MEBuscarMusicas, MEBuscarVinhetas})
        connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
            // Only user edits reach this handler. The setText below does not emit textEdited, so
            // it never re-enters. setText moves the cursor to the end, which is why the position
            // is restored: typing "a" before "BC" leaves the cursor at 1 in "aBC", and it stays at
            // 1 in "ABC".
            const QString m = t.toUpper();
            if (m != t) {
                const int c = e->cursorPosition();
                e->setText(m);
                e->setCursorPosition(c);
            }
        });
}

// Fills the Comercial page with the block grid, a thin busy bar under it, and one bar holding the
// date, the break list, the buttons and the block total.
void TFPrincipal::montaBloco()
{
    auto* l = new QVBoxLayout(TabComercial);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(1);
    DBGridComercial = grade(TabComercial);
    DBGridComercial->setObjectName(QStringLiteral("DBGridComercial"));
    l->addWidget(DBGridComercial, 1);
    AnimaComercial = new QProgressBar(TabComercial);
    // A range of 0 to 0 makes the bar an endless busy animation. It stays hidden until something
    // shows it.
    AnimaComercial->setRange(0, 0);
    AnimaComercial->setTextVisible(false);
    AnimaComercial->setMaximumHeight(8);
    AnimaComercial->hide();
    l->addWidget(AnimaComercial);

    auto* barra = new QWidget(TabComercial);
    auto* lb = barraHorizontal(barra);
    MEDataProgramacao = new tavro::app::DateBox(barra);
    MEDataProgramacao->setCalendarPopup(true);
    LBBreak = new QListView(barra);
    LBBreak->setMaximumHeight(60);
    LBBreak->setMaximumWidth(70);
    LBBreak->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The break list stays disabled until FormShow finds breaks for the day.
    LBBreak->setEnabled(false);
    SBCalculaProgramacao = botao(barra, QStringLiteral("Σ"), QStringLiteral("Calcular Tempo Total da Programação"));
    SBAbrirProgramacao = botao(barra, QStringLiteral("Abrir"), QStringLiteral("Abrir Lista da Programação Musical"));
    SpeedButton3 = botao(barra, QStringLiteral("Excluir"), QStringLiteral("Excluir o arquivo selecionado..."));
    SBSalvarProgramacao = botao(barra, QStringLiteral("Salvar"), QStringLiteral("Salvar Lista da Programação Musical"));
    SBCalculaBloco = botao(barra, QStringLiteral("Bloco"), QStringLiteral("Calcular Tempo Total do Bloco"));
    // The total box is read-only and starts at "00:00:00".
    EdTotalBloco = new QLineEdit(QStringLiteral("00:00:00"), barra);
    EdTotalBloco->setReadOnly(true);
    EdTotalBloco->setToolTip(QStringLiteral("Tempo Total do Bloco"));
    EdTotalBloco->setMaximumWidth(70);
    lb->addWidget(MEDataProgramacao);
    lb->addWidget(LBBreak);
    for (QToolButton* b : {SBCalculaProgramacao, SBAbrirProgramacao, SpeedButton3, SBSalvarProgramacao, SBCalculaBloco})
        lb->addWidget(b);
    lb->addStretch(1);
    lb->addWidget(EdTotalBloco);
    l->addWidget(barra);

    PopupComercial = new QMenu(this);
    ocar1 = PopupComercial->addAction(QStringLiteral("Tocar"));
    DBGridComercial->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGridComercial, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupComercial->popup(DBGridComercial->viewport()->mapToGlobal(p)); });
}

void TFPrincipal::ligaAcoes()
{
    connect(SBAplicaMusicas, &QPushButton::clicked, this, &TFPrincipal::SBAplicaMusicasClick);
    connect(SBAplicaVinhetas, &QPushButton::clicked, this, &TFPrincipal::SBAplicaVinhetasClick);
    connect(SBReordenaRoteiro, &QPushButton::clicked, this, &TFPrincipal::SBReordenaRoteiroClick);
    connect(BImprimir, &QPushButton::clicked, this, &TFPrincipal::BImprimirClick);
    connect(SpeedButton3, &QToolButton::clicked, this, &TFPrincipal::SpeedButton3Click);
    connect(SBCalculaProgramacao, &QToolButton::clicked, this, &TFPrincipal::SBCalculaProgramacaoClick);
    connect(SBAbrirProgramacao, &QToolButton::clicked, this, &TFPrincipal::SBAbrirProgramacaoClick);
    connect(SBSalvarProgramacao, &QToolButton::clicked, this, &TFPrincipal::SBSalvarProgramacaoClick);
    connect(SBCalculaBloco, &QToolButton::clicked, this, &TFPrincipal::SBCalculaBlocoClick);
    // dateChanged fires on any change to the date, typed or picked. FormShow blocks it while
    // setting today's date, so that first date does not call MEDataProgramacaoCloseUp.
    connect(MEDataProgramacao, &QDateEdit::dateChanged, this, [this] { MEDataProgramacaoCloseUp(); });
    connect(DBGridMusicas, &QAbstractItemView::doubleClicked, this, [this] { SBAplicaMusicasClick(); });
    connect(DBGridVinhetas, &QAbstractItemView::doubleClicked, this, [this] { SBAplicaVinhetasClick(); });

    // textChanged fires for typing and also for the capitals set by the upper-casing handler, so
    // the search also runs on the upper-case text.
    connect(MEBuscarMusicas, &QLineEdit::textChanged, this, [this] { MEBuscarMusicasChange(); });
    connect(MEBuscarVinhetas, &QLineEdit::textChanged, this, [this] { MEBuscarVinhetasChange(); });
    connect(Todos1, &QAction::triggered, this, &TFPrincipal::Todos1Click);
    connect(FlashBack1, &QAction::triggered, this, &TFPrincipal::FlashBack1Click);
    connect(MidiBack1, &QAction::triggered, this, &TFPrincipal::MidiBack1Click);
    connect(Nova1, &QAction::triggered, this, &TFPrincipal::Nova1Click);
    connect(Faixa1, &QAction::triggered, this, &TFPrincipal::Faixa1Click);
    connect(Msica1, &QAction::triggered, this, &TFPrincipal::Msica1Click);
    connect(Play1, &QAction::triggered, this, &TFPrincipal::SBPlayMusicaClick);
    connect(Stop1, &QAction::triggered, this, &TFPrincipal::SBStopMusicaClick);
    connect(DBGridMusicas->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFPrincipal::DBGridMusicasTitleClick);
    connect(DBGridVinhetas->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFPrincipal::DBGridVinhetasTitleClick);
    // activated fires only for a choice made by the user. The index set by FormShow therefore does
    // not run FiltraGenero.
    connect(DBLGenero, &QComboBox::activated, this, [this] { FiltraGenero(); });
    connect(SBPlayMusica, &QToolButton::clicked, this, &TFPrincipal::SBPlayMusicaClick);
    connect(SBPlayVinheta, &QToolButton::clicked, this, &TFPrincipal::SBPlayVinhetaClick);
    connect(SBStopMusica, &QToolButton::clicked, this, &TFPrincipal::SBStopMusicaClick);
    connect(SBStopVinheta, &QToolButton::clicked, this, &TFPrincipal::SBStopVinhetaClick);
    connect(ocar1, &QAction::triggered, this, &TFPrincipal::ocar1Click);
    connect(PanelMaisMenos, &TPainelMaisMenos::clicked, this, &TFPrincipal::PanelMaisMenosClick);
    connect(Panel25, &TPainelMaisMenos::clicked, this, &TFPrincipal::Panel25Click);
    connect(Progresso1, &QAction::triggered, this, &TFPrincipal::Progresso1Click);
    connect(Progresso2, &QAction::triggered, this, &TFPrincipal::Progresso2Click);
    connect(TBProgressMusica, &QSlider::sliderPressed, this, &TFPrincipal::TBProgressMusicaTrack);
    connect(TBProgressMusica, &QSlider::sliderReleased, this, &TFPrincipal::TBProgressMusicaTrackEnd);
    connect(TBProgressMusica, &QSlider::valueChanged, this, &TFPrincipal::TBProgressMusicaChange);
    connect(SBPausePequenoMusica, &QToolButton::clicked, this, &TFPrincipal::SBPausePequenoMusicaClick);
    // Moving either splitter changes the pane heights, so the button column is placed again.
    connect(SplitterPaineis, &QSplitter::splitterMoved, this, [this] { FormResize(); });
    connect(SplitterPrincipal, &QSplitter::splitterMoved, this, [this] { FormResize(); });

    // The window's function keys, whatever control has the focus.
    for (int tecla : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F7, Qt::Key_F8, Qt::Key_F9, Qt::Key_F10}) {
        auto* a = new QAction(this);
        a->setShortcut(QKeySequence(tecla));
        // WindowShortcut fires while any widget in this window has the focus, including the grids
        // and search fields.
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        // tecla is captured by value, so each action reports its own key to FormKeyDown.
        connect(a, &QAction::triggered, this, [this, tecla] { FormKeyDown(tecla); });
    }
    // The mouse and drag events of a grid arrive at its viewport, which is why the filter is
    // installed there.
    for (TDBGridCorvel* g : {DBGridMusicas, DBGridVinhetas, DBGridComercial})
        g->viewport()->installEventFilter(this);
    // Key presses go to the grid widget, not to its viewport, so the block grid also needs this
    // filter for the Delete key.
    DBGridComercial->installEventFilter(this);
    // The resizes of these panes drive FormResize, as explained in eventFilter.
    for (QWidget* painel : {PainelMusicas, PainelVinhetas, PainelStatus})
        painel->installEventFilter(this);

    DBGridMusicas->OnDrawColumnCell = [](TDBGridCorvel& g, QPainter& p, const QRect& r, const QModelIndex& i,
                                         TDBGridCorvel::TGridDrawState s) {
        // The pen is set before the default drawing, so the song text is drawn in navy.
        p.setPen(QColor(0, 0, 128));
        g.DefaultDrawColumnCell(p, r, i, s);
    };
    DBGridVinhetas->OnDrawColumnCell = [](TDBGridCorvel& g, QPainter& p, const QRect& r, const QModelIndex& i,
                                          TDBGridCorvel::TGridDrawState s) {
        // The jingle text is drawn in plain blue in the same way.
        p.setPen(QColor(0, 0, 255));
        g.DefaultDrawColumnCell(p, r, i, s);
    };
    // The block grid's cells are drawn by desenhaComercial, which receives the same arguments.
    DBGridComercial->OnDrawColumnCell = [this](TDBGridCorvel& g, QPainter& p, const QRect& r, const QModelIndex& i,
                                               TDBGridCorvel::TGridDrawState s) { desenhaComercial(g, p, r, i, s); };
    // Each painter draws its cells' text in its own colour: the grid does not draw it first.
    for (TDBGridCorvel* g : {DBGridMusicas, DBGridVinhetas, DBGridComercial})
        g->SetDefaultDrawing(false);
}

// The window opens only when the launch word in the arguments is accepted. A false result ends the
// program before any data is loaded.
bool TFPrincipal::FormCreate(const QStringList& argumentos)
{
    return VerificaPalavraLancamento(kPrograma, argumentos);
}

// Must run before Mostra, because FormShow and every handler reach the data through the pointer
// stored here.
void TFPrincipal::LigaDados(TDM& dm)
{
    dm_ = &dm;
    // The data module asks this window whether it is ready through this callback. The answer stays
    // false until the end of FormShow.
    dm.PrincipalPronto = [this] { return PrincipalPronto; };
    dm.LBBreakClick = [this] { LBBreakClick(); };

    // The window owns each model, and the grids only borrow them.
    modeloMusicas_ = std::make_unique<DatasetModel>(dm.Q_Musicas);
    modeloMusicas_->setReadOnly(true);
    DBGridMusicas->setModel(modeloMusicas_.get());
    modeloVinhetas_ = std::make_unique<DatasetModel>(dm.Q_Vinhetas);
    modeloVinhetas_->setReadOnly(true);
    DBGridVinhetas->setModel(modeloVinhetas_.get());
    // Each catalogue's columns as wide as the texts in view: among their many columns at the
    // header's 100 pixels a name or a performer showed a few letters (the grid scrolls sideways
    // for the columns that no longer fit).
    const auto textosInteiros = [](TDBGridCorvel* g, DatasetModel* m) {
        // Widths only ever grow: a column 100 pixels wide whose texts need 180 becomes 180, and
        // later rows needing 60 leave it at 180. The widths are recomputed after each reset and
        // after each insertion of rows.
        const auto ajusta = [g, m] {
            for (int c = 0; c < m->columnCount(); ++c)
                g->setColumnWidth(c, std::max(g->columnWidth(c), g->LarguraDosTextos(c)));
        };
        QObject::connect(m, &QAbstractItemModel::modelReset, g, ajusta);
        QObject::connect(m, &QAbstractItemModel::rowsInserted, g, ajusta);
        ajusta();
    };
    textosInteiros(DBGridMusicas, modeloMusicas_.get());
    textosInteiros(DBGridVinhetas, modeloVinhetas_.get());

    modeloComercial_ = std::make_unique<DatasetModel>(dm.Q_Comercial);
    modeloComercial_->setReadOnly(true);
    modeloComercial_->setColumns({QStringLiteral("COM_CLIENTE"), QStringLiteral("COM_TEMPO"), QStringLiteral("COM_ORDEM"),
                                  QStringLiteral("COM_DISPOSITIVO")});
    modeloComercial_->setDisplayLabel(QStringLiteral("COM_CLIENTE"), QStringLiteral("Cliente"));
    modeloComercial_->setDisplayLabel(QStringLiteral("COM_TEMPO"), QStringLiteral("Tempo"));
    modeloComercial_->setDisplayLabel(QStringLiteral("COM_ORDEM"), QStringLiteral("Ordem"));
    modeloComercial_->setDisplayLabel(QStringLiteral("COM_DISPOSITIVO"), QStringLiteral("Spot"));
    DBGridComercial->setModel(modeloComercial_.get());
    const int larguras[] = {294, 45, 43, 46};
    // The loop starts at 1 because column 0, the client's, gets its width through
    // SetLarguraCedente.
    for (int c = 1; c < 4; ++c)
        DBGridComercial->setColumnWidth(c, larguras[c]);
    // The client's column gives way to the spot's code where the pane is narrower.
    DBGridComercial->SetLarguraCedente(0, larguras[0]);

    // In the window's tree, so that it keeps the list's current row and the cursor in step.
    modeloBreak_ = std::make_unique<DatasetModel>(dm.Q_Break, this);
    modeloBreak_->setReadOnly(true);
    modeloBreak_->setColumns({QStringLiteral("BREAK_BREAK")});
    LBBreak->setModel(modeloBreak_.get());
    // The genres are loaded only once the data is bound.
    carregaGeneros();
}

// FormShow runs only on the first show. Showing the window again later, for example after it was
// minimised, does not reset the filters or reload the day.
void TFPrincipal::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    if (!mostrado_) {
        mostrado_ = true;
        FormShow();
    }
}

// Centres the window first, then maximises it only when the screen's free area is wider than 800
// and taller than 600. A 1366 by 728 area is maximised, while exactly 800 by 600 keeps the design
// size.
void TFPrincipal::Mostra()
{
    // On a screen larger than the design size the window opens maximised: at 797 x 525 the
    // catalogues' names were cut to a few letters.
    tavro::app::centerOnPrimaryScreen(*this);
    const QScreen* tela = QGuiApplication::primaryScreen();
    if (tela && tela->availableGeometry().width() > 800 && tela->availableGeometry().height() > 600)
        tavro::app::showMaximizedOnScreen(*this);
    else
        show();
}

void TFPrincipal::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    FormResize();
}

// The steps run in this order: reset the filters, load today's breaks, set the date with its
// signal blocked, apply the textures, open the work area, mark the window ready, then select the
// first break.
void TFPrincipal::FormShow()
{
    VinculaAreaTrabalho();
    // Dates are always "dd/MM/yyyy" in this program (platform/text), whatever the machine's locale.
    if (dm_) {
        dm_->CategoriaFiltro = QStringLiteral("TODAS");
        dm_->GeneroFiltro = QStringLiteral("<TODOS>");
        // The combo shows the first genre's GEN_CODIGO. If findData finds no matching item it
        // returns -1, and the combo is left with no selection.
        if (dm_->Q_Genero.isActive() && !dm_->Q_Genero.isEmpty()) {
            dm_->Q_Genero.first();
            DBLGenero->setCurrentIndex(DBLGenero->findData(dm_->Q_Genero.asInteger(QStringLiteral("GEN_CODIGO"))));
        }
        // The block's query is cleared until a break is chosen.
        dm_->Q_Comercial.clearSql();
    }
    const QDate hoje = relogio_.now().date();
    const bool haBlocos = carregaBlocos(hoje);
    LBBreak->setEnabled(haBlocos);
    if (!haBlocos)
        mensagem(QStringLiteral("Não há Programação para hoje!"));
    {
        const QSignalBlocker b(MEDataProgramacao);
        MEDataProgramacao->setDate(hoje);
    }
    // The textures are applied only when CFG_TEXTURA is exactly "S". A missing folder or a missing
    // file leaves that grid without a background.
    if (dm_ && dm_->Configuracao(QStringLiteral("CFG_TEXTURA")) == u"S") {
        const auto texturas = dm_->Caminhos().besideProgram(QStringLiteral("Texturas"));
        const std::pair<TDBGridCorvel*, const char*> fundos[] = {{DBGridMusicas, "FundoGridMusicas.bmp"},
                                                                {DBGridVinhetas, "FundoGridVinheta.bmp"},
                                                                {DBGridComercial, "FundoGridComercial.bmp"}};
        for (const auto& [g, nome] : fundos) {
            const auto arquivo = texturas ? tavro::fs::PathMap::lookup(texturas->path, {QString::fromLatin1(nome)})
                                          : std::nullopt;
            if (arquivo && QFileInfo(*arquivo).isFile())
                g->SetBGImage(QImage(*arquivo));
        }
    }
    AbreAreaTrabalho();
    // Set before LBBreakClick so that the data module's ready callback already answers true during
    // the first break's load.
    PrincipalPronto = true;
    if (haBlocos) {
        dm_->Q_Break.first();
        // The cursor and the list's current row are both moved to the first break before its click
        // handler runs.
        LBBreak->setCurrentIndex(modeloBreak_->index(0, 0));
        LBBreakClick();
    }
}

// F2 and F3 send a Down or Up key to the break list, so the list's own navigation moves to the
// next or previous break. F7 and F8 apply only while the block has a row with a code. F9 and F10
// always try to play.
void TFPrincipal::FormKeyDown(int key)
{
    switch (key) {
    case Qt::Key_F2:
    case Qt::Key_F3:
        if (LBBreak->isEnabled()) {
            LBBreak->setFocus();
            QKeyEvent seta(QEvent::KeyPress, key == Qt::Key_F2 ? Qt::Key_Down : Qt::Key_Up, Qt::NoModifier);
            QApplication::sendEvent(LBBreak, &seta);
        }
        break;
    case Qt::Key_F7:
        if (blocoTemLinha())
            SBAplicaVinhetasClick();
        break;
    case Qt::Key_F8:
        if (blocoTemLinha())
            SBAplicaMusicasClick();
        break;
    case Qt::Key_F9:
        SBPlayVinhetaClick();
        break;
    case Qt::Key_F10:
        SBPlayMusicaClick();
        break;
    default:
        break;
    }
}

void TFPrincipal::FormResize()
{
    // The button column lines up with the panes beside it (coordinates of the column).
    auto topo = [this](QWidget* w) { return w->mapTo(ColunaBotoes->parentWidget(), QPoint(0, 0)).y() - ColunaBotoes->y(); };
    const int largura = ColunaBotoes->width();
    // For example, a 300-pixel grid under a 24-pixel genre bar gives a button 325 pixels high.
    const int alturaMusicas = PainelGridMusicas->height() + BarraGenero->height() + 1;
    SBAplicaMusicas->setGeometry(0, 0, largura, alturaMusicas);
    const int inicioReordena = topo(BarraInferiorMusicas);
    SBReordenaRoteiro->setGeometry(0, inicioReordena, largura,
                                   PainelMusicas->height() - (inicioReordena - topo(PainelMusicas))
                                       + SplitterPaineis->handleWidth());
    // Each button starts 2 pixels above the previous one's bottom, so their borders overlap. A
    // button at y 330 with height 100 has bottom 429, so the next one starts at 427.
    const int inicioVinhetas = SBReordenaRoteiro->geometry().bottom() - 2;
    SBAplicaVinhetas->setGeometry(0, inicioVinhetas, largura, DBGridVinhetas->height());
    const int inicioImprimir = SBAplicaVinhetas->geometry().bottom() - 2;
    BImprimir->setGeometry(0, inicioImprimir, largura, PainelStatus->height() + 5);
    // The floor of 40 keeps a field usable in a narrow pane: a pane 150 pixels wide gives -5,
    // which becomes 40.
    MEBuscarVinhetas->setMaximumWidth(std::max(40, PainelVinhetas->width() - 155));
    DBLGenero->setMaximumWidth(std::max(40, PainelMusicas->width() - LabelGenero->width() - 10));
    MEBuscarMusicas->setMaximumWidth(std::max(40, PainelMusicas->width() - 98));
    AreaProgresso->setMaximumWidth(std::max(40, PainelMusicas->width() - 166));
}

bool TFPrincipal::eventFilter(QObject* alvo, QEvent* e)
{
    // The column follows the panes' own sizes: the window's first resize comes before its
    // layouts have placed them, and the column worked out then stayed wrong until a later resize.
    if ((alvo == PainelMusicas || alvo == PainelVinhetas || alvo == PainelStatus) && e->type() == QEvent::Resize) {
        FormResize();
        return false;
    }
    // Only Delete is taken from these two grids, and it is sent to their own handlers. Every other
    // key falls through to normal handling.
    if ((alvo == DBGridComercial || alvo == DBGridArea) && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Delete) {
            if (alvo == DBGridArea)
                DBGridAreaKeyDown(k->key());
            else
                DBGridCorvel2KeyDown(k->key());
            return true;
        }
        return false;
    }
    for (TDBGridCorvel* g : {DBGridMusicas, DBGridVinhetas, DBGridComercial, DBGridArea}) {
        if (alvo != g->viewport())
            continue;
        switch (e->type()) {
        case QEvent::MouseButtonPress:
            // The press point is kept so the move that follows can measure the drag distance from
            // it.
            inicioArraste_ = static_cast<QMouseEvent*>(e)->position().toPoint();
            break;
        case QEvent::MouseMove: {
            auto* m = static_cast<QMouseEvent*>(e);
            const int yNaGrade = g->viewport()->mapTo(g, m->position().toPoint()).y();
            // A drag starts only with the left button held, below the grid's top 20 pixels, not
            // during another drag, and after the usual start distance. The move is consumed even
            // when iniciaArraste then refuses the drag.
            if ((m->buttons() & Qt::LeftButton) && yNaGrade > 20 && !arrastando_
                && (m->position().toPoint() - inicioArraste_).manhattanLength() >= QApplication::startDragDistance()) {
                if (g == DBGridMusicas)
                    iniciaArraste(g, QStringLiteral("MUSICAS"));
                else if (g == DBGridVinhetas)
                    iniciaArraste(g, QStringLiteral("VINHETAS"));
                else if (g == DBGridArea) {
                    if (!DataSetArea->IsEmpty())
                        iniciaArraste(g, QStringLiteral("AREA"));
                } else if (blocoTemLinha())
                    iniciaArraste(g, QStringLiteral("COMERCIAL"));
                return true;
            }
            break;
        }
        case QEvent::DragEnter:
        case QEvent::DragMove:
            // Every grid's viewport accepts any drag passing over it, but a drop has an effect
            // only on the block grid and the work area.
            static_cast<QDropEvent*>(e)->acceptProposedAction();
            return true;
        case QEvent::Drop: {
            auto* d = static_cast<QDropEvent*>(e);
            d->acceptProposedAction();
            if (g == DBGridComercial)
                DBGridComercialDragDrop(d->position().toPoint());
            else if (g == DBGridArea)
                DBGridAreaDragDrop(d->position().toPoint());
            return true;
        }
        default:
            break;
        }
    }
    return QMainWindow::eventFilter(alvo, e);
}

// Refuses a drag from a catalogue whose query is closed, empty or has no code in its current row.
// The origin and code are stored in fields for the drop handlers to read.
void TFPrincipal::iniciaArraste(QWidget* grade, const QString& origem)
{
    if (!dm_)
        return;
    if (origem == u"MUSICAS") {
        if (!dm_->Q_Musicas.isActive() || dm_->Q_Musicas.isEmpty() || dm_->Q_Musicas.isNull(QStringLiteral("MUS_CODIGO")))
            return;
        OrigemArraste = origem;
    } else if (origem == u"VINHETAS") {
        if (!dm_->Q_Vinhetas.isActive() || dm_->Q_Vinhetas.isEmpty() || dm_->Q_Vinhetas.isNull(QStringLiteral("VIN_CODIGO")))
            return;
        OrigemArraste = origem;
    } else if (origem == u"AREA") {
        // The dragged row is followed by its id: its position changes before the drop uses it.
        OrigemArraste = origem;
        CodigoArraste = DataSetArea->LinhaAtual()->id;
    } else {
        OrigemArraste = origem;
        // A drag from the block carries the COM_CODIGO of the block's current row.
        CodigoArraste = dm_->Q_Comercial.asInteger(QStringLiteral("COM_CODIGO"));
    }
    arrastando_ = true;
    auto* drag = new QDrag(grade);
    auto* dados = new QMimeData;
    dados->setData(kMimeArraste, OrigemArraste.toUtf8());
    drag->setMimeData(dados);
    // exec blocks until the drag ends, and a drop on one of this window's grids is handled during
    // this call.
    drag->exec(Qt::MoveAction | Qt::CopyAction);
    // Cleared only after exec returns, so a new drag cannot start while this one is still running.
    arrastando_ = false;
}

void TFPrincipal::mensagem(const QString& texto)
{
    PMensagem->setText(texto);
}

bool TFPrincipal::abaAreaVisivel() const
{
    // True while the work area page is the current tab.
    return PageControl->currentWidget() == TBArea;
}

bool TFPrincipal::blocoTemLinha() const
{
    // True only when the block's query is open, has rows, and its current row has a COM_CODIGO.
    return dm_ && dm_->Q_Comercial.isActive() && !dm_->Q_Comercial.isEmpty()
           && !dm_->Q_Comercial.isNull(QStringLiteral("COM_CODIGO"));
}

QDate TFPrincipal::DataProgramacao() const
{
    // The date currently in the box, whether typed or picked.
    return MEDataProgramacao->date();
}

