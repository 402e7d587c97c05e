// The main window's side lists: the commercials list ("Adicionar Comercial"), the music
// programme tab and the commemorative date of the day.
#include "player/ui/TavroPlay.h"

#include "platform/app/Messages.h"
#include "platform/db/DatasetModel.h"
#include "platform/fs/PathMap.h"
#include "player/engine/U_Nucleo.h"
#include "player/ui/ModeloLista.h"
#include "player/ui/U_Materiais.h"
#include "shared/BtnMetal_old.h"
#include "shared/DBGridCorvel.h"
#include "shared/Materiais.h"
#include "shared/MediaPaths.h"
#include "shared/ProgramaMusical.h"
#include "shared/U_Data.h"
#include "shared/U_Funcoes.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// An import that could not finish goes to Erros.log, as the player's unexpected failures do;
// what was there stays.
void registraFalha(const ImportacaoArquivo& r, const char* processo)
{
    // Only unreadable files and database failures are logged; any other result passes without a
    // log entry.
    if (r.resultado == ImportacaoArquivo::Resultado::Ilegivel || r.resultado == ImportacaoArquivo::Resultado::FalhaBanco)
        GravaErroLog(QStringLiteral("Tavro Play (Locução)"), QStringLiteral("Locutor"), r.mensagem,
                     QLatin1String(processo), QStringLiteral("EInOutError"));
}
} // namespace

// ---------------------------------------------------------------- commercials list

void TfrmPrincipal::AdicionarComercial1Click()
{
    // Without CFG_PERMISSAOADDMATERIAL set to S the announcer is told why, and nothing is imported
    // or opened.
    if (Configuracao(QStringLiteral("CFG_PERMISSAOADDMATERIAL")) != QLatin1String("S")) {
        tavro::app::messages().info(QStringLiteral("Não há permissão para adicionar comerciais que não foram programados!"),
                                    this);
        return;
    }
    // The import runs before the list is reopened, so the window shows the materials just brought
    // in; a failed import still goes on to reopen and show the list.
    registraFalha(ImportaMateriais(DM1.DB_Corvel, MediaPaths::local(tavro::fs::PathMap(PastaPrograma))),
                  "ImportaMateriais");
    try {
        // A database error on reopening is logged and the window is built anyway.
        ReabreMateriais(DM1.Q_Materiais);
    } catch (const std::exception& e) {
        GravaErroLog(QStringLiteral("Tavro Play (Locução)"), QStringLiteral("Locutor"), QString::fromUtf8(e.what()),
                     QStringLiteral("ImportaMateriais"), QStringLiteral("EDatabaseError"));
    }
    // An open materials window is closed and a new one made, so one is shown at a time.
    if (FrmMateriais)
        FrmMateriais->close();
    // The window reports the chosen key through the callback, and the result of SoltaNaGrade on
    // DBGridComercial is handed back to it.
    FrmMateriais = new TFrmMateriais(
        DM1, *Pintor,
        [this](int chave) {
            // After the block's current row, as a drop there would.
            return SoltaNaGrade(DBGridComercial, QStringLiteral("MATERIAIS"), chave, DM1.Q_Comercial.recNo());
        },
        Pintor->Textura(QStringLiteral("FundoGridComercial.bmp")), this);
    FrmMateriais->show();
}

// ---------------------------------------------------------------- music programme

void TfrmPrincipal::CriaAbaMusical()
{
    // The static_cast relies on TabMusical already having a QVBoxLayout. The button row goes on
    // top, and the grid below it with stretch 1 takes the spare height.
    auto* v = static_cast<QVBoxLayout*>(TabMusical->layout());
    auto* topo = new QHBoxLayout;
    SBProgramacaoMusical = new TBtnMetal_old(QStringLiteral("Programação Musical"), TabMusical);
    SBProgramacaoMusical->setObjectName(QStringLiteral("SBProgramacaoMusical"));
    SBProgramacaoMusical->setMinimumSize(160, 26);
    topo->addWidget(SBProgramacaoMusical);
    topo->addStretch(1);
    v->addLayout(topo);
    DBProgramaMusical = new TDBGridCorvel(TabMusical);
    DBProgramaMusical->setObjectName(QStringLiteral("DBProgramaMusical"));
    // The grid shows these TB_ProgramaMusical fields in this order, under these headers.
    auto* m = ModeloLista(DM1.TB_ProgramaMusical,
                          {{"PRM_BREAK", "Bloco"}, {"PRM_MUSICA", "Música"}, {"PRM_INTERPRETE", "Intérprete"},
                           {"PRM_DISCO", "Disco"}, {"PRM_FAIXA", "Faixa"}, {"PRM_LOCAL", "Local"},
                           {"PRM_NUMEROLOCAL", "Nº"}, {"PRM_GENERO", "Gênero"}, {"PRM_TOCOU", "Tocou"},
                           {"PRM_DISPOSITIVO", "Dispositivo"}, {"PRM_EXTENSAO", "Extensão"}},
                          this);
    DBProgramaMusical->setModel(m);
    DBProgramaMusical->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->addWidget(DBProgramaMusical, 1);
    // Its menu's one item opens the file viewer on the list the announcer last worked in: a
    // programme row names no file of its own.
    auto* menu = new QMenu(DBProgramaMusical);
    menu->setObjectName(QStringLiteral("PMProgramaMusical"));
    menu->addAction(QStringLiteral("Informações da Mídia"), this, [this] { InformacoesMidia(ListaAtiva); })
        ->setObjectName(QStringLiteral("InformacoesMidia3"));
    DBProgramaMusical->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position is mapped from the viewport, which is where a table's context-menu positions
    // are given.
    connect(DBProgramaMusical, &QWidget::customContextMenuRequested, menu,
            [this, menu](const QPoint& p) { menu->popup(DBProgramaMusical->viewport()->mapToGlobal(p)); });
    connect(SBProgramacaoMusical, &QPushButton::clicked, this, &TfrmPrincipal::SBProgramacaoMusicalClick);
    // The programme table is refreshed each time the tab becomes current, whatever tab was left.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int) {
        if (PageControl1->currentWidget() == TabMusical)
            TabMusicalShow();
    });
}

void TfrmPrincipal::SBProgramacaoMusicalClick()
{
    DBProgramaMusical->setFocus();
    const ImportacaoArquivo r =
        ImportaProgramaMusical(DM1.DB_Corvel, MediaPaths::local(tavro::fs::PathMap(PastaPrograma)), Agora().date());
    registraFalha(r, "SBProgramacaoMusicalClick");
    // The tab is refreshed only when the import brought something in.
    if (r.importado())
        TabMusicalShow();
}

void TfrmPrincipal::TabMusicalShow()
{
    Dataset& t = DM1.TB_ProgramaMusical;
    // An open table is refreshed and a closed one opened; any std::exception from either is
    // swallowed.
    try {
        if (t.isActive())
            t.refresh();
        else
            t.open();
    } catch (const std::exception&) {
        // Without a database the tab stays empty.
    }
}

// ---------------------------------------------------------------- date of the day

void TfrmPrincipal::MostraDataDoDia()
{
    if (F_Data)
        F_Data->close();
    // Each call closes the old date window and builds a new one for today, fixed at 649 by 65.
    F_Data = new TF_Data(DM1.DB_Corvel, Agora().date(), QSize(649, 65), this);
    F_Data->show();
}
