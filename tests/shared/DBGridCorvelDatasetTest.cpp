// The grid over the database layer's model: a real table on the embedded engine.
#include "TestDatabase.h"
#include "platform/app/Messages.h"
#include "platform/db/Dataset.h"
#include "platform/db/DatasetModel.h"
#include "shared/DBGridCorvel.h"

#include <QApplication>
#include <QSqlQuery>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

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

// The editing contract of the grid over a dataset, as a person makes it: clicks on rows, keys,
// typing into cells, then what the table holds. Each case starts from the same three rows; the
// record refuses the day "99/99" before it is written, and the database refuses a name longer
// than its column.
namespace {

struct Edicao {
    explicit Edicao(Database& base) : db(base), ds(base, QStringLiteral("Q_Dias")), modelo(ds), janela(modelo)
    {
        db.exec(QStringLiteral("DELETE FROM T_DIAS"));
        db.exec(QStringLiteral("SET GENERATOR GEN_T_DIAS TO 10"));
        for (int i = 1; i <= 3; ++i)
            db.exec(QStringLiteral("INSERT INTO T_DIAS (ID, DIA, NOME) VALUES (:I, :D, :N)"),
                    {{"I", i}, {"D", QStringLiteral("0%1/01").arg(i)}, {"N", QStringLiteral("N%1").arg(i)}});
        ds.setSql(QStringLiteral("SELECT ID, DIA, NOME FROM T_DIAS ORDER BY ID"));
        ds.setUpdateTable(QStringLiteral("T_DIAS"), {QStringLiteral("ID")});
        ds.setGeneratorField(QStringLiteral("ID"), QStringLiteral("GEN_T_DIAS"));
        ds.beforePost = [](Dataset& d) {
            if (d.asString(QStringLiteral("DIA")) == QLatin1String("99/99"))
                throw DatabaseError(QStringLiteral("Dia/Mês inválido."));
        };
        ds.open();
    }
    QPoint centro(int linha, int coluna) const
    {
        return janela.grid->visualRect(modelo.index(linha, coluna)).center();
    }
    void clica(int linha, int coluna = 2)
    {
        QTest::mouseClick(janela.grid->viewport(), Qt::LeftButton, {}, centro(linha, coluna));
    }
    void tecla(Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); }
    // A cell's editor opened with F2, its text replaced, then Enter; or Esc instead of Enter.
    void digita(int linha, int coluna, const QString& texto, Qt::Key fim = Qt::Key_Return)
    {
        clica(linha, coluna);
        QTest::keyClick(janela.grid, Qt::Key_F2);
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, janela.grid);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, texto);
        QTest::keyClick(editor, fim);
    }
    // Messages are told after the event that caused them.
    QStringList mensagens(int esperadas)
    {
        (void)QTest::qWaitFor([&] { return recebidas.shown.size() >= esperadas; }, 5000);
        QCoreApplication::processEvents();
        return recebidas.texts();
    }
    QStringList linhas()
    {
        QStringList out;
        QSqlQuery q = db.exec(QStringLiteral("SELECT ID, DIA, NOME FROM T_DIAS ORDER BY ID"));
        while (q.next())
            out << QStringLiteral("%1 %2 %3").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
        return out;
    }

    Database& db;
    Dataset ds;
    DatasetModel modelo;
    Janela janela;
    tavro::app::RecordedMessages recebidas;
    tavro::app::ScopedMessages instaladas{recebidas};
};

struct Caso {
    const char* nome;
    std::function<void(Edicao&)> faz;
    QStringList tabela;           // the table afterwards
    QStringList mensagens;        // told to the user, once each
    DatasetState estado = DatasetState::Browse;
};

} // namespace

