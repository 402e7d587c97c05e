#include "registers/CalendarioDatas/Datas2.h"

#include <QDate>
#include <QRegularExpression>

TDM::TDM(tavro::db::Database& db, QObject* parent)
    : QObject(parent), DB_Corvel(db), TB_Datas(db, QStringLiteral("TB_Datas"))
{
    TB_Datas.setSql(QStringLiteral("SELECT * FROM TB_DATAS ORDER BY DAT_CODIGO"));
    TB_Datas.setUpdateTable(QStringLiteral("TB_DATAS"), {QStringLiteral("DAT_CODIGO")});
    // A row added in the grid carries its key from the start, so its later changes find it.
    TB_Datas.setGeneratorField(QStringLiteral("DAT_CODIGO"), QStringLiteral("GEN_DATAS"));
    // The player's pop-up matches "dd/MM" exactly: nothing else is ever stored.
    TB_Datas.beforePost = [](tavro::db::Dataset& ds) {
        if (!DiaMesValido(ds.asString(QStringLiteral("DAT_DIAMES"))))
            throw tavro::db::DatabaseError(QStringLiteral("Dia/Mês inválido."));
    };
}

tavro::db::BootstrapResult TDM::DataModuleCreate(const QString& pasta,
                                                 const std::function<QString(const QString&)>& resolve)
{
    return tavro::db::connectStation(DB_Corvel, tavro::db::bootstrapVariant(QStringLiteral("CalendarioDatas")), pasta,
                                     [this] { DB_CorvelAfterConnect(); }, resolve);
}

void TDM::DB_CorvelAfterConnect()
{
    TB_Datas.open();
}

bool TDM::PreencheAno()
{
    tavro::db::Transaction transacao(DB_Corvel);
    if (DB_Corvel.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_DATAS")).toInt() != 0)
        return false;
    // The keys come from the table's trigger, whatever number its generator is at.
    for (int i = 0; i < 366; ++i)
        DB_Corvel.exec(QStringLiteral("INSERT INTO TB_DATAS (DAT_DIAMES, DAT_COMEMORA) VALUES (NULL, NULL)"));
    transacao.commit();
    return true;
}

bool TDM::DiaMesValido(const QString& diaMes)
{
    if (diaMes.isEmpty())
        return true;
    static const QRegularExpression re(QStringLiteral("^([0-9]{2})/([0-9]{2})$"));
    const QRegularExpressionMatch m = re.match(diaMes);
    return m.hasMatch() && QDate(2000, m.captured(2).toInt(), m.captured(1).toInt()).isValid();
}
