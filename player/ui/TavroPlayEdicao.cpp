// The announcer's edits of the music list and of the block: the insert keys and double-clicks,
// Delete, Ctrl+Up/Down, the popups' "Excluir" and "Reordenar", delete-all. The nucleus's list
// editor does the work on keys; the window positions its own lists afterwards.
#include "player/ui/TavroPlay.h"
#include "player/ui/FiltroTeclas.h"

#include "player/engine/U_Nucleo.h"
#include "shared/DBGridCorvel.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

namespace {

// Returns the current row's key, or 0 when the dataset is closed, empty or past its end. The
// callers treat 0 as "no row".
int codigoAtual(const Dataset& q, const char* campo)
{
    return q.isActive() && !q.isEmpty() && !q.eof() ? q.asInteger(QLatin1String(campo)) : 0;
}

// The list read again and standing on `codigo` (the first row when it is gone).
void reposiciona(Dataset& q, const char* campo, int codigo)
{
    if (!q.isActive())
        return;
    // The refresh rereads the list, and locate puts the cursor back on the row. A code of 0 or a
    // row that has gone leaves the cursor on the first row.
    q.refresh();
    if (codigo == 0 || !q.locate(QLatin1String(campo), codigo))
        q.first();
}

} // namespace

void TfrmPrincipal::LigaEdicao()
{
    // Each call creates the action through NovaAcao and stores it in the member passed by
    // reference.
    auto acao = [this](QAction*& a, const char* nome, const QKeySequence& tecla, void (TfrmPrincipal::*f)()) {
        a = NovaAcao(nome, tecla, f);
    };
    acao(InserirVinheta, "InserirVinheta", QKeySequence(Qt::Key_F7), &TfrmPrincipal::InserirVinhetaExecute);
    acao(InserirMusica, "InserirMusica", QKeySequence(Qt::Key_F8), &TfrmPrincipal::InserirMusicaExecute);
    acao(InserirVinhetaArea, "InserirVinhetaArea", QKeySequence(Qt::Key_F11), &TfrmPrincipal::InserirVinhetaAreaExecute);
    acao(InserirMusicaArea, "InserirMusicaArea", QKeySequence(Qt::Key_F12), &TfrmPrincipal::InserirMusicaAreaExecute);
    acao(InserirInicio, "InserirInicio", QKeySequence(Qt::Key_Home), &TfrmPrincipal::InserirInicioExecute);
    acao(MoveUp, "MoveUp", QKeySequence(Qt::CTRL | Qt::Key_Up), &TfrmPrincipal::MoveUpExecute);
    acao(MoveDown, "MoveDown", QKeySequence(Qt::CTRL | Qt::Key_Down), &TfrmPrincipal::MoveDownExecute);

    // The list the announcer works in follows the focus.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) {
        // Focus moving to any other widget leaves ListaAtiva as it was, so the last list used
        // stays the active one.
        if (agora == DBGridArea)
            ListaAtiva = QStringLiteral("AREA");
        else if (agora == DBGridComercial)
            ListaAtiva = QStringLiteral("COMERCIAL");
        else if (agora == DBGridComercialRoteiro)
            ListaAtiva = QStringLiteral("COMERCIALROTEIRO");
        else if (agora == DBGridMusicas || agora == DBGridMusicasRoteiro)
            ListaAtiva = QStringLiteral("MUSICAS");
        else if (agora == DBGridVinhetas || agora == DBGridVinhetasRoteiro)
            ListaAtiva = QStringLiteral("VINHETAS");
    });

    // Delete on the lists; Ctrl+Delete does the same and goes no further (the grid never deletes
    // a record of its own).
    auto apaga = [](QKeyEvent* e) {
        // The keypad flag is masked out, so the Delete key on the numeric pad counts like the main
        // one.
        return e->key() == Qt::Key_Delete && (e->modifiers() & ~Qt::KeypadModifier) <= Qt::ControlModifier;
    };
    // Returning true consumes the key, so the grid never sees a Delete that has been handled here.
    DBGridArea->installEventFilter(new FiltroTeclas(DBGridArea, [this, apaga](QKeyEvent* e) {
        if (!apaga(e))
            return false;
        // The key passes false for mesmoNoAr; the popup's "Excluir" passes true.
        DBGridAreaExclui(false);
        return true;
    }));
    DBGridComercial->installEventFilter(new FiltroTeclas(DBGridComercial, [this, apaga](QKeyEvent* e) {
        if (!apaga(e))
            return false;
        ExcluiItemBloco();
        return true;
    }));
    DBGridComercialRoteiro->installEventFilter(new FiltroTeclas(DBGridComercialRoteiro, [this, apaga](QKeyEvent* e) {
        if (!apaga(e))
            return false;
        ExcluiItemRoteiro();
        return true;
    }));
    for (TDBGridCorvel* g : {DBGridMusicas, DBGridVinhetas, DBGridMusicasRoteiro, DBGridVinhetasRoteiro,
                             DBGridVinhetasPerfil, DBGridPerfilVinhetas})
        g->installEventFilter(new FiltroTeclas(g, [](QKeyEvent* e) {
            // On the catalogue and profile grids, only Ctrl+Delete is swallowed, and it does
            // nothing. A plain Delete still reaches the grid.
            return e->key() == Qt::Key_Delete && e->modifiers().testFlag(Qt::ControlModifier);
        }));

    // Double-clicks: a catalogue row into the block; the stop row into the music list.
    connect(DBGridVinhetas, &QAbstractItemView::doubleClicked, this, [this] { InsereNoBloco(false, false, true); });
    // Unlike the jingle double-click, a music double-click passes false for horaCertaSemArquivo.
    connect(DBGridMusicas, &QAbstractItemView::doubleClicked, this, [this] { InsereNoBloco(true, false, false); });
    connect(DBGridArea, &QAbstractItemView::doubleClicked, this, [this] {
        // InsereMarcaPausa inserts after the current area row (code 0 when there is none) and
        // returns the code to stand on.
        ReposicionaArea(Nucleo.Edicao.InsereMarcaPausa(codigoAtual(DM1.Q_Area, "ARE_CODIGO")));
    });

    // The popups' edit items, in their places in the menus.
    auto menuItem = [](QMenu* menu, const char* nome) { return menu->findChild<QAction*>(QString::fromLatin1(nome)); };
    connect(menuItem(PMAbrirMusica, "ExcluirArea1"), &QAction::triggered, this, [this] { DBGridAreaExclui(true); });
    connect(menuItem(PMAbrirMusica, "ReordenarArea1"), &QAction::triggered, this, [this] {
        // The code is read before the reorder so the cursor can return to the same row after the
        // list is reread.
        const int k = codigoAtual(DM1.Q_Area, "ARE_CODIGO");
        Nucleo.Edicao.ReordenaArea();
        ReposicionaArea(k);
    });
    connect(menuItem(PMComercial, "Excluir1"), &QAction::triggered, this, &TfrmPrincipal::ExcluiItemBloco);
    connect(menuItem(PMComercial, "Reordenar1"), &QAction::triggered, this, [this] {
        const int k = codigoAtual(DM1.Q_Comercial, "COM_CODIGO");
        // The cursor is placed only when the editor reports that it reordered the list.
        if (Nucleo.Edicao.ReordenaBloco(BlocoLista::De(DM1.Q_Comercial)))
            ReposicionaBloco(k);
    });
    LigaArraste();
    LigaBusca();
    LigaRoteiro();
}

