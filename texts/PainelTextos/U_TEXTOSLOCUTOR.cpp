/*
 * Builds the live-text panel's two tabs and drives it from three sources: a half-second clock
 * timer, clicks on the block list and the text grid, and an application-wide event filter that
 * turns a bare space bar into logging the text shown. Activating a block reloads its announcer and
 * texts, imports any waiting rundown, and moves forward over blocks with no texts. Logging a text
 * reloads the block and, once the block is empty, activates the next one. The shared state is the
 * data module's Q_Break and Q_Comercial cursors plus mostrado_, the code of the text on screen,
 * which the current row must match before anything is logged.
 */
#include "texts/PainelTextos/U_TEXTOSLOCUTOR.h"

#include "platform/app/Messages.h"
#include "platform/fs/Names.h"
#include "platform/text/BrFormat.h"
#include "shared/BotaoCor.h"
#include "shared/DBGridCorvel.h"
#include "shared/MediaPaths.h"
#include "shared/RegistroIrradiacao.h"
#include "shared/Roteiro.h"
#include "shared/TextoVivo.h"
#include "shared/TextosAvulsos.h"
#include "shared/U_Data.h"
#include "texts/PainelTextos/U_DialogSenhaLocutor.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using tavro::app::messages;
using tavro::db::Dataset;

namespace {

// Text the user is typing into: a space there is a space, never a text read.
bool EditavelComTexto(QObject* alvo)
{
    if (auto* e = qobject_cast<QLineEdit*>(alvo))
        return !e->isReadOnly();
    if (auto* m = qobject_cast<QPlainTextEdit*>(alvo))
        return !m->isReadOnly();
    // A child widget of a plain-text editor, such as its viewport, is judged by that editor's
    // read-only state.
    if (auto* v = qobject_cast<QWidget*>(alvo))
        if (auto* m = qobject_cast<QPlainTextEdit*>(v->parentWidget()))
            return !m->isReadOnly();
    // Anything else is not typing, so a space there may count as a text read.
    return false;
}

} // namespace

TF_TextoVivo::TF_TextoVivo(TDM1& dm, tavro::clock::Clock& relogio, const tavro::fs::PathMap& mapa, QWidget* parent)
    : QWidget(parent, Qt::Window), dm_(dm), relogio_(relogio), mapa_(mapa)
{
    setObjectName(QStringLiteral("F_TextoVivo"));
    setWindowTitle(dm_.Titulo());
    montaTela();
    // The timer comes from the injected clock, and at 500 ms the seconds display is never more
    // than half a second behind it.
    relogioTimer_ = relogio_.createTimer(this);
    relogioTimer_->setInterval(500);
    connect(relogioTimer_, &tavro::clock::Timer::timeout, this, &TF_TextoVivo::dxfClock4SecondChange);
    relogioTimer_->start();
    dia_ = relogio_.now().date();
    // Installed on the application rather than on this widget, so the space bar is seen whichever
    // child has focus, before that child handles it.
    qApp->installEventFilter(this);
    // Paints the time at once instead of waiting up to 500 ms; mostrado1_ is still false here, so
    // this tick cannot act on a day change.
    dxfClock4SecondChange();
}

TF_TextoVivo::~TF_TextoVivo()
{
    // Removed here so the application never calls the filter of a panel that no longer exists.
    qApp->removeEventFilter(this);
}

