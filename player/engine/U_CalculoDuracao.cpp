/*
 * Measures the audio lengths of four lists and stores each as "MM:SS". Each public Calcula* call
 * reads its list's rows on the player's thread, turns them into items through itemDe, fills the
 * list's slot in varreduras_ and hands the items to inicia. inicia starts a worker that probes the
 * paths in order and posts each result back as a queued grava call, followed by one queued termina
 * call. grava gathers lengths and flushes them in batches through descarrega. termina frees the
 * slot, joins the worker, flushes the rest, stores or signals the total and re-reads the list on
 * show.
 */
#include "player/engine/U_CalculoDuracao.h"

#include "platform/db/Database.h"
#include "platform/media/Probe.h"
#include "platform/text/Duration.h"
#include "shared/U_Funcoes.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QMetaObject>
#include <QPointer>
#include <QSet>
#include <QSqlQuery>
#include <QThread>
#include <cmath>
#include <thread>

using tavro::text::Duration;

namespace {
// Name of the music list's pause row; such rows have no file and are left out of the scan.
const QString kLinhaPausa = QStringLiteral("= = = = = = = = PAUSA = = = = = = = =");

// What the worker found for a file.
constexpr double kSemArquivo = -2;   // missing: passed over without a word
constexpr double kIlegivel = -1;     // there but not audio: passed over and logged

// Pads with leading zeros to at least two digits; longer numbers stay whole, so 125 hours shows as
// "125".
QString duasCasas(qint64 v)
{
    return QString::number(v).rightJustified(2, QLatin1Char('0'));
}
} // namespace

// Zero and negative inputs, the worker's markers included, give 0, so a marker never adds to a
// total.
qint64 SegundosInteiros(double segundos)
{
    // The default rounding mode rounds halves to even.
    return segundos <= 0 ? 0 : qint64(std::nearbyint(segundos));
}

// Example: 754 seconds gives 12 minutes and 34 seconds, "12:34"; from 6000 seconds on, the minutes
// would need three digits, so the cap is returned.
QString TempoMmSs(qint64 segundos)
{
    if (segundos >= 100 * 60)
        return QStringLiteral("99:59");
    return duasCasas(segundos / 60) + QLatin1Char(':') + duasCasas(segundos % 60);
}

// Example: 90610 seconds gives 25 hours, 10 minutes, 10 seconds: "25:10:10".
QString TempoHhMmSs(qint64 segundos)
{
    return duasCasas(segundos / 3600) + QLatin1Char(':') + duasCasas(segundos % 3600 / 60) + QLatin1Char(':')
           + duasCasas(segundos % 60);
}

// One running scan, owned by its list's slot. The worker reads only parar and its own copy of the
// paths; every other field is touched on the player's thread by grava, descarrega and termina.
struct TCalculoDuracao::Varredura {
    Lista lista;
    QList<Item> itens;
    // The block and day picked at the start; termina writes the total there, whatever block is on
    // show by then.
    QString bloco;
    QDate data;
    qint64 medidos = 0;       // whole seconds measured (block and music list)
    qint64 gravados = 0;      // seconds already recorded (music list)
    bool perfil = false;      // jingles: the open profile's rows, not the catalogue's
    // Results handled so far, stored or passed over: the count sent in Progresso.
    int feitos = 0;
    int lidos = 0;            // files measured
    QList<std::pair<int, QString>> pendentes; // lengths measured, not yet written (key, "MM:SS")
    // Only the first unreadable file of a scan is logged; later ones are passed over silently.
    bool falhaRegistrada = false;
    // Atomic because Para sets it on the player's thread while the worker checks it between files.
    std::atomic<bool> parar{false};
    std::thread trabalhador;
};

// The data module is held by reference, so it must outlive this object.
TCalculoDuracao::TCalculoDuracao(TDM1& dm, MediaPaths caminhos, tavro::fs::PathMap mapa, QObject* parent)
    : QObject(parent), dm_(dm), caminhos_(std::move(caminhos)), mapa_(std::move(mapa))
{
}

