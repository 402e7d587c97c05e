/*
 * Holds the announcers' text panel's datasets on the station database and reopens them per break
 * and day. The constructor gives placeholder SQL, DataModuleCreate connects and then opens every
 * dataset through DB_CorvelAfterConnect, and AbreBlocos, AbreLocutores and AbreTextos each close
 * one dataset, replace its SQL and parameters, and reopen it. Titulo and Transmissao read the
 * opened company and configuration tables and fall back when those are closed or empty.
 */
#include "texts/PainelTextos/U_DMTextosLocutor.h"

using tavro::db::Dataset;

TDM1::TDM1(tavro::db::Database& db, QObject* parent)
    : QObject(parent),
      DB_Corvel(db),
      TB_Empresa(db, QStringLiteral("TB_Empresa")),
      TB_Configuracao(db, QStringLiteral("TB_Configuracao")),
      Q_Locutores(db, QStringLiteral("Q_Locutores")),
      Q_Comercial(db, QStringLiteral("Q_Comercial")),
      Q_Break(db, QStringLiteral("Q_Break"))
{
    TB_Empresa.setSql(QStringLiteral("SELECT * FROM TB_EMPRESA"));
    TB_Configuracao.setSql(QStringLiteral("SELECT * FROM TB_CONFIGURACAO"));
    // "WHERE 1 = 0" matches no row, so these open with their columns but empty until AbreLocutores
    // or AbreTextos replaces the SQL.
    Q_Locutores.setSql(QStringLiteral("SELECT * FROM TB_Locutores WHERE 1 = 0"));
    Q_Comercial.setSql(QStringLiteral("SELECT * FROM TB_Comercial WHERE 1 = 0"));
    // Until AbreBlocos narrows it to a day, this lists every break number on any date.
    Q_Break.setSql(QStringLiteral("Select distinct break_break from TB_Break order by break_break"));
}

tavro::db::BootstrapResult TDM1::DataModuleCreate(const QString& pasta,
                                                  const std::function<QString(const QString&)>& resolve)
{
    // DB_CorvelAfterConnect is handed over as the after-connect step, so the datasets are opened
    // only once a connection exists.
    return tavro::db::connectStation(DB_Corvel, tavro::db::bootstrapVariant(QStringLiteral("PainelTextos")), pasta,
                                     [this] { DB_CorvelAfterConnect(); }, resolve);
}

void TDM1::DB_CorvelAfterConnect()
{
    TB_Empresa.open();
    TB_Configuracao.open();
    Q_Locutores.open();
    Q_Comercial.open();
    Q_Break.open();
}

QString TDM1::Titulo() const
{
    // The fixed title is used when the connection failed (table not active) or the company table
    // has no row.
    if (!TB_Empresa.isActive() || TB_Empresa.isEmpty())
        return QStringLiteral("Tavro Play - Texto ao Vivo");
    return QStringLiteral("Tavro Play - ") + TB_Empresa.asString(QStringLiteral("RAD_NOME")) + QStringLiteral(" - ")
           + TB_Empresa.asString(QStringLiteral("RAD_DENOMINACAO"));
}

QString TDM1::Transmissao() const
{
    if (!TB_Configuracao.isActive() || TB_Configuracao.isEmpty())
        return QString();
    // An empty string is returned when the configuration table is closed or empty.
    return TB_Configuracao.asString(QStringLiteral("CFG_TRANSMISSAO")).trimmed();
}

void TDM1::AbreBlocos(const QDate& dia)
{
    Q_Break.close();
    Q_Break.setSql(QStringList{QStringLiteral("SELECT DISTINCT Break_Break FROM TB_Break"),
                               QStringLiteral("WHERE Break_Data = :Data"), QStringLiteral("ORDER BY Break_Break")});
    // The day is bound as midnight of that date, so only rows whose Break_Data equals that exact
    // moment match.
    Q_Break.setParam(QStringLiteral("Data"), QDateTime(dia, QTime(0, 0)));
    Q_Break.open();
}

void TDM1::AbreLocutores(const QString& bloco, const QDate& dia)
{
    Q_Locutores.close();
    Q_Locutores.setSql(QStringList{QStringLiteral("SELECT * FROM TB_Locutores"),
                                   QStringLiteral("WHERE Loc_Break = :Bloco and Loc_DiaSemana = :DiaSemana")});
    Q_Locutores.setParam(QStringLiteral("Bloco"), bloco);
    Q_Locutores.setParam(QStringLiteral("DiaSemana"), DiaSemana(dia));
    Q_Locutores.open();
}

void TDM1::AbreTextos(const QString& bloco, const QDate& dia)
{
    Q_Comercial.close();
    Q_Comercial.setSql(QStringList{QStringLiteral("SELECT * FROM TB_Comercial"),
                                   QStringLiteral("WHERE Com_Break = :Bloco and Com_Data = :Data and Com_Tipo = 'T'"),
                                   QStringLiteral("Order By Com_ordem, Com_Codigo Desc")});
    Q_Comercial.setParam(QStringLiteral("Bloco"), bloco);
    Q_Comercial.setParam(QStringLiteral("Data"), QDateTime(dia, QTime(0, 0)));
    Q_Comercial.open();
    Q_Comercial.fetchAll();
}

QString DiaSemana(const QDate& dia)
{
    // Qt numbers Monday 1 to Sunday 7; "% 7 + 1" makes Sunday 1 and Saturday 7, for example Sunday
    // 7 → 0 → "1" and Monday 1 → "2".
    return QString::number(dia.dayOfWeek() % 7 + 1);
}
