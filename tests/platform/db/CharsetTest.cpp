// Text the database's character set (WIN1252) cannot hold: the check agrees with the real
// engine, a dataset refuses such a record at post naming the field and keeps it in edit, and
// a data-aware editor refuses the character typed or the text pasted, with one warning.
#include "TestDatabase.h"
#include "platform/app/Messages.h"
#include "platform/db/Charset.h"
#include "platform/db/Dataset.h"
#include "platform/db/FieldLink.h"

#include <QApplication>
#include <QClipboard>
#include <QFormLayout>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTranslator>
#include <QWidget>
#include <gtest/gtest.h>

using namespace tavro::db;

namespace {

// Each test gets a freshly opened database, and ScopedMessages sends warnings into shown for the
// fixture's lifetime, where warnings() reads them back.
class CharsetTest : public ::testing::Test {
protected:
    void SetUp() override { tavro::test::openFreshDatabase(db); }
    // Reads back what the engine stored for the given code, to compare with what was inserted.
    QString announcer(int code)
    {
        return db.scalar(QStringLiteral("SELECT LOC_LOCUTOR FROM TB_LOCUTORES WHERE LOC_CODIGO = :c"),
                         {{QStringLiteral("c"), code}})
            .toString();
    }
    // The warnings given once the events of the edit have run.
    QStringList warnings()
    {
        // Warnings are read only after pending events run, so those given through the event loop
        // are included.
        QCoreApplication::processEvents();
        return shown.texts();
    }
    Database db{QStringLiteral("charset")};
    tavro::app::RecordedMessages shown;
    tavro::app::ScopedMessages scoped{shown};
};

} // namespace

TEST_F(CharsetTest, TheCheckRefusesWhatTheEngineRefusesAndNothingElse)
{
    struct Case {
        const char* what;
        QString text;
        QString refused;
    };
    // refused lists each character the code page lacks once, in order of first appearance: "Ana αł
    // ção α 😀ł" gives "αł😀", and "Łódź" gives "Łź" because ó is in the code page.
    const Case cases[] = {
        {"plain", QStringLiteral("Ana Maria 08:00"), {}},
        {"accents", QStringLiteral("Ação São João àéîõü ÇÑ"), {}},
        {"the euro and the other letters of the code page", QStringLiteral("€ 10,00 Œœ Šš Žž Ÿ ‚„…†‡ˆ‰‹›“”•–—˜™"), {}},
        {"emoji", QStringLiteral("Cantor - Musica 😀 Emoji"), QStringLiteral("😀")},
        {"Greek", QStringLiteral("αβγ"), QStringLiteral("αβγ")},
        {"Polish beside a letter the code page has", QStringLiteral("Łódź"), QStringLiteral("Łź")},
        {"mixed, each refused character once", QStringLiteral("Ana αł ção α 😀ł"), QStringLiteral("αł😀")},
        {"a code the code page leaves undefined", QString(QChar(0x81)), QString(QChar(0x81))},
    };
    // A new code for each case keeps every insert off the keys used before it.
    int code = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(unstorableCharacters(c.text), c.refused);
        // The engine itself, through the programs' own connection.
        ++code;
        bool stored = true;
        QString error;
        try {
            // The text is cut to 45 characters, and the read-back below compares against the same
            // cut.
            db.exec(QStringLiteral("INSERT INTO TB_LOCUTORES (LOC_CODIGO, LOC_LOCUTOR) VALUES (:c, :l)"),
                    {{QStringLiteral("c"), code}, {QStringLiteral("l"), c.text.left(45)}});
        } catch (const DatabaseError& e) {
            stored = false;
            error = e.message();
        }
        // The engine stores the text exactly when the check finds nothing to refuse.
        EXPECT_EQ(stored, c.refused.isEmpty()) << error.toStdString();
        if (stored) {
            EXPECT_EQ(announcer(code), c.text.left(45));
        } else {
            // Said in Portuguese, without the engine's English or a save called a search.
            EXPECT_EQ(error, QStringLiteral("O texto contém caracteres que o banco de dados não aceita."));
        }
    }
}