// Stops and joins every running worker before the slots are freed, so no thread is left running.
TCalculoDuracao::~TCalculoDuracao()
{
    for (auto& v : varreduras_)
        if (v) {
            v->parar = true;
            if (v->trabalhador.joinable())
                v->trabalhador.join();
        }
}

// "M" rows resolve as songs using the drive, "E" rows map their full Windows name to a Linux path,
// and every other type resolves as a commercial file. An unresolved path leaves caminho empty, so
// the worker passes the row over as missing. Every branch returns an item.
std::optional<TCalculoDuracao::Item> TCalculoDuracao::itemDe(const QString& tipo, const QString& dispositivo,
                                                             const QString& extensao, const QString& drive,
                                                             const QString& nomeCompleto, int codigo) const
{
    Item item;
    item.codigo = codigo;
    std::optional<MediaPath> p;
    if (tipo == QLatin1String("M"))
        p = caminhos_.song(drive, dispositivo, extensao);
    else if (tipo == QLatin1String("E")) {
        item.windows = nomeCompleto;
        if (const std::optional<QString> l = mapa_.toLinux(nomeCompleto))
            item.caminho = *l;
        return item;
    } else
        p = caminhos_.commercial(dispositivo, extensao);
    if (p) {
        item.caminho = p->path;
        item.windows = p->windows;
    }
    return item;
}

// The slot is emptied at the very start of termina, so inside BlocoCalculado or Terminou handlers
// the list already counts as free and a new scan may start.
bool TCalculoDuracao::Calculando(Lista lista) const
{
    return varreduras_[int(lista)] != nullptr;
}

// Only sets the flag: the worker stops before its next file, and termina still runs and flushes
// what was already measured.
void TCalculoDuracao::Para(Lista lista)
{
    if (auto& v = varreduras_[int(lista)])
        v->parar = true;
}

