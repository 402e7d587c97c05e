// Drag and drop between the player's lists, in this process only: a drag carries its own source
// tag and the key of the row it took (private MIME type), so a later drag can never repeat an
// earlier one; none starts from a row without a key. The drop row is the row under the pointer
// (the target's current row when the pointer is below the last row).
#include "player/ui/TavroPlay.h"

#include "platform/app/Messages.h"
#include "player/engine/U_Nucleo.h"
#include "player/ui/FiltroTeclas.h"
#include "shared/DBGridCorvel.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>

namespace {

const QString kTipoArraste = QStringLiteral("application/x-tavro-arraste");

// Returns 0 for an inactive dataset or for a row outside those fetched, for example row -1.
// Callers treat 0 as "no key".
int chaveDe(const Dataset& q, int linha, const char* campo)
{
    if (!q.isActive() || linha < 0 || linha >= q.fetchedCount())
        return 0;
    return q.valueAt(linha, q.fieldIndex(QLatin1String(campo))).toInt();
}

// The catalogue row a drag took becomes its list's current row.
bool tomaFonte(Dataset& q, const char* campo, int chave)
{
    // locate moves the dataset's cursor. A false result, when the dataset is inactive or the key
    // is not found, stops the insert chained after it with &&.
    return q.isActive() && q.locate(QLatin1String(campo), chave);
}

} // namespace

QMimeData* TfrmPrincipal::DadosArraste(const QString& origem, int chave)
{
    // The payload is the origin tag, a newline and the key, in UTF-8, for example "MUSICAS\n42".
    auto* dados = new QMimeData;
    dados->setData(kTipoArraste, (origem + u'\n' + QString::number(chave)).toUtf8());
    return dados;
}

std::optional<std::pair<QString, int>> TfrmPrincipal::LeArraste(const QMimeData* dados)
{
    if (!dados || !dados->hasFormat(kTipoArraste))
        return std::nullopt;
    // value(1) yields an empty string when there is no second part, so toInt fails instead of
    // reading out of range.
    const QStringList partes = QString::fromUtf8(dados->data(kTipoArraste)).split(u'\n');
    bool ok = false;
    const int chave = partes.value(1).toInt(&ok);
    // For example, "AREA\n7" gives ("AREA", 7), while "AREA\nx", "AREA\n0" and any payload with a
    // third line give nothing.
    if (partes.size() != 2 || !ok || chave == 0)
        return std::nullopt;
    return std::make_pair(partes[0], chave);
}

void TfrmPrincipal::LigaArraste()
{
    struct Fonte {
        TDBGridCorvel* grade;
        const char* origem;
        Dataset* ds;
        const char* campo;
    };
    // The rundown's music and jingle grids read the same datasets as the catalogues but carry
    // their own tags. SoltaNoRoteiro takes the ROTEIRO tags and SoltaNaGrade takes the others.
    const QList<Fonte> fontes = {
        {DBGridMusicas, "MUSICAS", &DM1.Q_Musicas, "MUS_CODIGO"},
        {DBGridVinhetas, "VINHETAS", &DM1.Q_Vinhetas, "VIN_CODIGO"},
        {DBGridArea, "AREA", &DM1.Q_Area, "ARE_CODIGO"},
        {DBGridComercial, "COMERCIAL", &DM1.Q_Comercial, "COM_CODIGO"},
        {DBGridComercialRoteiro, "COMERCIALROTEIRO", &DM1.Q_ComercialRoteiro, "COM_CODIGO"},
        {DBGridMusicasRoteiro, "MUSICASROTEIRO", &DM1.Q_Musicas, "MUS_CODIGO"},
        {DBGridVinhetasRoteiro, "VINHETASROTEIRO", &DM1.Q_Vinhetas, "VIN_CODIGO"},
    };
    for (const Fonte& f : fontes) {
        // ds and campo are copied into the lambda because f is a loop reference that does not
        // outlive the loop.
        const Dataset* ds = f.ds;
        const char* campo = f.campo;
        FonteArraste(f.grade, QLatin1String(f.origem), [ds, campo](int linha) { return chaveDe(*ds, linha, campo); },
                     [this, o = QLatin1String(f.origem)](int chave) { return PodeArrastarDe(o, chave); });
    }
    for (TDBGridCorvel* alvo : {DBGridArea, DBGridComercial, DBGridComercialRoteiro, DBGridMusicas, DBGridVinhetas,
                                DBGridMusicasRoteiro, DBGridVinhetasRoteiro}) {
        // Item views deliver drag events to their viewport, so the viewport also accepts drops and
        // carries the filter.
        alvo->setAcceptDrops(true);
        alvo->viewport()->setAcceptDrops(true);
        alvo->viewport()->installEventFilter(new FiltroEventos(alvo, [this, alvo](QEvent* e) {
            // Enter and move are accepted only for payloads LeArraste can read. Returning true
            // consumes the event; other drags fall through to the view.
            if (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove) {
                auto* d = static_cast<QDropEvent*>(e);
                if (!LeArraste(d->mimeData()))
                    return false;
                d->acceptProposedAction();
                return true;
            }
            if (e->type() != QEvent::Drop)
                return false;
            return SoltaEvento(alvo, static_cast<QDropEvent*>(e));
        }));
    }
}

