// Data-aware editors over a real database: the settings row's "S"/"N" check boxes and radio
// groups (put into edit at the first change), masked date and time boxes of the automatic
// operation windows (typed over from any place), Esc in a bound box, the jingle lookup of a
// cart button, and plain table and list views over a dataset's model kept in step with the
// cursor and the boxes bound beside them.
#include "TestDatabase.h"
#include "platform/db/Dataset.h"
#include "platform/db/DatasetModel.h"
#include "platform/db/FieldLink.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QTableView>
#include <QVBoxLayout>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace tavro::db;

namespace {

class EditorsTest : public ::testing::Test {
protected:
    void SetUp() override { tavro::test::openFreshDatabase(db); }
    QString stored(const QString& sql) { return db.scalar(sql).toString(); }
    // The automatic operation windows, as the player's data module reads and writes them.
    static void progAuto(Dataset& prog)
    {
        prog.setSql(QStringLiteral("SELECT * FROM TB_PROGAUTO"));
        prog.setUpdateTable(QStringLiteral("TB_PROGAUTO"), {QStringLiteral("PRA_CODIGO")});
    }
    // Cart profiles with codes 1, 2, 3... in the order given.
    void perfisDeBotoes(std::initializer_list<const char*> nomes)
    {
        int codigo = 0;
        for (const char* nome : nomes)
            db.exec(QStringLiteral("INSERT INTO TB_PERFILBOTOES (PBO_CODIGO, PBO_DESCRICAO, PBO_TAMANHO, USU_CODIGO) "
                                   "VALUES (:C, :N, 100, 0)"),
                    {{"C", ++codigo}, {"N", QString::fromUtf8(nome)}});
    }
    Database db{QStringLiteral("editors")};
};

} // namespace

TEST_F(EditorsTest, SettingsFlagsAndChoicesGoIntoTheRowAtTheFirstChange)
{
    db.exec(QStringLiteral("UPDATE TB_CONFIGURACAO SET CFG_EXPANDEBOTAO = NULL, CFG_MODO = 'M', CFG_ABAIXAVOLUME = 'S'"));
    Dataset cfg(db, QStringLiteral("TB_Configuracao"));
    cfg.setSql(QStringLiteral("SELECT * FROM TB_CONFIGURACAO"));
    cfg.setUpdateTable(QStringLiteral("TB_CONFIGURACAO"), {QStringLiteral("CFG_CODIGO")});
    cfg.open();

    QCheckBox expande, abaixa;
    bindField(cfg, QStringLiteral("CFG_EXPANDEBOTAO"), &expande, true);
    bindField(cfg, QStringLiteral("CFG_ABAIXAVOLUME"), &abaixa); // no auto edit
    QRadioButton automatico, manual;
    QButtonGroup modo;
    modo.addButton(&automatico, 0);
    modo.addButton(&manual, 1);
    bindField(cfg, QStringLiteral("CFG_MODO"), &modo, {QStringLiteral("A"), QStringLiteral("M")}, true);
    EXPECT_FALSE(expande.isChecked()) << "null shows not ticked";
    EXPECT_TRUE(abaixa.isChecked());
    EXPECT_TRUE(manual.isChecked());
    EXPECT_FALSE(automatico.isChecked());

    // Browsing, an editor without auto edit keeps the record and shows it again.
    abaixa.click();
    EXPECT_TRUE(abaixa.isChecked());
    EXPECT_EQ(cfg.state(), DatasetState::Browse);

    expande.click();
    EXPECT_EQ(cfg.state(), DatasetState::Edit);
    automatico.click();
    EXPECT_TRUE(automatico.isChecked());
    EXPECT_FALSE(manual.isChecked());
    abaixa.click(); // now the record is in edit: it takes the change
    cfg.post();
    EXPECT_EQ(stored(QStringLiteral("SELECT CFG_EXPANDEBOTAO FROM TB_CONFIGURACAO")), QStringLiteral("S"));
    EXPECT_EQ(stored(QStringLiteral("SELECT CFG_MODO FROM TB_CONFIGURACAO")), QStringLiteral("A"));
    EXPECT_EQ(stored(QStringLiteral("SELECT CFG_ABAIXAVOLUME FROM TB_CONFIGURACAO")), QStringLiteral("N"));

    expande.click();
    cfg.post();
    EXPECT_EQ(stored(QStringLiteral("SELECT CFG_EXPANDEBOTAO FROM TB_CONFIGURACAO")), QStringLiteral("N"));

    // A value outside the list shows no choice; a cancel shows the record again.
    db.exec(QStringLiteral("UPDATE TB_CONFIGURACAO SET CFG_MODO = 'X'"));
    cfg.refresh();
    EXPECT_FALSE(automatico.isChecked());
    EXPECT_FALSE(manual.isChecked());
    manual.click();
    EXPECT_TRUE(manual.isChecked());
    cfg.cancel();
    EXPECT_FALSE(manual.isChecked());
}