// Spins the event loop in 20 ms slices so the queued grava and termina calls can run; returns at
// once when the list is idle.
void TCalculoDuracao::Aguarda(Lista lista)
{
    while (Calculando(lista))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

bool TCalculoDuracao::CalculaBloco(const QString& bloco, const QDate& data)
{
    // Refused while any block scan runs, whichever block it measures.
    if (Calculando(Lista::Bloco))
        return false;
    QList<Item> itens;
    QSqlQuery q = dm_.DB_Corvel.exec(
        QStringLiteral("SELECT COM_CODIGO, COM_TIPO, COM_DISPOSITIVO, COM_EXTENSAO, COM_DRIVE FROM TB_COMERCIAL "
                       "WHERE COM_BREAK = :B AND COM_DATA = :D ORDER BY COM_ORDEM, COM_CODIGO DESC"),
        {{QStringLiteral("B"), bloco}, {QStringLiteral("D"), QDateTime(data, QTime(0, 0))}});
    bool linhas = false;
    while (q.next()) {
        linhas = true;
        const QString tipo = q.value(1).toString().trimmed();
        // Live texts have no audio of their own.
        if (tipo == QLatin1String("T"))
            continue;
        // Every type other than "M" and "T" resolves as a commercial.
        if (auto i = itemDe(tipo == QLatin1String("M") ? tipo : QStringLiteral("C"), q.value(2).toString().trimmed(),
                            q.value(3).toString().trimmed(), q.value(4).toString().trimmed(), {}, q.value(0).toInt()))
            itens << *i;
    }
    // A block whose rows are all live texts still starts a scan with no items; termina then leaves
    // the stored duration alone, since lidos stays 0.
    if (!linhas)
        return false;
    auto v = std::make_unique<Varredura>();
    v->bloco = bloco;
    v->data = data;
    // The slot is filled before inicia, which reads the Varredura from it.
    varreduras_[int(Lista::Bloco)] = std::move(v);
    return inicia(Lista::Bloco, itens);
}

bool TCalculoDuracao::CalculaArea()
{
    if (Calculando(Lista::Area))
        return false;
    QSqlQuery q = dm_.DB_Corvel.exec(
        QStringLiteral("SELECT ARE_CODIGO, ARE_TIPO, ARE_DISPOSITIVO, ARE_EXTENSAO, ARE_DRIVE, ARE_NOMECOMPLETO, "
                       "ARE_TEMPO, ARE_NOME FROM TB_AREA ORDER BY ARE_ORDEM, ARE_CODIGO DESC"));
    bool linhas = false;
    qint64 gravados = 0;
    QList<Item> itens;
    while (q.next()) {
        linhas = true;
        // Rows with a stored duration are not measured again; their seconds go to gravados so the
        // total still covers them.
        const QString tempo = q.value(6).toString().trimmed();
        if (!tempo.isEmpty()) {
            // A recorded duration counts as it is; one that is no time counts zero.
            gravados += Duration::fromMmSs(tempo).value_or(Duration()).seconds();
            continue;
        }
        if (q.value(7).toString() == kLinhaPausa)
            continue;
        const QString tipo = q.value(1).toString().trimmed();
        // Only jingle, song and "E" rows have files; any other type is skipped.
        if (tipo != QLatin1String("V") && tipo != QLatin1String("M") && tipo != QLatin1String("E"))
            continue;
        if (auto i = itemDe(tipo, q.value(2).toString().trimmed(), q.value(3).toString().trimmed(),
                            q.value(4).toString().trimmed(), q.value(5).toString().trimmed(), q.value(0).toInt()))
            itens << *i;
    }
    if (!linhas)
        return false;
    auto v = std::make_unique<Varredura>();
    v->gravados = gravados;
    varreduras_[int(Lista::Area)] = std::move(v);
    return inicia(Lista::Area, itens);
}

namespace {
// Example: {12, 7, 12} gives "12,7,12"; a repeated key is harmless in an IN list.
QString emLista(const QList<int>& codigos)
{
    QStringList l;
    for (int c : codigos)
        l << QString::number(c);
    return l.join(QLatin1Char(','));
}
// Keys per statement, well under the database's limit on an IN list.
constexpr qsizetype kChavesPorConsulta = 500;
} // namespace

bool TCalculoDuracao::CalculaVinhetas(const QList<int>& codigos, bool perfil)
{
    return catalogo(Lista::Vinhetas, codigos, perfil);
}

bool TCalculoDuracao::CalculaMusicas(const QList<int>& codigos)
{
    return catalogo(Lista::Musicas, codigos, false);
}

bool TCalculoDuracao::catalogo(Lista lista, const QList<int>& codigos, bool perfil)
{
    if (Calculando(lista))
        return false;
    const bool musicas = lista == Lista::Musicas;
    // The column prefix, so the same ORDER BY and WHERE text serves both tables.
    const QString chave = musicas ? QStringLiteral("MUS_") : QStringLiteral("VIN_");
    // Keys are integers read from the list itself, joined as numbers: nothing typed reaches the SQL.
    const QString selecao =
        musicas ? QStringLiteral("SELECT MUS_CODIGO, MUS_DISPOSITIVO, MUS_EXTENSAO, MUS_DRIVE FROM TB_MUSICAS")
                : QStringLiteral("SELECT VIN_CODIGO, VIN_DISPOSITIVO, VIN_EXTENSAO, '' FROM %1")
                      .arg(perfil ? QStringLiteral("TB_PERFILVINHETAS") : QStringLiteral("TB_VINHETAS"));
    // Reads the four columns by position, the same for both tables.
    auto item = [&](const QSqlQuery& q) {
        return itemDe(musicas ? QStringLiteral("M") : QStringLiteral("V"), q.value(1).toString().trimmed(),
                      q.value(2).toString().trimmed(), q.value(3).toString().trimmed(), {}, q.value(0).toInt());
    };
    QList<Item> itens;
    // No keys: every row of the table, ordered by the DISPOSITIVO column.
    if (codigos.isEmpty()) {
        QSqlQuery q = dm_.DB_Corvel.exec(selecao + QStringLiteral(" ORDER BY %1DISPOSITIVO").arg(chave));
        while (q.next())
            if (auto i = item(q))
                itens << *i;
    } else {
        // The rows as the list gives them, each once.
        QHash<int, Item> porCodigo;
        // Example: 1200 keys are read in three statements, of 500, 500 and 200 keys.
        for (qsizetype n = 0; n < codigos.size(); n += kChavesPorConsulta) {
            QSqlQuery q = dm_.DB_Corvel.exec(
                selecao + QStringLiteral(" WHERE %1CODIGO IN (%2)").arg(chave, emLista(codigos.mid(n, kChavesPorConsulta))));
            while (q.next())
                if (auto i = item(q))
                    porCodigo.insert(i->codigo, *i);
        }
        // Keys with no row are dropped, and a key given twice is measured once, at its first
        // place.
        QSet<int> vistos;
        for (int c : codigos)
            if (porCodigo.contains(c) && !vistos.contains(c)) {
                vistos.insert(c);
                itens << porCodigo.value(c);
            }
    }
    // With nothing to measure the slot stays empty, so Calculando stays false.
    if (itens.isEmpty())
        return false;
    varreduras_[int(lista)] = std::make_unique<Varredura>();
    varreduras_[int(lista)]->perfil = perfil;
    return inicia(lista, itens);
}

// The worker gets its own copy of the paths and never reads itens. The Varredura pointer stays
// valid for it because termina, which frees it, is posted after the last grava and joins the
// thread first.
bool TCalculoDuracao::inicia(Lista lista, QList<Item> itens)
{
    Varredura* v = varreduras_[int(lista)].get();
    v->lista = lista;
    v->itens = std::move(itens);
    QStringList caminhos;
    for (const Item& i : v->itens)
        caminhos << i.caminho;
    // The queued calls run on this object's thread in the order they were posted, so every grava
    // of the scan runs before its termina.
    v->trabalhador = std::thread([this, v, caminhos, lista] {
        for (int n = 0; n < caminhos.size() && !v->parar; ++n) {
            const QString& c = caminhos[n];
            double s = kSemArquivo;
            // Empty paths and paths that are not files get kSemArquivo without calling the probe.
            if (!c.isEmpty() && QFileInfo(c).isFile())
                s = tavro::media::exactDuration(c);
            QMetaObject::invokeMethod(this, [this, v, n, s] { grava(*v, n, s); }, Qt::QueuedConnection);
        }
        // Posted after a stop as well, so every scan ends in termina.
        QMetaObject::invokeMethod(this, [this, lista] { termina(lista); }, Qt::QueuedConnection);
    });
    // The worker's results are queued, so this first progress report still comes before any of
    // them.
    emit Progresso(lista, 0, int(v->itens.size()));
    return true;
}

void TCalculoDuracao::grava(Varredura& v, int indice, double segundos)
{
    // Every result counts toward progress, whether it is stored or not.
    ++v.feitos;
    const Item& item = v.itens[indice];
    if (v.parar) {
        // Stopped: lengths measured after the stop are not stored.
    } else if (segundos == kSemArquivo) {
        // Missing files are passed over and add nothing.
    } else if (segundos < 0) {
        if (!v.falhaRegistrada) {
            v.falhaRegistrada = true;
            GravaErroLog(QStringLiteral("Tavro Play (Locução)"), QStringLiteral("Locutor"),
                         QStringLiteral("O arquivo %1 não pôde ser aberto para medir a duração; a medição seguiu sem ele.")
                             .arg(item.windows.isEmpty() ? item.caminho : item.windows),
                         QStringLiteral("GravaTempoCalculado"), QStringLiteral("Arquivo de áudio"));
        }
    } else {
        // Example: 183.5 seconds rounds to 184 and is stored as "03:04".
        const qint64 s = SegundosInteiros(segundos);
        const QString tempo = TempoMmSs(s);
        v.medidos += s;
        ++v.lidos;
        v.pendentes.append({item.codigo, tempo});
        emit TempoGravado(v.lista, item.codigo, tempo);
        // Written in batches: one commit per file would cost more than measuring it.
        if (v.pendentes.size() >= 50)
            descarrega(v);
    }
    emit Progresso(v.lista, v.feitos, int(v.itens.size()));
}

void TCalculoDuracao::descarrega(Varredura& v)
{
    if (v.pendentes.isEmpty())
        return;
    // Indexed by the Lista value, so this order must follow the enum: Bloco, Area, Vinhetas,
    // Musicas.
    static const char* const sqls[] = {
        "UPDATE TB_COMERCIAL SET COM_TEMPO = :T WHERE COM_CODIGO = :C",
        "UPDATE TB_AREA SET ARE_TEMPO = :T WHERE ARE_CODIGO = :C",
        "UPDATE TB_VINHETAS SET VIN_TEMPO = :T WHERE VIN_CODIGO = :C",
        "UPDATE TB_MUSICAS SET MUS_TEMPO = :T WHERE MUS_CODIGO = :C",
    };
    try {
        tavro::db::Transaction t(dm_.DB_Corvel);
        // perfil is set only by jingle scans, so the profile table replaces the catalogue only for
        // them.
        const QString sql = v.perfil ? QStringLiteral("UPDATE TB_PERFILVINHETAS SET VIN_TEMPO = :T WHERE VIN_CODIGO = :C")
                                     : QString::fromLatin1(sqls[int(v.lista)]);
        for (const auto& [codigo, tempo] : v.pendentes)
            dm_.DB_Corvel.exec(sql,
                               {{QStringLiteral("T"), tempo}, {QStringLiteral("C"), codigo}});
        t.commit();
    } catch (const std::exception& e) {
        GravaErroLog(QStringLiteral("Tavro Play (Locução)"), QStringLiteral("Locutor"), QString::fromStdString(e.what()),
                     QStringLiteral("GravaTempoCalculado"), QStringLiteral("Banco de dados"));
    }
    // Cleared after success and failure alike, so a failed batch is not retried with the next one.
    v.pendentes.clear();
}

namespace {
// The list on show read again, standing where it stood.
void releia(Dataset& ds)
{
    // Only a list in browse state is re-read; a list being edited keeps its pending changes.
    if (ds.isActive() && ds.state() == tavro::db::DatasetState::Browse)
        ds.refresh();
}
} // namespace

void TCalculoDuracao::termina(Lista lista)
{
    // Taking the Varredura out first frees the list, and makes a second termina for it do nothing.
    std::unique_ptr<Varredura> v = std::move(varreduras_[int(lista)]);
    if (!v)
        return;
    if (v->trabalhador.joinable())
        v->trabalhador.join();
    // Flushed before the total and the re-reads, so the refreshed lists show the new lengths.
    descarrega(*v);
    switch (lista) {
    case Lista::Bloco: {
        QString total;
        // Nothing measured: the stored duration stays (an all-zero one marks a block played).
        if (v->lidos > 0) {
            // Example: lengths of 30, 45 and 15 seconds give 90, stored as "00:01:30".
            total = TempoHhMmSs(v->medidos);
            try {
                dm_.DB_Corvel.exec(QStringLiteral("UPDATE TB_BREAK SET BREAK_DURACAO = :T WHERE BREAK_BREAK = :B AND "
                                                  "BREAK_DATA = :D"),
                                   {{QStringLiteral("T"), total}, {QStringLiteral("B"), v->bloco},
                                    {QStringLiteral("D"), QDateTime(v->data, QTime(0, 0))}});
            } catch (const std::exception& e) {
                GravaErroLog(QStringLiteral("Tavro Play (Locução)"), QStringLiteral("Locutor"),
                             QString::fromStdString(e.what()), QStringLiteral("CalculaBloco"),
                             QStringLiteral("Banco de dados"));
                // A failed write is reported as an empty total, as if nothing had been stored.
                total.clear();
            }
        }
        // Both commercial views are re-read.
        releia(dm_.Q_ComercialRoteiro);
        releia(dm_.Q_Comercial);
        emit BlocoCalculado(v->bloco, v->data, total);
        break;
    }
    case Lista::Area:
        releia(dm_.Q_Area);
        // Stored durations are added to the ones measured now, so the total covers the whole list;
        // it is only signalled, never stored.
        emit AreaCalculada(TempoHhMmSs(v->medidos + v->gravados));
        break;
    case Lista::Vinhetas:
        releia(dm_.Q_Vinhetas);
        break;
    case Lista::Musicas:
        releia(dm_.Q_Musicas);
        break;
    }
    emit Terminou(lista);
}
