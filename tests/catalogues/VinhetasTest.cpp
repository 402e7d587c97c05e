// The jingle catalogue in process: codes, the time-call row, the batch import, delete, the
// preview that measures the length, and the demo station's jingles edited in the window.
#include "Catalogo.h"
#include "MessageBoxReader.h"
#include "PdfText.h"
#include "catalogues/CatalogoVinhetas/U_DmVinhetas.h"
#include "catalogues/CatalogoVinhetas/U_Vinhetas.h"
#include "platform/audio/Deck.h"
#include "platform/db/Bootstrap.h"
#include "platform/report/Report.h"
#include "shared/DBGridCorvel.h"
#include "tests/player/EstacaoDemo.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QTest>

using catalogo_test::Estacao;

namespace {

// Polls `feito` every 10 ms until it holds or `ms` milliseconds pass. QTest::qWait keeps the event
// loop running, so timers and queued signals still fire while it waits.
bool esperaAte(const std::function<bool()>& feito, int ms = 10000)
{
    QElapsedTimer t;
    t.start();
    while (!feito() && t.elapsed() < ms)
        QTest::qWait(10);
    // The condition is checked once more after the loop, so a condition that turns true during the
    // last wait still counts as success.
    return feito();
}

// A station fixture with the jingle data module bound to the inherited database and station
// folder. The constructor opens the jingle dataset and the configuration, and creates the
// C:/Comercial folder where imported audio lands.
struct Jingles : Estacao {
    explicit Jingles(const QString& nome) : Estacao(nome), dm(db, station.folder)
    {
        dm.DataSet_Vinhetas.open();
        dm.AbreConfiguracao();
        // The import tests need this folder to exist. ACopyThatCannotLandLeavesNoRow replaces it
        // with a plain file on purpose.
        QDir().mkpath(comercial());
    }
    QString comercial() const { return drive(QLatin1Char('C')) + QStringLiteral("/Comercial"); }
    // Inserts a catalogue row straight into the table as type 'V', with extension MP3 unless
    // another is given.
    void vinheta(const QString& disp, const QString& nome, const QString& ext = QStringLiteral("MP3"))
    {
        db.exec(QStringLiteral("INSERT INTO TB_VINHETAS (VIN_DISPOSITIVO, VIN_NOME, VIN_EXTENSAO, VIN_TIPO) VALUES (:D, :N, :E, 'V')"),
                {{QStringLiteral("D"), disp}, {QStringLiteral("N"), nome}, {QStringLiteral("E"), ext}});
        // The dataset is closed and reopened so it reads the row just inserted. Later first(),
        // locate() and grid lookups depend on seeing it.
        dm.DataSet_Vinhetas.close();
        dm.DataSet_Vinhetas.open();
    }
    // Each row reads as "code|name|extension" in VIN_CODIGO order. COALESCE keeps a NULL name or
    // extension from turning the whole SQL concatenation into NULL.
    QStringList linhas()
    {
        return coluna(QStringLiteral("SELECT VIN_DISPOSITIVO || '|' || COALESCE(VIN_NOME, '') || '|' || COALESCE(VIN_EXTENSAO, '') "
                                     "FROM TB_VINHETAS ORDER BY VIN_CODIGO"));
    }
    TDMVinhetas dm;
};

} // namespace

// On an empty catalogue the time call takes code 6001. Adding it a second time returns false, adds
// no row and shows the "already registered" message.
TEST(Vinhetas, TimeCallCodes)
{
    Jingles e(QStringLiteral("vin-hora"));
    EXPECT_TRUE(e.dm.AdicionaHoraCerta());
    EXPECT_EQ(e.linhas(), QStringList{QStringLiteral("6001|HORA CERTA|MP3")});
    EXPECT_FALSE(e.dm.AdicionaHoraCerta());
    EXPECT_EQ(e.mensagens.texts(), QStringList{QStringLiteral("Vinheta \"HORA CERTA\" já cadastrada!")});

    // The next time-call code is the greatest numeric code plus one: 6123 gives 6124. The
    // non-numeric code VIN00001 is not counted.
    Jingles f(QStringLiteral("vin-hora2"));
    f.vinheta(QStringLiteral("6123"), QStringLiteral("X"));
    f.vinheta(QStringLiteral("VIN00001"), QStringLiteral("DEMO"));
    f.dm.AdicionaHoraCerta();
    EXPECT_EQ(f.linhas().last(), QStringLiteral("6124|HORA CERTA|MP3"));
}

