/*
 * Carries out the announcer's edits of the music list (TB_AREA) and of one block's rows
 * (TB_COMERCIAL). Each command opens a transaction, commits it only at the end, then emits a
 * signal. Rows are read in display order by linhasArea or linhasBloco and found by key with
 * indice. ordemApos, renumera, move and moveApos then place them, keeping each Linha's order in
 * step with what they write. Block commands first check Editavel, BlocoOcupado and LinhaNoAr, and
 * inserts and deletes pass the item's duration through ajustaTotal and TotalAlterado into the
 * block total.
 */
#include "player/engine/U_EdicaoListas.h"

#include "platform/db/Database.h"
#include "platform/db/Dataset.h"
#include "player/engine/U_Decks.h"

#include <QFile>
#include <QSqlQuery>

using tavro::db::Dataset;
using tavro::db::Transaction;
using tavro::text::Duration;

namespace {

QVariant dataDe(const QDate& d)
{
    // Dates are bound as a timestamp at midnight, so a block's date compares equal to the stored
    // COM_DATA and BREAK_DATA values.
    return QDateTime(d, QTime(0, 0));
}

QVariantMap parBloco(const BlocoLista& b)
{
    // "T" fills the :T placeholder that linhasBloco adds when the list leaves out rows of that
    // kind; a query without that clause simply ignores it.
    return {{QStringLiteral("D"), dataDe(b.data)}, {QStringLiteral("B"), b.bloco}, {QStringLiteral("T"), QStringLiteral("T")}};
}

} // namespace

std::optional<ItemCatalogo> ItemCatalogo::De(const Dataset& fonte, const QString& prefixo)
{
    // An inactive or empty dataset, or one past its last row, yields nothing rather than an item
    // of empty fields.
    if (!fonte.isActive() || fonte.isEmpty() || fonte.eof())
        return std::nullopt;
    // A column the dataset lacks reads as an empty string, so a partial query still yields an
    // item.
    auto campo = [&](const QString& nome) {
        return fonte.hasField(nome) ? fonte.asString(nome) : QString();
    };
    // "Mus" and "mus" both become "MUS_", and only that prefix marks a song.
    const QString p = prefixo.toUpper() + u'_';
    ItemCatalogo i;
    i.dispositivo = campo(p + QStringLiteral("DISPOSITIVO"));
    i.nome = campo(p + QStringLiteral("NOME"));
    i.tempo = campo(p + QStringLiteral("TEMPO"));
    i.extensao = campo(p + QStringLiteral("EXTENSAO"));
    i.tipo = campo(p + QStringLiteral("TIPO"));
    i.musica = p == u"MUS_";
    if (i.musica) {
        // The song columns are read under fixed MUS_ names; a non-numeric MUS_CODIGO becomes 0
        // through toInt.
        i.nomeCompleto = campo(QStringLiteral("MUS_NOMECOMPLETO"));
        i.drive = campo(QStringLiteral("MUS_DRIVE"));
        i.interprete = campo(QStringLiteral("MUS_INTERPRETE"));
        i.compositor = campo(QStringLiteral("MUS_COMPOSITOR"));
        i.musCodigo = campo(QStringLiteral("MUS_CODIGO")).toInt();
    }
    return i;
}

BlocoLista BlocoLista::De(const Dataset& ds)
{
    BlocoLista b;
    b.bloco = ds.param(QStringLiteral("bloco")).toString();
    b.data = ds.param(QStringLiteral("data")).toDate();
    // The text filter is detected from the list's own SQL text. Only the exact spelling
    // "Com_Tipo<>:tipo", in any letter case and without spaces, sets semTextos.
    b.semTextos = ds.sql().join(u' ').contains(QStringLiteral("Com_Tipo<>:tipo"), Qt::CaseInsensitive);
    return b;
}

BlocoLista BlocoLista::Roteiro(const Dataset& ds)
{
    BlocoLista b = De(ds);
    b.roteiro = true;
    return b;
}

