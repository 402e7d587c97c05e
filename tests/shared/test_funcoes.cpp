/*
 * Unit tests for the shared helpers: the error-log writer GravaErroLog, checked byte for byte and
 * on failure, RetiraAcentos, QuebraTexto, ListaSkins, and the handler that records exceptions
 * escaping event delivery. GravaErroLog is called in two ways. One passes an explicit
 * ErroLogContexto with folder, title and time. The other takes the folder from TAVRO_HOME, the
 * title from the name given to initApplication in main, and the time from a clock set with
 * DefineRelogioErroLog. The tests that set these globals restore them before they return.
 */
#include "shared/U_Funcoes.h"

#include "platform/app/Application.h"
#include "platform/audio/DeckError.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <stdexcept>
#include <unistd.h>

namespace {

// Reads the whole file. A file that cannot be opened gives the marker "<missing>", so a comparison
// with expected bytes fails visibly instead of quietly comparing empty data.
QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Creates an empty file, or truncates an existing one, by opening it for writing; QFile closes it
// when it goes out of scope.
void touch(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
}

// Two fixed times injected as the log's clock. Each of their fields differs from the others, so a
// swapped day and month would show: 5 March 2024 must print as "05/03/2024 09:07:03".
const QDateTime kPrimeira(QDate(2024, 3, 5), QTime(9, 7, 3));
const QDateTime kSegunda(QDate(2024, 12, 31), QTime(23, 59, 59));

} // namespace

// The first record in a new file opens with the company line and the title underlined with "="; a
// later record opens with a dashed rule instead. Every line ends in CR LF.
TEST(GravaErroLog, FirstAndSecondRecordByteForByte)
{
    QTemporaryDir dir;
    const QString titulo = QString::fromUtf16(u"Tavro Play (Locução)");
    ErroLogContexto c{dir.path(), titulo, kPrimeira};
    EXPECT_EQ(GravaErroLog(c, titulo, "Locutor", "'abc' is not a valid integer value", "", "EConvertError"), 0);

    // Accented letters appear as one byte each, so the file is not written as UTF-8. The empty
    // process argument still yields its labelled line.
    const QByteArray primeiro =
        "Tavro Sistemas - Tavro Play (Locu\xe7\xe3o)\r\n"
        "==============================================================\r\n"
        "\r\n"
        "Data/Hora............: 05/03/2024 09:07:03\r\n"
        "Tela...........: Tavro Play (Locu\xe7\xe3o)\r\n"
        "Usuario..........: Locutor\r\n"
        "Tipo de Erro...........: EConvertError\r\n"
        "Descri\xe7\xe3o..........: 'abc' is not a valid integer value\r\n"
        "Processo....: \r\n"
        "\r\n";
    const QString log = dir.filePath("Erros.log");
    EXPECT_EQ(contents(log), primeiro);

    // Only the clock changes in the same context, so the second call must append to the same
    // Erros.log.
    c.agora = kSegunda;
    EXPECT_EQ(GravaErroLog(c, "Musicas", "Operador", QString::fromUtf16(u"Ação inválida €"), "Importar",
                           "std::runtime_error"),
              0);
    // No header this time, only the dashed rule; the euro sign is also a single byte.
    const QByteArray segundo =
        "--------------------------------------------------------------\r\n"
        "\r\n"
        "Data/Hora............: 31/12/2024 23:59:59\r\n"
        "Tela...........: Musicas\r\n"
        "Usuario..........: Operador\r\n"
        "Tipo de Erro...........: std::runtime_error\r\n"
        "Descri\xe7\xe3o..........: A\xe7\xe3o inv\xe1lida \x80\r\n"
        "Processo....: Importar\r\n"
        "\r\n";
    EXPECT_EQ(contents(log), primeiro + segundo);
}

