// The on-air tab's block wired to the player's engines: the block list and the block grid over
// the data module's datasets, the block buttons and keys, and the routines of the start-up that
// load today's blocks.
#include "player/ui/TavroPlay.h"

#include "platform/app/Messages.h"
#include "platform/db/DatasetModel.h"
#include "player/engine/U_Nucleo.h"
#include "shared/DBGridCorvel.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>


// ---------------------------------------------------------------- set-up

tavro::db::DatasetModel* TfrmPrincipal::LigaListaBlocos(QListView* lista, Dataset& blocos)
{
    using tavro::db::DatasetModel;
    // The model shows only BREAK_BREAK, and setModelColumn(0) points the list at that single
    // column.
    auto* modelo = new DatasetModel(blocos, this);
    modelo->setColumns({QStringLiteral("BREAK_BREAK")});
    modelo->setReadOnly(true);
    lista->setModel(modelo);
    lista->setModelColumn(0);
    lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Single selection keeps one current block.
    lista->setSelectionMode(QAbstractItemView::SingleSelection);
    // The model keeps the list's current row and the cursor in step.
    return modelo;
}

void TfrmPrincipal::LigaDadosBlocos()
{
    using tavro::db::DatasetModel;
    // Today's blocks: the list's current row is the block list's cursor, so moving it runs
    // the data module's data-change handler (which loads the block).
    modeloBreak_ = LigaListaBlocos(LBBreak, DM1.Q_Break2);
    // A mouse click on an item also calls LBBreakClick. Keyboard moves do not emit clicked, so
    // they only move the cursor.
    connect(LBBreak, &QListView::clicked, this, [this] { LBBreakClick(); });

    // The block: an icon column without field, then the spot, its title and its duration.
    modeloComercial_ = new DatasetModel(DM1.Q_Comercial, this);
    // Column 0 has an empty field name and an empty label; the row painter fills it.
    modeloComercial_->setColumns({QString(), QStringLiteral("COM_DISPOSITIVO"), QStringLiteral("COM_CLIENTE"),
                                  QStringLiteral("COM_TEMPO")});
    modeloComercial_->setDisplayLabel(QString(), QString());
    modeloComercial_->setDisplayLabel(QStringLiteral("COM_DISPOSITIVO"), QStringLiteral("Spot"));
    modeloComercial_->setDisplayLabel(QStringLiteral("COM_CLIENTE"), QStringLiteral("Cliente"));
    modeloComercial_->setDisplayLabel(QStringLiteral("COM_TEMPO"), QStringLiteral("Tempo"));
    modeloComercial_->setReadOnly(true);
    DBGridComercial->setModel(modeloComercial_);
    DBGridComercial->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The widths go by column index: icon 18, spot 80, client 220, time 45.
    DBGridComercial->setColumnWidth(0, 18);
    DBGridComercial->setColumnWidth(1, 80);
    DBGridComercial->setColumnWidth(2, 220);
    DBGridComercial->setColumnWidth(3, 45);

    connect(SBPlayComercial, &QPushButton::clicked, this, &TfrmPrincipal::SBPlayComercialClick);
    connect(SBPlayComercial2, &QPushButton::clicked, this, &TfrmPrincipal::SBPlayComercial2Click);
    connect(SBStopComercial, &QPushButton::clicked, this, &TfrmPrincipal::SBStopComercialClick);
    connect(SBPausaComercial, &QPushButton::clicked, this, &TfrmPrincipal::SBPausaComercialClick);
    connect(BAtivaBreak, &QPushButton::clicked, this, &TfrmPrincipal::BAtivaBreakClick);
    connect(PStatusTempoComercial, &TPainelSinal::Clique, this, &TfrmPrincipal::PStatusTempoComercialClick);
}

void TfrmPrincipal::CriaAcoes()
{
    // This takes a list of sequences, unlike NovaAcao, so Enter can bind both Return and the
    // keypad Enter.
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
    acao(Enter, "Enter", {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}, &TfrmPrincipal::EnterExecute);
    acao(StopComercial, "StopComercial", {QKeySequence(Qt::CTRL | Qt::Key_F2)}, &TfrmPrincipal::StopComercialExecute);
}

