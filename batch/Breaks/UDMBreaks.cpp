/*
 * Holds TB_BREAK's database objects: a table handle opened by the after-connect step, and three
 * prepared statements that ImportaDia runs inside one transaction. DataModuleCreate passes
 * DB_CorvelAfterConnect to connectStation, so the table is opened right after the connection is
 * made. Every row is written with the day at midnight, as the table keeps it.
 */
#include "batch/Breaks/UDMBreaks.h"

#include <QDateTime>
#include <QTime>

TDMBreaks::TDMBreaks(tavro::db::Database& db, QString programFolder, QObject* parent)
    : QObject(parent),
      DB_Corvel(db),
      TB_Break(db, QStringLiteral("TB_Break")),
      Q_DeletaBreak(db, QStringLiteral("Q_DeletaBreak")),
      Q_DeletaAnteriores(db, QStringLiteral("Q_DeletaAnteriores")),
      Q_InsereBreak(db, QStringLiteral("Q_InsereBreak")),
      programFolder_(std::move(programFolder))
{
    TB_Break.setTable(QStringLiteral("TB_BREAK"), {QStringLiteral("BREAK_CODIGO")});
    // Break_Break is compared as text against the cut-off, so with "15:20" every block from
    // "15:20" on is deleted.
    Q_DeletaBreak.setSql(QStringList{QStringLiteral("DELETE FROM "), QStringLiteral("TB_BREAK"),
                                     QStringLiteral("WHERE BREAK_DATA = :Data"),
                                     QStringLiteral(" and Break_Break >= :Bloco")});
    Q_DeletaAnteriores.setSql(QStringList{QStringLiteral("DELETE FROM "), QStringLiteral("TB_BREAK"),
                                          QStringLiteral("WHERE BREAK_DATA < :Data")});
    // The key comes from the table's trigger.
    Q_InsereBreak.setSql(QStringLiteral("INSERT INTO TB_BREAK (BREAK_BREAK, BREAK_DURACAO, BREAK_DATA) "
                                        "VALUES (:Bloco, :Duracao, :Data)"));
}

tavro::db::BootstrapResult TDMBreaks::DataModuleCreate(const QString& programa,
                                                       const std::function<QString(const QString&)>& resolve)
{
    return tavro::db::connectStation(DB_Corvel, tavro::db::bootstrapVariant(programa), programFolder_,
                                     [this] { DB_CorvelAfterConnect(); }, resolve);
}

void TDMBreaks::DB_CorvelAfterConnect()
{
    TB_Break.open();
}

int TDMBreaks::ImportaDia(const QDate& dia, const QString& corte, bool apagaDiasAnteriores,
                          const QList<LinhaBreak>& linhas)
{
    // The day as the table keeps it: the date at midnight.
    const QDateTime data(dia, QTime(0, 0));
    // The table handle stays closed while rows are replaced and is opened again after the commit.
    TB_Break.close();
    int inseridos = 0;
    {
        // If any statement throws, the exception leaves this block without reaching commit and
        // goes on to importa, which reports that nothing changed.
        tavro::db::Transaction transacao(DB_Corvel);
        Q_DeletaBreak.setParam(QStringLiteral("Data"), data);
        Q_DeletaBreak.setParam(QStringLiteral("Bloco"), corte);
        Q_DeletaBreak.execSql();
        if (apagaDiasAnteriores) {
            Q_DeletaAnteriores.setParam(QStringLiteral("Data"), data);
            Q_DeletaAnteriores.execSql();
        }
        for (const LinhaBreak& l : linhas) {
            // Lines before the cut-off are skipped, matching the delete's ">= :Bloco", so earlier
            // blocks keep their existing rows; with "00:00" every line is inserted.
            if (l.bloco < corte)
                continue;
            Q_InsereBreak.setParam(QStringLiteral("Bloco"), l.bloco);
            Q_InsereBreak.setParam(QStringLiteral("Duracao"), l.duracao);
            Q_InsereBreak.setParam(QStringLiteral("Data"), data);
            Q_InsereBreak.execSql();
            // Only inserted lines are counted; this is the inseridos of the result.
            ++inseridos;
        }
        transacao.commit();
    }
    TB_Break.open();
    return inseridos;
}