std::optional<QString> TotalAlterado(const QString& total, const QString& tempo, int sinal)
{
    const QString t = total.trimmed();
    // An empty or all-zero total belongs to a block already played, and editing it is refused.
    if (t.isEmpty() || t == u"00:00:00")
        return std::nullopt;
    const std::optional<Duration> atual = Duration::fromText(t);
    if (!atual)
        return std::nullopt;
    // An unparsable item duration counts as zero, so the total is still rewritten unchanged.
    const Duration item = Duration::fromMmSs(tempo).value_or(Duration());
    // Any sinal of 0 or above adds. For example, "00:10:00" with "03:30" and sinal -1 gives
    // "00:06:30". With "15:00" instead, the result drops below zero and is clamped to "00:00:00".
    Duration novo = sinal >= 0 ? *atual + item : *atual - item;
    // A total never goes below nothing.
    if (novo.seconds() < 0)
        novo = Duration();
    return novo.toHhMmSs();
}

TEdicaoListas::TEdicaoListas(TDM1& dm, TEstadoNoAr& noAr, MediaPaths caminhos, QObject* parent)
    : QObject(parent), dm_(dm), noAr_(noAr), caminhos_(std::move(caminhos))
{
}

QString TEdicaoListas::cfg(const char* campo) const
{
    const Dataset& c = dm_.TB_Configuracao;
    // The configuration is read from TB_Configuracao's current row; with no row, every setting
    // reads empty, so permission checks against "S" fail.
    if (!c.isActive() || c.isEmpty())
        return {};
    return c.asString(QLatin1String(campo)).trimmed();
}

bool TEdicaoListas::ArquivoExiste(const ItemCatalogo& item, bool horaCertaSemArquivo) const
{
    // Only a non-song named "HORA CERTA" is excused from having a file, and only when the caller
    // asks for it.
    if (horaCertaSemArquivo && !item.musica && item.nome.trimmed() == u"HORA CERTA")
        return true;
    const std::optional<MediaPath> p = item.musica ? caminhos_.song(item.drive, item.dispositivo, item.extensao)
                                                   : caminhos_.commercial(item.dispositivo, item.extensao);
    // A path that cannot be built counts as a missing file.
    return p && QFile::exists(p->path);
}

// ---------------------------------------------------------------- rows and orders

QList<TEdicaoListas::Linha> TEdicaoListas::linhasArea() const
{
    QList<Linha> l;
    QSqlQuery q = dm_.DB_Corvel.exec(
        QStringLiteral("SELECT ARE_CODIGO, ARE_ORDEM FROM TB_AREA ORDER BY ARE_ORDEM, ARE_CODIGO DESC"));
    while (q.next())
        l.append({q.value(0).toInt(), q.value(1).toDouble()});
    return l;
}

QList<TEdicaoListas::Linha> TEdicaoListas::linhasBloco(const BlocoLista& b) const
{
    QList<Linha> l;
    // With semTextos the same kind filter as the shown list applies, so indices and "the first
    // row" match what the announcer sees.
    QSqlQuery q = dm_.DB_Corvel.exec(QStringLiteral("SELECT COM_CODIGO, COM_ORDEM FROM TB_COMERCIAL "
                                                    "WHERE COM_DATA = :D AND COM_BREAK = :B ")
                                         + (b.semTextos ? QStringLiteral("AND COM_TIPO <> :T ") : QString())
                                         + QStringLiteral("ORDER BY COM_ORDEM, COM_CODIGO DESC"),
                                     parBloco(b));
    while (q.next())
        l.append({q.value(0).toInt(), q.value(1).toDouble()});
    return l;
}

int TEdicaoListas::indice(const QList<Linha>& l, int codigo)
{
    for (int i = 0; i < l.size(); ++i)
        if (l[i].codigo == codigo)
            return i;
    return -1;
}

