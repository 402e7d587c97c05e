// The dataset layer over a real embedded database: value round trips through the driver on
// the dialect 1 database, lazy fetching, the cursor, locate, editing with and without cached
// updates, generator keys, events, and two processes on one database file.
#include "TestDatabase.h"
#include "platform/db/Like.h"
#include "platform/db/Dataset.h"
#include "platform/db/DatasetModel.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryFile>
#include <gtest/gtest.h>

using namespace tavro::db;

namespace {

// Fixture: each test opens a fresh database, and path keeps that database's file so holdsOpen and
// the second process can find the same file.
class DatasetTest : public ::testing::Test {
protected:
    void SetUp() override { path = tavro::test::openFreshDatabase(db); }
    // Inserts n songs in one transaction. Device codes are zero padded to six digits, so text
    // order matches number order: i = 7 gives "000007". Names run from "Canção 0" to "Canção n-1".
    void addSongs(int n)
    {
        // All n inserts share this transaction and land together at t.commit().
        Transaction t(db);
        for (int i = 0; i < n; ++i)
            db.exec(QStringLiteral("INSERT INTO TB_MUSICAS (MUS_DISPOSITIVO, MUS_NOME) VALUES (:D, :N)"),
                    {{"D", QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'))}, {"N", QStringLiteral("Canção %1").arg(i)}});
        t.commit();
    }
    Database db{QStringLiteral("dataset")};
    QString path;
};

// Writes a row through a dataset that has an update table, then reads it back through a second
// dataset. The checks cover a timestamp, accented and CRLF text, a null and a double, and then the
// width of a text column in characters.
TEST_F(DatasetTest, EveryColumnTypeRoundTrips)
{
    // Seconds are nonzero, so a round trip that dropped them would fail the equality below.
    const QDateTime when(QDate(2026, 12, 14), QTime(9, 5, 7));
    const QString accents = QStringLiteral("Ação É Ç ã õ ü – “aspas” €");
    Dataset ds(db, QStringLiteral("Q_Pedidos"));
    ds.setSql({QStringLiteral("SELECT * FROM TB_PEDIDOS")});
    // PED_CODIGO is the key that lets posts be written to TB_PEDIDOS.
    ds.setUpdateTable(QStringLiteral("TB_PEDIDOS"), {QStringLiteral("PED_CODIGO")});
    ds.open();
    ds.append();
    ds.setValue(QStringLiteral("PED_CODIGO"), 7);
    ds.setValue(QStringLiteral("PED_MUSICA"), QStringLiteral("Coração"));
    ds.setValue(QStringLiteral("PED_DATA"), when);
    ds.setValue(QStringLiteral("PED_OFERECE"), accents + QStringLiteral("\r\nsegunda linha"));
    ds.setValue(QStringLiteral("PED_TOCOU"), QString()); // empty text is stored as null
    ds.post();

    db.exec(QStringLiteral("INSERT INTO TB_AREA (ARE_ORDEM, ARE_NOME) VALUES (:O, :N)"),
            {{"O", 20.99}, {"N", accents}});

    Dataset back(db);
    // The SQL is lowercase, yet the lookups below use upper-case field names.
    back.setSql({QStringLiteral("select * from tb_pedidos")});
    back.open();
    EXPECT_EQ(back.asInteger(QStringLiteral("PED_CODIGO")), 7);
    EXPECT_EQ(back.asString(QStringLiteral("PED_MUSICA")), QStringLiteral("Coração"));
    EXPECT_EQ(back.asDateTime(QStringLiteral("PED_DATA")), when);
    EXPECT_EQ(back.asString(QStringLiteral("PED_OFERECE")), accents + QStringLiteral("\r\nsegunda linha"));
    EXPECT_TRUE(back.isNull(QStringLiteral("PED_TOCOU")));
    // The value is compared inside a WHERE clause, so the timestamp also has to bind as a
    // parameter.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_PEDIDOS WHERE PED_DATA = :D"), {{"D", when}}).toInt(), 1);
    // 20.99 goes in through a parameter and comes back within double tolerance.
    EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("SELECT ARE_ORDEM FROM TB_AREA")).toDouble(), 20.99);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT ARE_NOME FROM TB_AREA")).toString(), accents);
    // Widths count characters, not bytes: 45 accented letters fit a text(45) column.
    EXPECT_NO_THROW(db.exec(QStringLiteral("INSERT INTO TB_TOCADAS (TOC_MUSICA) VALUES (:M)"),
                            {{"M", QString(45, QChar(0x00C7))}}));
    // 46 characters is one more than the 45 accepted above, so the engine refuses it with
    // DatabaseError.
    EXPECT_THROW(db.exec(QStringLiteral("INSERT INTO TB_TOCADAS (TOC_MUSICA) VALUES (:M)"),
                         {{"M", QString(46, QLatin1Char('x'))}}),
                 DatabaseError);
}

TEST_F(DatasetTest, OpensLazilyAndWalksWithBofAndEof)
{
    // 300 rows are enough that open fetches only the first, as fetchedCount shows.
    addSongs(300);
    Dataset ds(db);
    // The SQL is given as several lines in mixed case. The walk below passes only if they run as
    // one ordered query.
    ds.setSql({QStringLiteral("select * from TB_Musicas "), QStringLiteral("where mus_codigo <> 0"),
               QStringLiteral("order by Mus_Dispositivo")});
    ds.open();
    EXPECT_EQ(ds.fetchedCount(), 1);
    EXPECT_TRUE(ds.bof());
    EXPECT_FALSE(ds.eof());
    int seen = 0;
    // eof turns true only after next() from the last record. The loop therefore counts each of the
    // 300 rows once and leaves the cursor on "000299".
    while (!ds.eof()) {
        ++seen;
        ds.next();
    }
    EXPECT_EQ(seen, 300);
    EXPECT_EQ(ds.asString(QStringLiteral("MUS_DISPOSITIVO")), QStringLiteral("000299"));
    ds.first();
    EXPECT_TRUE(ds.bof());
    // prior() on the first record stays there: bof stays true and recNo stays 0.
    ds.prior();
    EXPECT_TRUE(ds.bof());
    EXPECT_EQ(ds.recNo(), 0);

    // With options {true, false}, the lowercase text still finds "Canção 120". The cursor moves to
    // that row, whose device is "000120".
    ASSERT_TRUE(ds.locate(QStringLiteral("MUS_NOME"), QStringLiteral("canção 120"), {true, false}));
    EXPECT_EQ(ds.asString(QStringLiteral("MUS_DISPOSITIVO")), QStringLiteral("000120"));
    // A text no row holds returns false.
    EXPECT_FALSE(ds.locate(QStringLiteral("MUS_NOME"), QStringLiteral("nada")));
    EXPECT_TRUE(ds.locate(QStringLiteral("MUS_CODIGO"), 5));
    EXPECT_EQ(ds.asInteger(QStringLiteral("MUS_CODIGO")), 5);

    // An empty result is at bof and eof at once, so a walk loop like the one above runs zero
    // times.
    Dataset empty(db);
    empty.setSql({QStringLiteral("SELECT * FROM TB_BREAK")});
    empty.open();
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_TRUE(empty.bof());
    EXPECT_TRUE(empty.eof());
}

// Whether this process holds the file open.
bool holdsOpen(const QString& file)
{
    // /proc/self/fd links point at resolved paths, so the file is compared by its canonical path.
    const QString target = QFileInfo(file).canonicalFilePath();
    const QDir fds(QStringLiteral("/proc/self/fd"));
    // Each fd entry is a symlink, and some point at pipes or sockets. System lists those entries
    // too, and NoDotAndDotDot drops "." and "..".
    for (const QString& fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot))
        if (QFile::symLinkTarget(fds.filePath(fd)) == target)
            return true;
    return false;
}

// Closing the connection lets the database go even with datasets read half-way: a read left
// open holds a transaction, and with one the engine keeps the connection and the file.
TEST_F(DatasetTest, ClosingTheConnectionEndsTheReadsLeftOpen)
{
    // 300 rows leave the first open read unfinished, which the ASSERT_LT checks.
    addSongs(300);
    Dataset half(db);
    half.setSql({QStringLiteral("SELECT * FROM TB_MUSICAS")});
    half.open();
    ASSERT_LT(half.fetchedCount(), 300);
    Dataset other(db);
    other.setSql({QStringLiteral("SELECT * FROM TB_MUSICAS ORDER BY MUS_NOME")});
    other.open();
    // Without this guard, the last check would also pass if the file had never been seen open.
    ASSERT_TRUE(holdsOpen(path));
    // Closing must make both datasets inactive and let the process release the file.
    db.close();
    EXPECT_FALSE(half.isActive());
    EXPECT_FALSE(other.isActive());
    EXPECT_FALSE(holdsOpen(path));
}

// A list whose every move loads what it stands on (the day's block list loads a block): a
// refresh passes no other record on its way back, and says once where it stands.
TEST_F(DatasetTest, ARefreshStandsOnlyOnTheRecordItKeeps)
{
    addSongs(4);
    Dataset musicas(db, QStringLiteral("Q_Musicas"));
    musicas.setSql({QStringLiteral("SELECT MUS_CODIGO, MUS_DISPOSITIVO FROM TB_MUSICAS ORDER BY MUS_DISPOSITIVO")});
    musicas.setUpdateTable(QStringLiteral("TB_MUSICAS"), {QStringLiteral("MUS_CODIGO")});
    musicas.open();
    ASSERT_TRUE(musicas.locate(QStringLiteral("MUS_DISPOSITIVO"), QStringLiteral("000002")));
    QStringList vistos;
    // A negative column marks a whole-record change. Each one records the device the cursor stands
    // on at that moment.
    QObject::connect(&musicas, &Dataset::dataChange, [&](int coluna) {
        if (coluna < 0)
            vistos << musicas.asString(QStringLiteral("MUS_DISPOSITIVO"));
    });
    // Only "000002" is recorded: the refresh reports its position once and never stands on another
    // row on the way back.
    musicas.refresh();
    EXPECT_EQ(vistos, QStringList{QStringLiteral("000002")});
}

TEST_F(DatasetTest, CachedUpdatesWaitForApplyAndLandTogether)
{
    Dataset area(db, QStringLiteral("Q_Area"));
    area.setSql({QStringLiteral("Select * from Tb_Area"), QStringLiteral("Order by Are_Ordem, Are_Codigo Desc")});
    area.setUpdateTable(QStringLiteral("TB_AREA"), {QStringLiteral("ARE_CODIGO")});
    // With cached updates, posts stay in the dataset until applyUpdates writes them.
    area.setCachedUpdates(true);
    // ARE_CODIGO is drawn from GEN_AREA at append. In a fresh database the three draws are 1, 2
    // and 3, as the loop checks.
    area.setGeneratorField(QStringLiteral("ARE_CODIGO"), QStringLiteral("GEN_AREA"));
    area.open();
    for (int i = 1; i <= 3; ++i) {
        area.append();
        EXPECT_EQ(area.asInteger(QStringLiteral("ARE_CODIGO")), i); // the key is drawn when the record starts
        area.setValue(QStringLiteral("ARE_NOME"), QStringLiteral("Música %1").arg(i));
        area.setValue(QStringLiteral("ARE_ORDEM"), double(i));
        area.post();
    }
    // Three posts, and the table is still empty.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_AREA")).toInt(), 0);
    area.applyUpdates();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_AREA")).toInt(), 3);

    // The refresh loads the applied rows before they are located, edited and removed.
    area.refresh();
    ASSERT_TRUE(area.locate(QStringLiteral("ARE_CODIGO"), 2));
    area.edit();
    area.setValue(QStringLiteral("ARE_NOME"), QStringLiteral("Trocada"));
    area.post();
    ASSERT_TRUE(area.locate(QStringLiteral("ARE_CODIGO"), 3));
    area.remove();
    // The old name is still stored: the edit and the removal are only pending.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT ARE_NOME FROM TB_AREA WHERE ARE_CODIGO = 2")).toString(), "Música 2");
    area.applyUpdates();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT ARE_NOME FROM TB_AREA WHERE ARE_CODIGO = 2")).toString(), "Trocada");
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_AREA")).toInt(), 2);
    EXPECT_FALSE(area.hasPendingUpdates());

    // Several changed rows of each kind in one apply: each lands on its own row.
    for (int codigo : {1, 2}) {
        ASSERT_TRUE(area.locate(QStringLiteral("ARE_CODIGO"), codigo));
        area.edit();
        area.setValue(QStringLiteral("ARE_NOME"), QStringLiteral("Nome %1").arg(codigo));
        area.post();
    }
    for (int i = 0; i < 2; ++i) {
        area.append();
        area.setValue(QStringLiteral("ARE_NOME"), QStringLiteral("Nova %1").arg(i));
        area.post();
    }
    area.applyUpdates();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT ARE_NOME FROM TB_AREA WHERE ARE_CODIGO = 1")).toString(), "Nome 1");
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT ARE_NOME FROM TB_AREA WHERE ARE_CODIGO = 2")).toString(), "Nome 2");
    // STARTING WITH is the engine's prefix match.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_AREA WHERE ARE_NOME STARTING WITH 'Nova '")).toInt(), 2);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_AREA")).toInt(), 4);
    // Removing the two new rows brings the table back to codes 1 and 2.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(area.locate(QStringLiteral("ARE_NOME"), QStringLiteral("Nova %1").arg(i)));
        area.remove();
    }
    area.applyUpdates();

