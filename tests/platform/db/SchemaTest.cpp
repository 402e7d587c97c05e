// The station schema against what the programs rely on: tables and columns in order with
// their types, generators, database-filled keys, the two order procedures.
#include "TestDatabase.h"
#include "platform/db/Database.h"

#include <QSqlQuery>
#include <gtest/gtest.h>
#include <map>
#include <utility>
#include <vector>

using tavro::db::Database;

namespace {

// Table, then "COLUMN:type" in table order: i integer, tN text(N), f float, dt date-time,
// blob text blob; "*" = required.
const std::vector<std::pair<const char*, const char*>> kTables = {
    {"TB_CONFIGURACAO", "CFG_CODIGO:i* CFG_MIXCOMERCIAIS:i CFG_MIXMUSICAS:i CFG_MIXVINHETAS:i CFG_MODO:t1 CFG_PERMISSAOMIXAGEM:t1 CFG_PERMISSAOOPERACAO:t1 CFG_PERMISSAOTEXTOS:t1 CFG_PERMISSAOCOMERCIAL:t1 CFG_ABAIXAVOLUME:t1 CFG_TRANSMISSAO:t15 CFG_EXCLUSIVO:t1 CFG_TEXTURA:t1 CFG_MUSICAS:t1 CFG_CUE:i CFG_BUFFERS:i CFG_SATATIVO:t1 CFG_BLOCOAUTOFIM:t1 CFG_BLOCOAUTOHORARIO:t1 CFG_BLOQUEIOMANUAL:t1 CFG_BLOQUEIOSAT:t1 CFG_PERMISSAOBLOCO:t1 CFG_GRAVARIRRADIACAO:t1 CFG_ABRIRLINHA:t1 CFG_TEMPOANTES:i CFG_TEMPODEPOIS:i CFG_OUVINTE:t1 CFG_FADECOMERCIAL:i CFG_FADEVINHETA:i CFG_FADEMUSICA:i CFG_SATPORT:t8 CFG_FECHARLINHA:t1 CFG_LINHA:t10 CFG_BLOCOPREFERENCIA:t1 CFG_BUSCAMUSICA:t1 CFG_PERMISSAOPAUSAS:t1 CFG_WEB:t1 CFG_WEBLINK:t256 CFG_PLACADISPEXTERNO:i CFG_PERMISSAOORDEMCOMERCIAL:t1 CFG_AVANCOMANUAL:t1 CFG_PERMISSAOMIXACOMERCIAL:t1 CFG_EXPANDEBOTAO:t1 CFG_OPERADORSAT:t1 CFG_OCULTATEXTO:t1 CFG_PERMISSAOADDMUSICA:t1 CFG_PERMISSAOADDVINHETA:t1 CFG_PERMISSAOADDMATERIAL:t1"},
    {"TB_EMPRESA", "RAD_CODIGO:i RAD_NOME:t45 RAD_DENOMINACAO:t45 RAD_ENDERECO:t45 RAD_CIDADE:t45 RAD_FONEFAX:t45 RAD_CGCINSCRICAO:t45 RAD_PATHLOGO:t45"},
    {"TB_BREAK", "BREAK_CODIGO:i* BREAK_BREAK:t5 BREAK_DATA:dt BREAK_DURACAO:t8"},
    {"TB_COMERCIAL", "COM_CODIGO:i* COM_BREAK:t5 COM_DISPOSITIVO:t11 COM_CLIENTE:t100 COM_TEMPO:t5 COM_EXTENSAO:t3 COM_ORDEM:f COM_TIPO:t1 COM_DISP_RABICHO:t8 COM_DISP_TRILHA:t8 COM_DATA:dt COM_DRIVE:t2 COM_SEGUNDOS:i COM_INTERPRETE:t45 COM_CONTRATO:t10 COM_NOMECLIENTE:t45 COM_ROTATIVIDADE:t1 COM_DIARIO:t1 COM_COMPOSITOR:t45 MUS_CODIGO:i"},
    {"TB_MUSICAS", "MUS_CODIGO:i* MUS_DISPOSITIVO:t8 MUS_NOME:t45 MUS_INTERPRETE:t45 MUS_TEMPO:t5 MUS_EXTENSAO:t3 MUS_TIPO:t1 MUS_DRIVE:t2 MUS_CATEGORIA:t15 MUS_COMPOSITOR:t45 MUS_NOMECOMPLETO:t100 GEN_CODIGO:i"},
    {"TB_GENERO", "GEN_CODIGO:i* GEN_NOME:t45"},
    {"TB_VINHETAS", "VIN_CODIGO:i* VIN_DISPOSITIVO:t8 VIN_NOME:t45 VIN_TEMPO:t5 VIN_EXTENSAO:t3 VIN_TIPO:t1"},
    {"TB_PERFILVINHETAS", "VIN_CODIGO:i VIN_DISPOSITIVO:t8 VIN_NOME:t45 VIN_TEMPO:t5 VIN_EXTENSAO:t3 VIN_TIPO:t1"},
    {"TB_IRRADIACAO", "IRR_CODIGO:i* IRR_CONTRATO:t10 IRR_CLIENTE:t45 IRR_BREAK:t5 IRR_DISPOSITIVO:t11 IRR_NOMEDISPOSITIVO:t100 IRR_TEMPO:t5 IRR_TIPO:t1 IRR_DATA:dt IRR_HORA:t8"},
    {"TB_ECAD", "ECA_DATA:dt ECA_HORA:t8 MUS_CODIGO:i"},
    {"TB_TOCADAS", "TOC_CODIGO:i TOC_MUSICA:t45 TOC_INTERPRETE:t90"},
    {"TB_LOCUTORES", "LOC_CODIGO:i* LOC_PROGRAMA:t45 LOC_LOCUTOR:t45 LOC_DIRETORIO:t25 LOC_BREAK:t5 LOC_DIASEMANA:t1"},
    {"TB_DATAS", "DAT_CODIGO:i* DAT_DIAMES:t5 DAT_COMEMORA:t45"},
    {"TB_AREA", "ARE_CODIGO:i ARE_DISPOSITIVO:t8 ARE_NOME:t100 ARE_TEMPO:t5 ARE_EXTENSAO:t3 ARE_TIPO:t1 ARE_ORDEM:f ARE_DRIVE:t2 ARE_INTERPRETE:t45 ARE_NOMECOMPLETO:t250 ARE_COMPOSITOR:t45 MUS_CODIGO:i"},
    {"TB_PROGAUTO", "PRA_CODIGO:i PRA_DATAINICIAL:dt PRA_DATAFINAL:dt PRA_HORAINICIAL:t5 PRA_HORAFINAL:t5 PRA_OPERADOR:t1 PRA_PLAYAREA:t1"},
    {"TB_PAUSAS", "PAU_CODIGO:i PAU_DIARIO:t1 PAU_SEGUNDA:t1 PAU_TERCA:t1 PAU_QUARTA:t1 PAU_QUINTA:t1 PAU_SEXTA:t1 PAU_NOME:t45 PAU_SABADO:t1 PAU_DOMINGO:t1 PAU_LINHA:t10 PAU_STATUSLINHA:t1 PAU_DURACAO:i PAU_HORA:t5 PAU_DATA:dt PAU_PLAYINICIO:t1 PAU_PLAYFIM:t1 PAU_VINHETA:i PAU_STREAMING:t256 PAU_ISSTREAMING:t1"},
    {"TB_AVANCOMANUAL", "AVA_CODIGO:i* AVA_HORAINICIO:t5 AVA_HORAFIM:t5 AVA_DOMINGO:t1 AVA_SEGUNDA:t1 AVA_TERCA:t1 AVA_QUARTA:t1 AVA_QUINTA:t1 AVA_SEXTA:t1 AVA_SABADO:t1"},
    {"TB_MATERIAIS", "MAT_CODIGO:i* MAT_DISPOSITIVO:t11 MAT_CLIENTE:t100 MAT_TEMPO:t5 MAT_EXTENSAO:t3 MAT_TIPO:t1 MAT_CONTRATO:t10 MAT_NOMECLIENTE:t45 MAT_ROTATIVIDADE:t1 MAT_DIARIO:t1 MAT_DISP_RABICHO:t8 MAT_DISP_TRILHA:t8"},
    {"TB_PROGRAMAMUSICAL", "PRM_CODIGO:i PRM_DATA:t10 PRM_BREAK:t5 PRM_MUSICA:t40 PRM_DISPOSITIVO:t5 PRM_EXTENSAO:t3 PRM_INTERPRETE:t40 PRM_DISCO:t8 PRM_FAIXA:t4 PRM_LOCAL:t8 PRM_NUMEROLOCAL:t5 PRM_GENERO:t15 PRM_TOCOU:t1"},
    {"TB_PERFILBOTOES", "PBO_CODIGO:i* PBO_DESCRICAO:t45 PBO_TAMANHO:i USU_CODIGO:i*"},
    {"TB_BOTONEIRA", "BT_CODIGO:i* BT_ARQUIVO:t250 BT_DESCRICAO:t45 BT_LOOP:t1 USU_CODIGO:i* BT_ATALHO:t25 VIN_CODIGO:i PBO_CODIGO:i* BT_TIPO:t1 BT_ARQUIVOICONE:t250 BT_INDEXICONE:i"},
    {"TB_PEDIDOS", "PED_CODIGO:i* PED_TOCOU:t1 PED_MUSICA:t45 PED_DATA:dt OUV_CODIGO:i MUS_CODIGO:i PED_OFERECE:blob PED_TPOFERECE:t1"},
    {"TB_OUVINTES", "OUV_CODIGO:i OUV_NOME:t45 OUV_CIDADE:t45 OUV_ESTADO:t2 OUV_BAIRRO:t45 OUV_FONE:t20"},
    {"TB_AGENDA", "AGE_CODIGO:i* AGE_NOME:t45* AGE_FAX:t20 AGE_CELULAR:t20 AGE_CIDADE:t45 AGE_UF:t2 AGE_CEP:t10 AGE_EMAIL:t45 AGE_WEB:t45 AGE_DIAANIVERSARIO:i AGE_MESANIVERSARIO:i AGE_MSN:t45 AGE_SKYPE:t45 AGE_OBS:blob AGE_BAIRRO:t20 AGE_TELEFONE:t20 AGE_ENDERECO:t45"},
};

// Turns the RDB$FIELD_TYPE code and character length read below into the shorthand of kTables.
// Codes 37 and 14 both give "tN", so the check does not tell fixed from varying text. An unlisted
// code gives "?" followed by the code, for example "?16", which cannot match any expected entry
// and so shows up in the failure output.
QString typeName(int type, int length)
{
    switch (type) {
    case 8: return QStringLiteral("i");
    case 27: return QStringLiteral("f");
    case 35: return QStringLiteral("dt");
    case 37:
    // The length used here comes from RDB$CHARACTER_LENGTH, so the text column CFG_TRANSMISSAO
    // yields "t15".
    case 14: return QStringLiteral("t%1").arg(length);
    case 261: return QStringLiteral("blob");
    default: return QStringLiteral("?%1").arg(type);
    }
}

class SchemaTest : public ::testing::Test {
protected:
    // Every test in this fixture depends on the state it gets here. The generator and key tests
    // expect no rows to have been added since the database was created.
    void SetUp() override { tavro::test::openFreshDatabase(db); }
    Database db{QStringLiteral("schema")};
};

// Compares the live schema with kTables in both directions. Extra or missing tables, columns out
// of position, changed types and lost NOT NULL constraints all fail the test.
TEST_F(SchemaTest, EveryTableAndColumnInOrderWithItsType)
{
    // The column name is joined to its field source in RDB$FIELDS to get the type and length.
    // Filtering on RDB$SYSTEM_FLAG = 0 keeps the engine's own tables out. Ordering by
    // RDB$FIELD_POSITION puts the columns in the same order as kTables.
    QSqlQuery q = db.exec(QStringLiteral(
        "SELECT TRIM(rf.RDB$RELATION_NAME), TRIM(rf.RDB$FIELD_NAME), f.RDB$FIELD_TYPE, "
        "f.RDB$CHARACTER_LENGTH, rf.RDB$NULL_FLAG, f.RDB$NULL_FLAG "
        "FROM RDB$RELATION_FIELDS rf JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
        "JOIN RDB$RELATIONS r ON r.RDB$RELATION_NAME = rf.RDB$RELATION_NAME "
        "WHERE r.RDB$SYSTEM_FLAG = 0 ORDER BY rf.RDB$RELATION_NAME, rf.RDB$FIELD_POSITION"));
    // Keyed by table name, each entry holding that table's "COLUMN:type" strings in position
    // order.
    std::map<QString, QStringList> actual;
    // Keyed by "TABLE.COLUMN", for example "TB_AGENDA.AGE_NOME".
    std::map<QString, bool> required;
    while (q.next()) {
        const QString table = q.value(0).toString();
        const QString column = q.value(1).toString();
        actual[table] << column + QLatin1Char(':') + typeName(q.value(2).toInt(), q.value(3).toInt());
        // NOT NULL may be set on the column itself or on its field source, so either flag counts.
        // A null flag reads as 0 through toInt, which means not required.
        required[table + QLatin1Char('.') + column] = q.value(4).toInt() == 1 || q.value(5).toInt() == 1;
    }
    // Catches tables in the database that kTables does not list. A table listed but absent yields
    // an empty list at the per-table comparison.
    EXPECT_EQ(actual.size(), kTables.size());
    int columns = 0;
    for (const auto& [table, colunas] : kTables) {
        QStringList expected;
        // The loop works on a copy of each entry so the trailing "*" can be chopped off before
        // comparing.
        for (QString col : QString::fromLatin1(colunas).split(QLatin1Char(' '))) {
            const bool mustBeRequired = col.endsWith(QLatin1Char('*'));
            if (mustBeRequired)
                col.chop(1);
            expected << col;
            if (mustBeRequired) {
                // Only starred columns are checked; unstarred ones may or may not allow nulls.
                // Take "AGE_NOME:t45*": it becomes "AGE_NOME:t45", and section gives "AGE_NOME"
                // for the lookup. A key that was never seen reads false through operator[], so
                // that case fails too.
                EXPECT_TRUE(required[QString::fromLatin1(table) + QLatin1Char('.') + col.section(QLatin1Char(':'), 0, 0)])
                    << table << " " << col.toStdString() << " must be required";
            }
        }
        columns += expected.size();
        // The QStringList comparison checks names, types and order together, so a swapped pair of
        // columns fails here.
        EXPECT_EQ(actual[QString::fromLatin1(table)], expected) << table;
    }
    // Fixes the number of column entries in kTables. An entry removed from both the schema and the
    // list still fails here.
    EXPECT_EQ(columns, 251);
}

// Each listed generator must report 1 on a fresh database, which is what lets the first key handed
// out be 1.
TEST_F(SchemaTest, GeneratorsExistAndStartSoTheFirstKeyIsOne)
{
    for (const char* gen : {"GEN_AREA", "GEN_BOTONEIRA", "GEN_BREAK", "GEN_COMERCIAL", "GEN_IRRADIACAO",
                            "GEN_LOCUTORES", "GEN_MATERIAIS", "GEN_MUSICAS", "GEN_PAUSAS", "GEN_PEDIDOS",
                            "GEN_PERFILBOTOES", "GEN_PROGAUTO", "GEN_VINHETAS", "GEN_AGENDA"})
        EXPECT_EQ(db.generatorValue(QString::fromLatin1(gen)), 1) << gen;
    // GEN_GENERO already gave the seeded "<TODOS>" its key.
    EXPECT_EQ(db.generatorValue(QStringLiteral("GEN_GENERO")), 2);
}

TEST_F(SchemaTest, SeedRowsNobodyElseWrites)
{
    // Exactly one configuration row, with code 1. A duplicate row would make the count 2.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_CONFIGURACAO WHERE CFG_CODIGO = 1")).toInt(), 1);
    // With no WHERE clause, scalar reads the first row; because of the check above, that is the
    // seeded row.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT CFG_TRANSMISSAO FROM TB_CONFIGURACAO")).toString(), "LOCALHOST");
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_GENERO WHERE GEN_NOME = '<TODOS>'")).toInt(), 1);
}

// Each insert leaves its key column out, and it runs twice. Keys 1 then 2 show that the database
// fills the key from a counter starting at 1, not with a constant.
TEST_F(SchemaTest, DatabaseFilledKeysAreFilledAndAnExplicitKeyIsKept)
{
    struct Case { const char* insert; const char* key; const char* table; };
    const Case cases[] = {
        {"INSERT INTO TB_IRRADIACAO (IRR_CLIENTE) VALUES ('X')", "IRR_CODIGO", "TB_IRRADIACAO"},
        {"INSERT INTO TB_TOCADAS (TOC_MUSICA) VALUES ('X')", "TOC_CODIGO", "TB_TOCADAS"},
        {"INSERT INTO TB_BREAK (BREAK_BREAK) VALUES ('10:00')", "BREAK_CODIGO", "TB_BREAK"},
        {"INSERT INTO TB_MUSICAS (MUS_NOME) VALUES ('X')", "MUS_CODIGO", "TB_MUSICAS"},
        {"INSERT INTO TB_DATAS (DAT_DIAMES) VALUES ('01/01')", "DAT_CODIGO", "TB_DATAS"},
        {"INSERT INTO TB_EMPRESA (RAD_NOME) VALUES ('X')", "RAD_CODIGO", "TB_EMPRESA"},
        {"INSERT INTO TB_PROGRAMAMUSICAL (PRM_MUSICA) VALUES ('X')", "PRM_CODIGO", "TB_PROGRAMAMUSICAL"},
    };
    for (const Case& c : cases) {
        db.exec(QString::fromLatin1(c.insert));
        db.exec(QString::fromLatin1(c.insert));
        // ORDER BY 1 sorts on the key column, so the expected order is always 1, 2 whatever the
        // insert order.
        QSqlQuery q = db.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY 1").arg(QLatin1String(c.key), QLatin1String(c.table)));
        QList<int> keys;
        while (q.next())
            keys << q.value(0).toInt();
        EXPECT_EQ(keys, (QList<int>{1, 2})) << c.table;
    }
    // Giving an explicit key must keep it. If a trigger replaced 500 with the next counter value,
    // the lookup below would find nothing.
    db.exec(QStringLiteral("INSERT INTO TB_IRRADIACAO (IRR_CODIGO, IRR_CLIENTE) VALUES (500, 'Y')"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT IRR_CLIENTE FROM TB_IRRADIACAO WHERE IRR_CODIGO = 500")).toString(), "Y");
    // TB_ECAD has no key column; this only checks that a row can be stored with its date left
    // empty.
    db.exec(QStringLiteral("INSERT INTO TB_ECAD (ECA_HORA, MUS_CODIGO) VALUES ('10:00:00', 3)"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_ECAD")).toInt(), 1);
}

// Returns the COM_ORDEM values of one block on one date, in ascending order. Date and block are
// matched exactly, so rows of another block or day never appear.
QList<double> orders(Database& db, const char* block, const QDateTime& date)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT COM_ORDEM FROM TB_COMERCIAL WHERE COM_BREAK = :B AND COM_DATA = :D "
                                         "ORDER BY COM_ORDEM"),
                          {{"B", QString::fromLatin1(block)}, {"D", date}});
    QList<double> out;
    while (q.next())
        out << q.value(0).toDouble();
    return out;
}

TEST_F(SchemaTest, BlockOrderProcedureRaisesOnlyLaterRowsOfThatBlock)
{
    const QDateTime day(QDate(2026, 12, 14), QTime(0, 0));
    const QDateTime otherDay = day.addDays(1);
    // Inserts a commercial row with only block, date and order set; all other columns stay null.
    auto add = [&](const char* block, const QDateTime& d, double order) {
        db.exec(QStringLiteral("INSERT INTO TB_COMERCIAL (COM_BREAK, COM_DATA, COM_ORDEM) VALUES (:B, :D, :O)"),
                {{"B", QString::fromLatin1(block)}, {"D", d}, {"O", order}});
    };
    for (double o : {10.0, 20.0, 21.0, 30.0})
        add("10:00", day, o);
    add("10:30", day, 25);
    add("10:00", otherDay, 25);
    // The procedure adds 1 to every order greater than the given one in that block and date.
    // Tracing it: 10, 20, 21, 30 become 10, 20, 22, 31. The row equal to 20 stays put, and 21
    // moves to 22, leaving room at 21.
    db.executeProcedure(QStringLiteral("SP_ALTERAORDECOMERCIAL"), {20, day, QStringLiteral("10:00")});
    EXPECT_EQ(orders(db, "10:00", day), (QList<double>{10, 20, 22, 31}));
    // The same date but a different block: its order 25, although greater than 20, is unchanged.
    EXPECT_EQ(orders(db, "10:30", day), (QList<double>{25}));
    // The same block on another day is also unchanged.
    EXPECT_EQ(orders(db, "10:00", otherDay), (QList<double>{25}));

    // A fractional order (after a move) keeps its place: the new row goes right after it.
    db.exec(QStringLiteral("DELETE FROM TB_COMERCIAL"));
    for (double o : {10.0, 19.99, 20.0})
        add("10:00", day, o);
    // 20 is greater than 19.99, so it becomes 21. The caller then inserts at 19.99 + 1 = 20.99,
    // which falls between 19.99 and 21.
    db.executeProcedure(QStringLiteral("SP_ALTERAORDECOMERCIAL"), {19.99, day, QStringLiteral("10:00")});
    add("10:00", day, 20.99);
    EXPECT_EQ(orders(db, "10:00", day), (QList<double>{10, 19.99, 20.99, 21}));
}

TEST_F(SchemaTest, MusicListOrderProcedure)
{
    // TB_AREA rows carry only an order here. The area procedure takes no block or date, so it
    // shifts across the whole table.
    for (double o : {1.0, 2.0, 2.5, 3.0})
        db.exec(QStringLiteral("INSERT INTO TB_AREA (ARE_ORDEM) VALUES (:O)"), {{"O", o}});
    auto list = [&] {
        QSqlQuery q = db.exec(QStringLiteral("SELECT ARE_ORDEM FROM TB_AREA ORDER BY ARE_ORDEM"));
        QList<double> out;
        while (q.next())
            out << q.value(0).toDouble();
        return out;
    };
    // No order is greater than 3.0, so no row is raised.
    db.executeProcedure(QStringLiteral("SP_ALTERAORDEMAREA"), {3.0});
    EXPECT_EQ(list(), (QList<double>{1, 2, 2.5, 3})); // the highest order: nothing moves
    db.executeProcedure(QStringLiteral("SP_ALTERAORDEMAREA"), {2.0});
    // Called with 2.0: 2.5 becomes 3.5 and 3 becomes 4, while 1 and 2 stay. The fractional part is
    // kept because only 1 is added.
    EXPECT_EQ(list(), (QList<double>{1, 2, 3.5, 4}));
}

} // namespace
