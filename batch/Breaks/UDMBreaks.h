#pragma once
// The data module of Breaks and MontadorBreaks: the connection, the TB_BREAK table and the two
// delete statements, and the import of one day as a single transaction.
#include "batch/Breaks/RoteiroBreaks.h"
#include "platform/db/Bootstrap.h"
#include "platform/db/Database.h"
#include "platform/db/Dataset.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class TDMBreaks : public QObject {
    Q_OBJECT
public:
    TDMBreaks(tavro::db::Database& db, QString programFolder, QObject* parent = nullptr);

    tavro::db::Database& DB_Corvel;
    tavro::db::Dataset TB_Break;           // the table, opened once connected
    tavro::db::Dataset Q_DeletaBreak;      // the day's rows from a block time on
    tavro::db::Dataset Q_DeletaAnteriores; // every row of earlier days
    tavro::db::Dataset Q_InsereBreak;      // one row of the day file

    // Connects through Base.ini with the variant of `programa` ("Breaks", "MontadorBreaks");
    // the result says what to show.
    tavro::db::BootstrapResult DataModuleCreate(const QString& programa,
                                                const std::function<QString(const QString&)>& resolve = {});
    void DB_CorvelAfterConnect();

    // Replaces the blocks of `dia` from `corte` on by the lines not before `corte` (text
    // comparison), and with `apagaDiasAnteriores` deletes every earlier day too: all in one
    // transaction, so a failure leaves the table as it was. Gives the number of rows inserted;
    // throws tavro::db::DatabaseError.
    int ImportaDia(const QDate& dia, const QString& corte, bool apagaDiasAnteriores, const QList<LinhaBreak>& linhas);

private:
    QString programFolder_;
};
