#pragma once
// The data module of RelatorioDireitos: the connection (line 1 of Base.ini), the logged songs
// the window chooses from, and the report statement over the plays of a period and an hour band.
#include "platform/db/Bootstrap.h"
#include "platform/db/Database.h"
#include "platform/db/Dataset.h"

#include <QDate>
#include <QObject>
#include <QVariantMap>
#include <optional>

struct ConsultaEcad {
    QString sql;
    QVariantMap params;
};

class TDM1 : public QObject {
    Q_OBJECT
public:
    explicit TDM1(tavro::db::Database& db, QObject* parent = nullptr);

    tavro::db::Database& DB_Corvel;
    tavro::db::Dataset Q_Musicas;

    tavro::db::BootstrapResult DataModuleCreate(const QString& pastaPrograma);
    void DB_CorvelAfterConnect();
    // The songs ever logged whose name holds `texto` (compared as stored).
    void BuscaMusicas(const QString& texto);

    // The plays from `inicio` 00:00:00 to `fim` 23:59:59 whose time lies in the band, every second
    // of its last minute included ("HH:MM" bounds); `codigo` limits them to one song. nullopt when
    // a bound is not a time or the band starts after it ends.
    static std::optional<ConsultaEcad> Q_ECAD(const QDate& inicio, const QDate& fim, const QString& das,
                                              const QString& as, std::optional<int> codigo);
};