TEST_F(EditorsTest, MaskedDateAndTimeStoreOnlyWhatIsCompleteAndReal)
{
    Dataset prog(db, QStringLiteral("Q_ProgAuto"));
    progAuto(prog);
    prog.setGeneratorField(QStringLiteral("PRA_CODIGO"), QStringLiteral("GEN_PROGAUTO"));
    prog.open();
    QLineEdit data, hora;
    bindMaskedField(prog, QStringLiteral("PRA_DATAINICIAL"), &data, QStringLiteral("99/99/9999"));
    bindMaskedField(prog, QStringLiteral("PRA_HORAINICIAL"), &hora, QStringLiteral("99:99"));
    prog.append();
    data.setFocus();
    // The box is left with Return: what it holds then goes into the record, when it can.
    QTest::keyClicks(&data, QStringLiteral("3102"));
    QTest::keyClick(&data, Qt::Key_Return);
    EXPECT_FALSE(data.hasAcceptableInput());
    EXPECT_TRUE(prog.isNull(QStringLiteral("PRA_DATAINICIAL"))) << "incomplete: not stored";
    QTest::keyClicks(&data, QStringLiteral("2026"));
    QTest::keyClick(&data, Qt::Key_Return);
    EXPECT_TRUE(prog.isNull(QStringLiteral("PRA_DATAINICIAL"))) << "31/02 is no date";
    data.selectAll();
    QTest::keyClicks(&data, QStringLiteral("14122026"));
    QTest::keyClick(&data, Qt::Key_Return);
    EXPECT_EQ(prog.asDateTime(QStringLiteral("PRA_DATAINICIAL")), QDateTime(QDate(2026, 12, 14), QTime(0, 0)));
    QTest::keyClicks(&hora, QStringLiteral("0930"));
    QTest::keyClick(&hora, Qt::Key_Enter);
    EXPECT_EQ(prog.asString(QStringLiteral("PRA_HORAINICIAL")), QStringLiteral("09:30"));
    prog.post();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT PRA_DATAINICIAL FROM TB_PROGAUTO")).toDateTime(),
              QDateTime(QDate(2026, 12, 14), QTime(0, 0)));
    EXPECT_EQ(stored(QStringLiteral("SELECT PRA_HORAINICIAL FROM TB_PROGAUTO")), QStringLiteral("09:30"));

    // Shown back in the fixed form; emptied, the field is null again.
    prog.close();
    prog.open();
    EXPECT_EQ(data.text(), QStringLiteral("14/12/2026"));
    EXPECT_EQ(hora.text(), QStringLiteral("09:30"));
    prog.edit();
    hora.selectAll();
    QTest::keyClick(&hora, Qt::Key_Delete);
    prog.post();
    EXPECT_TRUE(db.scalar(QStringLiteral("SELECT PRA_HORAINICIAL FROM TB_PROGAUTO")).isNull());
}