    // A failing apply writes nothing and keeps the changes pending.
    area.append();
    // A 101-character name makes the apply fail. The removal of row 1 is staged with it.
    area.setValue(QStringLiteral("ARE_NOME"), QString(101, QLatin1Char('x')));
    area.post();
    ASSERT_TRUE(area.locate(QStringLiteral("ARE_CODIGO"), 1));
    area.remove();
    EXPECT_THROW(area.applyUpdates(), DatabaseError);
    EXPECT_TRUE(area.hasPendingUpdates());
    // Still two rows, so neither the insert nor the removal of row 1 was written.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_AREA")).toInt(), 2);
}

TEST_F(DatasetTest, TableWritesAtOnceByTheOldKeyAndRaisesEvents)
{
    db.exec(QStringLiteral("INSERT INTO TB_PAUSAS (PAU_CODIGO, PAU_NOME) VALUES (10, 'Missa')"));
    Dataset pausas(db, QStringLiteral("TB_Pausas"));
    // With setTable and PAU_CODIGO as key, each post is written at once, without cached updates.
    pausas.setTable(QStringLiteral("TB_PAUSAS"), {QStringLiteral("PAU_CODIGO")});
    QStringList events;
    // beforePost runs before each post. Here it changes the key, yet the update still finds the
    // row by its old key 10 and moves it to 11.
    pausas.beforePost = [&](Dataset& d) {
        events << QStringLiteral("beforePost");
        d.setValue(QStringLiteral("PAU_CODIGO"), 11); // a new key on every post
    };
    QObject::connect(&pausas, &Dataset::afterPost, [&] { events << QStringLiteral("afterPost"); });
    QObject::connect(&pausas, &Dataset::afterInsert, [&] { events << QStringLiteral("afterInsert"); });
    QObject::connect(&pausas, &Dataset::afterDelete, [&] { events << QStringLiteral("afterDelete"); });
    pausas.open();
    pausas.edit();
    pausas.setValue(QStringLiteral("PAU_NOME"), QStringLiteral("Missa de domingo"));
    pausas.post();
    // Row 11 holds the new name, and the count of 1 shows row 10 was changed rather than kept
    // beside a new row.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT PAU_NOME FROM TB_PAUSAS WHERE PAU_CODIGO = 11")).toString(),
              "Missa de domingo");
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_PAUSAS")).toInt(), 1);

    // A refused post leaves the record in edit and writes nothing.
    pausas.beforePost = [](Dataset&) { throw DatabaseError(QStringLiteral("recusado")); };
    pausas.edit();
    pausas.setValue(QStringLiteral("PAU_NOME"), QStringLiteral("Outra"));
    // The throwing callback stops the post. The record stays in Edit and nothing is written.
    EXPECT_THROW(pausas.post(), DatabaseError);
    EXPECT_EQ(pausas.state(), DatasetState::Edit);
    // cancel brings back the last posted name.
    pausas.cancel();
    EXPECT_EQ(pausas.asString(QStringLiteral("PAU_NOME")), QStringLiteral("Missa de domingo"));
    // With the callback cleared, the insert below keeps its own key 20.
    pausas.beforePost = nullptr;

    pausas.insert();
    pausas.setValue(QStringLiteral("PAU_CODIGO"), 20);
    pausas.post();
    // remove deletes the row just posted with key 20, so the table is back to one row.
    pausas.remove();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_PAUSAS")).toInt(), 1);
    // The edit gives beforePost and afterPost, and the refused post adds nothing. The insert gives
    // afterInsert then afterPost, and the remove gives afterDelete.
    EXPECT_EQ(events, (QStringList{"beforePost", "afterPost", "afterInsert", "afterPost", "afterDelete"}));
    // The dataset is no longer in edit here, and setValue throws DatabaseError.
    EXPECT_THROW(pausas.setValue(QStringLiteral("PAU_NOME"), QStringLiteral("x")), DatabaseError);
}

