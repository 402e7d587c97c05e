/*
 * Builds a TB_IRRADIACAO row from the current TB_COMERCIAL record, with each value cut to its
 * column. It inserts that row, describes it for the error log, and records a read item by removing
 * its traffic row and logging it together. RegistraItemLido relies on GravaIrradiacao running
 * inside its transaction.
 */
#include "shared/RegistroIrradiacao.h"

#include "platform/db/Database.h"
#include "platform/db/Dataset.h"

LinhaIrradiacao LinhaIrradiacaoDe(const tavro::db::Dataset& c, const QDateTime& quando)
{
    LinhaIrradiacao l;
    // Each value is cut to its column's width. A 12-character contract keeps its first 10
    // characters.
    l.contrato = c.asString(QStringLiteral("COM_CONTRATO")).left(10);
    l.bloco = c.asString(QStringLiteral("COM_BREAK")).left(5);
    l.dispositivo = c.asString(QStringLiteral("COM_DISPOSITIVO")).left(11);
    l.nomeDispositivo = c.asString(QStringLiteral("COM_CLIENTE")).left(100);
    l.cliente = c.asString(QStringLiteral("COM_NOMECLIENTE")).left(45);
    l.tempo = c.asString(QStringLiteral("COM_TEMPO")).left(5);
    l.tipo = c.asString(QStringLiteral("COM_TIPO")).left(1);
    l.data = quando.date();
    // The time is kept as text, for example "14:05:09".
    l.hora = quando.time().toString(QStringLiteral("HH:mm:ss"));
    return l;
}

void GravaIrradiacao(tavro::db::Database& db, const LinhaIrradiacao& l)
{
    using tavro::db::toStorage;
    // Without a key of its own the column is left out, so that the trigger draws it.
    const bool comChave = l.codigo > 0;
    QMap<QString, QVariant> valores{
        {"CO", toStorage(l.contrato)}, {"BR", toStorage(l.bloco)}, {"DI", toStorage(l.dispositivo)},
        {"ND", toStorage(l.nomeDispositivo)}, {"CL", toStorage(l.cliente)}, {"TE", toStorage(l.tempo)},
        {"TI", toStorage(l.tipo)}, {"DA", QDateTime(l.data, QTime(0, 0))}, {"HO", l.hora}};
    if (comChave)
        valores.insert(QStringLiteral("K"), l.codigo);
    // %1 and %2 add the key column and its placeholder only when there is a key. With codigo 0,
    // IRR_CODIGO does not appear in the statement.
    db.exec(QStringLiteral("INSERT INTO TB_IRRADIACAO (%1IRR_CONTRATO, IRR_BREAK, IRR_DISPOSITIVO, "
                           "IRR_NOMEDISPOSITIVO, IRR_CLIENTE, IRR_TEMPO, IRR_TIPO, IRR_DATA, IRR_HORA) VALUES (%2:CO, "
                           ":BR, :DI, :ND, :CL, :TE, :TI, :DA, :HO)")
                .arg(comChave ? QStringLiteral("IRR_CODIGO, ") : QString(), comChave ? QStringLiteral(":K, ") : QString()),
            valores);
}

QString DescreveIrradiacao(const LinhaIrradiacao& l)
{
    return QStringLiteral("bloco %1, %2 \"%3\" (tipo %4, cliente \"%5\", contrato %6, tempo %7), no ar em %8 às %9")
        .arg(l.bloco, l.dispositivo, l.nomeDispositivo, l.tipo, l.cliente, l.contrato, l.tempo,
             l.data.toString(QStringLiteral("dd/MM/yyyy")), l.hora);
}

ResultadoTextoLido RegistraItemLido(tavro::db::Database& db, int codigoComercial, const LinhaIrradiacao& linha)
{
    tavro::db::Transaction t(db);
    QSqlQuery q = db.exec(QStringLiteral("DELETE FROM TB_COMERCIAL WHERE COM_CODIGO = :K"), {{"K", codigoComercial}});
    // Exactly one deleted row proves that this call removed the item. Zero means another program
    // removed it first, so the transaction is left without commit.
    if (q.numRowsAffected() != 1)
        return ResultadoTextoLido::JaRetirado; // rolled back: nothing was removed
    // The log row is inserted in the same transaction as the delete, so both commit together or
    // neither does.
    GravaIrradiacao(db, linha);
    t.commit();
    return ResultadoTextoLido::Registrado;
}