void TEdicaoListas::renumera(QList<Linha>& l, bool area, const BlocoLista*)
{
    const QString sql = area ? QStringLiteral("UPDATE TB_AREA SET ARE_ORDEM = :O WHERE ARE_CODIGO = :C")
                             : QStringLiteral("UPDATE TB_COMERCIAL SET COM_ORDEM = :O WHERE COM_CODIGO = :C");
    for (int i = 0; i < l.size(); ++i) {
        // Only rows out of place are written. The local list is updated too, so later reads, such
        // as ordemApos's return or move's novaOrdem, see the new orders. Only rows in `l` are
        // touched; rows filtered out of the list keep their values.
        if (l[i].ordem == i + 1)
            continue;
        dm_.DB_Corvel.exec(sql, {{QStringLiteral("O"), double(i + 1)}, {QStringLiteral("C"), l[i].codigo}});
        l[i].ordem = i + 1;
    }
}

double TEdicaoListas::ordemApos(QList<Linha>& l, int depoisDe, bool area, const BlocoLista* b)
{
    const int i = indice(l, depoisDe);
    // An unknown row gives 0, so callers place the new row at order 1, at the top.
    if (i < 0)
        return 0;
    // A row after it with the same order would stay before the new row: renumber first.
    if (i + 1 < l.size() && l[i + 1].ordem <= l[i].ordem)
        renumera(l, area, b);
    // This reads the order after any renumbering, because renumera updated `l` in place.
    return l[i].ordem;
}

bool TEdicaoListas::move(QList<Linha> l, int codigo, int sentido, bool area, const BlocoLista* b)
{
    const int i = indice(l, codigo);
    const int j = i + sentido;
    if (i < 0 || j < 0 || j >= l.size())
        return false;
    // The row goes just past its neighbour in the direction of travel. For example, moving down
    // from orders 1, 2, 3 puts the row at 2.01, between the neighbour and 3.
    auto novaOrdem = [&] { return l[j].ordem + 0.01 * sentido; };
    // The place beyond the neighbour must stay beyond, or the row would tie with it or pass it.
    auto cabe = [&] {
        const int k = j + sentido;
        if (k < 0 || k >= l.size())
            return true;
        // For example, with orders 1, 2, 2.005, a down move would give 2.01 and pass the third
        // row, so the list is renumbered to 1, 2, 3 first.
        return sentido < 0 ? l[k].ordem < novaOrdem() : novaOrdem() < l[k].ordem;
    };
    // `l` is a copy renumbered in place, so novaOrdem below uses the fresh orders.
    if (!cabe() || l[j].ordem == l[i].ordem)
        renumera(l, area, b);
    const QString sql = area ? QStringLiteral("UPDATE TB_AREA SET ARE_ORDEM = :O WHERE ARE_CODIGO = :C")
                             : QStringLiteral("UPDATE TB_COMERCIAL SET COM_ORDEM = :O WHERE COM_CODIGO = :C");
    dm_.DB_Corvel.exec(sql, {{QStringLiteral("O"), novaOrdem()}, {QStringLiteral("C"), codigo}});
    return true;
}

bool TEdicaoListas::moveApos(QList<Linha> l, int codigo, int alvo, bool area, const BlocoLista* b)
{
    // A row dropped on itself, or a key not in the list, moves nothing.
    if (codigo == alvo || indice(l, codigo) < 0 || indice(l, alvo) < 0)
        return false;
    // The stored procedure is given alvo's exact order, and the moved row takes that order plus 1,
    // right after alvo. The row's old place is simply left empty.
    const double o = ordemApos(l, alvo, area, b);
    if (area) {
        dm_.DB_Corvel.executeProcedure(QStringLiteral("SP_ALTERAORDEMAREA"), {o});
        dm_.DB_Corvel.exec(QStringLiteral("UPDATE TB_AREA SET ARE_ORDEM = :O WHERE ARE_CODIGO = :C"),
                           {{QStringLiteral("O"), o + 1}, {QStringLiteral("C"), codigo}});
    } else {
        // For a block `b` must point to the list; the procedure is limited to its date and block.
        dm_.DB_Corvel.executeProcedure(QStringLiteral("SP_ALTERAORDECOMERCIAL"), {o, dataDe(b->data), b->bloco});
        dm_.DB_Corvel.exec(QStringLiteral("UPDATE TB_COMERCIAL SET COM_ORDEM = :O WHERE COM_CODIGO = :C"),
                           {{QStringLiteral("O"), o + 1}, {QStringLiteral("C"), codigo}});
    }
    return true;
}