TEST_F(EditorsTest, MaskedBoxesTypedOverFromAnyPlaceTakeEveryDigit)
{
    db.exec(QStringLiteral("INSERT INTO TB_PROGAUTO (PRA_CODIGO, PRA_DATAINICIAL, PRA_HORAFINAL) "
                           "VALUES (1, '2026-12-14', '23:59')"));
    Dataset prog(db, QStringLiteral("Q_ProgAuto"));
    progAuto(prog);
    prog.open();
    QLineEdit data, hora;
    bindMaskedField(prog, QStringLiteral("PRA_DATAINICIAL"), &data, QStringLiteral("99/99/9999"));
    bindMaskedField(prog, QStringLiteral("PRA_HORAFINAL"), &hora, QStringLiteral("99:99"));
    struct Caso {
        QLineEdit* caixa;
        int de; // the cursor's place when typing starts
        QString digitos, mostrado, guardado;
    };
    const Caso casos[] = {
        {&hora, 0, QStringLiteral("2200"), QStringLiteral("22:00"), QStringLiteral("22:00")},
        {&hora, 1, QStringLiteral("045"), QStringLiteral("20:45"), QStringLiteral("20:45")},
        {&data, 0, QStringLiteral("25"), QStringLiteral("25/12/2026"), QStringLiteral("2026-12-25")},
        {&data, 3, QStringLiteral("012027"), QStringLiteral("25/01/2027"), QStringLiteral("2027-01-25")},
    };
    for (const Caso& c : casos) {
        prog.edit();
        c.caixa->setCursorPosition(c.de);
        QTest::keyClicks(c.caixa, c.digitos);
        EXPECT_EQ(c.caixa->text(), c.mostrado) << c.digitos.toStdString();
        prog.post();
        const QString campo = c.caixa == &hora ? QStringLiteral("PRA_HORAFINAL") : QStringLiteral("PRA_DATAINICIAL");
        const QVariant v = db.scalar(QStringLiteral("SELECT %1 FROM TB_PROGAUTO").arg(campo));
        EXPECT_EQ(c.caixa == &hora ? v.toString() : v.toDate().toString(Qt::ISODate), c.guardado) << c.digitos.toStdString();
        prog.close(); // the next case starts from what is stored
        prog.open();
        EXPECT_EQ(c.caixa->text(), c.mostrado);
    }
}

// Typed over a stored window from the box's start, key by key: the record never takes a date
// made along the way, another field's change never puts the record's value back into the box,
// and the post takes the text when it is whole and valid, or refuses it with the box's message
// (the record stays in edit, the stored row unchanged).
TEST_F(EditorsTest, MaskedBoxesGiveTheRecordOnlyAWholeValidTextAndKeepOneItCannotTake)
{
    db.exec(QStringLiteral("INSERT INTO TB_PROGAUTO (PRA_CODIGO, PRA_DATAINICIAL, PRA_DATAFINAL, PRA_HORAINICIAL) "
                           "VALUES (1, '2026-12-20', '2026-12-21', '22:00')"));
    Dataset prog(db, QStringLiteral("Q_ProgAuto"));
    progAuto(prog);
    prog.open();
    QLineEdit inicio, fim, hora;
    bindMaskedField(prog, QStringLiteral("PRA_DATAINICIAL"), &inicio, QStringLiteral("99/99/9999"));
    bindMaskedField(prog, QStringLiteral("PRA_DATAFINAL"), &fim, QStringLiteral("99/99/9999"));
    bindMaskedField(prog, QStringLiteral("PRA_HORAINICIAL"), &hora, QStringLiteral("99:99"));
    const QString dataInicial = QStringLiteral("PRA_DATAINICIAL"), horaInicial = QStringLiteral("PRA_HORAINICIAL");
    auto guardado = [this] {
        return db.scalar(QStringLiteral("SELECT PRA_DATAINICIAL FROM TB_PROGAUTO")).toDate().toString(Qt::ISODate) + u' '
               + db.scalar(QStringLiteral("SELECT PRA_HORAINICIAL FROM TB_PROGAUTO")).toString();
    };
    struct Caso {
        QLineEdit* caixa;
        bool apaga;       // emptied first
        QString digitos;  // typed from the box's start
        QString mostrado;
        QString recusa;   // the post's message; empty: the post takes it
        QString gravado;  // the stored row afterwards
    };
    const Caso casos[] = {
        {&inicio, false, QStringLiteral("31022027"), QStringLiteral("31/02/2027"), QStringLiteral("É necessário informar uma Data válida!"),
         QStringLiteral("2026-12-20 22:00")},
        {&inicio, false, QStringLiteral("3102"), QStringLiteral("31/02/2026"), QStringLiteral("É necessário informar uma Data válida!"),
         QStringLiteral("2026-12-20 22:00")},
        {&inicio, true, QStringLiteral("0101"), QStringLiteral("01/01/"), QStringLiteral("É necessário informar uma Data válida!"),
         QStringLiteral("2026-12-20 22:00")},
        {&hora, true, QStringLiteral("1"), QStringLiteral("1:"), QStringLiteral("É necessário informar uma Hora válida!"),
         QStringLiteral("2026-12-20 22:00")},
        {&inicio, false, QStringLiteral("28022027"), QStringLiteral("28/02/2027"), QString(), QStringLiteral("2027-02-28 22:00")},
        {&hora, false, QStringLiteral("1"), QStringLiteral("12:00"), QString(), QStringLiteral("2027-02-28 12:00")},
        {&inicio, true, QString(), QStringLiteral("//"), QString(), QStringLiteral(" 12:00")},
    };
    for (const Caso& c : casos) {
        const std::string nome = (c.digitos + u' ' + c.mostrado).toStdString();
        prog.edit();
        const QVariant antes = prog.value(c.caixa == &hora ? horaInicial : dataInicial);
        if (c.apaga) {
            c.caixa->selectAll();
            QTest::keyClick(c.caixa, Qt::Key_Delete);
        }
        c.caixa->setCursorPosition(0);
        for (const QChar d : c.digitos) {
            QTest::keyClick(c.caixa, d.toLatin1());
            EXPECT_EQ(prog.value(c.caixa == &hora ? horaInicial : dataInicial), antes) << nome << ": taken while typed";
        }
        EXPECT_EQ(c.caixa->text(), c.mostrado) << nome;
        // Another box typed and left, another field set by the form: this box keeps its text.
        fim.setCursorPosition(0);
        QTest::keyClicks(&fim, QStringLiteral("0"));
        EXPECT_EQ(c.caixa->text(), c.mostrado) << nome;
        QTest::keyClicks(&fim, QStringLiteral("2012027"));
        QTest::keyClick(&fim, Qt::Key_Return);
        prog.setValue(QStringLiteral("PRA_PLAYAREA"), QStringLiteral("S"));
        EXPECT_EQ(c.caixa->text(), c.mostrado) << nome;
        EXPECT_EQ(fim.text(), QStringLiteral("02/01/2027")) << nome;
        if (c.recusa.isEmpty()) {
            EXPECT_NO_THROW(prog.post()) << nome;
        } else {
            try {
                prog.post();
                ADD_FAILURE() << nome << ": posted";
            } catch (const DatabaseError& e) {
                EXPECT_EQ(QString::fromStdString(e.what()), c.recusa) << nome;
            }
            EXPECT_EQ(prog.state(), DatasetState::Edit) << nome;
            EXPECT_EQ(c.caixa->text(), c.mostrado) << nome;
            prog.cancel();
        }
        EXPECT_EQ(guardado(), c.gravado) << nome;
    }
}

