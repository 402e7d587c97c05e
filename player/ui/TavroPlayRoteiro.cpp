// The rundown tab ("&Roteiro"): today's blocks, the picked block's rows with its total and the
// delete buttons, and the two catalogues with their "Aplicar" buttons. Picking a block loads it
// and imports its rundown file (the block list engine's); the edits are the list editor's.
#include "player/ui/TavroPlay.h"

#include "platform/db/DatasetModel.h"
#include "player/engine/U_Nucleo.h"
#include "shared/DBGridCorvel.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTabWidget>

namespace {

using tavro::db::DatasetModel;

// Builds a read-only model that shows the given fields in order, each under its label, owned by
// `dono`.
DatasetModel* modeloRoteiro(Dataset& ds, const QList<std::pair<QString, QString>>& colunas, QObject* dono)
{
    auto* m = new DatasetModel(ds, dono);
    QStringList campos;
    for (const auto& c : colunas)
        campos << c.first;
    m->setColumns(campos);
    for (const auto& [campo, rotulo] : colunas)
        m->setDisplayLabel(campo, rotulo);
    m->setReadOnly(true);
    return m;
}

// The column of the tab's layout that holds `w` (the tab's columns are boxes of its own layout).
QBoxLayout* colunaDe(QWidget* aba, QWidget* w)
{
    // Searches only the box layouts directly inside the tab's root layout and returns the first
    // that holds `w` itself. It gives nullptr when the tab has no layout or `w` sits deeper, and
    // the callers then skip their additions.
    QLayout* raiz = aba->layout();
    for (int i = 0; raiz && i < raiz->count(); ++i)
        if (auto* c = qobject_cast<QBoxLayout*>(raiz->itemAt(i)->layout()); c && c->indexOf(w) >= 0)
            return c;
    return nullptr;
}

// A 26-pixel minimum height keeps the stacked delete buttons and the "Aplicar" buttons from
// shrinking below a clickable size.
TBtnMetal_old* botaoRoteiro(QWidget* pai, const char* nome, const QString& texto, const QString& dica = {})
{
    auto* b = new TBtnMetal_old(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setToolTip(dica);
    b->setMinimumHeight(26);
    return b;
}

} // namespace

void TfrmPrincipal::LigaRoteiro()
{
    // The grids: the block as its rows come, the catalogues with the tab's own columns.
    auto grade = [this](TDBGridCorvel* g, Dataset& ds, const QList<std::pair<QString, QString>>& colunas) {
        g->setModel(modeloRoteiro(ds, colunas, this));
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    };
    // The first column has neither field nor title and is kept 18 pixels narrow.
    grade(DBGridComercialRoteiro, DM1.Q_ComercialRoteiro,
          {{QString(), QString()},
           {QStringLiteral("COM_CLIENTE"), QStringLiteral("Cliente")},
           {QStringLiteral("COM_TEMPO"), QStringLiteral("Tempo")},
           {QStringLiteral("COM_DISPOSITIVO"), QStringLiteral("Spot")}});
    // Widths are set after setModel because the header's columns exist only once a model is
    // attached.
    DBGridComercialRoteiro->setColumnWidth(0, 18);
    DBGridComercialRoteiro->setColumnWidth(1, 260);
    grade(DBGridMusicasRoteiro, DM1.Q_Musicas,
          {{QStringLiteral("MUS_NOMECOMPLETO"), QStringLiteral("Músicas")},
           {QStringLiteral("MUS_TEMPO"), QStringLiteral("Duração")},
           {QStringLiteral("MUS_INTERPRETE"), QStringLiteral("Intérprete")},
           {QStringLiteral("MUS_DISPOSITIVO"), QStringLiteral("Faixa")}});
    DBGridMusicasRoteiro->setColumnWidth(0, 280);
    grade(DBGridVinhetasRoteiro, DM1.Q_Vinhetas,
          {{QStringLiteral("VIN_DISPOSITIVO"), QStringLiteral("Spot")},
           {QStringLiteral("VIN_NOME"), QStringLiteral("Vinhetas")},
           {QStringLiteral("VIN_TEMPO"), QStringLiteral("Duração")}});
    DBGridVinhetasRoteiro->setColumnWidth(1, 250);

    // Today's blocks.
    auto* blocos = modeloRoteiro(DM1.Q_Break, {{QStringLiteral("BREAK_BREAK"), QStringLiteral("Bloco")}}, this);
    LBBreakRoteiro->setModel(blocos);
    LBBreakRoteiro->setModelColumn(0);
    LBBreakRoteiro->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LBBreakRoteiro->setSelectionMode(QAbstractItemView::SingleSelection);
    // The clicked row is made the dataset's current row before the handler reads BREAK_BREAK. In
    // the reverse order, the previously current block would be loaded.
    connect(LBBreakRoteiro, &QListView::clicked, this, [this, blocos](const QModelIndex& i) {
        blocos->setCurrentRow(i.row());
        LBBreakRoteiroClick();
    });

    // Under the block: its total, and the delete buttons stacked beside it (the tab keeps the
    // window's narrowest width).
    if (QBoxLayout* centro = colunaDe(TabRoteiro, DBGridComercialRoteiro)) {
        auto* barra = new QWidget(TabRoteiro);
        auto* h = new QHBoxLayout(barra);
        h->setContentsMargins(0, 0, 0, 0);
        auto* total = new QVBoxLayout;
        total->addWidget(new QLabel(QStringLiteral("Tempo total do Bloco:"), barra));
        EdTotalBloco = new QLineEdit(QStringLiteral("00:00:00"), barra);
        EdTotalBloco->setObjectName(QStringLiteral("EdTotalBloco"));
        EdTotalBloco->setReadOnly(true);
        EdTotalBloco->setFocusPolicy(Qt::NoFocus);
        // Exactly wide enough for "00:00:00" in the current font, plus 16 pixels of room for the
        // frame.
        EdTotalBloco->setFixedWidth(EdTotalBloco->fontMetrics().horizontalAdvance(QStringLiteral("00:00:00")) + 16);
        total->addWidget(EdTotalBloco);
        total->addStretch(1);
        h->addLayout(total);
        h->addStretch(1);
        auto* exclui = new QGroupBox(QStringLiteral("Excluir"), barra);
        auto* v = new QVBoxLayout(exclui);
        v->setContentsMargins(4, 2, 4, 2);
        SBExcluiSelecionado = botaoRoteiro(exclui, "SBExcluiSelecionado", QStringLiteral("Apenas o selecionado"));
        SBExcluiVinhetas = botaoRoteiro(exclui, "SBExcluiVinhetas", QStringLiteral("Todas as Vinhetas"));
        SBExcluiMusicas = botaoRoteiro(exclui, "SBExcluiMusicas", QStringLiteral("Todas as Músicas"));
        for (QWidget* b : {SBExcluiSelecionado, SBExcluiVinhetas, SBExcluiMusicas})
            v->addWidget(b);
        h->addWidget(exclui);
        // The bar goes directly below the block grid in the same column.
        centro->insertWidget(centro->indexOf(DBGridComercialRoteiro) + 1, barra);
    }
    // "Aplicar" of each catalogue: a tall button beside its grid.
    SBAplicarMusicas->setToolTip(QStringLiteral("Insere Música abaixo do Selecionado"));
    SBAplicarVinhetas = botaoRoteiro(TabRoteiro, "SBAplicarVinhetas", QStringLiteral("Aplicar"),
                                     QStringLiteral("Insere Vinheta abaixo do Selecionado"));
    if (QBoxLayout* direita = colunaDe(TabRoteiro, DBGridMusicasRoteiro)) {
        // The grid's index is read before it is removed, so the grid and button pair is reinserted
        // where the grid was, with stretch 1. Removing the button is harmless when it was not in
        // the column.
        auto aoLado = [this, direita](QWidget* grade, QWidget* botao, Qt::Alignment alinhamento) {
            auto* par = new QWidget(TabRoteiro);
            auto* h = new QHBoxLayout(par);
            h->setContentsMargins(0, 0, 0, 0);
            const int i = direita->indexOf(grade);
            direita->removeWidget(grade);
            direita->removeWidget(botao);
            grade->setParent(par);
            botao->setParent(par);
            h->addWidget(grade, 1);
            h->addWidget(botao, 0, alinhamento);
            direita->insertWidget(i, par, 1);
        };
        // The music button sits at the top of its row, while the jingle button takes the default
        // alignment and can fill the row's height.
        aoLado(DBGridMusicasRoteiro, PAplicarMusica, Qt::AlignTop);
        aoLado(DBGridVinhetasRoteiro, SBAplicarVinhetas, {});
        PAplicarMusica->setVisible(true);
        // Fixed width and expanding height make both "Aplicar" buttons narrow and as tall as the
        // space beside their grids.
        SBAplicarMusicas->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        SBAplicarVinhetas->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }

    // The commands.
    auto aplica = [this](bool musica) {
        PFoco->setFocus();
        InsereNoRoteiro(musica, false);
    };
    connect(SBAplicarMusicas, &QAbstractButton::clicked, this, [aplica] { aplica(true); });
    connect(DBGridMusicasRoteiro, &QAbstractItemView::doubleClicked, this, [this] { InsereNoRoteiro(true, false); });
    connect(SBAplicarVinhetas, &QAbstractButton::clicked, this, [aplica] { aplica(false); });
    connect(DBGridVinhetasRoteiro, &QAbstractItemView::doubleClicked, this, [this] { InsereNoRoteiro(false, false); });
    if (SBExcluiSelecionado) {
        connect(SBExcluiSelecionado, &QAbstractButton::clicked, this, &TfrmPrincipal::ExcluiItemRoteiro);
        connect(SBExcluiVinhetas, &QAbstractButton::clicked, this, [this] { ExcluiTipoRoteiro(QStringLiteral("V")); });
        connect(SBExcluiMusicas, &QAbstractButton::clicked, this, [this] { ExcluiTipoRoteiro(QStringLiteral("M")); });
    }
    // Runs the tab's reset each time the rundown tab becomes the current page.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        if (PageControl1->currentWidget() == TabRoteiro)
            TabRoteiroShow();
    });
}

void TfrmPrincipal::TabRoteiroShow()
{
    // No block until one is picked: no edit reaches the block shown last.
    DM1.Q_ComercialRoteiro.close();
    DM1.Q_ComercialRoteiro.clearSql();
    DM1.Q_ComercialRoteiro.clearParams();
    if (LBBreakRoteiro->isEnabled())
        LBBreakRoteiro->setFocus();
}

void TfrmPrincipal::LBBreakRoteiroClick()
{
    const Dataset& q = DM1.Q_Break;
    if (!q.isActive() || q.isEmpty())
        return;
    // The engine loads the block by its name and returns its total as text, or nothing when it
    // cannot. In that case the screen is left as it was.
    const auto total = Nucleo.Blocos.LBBreakRoteiroClick(q.asString(QStringLiteral("BREAK_BREAK")));
    if (!total)
        return;
    // EdTotalBloco is null when the bar could not be built.
    if (EdTotalBloco)
        EdTotalBloco->setText(*total);
    // Repaints the block grid so that the rows the engine loaded are drawn.
    DBGridComercialRoteiro->viewport()->update();
    AtualizaTela();
}
