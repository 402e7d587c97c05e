// ImportaEmissora as the launcher runs it: a station folder, its txt/Empresa.txt, the launch word;
// then TB_EMPRESA and the folder read back.
#include "ProgramRun.h"
#include "TestDatabase.h"
#include "batch/ImportaEmissora/Empresa.h"
#include "platform/text/Cp1252.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <gtest/gtest.h>

using tavro::test::ProgramRun;

namespace {

// The program's path comes from the build through this macro.
const QString kPrograma = QStringLiteral(PROGRAMA_IMPORTAEMISSORA);
// The leading "warning: " is nine characters long. Later checks use `mid(9)` to compare only the
// message text.
const QString kSemArquivo = QStringLiteral("warning: Não foi possível ler o registro da emissora em txt\\Empresa.txt.");

// A full line: seven 45-character fields with "##" in the columns that are not read, leading
// blanks in one field and an accented letter.
QString linhaCompleta()
{
    // The second value has three leading blanks that the reader must trim. The accented letters
    // check the Cp1252 round trip.
    const QStringList valores = {QStringLiteral("Rádio São Tavro FM"), QStringLiteral("   Tavro Comunicações Ltda"),
                                 QStringLiteral("Rua das Flores, 100"), QStringLiteral("São Paulo"),
                                 QStringLiteral("(11) 5555-0000"), QStringLiteral("12.345.678/0001-90"),
                                 QStringLiteral("C:\\Tavro\\logo.bmp")};
    QString linha;
    for (int k = 0; k < valores.size(); ++k) {
        // Each field is padded to 45 characters, with "##" between fields: 7×45 + 6×2 = 327
        // characters, the size asserted later.
        linha += valores.at(k).leftJustified(45, QLatin1Char(' '));
        if (k < valores.size() - 1)
            linha += QStringLiteral("##");
    }
    return linha;
}

QStringList esperadoCompleto()
{
    return {QStringLiteral("Rádio São Tavro FM"), QStringLiteral("Tavro Comunicações Ltda"),
            QStringLiteral("Rua das Flores, 100"), QStringLiteral("São Paulo"), QStringLiteral("(11) 5555-0000"),
            QStringLiteral("12.345.678/0001-90"), QStringLiteral("C:\\Tavro\\logo.bmp")};
}

// A station folder with a txt subfolder and a database holding one TB_EMPRESA row named "Antiga".
// Tests can then tell a replaced record from a kept one.
class Estacao {
public:
    Estacao() : station_(tavro::test::makeStation(QStringLiteral("emissora")))
    {
        QDir().mkpath(station_.folder + QStringLiteral("/txt"));
        QString error;
        // A failed open is recorded as a failure, but construction goes on, so the test still runs
        // and fails later.
        if (!db_.open(station_.database, tavro::db::Credentials{}, &error))
            ADD_FAILURE() << error.toStdString();
        db_.exec(QStringLiteral("INSERT INTO TB_EMPRESA (RAD_NOME) VALUES ('Antiga')"));
    }
    ~Estacao() { db_.close(); }

    QString arquivo() const { return station_.folder + QStringLiteral("/txt/Empresa.txt"); }
    const QString& pasta() const { return station_.folder; }