TEST_F(EditorsTest, EscInABoundBoxCancelsThePendingRecordAndOtherwiseGoesOn)
{
    db.exec(QStringLiteral("INSERT INTO TB_PAUSAS (PAU_CODIGO, PAU_NOME, PAU_HORA) VALUES (1, 'ALMOCO', '12:00')"));
    Dataset pausas(db, QStringLiteral("TB_Pausas"));
    pausas.setSql(QStringLiteral("SELECT * FROM TB_PAUSAS"));
    pausas.setUpdateTable(QStringLiteral("TB_PAUSAS"), {QStringLiteral("PAU_CODIGO")});
    pausas.open();
    QDialog janela; // Esc the record does not take closes it
    QLineEdit nome(&janela), hora(&janela);
    QComboBox linha(&janela);
    linha.addItems({QStringLiteral("ENTRADA"), QStringLiteral("MICROFONE")});
    bindField(pausas, QStringLiteral("PAU_NOME"), &nome);
    bindMaskedField(pausas, QStringLiteral("PAU_HORA"), &hora, QStringLiteral("99:99"));
    bindField(pausas, QStringLiteral("PAU_LINHA"), &linha);
    QSignalSpy fechada(&janela, &QDialog::rejected);
    struct Caso {
        bool inclui;
        QWidget* caixa;
    };
    for (const Caso& c : {Caso{false, &nome}, Caso{false, &hora}, Caso{true, &nome}, Caso{true, &linha}}) {
        if (c.inclui)
            pausas.append();
        else
            pausas.edit();
        nome.selectAll();
        QTest::keyClicks(&nome, QStringLiteral("JANTAR"));
        hora.setCursorPosition(0);
        QTest::keyClicks(&hora, QStringLiteral("2030"));
        QTest::keyClick(c.caixa, Qt::Key_Escape);
        EXPECT_EQ(pausas.state(), DatasetState::Browse) << c.inclui;
        EXPECT_EQ(pausas.recordCount(), 1) << "an inserted record goes away";
        EXPECT_EQ(nome.text(), QStringLiteral("ALMOCO"));
        EXPECT_EQ(hora.text(), QStringLiteral("12:00"));
        EXPECT_EQ(fechada.count(), 0) << "the Esc was the record's";
    }
    QTest::keyClick(&nome, Qt::Key_Escape);
    EXPECT_EQ(fechada.count(), 1) << "nothing pending: Esc goes on to the window";
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT PAU_NOME || PAU_HORA FROM TB_PAUSAS")).toString(), QStringLiteral("ALMOCO12:00"));
}