void TfrmPrincipal::FonteArraste(TDBGridCorvel* g, const QString& origem, std::function<int(int)> chave,
                                 std::function<bool(int)> pode)
{
    // The state sits behind shared_ptr because the lambda captures by value; the copies share one
    // start point and one row across events.
    auto inicio = std::make_shared<QPoint>();
    auto linha = std::make_shared<int>(-1);
    g->viewport()->installEventFilter(new FiltroEventos(g, [=](QEvent* e) {
        if (e->type() == QEvent::MouseButtonPress) {
            auto* m = static_cast<QMouseEvent*>(e);
            *inicio = m->position().toPoint();
            *linha = m->button() == Qt::LeftButton ? g->indexAt(*inicio).row() : -1;
        } else if (e->type() == QEvent::MouseMove) {
            auto* m = static_cast<QMouseEvent*>(e);
            // For example, with a start distance of 10, a move 4 right and 5 down (Manhattan
            // length 9) starts nothing.
            if (!(m->buttons() & Qt::LeftButton) || *linha < 0
                || (m->position().toPoint() - *inicio).manhattanLength() < QApplication::startDragDistance())
                return false;
            // The row is cleared before the drag, so one press gives at most one drag. A row with
            // key 0, or one PodeArrastarDe refuses, starts nothing but still consumes the move.
            const int k = chave(*linha);
            *linha = -1;
            if (k != 0 && (!pode || pode(k))) {
                auto* drag = new QDrag(g);
                drag->setMimeData(DadosArraste(origem, k));
                // Move and copy are both offered, with move as the default. exec runs until the
                // drop ends.
                drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
            }
            return true;
        }
        return false;
    }));
}

void TfrmPrincipal::FonteArraste(TDBGridCorvel* grade, const QString& origem, const Dataset& ds, const char* campo)
{
    // Here pode is left empty, so every non-zero key may be dragged. ds is captured by reference
    // and must outlive the grid's filter.
    FonteArraste(grade, origem, [&ds, campo](int linha) { return chaveDe(ds, linha, campo); });
}

bool TfrmPrincipal::SoltaEvento(TDBGridCorvel* alvo, QDropEvent* d)
{
    const auto arraste = LeArraste(d->mimeData());
    if (!arraste)
        return false;
    // The drop is accepted before it is handled, so an insert or move that fails still counts as
    // an accepted drop.
    d->acceptProposedAction();
    const QModelIndex i = alvo->indexAt(d->position().toPoint());
    // The drop row is the row under the pointer, or else the current row, or else -1, which
    // chaveDe turns into key 0.
    SoltaNaGrade(alvo, arraste->first, arraste->second,
                 i.isValid() ? i.row() : (alvo->currentIndex().isValid() ? alvo->currentIndex().row() : -1));
    return true;
}

bool TfrmPrincipal::PodeArrastarDe(const QString& origem, int chave) const
{
    if (chave == 0)
        return false;
    // Only the two block lists ask the edit engine. Every other origin may drag any non-zero key.
    if (origem == u"COMERCIAL")
        return Nucleo.Edicao.PodeArrastar(BlocoLista::De(DM1.Q_Comercial), chave);
    if (origem == u"COMERCIALROTEIRO")
        return Nucleo.Edicao.PodeArrastar(BlocoLista::Roteiro(DM1.Q_ComercialRoteiro), chave);
    return true;
}

