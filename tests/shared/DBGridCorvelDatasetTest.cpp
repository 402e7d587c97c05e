// The grid over the database layer's model: a real table on the embedded engine.
#include "TestDatabase.h"
#include "platform/db/Dataset.h"
#include "platform/db/DatasetModel.h"
#include "shared/DBGridCorvel.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace tavro::db;

namespace {
// The grid over a model in a window of its own, shown and active.
struct Janela {
    explicit Janela(DatasetModel& modelo)
    {
        auto* layout = new QVBoxLayout(&janela);
        grid = new TDBGridCorvel(&janela);
        layout->addWidget(grid);
        grid->setModel(&modelo);
        janela.resize(320, 200);
        janela.show();
        QApplication::setActiveWindow(&janela);
    }
    bool ativa() { return QTest::qWaitForWindowActive(&janela); }
    QWidget janela;
    TDBGridCorvel* grid = nullptr;
};
} // namespace

TEST(DBGridCorvelDataset, CursorFollowsTheGridAndTheCheckBoxWritesTheField)
{
    Database db{QStringLiteral("grid")};
    tavro::test::openFreshDatabase(db);
    // The station's tables keep flags as "S"/"N" texts; a table of the test's own carries a
    // real Boolean field.
    db.exec(QStringLiteral("CREATE TABLE T_MARCAS (ID INTEGER NOT NULL, NOME VARCHAR(20), ATIVO BOOLEAN)"));
    for (int i = 0; i < 4; ++i)
        db.exec(QStringLiteral("INSERT INTO T_MARCAS (ID, NOME, ATIVO) VALUES (:I, :N, :A)"),
                {{"I", i}, {"N", QStringLiteral("Marca %1").arg(i)}, {"A", i % 2 == 0}});

    Dataset ds(db, QStringLiteral("Q_Marcas"));
    ds.setSql(QStringLiteral("SELECT ID, NOME, ATIVO FROM T_MARCAS ORDER BY ID"));
    ds.setUpdateTable(QStringLiteral("T_MARCAS"), {QStringLiteral("ID")});
    ds.open();
    DatasetModel modelo(ds);

    Janela janela(modelo);
    ASSERT_TRUE(janela.ativa());
    TDBGridCorvel* grid = janela.grid;

    ASSERT_EQ(modelo.data(modelo.index(0, 2), Qt::EditRole).typeId(), QMetaType::Bool);
    auto centro = [&](int linha, int coluna) { return grid->visualRect(modelo.index(linha, coluna)).center(); };

    // The grid moves the dataset's cursor, and the cursor moves the grid.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centro(2, 1));
    EXPECT_EQ(ds.recNo(), 2);
    ds.next();
    EXPECT_EQ(grid->currentIndex().row(), 3);

    // First click selects, second toggles and writes the row.
    ASSERT_FALSE(ds.value(QStringLiteral("ATIVO")).toBool());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centro(1, 2));
    EXPECT_EQ(ds.recNo(), 1);
    EXPECT_FALSE(ds.value(QStringLiteral("ATIVO")).toBool());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centro(1, 2));
    EXPECT_TRUE(ds.value(QStringLiteral("ATIVO")).toBool());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT ATIVO FROM T_MARCAS WHERE ID = 1")), QVariant(true));
    QTest::keyClick(grid, Qt::Key_Enter);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT ATIVO FROM T_MARCAS WHERE ID = 1")), QVariant(false));

    const QImage img = grid->grab().toImage();
    EXPECT_EQ(img.pixelColor(grid->viewport()->mapTo(grid, centro(0, 2))), QColor(Qt::black));
}