TEST_F(EditorsTest, LookupComboListsOneDatasetAndStoresItsKeyInAnother)
{
    db.exec(QStringLiteral("INSERT INTO TB_VINHETAS (VIN_CODIGO, VIN_NOME) VALUES (10, 'ABERTURA')"));
    db.exec(QStringLiteral("INSERT INTO TB_VINHETAS (VIN_CODIGO, VIN_NOME) VALUES (11, 'PASSAGEM')"));
    db.exec(QStringLiteral("INSERT INTO TB_PERFILBOTOES (PBO_CODIGO, PBO_DESCRICAO, PBO_TAMANHO, USU_CODIGO) VALUES (1, 'Manhã', 100, 0)"));
    db.exec(QStringLiteral("INSERT INTO TB_BOTONEIRA (BT_CODIGO, USU_CODIGO, PBO_CODIGO, VIN_CODIGO) VALUES (1, 0, 1, 11)"));
    Dataset vinhetas(db, QStringLiteral("Q_Vinhetas"));
    vinhetas.setSql(QStringLiteral("Select Vin_Codigo, Vin_Nome from TB_Vinhetas"));
    vinhetas.open();
    Dataset botoes(db, QStringLiteral("Q_Botoneira"));
    botoes.setSql(QStringLiteral("SELECT * FROM TB_BOTONEIRA"));
    botoes.setUpdateTable(QStringLiteral("TB_BOTONEIRA"), {QStringLiteral("BT_CODIGO")});
    botoes.open();
    QComboBox combo;
    bindLookup(botoes, QStringLiteral("VIN_CODIGO"), &combo, vinhetas, QStringLiteral("VIN_CODIGO"),
               QStringLiteral("VIN_NOME"));
    ASSERT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.currentText(), QStringLiteral("PASSAGEM"));

    // Browsing, a choice is not taken; in edit it is.
    emit combo.activated(0);
    EXPECT_EQ(combo.currentText(), QStringLiteral("PASSAGEM"));
    botoes.edit();
    combo.setCurrentIndex(0);
    emit combo.activated(0);
    botoes.post();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT VIN_CODIGO FROM TB_BOTONEIRA")).toInt(), 10);

    // The list follows its dataset; a key no row has shows nothing.
    db.exec(QStringLiteral("INSERT INTO TB_VINHETAS (VIN_CODIGO, VIN_NOME) VALUES (12, 'HORA CERTA')"));
    vinhetas.close();
    vinhetas.open();
    EXPECT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.currentText(), QStringLiteral("ABERTURA"));
    db.exec(QStringLiteral("UPDATE TB_BOTONEIRA SET VIN_CODIGO = 99"));
    botoes.refresh();
    EXPECT_EQ(combo.currentIndex(), -1);
}

TEST_F(EditorsTest, ProfileComboMovesItsDataset)
{
    perfisDeBotoes({"Manhã", "Tarde", "Noite"});
    Dataset perfis(db, QStringLiteral("Q_PerfilBotoes"));
    perfis.setSql({QStringLiteral("SELECT * FROM TB_PERFILBOTOES"), QStringLiteral("ORDER BY PBO_CODIGO")});
    perfis.open();
    QComboBox combo;
    bindCursor(perfis, &combo, QStringLiteral("PBO_CODIGO"), QStringLiteral("PBO_DESCRICAO"));
    int seen = 0;
    QObject::connect(&combo, &QComboBox::activated, [&] { seen = perfis.asInteger(QStringLiteral("PBO_CODIGO")); });
    ASSERT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.currentText(), QStringLiteral("Manhã"));
    combo.setCurrentIndex(2);
    emit combo.activated(2);
    EXPECT_EQ(perfis.asInteger(QStringLiteral("PBO_CODIGO")), 3);
    EXPECT_EQ(seen, 3) << "a handler connected later sees the chosen row";
    perfis.first();
    EXPECT_EQ(combo.currentText(), QStringLiteral("Manhã"));
    db.exec(QStringLiteral("DELETE FROM TB_PERFILBOTOES"));
    perfis.close();
    perfis.open();
    EXPECT_EQ(combo.count(), 0);
    EXPECT_EQ(combo.currentIndex(), -1);
}