TEST(DBGridCorvelDataset, EditingContract)
{
    Database db{QStringLiteral("grid-contrato")};
    tavro::test::openFreshDatabase(db);
    db.exec(QStringLiteral("CREATE TABLE T_DIAS (ID INTEGER NOT NULL PRIMARY KEY, DIA VARCHAR(5), NOME VARCHAR(10))"));
    db.exec(QStringLiteral("CREATE GENERATOR GEN_T_DIAS"));
    const QString recusa = QStringLiteral("Dia/Mês inválido.");
    const QStringList tres = {QStringLiteral("1 01/01 N1"), QStringLiteral("2 02/01 N2"), QStringLiteral("3 03/01 N3")};

    const QList<Caso> casos = {
        {"a click on a row, then the program deletes: that row goes",
         [](Edicao& e) {
             e.clica(2);
             e.ds.remove();
         },
         {QStringLiteral("1 01/01 N1"), QStringLiteral("2 02/01 N2")}, {}},
        {"a click on a row, then a change by code: that row changes",
         [](Edicao& e) {
             e.clica(0);
             e.ds.edit();
             e.ds.setValue(QStringLiteral("NOME"), QStringLiteral("mudado"));
             e.ds.post();
         },
         {QStringLiteral("1 01/01 mudado"), QStringLiteral("2 02/01 N2"), QStringLiteral("3 03/01 N3")}, {}},
        {"a row added and posted, a click on another row, a change: the clicked row changes",
         [](Edicao& e) {
             e.clica(1);
             e.ds.append();
             e.ds.setValue(QStringLiteral("DIA"), QStringLiteral("25/12"));
             e.ds.post();
             e.clica(1);
             e.digita(1, 2, QStringLiteral("outro"));
         },
         {QStringLiteral("1 01/01 N1"), QStringLiteral("2 02/01 outro"), QStringLiteral("3 03/01 N3"),
          QStringLiteral("11 25/12 ")},
         {}},
        {"a refused day, then the day typed again: written, the refusal told once",
         [](Edicao& e) {
             e.digita(1, 1, QStringLiteral("99/99"));
             e.mensagens(1);
             e.digita(1, 1, QStringLiteral("07/09"));
         },
         {QStringLiteral("1 01/01 N1"), QStringLiteral("2 07/09 N2"), QStringLiteral("3 03/01 N3")}, {recusa}},
        {"a refused day, a click on another row: the grid goes back to the refused row, told once",
         [](Edicao& e) {
             e.digita(1, 1, QStringLiteral("99/99"));
             e.mensagens(1);
             e.clica(2);
             EXPECT_TRUE(QTest::qWaitFor([&] { return e.janela.grid->currentIndex().row() == 1; }, 60000));
             EXPECT_EQ(e.ds.recNo(), 1);
             EXPECT_EQ(e.ds.asString(QStringLiteral("DIA")), QStringLiteral("99/99"));
         },
         tres, {recusa}, DatasetState::Edit},
        {"a refused day, Esc, another row, the window closed: the stored values stay",
         [](Edicao& e) {
             e.digita(1, 1, QStringLiteral("99/99"));
             e.mensagens(1);
             e.tecla(Qt::Key_Escape);
             EXPECT_EQ(e.modelo.data(e.modelo.index(1, 1)).toString(), QStringLiteral("02/01"));
             e.clica(2);
             EXPECT_EQ(e.ds.recNo(), 2);
             e.janela.janela.close();
         },
         tres, {recusa}},
        {"a name the database refuses, Esc in the cell's editor: nothing written, told once",
         [](Edicao& e) {
             e.digita(0, 2, QStringLiteral("longo demais para a coluna"));
             e.mensagens(1);
             EXPECT_EQ(e.ds.state(), DatasetState::Edit);
             e.digita(0, 2, QStringLiteral("ainda longo demais"), Qt::Key_Escape);
             EXPECT_EQ(e.ds.asString(QStringLiteral("NOME")), QStringLiteral("N1"));
         },
         tres, {QStringLiteral("*")}},
        {"a refresh while a new row is being typed: the row stays pending, then is written once",
         [](Edicao& e) {
             e.clica(2);
             e.ds.append();
             e.ds.setValue(QStringLiteral("DIA"), QStringLiteral("12/10"));
             e.ds.refresh();
             EXPECT_EQ(e.ds.state(), DatasetState::Insert);
             EXPECT_EQ(e.linhas().size(), 3);
             EXPECT_EQ(e.janela.grid->currentIndex().row(), 3);
             e.ds.post();
             EXPECT_FALSE(e.ds.refreshWaiting());
             EXPECT_EQ(e.ds.recordCount(), 4);
         },
         {QStringLiteral("1 01/01 N1"), QStringLiteral("2 02/01 N2"), QStringLiteral("3 03/01 N3"),
          QStringLiteral("11 12/10 ")},
         {}},
        {"Down on the last row adds a row, typed into and written",
         [](Edicao& e) {
             e.clica(2, 1);
             e.tecla(Qt::Key_Down);
             EXPECT_EQ(e.ds.state(), DatasetState::Insert);
             EXPECT_EQ(e.janela.grid->currentIndex().row(), 3);
             e.tecla(Qt::Key_Down); // one new row at a time
             EXPECT_EQ(e.modelo.rowCount(), 4);
             e.digita(3, 1, QStringLiteral("25/12"));
             e.digita(3, 2, QStringLiteral("Natal"));
         },
         {QStringLiteral("1 01/01 N1"), QStringLiteral("2 02/01 N2"), QStringLiteral("3 03/01 N3"),
          QStringLiteral("11 25/12 Natal")},
         {}},
        {"Insert adds a row at the current one; leaving it untouched drops it",
         [](Edicao& e) {
             e.clica(1);
             e.tecla(Qt::Key_Insert);
             EXPECT_EQ(e.ds.state(), DatasetState::Insert);
             EXPECT_EQ(e.modelo.rowCount(), 4);
             EXPECT_EQ(e.janela.grid->currentIndex().row(), 1);
             e.clica(3);
             EXPECT_EQ(e.modelo.rowCount(), 3);
             EXPECT_EQ(e.ds.value(QStringLiteral("ID")).toInt(), 3);
         },
         tres, {}},
    };

    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Edicao e(db);
        ASSERT_TRUE(e.janela.ativa());
        c.faz(e);
        QStringList ditas = e.mensagens(c.mensagens.size());
        if (c.mensagens == QStringList{QStringLiteral("*")}) {
            // The engine's own words: said once, whatever they are.
            EXPECT_EQ(ditas.size(), 1);
        } else {
            EXPECT_EQ(ditas, c.mensagens);
        }
        EXPECT_EQ(e.ds.state(), c.estado);
        EXPECT_EQ(e.linhas(), c.tabela);
        // The row the grid marks is the current record.
        if (e.janela.janela.isVisible() && e.ds.recNo() >= 0) {
            EXPECT_EQ(e.janela.grid->currentIndex().row(), e.ds.recNo());
        }
    }
}