TEST(GravaErroLog, UnwritableLogGivesMinusOneAndNothingChanges)
{
    QTemporaryDir dir;
    ErroLogContexto c{dir.path(), "T", kPrimeira};
    ASSERT_EQ(GravaErroLog(c, "T", "U", "d", "", "E"), 0);
    const QString log = dir.filePath("Erros.log");
    const QByteArray antes = contents(log);

    // Read-only file; root ignores the mode, so the file is also made immutable when possible.
    QFile::setPermissions(log, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    bool imutavel = false;
    // Permission bits do not stop root, so the immutable flag is tried. If it cannot be set, the
    // test is skipped rather than failing for the wrong reason.
    if (::geteuid() == 0)
        imutavel = QProcess::execute("chattr", {"+i", log}) == 0;
    if (::geteuid() == 0 && !imutavel)
        GTEST_SKIP() << "cannot make a file read-only for root here";
    EXPECT_EQ(GravaErroLog(c, "T", "U", "d", "", "E"), -1);
    // The flag is cleared before the comparison, so QTemporaryDir can still delete the file
    // afterwards.
    if (imutavel)
        QProcess::execute("chattr", {"-i", log});
    EXPECT_EQ(contents(log), antes);

    // A folder that does not exist: the same result, no exception.
    ErroLogContexto ausente{dir.filePath("nao/existe"), "T", kPrimeira};
    // A folder that was never created gives -1 as well, without any exception.
    EXPECT_EQ(GravaErroLog(ausente, "T", "U", "d", "", "E"), -1);
}

// This is the overload without a context. The folder comes from TAVRO_HOME, the title from "Teste
// Funcoes" in main, and the time from the injected clock. Passing nullptr restores the default
// clock.
TEST(GravaErroLog, ProgramFolderTitleAndClock)
{
    QTemporaryDir dir;
    qputenv("TAVRO_HOME", dir.path().toUtf8());
    DefineRelogioErroLog([] { return kSegunda; });
    EXPECT_EQ(GravaErroLog("Tela", "Locutor", "falhou", "", "E"), 0);
    DefineRelogioErroLog(nullptr);
    qunsetenv("TAVRO_HOME");
    const QByteArray log = contents(dir.filePath("Erros.log"));
    EXPECT_TRUE(log.startsWith("Tavro Sistemas - Teste Funcoes\r\n")) << log.constData();
    EXPECT_TRUE(log.contains("Data/Hora............: 31/12/2024 23:59:59\r\n"));
}

// The first five rows replace 28 letters in all, including º and ª. The sixth row lists accented
// letters that must come back unchanged, so the set is fixed rather than every diacritic.
TEST(RetiraAcentos, TheTwentyEightAndNothingElse)
{
    struct Case {
        const char16_t* in;
        const char16_t* out;
    } cases[] = {
        {u"Canção nº 1 – AÇÃO", u"Cancao no 1 – ACAO"},
        {u"àâáãÃÁÂÀ", u"aaaaAAAA"},
        {u"éêÊÉíÍ", u"eeEEiI"},
        {u"õôóÕÓÔ", u"oooOOO"},
        {u"úüÚÜçÇºª", u"uuUUcCoa"},
        {u"èìòùÈÌÒÙñÑäëïöÄËÏÖýÿ", u"èìòùÈÌÒÙñÑäëïöÄËÏÖýÿ"}, // untouched
        {u"", u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RetiraAcentos(QString::fromUtf16(c.in)), QString::fromUtf16(c.out));
}

// From the first row: "VINHETA DE" is cut at 10, trimmed, and given "...\r". Reading resumes after
// the next blank, so "ABERTURA D" follows, the rest of "DA" is dropped, and the remaining "MANHA",
// shorter than the width, gives no further piece.
TEST(QuebraTexto, Table)
{
    struct Case {
        const char* in;
        int n;
        const char* out;
    } cases[] = {
        {"VINHETA DE ABERTURA DA MANHA", 10, "VINHETA DE...\rABERTURA D...\r"},
        {"BOM DIA OUVINTE", 8, "BOM DIA...\r"},
        {"CURTO", 10, "CURTO"},                        // shorter than the width: unchanged
        {"DEZ  LETRA", 10, "DEZ  LETRA...\r"},        // exactly the width: trimmed, with "..."
        {" ABC ", 5, "ABC...\r"},
        {"ABCDEFGHIJKLMNOPQRST", 5, "ABCDE...\r"},     // no blank left: stops
        {"AB CD EF GH IJ KL", 3, "AB...\rEF...\rIJ...\r"}, // the word after each cut is dropped
        {"QUALQUER", 0, "QUALQUER"},                   // no width: unchanged, no division by zero
        {"QUALQUER", -3, "QUALQUER"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QuebraTexto(c.in, c.n), QString::fromLatin1(c.out)) << c.in << " / " << c.n;
}

// Only files ending in .skn, in any letter case and hidden ones included, are listed. Names lose
// the extension and are sorted without regard to case. The subfolder and the .txt file are left
// out, and the combo's old item is replaced.
TEST(ListaSkins, SortedNamesWithoutExtension)
{
    QTemporaryDir dir;
    for (const char* f : {"Zebra.skn", "azul.skn", "Metal.SKN", "leia.txt", ".oculto.skn"})
        touch(dir.filePath(f));
    QDir(dir.path()).mkdir("pasta");
    QComboBox combo;
    combo.addItem("antigo");
    ListaSkins(dir.path() + "/", &combo);
    QStringList itens;
    for (int i = 0; i < combo.count(); ++i)
        itens << combo.itemText(i);
    EXPECT_EQ(itens, (QStringList{".oculto", "azul", "Metal", "Zebra"}));

    // A missing folder empties the combo instead of keeping the previous list.
    ListaSkins(dir.filePath("nao-existe"), &combo);
    EXPECT_EQ(combo.count(), 0);
}

namespace {

// Throws the exception it was given when it receives an event, as a handler of the player would.
class Lanca : public QObject {
public:
    std::function<void()> lancar;
    // Throwing inside event() makes the exception leave through the application's event delivery,
    // where the installed handler receives it.
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User)
            lancar();
        return QObject::event(e);
    }
};

// Posts one User event to a stack object and delivers it at once, so the throw happens within this
// call and the log can be read right after.
void entrega(std::function<void()> lancar)
{
    Lanca alvo;
    alvo.lancar = std::move(lancar);
    QCoreApplication::postEvent(&alvo, new QEvent(QEvent::User));
    QCoreApplication::sendPostedEvents(&alvo, QEvent::User);
}

} // namespace

// The handler is installed with default TratamentoErros settings. Each escaped exception becomes a
// record with the title and user those defaults give. A thrown non-std::exception is typed
// "desconhecido", and DeckOpenError is named by its class. The handler is removed at the end.
TEST(TratamentoErros, EveryEscapedErrorIsLoggedNothingShown)
{
    QTemporaryDir dir;
    qputenv("TAVRO_HOME", dir.path().toUtf8());
    auto* app = static_cast<tavro::app::Application*>(QCoreApplication::instance());
    InstalaTratamentoErros(*app, TratamentoErros{});

    // One record each, nothing shown, the program goes on.
    entrega([] { throw std::out_of_range("indice fora da faixa"); });
    entrega([] { throw 42; });
    // A deck's open failure is its loader's to handle: one that escapes is only recorded.
    entrega([] { throw tavro::audio::DeckOpenError("AM_Area1", "/x/c.mp3", "sem arquivo"); });
    const QByteArray log = contents(dir.filePath("Erros.log"));
    EXPECT_TRUE(log.contains("Tela...........: Tavro Play (Locu\xe7\xe3o)\r\nUsuario..........: Locutor\r\n"
                             "Tipo de Erro...........: std::out_of_range\r\n"
                             "Descri\xe7\xe3o..........: indice fora da faixa\r\nProcesso....: \r\n"));
    EXPECT_TRUE(log.contains("Tipo de Erro...........: desconhecido\r\n"));
    EXPECT_TRUE(log.contains("tavro::audio::DeckOpenError"));
    app->setExceptionHandler(nullptr);
    qunsetenv("TAVRO_HOME");
}

// The Application must exist before the tests run. The handler test casts
// QCoreApplication::instance() to it.
int main(int argc, char** argv)
{
    tavro::app::Application app(argc, argv);
    tavro::app::initApplication(app, QStringLiteral("Teste Funcoes"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