// Import codes continue from the greatest existing code. Row "42" makes the new files 0043 and
// 0044. Each name is the file name without its extension, upper-cased, and the extension is
// upper-cased too.
TEST(Vinhetas, BatchImport)
{
    Jingles e(QStringLiteral("vin-import"));
    e.vinheta(QStringLiteral("42"), QStringLiteral("ANTIGA"));
    QStringList arquivos;
    for (const char* n : {"abertura.mp3", "fundo.wav"})
        arquivos << e.wav(e.emOrigem(QString::fromUtf8(n)));
    // With these two flags the audio is copied into Comercial as code.EXT, and the source files no
    // longer exist afterwards.
    const TDMVinhetas::Resultado r = e.dm.ImportaVinhetas(arquivos, true, false);
    EXPECT_EQ(r.importados, 2);
    EXPECT_EQ(e.linhas(), (QStringList{QStringLiteral("42|ANTIGA|MP3"), QStringLiteral("0043|ABERTURA|MP3"),
                                       QStringLiteral("0044|FUNDO|WAV")}));
    EXPECT_TRUE(QFile::exists(e.comercial() + QStringLiteral("/0043.MP3")));
    EXPECT_FALSE(QFile::exists(arquivos.first())) << "moved by default";

    // An existing target ends the import with its message; nothing after it is processed.
    fixtures::writeFile(e.comercial() + QStringLiteral("/0045.MP3"), QByteArray("outro"));
    // The next code would be 0045, and that file already exists in Comercial. The import must
    // therefore stop at the first file.
    const QString a = e.wav(e.emOrigem(QStringLiteral("a.mp3")));
    const QString b = e.wav(e.emOrigem(QStringLiteral("b.mp3")));
    const TDMVinhetas::Resultado r2 = e.dm.ImportaVinhetas({a, b}, true, true);
    EXPECT_TRUE(r2.interrompido);
    // Still three rows: neither a nor b was added. Processing stops at the clash instead of
    // skipping to b.
    EXPECT_EQ(e.linhas().size(), 3);
    EXPECT_EQ(e.mensagens.texts().last(),
              QStringLiteral("      O Arquivo de áudio 0045 já existe!\r\rExclua o arquivo e tente novamente!"));
    // The file already in the way keeps its own bytes; the import never overwrites it.
    EXPECT_EQ(Estacao::bytes(e.comercial() + QStringLiteral("/0045.MP3")), QByteArray("outro"));
}

// Files the decoder cannot play are skipped and named together in one message. The one good file
// still gets 6001, the first code when no numeric code exists, and it is the only file copied into
// Comercial.
TEST(Vinhetas, FilesTheDecoderCannotPlayArePassedOverAndNamed)
{
    Jingles e(QStringLiteral("vin-sem-audio"));
    const QStringList ruins = e.semAudio();
    const QString boa = e.wav(e.emOrigem(QStringLiteral("abertura.wav")));
    const TDMVinhetas::Resultado r = e.dm.ImportaVinhetas(QStringList(ruins) << boa, true, true);
    EXPECT_EQ(r.importados, 1);
    EXPECT_EQ(e.linhas(), QStringList{QStringLiteral("6001|ABERTURA|WAV")});
    EXPECT_EQ(QDir(e.comercial()).entryList(QDir::Files), QStringList{QStringLiteral("6001.WAV")});
    EXPECT_EQ(e.mensagens.texts(), QStringList{QStringLiteral("Não foi possível adicionar os arquivos:\n"
                                                              "VAZIO - ZERO.mp3\nCORTADO - MEIO.mp3\n"
                                                              "TEXTO - LEIAME.mp3\nENORME - WAVE.wav\n"
                                                              "CURTO - CINCO MIL.mp3\nMENTIRA - QUATRO GIGAS.wav")});
}

// A name with a character the database cannot store is left out with its own message. An accented
// name passes and is upper-cased ("ABERTURA ÇÃO").
TEST(Vinhetas, AFileWhoseNameTheDatabaseCannotHoldIsLeftOutAloneAndNamed)
{
    Jingles e(QStringLiteral("vin-charset"));
    const QString emoji = e.wav(e.emOrigem(QStringLiteral("vinheta 😀.wav")));
    const QString boa = e.wav(e.emOrigem(QStringLiteral("abertura ção.wav")));
    const TDMVinhetas::Resultado r = e.dm.ImportaVinhetas({emoji, boa}, true, true);
    EXPECT_EQ(r.importados, 1);
    EXPECT_EQ(e.linhas(), QStringList{QStringLiteral("6001|ABERTURA ÇÃO|WAV")});
    EXPECT_EQ(QDir(e.comercial()).entryList(QDir::Files), QStringList{QStringLiteral("6001.WAV")});
    EXPECT_EQ(e.mensagens.texts(), QStringList{QStringLiteral("Estes arquivos não foram adicionados: seus nomes contêm "
                                                              "caracteres que o banco de dados não aceita:\nvinheta 😀.wav")});
}

