// Locutores: the window on a real database, clicked and typed as the staff do; the program's
// launch word.
#include "MessageBoxReader.h"
#include "ProgramRun.h"
#include "TestDatabase.h"
#include "VirtualDisplay.h"
#include "platform/app/Messages.h"
#include "registers/Locutores/Locutor.h"
#include "shared/DBGridCorvel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Monday 14/12/2026.
const QDateTime kSegunda(QDate(2026, 12, 14), QTime(9, 0));

class LocutoresTest : public ::testing::Test {
protected:
    // Seeds two blocks, 08:00 and 12:00, both dated kSegunda; escolheBloco relies on 08:00 being
    // row 0 and 12:00 row 1.
    void SetUp() override
    {
        tavro::test::openFreshDatabase(db);
        for (const char* b : {"08:00", "12:00"})
            db.exec(QStringLiteral("INSERT INTO TB_BREAK (BREAK_BREAK, BREAK_DATA) VALUES (:b, :d)"),
                    {{QStringLiteral("b"), QString::fromLatin1(b)}, {QStringLiteral("d"), kSegunda}});
    }
    void abre(const QDateTime& quando = kSegunda)
    {
        // The window is built on a new clock set at quando, so the weekday it opens on follows the
        // time given.
        relogio = std::make_unique<tavro::clock::ManualClock>(quando);
        janela.reset(); // the window goes before the data module it shows
        dm = std::make_unique<TDM>(db);
        dm->DB_CorvelAfterConnect();
        janela = std::make_unique<TFormLocutores>(*dm, *relogio);
        janela->show();
    }
    // Inserts a row with fixed announcer 'Ana' and folder 'ana'; dia is the LOC_DIASEMANA code as
    // text, and in these tests '2' is Monday, '6' Friday and '1' Sunday, as their expectations
    // show.
    void linha(const QString& bloco, const QString& programa, const QString& dia)
    {
        db.exec(QStringLiteral("INSERT INTO TB_LOCUTORES (LOC_BREAK, LOC_PROGRAMA, LOC_LOCUTOR, LOC_DIRETORIO, LOC_DIASEMANA) "
                               "VALUES (:b, :p, 'Ana', 'ana', :d)"),
                {{QStringLiteral("b"), bloco}, {QStringLiteral("p"), programa}, {QStringLiteral("d"), dia}});
    }
    // Every row as "block weekday programme announcer folder", sorted.
    QStringList linhas()
    {
        QStringList out;
        QSqlQuery q = db.exec(QStringLiteral("SELECT LOC_BREAK, LOC_DIASEMANA, LOC_PROGRAMA, LOC_LOCUTOR, LOC_DIRETORIO "
                                             "FROM TB_LOCUTORES"));
        while (q.next())
            out << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                               q.value(4).toString()}.join(QLatin1Char(' '));
        // Sorted because the query has no ORDER BY, so the comparison does not depend on the
        // database's row order; null columns read as empty.
        out.sort();
        return out;
    }
    void escolheBloco(int linha)
    {
        QAbstractItemModel* m = janela->DBGridBreak->model();
        // Fetches every row first, since the model may load lazily and index(linha) on a row not
        // yet fetched would be invalid; making the row current also moves Q_Break, as the test at
        // 515 checks.
        while (m->canFetchMore({}))
            m->fetchMore({});
        janela->DBGridBreak->setCurrentIndex(janela->DBGridBreak->model()->index(linha, 0));
    }
    void preenche(const QString& programa, const QString& locutor, const QString& pasta)
    {
        // Each of the three boxes is cleared and then filled, so an empty string leaves that box
        // empty.
        for (auto [e, t] : {std::pair{janela->EdPrograma, programa}, {janela->EdLocutor, locutor}, {janela->EdDiretorio, pasta}}) {
            // Typed as the keyboard would, width limit included (QTest types only ASCII).
            e->clear();
            e->insert(t);
        }
    }

    tavro::db::Database db{QStringLiteral("locutores")};
    std::unique_ptr<tavro::clock::ManualClock> relogio;
    std::unique_ptr<TDM> dm;
    std::unique_ptr<TFormLocutores> janela;
    tavro::app::RecordedMessages mensagens;
    tavro::app::ScopedMessages instaladas{mensagens};
};

} // namespace