TEST_F(DatasetTest, ParametersAreBoundWhateverTheirCase)
{
    db.exec(QStringLiteral("INSERT INTO TB_BREAK (BREAK_BREAK, BREAK_DATA) VALUES ('10:00', :D)"),
            {{"D", QDateTime(QDate(2026, 12, 14), QTime(0, 0))}});
    Dataset ds(db);
    ds.setSql({QStringLiteral("Select * from Tb_Break"), QStringLiteral("where Break_Data = :Data and Break_Break = :Bloco")});
    // The SQL names :Data and :Bloco, yet setParam finds them as "DATA" and "bloco".
    ds.setParam(QStringLiteral("DATA"), QDateTime(QDate(2026, 12, 14), QTime(0, 0)));
    // A value holding quotes is bound as data, so it matches no row.
    ds.setParam(QStringLiteral("bloco"), QStringLiteral("'OR'1"));
    ds.open();
    EXPECT_TRUE(ds.isEmpty()); // a value is only ever a value
    ds.setParam(QStringLiteral("bloco"), QStringLiteral("10:00"));
    // Opening again reruns the query with the new value.
    ds.open();
    EXPECT_FALSE(ds.isEmpty());
    // A generator name with extra SQL appended is refused with DatabaseError.
    EXPECT_THROW(db.generatorValue(QStringLiteral("GEN_AREA, 1) FROM RDB$DATABASE; --")), DatabaseError);
}