TEST_F(CharsetTest, APostOfTextTheDatabaseCannotHoldIsRefusedNamingTheFieldAndTheRecordStaysInEdit)
{
    Dataset ds(db, QStringLiteral("Q_Locutores"));
    ds.setTable(QStringLiteral("TB_LOCUTORES"), {QStringLiteral("LOC_CODIGO")});
    // append takes LOC_CODIGO from GEN_LOCUTORES, read back below to find the row after the post.
    ds.setGeneratorField(QStringLiteral("LOC_CODIGO"), QStringLiteral("GEN_LOCUTORES"));
    ds.open();
    setFieldLabel(ds, QStringLiteral("LOC_PROGRAMA"), QStringLiteral("Programa"));
    ds.append();
    const int code = ds.asInteger(QStringLiteral("LOC_CODIGO"));
    ds.setValue(QStringLiteral("LOC_PROGRAMA"), QStringLiteral("Manhã"));
    ds.setValue(QStringLiteral("LOC_LOCUTOR"), QStringLiteral("Ana αł"));
    try {
        ds.post();
        FAIL() << "posted";
    } catch (const UnstorableText& e) {
        EXPECT_EQ(e.message(), QStringLiteral("O campo Locutor contém caracteres que o banco de dados não aceita: αł"));
    }
    // After the refused post the record is still being inserted, the other field keeps its value
    // and the table is empty.
    EXPECT_EQ(ds.state(), DatasetState::Insert);
    EXPECT_EQ(ds.asString(QStringLiteral("LOC_PROGRAMA")), QStringLiteral("Manhã")) << "nothing typed is lost";
    EXPECT_FALSE(db.scalar(QStringLiteral("SELECT 1 FROM TB_LOCUTORES")).isValid());

    ds.setValue(QStringLiteral("LOC_PROGRAMA"), QStringLiteral("Noite 😀"));
    ds.setValue(QStringLiteral("LOC_LOCUTOR"), QStringLiteral("Ana"));
    // The inner catch checks the field label and rethrows, so EXPECT_THROW still sees the
    // exception.
    EXPECT_THROW(
        try { ds.post(); } catch (const UnstorableText& e) {
            EXPECT_EQ(e.fieldLabel(), QStringLiteral("Programa")) << "the form's label names the field";
            throw;
        },
        UnstorableText);

    ds.setValue(QStringLiteral("LOC_PROGRAMA"), QStringLiteral("Manhã"));
    // With both fields holding storable text the post goes through, and the generated code finds
    // the row.
    ds.post();
    EXPECT_EQ(ds.state(), DatasetState::Browse);
    EXPECT_EQ(announcer(code), QStringLiteral("Ana"));
}

