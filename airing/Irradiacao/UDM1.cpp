/*
 * Holds the Irradiacao connection and the datasets the window picks from, and builds the report
 * statements. The constructor fixes the SQL of the lists that do not depend on search text.
 * DataModuleCreate connects, and DB_CorvelAfterConnect then opens every list. The Busca methods
 * rebuild a list's statement with a bound LIKE pattern on each call, and AbreBusca reopens the
 * editor's master. ConsultaRelatorio and ConsultaArquivo both go through monta, which joins
 * clauses and collects named parameters into a Consulta for the caller to run.
 */
#include "airing/Irradiacao/UDM1.h"

#include "platform/db/Like.h"

#include "shared/CabecalhoEmpresa.h"

using tavro::db::Dataset;

namespace {

// Spots not aired: only spots and texts (kinds C, R, T) with a contract, of days already past;
// songs, jingles and today's blocks still to air are not "not aired".
const QString kComPendentes =
    QStringLiteral("COM_CONTRATO <> '0' AND COM_CONTRATO <> '' AND COM_TIPO IN ('C', 'R', 'T') AND COM_DATA < :HOJE");

} // namespace

TDM1::TDM1(tavro::db::Database& db, QObject* parent)
    : QObject(parent),
      DB_Corvel(db),
      Q_Clientes(db, QStringLiteral("Q_Clientes")),
      Q_Break(db, QStringLiteral("Q_Break")),
      Q_ComClientes(db, QStringLiteral("Q_ComClientes")),
      Q_ComBreak(db, QStringLiteral("Q_ComBreak")),
      Q_Dispositivo(db, QStringLiteral("Q_Dispositivo")),
      Q_Busca(db, QStringLiteral("Q_Busca"))
{
    // Q_Break holds the distinct blocks of the whole aired log, with no filter.
    Q_Break.setSql({QStringLiteral("select IRR_BREAK from TB_IRRADIACAO"), QStringLiteral("GROUP BY IRR_BREAK")});
    // Q_ComBreak holds the blocks that still have pending spots, aliased as IRR_BREAK so both
    // block lists expose the same column. Its :HOJE is bound in DB_CorvelAfterConnect before it
    // opens.
    Q_ComBreak.setSql({QStringLiteral("select COM_BREAK AS IRR_BREAK from TB_COMERCIAL"),
                       QStringLiteral("WHERE ") + kComPendentes, QStringLiteral("GROUP BY COM_BREAK")});
    // Each row is one distinct combination of contract, client, spot, kind and date for a given
    // spot code and name, oldest date first. AbreBusca binds both parameters.
    Q_Busca.setSql({QStringLiteral("Select IRR_CONTRATO, IRR_CLIENTE, IRR_DISPOSITIVO, IRR_NOMEDISPOSITIVO, IRR_TIPO, IRR_DATA"),
                    QStringLiteral("FROM TB_IRRADIACAO"),
                    QStringLiteral("WHERE IRR_CONTRATO <> '0' AND IRR_CONTRATO <> '' AND IRR_DISPOSITIVO = :DISPOSITIVO "
                                   "AND IRR_NOMEDISPOSITIVO = :NOMEDISPOSITIVO"),
                    QStringLiteral("GROUP BY IRR_CONTRATO, IRR_CLIENTE, IRR_DISPOSITIVO, IRR_NOMEDISPOSITIVO, IRR_TIPO, IRR_DATA"),
                    QStringLiteral("ORDER BY IRR_DATA")});
}

tavro::db::BootstrapResult TDM1::DataModuleCreate(const QString& pastaPrograma)
{
    return tavro::db::connectStation(DB_Corvel, tavro::db::bootstrapVariant(QStringLiteral("Irradiacao")), pastaPrograma);
}

// Q_ComBreak's :HOJE must be set before its open. The search-built lists set their own SQL and
// parameters.
void TDM1::DB_CorvelAfterConnect(const QDate& hoje)
{
    BuscaClientes({});
    Q_Break.open();
    BuscaComClientes({}, hoje);
    // This is the start of today, so with COM_DATA < :HOJE any spot dated today, at any hour, is
    // left out.
    Q_ComBreak.setParam(QStringLiteral("HOJE"), InicioDoDia(hoje));
    Q_ComBreak.open();
    BuscaDispositivos({});
}

