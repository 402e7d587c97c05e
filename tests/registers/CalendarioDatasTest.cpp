// CalendarioDatas: the grid and "Gravar" on a real database, typed as the staff do.
#include "TestDatabase.h"
#include "platform/app/Messages.h"
#include "registers/CalendarioDatas/Datas.h"
#include "shared/DBGridCorvel.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The grid's open cell editor (closed ones linger hidden until deleted).
QLineEdit* editorAberto(TDBGridCorvel* g)
{
    // Returns the first editor that is still visible, so the one edit() just opened is found and
    // not a closed one; null means no editor opened, which callers assert against.
    for (QLineEdit* e : g->viewport()->findChildren<QLineEdit*>())
        if (e->isVisible())
            return e;
    return nullptr;
}

// Each test gets a freshly opened database, a manual clock and a message recorder installed for
// the fixture's lifetime, so every warning the window gives lands in mensagens for the
// expectations to read.
class CalendarioDatasTest : public ::testing::Test {
protected:
    void SetUp() override { tavro::test::openFreshDatabase(db); }
    void abre()
    {
        janela.reset(); // the window goes before the data module it shows
        // Each call builds a new data module over the same connection, so a test that changes
        // TB_DATAS by SQL and then calls abre() again sees the new rows.
        dm = std::make_unique<TDM>(db);
        dm->DB_CorvelAfterConnect();
        janela = std::make_unique<TFormCalendarioDatas>(*dm, relogio);
        janela->show();
        // Activated as well as shown, since Qt routes keyboard and focus handling only to the
        // active window.
        janela->activateWindow();
        QApplication::setActiveWindow(janela.get());
    }
    // By default, rows whose two columns are both null are skipped; each row reads as "day|text"
    // in key order, with a null column read as empty.
    QStringList linhas(const QString& onde = QStringLiteral("DAT_DIAMES IS NOT NULL OR DAT_COMEMORA IS NOT NULL"))
    {
        QStringList out;
        QSqlQuery q = db.exec(QStringLiteral("SELECT DAT_DIAMES, DAT_COMEMORA FROM TB_DATAS WHERE ") + onde
                              + QStringLiteral(" ORDER BY DAT_CODIGO"));
        while (q.next())
            out << q.value(0).toString() + QLatin1Char('|') + q.value(1).toString();
        return out;
    }
    // Types `texto` into the cell (row, column) as the grid's editor, then leaves the cell.
    void digita(int linha, int coluna, const QString& texto)
    {
        TDBGridCorvel* g = janela->DBGridCalendarioDatas;
        const QModelIndex i = g->model()->index(linha, coluna);
        // The cell is made current before edit() so the editor opens on it; the cast reaches
        // QAbstractItemView's public edit(index).
        g->setCurrentIndex(i);
        static_cast<QAbstractItemView*>(g)->edit(i);
        QLineEdit* editor = editorAberto(g);
        ASSERT_NE(editor, nullptr);
        // Select all, then insert, so the typed text replaces the whole cell; an empty texto
        // clears it.
        editor->selectAll();
        editor->insert(texto);
        // Leaving the cell hands the text to the grid.
        QMetaObject::invokeMethod(g, "commitData", Q_ARG(QWidget*, editor));
        QMetaObject::invokeMethod(g, "closeEditor", Q_ARG(QWidget*, editor),
                                  Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
    }
    // Counts every row, including those linhas() skips because both columns are null.
    int total() { return db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_DATAS")).toInt(); }

    tavro::db::Database db{QStringLiteral("datas")};
    tavro::clock::ManualClock relogio;
    std::unique_ptr<TDM> dm;
    std::unique_ptr<TFormCalendarioDatas> janela;
    tavro::app::RecordedMessages mensagens;
    tavro::app::ScopedMessages instaladas{mensagens};
};

} // namespace

TEST_F(CalendarioDatasTest, TheFirstSaveOnAnEmptyTableCreatesTheYearWhateverTheKeys)
{
    // The pass runs twice, with the generator at 0 and at 5000; after SET GENERATOR TO n the next
    // key is n+1, so the check at MIN(DAT_CODIGO) shows the year is created from whatever the
    // generator holds.
    for (int inicio : {0, 5000}) {
        db.exec(QStringLiteral("DELETE FROM TB_DATAS"));
        db.exec(QStringLiteral("SET GENERATOR GEN_DATAS TO %1").arg(inicio));
        abre();
        QTest::mouseClick(janela->bGravar, Qt::LeftButton);
        EXPECT_EQ(total(), 366) << inicio;
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT MIN(DAT_CODIGO) FROM TB_DATAS")).toInt(), inicio + 1);
        // The window's dataset holds all 366 rows too, not only the database.
        EXPECT_EQ(dm->TB_Datas.recordCount(), 366);
        // A second save adds nothing.
        QTest::mouseClick(janela->bGravar, Qt::LeftButton);
        EXPECT_EQ(total(), 366) << inicio;
    }
    // Neither pass, with either save, produced a message.
    EXPECT_EQ(mensagens.texts(), QStringList{});
}

TEST_F(CalendarioDatasTest, DayAndMonthTakeOnlyARealDayOrNothing)
{
    db.exec(QStringLiteral("INSERT INTO TB_DATAS (DAT_DIAMES, DAT_COMEMORA) VALUES ('01/01', 'Confraternização')"));
    // Accepted cases: real dd/MM days, 29/02 included, and an empty cell; refused ones: days past
    // a month's end, one-digit forms, a day or month out of range, and letters.
    struct Case { QString digitado; bool aceito; };
    const QList<Case> cases = {
        {QStringLiteral("29/02"), true}, {QStringLiteral("25/12"), true}, {QString(), true},
        {QStringLiteral("31/04"), false}, {QStringLiteral("30/02"), false}, {QStringLiteral("1/2"), false},
        {QStringLiteral("32/01"), false}, {QStringLiteral("ab/cd"), false}, {QStringLiteral("01/13"), false},
    };
    for (const Case& c : cases) {
        // Each case starts from '01/01' and a new window, so no case inherits the previous one's
        // edit or dataset state.
        db.exec(QStringLiteral("UPDATE TB_DATAS SET DAT_DIAMES = '01/01'"));
        abre();
        // Drops messages from earlier cases, so each expectation counts only this case's.
        mensagens.shown.clear();
        digita(0, 0, c.digitado);
        if (c.aceito) {
            EXPECT_EQ(mensagens.texts(), QStringList{}) << c.digitado.toStdString();
            EXPECT_EQ(linhas(), QStringList{c.digitado + QStringLiteral("|Confraternização")}) << c.digitado.toStdString();
        } else {
            // Told after the cell is left, once.
            (void)QTest::qWaitFor([&] { return !mensagens.shown.isEmpty(); }, 60000);
            EXPECT_EQ(mensagens.texts(), QStringList{QStringLiteral("Dia/Mês inválido.")}) << c.digitado.toStdString();
            EXPECT_EQ(linhas(), QStringList{QStringLiteral("01/01|Confraternização")}) << c.digitado.toStdString();
            // The row stays in edit with what was typed; "Gravar" on it says nothing new, and
            // closing gives it up: the window closes with the stored value.
            EXPECT_EQ(dm->TB_Datas.state(), tavro::db::DatasetState::Edit);
            EXPECT_EQ(dm->TB_Datas.asString(QStringLiteral("DAT_DIAMES")), c.digitado);
            QTest::mouseClick(janela->bGravar, Qt::LeftButton);
            QCoreApplication::processEvents();
            EXPECT_EQ(mensagens.texts().size(), 1) << c.digitado.toStdString();
            // close() returns true: the invalid pending edit does not block closing, and the
            // dataset is back in Browse with the stored day untouched.
            EXPECT_TRUE(janela->close());
            EXPECT_EQ(dm->TB_Datas.state(), tavro::db::DatasetState::Browse);
            EXPECT_EQ(linhas(), QStringList{QStringLiteral("01/01|Confraternização")}) << c.digitado.toStdString();
        }
    }
}

TEST_F(CalendarioDatasTest, SaveOnAFilledTableWritesTheCurrentRowAndClosingPostsAPendingEdit)
{
    db.exec(QStringLiteral("INSERT INTO TB_DATAS (DAT_DIAMES, DAT_COMEMORA) VALUES ('01/01', 'Ano Novo')"));
    db.exec(QStringLiteral("INSERT INTO TB_DATAS (DAT_DIAMES, DAT_COMEMORA) VALUES ('21/04', NULL)"));
    abre();
    // Row 1 is the 21/04 row, whose null text column is filled here.
    digita(1, 1, QStringLiteral("Tiradentes"));
    QTest::mouseClick(janela->bGravar, Qt::LeftButton);
    // Still two rows: on a table that already has rows, "Gravar" only writes the edited row and
    // creates no year.
    EXPECT_EQ(total(), 2);
    EXPECT_EQ(linhas(), (QStringList{QStringLiteral("01/01|Ano Novo"), QStringLiteral("21/04|Tiradentes")}));
    // An edit left open in the grid is written when the window closes.
    TDBGridCorvel* g = janela->DBGridCalendarioDatas;
    const QModelIndex i = g->model()->index(0, 1);
    g->setCurrentIndex(i);
    // This time the editor is left open without commitData or closeEditor, so the new text sits
    // only in the editor when close() runs.
    static_cast<QAbstractItemView*>(g)->edit(i);
    QLineEdit* editor = editorAberto(g);
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    editor->insert(QStringLiteral("Confraternização Universal"));
    EXPECT_TRUE(janela->close());
    // The open editor's text reached the database through the close.
    EXPECT_EQ(linhas().value(0), QStringLiteral("01/01|Confraternização Universal"));
    EXPECT_EQ(mensagens.texts(), QStringList{});
}

TEST(CalendarioDatasSemBanco, TheMessageThenAnEmptyWindowThatSavesNothingAndCloses)
{
    const QString pasta = tavro::test::scratchDir() + QStringLiteral("/datas-sem-banco");
    ASSERT_TRUE(tavro::test::writeBaseIniWithoutDatabase(pasta));
    tavro::app::RecordedMessages mensagens;
    tavro::app::ScopedMessages instaladas{mensagens};
    tavro::db::Database db{QStringLiteral("datas-sem-banco")};
    TDM dm(db);
    const tavro::db::BootstrapResult r = dm.DataModuleCreate(pasta);
    // Without a database the bootstrap reports failure and its message, yet endProgram is false,
    // so the window still opens, empty.
    ASSERT_FALSE(r.connected);
    EXPECT_EQ(r.message, QStringLiteral("Não foi possível Conectar com a Base de Dados"));
    EXPECT_FALSE(r.endProgram);
    tavro::clock::ManualClock relogio;
    TFormCalendarioDatas janela(dm, relogio);
    janela.show();
    EXPECT_EQ(janela.DBGridCalendarioDatas->model()->rowCount(), 0);
    // "Gravar" with no connection stays silent, and "Sair" hides the window.
    QTest::mouseClick(janela.bGravar, Qt::LeftButton);
    QTest::mouseClick(janela.bSair, Qt::LeftButton);
    EXPECT_FALSE(janela.isVisible());
    EXPECT_EQ(mensagens.texts(), QStringList{});
}
