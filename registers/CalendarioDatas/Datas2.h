#pragma once
// DM: the data module of CalendarioDatas: the connection and the table TB_DATAS, one row per
// day of the year ("dd/MM" and what is commemorated).
#include "platform/db/Bootstrap.h"
#include "platform/db/Database.h"
#include "platform/db/Dataset.h"

#include <QObject>
#include <functional>

class TDM : public QObject {
    Q_OBJECT
public:
    explicit TDM(tavro::db::Database& db, QObject* parent = nullptr);

    tavro::db::Database& DB_Corvel;
    tavro::db::Dataset TB_Datas; // every row, by key; each post is written at once

    tavro::db::BootstrapResult DataModuleCreate(const QString& pasta,
                                                const std::function<QString(const QString&)>& resolve = {});
    void DB_CorvelAfterConnect();

    // An empty table gets the 366 empty rows of a leap year, in one transaction; a table with
    // any row is left alone. True when the rows were created.
    bool PreencheAno();

    // "dd/MM" of a real day of a leap year, or empty.
    static bool DiaMesValido(const QString& diaMes);
};