// The row the user clicks is the current record, whatever moved the cursor before: a row
// added and posted by code (an editor's "Adicionar" then "Gravar"), then a click on the row the
// grid still marked, then a change written to the clicked row only.
TEST(DBGridCorvelDataset, AClickOnTheMarkedRowMakesItTheCurrentRecord)
{
    Database db{QStringLiteral("grid-clique")};
    tavro::test::openFreshDatabase(db);
    db.exec(QStringLiteral("CREATE TABLE T_HORAS (ID INTEGER NOT NULL, NOME VARCHAR(20))"));
    for (int i = 0; i < 3; ++i)
        db.exec(QStringLiteral("INSERT INTO T_HORAS (ID, NOME) VALUES (:I, :N)"), {{"I", i}, {"N", QStringLiteral("H%1").arg(i)}});
    Dataset ds(db, QStringLiteral("Q_Horas"));
    ds.setSql(QStringLiteral("SELECT ID, NOME FROM T_HORAS ORDER BY ID"));
    ds.setUpdateTable(QStringLiteral("T_HORAS"), {QStringLiteral("ID")});
    ds.open();
    DatasetModel modelo(ds);
    Janela janela(modelo);
    ASSERT_TRUE(janela.ativa());
    TDBGridCorvel* grid = janela.grid;
    auto centro = [&](int linha) { return grid->visualRect(modelo.index(linha, 1)).center(); };

    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centro(0));
    ASSERT_EQ(ds.recNo(), 0);
    ds.append();
    ds.setValue(QStringLiteral("ID"), 9);
    ds.setValue(QStringLiteral("NOME"), QStringLiteral("nova"));
    ds.post();
    ASSERT_EQ(ds.value(QStringLiteral("ID")).toInt(), 9);

    const int linhaDaNova = ds.recNo();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centro(0));
    EXPECT_EQ(grid->currentIndex().row(), 0);
    EXPECT_EQ(ds.recNo(), 0);
    EXPECT_EQ(ds.value(QStringLiteral("ID")).toInt(), 0);
    ds.edit();
    ds.setValue(QStringLiteral("NOME"), QStringLiteral("alterada"));
    ds.post();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT NOME FROM T_HORAS WHERE ID = 0")).toString(), QStringLiteral("alterada"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT NOME FROM T_HORAS WHERE ID = 9")).toString(), QStringLiteral("nova"));

    // And the grid marks the row the cursor reaches, wherever it is.
    ds.moveTo(linhaDaNova);
    EXPECT_EQ(grid->currentIndex().row(), linhaDaNova);
}

// The marked record deleted: while its row goes away, the grid moves its own mark off it, and
// that move must not reach the dataset (it would scroll to a record numbered as before the
// deletion, a record the user never chose). The dataset scrolls once, to the record the grid
// then marks, for the first, a middle and the last row.
TEST(DBGridCorvelDataset, DeletingTheMarkedRecordScrollsOnceToTheRecordThenMarked)
{
    Database db{QStringLiteral("grid-exclusao")};
    tavro::test::openFreshDatabase(db);
    db.exec(QStringLiteral("CREATE TABLE T_ITENS (ID INTEGER NOT NULL, NOME VARCHAR(20))"));
    for (const int linha : {0, 1, 3}) {
        SCOPED_TRACE(::testing::Message() << "row " << linha);
        db.exec(QStringLiteral("DELETE FROM T_ITENS"));
        for (int i = 0; i < 4; ++i)
            db.exec(QStringLiteral("INSERT INTO T_ITENS (ID, NOME) VALUES (:I, :N)"),
                    {{"I", i}, {"N", QStringLiteral("I%1").arg(i)}});
        Dataset ds(db, QStringLiteral("Q_Itens"));
        ds.setSql(QStringLiteral("SELECT ID, NOME FROM T_ITENS ORDER BY ID"));
        ds.setUpdateTable(QStringLiteral("T_ITENS"), {QStringLiteral("ID")});
        ds.open();
        DatasetModel modelo(ds);
        Janela janela(modelo);
        ASSERT_TRUE(janela.ativa());
        TDBGridCorvel* grid = janela.grid;
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(modelo.index(linha, 1)).center());
        ASSERT_EQ(ds.value(QStringLiteral("ID")).toInt(), linha);

        QList<int> vistos;
        QObject::connect(&ds, &Dataset::afterScroll, [&] { vistos << ds.value(QStringLiteral("ID")).toInt(); });
        ds.remove();
        const int seguinte = linha < 3 ? linha + 1 : 2;
        EXPECT_EQ(vistos, QList<int>{seguinte});
        EXPECT_EQ(ds.value(QStringLiteral("ID")).toInt(), seguinte);
        EXPECT_EQ(grid->currentIndex().row(), ds.recNo());
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM T_ITENS WHERE ID = :I"), {{"I", linha}}).toInt(), 0);
    }
}
