#pragma once
// TDM1: the live-text panel's data module: the connection, the station record (caption),
// the settings row (the on-air computer's name), today's block names, the programme and
// announcer of a block, the texts of a block. Texts read are logged through the shared log
// routine, which never reads the broadcast log back.
#include "platform/db/Bootstrap.h"
#include "platform/db/Database.h"
#include "platform/db/Dataset.h"

#include <QDate>
#include <QObject>
#include <functional>

class TDM1 : public QObject {
    Q_OBJECT
public:
    explicit TDM1(tavro::db::Database& db, QObject* parent = nullptr);

    tavro::db::Database& DB_Corvel;
    tavro::db::Dataset TB_Empresa;
    tavro::db::Dataset TB_Configuracao;
    tavro::db::Dataset Q_Locutores;
    tavro::db::Dataset Q_Comercial;  // the block's texts ("T" rows)
    tavro::db::Dataset Q_Break;      // the day's block names, in order

    tavro::db::BootstrapResult DataModuleCreate(const QString& pasta,
                                                const std::function<QString(const QString&)>& resolve = {});
    void DB_CorvelAfterConnect();
    bool conectado() const { return DB_Corvel.isOpen(); }

    // "Tavro Play - " + RAD_NOME + " - " + RAD_DENOMINACAO.
    QString Titulo() const;
    // CFG_TRANSMISSAO as stored (trimmed).
    QString Transmissao() const;

    // The block names of `dia`, ascending.
    void AbreBlocos(const QDate& dia);
    // The programme and announcer of `bloco` on the weekday of `dia` ("1" Sunday .. "7" Saturday).
    void AbreLocutores(const QString& bloco, const QDate& dia);
    // The "T" rows of `bloco` on `dia`, by COM_ORDEM then newest first.
    void AbreTextos(const QString& bloco, const QDate& dia);
};

// The weekday digit of TB_LOCUTORES: "1" Sunday .. "7" Saturday.
QString DiaSemana(const QDate& dia);