TEST_F(CharsetTest, AnEditorRefusesTheCharacterTypedAndTheTextPastedAndNamesItsField)
{
    Dataset ds(db, QStringLiteral("Q_Locutores"));
    ds.setTable(QStringLiteral("TB_LOCUTORES"), {QStringLiteral("LOC_CODIGO")});
    ds.setGeneratorField(QStringLiteral("LOC_CODIGO"), QStringLiteral("GEN_LOCUTORES"));
    ds.open();
    QWidget form;
    auto* rows = new QFormLayout(&form);
    auto* nome = new QLineEdit;
    auto* obs = new QPlainTextEdit;
    rows->addRow(QStringLiteral("&Locutor:"), nome);
    rows->addRow(QStringLiteral("Programa:"), obs);
    bindField(ds, QStringLiteral("LOC_LOCUTOR"), nome);
    bindField(ds, QStringLiteral("LOC_PROGRAMA"), obs);
    // The form is shown so that setFocus and the key events below reach the line edit.
    form.show();
    ds.append();
    const int code = ds.asInteger(QStringLiteral("LOC_CODIGO"));

    nome->setFocus();
    QTest::keyClicks(nome, QStringLiteral("Ana "));
    for (const QChar c : QStringLiteral("αł")) { // typed as a keyboard with these letters does
        // Key_unknown carrying the character as text delivers the character itself, with no key
        // code behind it.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(nome, &press);
    }
    EXPECT_EQ(nome->text(), QStringLiteral("Ana "));
    EXPECT_EQ(ds.asString(QStringLiteral("LOC_LOCUTOR")), QStringLiteral("Ana "));
    EXPECT_EQ(warnings(), QStringList{QStringLiteral("O campo Locutor contém caracteres que o banco de dados não aceita: αł")})
        << "keys typed before the warning is given are named in one";

    shown.shown.clear();
    QGuiApplication::clipboard()->setText(QStringLiteral("Maria 😀"));
    // The whole paste is refused because part of it cannot be stored; the line edit keeps its
    // text.
    nome->paste();
    EXPECT_EQ(nome->text(), QStringLiteral("Ana ")) << "the paste is refused whole";
    EXPECT_EQ(warnings(), QStringList{QStringLiteral("O campo Locutor contém caracteres que o banco de dados não aceita: 😀")});

    // A memo keeps what can be held of the paste.
    shown.shown.clear();
    obs->insertPlainText(QStringLiteral("Manhã αβ livre"));
    // Removing "αβ" leaves the spaces on both sides of it, hence two spaces.
    EXPECT_EQ(obs->toPlainText(), QStringLiteral("Manhã  livre"));
    EXPECT_EQ(ds.asString(QStringLiteral("LOC_PROGRAMA")), QStringLiteral("Manhã  livre"));
    EXPECT_EQ(warnings(), QStringList{QStringLiteral("O campo Programa contém caracteres que o banco de dados não aceita: αβ")});

    // Text put in by the record is no user's typing: no warning.
    shown.shown.clear();
    // Typed after "Ana ", so the post stores "Ana Maria"; storable typing gives no warning.
    QTest::keyClicks(nome, QStringLiteral("Maria"));
    ds.post();
    EXPECT_EQ(announcer(code), QStringLiteral("Ana Maria"));
    EXPECT_EQ(warnings(), QStringList{});
}

TEST_F(CharsetTest, AnotherRefusalOfTheEngineKeepsItsTextButNeverCallsTheSaveASearch)
{
    // The programs speak Portuguese through Qt's own translations, the driver's words included.
    QTranslator qt;
    // Loads Qt's own Brazilian Portuguese translation, the driver's messages included.
    ASSERT_TRUE(qt.load(QStringLiteral("qtbase_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    QCoreApplication::installTranslator(&qt);
    db.exec(QStringLiteral("INSERT INTO TB_LOCUTORES (LOC_CODIGO, LOC_LOCUTOR) VALUES (1, 'Ana')"));
    Dataset ds(db, QStringLiteral("Q_Locutores"));
    ds.setTable(QStringLiteral("TB_LOCUTORES"), {QStringLiteral("LOC_CODIGO")});
    ds.open();
    ds.append();
    // Reusing the key of the row inserted above makes the engine refuse the post on its primary
    // key.
    ds.setValue(QStringLiteral("LOC_CODIGO"), 1); // the key of the row already there
    ds.setValue(QStringLiteral("LOC_LOCUTOR"), QStringLiteral("Bia"));
    QString error;
    try {
        ds.post();
    } catch (const DatabaseError& e) {
        error = e.message();
    }
    // Removed before the checks, so a failed check does not leave the translator installed for the
    // tests that follow.
    QCoreApplication::removeTranslator(&qt);
    EXPECT_TRUE(error.contains(QStringLiteral("PK_LOCUTORES"))) << error.toStdString();
    EXPECT_TRUE(error.endsWith(QStringLiteral("Não foi possível executar o comando no banco de dados."))) << error.toStdString();
    // The message must not use the word "pesquisa" (search) for the failed save.
    EXPECT_FALSE(error.contains(QStringLiteral("pesquisa"))) << error.toStdString();
    EXPECT_EQ(ds.state(), DatasetState::Insert);
}