void TF_TextoVivo::montaTela()
{
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    (new QVBoxLayout(this))->addWidget(PageControl);

    // --- Textos ao Vivo -------------------------------------------------------------
    TabTextoVivo = new QWidget;
    TabTextoVivo->setObjectName(QStringLiteral("TabTextoVivo"));
    PageControl->addTab(TabTextoVivo, QStringLiteral("Textos ao &Vivo"));
    PTextoVivo = new QWidget(TabTextoVivo);
    PTextoVivo->setObjectName(QStringLiteral("PTextoVivo"));
    (new QVBoxLayout(TabTextoVivo))->addWidget(PTextoVivo);

    LBBreak = new QListWidget(PTextoVivo);
    LBBreak->setObjectName(QStringLiteral("LBBreak"));
    LBBreak->setMaximumWidth(110);
    // The row is passed rather than the item because PreencheBlocos fills the list in record
    // order, so the row is Q_Break's record number.
    connect(LBBreak, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) { LBBreakClick(LBBreak->row(i)); });

    auto caixa = [this](const char* nome) {
        auto* e = new QLineEdit(PTextoVivo);
        e->setObjectName(QLatin1String(nome));
        e->setReadOnly(true);
        // Read-only and unfocusable, so focus never rests in these boxes.
        e->setFocusPolicy(Qt::NoFocus);
        return e;
    };
    DBEditPrograma = caixa("DBEditPrograma");
    DBEditLocutor = caixa("DBEditLocutor");

    DBGridComercial = new TDBGridCorvel(PTextoVivo);
    DBGridComercial->setObjectName(QStringLiteral("DBGridComercial"));
    // The grid's model is built on the data module's Q_Comercial, the same dataset the panel moves
    // through and reopens.
    modeloComercial_ = new tavro::db::DatasetModel(dm_.Q_Comercial, this);
    modeloComercial_->setColumns({QStringLiteral("COM_DISPOSITIVO"), QStringLiteral("COM_CLIENTE")});
    modeloComercial_->setDisplayLabel(QStringLiteral("COM_DISPOSITIVO"), QStringLiteral("Spot"));
    modeloComercial_->setDisplayLabel(QStringLiteral("COM_CLIENTE"), QStringLiteral("Cliente"));
    modeloComercial_->setReadOnly(true);
    DBGridComercial->setModel(modeloComercial_);
    DBGridComercial->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridComercial->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridComercial->horizontalHeader()->setStretchLastSection(true);
    connect(DBGridComercial, &QAbstractItemView::clicked, this, [this](const QModelIndex&) { DBGridComercialCellClick(); });

    Textos = new QPlainTextEdit(PTextoVivo);
    Textos->setObjectName(QStringLiteral("Textos"));
    // Read-only, so a space typed while focus is in the text being read still logs it.
    Textos->setReadOnly(true);
    QFont grande = Textos->font();
    grande.setPointSize(18);
    Textos->setFont(grande);

    dxfClock4 = new QLabel(PTextoVivo);
    dxfClock4->setObjectName(QStringLiteral("dxfClock4"));
    dxfClock4->setAlignment(Qt::AlignCenter);
    QFont relogio = dxfClock4->font();
    relogio.setPointSize(22);
    relogio.setBold(true);
    dxfClock4->setFont(relogio);
    MEDataExtenso = new QLabel(PTextoVivo);
    MEDataExtenso->setObjectName(QStringLiteral("MEDataExtenso"));
    MEDataExtenso->setAlignment(Qt::AlignCenter);
    MEDataExtenso->setCursor(Qt::PointingHandCursor);

    AnimaComercial = new QProgressBar(PTextoVivo);
    AnimaComercial->setObjectName(QStringLiteral("AnimaComercial"));
    // A 0..0 range turns the bar into a busy indicator; it is shown only while a rundown imports.
    AnimaComercial->setRange(0, 0);
    AnimaComercial->setTextVisible(false);
    AnimaComercial->hide();
    // EditBreak holds the name of the block to activate and bAtivaBreak activates it; both stay
    // hidden, and the code sets the name and calls bAtivaBreakClick itself.
    EditBreak = new QLineEdit(PTextoVivo);
    EditBreak->setObjectName(QStringLiteral("EditBreak"));
    EditBreak->hide();
    bAtivaBreak = new QPushButton(PTextoVivo);
    bAtivaBreak->setObjectName(QStringLiteral("bAtivaBreak"));
    bAtivaBreak->hide();
    connect(bAtivaBreak, &QPushButton::clicked, this, &TF_TextoVivo::bAtivaBreakClick);

    auto botao = [this](const char* nome, const QString& legenda, std::function<void(const QColor&)> f, QWidget* dono) {
        auto* b = new BotaoCor(legenda, std::move(f), dono);
        b->setObjectName(QLatin1String(nome));
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    // Each colour button repaints one area when a colour is picked: the panel, the text, and the
    // clock's background and font.
    dxfCor1 = botao("dxfCor1", QStringLiteral("Fundo"), [this](const QColor& c) { PintaFundo(PTextoVivo, c); }, PTextoVivo);
    dxfColorButton1 = botao("dxfColorButton1", QStringLiteral("Fundo"), [this](const QColor& c) { PintaFundo(Textos, c); },
                            PTextoVivo);
    dxfColorButton2 = botao("dxfColorButton2", QStringLiteral("Fonte"), [this](const QColor& c) { PintaFonte(Textos, c); },
                            PTextoVivo);
    dxfCorFundoRelogio = botao("dxfCorFundoRelogio", QStringLiteral("Fundo"),
                               [this](const QColor& c) { PintaFundo(dxfClock4, c); }, PTextoVivo);
    dxfCorFonteRelogio = botao("dxfCorFonteRelogio", QStringLiteral("Fonte"),
                               [this](const QColor& c) { PintaFonte(dxfClock4, c); }, PTextoVivo);

    auto* g = new QGridLayout(PTextoVivo);
    auto* rotulos = new QGridLayout;
    rotulos->addWidget(new QLabel(QStringLiteral("Programa:")), 0, 0);
    rotulos->addWidget(DBEditPrograma, 0, 1);
    rotulos->addWidget(new QLabel(QStringLiteral("Locutor:")), 1, 0);
    rotulos->addWidget(DBEditLocutor, 1, 1);
    auto* relogioCaixa = new QVBoxLayout;
    relogioCaixa->addWidget(dxfClock4);
    relogioCaixa->addWidget(MEDataExtenso);
    auto* cores = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(dxfCor1), static_cast<QWidget*>(dxfColorButton1),
                       static_cast<QWidget*>(dxfColorButton2), static_cast<QWidget*>(dxfCorFundoRelogio),
                       static_cast<QWidget*>(dxfCorFonteRelogio)})
        cores->addWidget(w);
    cores->addStretch();
    cores->addWidget(AnimaComercial);
    // The block list runs down the left across three rows, the names and clock sit on top, the
    // grid and the text sit below, and the colour buttons run along the bottom.
    g->addWidget(LBBreak, 0, 0, 3, 1);
    g->addLayout(rotulos, 0, 1);
    g->addLayout(relogioCaixa, 0, 2);
    g->addWidget(DBGridComercial, 1, 1, 1, 2);
    g->addWidget(Textos, 2, 1, 1, 2);
    g->addLayout(cores, 3, 0, 1, 3);
    g->setRowStretch(1, 1);
    g->setRowStretch(2, 3);
    g->setColumnStretch(1, 1);

    // --- Textos Avulsos -------------------------------------------------------------
    TabTextoAvulso = new QWidget;
    TabTextoAvulso->setObjectName(QStringLiteral("TabTextoAvulso"));
    PageControl->addTab(TabTextoAvulso, QStringLiteral("Textos &Avulsos"));
    ListTextoAvulso = new QListWidget(TabTextoAvulso);
    ListTextoAvulso->setObjectName(QStringLiteral("ListTextoAvulso"));
    connect(ListTextoAvulso, &QListWidget::itemClicked, this, [this](QListWidgetItem*) { ListTextoAvulsoClick(); });
    RE_Textos = new QPlainTextEdit(TabTextoAvulso);
    RE_Textos->setObjectName(QStringLiteral("RE_Textos"));
    // The loose texts use the same 18-point font as the live text.
    RE_Textos->setFont(grande);
    PBotoesAvulso = new QWidget(TabTextoAvulso);
    PBotoesTexto = new QWidget(TabTextoAvulso);
    dxfCorFundo = botao("dxfCorFundo", QStringLiteral("Fundo"), [this](const QColor& c) {
        PintaFundo(ListTextoAvulso, c);
        PintaFundo(PBotoesAvulso, c);
    }, PBotoesAvulso);
    dxfCorFonte = botao("dxfCorFonte", QStringLiteral("Fonte"), [this](const QColor& c) { PintaFonte(ListTextoAvulso, c); },
                        PBotoesAvulso);
    dxfCorFundoTexto = botao("dxfCorFundoTexto", QStringLiteral("Fundo"), [this](const QColor& c) {
        PintaFundo(RE_Textos, c);
        PintaFundo(PBotoesTexto, c);
    }, PBotoesTexto);
    dxfCorFonteTexto = botao("dxfCorFonteTexto", QStringLiteral("Fonte"), [this](const QColor& c) { PintaFonte(RE_Textos, c); },
                             PBotoesTexto);
    auto* la = new QHBoxLayout(PBotoesAvulso);
    la->addWidget(dxfCorFundo);
    la->addWidget(dxfCorFonte);
    la->addStretch();
    auto* lt = new QHBoxLayout(PBotoesTexto);
    lt->addWidget(dxfCorFundoTexto);
    lt->addWidget(dxfCorFonteTexto);
    lt->addStretch();
    auto* ga = new QGridLayout(TabTextoAvulso);
    ga->addWidget(ListTextoAvulso, 0, 0);
    ga->addWidget(PBotoesAvulso, 1, 0);
    ga->addWidget(RE_Textos, 0, 1);
    ga->addWidget(PBotoesTexto, 1, 1);
    ga->setColumnStretch(1, 3);
    ga->setColumnStretch(0, 1);
    // The loose-text list is reread each time its tab is shown, so files added or removed in the
    // meantime appear.
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int i) {
        if (PageControl->widget(i) == TabTextoAvulso)
            TabTextoAvulsoShow();
    });
}

