/*
 * Data module of Locutores: the connection, the cached-update list Q_Locutores, the distinct block
 * names and three parameterised delete statements. Reading a weekday replaces Q_Locutores' SQL
 * with a weekday filter. Applying a programme rewrites the block's rows for each chosen weekday
 * inside one transaction.
 */
#include "registers/Locutores/Locutor2.h"

#include "platform/db/Charset.h"

TDM::TDM(tavro::db::Database& db, QObject* parent)
    : QObject(parent),
      DB_Corvel(db),
      Q_Locutores(db, QStringLiteral("Q_Locutores")),
      Q_Break(db, QStringLiteral("Q_Break")),
      Q_DeletaBreak(db, QStringLiteral("Q_DeletaBreak")),
      Q_DeletaPrograma(db, QStringLiteral("Q_DeletaPrograma")),
      Q_DeletaTudo(db, QStringLiteral("Q_DeletaTudo"))
{
    Q_Locutores.setSql(QStringLiteral("Select * from TB_Locutores ORDER BY LOC_BREAK"));
    // Deletions stay in the cache until applyUpdates writes them, as bExcluirSelecionadoClick
    // does.
    Q_Locutores.setCachedUpdates(true);
    Q_Locutores.setUpdateTable(QStringLiteral("TB_LOCUTORES"), {QStringLiteral("LOC_CODIGO")});
    Q_Locutores.setGeneratorField(QStringLiteral("LOC_CODIGO"), QStringLiteral("GEN_LOCUTORES"));
    // Each block name appears once in the block grid.
    Q_Break.setSql(QStringLiteral("SELECT DISTINCT BREAK_BREAK FROM TB_BREAK"));
    // The parameter names StrBreak and StrPrograma are the ones the window passes to
    // ExecutaExclusao.
    Q_DeletaBreak.setSql(QStringList{QStringLiteral("DELETE FROM TB_LOCUTORES"), QStringLiteral("WHERE Loc_Break= :StrBreak")});
    Q_DeletaPrograma.setSql(
        QStringList{QStringLiteral("DELETE FROM TB_LOCUTORES"), QStringLiteral("WHERE Loc_Programa= :StrPrograma")});
    Q_DeletaTudo.setSql(QStringLiteral("DELETE FROM TB_LOCUTORES"));
}

tavro::db::BootstrapResult TDM::DataModuleCreate(const QString& pasta,
                                                 const std::function<QString(const QString&)>& resolve)
{
    return tavro::db::connectStation(DB_Corvel, tavro::db::bootstrapVariant(QStringLiteral("Locutores")), pasta,
                                     [this] { DB_CorvelAfterConnect(); }, resolve);
}

void TDM::DB_CorvelAfterConnect()
{
    Q_Locutores.open();
    Q_Break.open();
}

void TDM::AtualizaDados(const QString& digito)
{
    // Without a connection there is nothing to read: the lists stay empty.
    if (!DB_Corvel.isOpen())
        return;
    Q_Locutores.close();
    // From here on Q_Locutores holds only the rows of one weekday digit, such as "1" for Sunday.
    Q_Locutores.setSql(QStringList{QStringLiteral("Select * from Tb_Locutores"),
                                   QStringLiteral("where Loc_DiaSemana= :DiaSemana")});
    Q_Locutores.setParam(QStringLiteral("DiaSemana"), digito);
    Q_Locutores.open();
}

void TDM::AplicaProgramacao(const QString& bloco, const QString& programa, const QString& locutor,
                            const QString& pasta, const QStringList& dias)
{
    // Named as the window names them; nothing is written when one cannot be held.
    tavro::db::requireStorable(QStringLiteral("Programa"), programa);
    tavro::db::requireStorable(QStringLiteral("Locutor"), locutor);
    tavro::db::requireStorable(QStringLiteral("Pasta"), pasta);
    tavro::db::Transaction transacao(DB_Corvel);
    // For block "08:00" and days {"2","3"} this runs two deletes and two inserts, so each
    // block/weekday pair holds the newest row.
    for (const QString& dia : dias) {
        const QVariantMap chave = {{QStringLiteral("b"), bloco}, {QStringLiteral("d"), dia}};
        DB_Corvel.exec(QStringLiteral("DELETE FROM TB_LOCUTORES WHERE LOC_BREAK = :b AND LOC_DIASEMANA = :d"), chave);
        QVariantMap linha = chave;
        // The key is taken from the generator explicitly, because this INSERT is raw SQL.
        linha.insert(QStringLiteral("c"), DB_Corvel.generatorValue(QStringLiteral("GEN_LOCUTORES")));
        linha.insert(QStringLiteral("p"), tavro::db::toStorage(programa));
        linha.insert(QStringLiteral("l"), tavro::db::toStorage(locutor));
        linha.insert(QStringLiteral("f"), tavro::db::toStorage(pasta));
        DB_Corvel.exec(QStringLiteral("INSERT INTO TB_LOCUTORES (LOC_CODIGO, LOC_BREAK, LOC_PROGRAMA, LOC_LOCUTOR, "
                                      "LOC_DIRETORIO, LOC_DIASEMANA) VALUES (:c, :b, :p, :l, :f, :d)"),
                       linha);
    }
    // The commit comes only after every weekday has been written.
    transacao.commit();
}

void TDM::ExecutaExclusao(tavro::db::Dataset& exclusao, const QString& parametro, const QVariant& valor)
{
    // An empty parameter name binds nothing, as Q_DeletaTudo needs.
    if (!parametro.isEmpty())
        exclusao.setParam(parametro, valor);
    exclusao.execSql();
}