// ---------------------------------------------------------------- the music list

int TEdicaoListas::InsereItemArea(const ItemCatalogo& item, int depoisDe)
{
    Transaction t(dm_.DB_Corvel);
    QList<Linha> l = linhasArea();
    // The rows after `depoisDe` are raised before the new key is drawn and the row is written at o
    // + 1; with depoisDe 0 that is order 1.
    const double o = ordemApos(l, depoisDe, true, nullptr);
    dm_.DB_Corvel.executeProcedure(QStringLiteral("SP_ALTERAORDEMAREA"), {o});
    const int codigo = int(dm_.DB_Corvel.generatorValue(QStringLiteral("GEN_AREA")));
    dm_.DB_Corvel.exec(
        QStringLiteral("INSERT INTO TB_AREA (ARE_CODIGO, ARE_DISPOSITIVO, ARE_NOME, ARE_TEMPO, ARE_EXTENSAO, ARE_TIPO, "
                       "ARE_ORDEM, ARE_DRIVE, ARE_INTERPRETE, ARE_COMPOSITOR, MUS_CODIGO) "
                       "VALUES (:C, :DISP, :NOME, :TEMPO, :EXT, :TIPO, :O, :DRIVE, :INT, :COMP, :MUS)"),
        {{QStringLiteral("C"), codigo},
         {QStringLiteral("DISP"), tavro::db::toStorage(item.dispositivo)},
         {QStringLiteral("NOME"), tavro::db::toStorage(item.musica ? item.nomeCompleto : item.nome)},
         {QStringLiteral("TEMPO"), tavro::db::toStorage(item.tempo)},
         {QStringLiteral("EXT"), tavro::db::toStorage(item.extensao)},
         {QStringLiteral("TIPO"), tavro::db::toStorage(item.tipo)},
         {QStringLiteral("O"), o + 1},
         {QStringLiteral("DRIVE"), item.musica ? tavro::db::toStorage(item.drive) : QVariant()},
         {QStringLiteral("INT"), item.musica ? tavro::db::toStorage(item.interprete) : QVariant()},
         {QStringLiteral("COMP"), item.musica ? tavro::db::toStorage(item.compositor) : QVariant()},
         {QStringLiteral("MUS"), item.musica ? QVariant(item.musCodigo) : QVariant()}});
    t.commit();
    emit AreaAlterada();
    return codigo;
}

int TEdicaoListas::InsereMarcaPausa(int depoisDe)
{
    // Placed like any insert, so that it lands right after its row whatever the orders around.
    Transaction t(dm_.DB_Corvel);
    QList<Linha> l = linhasArea();
    const double o = ordemApos(l, depoisDe, true, nullptr);
    dm_.DB_Corvel.executeProcedure(QStringLiteral("SP_ALTERAORDEMAREA"), {o});
    const int codigo = int(dm_.DB_Corvel.generatorValue(QStringLiteral("GEN_AREA")));
    dm_.DB_Corvel.exec(QStringLiteral("INSERT INTO TB_AREA (ARE_CODIGO, ARE_NOME, ARE_ORDEM) VALUES (:C, :N, :O)"),
                       {{QStringLiteral("C"), codigo}, {QStringLiteral("N"), kLinhaPausa}, {QStringLiteral("O"), o + 1}});
    t.commit();
    emit AreaAlterada();
    return codigo;
}

