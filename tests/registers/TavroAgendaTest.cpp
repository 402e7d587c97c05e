// TavroAgenda: the agenda window on a real database reached through c:\Corvel\Base.ini, driven
// with keys and clicks; its contacts report; the program without a database.
#include "ProgramRun.h"
#include "TestDatabase.h"
#include "platform/app/Messages.h"
#include "registers/TavroAgenda/U_Agenda.h"
#include "shared/DBGridCorvel.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using tavro::app::Answer;

namespace {

// Fixture for the window tests: each test gets its own station and Base.ini, four seeded contacts,
// a shown TFrmAgenda and the recorded messages, and TearDown undoes these in reverse.
class AgendaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        station = tavro::test::makeStation(QStringLiteral("agenda"));
        // The window finds its database through Base.ini under the station's drives/c/Corvel
        // folder, so the file must exist before FormCreate; it holds the database path followed by
        // CR LF.
        QDir().mkpath(station.folder + QStringLiteral("/drives/c/Corvel"));
        QFile ini(station.folder + QStringLiteral("/drives/c/Corvel/Base.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write((station.database + QStringLiteral("\r\n")).toUtf8());
        ini.close();
        // The test's own connection, "leitura", reads back what the window committed without going
        // through the window's dataset.
        ASSERT_TRUE(db.open(station.database, tavro::db::Credentials{}));
        // The rows feed the search cases: an apostrophe, a percent sign, accented letters, a
        // lower-case city, and one contact with neither city nor phone.
        const QList<QStringList> contatos = {
            {QStringLiteral("Ana Souza"), QStringLiteral("Sao Paulo"), QStringLiteral("11 5555-0001")},
            {QStringLiteral("O'BRIEN Comunicações"), QStringLiteral("Rio de Janeiro"), QStringLiteral("21 4444-0002")},
            {QStringLiteral("Carlos 100% Rádio"), QStringLiteral("sao carlos"), QStringLiteral("16 5555-0003")},
            {QStringLiteral("Zé Sem Cidade"), QString(), QString()}};
        // Each code comes from GEN_AGENDA; city and phone pass through toStorage, so the last
        // contact's empty strings are stored however toStorage maps them.
        for (const QStringList& c : contatos)
            db.exec(QStringLiteral("INSERT INTO TB_AGENDA (AGE_CODIGO, AGE_NOME, AGE_CIDADE, AGE_TELEFONE) "
                                   "VALUES (GEN_ID(GEN_AGENDA, 1), :n, :c, :t)"),
                    {{QStringLiteral("n"), c.at(0)}, {QStringLiteral("c"), tavro::db::toStorage(c.at(1))},
                     {QStringLiteral("t"), tavro::db::toStorage(c.at(2))}});
        janela = std::make_unique<TFrmAgenda>(station.folder);
        // FormCreate must succeed before the window is shown; the tests then work on the dataset
        // it opened.
        ASSERT_TRUE(janela->FormCreate());
        janela->show();
    }
    void TearDown() override
    {
        // janela is null when SetUp failed before creating it; otherwise the window's dataset is
        // closed before the window is destroyed.
        if (janela) {
            janela->Q_Agenda.close();
            janela.reset();
        }
        db.close();
    }
    // Names of the rows in the window's dataset, in the window's order; fetchAll comes first so
    // rows not yet fetched are counted too.
    QStringList listados()
    {
        QStringList out;
        tavro::db::Dataset& q = janela->Q_Agenda;
        q.fetchAll();
        for (int r = 0; r < q.fetchedCount(); ++r)
            out << q.valueAt(r, q.fieldIndex(QStringLiteral("AGE_NOME"))).toString();
        return out;
    }
    // Names read directly from the table and sorted, so a check sees every committed contact
    // whatever the window's search is.
    QStringList nomes()
    {
        QStringList out;
        QSqlQuery q = db.exec(QStringLiteral("SELECT AGE_NOME FROM TB_AGENDA ORDER BY AGE_NOME"));
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    // Runs a search as a user would: the radio button picks the column (0 name, 1 city, 2 phone in
    // the cases below), the text is replaced, then the change handler is called directly.
    void pesquisa(int coluna, const QString& texto)
    {
        janela->RGLocalizar->button(coluna)->click();
        janela->EdPesquisa->clear();
        janela->EdPesquisa->insert(texto);
        janela->EdPesquisaChange();
    }
    // Replaces the whole text and emits textEdited itself, because Qt emits that signal only for
    // user edits, not for a programmatic insert.
    void digita(QLineEdit* e, const QString& texto)
    {
        e->selectAll();
        e->insert(texto);
        emit e->textEdited(e->text());
    }

    tavro::test::Station station;
    tavro::db::Database db{QStringLiteral("leitura")};
    std::unique_ptr<TFrmAgenda> janela;
    // mensagens records each text shown and hands out the queued answers; instaladas is declared
    // after it, so it is built after mensagens and destroyed before it.
    tavro::app::RecordedMessages mensagens;
    tavro::app::ScopedMessages instaladas{mensagens};
};

} // namespace

// The cases show a case-insensitive search on the chosen column: "SAO" on city finds "Sao Paulo"
// and "sao carlos", and "RÁDIO" finds "Rádio".
TEST_F(AgendaTest, TheSearchIsBoundToItsColumnAndFindsAnyCase)
{
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Agenda"));
    EXPECT_EQ(janela->size(), QSize(602, 477));
    EXPECT_EQ(listados().size(), 4);
    struct Case { int coluna; QString texto; QStringList esperado; };
    // "%" and "_" are taken literally: "%" finds only the contact whose name contains it and "_"
    // finds nothing; the empty text lists all four, ordered by name.
    const QList<Case> cases = {
        {1, QStringLiteral("SAO"), {QStringLiteral("Ana Souza"), QStringLiteral("Carlos 100% Rádio")}},
        {0, QStringLiteral("O'BRIEN"), {QStringLiteral("O'BRIEN Comunicações")}},
        {0, QStringLiteral("100%"), {QStringLiteral("Carlos 100% Rádio")}},
        {0, QStringLiteral("%"), {QStringLiteral("Carlos 100% Rádio")}},
        {0, QStringLiteral("_"), {}},
        {2, QStringLiteral("5555"), {QStringLiteral("Ana Souza"), QStringLiteral("Carlos 100% Rádio")}},
        {0, QStringLiteral("RÁDIO"), {QStringLiteral("Carlos 100% Rádio")}},
        {0, QString(), {QStringLiteral("Ana Souza"), QStringLiteral("Carlos 100% Rádio"), QStringLiteral("O'BRIEN Comunicações"),
                        QStringLiteral("Zé Sem Cidade")}},
    };
    for (const Case& c : cases) {
        pesquisa(c.coluna, c.texto);
        EXPECT_EQ(listados(), c.esperado) << c.texto.toStdString();
    }
    // No search in the table showed a message.
    EXPECT_EQ(mensagens.texts(), QStringList{});
    // Typed in lower case, the search box shows upper case.
    janela->EdPesquisa->clear();
    // keyClicks sends real key events, unlike pesquisa, so here the upper-casing and the search
    // follow the typing alone.
    QTest::keyClicks(janela->EdPesquisa, QStringLiteral("ana"));
    EXPECT_EQ(janela->EdPesquisa->text(), QStringLiteral("ANA"));
    EXPECT_EQ(listados(), QStringList{QStringLiteral("Ana Souza")});
}

TEST_F(AgendaTest, NewContactSavedWithTheKeysAndTheButtonsFollowTheState)
{
    // On the first record "first" is disabled and "next" is enabled; PFundo, the edit area, is
    // disabled while browsing.
    janela->Q_Agenda.first();
    EXPECT_FALSE(janela->SBPrimeiro->isEnabled());
    EXPECT_TRUE(janela->SBProximo->isEnabled());
    EXPECT_FALSE(janela->PFundo->isEnabled());
    // F2 in the search box starts an insert, which enables the edit area and disables "new".
    QTest::keyClick(janela->EdPesquisa, Qt::Key_F2);
    EXPECT_EQ(janela->Q_Agenda.state(), tavro::db::DatasetState::Insert);
    EXPECT_TRUE(janela->PFundo->isEnabled());
    EXPECT_FALSE(janela->SBNovo->isEnabled());
    // No name: said before anything is written, and the row stays in insert.
    QTest::keyClick(janela->EdPesquisa, Qt::Key_F3);
    EXPECT_EQ(mensagens.texts(), QStringList{QStringLiteral("Informe o nome.")});
    EXPECT_EQ(janela->Q_Agenda.state(), tavro::db::DatasetState::Insert);
    digita(janela->DBNome, QStringLiteral("Beatriz D'Ávila"));
    digita(janela->DBCidade, QStringLiteral("Maceió"));
    janela->DBUF->setCurrentText(QStringLiteral("AL"));
    // setCurrentText does not emit textActivated, so it is emitted here as a user's choice would
    // emit it.
    emit janela->DBUF->textActivated(QStringLiteral("AL"));
    janela->DBDia->setCurrentText(QStringLiteral("7"));
    emit janela->DBDia->textActivated(QStringLiteral("7"));
    // With a name filled in, F3 saves the row and the dataset returns to Browse.
    QTest::keyClick(janela->EdPesquisa, Qt::Key_F3);
    EXPECT_EQ(janela->Q_Agenda.state(), tavro::db::DatasetState::Browse);
    QSqlQuery q = db.exec(QStringLiteral("SELECT AGE_CIDADE, AGE_UF, AGE_DIAANIVERSARIO FROM TB_AGENDA WHERE AGE_NOME = :n"),
                          {{QStringLiteral("n"), QStringLiteral("Beatriz D'Ávila")}});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("Maceió"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("AL"));
    EXPECT_EQ(q.value(2).toInt(), 7);
    // Ctrl+Delete deletes nothing.
    QTest::keyClick(janela->EdPesquisa, Qt::Key_Delete, Qt::ControlModifier);
    // Five names: the four seeded contacts plus Beatriz, so Ctrl+Delete removed nothing.
    EXPECT_EQ(nomes().size(), 5);
}

TEST_F(AgendaTest, DeleteAsksWithNoAsDefault)
{
    janela->Q_Agenda.locate(QStringLiteral("AGE_NOME"), QStringLiteral("Ana Souza"));
    // The answers are used in order: the first F5 gets "no" and keeps all four contacts, the
    // second gets "yes" and deletes Ana Souza.
    mensagens.answers = {false, true};
    QTest::keyClick(janela->EdPesquisa, Qt::Key_F5);
    EXPECT_EQ(nomes().size(), 4);
    QTest::keyClick(janela->EdPesquisa, Qt::Key_F5);
    EXPECT_FALSE(nomes().contains(QStringLiteral("Ana Souza")));
    EXPECT_EQ(mensagens.texts(), (QStringList{QStringLiteral("Confirma a Exclusão?"), QStringLiteral("Confirma a Exclusão?")}));
}

TEST_F(AgendaTest, LeavingTheMemoAsksToSaveEvenUnchanged)
{
    mensagens.answers = {true};
    // Leaving the memo while browsing still asks "Gravar?"; answering yes leaves the dataset in
    // Browse.
    janela->DBMemo1Exit();
    EXPECT_EQ(mensagens.texts(), QStringList{QStringLiteral("Gravar?")});
    EXPECT_EQ(janela->Q_Agenda.state(), tavro::db::DatasetState::Browse);
    // While editing, "Sim" saves.
    janela->Q_Agenda.locate(QStringLiteral("AGE_NOME"), QStringLiteral("Ana Souza"));
    janela->SBAlterar->click();
    janela->DBMemo1->setPlainText(QStringLiteral("Liga às terças"));
    mensagens.answers = {true};
    janela->DBMemo1Exit();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT AGE_OBS FROM TB_AGENDA WHERE AGE_NOME = 'Ana Souza'")).toString(),
              QStringLiteral("Liga às terças"));
}