TEST_F(LocutoresTest, ShowsTodaysWeekdayAndItsRows)
{
    struct Case { QDate dia; QString combo; };
    // Seeded with one Monday row (day '2') and one Sunday row (day '1'), so opening on Monday or
    // Sunday lists one row and Saturday lists none.
    const QList<Case> cases = {{QDate(2026, 12, 14), QStringLiteral("Segunda")}, {QDate(2026, 12, 19), QStringLiteral("Sábado")},
                               {QDate(2026, 12, 20), QStringLiteral("Domingo")}};
    linha(QStringLiteral("08:00"), QStringLiteral("Manhã"), QStringLiteral("2"));
    linha(QStringLiteral("08:00"), QStringLiteral("Domingueira"), QStringLiteral("1"));
    for (const Case& c : cases) {
        abre(QDateTime(c.dia, QTime(9, 0)));
        EXPECT_EQ(janela->CBDiaSemana->currentText(), c.combo);
        const int esperadas = c.combo == QStringLiteral("Sábado") ? 0 : 1;
        EXPECT_EQ(dm->Q_Locutores.recordCount(), esperadas) << c.combo.toStdString();
    }
    // Index 6 of the combo lists day '1', the Domingueira row.
    janela->CBDiaSemana->setCurrentIndex(6);
    EXPECT_EQ(dm->Q_Locutores.asString(QStringLiteral("LOC_PROGRAMA")), QStringLiteral("Domingueira"));
}

TEST_F(LocutoresTest, ApplyWritesOneRowPerTickedWeekdayAndReplacesTheBlocksRowOfThatDay)
{
    linha(QStringLiteral("08:00"), QStringLiteral("Antigo"), QStringLiteral("2"));
    linha(QStringLiteral("12:00"), QStringLiteral("Outro bloco"), QStringLiteral("2"));
    // Block 08:00 already has a Monday row, "Antigo", which Apply must replace; the 12:00 Monday
    // row is another block's and must stay.
    abre();
    escolheBloco(0);
    ASSERT_EQ(dm->Q_Break.asString(QStringLiteral("BREAK_BREAK")), QStringLiteral("08:00"));
    preenche(QStringLiteral("Bom Dia"), QStringLiteral("João"), QStringLiteral("joao"));
    janela->cbSegunda->setChecked(true);
    janela->cbSexta->setChecked(true);
    QTest::mouseClick(janela->bAplicar, Qt::LeftButton);
    EXPECT_EQ(mensagens.texts(), QStringList{});
    // One row per ticked weekday, Monday '2' and Friday '6'; "Antigo" is gone while the 12:00 row
    // of the same day remains.
    EXPECT_EQ(linhas(), (QStringList{QStringLiteral("08:00 2 Bom Dia João joao"), QStringLiteral("08:00 6 Bom Dia João joao"),
                                     QStringLiteral("12:00 2 Outro bloco Ana ana")}));
    // The Monday list shows the new row and the cursor is on the last row.
    EXPECT_EQ(dm->Q_Locutores.recordCount(), 2);
    // No weekday ticked: nothing written, the list only refreshed.
    janela->cbSegunda->setChecked(false);
    janela->cbSexta->setChecked(false);
    QTest::mouseClick(janela->bAplicar, Qt::LeftButton);
    // With no weekday ticked the count stays at three.
    EXPECT_EQ(linhas().size(), 3);
}