std::optional<int> TEdicaoListas::ExcluiItemArea(int codigo, bool mesmoNoAr)
{
    // While the list is idle no row counts as on air, so key 0 stands in the comparison.
    const int noAr = noAr_.AreaOciosa ? 0 : noAr_.CodigoAreaAtual;
    if (codigo == 0 || (!mesmoNoAr && codigo == noAr))
        return std::nullopt;
    Transaction t(dm_.DB_Corvel);
    // The rows are read before the delete, so the neighbours' keys below are still known.
    const QList<Linha> l = linhasArea();
    const int i = indice(l, codigo);
    if (i < 0)
        return std::nullopt;
    dm_.DB_Corvel.exec(QStringLiteral("DELETE FROM TB_AREA WHERE ARE_CODIGO = :C"), {{QStringLiteral("C"), codigo}});
    t.commit();
    emit AreaAlterada();
    // The list stands on the next row, else the previous, else 0. For example, deleting B from A,
    // B, C gives C, deleting C gives B, and deleting the only row gives 0.
    if (i + 1 < l.size())
        return l[i + 1].codigo;
    return i > 0 ? l[i - 1].codigo : 0;
}

void TEdicaoListas::ExcluiTodosArea()
{
    const int noAr = noAr_.AreaOciosa ? 0 : noAr_.CodigoAreaAtual;
    Transaction t(dm_.DB_Corvel);
    // While the list is idle the kept key is 0, so every row with a nonzero key goes.
    dm_.DB_Corvel.exec(QStringLiteral("DELETE FROM TB_AREA WHERE ARE_CODIGO <> :C"), {{QStringLiteral("C"), noAr}});
    t.commit();
    emit AreaAlterada();
}

bool TEdicaoListas::MoveArea(int codigo, int sentido)
{
    Transaction t(dm_.DB_Corvel);
    // When nothing moved, the transaction is left uncommitted and no signal is sent.
    if (!move(linhasArea(), codigo, sentido, true, nullptr))
        return false;
    t.commit();
    emit AreaAlterada();
    return true;
}

void TEdicaoListas::ReordenaArea()
{
    Transaction t(dm_.DB_Corvel);
    QList<Linha> l = linhasArea();
    renumera(l, true, nullptr);
    t.commit();
    emit AreaAlterada();
}

bool TEdicaoListas::MoveAreaApos(int codigo, int alvo)
{
    Transaction t(dm_.DB_Corvel);
    if (!moveApos(linhasArea(), codigo, alvo, true, nullptr))
        return false;
    t.commit();
    emit AreaAlterada();
    return true;
}

// ---------------------------------------------------------------- a block

bool TEdicaoListas::BlocoOcupado(const BlocoLista& b) const
{
    // Busy means the block engine is not idle and has this very block name and date loaded.
    return !noAr_.BlocoOcioso && b.bloco == noAr_.BlocoCarregado && b.data == noAr_.DiaBlocoCarregado;
}

bool TEdicaoListas::Editavel(const BlocoLista& b) const
{
    // Only the rundown list is locked; other lists of the busy block stay editable under the
    // row-on-air rules.
    return !(b.roteiro && BlocoOcupado(b));
}

bool TEdicaoListas::ExcluiTipoBloco(const BlocoLista& b, const QString& tipo)
{
    // A list with no block bound is refused. The delete covers every row of that kind in the
    // block, whatever the list filters.
    if (!Editavel(b) || b.bloco.isEmpty())
        return false;
    Transaction t(dm_.DB_Corvel);
    dm_.DB_Corvel.exec(QStringLiteral("DELETE FROM TB_COMERCIAL WHERE COM_DATA = :D AND COM_BREAK = :B AND COM_TIPO = :T"),
                       {{QStringLiteral("D"), dataDe(b.data)}, {QStringLiteral("B"), b.bloco}, {QStringLiteral("T"), tipo}});
    t.commit();
    emit BlocoAlterado();
    return true;
}

int TEdicaoListas::LinhaNoAr(const BlocoLista& b) const
{
    if (!BlocoOcupado(b))
        return 0;
    const QList<Linha> l = linhasBloco(b);
    // The engine deletes what has aired, so the first row shown is the item on air or the next one
    // due.
    return l.isEmpty() ? 0 : l.first().codigo;
}