// The import window must close as Rejected as soon as another window becomes active.
TEST(Vinhetas, TheImportWindowClosesWhenAnotherWindowTakesTheFocus)
{
    Jingles e(QStringLiteral("vin-foco"));
    QWidget outra;
    outra.show();
    TFrm_AutoCadVinheta janela(e.dm);
    janela.show();
    QApplication::setActiveWindow(&janela);
    // Confirms the window really became active first. Otherwise the later visibility check would
    // not show that losing focus closed it.
    ASSERT_TRUE(janela.isActiveWindow());
    QApplication::setActiveWindow(&outra);
    EXPECT_FALSE(janela.isVisible());
    EXPECT_EQ(janela.result(), QDialog::Rejected);
}

// The extension box shows the current row's extension in upper case, whatever case is stored.
// "ogg" leaves the box empty. The final 6001 case checks that the box fills again after the empty
// case.
TEST(Vinhetas, TheExtensionBoxShowsTheRowsOwnExtensionWhateverItsCase)
{
    Jingles e(QStringLiteral("vin-extensao"));
    e.vinheta(QStringLiteral("6001"), QStringLiteral("MP3 EM MAIUSCULAS"), QStringLiteral("MP3"));
    e.vinheta(QStringLiteral("HORA"), QStringLiteral("HORA CERTA"), QStringLiteral("wav"));
    e.vinheta(QStringLiteral("6002"), QStringLiteral("OUTRA"), QStringLiteral("ogg"));
    TFrmVinhetas janela(e.dm, nullptr);
    janela.FormShow();
    struct Caso { const char* codigo; const char* caixa; };
    for (const Caso& c : {Caso{"6001", "MP3"}, Caso{"HORA", "WAV"}, Caso{"6002", ""}, Caso{"6001", "MP3"}}) {
        // The row chosen in the grid, as a click does.
        QAbstractItemModel* m = janela.DBGrid1->model();
        // The grid's model can load rows lazily, so all rows are fetched before searching column 0
        // for the code.
        while (m->canFetchMore({}))
            m->fetchMore({});
        int linha = 0;
        while (linha < m->rowCount() && m->index(linha, 0).data().toString() != QString::fromLatin1(c.codigo))
            ++linha;
        ASSERT_LT(linha, m->rowCount()) << c.codigo;
        janela.DBGrid1->setCurrentIndex(m->index(linha, 0));
        // Selecting the grid row must also move the dataset cursor. Otherwise the box would be
        // checked against a different record.
        ASSERT_EQ(e.dm.DataSet_Vinhetas.asString(QStringLiteral("VIN_DISPOSITIVO")), QString::fromLatin1(c.codigo));
        // Column 3 of the grid holds the stored extension. When the box is not empty, it must
        // equal this value upper-cased.
        const QString grade = m->index(linha, 3).data().toString();
        EXPECT_EQ(janela.CBExtensao->currentText(), QString::fromLatin1(c.caixa)) << c.codigo;
        if (*c.caixa) { // the box and the grid say the same
            EXPECT_EQ(grade.toUpper(), janela.CBExtensao->currentText()) << c.codigo;
        }
    }
}

// With Comercial turned into a plain file, the copy cannot succeed. No row is written, the source
// survives despite the move flags, and the message names it.
TEST(Vinhetas, ACopyThatCannotLandLeavesNoRow)
{
    Jingles e(QStringLiteral("vin-sem-pasta"));
    // "Comercial" is not a folder that can take files: the copy fails.
    QDir(e.comercial()).removeRecursively();
    fixtures::writeFile(e.comercial(), QByteArray("x"));
    const QString a = e.wav(e.emOrigem(QStringLiteral("x.mp3")));
    const TDMVinhetas::Resultado r = e.dm.ImportaVinhetas({a}, true, false);
    EXPECT_EQ(r.importados, 0);
    EXPECT_TRUE(e.linhas().isEmpty());
    EXPECT_TRUE(QFile::exists(a));
    EXPECT_EQ(e.mensagens.texts(), QStringList{QStringLiteral("Não foi possível adicionar os arquivos:\nx.mp3")});
}