TEST_F(AgendaTest, AnEditIsNeverDroppedByASearchOrByClosing)
{
    // Cancel keeps the window open and the row in Insert with nothing saved; No closes and
    // discards; Yes saves, then closes.
    struct Case { Answer resposta; bool fechou; QStringList nomesDepois; tavro::db::DatasetState estado; };
    const QList<Case> cases = {
        {Answer::Cancel, false, {}, tavro::db::DatasetState::Insert},
        {Answer::No, true, {}, tavro::db::DatasetState::Browse},
        {Answer::Yes, true, {QStringLiteral("Novo Contato")}, tavro::db::DatasetState::Browse},
    };
    for (const Case& c : cases) {
        janela->SBNovo->click();
        digita(janela->DBNome, QStringLiteral("Novo Contato"));
        // Clearing shown makes texts() hold only this round's question.
        mensagens.shown.clear();
        mensagens.choices = {c.resposta};
        EXPECT_EQ(janela->close(), c.fechou);
        EXPECT_EQ(mensagens.texts(), QStringList{QStringLiteral("Deseja salvar as alterações?")});
        EXPECT_EQ(janela->Q_Agenda.state(), c.estado);
        QStringList esperado = c.nomesDepois;
        // Every round types the same name, so after the Yes round exactly one "Novo Contato" row
        // is expected.
        EXPECT_EQ(nomes().filter(QStringLiteral("Novo")), esperado);
        // A row left in Insert is cancelled and the window shown again, so the next round starts
        // from Browse.
        if (c.estado != tavro::db::DatasetState::Browse)
            janela->SBCancelar->click();
        janela->show();
    }
    // A search typed during an edit asks first; "Sim" saves the contact, then searches.
    janela->Q_Agenda.locate(QStringLiteral("AGE_NOME"), QStringLiteral("Ana Souza"));
    janela->SBAlterar->click();
    digita(janela->DBFone, QStringLiteral("11 9999-0000"));
    mensagens.shown.clear();
    mensagens.choices = {Answer::Yes};
    // The search is typed while the phone edit is pending; Yes saves the phone before the search
    // filters the list down to Ana.
    pesquisa(0, QStringLiteral("ANA"));
    EXPECT_EQ(mensagens.texts(), QStringList{QStringLiteral("Deseja salvar as alterações?")});
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT AGE_TELEFONE FROM TB_AGENDA WHERE AGE_NOME = 'Ana Souza'")).toString(),
              QStringLiteral("11 9999-0000"));
    EXPECT_EQ(listados(), QStringList{QStringLiteral("Ana Souza")});
}