// A profile editor's plain table view beside its bound box, and a list view over the same model:
// the row clicked is the current record the box shows, the row the cursor moves to is the row
// both views mark, a delete leaves them on the record the cursor stands on, and the columns a
// view hides stay hidden through a close and open of the dataset.
TEST_F(EditorsTest, PlainViewsOverADatasetModelMoveWithTheCursor)
{
    perfisDeBotoes({"MANHÃ", "TARDE", "NOITE"});
    Dataset perfis(db, QStringLiteral("Q_PerfilBotoes"));
    perfis.setSql({QStringLiteral("SELECT * FROM TB_PERFILBOTOES"), QStringLiteral("ORDER BY PBO_CODIGO")});
    perfis.setUpdateTable(QStringLiteral("TB_PERFILBOTOES"), {QStringLiteral("PBO_CODIGO")});
    perfis.open();
    perfis.fetchAll();

    QWidget janela;
    auto* layout = new QVBoxLayout(&janela);
    auto* descricao = new QLineEdit(&janela);
    auto* grade = new QTableView(&janela);
    auto* lista = new QListView(&janela);
    for (QWidget* w : {static_cast<QWidget*>(descricao), static_cast<QWidget*>(grade), static_cast<QWidget*>(lista)})
        layout->addWidget(w);
    auto* modelo = new DatasetModel(perfis, grade);
    grade->setModel(modelo);
    lista->setModel(modelo);
    lista->setModelColumn(perfis.fieldIndex(QStringLiteral("PBO_DESCRICAO")));
    bindField(perfis, QStringLiteral("PBO_DESCRICAO"), descricao);
    const int codigo = perfis.fieldIndex(QStringLiteral("PBO_CODIGO"));
    grade->setColumnHidden(codigo, true);
    janela.resize(400, 400);
    janela.show();
    QCoreApplication::processEvents();

    // A click on the description's cell of a row.
    const int nome = perfis.fieldIndex(QStringLiteral("PBO_DESCRICAO"));
    const auto clica = [nome](QAbstractItemView* v, int linha) {
        const QModelIndex i = v->model()->index(linha, nome);
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(i).center());
        QCoreApplication::processEvents();
    };
    clica(grade, 1);
    EXPECT_EQ(perfis.recNo(), 1) << "the row clicked is the current record";
    EXPECT_EQ(descricao->text(), QStringLiteral("TARDE"));
    EXPECT_EQ(lista->currentIndex().row(), 1);
    clica(lista, 2);
    EXPECT_EQ(perfis.recNo(), 2);
    EXPECT_EQ(grade->currentIndex().row(), 2);
    QTest::keyClick(lista, Qt::Key_Up);
    EXPECT_EQ(perfis.recNo(), 1) << "a key moves it too";

    perfis.first();
    EXPECT_EQ(grade->currentIndex().row(), 0) << "code moves the mark";
    EXPECT_EQ(lista->currentIndex().row(), 0);

    clica(grade, 1);
    perfis.remove();
    EXPECT_EQ(perfis.asString(QStringLiteral("PBO_DESCRICAO")), QStringLiteral("NOITE"));
    EXPECT_EQ(grade->currentIndex().row(), perfis.recNo());
    EXPECT_EQ(lista->currentIndex().row(), perfis.recNo());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT LIST(PBO_DESCRICAO) FROM TB_PERFILBOTOES")).toString(), QStringLiteral("MANHÃ,NOITE"));

    perfis.close();
    perfis.open();
    perfis.fetchAll();
    EXPECT_TRUE(grade->isColumnHidden(codigo)) << "a reopen keeps the view's columns";
    EXPECT_EQ(modelo->rowCount(), 2);
    clica(grade, 1);
    EXPECT_EQ(descricao->text(), QStringLiteral("NOITE"));
}
