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

    QWidget janela;
    auto* layout = new QVBoxLayout(&janela);
    auto* grid = new TDBGridCorvel(&janela);
    layout->addWidget(grid);
    grid->setModel(&modelo);
    janela.resize(320, 200);
    janela.show();
    QApplication::setActiveWindow(&janela);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));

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
