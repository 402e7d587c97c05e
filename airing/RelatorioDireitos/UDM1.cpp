/*
 * Holds the RelatorioDireitos connection, the list of songs that have plays, and the builder of
 * the play-report statement. DataModuleCreate connects the station database; DB_CorvelAfterConnect
 * then fills Q_Musicas, which BuscaMusicas refilters as the user types. Q_ECAD is static and
 * touches no dataset: it checks the hour band and returns text and parameters that the window runs
 * later.
 */
#include "airing/RelatorioDireitos/UDM1.h"

#include "platform/db/Like.h"

#include "shared/CabecalhoEmpresa.h"

#include <QRegularExpression>
#include <QTime>

TDM1::TDM1(tavro::db::Database& db, QObject* parent)
    : QObject(parent), DB_Corvel(db), Q_Musicas(db, QStringLiteral("Q_Musicas"))
{
}

// Connects DB_Corvel using the bootstrap variant named after this program, with the program folder
// passed along.
tavro::db::BootstrapResult TDM1::DataModuleCreate(const QString& pastaPrograma)
{
    return tavro::db::connectStation(DB_Corvel, tavro::db::bootstrapVariant(QStringLiteral("RelatorioDireitos")),
                                     pastaPrograma);
}

void TDM1::DB_CorvelAfterConnect()
{
    // An empty search text lists every song that has plays.
    BuscaMusicas({});
}

void TDM1::BuscaMusicas(const QString& texto)
{
    // The dataset is closed before its statement is replaced, then reopened with the new
    // parameter.
    Q_Musicas.close();
    // The subquery keeps only songs with at least one row in TB_ECAD. GROUP BY folds repeats into
    // one line per song. ESCAPE names backslash as the escape character of the LIKE pattern.
    Q_Musicas.setSql({QStringLiteral("SELECT MUS.MUS_CODIGO, MUS.MUS_NOME, MUS.MUS_INTERPRETE, MUS.MUS_COMPOSITOR"),
                      QStringLiteral("FROM TB_MUSICAS MUS"),
                      QStringLiteral("WHERE MUS.MUS_CODIGO IN (SELECT ECA.MUS_CODIGO FROM TB_ECAD ECA)"),
                      QStringLiteral("AND MUS.MUS_NOME LIKE %1 ESCAPE '\\'").arg(tavro::db::likeParameter(QStringLiteral("BUSCA"))),
                      QStringLiteral("GROUP BY MUS.MUS_CODIGO, MUS.MUS_NOME, MUS.MUS_INTERPRETE, MUS.MUS_COMPOSITOR"),
                      QStringLiteral("ORDER BY MUS.MUS_NOME")});
    Q_Musicas.setParam(QStringLiteral("BUSCA"), tavro::db::likeContains(texto));
    Q_Musicas.open();
}

namespace {

// Parses "H:MM" or "HH:MM", with at most one leading space. "7:30" gives 07:30. "25:00" matches
// the pattern but is not a valid time, so it gives nullopt, as does "12:75".
std::optional<QTime> horaMinuto(const QString& texto)
{
    static const QRegularExpression forma(QStringLiteral("^\\s?(\\d{1,2}):(\\d{2})$"));
    const QRegularExpressionMatch m = forma.match(texto);
    if (!m.hasMatch())
        return std::nullopt;
    const QTime t(m.captured(1).toInt(), m.captured(2).toInt());
    return t.isValid() ? std::optional<QTime>(t) : std::nullopt;
}

} // namespace

std::optional<ConsultaEcad> TDM1::Q_ECAD(const QDate& inicio, const QDate& fim, const QString& das, const QString& as,
                                          std::optional<int> codigo)
{
    const std::optional<QTime> de = horaMinuto(das);
    const std::optional<QTime> ate = horaMinuto(as);
    // Equal bounds are accepted as a one-minute band; only a start after the end is refused.
    if (!de || !ate || *de > *ate)
        return std::nullopt;
    ConsultaEcad c;
    QStringList l = {QStringLiteral("SELECT MUS.MUS_NOME AS ECA_MUSICA, MUS.MUS_INTERPRETE AS ECA_INTERPRETE, "
                                    "MUS.MUS_COMPOSITOR AS ECA_COMPOSITOR, MUS.MUS_TEMPO AS ECA_TEMPO, ECA.ECA_DATA, ECA.ECA_HORA"),
                     QStringLiteral("FROM TB_MUSICAS MUS, TB_ECAD ECA"),
                     QStringLiteral("WHERE ECA.ECA_DATA >= :DATAINICIAL AND ECA.ECA_DATA <= :DATAFINAL"),
                     QStringLiteral(" AND ECA.ECA_HORA >= :HORAINICIAL AND ECA.ECA_HORA <= :HORAFINAL"),
                     QStringLiteral(" AND ECA.MUS_CODIGO = MUS.MUS_CODIGO")};
    // The song filter and its parameter are added only when a code is given; without one, all
    // songs in the period are listed.
    if (codigo) {
        l << QStringLiteral(" AND MUS.MUS_CODIGO = :CODIGO");
        c.params.insert(QStringLiteral("CODIGO"), *codigo);
    }
    l << QStringLiteral("ORDER BY ECA.ECA_DATA, ECA.ECA_HORA");
    // The lines are joined with newlines. The conditions from the third line onward begin with a
    // space, so they still read as one statement.
    c.sql = l.join(QLatin1Char('\n'));
    c.params.insert(QStringLiteral("DATAINICIAL"), InicioDoDia(inicio));
    c.params.insert(QStringLiteral("DATAFINAL"), FimDoDia(fim));
    // The band's last minute is whole: "HH:MM:00" to "HH:MM:59".
    c.params.insert(QStringLiteral("HORAINICIAL"), de->toString(QStringLiteral("HH:mm")) + QStringLiteral(":00"));
    c.params.insert(QStringLiteral("HORAFINAL"), ate->toString(QStringLiteral("HH:mm")) + QStringLiteral(":59"));
    return c;
}