TEST_F(AgendaTest, PrintShowsTheListedContacts)
{
    QTemporaryDir saida;
    // TAVRO_REPORT_TO sends the report files into the temporary folder; it is unset right after F6
    // so later tests do not inherit it.
    qputenv("TAVRO_REPORT_TO", saida.path().toUtf8());
    pesquisa(1, QStringLiteral("SAO"));
    QTest::keyClick(janela->EdPesquisa, Qt::Key_F6);
    qunsetenv("TAVRO_REPORT_TO");
    QFile csv(saida.filePath(QStringLiteral("RP_Agenda.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // The byte order mark is removed and the lines are split on CR LF; three lines are the header
    // plus the two contacts found by "SAO" in the city.
    const QStringList linhas = QString::fromUtf8(csv.readAll()).remove(QChar(0xFEFF)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 3) << linhas.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(linhas.at(0).startsWith(QStringLiteral("Nome;Fone;Celular;Cidade;UF;E-Mail")));
    // The empty field between the phone and the city is the column headed Celular.
    EXPECT_TRUE(linhas.at(1).startsWith(QStringLiteral("Ana Souza;11 5555-0001;;Sao Paulo"))) << linhas.at(1).toStdString();
    EXPECT_TRUE(QFile::exists(saida.filePath(QStringLiteral("RP_Agenda.pdf"))));
}

TEST(AgendaProgram, WithoutADatabaseItSaysSoAndEnds)
{
    const tavro::test::Station s = tavro::test::makeStation(QStringLiteral("semagenda"));
    ASSERT_TRUE(tavro::test::writeBaseIniWithoutDatabase(s.folder + QStringLiteral("/drives/c/Corvel")));
    // Runs the real program against a Base.ini that names no database; it has 30 s to show its
    // error and end with a non-zero exit code.
    tavro::test::ProgramRun run(QStringLiteral(PROGRAMA_AGENDA), s.folder);
    ASSERT_TRUE(run.start());
    ASSERT_TRUE(run.waitForEnd(30000));
    EXPECT_EQ(run.messages(), QStringList{QStringLiteral("error: Não foi possível conectar com a Base de Dados")});
    EXPECT_NE(run.exitCode(), 0);
}

// The fixed 602 x 477 window holds its buttons and boxes: every caption whole, every button in
// the window, the birthday boxes at their height.
TEST_F(AgendaTest, AtItsFixedSizeEveryCaptionButtonAndBoxShowsWhole)
{
    // Waits until the window is exposed, so the layout has given every widget its final geometry
    // before sizes are measured.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(janela.get()));
    EXPECT_EQ(janela->size(), QSize(602, 477));
    const QRect janelaToda = janela->rect();
    for (QPushButton* b : janela->findChildren<QPushButton*>()) {
        // The & mnemonic markers are not drawn, so they are removed before the caption is
        // measured; each button needs its caption width plus 8 px.
        const QString texto = b->text().remove(u'&');
        EXPECT_TRUE(janelaToda.contains(QRect(b->mapTo(janela.get(), QPoint()), b->size()))) << texto.toStdString();
        EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(texto) + 8) << texto.toStdString();
    }
    for (QLabel* l : janela->findChildren<QLabel*>()) {
        if (l->isVisible() && !l->text().isEmpty()) {
            EXPECT_GE(l->width(), l->fontMetrics().horizontalAdvance(l->text())) << l->text().toStdString();
        }
    }
    // The day, month and state boxes must be at least as tall as their minimum size hint.
    for (QComboBox* c : {janela->DBDia, janela->DBMes, janela->DBUF})
        EXPECT_GE(c->height(), c->minimumSizeHint().height()) << c->objectName().toStdString();
    // The contacts' names keep the width the window gives their column: the search area leaves
    // the grid the room for it.
    EXPECT_GE(janela->DBGrid1->columnWidth(0), 270) << "grade com " << janela->DBGrid1->width() << " px";
}