TEST_F(DatasetTest, ModelFollowsTheCursorAndFetchesAsTheViewAsks)
{
    addSongs(200);
    Dataset ds(db);
    ds.setSql({QStringLiteral("SELECT MUS_CODIGO, MUS_NOME FROM TB_MUSICAS ORDER BY MUS_CODIGO")});
    ds.setUpdateTable(QStringLiteral("TB_MUSICAS"), {QStringLiteral("MUS_CODIGO")});
    ds.open();
    DatasetModel model(ds);
    // The model counts only fetched rows: one after open, more after fetchMore, and still fewer
    // than 200.
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_TRUE(model.canFetchMore({}));
    model.fetchMore({});
    EXPECT_GT(model.rowCount(), 1);
    EXPECT_LT(model.rowCount(), 200);
    QSignalSpy moved(&model, &DatasetModel::currentRowChanged);
    // setCurrentRow moves the dataset's cursor and emits currentRowChanged once.
    model.setCurrentRow(3);
    EXPECT_EQ(ds.recNo(), 3);
    EXPECT_EQ(moved.count(), 1);
    // Row 4 holds code 5, as the query below expects. Without cached updates, setData writes the
    // table at once.
    EXPECT_TRUE(model.setData(model.index(4, 1), QStringLiteral("Nova")));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT MUS_NOME FROM TB_MUSICAS WHERE MUS_CODIGO = 5")).toString(), "Nova");
    EXPECT_EQ(model.data(model.index(4, 1)).toString(), QStringLiteral("Nova"));
}