// The typed text is bound as a pattern, never pasted into the statement.
void TDM1::BuscaClientes(const QString& texto)
{
    // The statement is rebuilt on every call: close, give it the new statement and pattern, then
    // reopen.
    Q_Clientes.close();
    Q_Clientes.setSql({QStringLiteral("SELECT Irr_Contrato, Irr_Cliente FROM TB_Irradiacao"),
                       QStringLiteral("WHERE Irr_Contrato <> '0' and Irr_Contrato <> ' ' and Upper(Irr_Cliente) LIKE %1 ESCAPE '\\'").arg(tavro::db::likeParameter(QStringLiteral("BUSCA"))),
                       QStringLiteral("GROUP BY IRR_CONTRATO, IRR_CLIENTE"), QStringLiteral("ORDER BY IRR_CLIENTE")});
    // The text is upper-cased like the Upper(Irr_Cliente) column, so letter case does not affect
    // the match.
    Q_Clientes.setParam(QStringLiteral("BUSCA"), tavro::db::likeContains(texto.toUpper()));
    Q_Clientes.open();
}

// Only clients with pending spots are listed: kComPendentes plus the name filter, with :HOJE bound
// to the start of hoje as for Q_ComBreak.
void TDM1::BuscaComClientes(const QString& texto, const QDate& hoje)
{
    Q_ComClientes.close();
    Q_ComClientes.setSql({QStringLiteral("Select COM_CONTRATO AS IRR_CONTRATO, COM_NOMECLIENTE AS IRR_CLIENTE FROM TB_COMERCIAL"),
                          QStringLiteral("WHERE ") + kComPendentes
                              + QStringLiteral(" AND Upper(COM_NOMECLIENTE) LIKE %1 ESCAPE '\\'").arg(tavro::db::likeParameter(QStringLiteral("BUSCA"))),
                          QStringLiteral("GROUP BY COM_CONTRATO, COM_NOMECLIENTE"), QStringLiteral("ORDER BY COM_NOMECLIENTE")});
    Q_ComClientes.setParam(QStringLiteral("BUSCA"), tavro::db::likeContains(texto.toUpper()));
    Q_ComClientes.setParam(QStringLiteral("HOJE"), InicioDoDia(hoje));
    Q_ComClientes.open();
}

// Lists the distinct code-and-name pairs of the aired log, filtered on the name.
void TDM1::BuscaDispositivos(const QString& texto)
{
    Q_Dispositivo.close();
    Q_Dispositivo.setSql({QStringLiteral("SELECT Irr_Dispositivo, Irr_NomeDispositivo FROM TB_Irradiacao"),
                          QStringLiteral("WHERE Irr_Contrato <> '0' and Irr_Contrato <> ' ' and Upper(Irr_NomeDispositivo) LIKE %1 ESCAPE '\\'").arg(tavro::db::likeParameter(QStringLiteral("BUSCA"))),
                          QStringLiteral("GROUP BY IRR_DISPOSITIVO, IRR_NOMEDISPOSITIVO"), QStringLiteral("ORDER BY IRR_NOMEDISPOSITIVO")});
    Q_Dispositivo.setParam(QStringLiteral("BUSCA"), tavro::db::likeContains(texto.toUpper()));
    Q_Dispositivo.open();
}

void TDM1::AbreBusca(const QString& dispositivo, const QString& nomeDispositivo)
{
    Q_Busca.close();
    Q_Busca.setParam(QStringLiteral("DISPOSITIVO"), dispositivo);
    Q_Busca.setParam(QStringLiteral("NOMEDISPOSITIVO"), nomeDispositivo);
    Q_Busca.open();
    // Q_Busca is ordered by IRR_DATA, so last() leaves the current row on the latest day. TFEdicao
    // reads its master fields from that row.
    Q_Busca.last();
}