TEST_F(LocutoresTest, MissingOrUnsafeFieldsWriteNothing)
{
    // Each case leaves one field empty, selects no block, or puts a path separator in the folder;
    // Monday stays ticked across all of them.
    struct Case { const char* what; QString programa, locutor, pasta; bool bloco; QString mensagem; };
    const QString falta = QStringLiteral("Há campos que não foram informados!");
    const QString pasta = QStringLiteral("Informe em \"Pasta:\" apenas o nome de uma pasta.");
    const QList<Case> cases = {
        {"no programme", {}, QStringLiteral("A"), QStringLiteral("a"), true, falta},
        {"no folder", QStringLiteral("P"), QStringLiteral("A"), {}, true, falta},
        {"no block chosen", QStringLiteral("P"), QStringLiteral("A"), QStringLiteral("a"), false, falta},
        {"a path", QStringLiteral("P"), QStringLiteral("A"), QStringLiteral("..\\x"), true, pasta},
        {"a slash", QStringLiteral("P"), QStringLiteral("A"), QStringLiteral("a/b"), true, pasta},
    };
    abre();
    janela->cbSegunda->setChecked(true);
    for (const Case& c : cases) {
        mensagens.shown.clear();
        QAbstractItemModel* m = janela->DBGridBreak->model();
        while (m->canFetchMore({}))
            m->fetchMore({});
        // Clears the block grid's current row, so the no-block case truly has none; the other
        // cases choose block 12:00 again.
        janela->DBGridBreak->setCurrentIndex(QModelIndex());
        if (c.bloco)
            escolheBloco(1);
        preenche(c.programa, c.locutor, c.pasta);
        QTest::mouseClick(janela->bAplicar, Qt::LeftButton);
        // Exactly one message per case, and no row written.
        EXPECT_EQ(mensagens.texts(), QStringList{c.mensagem}) << c.what;
        EXPECT_EQ(linhas(), QStringList{}) << c.what;
    }
    // Typing stops at the column's width.
    preenche(QString(50, QLatin1Char('x')), QString(), QString(30, QLatin1Char('y')));
    EXPECT_EQ(janela->EdPrograma->text().size(), 45);
    EXPECT_EQ(janela->EdDiretorio->text().size(), 25);
}

TEST_F(LocutoresTest, TheMissingFieldsBoxIsTitledAdvertencia)
{
    abre();
    tavro::app::BoxMessages caixas;
    // A box-showing message sink is installed for this test, so the warning appears as a real
    // message box that MessageBoxReader records.
    tavro::app::ScopedMessages reais(caixas);
    tavro::test::MessageBoxReader leitor({QString()});
    QTest::mouseClick(janela->bAplicar, Qt::LeftButton);
    ASSERT_EQ(leitor.seen.size(), 1);
    EXPECT_EQ(leitor.seen[0].title, QStringLiteral("Advertência!"));
    EXPECT_EQ(leitor.seen[0].icon, QMessageBox::NoIcon);
    EXPECT_EQ(leitor.seen[0].text, QStringLiteral("Há campos que não foram informados!"));
    EXPECT_EQ(leitor.seen[0].buttons, QStringList{QStringLiteral("OK")});
    // Pressing "Aplicar" with nothing filled writes nothing.
    EXPECT_EQ(linhas(), QStringList{});
}

TEST_F(LocutoresTest, TheFourDeletes)
{
    // Seeds four rows: 08:00 Manhã on Monday and Tuesday, 12:00 Almoço on Monday, and 12:00 Manhã
    // on Wednesday; every case starts from these.
    auto semeia = [this] {
        db.exec(QStringLiteral("DELETE FROM TB_LOCUTORES"));
        linha(QStringLiteral("08:00"), QStringLiteral("Manhã"), QStringLiteral("2"));
        linha(QStringLiteral("08:00"), QStringLiteral("Manhã"), QStringLiteral("3"));
        linha(QStringLiteral("12:00"), QStringLiteral("Almoço"), QStringLiteral("2"));
        linha(QStringLiteral("12:00"), QStringLiteral("Manhã"), QStringLiteral("4"));
    };
    struct Case { const char* what; std::function<void(TFormLocutores&)> acao; QStringList restantes; };
    // The block delete takes both 08:00 rows on every weekday; the programme delete takes all
    // three Manhã rows; Delete removes only the current Monday 08:00 row; "Excluir tudo" on a
    // non-empty Monday list empties the whole table.
    const QList<Case> cases = {
        {"the whole block of every weekday", [](TFormLocutores& j) { QTest::mouseClick(j.bExcluiBreakSelecionado, Qt::LeftButton); },
         {QStringLiteral("12:00 2 Almoço Ana ana"), QStringLiteral("12:00 4 Manhã Ana ana")}},
        {"the whole programme", [](TFormLocutores& j) { QTest::mouseClick(j.bExcluiProgramaSelecionado, Qt::LeftButton); },
         {QStringLiteral("12:00 2 Almoço Ana ana")}},
        {"the current row by the Delete key", [](TFormLocutores& j) { QTest::keyClick(j.DBGridLocutores, Qt::Key_Delete); },
         {QStringLiteral("08:00 3 Manhã Ana ana"), QStringLiteral("12:00 2 Almoço Ana ana"), QStringLiteral("12:00 4 Manhã Ana ana")}},
        {"everything", [](TFormLocutores& j) { QTest::mouseClick(j.bExcluirTudo, Qt::LeftButton); }, {}},
    };
    for (const Case& c : cases) {
        semeia();
        abre();
        // The window opens on Monday, and locate puts the list's current row on its 08:00 row, the
        // row the actions start from.
        dm->Q_Locutores.locate(QStringLiteral("LOC_BREAK"), QStringLiteral("08:00"));
        c.acao(*janela);
        EXPECT_EQ(linhas(), c.restantes) << c.what;
        EXPECT_EQ(mensagens.texts(), QStringList{}) << c.what;
    }
    // "Excluir tudo" with an empty list for the weekday shown does nothing.
    semeia();
    abre();
    // Index 5 shows a weekday with no seeded row, so its list is empty and all four rows survive.
    janela->CBDiaSemana->setCurrentIndex(5);
    QTest::mouseClick(janela->bExcluirTudo, Qt::LeftButton);
    EXPECT_EQ(linhas().size(), 4);
}

