// The live-text tab (today's blocks, the live texts of the chosen block and the text shown) and
// the loose-texts tab (the folder's texts, their colours, the delete and the tab's blink) wired
// to the player's engines.
#include "player/ui/TavroPlay.h"

#include "platform/app/Messages.h"
#include "platform/db/DatasetModel.h"
#include "player/engine/U_Nucleo.h"
#include "shared/BotaoCor.h"
#include "shared/DBGridCorvel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>

namespace {
// The blink's colour of the tab's caption.
const QColor kRealce(Qt::red);

// Always clears first, so when the folder cannot be listed (nullopt) the list is left empty
// instead of keeping the previous names.
void preencheLista(QListWidget* lista, const std::optional<QStringList>& nomes)
{
    lista->clear();
    if (nomes)
        lista->addItems(*nomes);
}
} // namespace

// Wires both tabs once, and it must run before anything else here is used. It creates the two
// models, the Delete shortcut, the four colour buttons with their panel layouts, and
// TimerTextosAvulsos, which PiscaTextosAvulsos, TabTextosAvulsosShow and the timer slot all use
// without a null check.
void TfrmPrincipal::LigaTextos()
{
    using tavro::db::DatasetModel;
    // Today's blocks of the tab: the list's current row is the cursor of its own block list.
    modeloBreakTexto_ = LigaListaBlocos(LBBreakTexto, DM1.Q_BreakTexto);
    connect(LBBreakTexto, &QListView::clicked, this, [this] { LBBreakTextoClick(); });

    // The block's live texts: one centred column, the text's code.
    modeloTextos_ = new DatasetModel(DM1.Q_Texto, this);
    // Only COM_DISPOSITIVO is shown. The text itself comes from DM1.Q_Texto's current row when a
    // cell is clicked.
    modeloTextos_->setColumns({QStringLiteral("COM_DISPOSITIVO")});
    modeloTextos_->setDisplayLabel(QStringLiteral("COM_DISPOSITIVO"), QStringLiteral("Texto"));
    modeloTextos_->setAlignment(QStringLiteral("COM_DISPOSITIVO"), Qt::AlignHCenter);
    modeloTextos_->setReadOnly(true);
    DBGridTextos->setModel(modeloTextos_);
    DBGridTextos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridTextos->horizontalHeader()->setStretchLastSection(true);
    DBGridTextos->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    connect(DBGridTextos, &QAbstractItemView::clicked, this, [this] { DBGridTextosCellClick(); });

    // The loose texts.
    connect(ListTextoAvulso, &QListWidget::itemClicked, this, [this] { ListTextoAvulsoClick(); });
    // Qt::WidgetShortcut makes Delete act only while ListTextoAvulso has the focus, so pressing
    // Delete in the text editor or elsewhere never offers to remove a file.
    auto* apaga = new QShortcut(QKeySequence(Qt::Key_Delete), ListTextoAvulso, nullptr, nullptr, Qt::WidgetShortcut);
    connect(apaga, &QShortcut::activated, this, &TfrmPrincipal::ListTextoAvulsoKeyDown);
    // The background colour is applied to both the list and its panel, so the strip holding the
    // colour buttons matches the list. The font colour goes only to the list.
    dxfCorFundo = new BotaoCor(QStringLiteral("Fundo"), [this](const QColor& c) {
        PintaFundo(ListTextoAvulso, c);
        PintaFundo(Panel40, c);
    }, Panel40);
    dxfCorFonte = new BotaoCor(QStringLiteral("Fonte"), [this](const QColor& c) { PintaFonte(ListTextoAvulso, c); }, Panel40);
    dxfCorFundoTexto = new BotaoCor(QStringLiteral("Fundo"), [this](const QColor& c) {
        PintaFundo(RE_Textos, c);
        PintaFundo(Panel41, c);
    }, Panel41);
    dxfCorFonteTexto = new BotaoCor(QStringLiteral("Fonte"), [this](const QColor& c) { PintaFonte(RE_Textos, c); }, Panel41);
    dxfCorFundo->setObjectName(QStringLiteral("dxfCorFundo"));
    dxfCorFonte->setObjectName(QStringLiteral("dxfCorFonte"));
    dxfCorFundoTexto->setObjectName(QStringLiteral("dxfCorFundoTexto"));
    dxfCorFonteTexto->setObjectName(QStringLiteral("dxfCorFonteTexto"));
    // Must come after the four BotaoCor are created: each panel's layout collects its BotaoCor
    // children in child order (Fundo, then Fonte). A button created after this loop would not be
    // laid out.
    for (QFrame* p : {Panel40, Panel41}) {
        auto* h = new QHBoxLayout(p);
        h->setContentsMargins(4, 4, 4, 4);
        for (QObject* b : p->children())
            if (auto* botao = qobject_cast<BotaoCor*>(b))
                h->addWidget(botao);
        h->addStretch();
    }

    // Each 500 ms tick flips the caption colour, so one red-and-normal cycle lasts one second.
    TimerTextosAvulsos = NovoTimer("TimerTextosAvulsos", 500);
    connect(TimerTextosAvulsos, &tavro::clock::Timer::timeout, this, &TfrmPrincipal::TimerTextosAvulsosTimer);
    connect(&Nucleo.TextosAvulsos, &TTextosAvulsos::PiscaTextosAvulsos, this, &TfrmPrincipal::PiscaTextosAvulsos);
    // The engine is told on every tab change whether the loose-texts tab is visible. Showing it
    // reloads the list and stops the blink.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        const bool avulsos = PageControl1->currentWidget() == TabTextosAvulsos;
        Nucleo.NoAr.AbaTextosAvulsosVisivel = avulsos;
        if (avulsos)
            TabTextosAvulsosShow();
    });
}