void TF_TextoVivo::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // FormShow runs only on the first show, so showing the window again keeps the block and text
    // in place; mostrado1_ also gates the clock's day change.
    if (mostrado1_)
        return;
    mostrado1_ = true;
    FormShow();
}

// --- blocks ---------------------------------------------------------------------------

void TF_TextoVivo::FormShow()
{
    // Starts from no text: Q_Comercial is closed and mostrado_ is -1, so a space before any block
    // is active logs nothing.
    dm_.Q_Comercial.close();
    Textos->clear();
    mostrado_ = -1;
    // Without a connection the block list stays disabled, and because this runs only once it is
    // not filled later.
    if (!dm_.conectado()) {
        LBBreak->setEnabled(false);
        return;
    }
    dia_ = relogio_.now().date();
    // The list is opened here for today, so the next block is counted from the current record, not
    // from the first.
    listaNova_ = false;
    dm_.AbreBlocos(dia_);
    PreencheBlocos();
    if (dm_.Q_Break.isEmpty()) {
        LBBreak->setEnabled(false);
        return;
    }
    LBBreak->setEnabled(true);
    dm_.Q_Break.first();
    EditBreak->setText(dm_.Q_Break.asString(QStringLiteral("BREAK_BREAK")));
    // Activates the day's first block; it may move on past blocks that have no texts.
    bAtivaBreakClick();
    // The first announcer is taken without asking.
    if (MostraTextoAtual())
        LocutorConfirmado = DBEditLocutor->text();
}