void TfrmPrincipal::ReposicionaArea(int codigo)
{
    reposiciona(DM1.Q_Area, "ARE_CODIGO", codigo);
    DBGridArea->viewport()->update();
}

void TfrmPrincipal::ReposicionaRoteiro(int codigo)
{
    reposiciona(DM1.Q_ComercialRoteiro, "COM_CODIGO", codigo);
    DBGridComercialRoteiro->viewport()->update();
}

void TfrmPrincipal::ReposicionaBloco(int codigo)
{
    reposiciona(DM1.Q_Comercial, "COM_CODIGO", codigo);
    DBGridComercial->viewport()->update();
    // Only the block's repositioning refreshes the rest of the screen; the area and the rundown
    // just repaint their grids.
    AtualizaTela();
}

// ---------------------------------------------------------------- inserts

bool TfrmPrincipal::InsereNoBloco(bool musica, bool noTopo, bool horaCertaSemArquivo, int apos)
{
    const auto item = ItemCatalogo::De(musica ? DM1.Q_Musicas : DM1.Q_Vinhetas,
                                       musica ? QStringLiteral("Mus") : QStringLiteral("Vin"));
    // There is nothing to insert when the catalogue has no current row, and music inserts also
    // need CFG_MUSICAS set to "S".
    if (!item || (musica && Configuracao(QStringLiteral("CFG_MUSICAS")) != QLatin1String("S")))
        return false;
    // Home puts the current jingle at the top with no file test.
    if (!noTopo && !Nucleo.Edicao.ArquivoExiste(*item, horaCertaSemArquivo))
        return false;
    // A non-negative apos is an explicit anchor; otherwise the new item goes after the block's
    // current row, or code 0 when the block is empty.
    const auto novo = Nucleo.Edicao.InsereItemLista(BlocoLista::De(DM1.Q_Comercial), *item,
                                                    apos >= 0 ? apos : codigoAtual(DM1.Q_Comercial, "COM_CODIGO"), noTopo);
    // The editor returns the new row's code only on success, and the cursor moves onto it.
    if (novo)
        ReposicionaBloco(*novo);
    return bool(novo);
}