QString TEdicaoListas::tipoBloco(int codigo) const
{
    // A missing row gives an empty kind, which passes only where the permission setting is "S".
    return dm_.DB_Corvel
        .scalar(QStringLiteral("SELECT COM_TIPO FROM TB_COMERCIAL WHERE COM_CODIGO = :C"), {{QStringLiteral("C"), codigo}})
        .toString()
        .trimmed();
}

void TEdicaoListas::GravaTotalBloco(const BlocoLista& b, const QString& total)
{
    dm_.DB_Corvel.exec(QStringLiteral("UPDATE TB_BREAK SET BREAK_DURACAO = :T WHERE BREAK_BREAK = :B AND BREAK_DATA = :D"),
                       {{QStringLiteral("T"), total}, {QStringLiteral("B"), b.bloco}, {QStringLiteral("D"), dataDe(b.data)}});
}

bool TEdicaoListas::ajustaTotal(const BlocoLista& b, const QString& tempo, int sinal, QString* total)
{
    // A blank duration leaves every total alone.
    if (tempo.trimmed().isEmpty())
        return false;
    // With no total given, the on-air state's shown total is changed and its duration kept in
    // step. Either way the new total is written to TB_BREAK.
    QString* alvo = total ? total : &noAr_.EdTempoTotal;
    const auto novo = TotalAlterado(*alvo, tempo, sinal);
    if (!novo)
        return false;
    *alvo = *novo;
    if (!total)
        noAr_.TempoTotalBloco = Duration::fromText(*novo).value_or(Duration());
    GravaTotalBloco(b, *novo);
    return true;
}

std::optional<int> TEdicaoListas::InsereItemLista(const BlocoLista& b, const ItemCatalogo& item, int depoisDe,
                                                  bool noTopo, QString* total)
{
    if (!Editavel(b))
        return std::nullopt;
    const bool ocupado = BlocoOcupado(b);
    // Nothing goes above the row on air.
    if (noTopo && ocupado)
        return std::nullopt;
    Transaction t(dm_.DB_Corvel);
    QList<Linha> l = linhasBloco(b);
    // `depoisDe` must be a row of the list even for a top insert, so an empty block takes nothing.
    if (indice(l, depoisDe) < 0)
        return std::nullopt;
    double o = 0;
    // A top insert uses order 0 and raises no rows, so it sorts before rows ordered from 1.
    if (!noTopo) {
        o = ordemApos(l, depoisDe, false, &b);
        dm_.DB_Corvel.executeProcedure(QStringLiteral("SP_ALTERAORDECOMERCIAL"), {o, dataDe(b.data), b.bloco});
        o += 1;
    }
    const int codigo = int(dm_.DB_Corvel.generatorValue(QStringLiteral("GEN_COMERCIAL")));
    dm_.DB_Corvel.exec(
        QStringLiteral("INSERT INTO TB_COMERCIAL (COM_CODIGO, COM_DATA, COM_BREAK, COM_DISPOSITIVO, COM_CLIENTE, "
                       "COM_TEMPO, COM_EXTENSAO, COM_TIPO, COM_ORDEM, COM_DRIVE, COM_INTERPRETE, COM_COMPOSITOR, "
                       "MUS_CODIGO) VALUES (:C, :D, :B, :DISP, :NOME, :TEMPO, :EXT, :TIPO, :O, :DRIVE, :INT, :COMP, :MUS)"),
        {{QStringLiteral("C"), codigo},
         {QStringLiteral("D"), dataDe(dm_.now().date())},
         {QStringLiteral("B"), b.bloco},
         {QStringLiteral("DISP"), tavro::db::toStorage(item.dispositivo)},
         {QStringLiteral("NOME"), tavro::db::toStorage(item.musica ? item.nomeCompleto : item.nome)},
         {QStringLiteral("TEMPO"), tavro::db::toStorage(item.tempo)},
         {QStringLiteral("EXT"), tavro::db::toStorage(item.extensao)},
         {QStringLiteral("TIPO"), tavro::db::toStorage(item.tipo)},
         {QStringLiteral("O"), o},
         {QStringLiteral("DRIVE"), item.musica ? tavro::db::toStorage(item.drive) : QVariant()},
         {QStringLiteral("INT"), item.musica ? tavro::db::toStorage(item.interprete) : QVariant()},
         {QStringLiteral("COMP"), item.musica ? tavro::db::toStorage(item.compositor) : QVariant()},
         {QStringLiteral("MUS"), item.musica ? QVariant(item.musCodigo) : QVariant()}});
    // The total is adjusted inside the transaction, so the stored duration and the new row are
    // committed together.
    const bool totalMudou = ajustaTotal(b, item.tempo, +1, total);
    t.commit();
    emit BlocoAlterado();
    if (totalMudou)
        emit RecarregaBreaks();
    return codigo;
}