void TF_TextoVivo::PreencheBlocos()
{
    // Signals are blocked so clearing and refilling the list does not reach its selection
    // handlers.
    const QSignalBlocker b(LBBreak);
    LBBreak->clear();
    if (!dm_.Q_Break.isActive())
        return;
    const int n = dm_.Q_Break.recordCount();
    // Column 0 of each record is the block name, added in record order.
    for (int i = 0; i < n; ++i)
        LBBreak->addItem(dm_.Q_Break.valueAt(i, 0).toString());
}

void TF_TextoVivo::MarcaBlocoAtual()
{
    const QSignalBlocker b(LBBreak);
    // Highlights the row of Q_Break's current record without emitting signals; -1 clears the
    // highlight while the dataset is closed.
    LBBreak->setCurrentRow(dm_.Q_Break.isActive() ? dm_.Q_Break.recNo() : -1);
}

bool TF_TextoVivo::ProximoBloco()
{
    Dataset& q = dm_.Q_Break;
    if (!q.isActive() || q.isEmpty())
        return false;
    if (listaNova_) {
        // The new day's list: its first block is the next one.
        listaNova_ = false;
        q.first();
        return true;
    }
    // On the last record there is no next block. For example, with 5 blocks and recNo 4, 4 + 1 >=
    // 5 returns false and the cursor stays where it is.
    if (q.recNo() + 1 >= q.recordCount())
        return false;
    q.moveTo(q.recNo() + 1);
    return true;
}