namespace {

// Builds one statement line by line. The date range is always included; the block clause only when
// comBloco and the block option are both set; then a contract-and-client filter or a spot filter
// when a client is chosen. For example, aired with a block and by contract gives five lines and
// the parameters DATAINICIAL, DATAFINAL, BREAK, Contrato and CLIENTE.
Consulta monta(const OpcoesRelatorio& o, bool comBloco)
{
    Consulta c;
    // Uses the start of the first day and the end of the last, so both whole days fall inside the
    // range.
    c.params = {{QStringLiteral("DATAINICIAL"), InicioDoDia(o.inicio)}, {QStringLiteral("DATAFINAL"), FimDoDia(o.fim)}};
    QStringList l;
    if (o.irradiados) {
        l << QStringLiteral("Select IRR_DATA, IRR_BREAK, IRR_CONTRATO, IRR_CLIENTE, IRR_HORA, IRR_NOMEDISPOSITIVO, IRR_DISPOSITIVO FROM TB_IRRADIACAO")
          << QStringLiteral("Where IRR_DATA >= :DATAINICIAL AND IRR_DATA <= :DATAFINAL");
        if (comBloco && o.bloco) {
            l << QStringLiteral(" and IRR_BREAK = :BREAK");
            c.params.insert(QStringLiteral("BREAK"), o.break_);
        }
        if (o.cliente && !o.porDispositivo) {
            l << QStringLiteral(" and IRR_CONTRATO =:Contrato and IRR_CLIENTE = :CLIENTE");
            c.params.insert(QStringLiteral("Contrato"), o.contrato);
            c.params.insert(QStringLiteral("CLIENTE"), o.nomeCliente);
        } else if (o.cliente) {
            l << QStringLiteral(" and IRR_DISPOSITIVO =:Dispositivo and IRR_NOMEDISPOSITIVO = :NomeDispositivo");
            c.params.insert(QStringLiteral("Dispositivo"), o.dispositivo);
            c.params.insert(QStringLiteral("NomeDispositivo"), o.nomeDispositivo);
        }
        l << QStringLiteral("ORDER BY IRR_DATA, IRR_HORA");
    } else {
        // The not-aired side adds kComPendentes, so only days before today count whatever fim is,
        // and it needs :HOJE.
        l << QStringLiteral("Select COM_DATA, COM_BREAK, COM_CONTRATO, COM_CLIENTE, COM_NOMECLIENTE, COM_DISPOSITIVO FROM TB_COMERCIAL")
          << QStringLiteral("Where COM_DATA >= :DATAINICIAL AND COM_DATA <= :DATAFINAL")
          << QStringLiteral(" and ") + kComPendentes;
        c.params.insert(QStringLiteral("HOJE"), InicioDoDia(o.hoje));
        if (comBloco && o.bloco) {
            l << QStringLiteral(" and COM_BREAK = :BREAK");
            c.params.insert(QStringLiteral("BREAK"), o.break_);
        }
        if (o.cliente && !o.porDispositivo) {
            l << QStringLiteral(" and COM_CONTRATO = :Contrato and COM_NOMECLIENTE = :CLIENTE");
            c.params.insert(QStringLiteral("Contrato"), o.contrato);
            c.params.insert(QStringLiteral("CLIENTE"), o.nomeCliente);
        } else if (o.cliente) {
            // Here the spot filter is on the code alone; the aired side filters on code and name.
            l << QStringLiteral(" and COM_DISPOSITIVO =:DISPOSITIVO");
            c.params.insert(QStringLiteral("DISPOSITIVO"), o.dispositivo);
        }
        l << QStringLiteral("ORDER BY COM_DATA, COM_BREAK");
    }
    // The lines are joined with newlines; the clause lines carry their own leading space.
    c.sql = l.join(QLatin1Char('\n'));
    return c;
}

} // namespace

Consulta TDM1::ConsultaRelatorio(const OpcoesRelatorio& o)
{
    return monta(o, true);
}

// The file is always of aired rows and never filtered by block, whatever the window's aired and
// block options say.
Consulta TDM1::ConsultaArquivo(const OpcoesRelatorio& o)
{
    OpcoesRelatorio a = o;
    a.irradiados = true;
    return monta(a, false);
}
