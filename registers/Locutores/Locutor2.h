#pragma once
// DM: the data module of Locutores: the connection, the rows of TB_LOCUTORES of one weekday,
// the block names of TB_BREAK and the deletes.
#include "platform/db/Bootstrap.h"
#include "platform/db/Database.h"
#include "platform/db/Dataset.h"

#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class TDM : public QObject {
    Q_OBJECT
public:
    explicit TDM(tavro::db::Database& db, QObject* parent = nullptr);

    tavro::db::Database& DB_Corvel;
    tavro::db::Dataset Q_Locutores;      // the rows of the weekday shown (cached, by LOC_CODIGO)
    tavro::db::Dataset Q_Break;          // every block name of any date
    tavro::db::Dataset Q_DeletaBreak;    // every row of a block
    tavro::db::Dataset Q_DeletaPrograma; // every row of a programme
    tavro::db::Dataset Q_DeletaTudo;     // every row

    tavro::db::BootstrapResult DataModuleCreate(const QString& pasta,
                                                const std::function<QString(const QString&)>& resolve = {});
    void DB_CorvelAfterConnect();

    // Shows the rows of weekday `digito` ("1" Sunday ... "7" Saturday).
    void AtualizaDados(const QString& digito);

    // The block's row of each weekday in `dias` becomes one row with these values; any other row
    // of that block and weekday goes (the player reads one row per block and weekday). One transaction.
    void AplicaProgramacao(const QString& bloco, const QString& programa, const QString& locutor,
                           const QString& pasta, const QStringList& dias);

    // Runs one of the delete statements with its parameter, and commits.
    void ExecutaExclusao(tavro::db::Dataset& exclusao, const QString& parametro = {}, const QVariant& valor = {});
};