void TF_TextoVivo::AtualizaLocutores(const QString& bloco)
{
    dm_.AbreLocutores(bloco, dia_);
    if (dm_.Q_Locutores.isEmpty()) {
        DBEditPrograma->setText(QStringLiteral("TODOS"));
        DBEditLocutor->setText(QStringLiteral("TODOS"));
    } else {
        DBEditPrograma->setText(dm_.Q_Locutores.asString(QStringLiteral("LOC_PROGRAMA")));
        DBEditLocutor->setText(dm_.Q_Locutores.asString(QStringLiteral("LOC_LOCUTOR")));
    }
    // Each box as wide as its name (the clock's column gives way), the name read from its start.
    for (QLineEdit* e : {DBEditPrograma, DBEditLocutor}) {
        e->setCursorPosition(0);
        const QMargins m = e->textMargins();
        // For example, a name 100 px wide with 2 px margins on each side gets a minimum width of
        // 100 + 2 + 2 + 12 = 116 px.
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(e->text()) + m.left() + m.right() + 12);
    }
}

bool TF_TextoVivo::ImportaRoteiroDoBloco(const QString& bloco)
{
    // Always through the on-air computer's share, also when it is this computer.
    const QString host = dm_.Transmissao();
    // If the configured on-air host fails the plain-host check, no import is tried and the block
    // goes on with the texts already in the database.
    if (!tavro::fs::isPlainHost(host))
        return false;
    const auto arquivo = MediaPaths::remote(mapa_, host).rundownFile(dia_, bloco);
    // When no path is built for this day and block, or no file exists at that path, nothing is
    // waiting to be imported.
    if (!arquivo || !QFileInfo(arquivo->path).isFile())
        return false;
    AnimaComercial->show();
    AnimaComercial->repaint(); // painted now: no events run in the middle of an activation
    // The result says whether the import succeeded and carries the message to show when it did
    // not.
    const ImportacaoRoteiro r = ImportaRoteiro(dm_.DB_Corvel, arquivo->path, bloco, dia_, true);
    AnimaComercial->hide();
    if (!r.importado) {
        messages().error(r.mensagem, this);
        return false;
    }
    // The file is removed after a successful import so the next activation of the block does not
    // import it again; if it cannot be removed, the warning asks for it to be deleted by hand.
    if (!QFile::remove(arquivo->path))
        messages().warning(QStringLiteral("O roteiro do bloco \"%1\" foi importado, mas o arquivo %2 não pôde ser "
                                          "apagado: apague-o antes de ativar o bloco outra vez.")
                               .arg(bloco, arquivo->windows),
                           this);
    // Reopened so Q_Comercial holds the rows just imported.
    dm_.AbreTextos(bloco, dia_);
    return true;
}

void TF_TextoVivo::bAtivaBreakClick()
{
    if (!dm_.conectado())
        return;
    // Moves forward from the block named in EditBreak until a block has texts or the list ends.
    // For example, with blocks A, B and C where A and B have no texts, it stops on C with C's
    // announcer and texts loaded.
    for (;;) {
        const QString bloco = EditBreak->text();
        AtualizaLocutores(bloco);
        dm_.AbreTextos(bloco, dia_);
        // The import comes after the first AbreTextos; when it imports, it reopens the texts
        // itself.
        const bool importou = ImportaRoteiroDoBloco(bloco);
        if (!dm_.Q_Comercial.isEmpty())
            break;
        // Textos is cleared only when nothing was imported, and mostrado_ is -1 in both cases, so
        // the space bar cannot log a text from an empty block.
        if (!importou)
            Textos->clear();
        mostrado_ = -1;
        if (!ProximoBloco())
            break;
        EditBreak->setText(dm_.Q_Break.asString(QStringLiteral("BREAK_BREAK")));
    }
    // Whichever way the loop ended, a new day's first block is no longer pending, so the next
    // ProximoBloco steps from the current record.
    listaNova_ = false;
    MarcaBlocoAtual();
}

void TF_TextoVivo::LBBreakClick(int linha)
{
    // A failed move leaves the current block as it was.
    if (!dm_.conectado() || linha < 0 || !dm_.Q_Break.moveTo(linha))
        return;
    listaNova_ = false;
    EditBreak->setText(dm_.Q_Break.asString(QStringLiteral("BREAK_BREAK")));
    bAtivaBreakClick();
    // A block picked by hand asks for confirmation when its announcer differs from the one last
    // confirmed.
    if (MostraTextoAtual())
        ConfirmaLocutor();
}

// --- texts ----------------------------------------------------------------------------