std::optional<int> TEdicaoListas::ExcluiItemBloco(const BlocoLista& b, int codigo, QString* total)
{
    if (codigo == 0 || !Editavel(b) || codigo == LinhaNoAr(b))
        return std::nullopt;
    // Jingles ("V") and songs ("M") may always be deleted; other kinds need CFG_PERMISSAOCOMERCIAL
    // "S".
    const QString tipo = tipoBloco(codigo);
    if (tipo != u"V" && tipo != u"M" && cfg("CFG_PERMISSAOCOMERCIAL") != u"S")
        return std::nullopt;
    Transaction t(dm_.DB_Corvel);
    const QList<Linha> l = linhasBloco(b);
    const int i = indice(l, codigo);
    if (i < 0)
        return std::nullopt;
    // The duration is read before the delete so the total can be lowered by it.
    const QString tempo =
        dm_.DB_Corvel
            .scalar(QStringLiteral("SELECT COM_TEMPO FROM TB_COMERCIAL WHERE COM_CODIGO = :C"), {{QStringLiteral("C"), codigo}})
            .toString();
    dm_.DB_Corvel.exec(QStringLiteral("DELETE FROM TB_COMERCIAL WHERE COM_CODIGO = :C"), {{QStringLiteral("C"), codigo}});
    const bool totalMudou = ajustaTotal(b, tempo, -1, total);
    t.commit();
    emit BlocoAlterado();
    if (totalMudou)
        emit RecarregaBreaks();
    if (i + 1 < l.size())
        return l[i + 1].codigo;
    return i > 0 ? l[i - 1].codigo : 0;
}

bool TEdicaoListas::MoveBloco(const BlocoLista& b, int codigo, int sentido)
{
    if (!Editavel(b))
        return false;
    const QString tipo = tipoBloco(codigo);
    if (tipo != u"V" && tipo != u"M" && tipo != u"H" && cfg("CFG_PERMISSAOORDEMCOMERCIAL") != u"S")
        return false;
    Transaction t(dm_.DB_Corvel);
    const QList<Linha> l = linhasBloco(b);
    const int i = indice(l, codigo);
    // The row on air stays first: it does not move, and the next row does not move above it.
    if (BlocoOcupado(b) && (i == 0 || (i == 1 && sentido < 0)))
        return false;
    if (!move(l, codigo, sentido, false, &b))
        return false;
    t.commit();
    emit BlocoAlterado();
    return true;
}

bool TEdicaoListas::ReordenaBloco(const BlocoLista& b)
{
    // Renumbering is refused while the block is busy on any list, not only the rundown's.
    if (BlocoOcupado(b))
        return false;
    Transaction t(dm_.DB_Corvel);
    QList<Linha> l = linhasBloco(b);
    renumera(l, false, &b);
    t.commit();
    emit BlocoAlterado();
    return true;
}

bool TEdicaoListas::PodeArrastar(const BlocoLista& b, int codigo) const
{
    if (codigo == 0 || !Editavel(b) || codigo == LinhaNoAr(b))
        return false;
    const QString tipo = tipoBloco(codigo);
    return tipo == u"V" || tipo == u"M" || tipo == u"H" || cfg("CFG_PERMISSAOORDEMCOMERCIAL") == u"S";
}