TEST_F(DatasetTest, TwoProcessesShareOneDatabaseFile)
{
    // This process keeps its connection open while another program writes to the same file.
    db.exec(QStringLiteral("INSERT INTO TB_DATAS (DAT_DIAMES, DAT_COMEMORA) VALUES ('25/12', 'Natal')"));
    QTemporaryFile script;
    ASSERT_TRUE(script.open());
    // The script connects to the same file, inserts one row and commits, so this connection can
    // see it.
    script.write(QStringLiteral("CONNECT '%1';\nINSERT INTO TB_DATAS (DAT_DIAMES, DAT_COMEMORA) VALUES ('01/01', 'Ano Novo');\n"
                                "COMMIT;\n").arg(path).toUtf8());
    script.flush();
    QProcess isql;
    isql.setProcessChannelMode(QProcess::MergedChannels);
    // The engine's command-line client runs the script, and -i names the file.
    isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("-i"), script.fileName()});
    ASSERT_TRUE(isql.waitForFinished(60000));
    // On failure the merged output is printed with the exit code.
    EXPECT_EQ(isql.exitCode(), 0) << isql.readAll().toStdString();
    // This connection, still open, counts its own row and the other process's row.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_DATAS")).toInt(), 2);
}

} // namespace

// Every column a search box looks in, holding a value as wide as the column: the box's text is
// found anywhere in it up to the whole value, and a longer text (one letter more, a page of
// them, wildcards that escape to twice their number) finds nothing, with no engine error.
TEST_F(DatasetTest, SearchBoxPatternsFitEverySearchedColumn)
{
    // outras lists extra columns the insert fills with 'X', so the row carries values beyond the
    // searched column.
    struct Coluna { const char* tabela; const char* coluna; int largura; const char* outras; };
    const Coluna colunas[] = {
        {"TB_IRRADIACAO", "IRR_CLIENTE", 45, ""},          {"TB_IRRADIACAO", "IRR_NOMEDISPOSITIVO", 100, ""},
        {"TB_COMERCIAL", "COM_NOMECLIENTE", 45, ""},       {"TB_MUSICAS", "MUS_NOME", 45, ""},
        {"TB_MUSICAS", "MUS_INTERPRETE", 45, ""},          {"TB_MUSICAS", "MUS_NOMECOMPLETO", 100, ""},
        {"TB_VINHETAS", "VIN_NOME", 45, ""},               {"TB_PERFILVINHETAS", "VIN_NOME", 45, ""},
        {"TB_MATERIAIS", "MAT_CLIENTE", 100, ""},          {"TB_AGENDA", "AGE_NOME", 45, ""},
        {"TB_AGENDA", "AGE_CIDADE", 45, ", AGE_NOME"},     {"TB_AGENDA", "AGE_TELEFONE", 20, ", AGE_NOME"},
        {"TB_AGENDA", "AGE_CELULAR", 20, ", AGE_NOME"},
    };
    for (const Coluna& c : colunas) {
        QString valor;
        // Builds a value exactly as wide as the column from repeating letters: width 20 gives
        // "ABCDEFGHIJKLMNOPQRST".
        for (int i = 0; i < c.largura; ++i)
            valor += QChar(u'A' + i % 26);
        const QString tabela = QLatin1String(c.tabela), coluna = QLatin1String(c.coluna);
        db.exec(QStringLiteral("DELETE FROM %1").arg(tabela));
        db.exec(QStringLiteral("INSERT INTO %1 (%2%3) VALUES (:V%4)")
                    .arg(tabela, coluna, QLatin1String(c.outras), *c.outras ? QStringLiteral(", 'X'") : QString()),
                {{"V", valor}});
        struct Busca { QString texto; int achados; };
        // Found once: ten letters from index 3 in lowercase, all but the first letter, all but the
        // last letter, and the whole value. Found nowhere: one letter over the width, 300 or 5000
        // letters, and a width of % signs.
        const Busca buscas[] = {
            {valor.mid(3, 10).toLower(), 1}, {valor.mid(1), 1}, {valor.left(c.largura - 1), 1}, {valor, 1},
            {valor + u'A', 0}, {QString(300, u'B'), 0}, {QString(5000, u'C'), 0}, {QString(c.largura, u'%'), 0},
        };
        for (const Busca& b : buscas) {
            Dataset ds(db, QStringLiteral("Q_Busca"));
            ds.setSql({QStringLiteral("SELECT * FROM %1").arg(tabela),
                       QStringLiteral("WHERE UPPER(%1) LIKE %2 ESCAPE '\\'").arg(coluna, likeParameter(QStringLiteral("T")))});
            ds.setParam(QStringLiteral("T"), likeContains(b.texto.toUpper()));
            // Opening must not throw, even when the pattern is longer than the column.
            EXPECT_NO_THROW(ds.open()) << c.tabela << "." << c.coluna << " " << b.texto.size();
            // -1 stands for a failed open, so a dataset that did not open also fails the count.
            EXPECT_EQ(ds.isActive() ? ds.recordCount() : -1, b.achados) << c.tabela << "." << c.coluna << " " << b.texto.size();
        }
    }
}