bool TfrmPrincipal::InsereNaArea(bool musica, int apos)
{
    const auto item = ItemCatalogo::De(musica ? DM1.Q_Musicas : DM1.Q_Vinhetas,
                                       musica ? QStringLiteral("Mus") : QStringLiteral("Vin"));
    if (!item || (musica && Configuracao(QStringLiteral("CFG_MUSICAS")) != QLatin1String("S")))
        return false;
    // The file test is lenient for jingles (!musica) and strict for music, the same split the
    // double-clicks use.
    if (!Nucleo.Edicao.ArquivoExiste(*item, !musica))
        return false;
    // InsereItemArea returns the code to stand on directly, so every insert that passes the checks
    // reports true.
    ReposicionaArea(Nucleo.Edicao.InsereItemArea(*item, apos >= 0 ? apos : codigoAtual(DM1.Q_Area, "ARE_CODIGO")));
    return true;
}

void TfrmPrincipal::InserirVinhetaExecute()
{
    // Each insert key is ignored unless actions are allowed and the tab control is enabled.
    if (AcaoPermitida() && PageControl1->isEnabled())
        InsereNoBloco(false, false, false);
}

void TfrmPrincipal::InserirMusicaExecute()
{
    if (AcaoPermitida() && PageControl1->isEnabled())
        InsereNoBloco(true, false, false);
}

void TfrmPrincipal::InserirVinhetaAreaExecute()
{
    if (AcaoPermitida() && PageControl1->isEnabled())
        InsereNaArea(false);
}

void TfrmPrincipal::InserirMusicaAreaExecute()
{
    if (AcaoPermitida() && PageControl1->isEnabled())
        InsereNaArea(true);
}

void TfrmPrincipal::InserirInicioExecute()
{
    // On the on-air tab only while the block is idle (the engine refuses a busy block too); on the
    // rundown tab into its block; on any other tab nothing.
    if (!AcaoPermitida() || !PageControl1->isEnabled())
        return;
    if (PageControl1->currentWidget() == TabExecucao && Nucleo.NoAr.BlocoOcioso)
        InsereNoBloco(false, true, true);
    else if (PageControl1->currentWidget() == TabRoteiro)
        InsereNoRoteiroNoTopo();
}

// ---------------------------------------------------------------- deletes and moves

void TfrmPrincipal::ExcluiItemBloco()
{
    const auto proximo =
        Nucleo.Edicao.ExcluiItemBloco(BlocoLista::De(DM1.Q_Comercial), codigoAtual(DM1.Q_Comercial, "COM_CODIGO"));
    if (proximo)
        ReposicionaBloco(*proximo);
}

void TfrmPrincipal::DBGridAreaExclui(bool mesmoNoAr)
{
    const auto proximo = Nucleo.Edicao.ExcluiItemArea(codigoAtual(DM1.Q_Area, "ARE_CODIGO"), mesmoNoAr);
    if (proximo)
        ReposicionaArea(*proximo);
}