bool TEdicaoListas::MoveBlocoApos(const BlocoLista& b, int codigo, int alvo)
{
    if (!PodeArrastar(b, codigo))
        return false;
    Transaction t(dm_.DB_Corvel);
    if (!moveApos(linhasBloco(b), codigo, alvo, false, &b))
        return false;
    t.commit();
    emit BlocoAlterado();
    return true;
}

std::optional<int> TEdicaoListas::InsereMaterial(const BlocoLista& b, int material, int depoisDe)
{
    QSqlQuery m = dm_.DB_Corvel.exec(
        QStringLiteral("SELECT MAT_DISPOSITIVO, MAT_CLIENTE, MAT_TEMPO, MAT_EXTENSAO, MAT_TIPO, MAT_DISP_RABICHO, "
                       "MAT_DISP_TRILHA, MAT_CONTRATO, MAT_NOMECLIENTE, MAT_ROTATIVIDADE, MAT_DIARIO "
                       "FROM TB_MATERIAIS WHERE MAT_CODIGO = :C"),
        {{QStringLiteral("C"), material}});
    // The material is looked up before the editability check and outside the transaction; an
    // unknown material gives nothing.
    if (!m.next() || !Editavel(b))
        return std::nullopt;
    const QString disp = m.value(0).toString().trimmed(), tipo = m.value(4).toString().trimmed();
    // A text ("T") is found by its device alone, any other kind by device and extension, and the
    // row goes in only when that file exists.
    const std::optional<MediaPath> arquivo =
        tipo == u"T" ? caminhos_.text(disp) : caminhos_.commercial(disp, m.value(3).toString().trimmed());
    if (!arquivo || !QFile::exists(arquivo->path))
        return std::nullopt;
    Transaction t(dm_.DB_Corvel);
    QList<Linha> l = linhasBloco(b);
    // Never above the row on air; an empty block takes it as its first row.
    if (!l.isEmpty() && indice(l, depoisDe) < 0)
        return std::nullopt;
    const double o = l.isEmpty() ? 0 : ordemApos(l, depoisDe, false, &b);
    if (!l.isEmpty())
        dm_.DB_Corvel.executeProcedure(QStringLiteral("SP_ALTERAORDECOMERCIAL"), {o, dataDe(b.data), b.bloco});
    const int codigo = int(dm_.DB_Corvel.generatorValue(QStringLiteral("GEN_COMERCIAL")));
    QVariantMap p{{QStringLiteral("C"), codigo},
                  {QStringLiteral("D"), dataDe(dm_.now().date())},
                  {QStringLiteral("B"), b.bloco},
                  {QStringLiteral("O"), o + 1}};
    // The names follow the SELECT columns by position; reordering either list would bind the wrong
    // values.
    const char* nomes[] = {"DISP", "CLI", "TEMPO", "EXT", "TIPO", "RAB", "TRI", "CON", "NCL", "ROT", "DIA"};
    for (int i = 0; i < 11; ++i)
        p.insert(QLatin1String(nomes[i]), m.value(i));
    dm_.DB_Corvel.exec(
        QStringLiteral("INSERT INTO TB_COMERCIAL (COM_CODIGO, COM_DATA, COM_BREAK, COM_ORDEM, COM_DISPOSITIVO, COM_CLIENTE, "
                       "COM_TEMPO, COM_EXTENSAO, COM_TIPO, COM_DISP_RABICHO, COM_DISP_TRILHA, COM_CONTRATO, "
                       "COM_NOMECLIENTE, COM_ROTATIVIDADE, COM_DIARIO) VALUES (:C, :D, :B, :O, :DISP, :CLI, :TEMPO, :EXT, "
                       ":TIPO, :RAB, :TRI, :CON, :NCL, :ROT, :DIA)"),
        p);
    t.commit();
    emit BlocoAlterado();
    return codigo;
}