    // The file is truncated so a rewrite never leaves old bytes behind. `caminho` lets a test
    // write the file under another case or path.
    void escreve(const QByteArray& bytes, const QString& caminho = {})
    {
        QFile f(caminho.isEmpty() ? arquivo() : caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    // Every row, its seven columns joined by "|", in key order.
    QStringList linhas()
    {
        QStringList out;
        // Only the first seven result columns are read, one per field of the record.
        QSqlQuery q = db_.exec(QStringLiteral("SELECT ") + ColunasEmpresa().join(QStringLiteral(", "))
                               + QStringLiteral(" FROM TB_EMPRESA ORDER BY RAD_CODIGO"));
        while (q.next()) {
            QStringList c;
            for (int k = 0; k < 7; ++k)
                c << q.value(k).toString();
            out << c.join(QLatin1Char('|'));
        }
        return out;
    }

    // Runs the program; its exit code (-1 when it does not end).
    int roda(QStringList* mensagens, const QStringList& args = {QStringLiteral("Pardo")},
             const QList<QPair<QString, QString>>& env = {}, QString* saida = nullptr)
    {
        // The run starts in the station folder. The default argument "Pardo" is the launch word
        // the program requires.
        ProgramRun run(kPrograma, station_.folder, args);
        for (const auto& [k, v] : env)
            run.setEnv(k, v);
        // -1 both when the program cannot start and when it runs past 60 s; `mensagens` is left
        // untouched in those cases.
        if (!run.start())
            return -1;
        if (!run.waitForEnd(60000))
            return -1;
        *mensagens = run.messages();
        if (saida)
            *saida = run.output();
        return run.exitCode();
    }

private:
    tavro::test::Station station_;
    tavro::db::Database db_{QStringLiteral("estacao")};
};

// The seeded row as `linhas` prints it: "Antiga" followed by six empty columns.
const QString kAntiga = QStringLiteral("Antiga||||||");

} // namespace

TEST(ImportaEmissora, FieldsAreCutAtTheirColumnsAndTrimmed)
{
    const QString completa = linhaCompleta();
    ASSERT_EQ(completa.size(), 327);
    EXPECT_EQ(CamposEmpresa(completa), esperadoCompleto());
    // 100 characters: the name, the legal name and the address's first six characters.
    const QString cem = completa.left(94) + QStringLiteral("Rua da");
    ASSERT_EQ(cem.size(), 100);
    EXPECT_EQ(CamposEmpresa(cem), (QStringList{esperadoCompleto().at(0), esperadoCompleto().at(1), QStringLiteral("Rua da"),
                                               {}, {}, {}, {}}));
    // An empty line still yields seven fields, all empty.
    EXPECT_EQ(CamposEmpresa(QString()), QStringList(7, QString()));
}

TEST(ImportaEmissora, ReplacesTheStationRecordAndKeepsTheFile)
{
    const QByteArray completa = tavro::text::toCp1252(linhaCompleta());
    const QString esperado = esperadoCompleto().join(QLatin1Char('|'));
    // The second line is cut at 100 characters. It keeps the name and the legal name, "Rua da"
    // from the address, and four empty fields.
    const QString cem = esperadoCompleto().mid(0, 2).join(QLatin1Char('|')) + QStringLiteral("|Rua da||||");
    struct Case { const char* what; QByteArray conteudo; QStringList esperado; };
    // In the third case the empty line ends the reading, so "X" is never read. The fourth case
    // checks that UTF-8 text behind its byte-order mark decodes the same as Cp1252.
    const QList<Case> cases = {
        {"one full line", completa + "\r\n", {esperado}},
        {"no final line break", completa, {esperado}},
        {"two lines, then an empty one that ends the reading", completa + "\r\n" + completa.left(100) + "\r\n\r\nX\r\n",
         {esperado, cem}},
        {"UTF-8 with its mark", QByteArray("\xEF\xBB\xBF") + linhaCompleta().toUtf8() + "\n", {esperado}},
    };
    for (const Case& c : cases) {
        // A fresh station for each case, so rows from one case never reach the next.
        Estacao e;
        e.escreve(c.conteudo);
        QStringList mensagens;
        EXPECT_EQ(e.roda(&mensagens), 0) << c.what;
        EXPECT_EQ(mensagens, QStringList{}) << c.what;
        EXPECT_EQ(e.linhas(), c.esperado) << c.what;
        QFile f(e.arquivo());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.what;
        // The file is compared byte for byte, which shows the program neither rewrites nor deletes
        // it.
        EXPECT_EQ(f.readAll(), c.conteudo) << c.what;
    }
}

TEST(ImportaEmissora, TwoRunsLeaveOneRowAndTheFileIsFoundWhateverItsCase)
{
    Estacao e;
    // The folder and the file are both in upper case. A successful run shows the lookup does not
    // depend on case.
    QDir(e.pasta()).rename(QStringLiteral("txt"), QStringLiteral("TXT"));
    e.escreve(tavro::text::toCp1252(linhaCompleta()) + "\r\n", e.pasta() + QStringLiteral("/TXT/EMPRESA.TXT"));
    QStringList mensagens;
    EXPECT_EQ(e.roda(&mensagens), 0);
    // The second run's messages overwrite the first's. After two runs there is still one row, so
    // the record is replaced, not added to.
    EXPECT_EQ(e.roda(&mensagens), 0);
    EXPECT_EQ(mensagens, QStringList{});
    EXPECT_EQ(e.linhas(), QStringList{esperadoCompleto().join(QLatin1Char('|'))});
}

TEST(ImportaEmissora, AFileThatGivesNoRowKeepsTheOldRecord)
{
    struct Case { const char* what; std::optional<QByteArray> conteudo; };
    const QList<Case> cases = {
        {"no file", std::nullopt},
        {"an empty file", QByteArray()},
        {"an empty first line", "\r\n" + tavro::text::toCp1252(linhaCompleta()) + "\r\n"},
        {"a UTF-8 mark before bytes that are not UTF-8", QByteArray("\xEF\xBB\xBFS\xE3o Paulo\r\n")},
    };
    for (const Case& c : cases) {
        Estacao e;
        if (c.conteudo)
            e.escreve(*c.conteudo);
        QStringList mensagens;
        EXPECT_EQ(e.roda(&mensagens), 1) << c.what;
        EXPECT_EQ(mensagens, QStringList{kSemArquivo}) << c.what;
        EXPECT_EQ(e.linhas(), QStringList{kAntiga}) << c.what;
    }
    // A folder in the file's place is no file either.
    Estacao e;
    // `mkpath` on the file's own path creates a directory named Empresa.txt.
    QDir().mkpath(e.arquivo());
    QStringList mensagens;
    EXPECT_EQ(e.roda(&mensagens), 1);
    EXPECT_EQ(mensagens, QStringList{kSemArquivo});
    EXPECT_EQ(e.linhas(), QStringList{kAntiga});
}

TEST(ImportaEmissora, WithoutTheLaunchWordItRefusesBeforeConnecting)
{
    Estacao e;
    e.escreve(tavro::text::toCp1252(linhaCompleta()) + "\r\n");
    // Base.ini names a database that does not exist: a connection attempt would say so.
    ASSERT_TRUE(tavro::test::writeBaseIniWithoutDatabase(e.pasta()));
    // With no argument, and with "pardo" in lower case, the word is not accepted. The match is
    // case-sensitive.
    for (const QStringList& args : {QStringList{}, QStringList{QStringLiteral("pardo")}}) {
        QStringList mensagens;
        EXPECT_EQ(e.roda(&mensagens, args), 1);
        EXPECT_EQ(mensagens, QStringList{QStringLiteral(
                                 "info: Este programa somente pode ser executado através do Tavro Play (Comercial).")});
    }
    EXPECT_EQ(e.linhas(), QStringList{kAntiga});
}

TEST(ImportaEmissora, WithoutADisplayMessagesGoToStandardErrorAndErrosLog)
{
    Estacao e;
    QStringList mensagens;
    QString saida;
    // Empty values for the platform and display variables leave the program with no display, so
    // the warning has to go to its output and the log instead.
    EXPECT_EQ(e.roda(&mensagens, {QStringLiteral("Pardo")},
                     {{QStringLiteral("QT_QPA_PLATFORM"), QString()}, {QStringLiteral("DISPLAY"), QString()},
                      {QStringLiteral("WAYLAND_DISPLAY"), QString()}},
                     &saida),
              1);
    EXPECT_TRUE(saida.contains(kSemArquivo.mid(9))) << saida.toStdString();
    QFile log(e.pasta() + QStringLiteral("/Erros.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The log is read as Cp1252, so the accented letters in the message compare equal.
    EXPECT_TRUE(tavro::text::fromCp1252(log.readAll()).contains(kSemArquivo.mid(9)));
    EXPECT_EQ(e.linhas(), QStringList{kAntiga});
}
