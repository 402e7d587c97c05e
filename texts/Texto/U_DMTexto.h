#pragma once
// TDM: the text editor's data module: the connection and the settings row, of which only
// CFG_TRANSMISSAO (the on-air computer's network name) is used.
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
    tavro::db::Dataset TB_Configuracao;

    // `programa`: "Texto" or "TextoClassico" (where Base.ini is, the failure message).
    tavro::db::BootstrapResult DataModuleCreate(const QString& programa, const QString& pasta,
                                                const std::function<QString(const QString&)>& resolve = {});
    void DB_CorvelAfterConnect();
    // CFG_TRANSMISSAO trimmed; empty without a connection.
    QString Transmissao() const;
};