// The queued answers mean yes to deleting the row and no to removing its audio. The row goes and
// 6001.MP3 stays.
TEST(Vinhetas, DeleteQuestionsAndCodeCheck)
{
    Jingles e(QStringLiteral("vin-excluir"));
    e.vinheta(QStringLiteral("6001"), QStringLiteral("A"));
    e.vinheta(QStringLiteral("6002"), QStringLiteral("B"));
    fixtures::writeFile(e.comercial() + QStringLiteral("/6001.MP3"), QByteArray("a"));
    TFrmVinhetas janela(e.dm, nullptr);
    janela.FormShow();
    e.dm.DataSet_Vinhetas.first();
    // DispositivoAtual is set by hand to the code of the record being worked on.
    e.dm.DispositivoAtual = QStringLiteral("6001");
    // Sim to the delete, Não to the file: the row goes, the file stays.
    e.mensagens.answers = {true, false};
    janela.ExcluirClick();
    EXPECT_EQ(e.linhas(), QStringList{QStringLiteral("6002|B|MP3")});
    EXPECT_TRUE(QFile::exists(e.comercial() + QStringLiteral("/6001.MP3")));

    // A code another row holds, and a code that is not a number, are refused.
    e.vinheta(QStringLiteral("6003"), QStringLiteral("C"));
    e.dm.DataSet_Vinhetas.first();
    e.dm.DispositivoAtual = QStringLiteral("6002");
    // "6003" duplicates another row's code, and "..\\x" is not a number. GravarClick refuses both
    // and leaves the rows unchanged.
    for (const char* codigo : {"6003", "..\\x"}) {
        e.dm.DataSet_Vinhetas.edit();
        e.dm.DataSet_Vinhetas.setValue(QStringLiteral("VIN_DISPOSITIVO"), QString::fromLatin1(codigo));
        janela.GravarClick();
    }
    EXPECT_EQ(e.linhas(), (QStringList{QStringLiteral("6002|B|MP3"), QStringLiteral("6003|C|MP3")}));
    // Its own unchanged code passes.
    e.dm.DataSet_Vinhetas.edit();
    e.dm.DataSet_Vinhetas.setValue(QStringLiteral("VIN_NOME"), QStringLiteral("BB"));
    janela.GravarClick();
    EXPECT_EQ(e.linhas().first(), QStringLiteral("6002|BB|MP3"));
}

TEST(Vinhetas, TheDeleteQuestionsAreTitledAtencao)
{
    Jingles e(QStringLiteral("vin-atencao"));
    e.vinheta(QStringLiteral("6001"), QStringLiteral("A"));
    const QString arquivo = e.comercial() + QStringLiteral("/6001.MP3");
    fixtures::writeFile(arquivo, QByteArray("a"));
    TFrmVinhetas janela(e.dm, nullptr);
    janela.show();
    janela.FormShow();
    e.dm.DataSet_Vinhetas.first();
    e.dm.DispositivoAtual = QStringLiteral("6001");
    // Real message boxes are used in this scope. MessageBoxReader answers "Sim" to the first box
    // and Enter to the second, so the second takes its default button.
    tavro::app::BoxMessages caixas;
    tavro::app::ScopedMessages reais(caixas);
    // "Sim" to the row, Enter to the file: the row goes, the file stays.
    tavro::test::MessageBoxReader leitor({QStringLiteral("Sim"), QString()});
    QTest::mouseClick(janela.BExcluir, Qt::LeftButton);
    ASSERT_EQ(leitor.seen.size(), 2);
    EXPECT_EQ(leitor.seen[0].text, QStringLiteral("Deseja realmente excluir esta vinheta?"));
    EXPECT_EQ(leitor.seen[1].text, QStringLiteral("Deseja remover o áudio referente a esta vinheta?"));
    for (const tavro::test::SeenBox& b : leitor.seen) {
        EXPECT_EQ(b.title, QStringLiteral("Atenção!"));
        EXPECT_EQ(b.icon, QMessageBox::NoIcon);
        // The default is "Não" on both boxes. That is why Enter on the audio question keeps the
        // file.
        EXPECT_EQ(b.defaultButton, QStringLiteral("Não"));
    }
    EXPECT_EQ(e.linhas(), QStringList{});
    EXPECT_TRUE(QFile::exists(arquivo));
}

