/*
 * Holds the editor's connection and its settings table, which is opened once the station
 * connection succeeds, and reads the on-air computer's name from that table.
 */
#include "texts/Texto/U_DMTexto.h"

TDM::TDM(tavro::db::Database& db, QObject* parent)
    : QObject(parent), DB_Corvel(db), TB_Configuracao(db, QStringLiteral("TB_Configuracao"))
{
    TB_Configuracao.setSql(QStringLiteral("SELECT * FROM TB_CONFIGURACAO"));
}

tavro::db::BootstrapResult TDM::DataModuleCreate(const QString& programa, const QString& pasta,
                                                 const std::function<QString(const QString&)>& resolve)
{
    return tavro::db::connectStation(DB_Corvel, tavro::db::bootstrapVariant(programa), pasta,
                                     [this] { DB_CorvelAfterConnect(); }, resolve);
}

void TDM::DB_CorvelAfterConnect()
{
    // Opened only after connecting, so before that Transmissao returns an empty string.
    TB_Configuracao.open();
}

QString TDM::Transmissao() const
{
    if (!TB_Configuracao.isActive() || TB_Configuracao.isEmpty())
        return QString();
    // Surrounding spaces are trimmed before the name is returned.
    return TB_Configuracao.asString(QStringLiteral("CFG_TRANSMISSAO")).trimmed();
}