bool TfrmPrincipal::SoltaNaGrade(TDBGridCorvel* alvo, const QString& origem, int chave, int linha)
{
    // fonte moves the catalogue cursor to the dragged row first. The InsereNaArea and
    // InsereNoBloco helpers run only when that succeeds.
    auto fonte = [chave](Dataset& q, const char* campo) { return tomaFonte(q, campo, chave); };
    if (alvo == DBGridArea) {
        // apos is the key of the drop row, or 0 when there is none.
        const int apos = chaveDe(DM1.Q_Area, linha, "ARE_CODIGO");
        if (origem == u"MUSICAS")
            return fonte(DM1.Q_Musicas, "MUS_CODIGO") && InsereNaArea(true, apos);
        if (origem == u"VINHETAS")
            return fonte(DM1.Q_Vinhetas, "VIN_CODIGO") && InsereNaArea(false, apos);
        if (origem == u"OUVINTES")
            return SoltaPedido(chave, true, apos);
        // A list row moved within the list is placed after apos and then reselected by its key.
        if (origem == u"AREA" && Nucleo.Edicao.MoveAreaApos(chave, apos)) {
            ReposicionaArea(chave);
            return true;
        }
        return false;
    }
    if (alvo == DBGridComercial) {
        // The block list's change handler stays quiet while the drop writes, on every way out.
        Nucleo.NoAr.AtualizandoBreak = true;
        struct Baixa {
            bool& f;
            ~Baixa() { f = false; }
        } baixa{Nucleo.NoAr.AtualizandoBreak};
        const int apos = chaveDe(DM1.Q_Comercial, linha, "COM_CODIGO");
        if (origem == u"MUSICAS")
            return fonte(DM1.Q_Musicas, "MUS_CODIGO") && InsereNoBloco(true, false, false, apos);
        if (origem == u"VINHETAS")
            return fonte(DM1.Q_Vinhetas, "VIN_CODIGO") && InsereNoBloco(false, false, true, apos);
        if (origem == u"OUVINTES")
            return SoltaPedido(chave, false, apos);
        if (origem == u"COMERCIAL") {
            if (!Nucleo.Edicao.MoveBlocoApos(BlocoLista::De(DM1.Q_Comercial), chave, apos))
                return false;
            ReposicionaBloco(chave);
            return true;
        }
        if (origem == u"MATERIAIS") {
            // The material insert returns the new row's key, or nothing on failure. Only a
            // returned key is reselected.
            const auto novo = Nucleo.Edicao.InsereMaterial(BlocoLista::De(DM1.Q_Comercial), chave, apos);
            if (novo)
                ReposicionaBloco(*novo);
            return bool(novo);
        }
        return false;
    }
    if (alvo == DBGridComercialRoteiro)
        return SoltaNoRoteiro(origem, chave, linha);
    // A catalogue grid takes the drop and does nothing with it.
    return false;
}

// The rundown tab's drops: its catalogues' rows with no file test and no permission, and its
// own rows moved; nothing while its block is the one busy on air.
bool TfrmPrincipal::SoltaNoRoteiro(const QString& origem, int chave, int linha)
{
    // apos comes from the rundown's own block dataset, not from the on-air one.
    const int apos = chaveDe(DM1.Q_ComercialRoteiro, linha, "COM_CODIGO");
    if (origem == u"MUSICASROTEIRO")
        return tomaFonte(DM1.Q_Musicas, "MUS_CODIGO", chave) && InsereNoRoteiro(true, false, apos);
    if (origem == u"VINHETASROTEIRO")
        return tomaFonte(DM1.Q_Vinhetas, "VIN_CODIGO", chave) && InsereNoRoteiro(false, false, apos);
    if (origem == u"COMERCIALROTEIRO" && Nucleo.Edicao.MoveBlocoApos(BlocoLista::Roteiro(DM1.Q_ComercialRoteiro), chave, apos)) {
        ReposicionaRoteiro(chave);
        return true;
    }
    return false;
}