// Playing a jingle stores its length as mm:ss with the fraction dropped. For example, 75.2 s
// becomes 01:15 and 0.2 s becomes 00:00. The printed list must show that length.
TEST(Vinhetas, PreviewStoresTheLengthAndTheListPrints)
{
    Jingles e(QStringLiteral("vin-preview"));
    e.vinheta(QStringLiteral("6001"), QStringLiteral("LONGA"), QStringLiteral("WAV"));
    e.vinheta(QStringLiteral("6002"), QStringLiteral("CURTA"), QStringLiteral("WAV"));
    e.wav(e.comercial() + QStringLiteral("/6001.WAV"), 75.2);
    e.wav(e.comercial() + QStringLiteral("/6002.WAV"), 0.2);
    TFrmVinhetas janela(e.dm, nullptr);
    janela.FormShow();
    for (const char* codigo : {"6001", "6002"}) {
        e.dm.DataSet_Vinhetas.locate(QStringLiteral("VIN_DISPOSITIVO"), QString::fromLatin1(codigo));
        janela.Play();
        // The jingle timer running is taken as the sign that playback opened and the length was
        // measured. Stop then ends playback before the next code.
        const bool aberto = esperaAte([&] { return janela.TimerVinheta->isActive(); });
        ASSERT_TRUE(aberto) << codigo;
        janela.Stop();
    }
    EXPECT_EQ(e.coluna(QStringLiteral("SELECT VIN_TEMPO FROM TB_VINHETAS ORDER BY VIN_DISPOSITIVO")),
              (QStringList{QStringLiteral("01:15"), QStringLiteral("00:00")}));

    const QString pdf = tavro::test::scratchDir() + QStringLiteral("/vinhetas.pdf");
    tavro::report::writePdf(RelatorioVinhetas(e.dm, QDateTime(QDate(2026, 12, 14), QTime(9, 0))), pdf);
    const QString texto = tavro::test::pdfText(pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("RELATÓRIO DE VINHETAS")));
    EXPECT_TRUE(texto.contains(QStringLiteral("LONGA")));
    EXPECT_TRUE(texto.contains(QStringLiteral("01:15")));
}

// The status text starts with 50 spaces before the 20-character "Esperando comando...". After 50 +
// 20 = 70 ticks it has scrolled out and starts over from the full text.
TEST(Vinhetas, StatusScrollsFromTheRight)
{
    Jingles e(QStringLiteral("vin-status"));
    TFrmVinhetas janela(e.dm, nullptr);
    janela.FormShow();
    EXPECT_EQ(janela.status(), QString(50, QLatin1Char(' ')) + QStringLiteral("Esperando comando..."));
    for (int i = 0; i < 50 + 20; ++i)
        janela.TimerMessageTimer();
    EXPECT_EQ(janela.textoRolando(), janela.status()) << "starts again once the text ran out";
}

namespace {

// The row whose code is `codigo` chosen in the grid, as a click does.
bool escolhe(TFrmVinhetas& janela, const QString& codigo)
{
    QAbstractItemModel* m = janela.DBGrid1->model();
    // Loads every lazily fetched row before searching, so rows beyond the first batch can be
    // found.
    while (m->canFetchMore({}))
        m->fetchMore({});
    for (int linha = 0; linha < m->rowCount(); ++linha)
        if (m->index(linha, 0).data().toString() == codigo) {
            janela.DBGrid1->setCurrentIndex(m->index(linha, 0));
            return true;
        }
    // Returns false when no grid row carries the code, so callers can assert the row was found.
    return false;
}

} // namespace