void TfrmPrincipal::MostraTextoVivo(const QString& titulo, const QString& texto)
{
    ME_TituloTexto->setText(titulo);
    Textos->setPlainText(texto);
}

// ---------------------------------------------------------------- live texts

void TfrmPrincipal::LBBreakTextoClick()
{
    // A closed or empty block list makes the click do nothing. Otherwise BREAK_BREAK is read from
    // the block under the cursor.
    Dataset& blocos = DM1.Q_BreakTexto;
    if (!blocos.isActive() || blocos.isEmpty())
        return;
    Nucleo.Blocos.LBBreakTextoClick(blocos.asString(QStringLiteral("BREAK_BREAK")));
    AtualizaTela();
}

void TfrmPrincipal::DBGridTextosCellClick()
{
    // When the row yields no text, the title and text shown before stay on screen.
    if (const auto t = Nucleo.Blocos.TextoVivoDaLinha(DM1.Q_Texto))
        MostraTextoVivo(t->titulo, t->texto);
}

// Reached from the commercial grid. It brings TabTexto to the front before filling it, and does
// nothing at all when the row has no live text.
void TfrmPrincipal::VisualizarTexto1Click()
{
    const auto t = Nucleo.Blocos.TextoVivoDaLinha(DM1.Q_Comercial);
    if (!t)
        return;
    PageControl1->setCurrentWidget(TabTexto);
    MostraTextoVivo(t->titulo, t->texto);
}

// ---------------------------------------------------------------- loose texts

void TfrmPrincipal::CarregaTextosAvulsos()
{
    // Same reload as TabTextosAvulsosShow but without touching the blink, and with its own message
    // when the folder is missing.
    RE_Textos->clear();
    const std::optional<QStringList> nomes = Nucleo.TextosAvulsos.Lista();
    preencheLista(ListTextoAvulso, nomes);
    if (!nomes)
        tavro::app::messages().info(QStringLiteral("Caminho dos Textos Avulsos não encontrado..."), this);
}

void TfrmPrincipal::TabTextosAvulsosShow()
{
    // Stopping the timer alone could freeze the caption red mid-blink. Clearing the flag and
    // setting an invalid QColor puts the tab back on its default text colour.
    TimerTextosAvulsos->stop();
    TextosAvulsosRealcados = false;
    PageControl1->tabBar()->setTabTextColor(PageControl1->indexOf(TabTextosAvulsos), QColor());
    RE_Textos->clear();
    const std::optional<QStringList> nomes = Nucleo.TextosAvulsos.Lista();
    preencheLista(ListTextoAvulso, nomes);
    if (!nomes)
        tavro::app::messages().info(QStringLiteral("Caminho não encontrado..."), this);
}

void TfrmPrincipal::ListTextoAvulsoClick()
{
    const QListWidgetItem* item = ListTextoAvulso->currentItem();
    if (!item)
        return;
    // A file that cannot be read leaves the editor showing the previously opened text.
    if (const auto texto = Nucleo.TextosAvulsos.Le(item->text()))
        RE_Textos->setPlainText(*texto);
}

void TfrmPrincipal::ListTextoAvulsoKeyDown()
{
    const QListWidgetItem* item = ListTextoAvulso->currentItem();
    // The `||` short-circuits, so confirmation is asked only when an item is selected.
    if (!item || !tavro::app::messages().confirm(QStringLiteral("Confirma a exclusão?"), this))
        return;
    // The name is copied before the list is refilled, because preencheLista's clear() deletes the
    // item it came from.
    const QString nome = item->text();
    RE_Textos->clear();
    // The engine lists again: its count is the new one, so the delete does not blink.
    preencheLista(ListTextoAvulso, Nucleo.TextosAvulsos.Exclui(nome));
    // Focus goes back to the list so a further Delete still reaches the widget-scoped shortcut.
    ListTextoAvulso->setFocus();
}

void TfrmPrincipal::dxfCorFundoClick() { dxfCorFundo->Escolhe(); }
void TfrmPrincipal::dxfCorFonteClick() { dxfCorFonte->Escolhe(); }
void TfrmPrincipal::dxfCorFundoTextoClick() { dxfCorFundoTexto->Escolhe(); }
void TfrmPrincipal::dxfCorFonteTextoClick() { dxfCorFonteTexto->Escolhe(); }

// Repeated blink requests while the timer runs neither restart it nor reset its phase.
void TfrmPrincipal::PiscaTextosAvulsos()
{
    if (!TimerTextosAvulsos->isActive())
        TimerTextosAvulsos->start();
}

void TfrmPrincipal::TimerTextosAvulsosTimer()
{
    TextosAvulsosRealcados = !TextosAvulsosRealcados;
    PageControl1->tabBar()->setTabTextColor(PageControl1->indexOf(TabTextosAvulsos),
                                            TextosAvulsosRealcados ? kRealce : QColor());
}