bool TF_TextoVivo::MostraTextoAtual()
{
    // Reset first, so mostrado_ stays -1 unless a text is actually displayed.
    mostrado_ = -1;
    Dataset& c = dm_.Q_Comercial;
    if (c.isActive() && !c.isEmpty()) {
        const MediaPaths local = MediaPaths::local(mapa_);
        const int n = c.recordCount();
        // Searches forward from the current record, starting at 0 if the cursor is before the
        // first row; rows before it are not revisited.
        for (int linha = std::max(0, c.recNo()); linha < n; ++linha) {
            c.moveTo(linha);
            const auto arquivo = local.text(c.asString(QStringLiteral("COM_DISPOSITIVO")));
            // A row with no resolvable local file, or whose file cannot be read, is passed over,
            // and the cursor moves on to the next candidate.
            if (!arquivo || !QFileInfo(arquivo->path).isFile())
                continue;
            const auto texto = LeTextoVivo(arquivo->path);
            if (!texto)
                continue;
            Textos->setPlainText(*texto);
            // The row's COM_CODIGO is kept so FormKeyPress can check that the cursor still stands
            // on the text shown.
            mostrado_ = c.asInteger(QStringLiteral("COM_CODIGO"));
            return true;
        }
    }
    // No readable text from here to the end, so the text area is emptied and false is returned.
    Textos->clear();
    return false;
}

void TF_TextoVivo::DBGridComercialCellClick()
{
    // Shows the text at Q_Comercial's current record, or the next readable one after it.
    MostraTextoAtual();
}

void TF_TextoVivo::ConfirmaLocutor()
{
    // No dialog appears when the block's announcer is the one already confirmed.
    if (DBEditLocutor->text() == LocutorConfirmado)
        return;
    // The expected name is read from DBEditLocutor at each try, not fixed when the dialog is
    // built.
    TDlgSenhaLocutor dlg([this] { return DBEditLocutor->text(); }, this);
    // Blocks until the right name is typed, because the dialog ignores Escape and window close.
    dlg.exec();
    LocutorConfirmado = dlg.Confirmado();
}

void TF_TextoVivo::FormKeyPress()
{
    Dataset& c = dm_.Q_Comercial;
    // Logs only when a text is on screen and the cursor still stands on that same row; if the
    // cursor has moved since the text was shown, the key does nothing.
    if (!dm_.conectado() || mostrado_ < 0 || !c.isActive() || c.isEmpty()
        || c.asInteger(QStringLiteral("COM_CODIGO")) != mostrado_)
        return;
    const int codigo = mostrado_;
    // The row number is kept so that, after the reload, the cursor lands where the logged row was,
    // which is now the text that followed it.
    const int linha = c.recNo();
    // The log line is built from the current row and the clock's time before anything is written.
    const LinhaIrradiacao registro = LinhaIrradiacaoDe(c, relogio_.now());
    try {
        // If this throws, the row and the shown text stay as they were, and a later space can try
        // again.
        RegistraItemLido(dm_.DB_Corvel, codigo, registro);
    } catch (const std::exception& e) {
        messages().error(QStringLiteral("Não foi possível registrar a leitura do texto \"%1\": %2")
                             .arg(registro.dispositivo, QString::fromUtf8(e.what())),
                         this);
        return;
    }
    // Reopened with the date the texts query last ran with, which can differ from dia_ once the
    // clock has passed midnight.
    dm_.AbreTextos(EditBreak->text(), c.param(QStringLiteral("Data")).toDateTime().date());
    if (c.isEmpty()) {
        // No text left in the block: the next block.
        if (ProximoBloco()) {
            EditBreak->setText(dm_.Q_Break.asString(QStringLiteral("BREAK_BREAK")));
            bAtivaBreakClick();
            if (MostraTextoAtual())
                ConfirmaLocutor();
        } else {
            MostraTextoAtual();
        }
        return;
    }
    // For example, with 4 rows and row 3 logged, 3 rows remain and min(3, 2) puts the cursor on
    // the last one; with row 1 logged, the cursor stays on 1, now the text that followed.
    c.moveTo(std::min(linha, c.recordCount() - 1));
    MostraTextoAtual();
}