// Only what was typed is checked: rows stored with a code or an extension of other times take
// a new description; a code typed that is not a number is still refused.
TEST(Vinhetas, ARowIsCheckedForTheFieldsTypedIntoIt)
{
    Jingles e(QStringLiteral("vin-antigas"));
    e.vinheta(QStringLiteral("VIN00001"), QStringLiteral("ANTIGA"), QStringLiteral("mp3"));
    e.vinheta(QStringLiteral("6001"), QStringLiteral("ESTRANHA"), QStringLiteral("ogg"));
    TFrmVinhetas janela(e.dm, nullptr);
    janela.FormShow();
    struct Caso {
        const char* codigo;
        // A pointer to the window's line-edit member, so each case picks the field to type into.
        QLineEdit* TFrmVinhetas::*caixa;
        const char* texto;
        const char* linha;   // the row as stored afterwards
        const char* aviso;   // the message, or none
    };
    const Caso casos[] = {
        {"VIN00001", &TFrmVinhetas::EdDescricao, "ABERTURA", "VIN00001|ABERTURA|mp3", nullptr},
        {"6001", &TFrmVinhetas::EdDescricao, "FUNDO", "6001|FUNDO|ogg", nullptr},
        {"VIN00001", &TFrmVinhetas::EdSpot, "VIN2", "VIN00001|ABERTURA|mp3", "O código da vinheta deve ser um número."},
        {"VIN00001", &TFrmVinhetas::EdSpot, "6002", "6002|ABERTURA|mp3", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        // Messages are cleared per case, so each case is checked only against its own warning.
        e.mensagens.shown.clear();
        ASSERT_TRUE(escolhe(janela, QString::fromLatin1(c.codigo)));
        QLineEdit* caixa = janela.*c.caixa;
        // Selecting all makes the typed text replace the field's content instead of adding to it.
        caixa->selectAll();
        QTest::keyClicks(caixa, QString::fromLatin1(c.texto));
        QTest::mouseClick(janela.BGravar, Qt::LeftButton);
        EXPECT_TRUE(e.linhas().contains(QString::fromLatin1(c.linha))) << e.linhas().join(u' ').toStdString();
        // The cases build on each other. The description set in the first case (ABERTURA) is still
        // there when the code is later refused, and again after it becomes 6002.
        EXPECT_EQ(e.mensagens.texts(), c.aviso ? QStringList{QString::fromUtf8(c.aviso)} : QStringList{});
    }
}

// The demo station as the staff meet it: every jingle, the time call too, takes a new name
// through "Descrição:" and "Gravar"; then "Adicionar Hora Certa" gives the time call the code
// after the greatest one, and a second click only says it is there.
TEST(Vinhetas, TheDemoStationsJinglesAreRenamedAndTheTimeCallAdded)
{
    const QString pasta = EstacaoDemoDeTeste(QStringLiteral("vin-demo"));
    // The demo builder reports its problems through gtest. The test stops here if building the
    // station failed.
    ASSERT_FALSE(HasFailure());
    tavro::db::Database db(QStringLiteral("vin-demo"));
    TDMVinhetas dm(db, pasta);
    ASSERT_TRUE(dm.DataModuleCreate().connected);
    tavro::app::RecordedMessages mensagens;
    tavro::app::ScopedMessages escopo(mensagens);
    TFrmVinhetas janela(dm, nullptr);
    janela.FormShow();
    // Lists rows as "code|name" in VIN_CODIGO order, read straight from the database rather than
    // through the data module.
    const auto linhas = [&] {
        QStringList l;
        QSqlQuery q = db.exec(QStringLiteral("SELECT VIN_DISPOSITIVO || '|' || VIN_NOME FROM TB_VINHETAS ORDER BY VIN_CODIGO"));
        while (q.next())
            l << q.value(0).toString();
        return l;
    };
    const QStringList antes = linhas();
    ASSERT_GE(antes.size(), 5);
    ASSERT_TRUE(antes.contains(QStringLiteral("6005|HORA CERTA"))) << antes.join(u' ').toStdString();
    QStringList esperadas;
    for (const QString& l : antes) {
        const QString codigo = l.section(u'|', 0, 0);
        ASSERT_TRUE(escolhe(janela, codigo)) << codigo.toStdString();
        // Typing without selecting first adds " 2" to the existing description.
        QTest::keyClicks(janela.EdDescricao, QStringLiteral(" 2"));
        QTest::mouseClick(janela.BGravar, Qt::LeftButton);
        esperadas << l + QStringLiteral(" 2");
    }
    EXPECT_EQ(mensagens.texts(), QStringList{});
    EXPECT_EQ(linhas(), esperadas);

    // After renaming, no row is called "HORA CERTA", so the button adds the time call again. Its
    // code is the greatest existing one plus one: 6005 gives 6006. It is the last row by
    // VIN_CODIGO.
    QTest::mouseClick(janela.BHoraCerta, Qt::LeftButton);
    EXPECT_EQ(linhas().value(esperadas.size()), QStringLiteral("6006|HORA CERTA"));
    // The second click finds the new "HORA CERTA" row, shows only the message, and adds nothing.
    QTest::mouseClick(janela.BHoraCerta, Qt::LeftButton);
    EXPECT_EQ(mensagens.texts(), QStringList{QStringLiteral("Vinheta \"HORA CERTA\" já cadastrada!")});
    EXPECT_EQ(linhas().size(), esperadas.size() + 1);
}