TEST(LocutoresProgram, WithoutTheLaunchWordItRefuses)
{
    const tavro::test::Station s = tavro::test::makeStation(QStringLiteral("locutores"));
    // The launch word here is "pardo" in lower case, while the program that starts takes "Pardo",
    // so the check is case-sensitive.
    tavro::test::ProgramRun run(QStringLiteral(PROGRAMA_LOCUTORES), s.folder, {QStringLiteral("pardo")});
    ASSERT_TRUE(run.start());
    ASSERT_TRUE(run.waitForEnd(30000));
    EXPECT_EQ(run.messages(), QStringList{QStringLiteral(
                                  "info: Este Programa somente pode ser executado através do Tavro Play (Comercial)")});
    // The refusal ends the program with a non-zero exit code.
    EXPECT_NE(run.exitCode(), 0);
}

// On the program's own display, typed as the staff type: "Ana αł" in "Locutor:" is refused at
// the box, letter by letter, with the warning that names the box; what was typed before stays,
// the name is finished with letters the database holds and "Aplicar" writes the row.
TEST(LocutoresProgram, ANameTheDatabaseCannotHoldIsRefusedAtTheBoxThenAValidOneIsSaved)
{
    const tavro::test::Station s = tavro::test::makeStation(QStringLiteral("locutores-charset"));
    tavro::db::Database db(QStringLiteral("locutores-charset"));
    ASSERT_TRUE(db.open(s.database, tavro::db::Credentials{}));
    db.exec(QStringLiteral("INSERT INTO TB_BREAK (BREAK_BREAK, BREAK_DATA) VALUES ('08:00', :d)"),
            {{QStringLiteral("d"), kSegunda}});
    tavro::test::ProgramRun run(QStringLiteral(PROGRAMA_LOCUTORES), s.folder, {QStringLiteral("Pardo")});
    // The program runs on a virtual display of its own; its window is found by the program's pid
    // and exact title, and is focused before typing.
    const tavro::test::VirtualDisplay display;
    ASSERT_TRUE(display.ok());
    run.setDisplay(display.name());
    ASSERT_TRUE(run.start());
    const QString janela = display.waitForWindow(run.pid(), QStringLiteral("^Nome do Programa/Locutor$"));
    ASSERT_FALSE(janela.isEmpty()) << run.output().toStdString();
    ASSERT_TRUE(display.xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), janela}));
    auto digita = [&](const QString& texto) {
        // Typing and keys are delayed so the program handles each letter and key before the next
        // arrives.
        return display.xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("120"), texto});
    };
    auto tecla = [&](const QStringList& teclas) {
        return display.xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("150")} + teclas);
    };
    // "Programa:" has the focus; Enter goes on to "Locutor:".
    ASSERT_TRUE(digita(QStringLiteral("Manhã")));
    ASSERT_TRUE(tecla({QStringLiteral("Return")}));
    ASSERT_TRUE(digita(QStringLiteral("Ana αł")));
    const QString aviso = QStringLiteral("warning: O campo Locutor contém caracteres que o banco de dados não aceita: ");
    QString recusados;
    // Collects the letters named after the warning's prefix; any other message is added in
    // brackets, so it shows up in the comparison; the wait ends at two characters or when the
    // program ends.
    EXPECT_TRUE(tavro::test::ProgramRun::waitFor([&] {
        recusados.clear();
        for (const QString& m : run.messages())
            recusados += m.startsWith(aviso) ? m.mid(aviso.size()) : QStringLiteral("[") + m + QStringLiteral("]");
        return recusados.size() >= 2 || !run.running();
    }, 60000));
    EXPECT_EQ(recusados, QStringLiteral("αł")) << "each letter refused is named once, in the box's warning";
    // The box kept "Ana "; the name goes on, then "Pasta:", Monday, the block, "Aplicar".
    ASSERT_TRUE(digita(QStringLiteral("Maria")));
    ASSERT_TRUE(tecla({QStringLiteral("Return")}));
    ASSERT_TRUE(digita(QStringLiteral("ana")));
    // The first Tab leaves "Pasta:" for Monday's box, and space ticks it.
    QStringList teclas{QStringLiteral("Tab"), QStringLiteral("space")};
    for (int i = 0; i < 8; ++i) // the other six weekdays and "Programação de:", to the blocks
        teclas << QStringLiteral("Tab");
    teclas << QStringLiteral("Tab") << QStringLiteral("Tab") << QStringLiteral("space"); // past the rows, "Aplicar"
    ASSERT_TRUE(tecla(teclas));
    QString linha;
    // Polls the one row as a single joined string until it reads non-empty or the program ends.
    EXPECT_TRUE(tavro::test::ProgramRun::waitFor([&] {
        linha = db.scalar(QStringLiteral("SELECT LOC_BREAK || '|' || LOC_PROGRAMA || '|' || LOC_LOCUTOR || '|' || LOC_DIRETORIO "
                                         "|| '|' || LOC_DIASEMANA FROM TB_LOCUTORES"))
                    .toString();
        return !linha.isEmpty() || !run.running();
    }, 60000));
    // "Ana " kept from before plus "Maria" makes "Ana Maria"; day '2' is the Monday ticked above.
    EXPECT_EQ(linha, QStringLiteral("08:00|Manhã|Ana Maria|ana|2"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_LOCUTORES")).toInt(), 1);
    // The refused letters did not end the program; it is stopped here.
    EXPECT_TRUE(run.running()) << run.output().toStdString();
    run.stop();
}

TEST(LocutoresSemBanco, TheMessageThenAnEmptyWindowThatWritesNothing)
{
    const QString pasta = tavro::test::scratchDir() + QStringLiteral("/locutores-sem-banco");
    ASSERT_TRUE(tavro::test::writeBaseIniWithoutDatabase(pasta));
    tavro::app::RecordedMessages mensagens;
    tavro::app::ScopedMessages instaladas{mensagens};
    tavro::db::Database db{QStringLiteral("locutores-sem-banco")};
    TDM dm(db);
    const tavro::db::BootstrapResult r = dm.DataModuleCreate(pasta);
    ASSERT_FALSE(r.connected);
    // Without a database the bootstrap fails with its message but does not end the program, so the
    // window opens with both grids empty.
    EXPECT_EQ(r.message, QStringLiteral("Não foi possível conectar com a base de dados"));
    EXPECT_FALSE(r.endProgram);
    tavro::clock::ManualClock relogio(kSegunda);
    TFormLocutores janela(dm, relogio);
    janela.show();
    EXPECT_EQ(janela.DBGridBreak->model()->rowCount(), 0);
    EXPECT_EQ(janela.DBGridLocutores->model()->rowCount(), 0);
    janela.CBDiaSemana->setCurrentIndex(3);
    janela.EdPrograma->setText(QStringLiteral("Manhã"));
    janela.EdLocutor->setText(QStringLiteral("Ana"));
    janela.EdDiretorio->setText(QStringLiteral("ana"));
    // Every button is clicked with the fields filled in; only "Aplicar" speaks, because no block
    // can be chosen.
    for (QPushButton* b : {janela.bAplicar, janela.bExcluirSelecionado, janela.bExcluiProgramaSelecionado,
                           janela.bExcluiBreakSelecionado, janela.bExcluirTudo})
        QTest::mouseClick(b, Qt::LeftButton);
    // Without a block to choose, "Aplicar" says what is missing; nothing else speaks.
    EXPECT_EQ(mensagens.texts(), QStringList{QStringLiteral("Há campos que não foram informados!")});
}