bool TF_TextoVivo::espacoConta(QObject* alvo) const
{
    auto* w = qobject_cast<QWidget*>(alvo);
    // Only events aimed at this panel or its children count, so other windows, such as the date
    // form or dialogs, keep their own space bar.
    if (!w || (w != this && !isAncestorOf(w)))
        return false;
    // The space bar logs nothing while the loose-texts tab is showing.
    if (PageControl->currentWidget() != TabTextoVivo)
        return false;
    return !EditavelComTexto(alvo);
}

bool TF_TextoVivo::eventFilter(QObject* alvo, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        if (k->key() == Qt::Key_Space && k->modifiers() == Qt::NoModifier && espacoConta(alvo)) {
            // Auto-repeat is swallowed without logging, so holding the key down logs one text, not
            // a run of them.
            if (!k->isAutoRepeat())
                FormKeyPress();
            // The space is consumed either way, so it never reaches a button or the grid.
            return true;
        }
        // Delete on the loose-text list asks whether to delete the selected file.
        if (alvo == ListTextoAvulso && k->key() == Qt::Key_Delete) {
            ListTextoAvulsoKeyDown();
            return true;
        }
    }
    // A click on the long date opens the date form.
    if (alvo == MEDataExtenso && evento->type() == QEvent::MouseButtonRelease) {
        MEDataExtensoClick();
        return true;
    }
    return QWidget::eventFilter(alvo, evento);
}

// --- clock ----------------------------------------------------------------------------

void TF_TextoVivo::dxfClock4SecondChange()
{
    const QDateTime agora = relogio_.now();
    dxfClock4->setText(agora.time().toString(QStringLiteral("HH:mm:ss")));
    MEDataExtenso->setText(tavro::text::formatLongDate(agora.date()));
    // The day is checked only after the first show and with a connection; until then only the time
    // and date are painted.
    if (agora.date() == dia_ || !dm_.conectado() || !mostrado1_)
        return;
    // A new day: its blocks are listed; none is activated.
    dia_ = agora.date();
    try {
        dm_.AbreBlocos(dia_);
    } catch (const std::exception&) {
        return; // tried again at the next tick
    }
    // The current block and text stay on screen; the new list is filled but nothing in it is
    // activated.
    PreencheBlocos();
    LBBreak->setEnabled(!dm_.Q_Break.isEmpty());
    // listaNova_ makes the next ProximoBloco start at the new list's first block instead of
    // stepping from the current record.
    listaNova_ = true;
}

void TF_TextoVivo::MEDataExtensoClick()
{
    if (!dm_.conectado())
        return;
    // Only one date form is open at a time: the QPointer becomes null once the form is destroyed,
    // and an open form is closed before a new one is made.
    if (F_Data)
        F_Data->close();
    F_Data = new TF_Data(dm_.DB_Corvel, relogio_.now().date(), QSize(651, 67), this);
    F_Data->show();
}

// --- loose texts ----------------------------------------------------------------------

void TF_TextoVivo::TabTextoAvulsoShow()
{
    ListTextoAvulso->clear();
    RE_Textos->clear();
    const std::optional<QStringList> nomes = TextosAvulsos(MediaPaths::local(mapa_)).Lista();
    // No list comes back when the loose-texts folder cannot be listed.
    if (!nomes) {
        messages().error(QStringLiteral("Caminho não encontrado..."), this);
        return;
    }
    ListTextoAvulso->addItems(*nomes);
}

void TF_TextoVivo::ListTextoAvulsoClick()
{
    QListWidgetItem* item = ListTextoAvulso->currentItem();
    if (!item)
        return;
    // If the file cannot be read, the previous text stays in RE_Textos.
    if (const auto texto = TextosAvulsos(MediaPaths::local(mapa_)).Le(item->text()))
        RE_Textos->setPlainText(*texto);
}

void TF_TextoVivo::ListTextoAvulsoKeyDown()
{
    QListWidgetItem* item = ListTextoAvulso->currentItem();
    if (!item || !messages().confirm(QStringLiteral("Confirma a exclusão?"), this))
        return;
    // After a deletion the list is reread from disk and focus returns to it, so Delete can be
    // pressed again.
    TextosAvulsos(MediaPaths::local(mapa_)).Exclui(item->text());
    RE_Textos->clear();
    TabTextoAvulsoShow();
    ListTextoAvulso->setFocus();
}