void TfrmPrincipal::FocaGradeBloco()
{
    // The block grid gets focus only with the on-air tab current and PBloco, the grid and
    // PFundoComercial all visible; otherwise PFoco takes it.
    const bool visivel = PageControl1->currentWidget() == TabExecucao && PBloco->isVisible()
                         && DBGridComercial->isVisible() && PFundoComercial->isVisible();
    (visivel ? static_cast<QWidget*>(DBGridComercial) : PFoco)->setFocus();
}

void TfrmPrincipal::FocaListaBlocos()
{
    // The tab is switched first, so the isVisible tests below see the on-air tab's widgets shown.
    PageControl1->setCurrentWidget(TabExecucao);
    if (PBloco->isVisible() && DBGridComercial->isVisible() && PFundoComercial->isVisible() && LBBreak->isEnabled())
        LBBreak->setFocus();
}

// ---------------------------------------------------------------- routines of the start-up

void TfrmPrincipal::BuscaLocutor(const QString& bloco)
{
    Nucleo.Blocos.BuscaLocutor(bloco);
    AtualizaTela();
}

void TfrmPrincipal::CarregaBreaksDoDia()
{
    Nucleo.Agenda.CarregaBreaksDoDia();
    AtualizaTela();
}

void TfrmPrincipal::SelecionaBreakAtual()
{
    Nucleo.Blocos.SelecionaBreakAtual();
    AtualizaTela();
}

void TfrmPrincipal::LBBreakClick()
{
    Nucleo.Blocos.LBBreakClick();
    AtualizaTela();
}

// ---------------------------------------------------------------- buttons and keys

void TfrmPrincipal::SBPlayComercialClick()
{
    Nucleo.MotorBloco.SBPlayComercialClick();
}

void TfrmPrincipal::SBPlayComercial2Click()
{
    Nucleo.MotorBloco.SBPlayComercial2Click();
}

void TfrmPrincipal::SBStopComercialClick()
{
    Nucleo.MotorBloco.SBStopComercialClick();
}

void TfrmPrincipal::SBPausaComercialClick()
{
    Nucleo.MotorBloco.SBPausaComercialClick();
}

void TfrmPrincipal::BAtivaBreakClick()
{
    Nucleo.Blocos.BAtivaBreakClick();
    AtualizaTela();
}

void TfrmPrincipal::PStatusTempoComercialClick()
{
    PStatusTempoComercial->Alterna();
    Nucleo.MotorBloco.MostraDecorrido(PStatusTempoComercial->Elevado());
}

bool TfrmPrincipal::AcaoPermitida()
{
    if (PageControl1->isEnabled())
        return true;
    // Even after a yes, the function returns false, so the key that asked is not carried out; the
    // next press acts.
    if (tavro::app::messages().confirm(QStringLiteral("O Sistema está em modo \"PAUSA\"\nDeseja ativar os controles?"), this))
        PageControl1->setEnabled(true);
    return false;
}

void TfrmPrincipal::BarraEspacoExecute()
{
    if (!AcaoPermitida())
        return;
    // A blank typed into a search box or the loose-text viewer is not the pause key.
    static const QStringList caixas = {QStringLiteral("MEBuscarMusicas1"),  QStringLiteral("MEBuscarMusicas2"),
                                       QStringLiteral("MEBuscarVinhetas1"), QStringLiteral("MEBuscarVinhetas2"),
                                       QStringLiteral("MEBuscarVinhetas3"), QStringLiteral("RE_Textos")};
    // focusWidget is null when no widget of the application has focus. Matching is by objectName.
    const QWidget* foco = QApplication::focusWidget();
    // The engine is always called and gets a flag saying whether the focus was in one of those
    // boxes.
    Nucleo.MotorBloco.BarraEspacoExecute(foco && caixas.contains(foco->objectName()));
}

void TfrmPrincipal::AvancarBlocoExecute()
{
    // F2 and F3 also need the block list enabled.
    if (AcaoPermitida() && PageControl1->isEnabled() && LBBreak->isEnabled())
        Nucleo.MotorBloco.AvancarBlocoExecute();
}

void TfrmPrincipal::VoltarBlocoExecute()
{
    if (AcaoPermitida() && PageControl1->isEnabled() && LBBreak->isEnabled())
        Nucleo.MotorBloco.VoltarBlocoExecute();
}

void TfrmPrincipal::EnterExecute()
{
    if (AcaoPermitida())
        Nucleo.MotorBloco.EnterBloco();
}

void TfrmPrincipal::StopComercialExecute()
{
    if (AcaoPermitida())
        SBStopComercialClick();
}