void TfrmPrincipal::SBExcluiTodosAreaClick()
{
    // Focus goes to the area grid only when it is visible on the on-air tab; otherwise it parks on
    // PFoco.
    const bool mostra = PageControl1->currentWidget() == TabExecucao && PFundoArea->isVisible();
    (mostra ? static_cast<QWidget*>(DBGridArea) : PFoco)->setFocus();
    Nucleo.Edicao.ExcluiTodosArea();
    if (EdCalcArea)
        EdCalcArea->setText(QStringLiteral("00:00:00"));
    // Code 0 leaves the emptied list standing on its first row.
    ReposicionaArea(0);
}

void TfrmPrincipal::MoveUpExecute()
{
    if (AcaoPermitida())
        MoveLinha(-1);
}

void TfrmPrincipal::MoveDownExecute()
{
    if (AcaoPermitida())
        MoveLinha(+1);
}

void TfrmPrincipal::MoveLinha(int sentido)
{
    if (ListaAtiva == QLatin1String("AREA")) {
        // The moved row keeps its code, so repositioning on k makes the cursor follow the row to
        // its new place.
        const int k = codigoAtual(DM1.Q_Area, "ARE_CODIGO");
        if (Nucleo.Edicao.MoveArea(k, sentido))
            ReposicionaArea(k);
    } else if (ListaAtiva == QLatin1String("COMERCIAL")) {
        const int k = codigoAtual(DM1.Q_Comercial, "COM_CODIGO");
        if (Nucleo.Edicao.MoveBloco(BlocoLista::De(DM1.Q_Comercial), k, sentido))
            ReposicionaBloco(k);
    } else if (ListaAtiva == QLatin1String("COMERCIALROTEIRO")) {
        // The rundown has its own move, which works against its own list.
        MoveNoRoteiro(sentido);
    }
}

// ---------------------------------------------------------------- the rundown tab's block
// Every edit goes through the list editor with the rundown's list, which it refuses while that
// block is the one busy on air; the tab's total goes with the edits.

bool TfrmPrincipal::InsereNoRoteiro(bool musica, bool noTopo, int apos)
{
    const auto item = ItemCatalogo::De(musica ? DM1.Q_Musicas : DM1.Q_Vinhetas,
                                       musica ? QStringLiteral("Mus") : QStringLiteral("Vin"));
    if (!item)
        return false;
    // The total is passed by pointer so the editor can update it, and it is written back whether
    // or not the insert succeeded.
    QString total = EdTotalBloco->text();
    const auto novo = Nucleo.Edicao.InsereItemLista(BlocoLista::Roteiro(DM1.Q_ComercialRoteiro), *item,
                                                    apos >= 0 ? apos : codigoAtual(DM1.Q_ComercialRoteiro, "COM_CODIGO"),
                                                    noTopo, &total);
    EdTotalBloco->setText(total);
    if (novo)
        ReposicionaRoteiro(*novo);
    return bool(novo);
}

void TfrmPrincipal::InsereNoRoteiroNoTopo()
{
    // Home on the rundown tab always inserts the current jingle at the top.
    InsereNoRoteiro(false, true);
}

void TfrmPrincipal::MoveNoRoteiro(int sentido)
{
    const int k = codigoAtual(DM1.Q_ComercialRoteiro, "COM_CODIGO");
    if (Nucleo.Edicao.MoveBloco(BlocoLista::Roteiro(DM1.Q_ComercialRoteiro), k, sentido))
        ReposicionaRoteiro(k);
}

void TfrmPrincipal::ExcluiItemRoteiro()
{
    QString total = EdTotalBloco->text();
    const auto proximo = Nucleo.Edicao.ExcluiItemBloco(BlocoLista::Roteiro(DM1.Q_ComercialRoteiro),
                                                       codigoAtual(DM1.Q_ComercialRoteiro, "COM_CODIGO"), &total);
    EdTotalBloco->setText(total);
    if (proximo)
        ReposicionaRoteiro(*proximo);
}

void TfrmPrincipal::ExcluiTipoRoteiro(const QString& tipo)
{
    // Focusing the grid also makes COMERCIALROTEIRO the active list, through the focusChanged
    // handler.
    DBGridComercialRoteiro->setFocus();
    // When the current row is among the ones deleted, reposiciona finds no match and falls back to
    // the first row.
    const int k = codigoAtual(DM1.Q_ComercialRoteiro, "COM_CODIGO");
    if (Nucleo.Edicao.ExcluiTipoBloco(BlocoLista::Roteiro(DM1.Q_ComercialRoteiro), tipo))
        ReposicionaRoteiro(k);
}
