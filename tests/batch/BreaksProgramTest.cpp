// Breaks and MontadorBreaks run as the launcher runs them: the launch word, a station folder
// with its database and Txt folder, and the clock set for the run with faketime.
#include "ProgramRun.h"
#include "TestDatabase.h"
#include "platform/text/Cp1252.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSet>
#include <QSqlQuery>
#include <memory>
#include <sys/stat.h>
#include <gtest/gtest.h>

using tavro::test::ProgramRun;

namespace {

// Paths of the two programs, from the build's definitions. kRecusa is the refusal both show
// without the launch word.
const QString kBreaks = QStringLiteral(PROGRAMA_BREAKS);
const QString kMontador = QStringLiteral(PROGRAMA_MONTADOR);
const QString kRecusa =
    QStringLiteral("info: Este programa somente pode ser executado através do Tavro Play (Comercial).");

// Today for every run: 14/12/2026.
const QDate kHoje(2026, 12, 14);

// A named station with an empty Txt folder and its own open connection to the station's database,
// used to seed and read TB_BREAK around each run.
class Estacao {
public:
    explicit Estacao(const QString& nome) : station_(tavro::test::makeStation(nome))
    {
        QDir().mkpath(txt());
        QString error;
        if (!db_.open(station_.database, tavro::db::Credentials{}, &error))
            ADD_FAILURE() << error.toStdString();
    }

    QString txt() const { return station_.folder + QStringLiteral("/Txt"); }
    const tavro::test::Station& station() const { return station_; }

    // Stores the block time as text ("09:00"), the duration as text, and the day at midnight.
    void linha(const QDate& d, const QString& bloco, const QString& duracao)
    {
        db_.exec(QStringLiteral("INSERT INTO TB_BREAK (BREAK_BREAK, BREAK_DURACAO, BREAK_DATA) VALUES (:b, :u, :d)"),
                 {{QStringLiteral("b"), bloco}, {QStringLiteral("u"), duracao},
                  {QStringLiteral("d"), QDateTime(d, QTime(0, 0))}});
    }

    // Every row as "dd/MM/yyyy HH:MM duration", in date and block order.
    QStringList linhas()
    {
        QStringList out;
        QSqlQuery q = db_.exec(QStringLiteral("SELECT BREAK_DATA, BREAK_BREAK, BREAK_DURACAO FROM TB_BREAK "
                                              "ORDER BY BREAK_DATA, BREAK_BREAK"));
        // A NULL duration reads as "<nulo>", so it cannot pass for an empty one.
        while (q.next())
            out << q.value(0).toDate().toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ') + q.value(1).toString()
                       + QLatin1Char(' ') + (q.value(2).isNull() ? QStringLiteral("<nulo>") : q.value(2).toString());
        return out;
    }

    // Writes raw bytes with no encoding, so each test controls every byte, line ending and filler.
    void escreve(const QString& nome, const QByteArray& bytes)
    {
        QFile f(txt() + QLatin1Char('/') + nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    // The Txt folder: each entry with its content.
    QStringList arquivos() const
    {
        QStringList out;
        QDirIterator it(txt(), QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString p = it.next();
            QFile f(p);
            // Each entry reads as "relative path=hex content". A folder cannot be opened for
            // reading and shows "<pasta>".
            out << QDir(txt()).relativeFilePath(p) + QLatin1Char('=')
                       + (f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll().toHex()) : QStringLiteral("<pasta>"));
        }
        // Sorted so the result does not depend on directory order.
        out.sort();
        return out;
    }

    // Runs `programa` at `quando` (faketime) with `args`; false when it does not end by itself.
    // Its exit code must be `codigo` (0 for an import or nothing to import, 1 for a refusal).
    bool roda(const QString& programa, const QDateTime& quando, QStringList* mensagens,
              const QStringList& args = {QStringLiteral("Pardo")}, int codigo = 0)
    {
        ProgramRun run(programa, station_.folder, args);
        // A failed clock setup or start returns false without recording a failure.
        if (!run.setClock(quando) || !run.start())
            return false;
        const bool ended = run.waitForEnd(60000);
        *mensagens = run.messages();
        saida_ = run.output();
        // A wrong exit code records a failure but still returns true when the program ended, so
        // callers' ASSERT_TRUE checks only that it ended.
        if (!ended || run.exitCode() != codigo)
            ADD_FAILURE() << "ended " << ended << " code " << run.exitCode() << ": " << saida_.toStdString();
        return ended;
    }
    // What the last run wrote on its standard output and error.
    const QString& saida() const { return saida_; }

private:
    tavro::test::Station station_;
    tavro::db::Database db_{QStringLiteral("estacao")};
    QString saida_;
};

// Dates in the form the rows and the files use, e.g. 14/12/2026.
QString dia(const QDate& d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// The day file of every Breaks case: a block before the cut-off, one on it, one after.
const QByteArray kArquivoDia = "08:00#######03:30!!!\r\n15:20       02:30\r\n21:00       01:15\r\n";

// Rows of five days around today; 15:00 of today has been played.
void semeia(Estacao& e)
{
    // Ten rows: one five days back, two four days back, one yesterday, four today and two
    // tomorrow, so each case shows which days it touches.
    e.linha(kHoje.addDays(-5), QStringLiteral("09:00"), QStringLiteral("00:01:00"));
    e.linha(kHoje.addDays(-4), QStringLiteral("09:00"), QStringLiteral("00:02:00"));
    e.linha(kHoje.addDays(-4), QStringLiteral("16:00"), QStringLiteral("00:02:00"));
    e.linha(kHoje.addDays(-1), QStringLiteral("10:00"), QStringLiteral("00:05:00"));
    e.linha(kHoje, QStringLiteral("08:00"), QStringLiteral("00:04:00"));
    e.linha(kHoje, QStringLiteral("15:00"), QStringLiteral("00:00:00"));
    e.linha(kHoje, QStringLiteral("15:20"), QStringLiteral("00:03:00"));
    e.linha(kHoje, QStringLiteral("18:00"), QStringLiteral("00:02:00"));
    e.linha(kHoje.addDays(1), QStringLiteral("07:00"), QStringLiteral("00:01:00"));
    e.linha(kHoje.addDays(1), QStringLiteral("20:00"), QStringLiteral("00:01:00"));
}

// Breaks imports the day that DataRoteiro.txt names from that day's file. It replaces the day's
// rows from the cut-off on, and for today it also deletes earlier days' rows. The cases cover
// today, tomorrow, a past day, and a cut-off at the day's end.
TEST(BreaksProgram, ReplacesTheDayOfDataRoteiroFromTheCutOffOn)
{
    // Expected rows per day, in the form linhas() prints them.
    const QString antes5 = dia(kHoje.addDays(-5)) + QStringLiteral(" 09:00 00:01:00");
    const QStringList antes4 = {dia(kHoje.addDays(-4)) + QStringLiteral(" 09:00 00:02:00"),
                                dia(kHoje.addDays(-4)) + QStringLiteral(" 16:00 00:02:00")};
    const QString ontem = dia(kHoje.addDays(-1)) + QStringLiteral(" 10:00 00:05:00");
    const QStringList hoje = {dia(kHoje) + QStringLiteral(" 08:00 00:04:00"), dia(kHoje) + QStringLiteral(" 15:00 00:00:00"),
                              dia(kHoje) + QStringLiteral(" 15:20 00:03:00"), dia(kHoje) + QStringLiteral(" 18:00 00:02:00")};
    const QStringList amanha = {dia(kHoje.addDays(1)) + QStringLiteral(" 07:00 00:01:00"),
                                dia(kHoje.addDays(1)) + QStringLiteral(" 20:00 00:01:00")};
    // The file's rows for day d: all three blocks, or only those from 15:20 on.
    auto novas = [](const QDate& d, bool todas) {
        QStringList l;
        if (todas)
            l << dia(d) + QStringLiteral(" 08:00 00:03:30");
        return l << dia(d) + QStringLiteral(" 15:20 00:02:30") << dia(d) + QStringLiteral(" 21:00 00:01:15");
    };

    struct Case { const char* what; QTime agora; QDate data; QStringList expected; };
    const QList<Case> cases = {
        // Today at 14:20: cut-off 15:20; earlier days go, the blocks before 15:20 keep their durations.
        {"today at 14:20", QTime(14, 20), kHoje, QStringList{hoje.mid(0, 2)} + novas(kHoje, false) + amanha},
        // Tomorrow: the whole day is replaced, every other day stays.
        {"tomorrow", QTime(14, 20), kHoje.addDays(1), QStringList{antes5} + antes4 + QStringList{ontem} + hoje + novas(kHoje.addDays(1), true)},
        // A past day: its blocks from 15:20 on are replaced, nothing of other days is deleted.
        {"a past day", QTime(14, 20), kHoje.addDays(-4),
         QStringList{antes5, antes4.at(0)} + novas(kHoje.addDays(-4), false) + QStringList{ontem} + hoje + amanha},
        // At 23:30 the cut-off is "24:00": every block of today stays and none is added.
        {"today at 23:30", QTime(23, 30), kHoje, hoje + amanha},
    };
    for (const Case& c : cases) {
        // A fresh station per case, seeded the same way.
        Estacao e(QStringLiteral("breaks"));
        semeia(e);
        // DataRoteiro names the day. The day file is named by that day's ddMM, so 1412.txt for
        // 14/12/2026.
        e.escreve(QStringLiteral("DataRoteiro.txt"), dia(c.data).toLatin1() + "\r\n");
        e.escreve(c.data.toString(QStringLiteral("ddMM")) + QStringLiteral(".txt"), kArquivoDia);
        QStringList mensagens;
        // The clock is today at c.agora, whatever day DataRoteiro names.
        ASSERT_TRUE(e.roda(kBreaks, QDateTime(kHoje, c.agora), &mensagens)) << c.what;
        EXPECT_EQ(mensagens, QStringList{}) << c.what;
        EXPECT_EQ(e.linhas(), c.expected) << c.what;
        // After a successful import, both files are gone.
        EXPECT_EQ(e.arquivos(), QStringList{}) << c.what;
    }
}

// DataRoteiro names 15/12 but only 1412.txt exists. No row changes, DataRoteiro.txt is used up and
// 1412.txt is kept.
TEST(BreaksProgram, WithoutADayFileOnlyDataRoteiroIsUsedUp)
{
    Estacao e(QStringLiteral("semdia"));
    semeia(e);
    const QStringList antes = e.linhas();
    e.escreve(QStringLiteral("DataRoteiro.txt"), "15/12/2026");
    e.escreve(QStringLiteral("1412.txt"), kArquivoDia);
    QStringList mensagens;
    ASSERT_TRUE(e.roda(kBreaks, QDateTime(kHoje, QTime(14, 20)), &mensagens));
    EXPECT_EQ(mensagens, QStringList{});
    EXPECT_EQ(e.linhas(), antes);
    EXPECT_EQ(e.arquivos(), QStringList{QStringLiteral("1412.txt=") + QString::fromLatin1(kArquivoDia.toHex())});
}

// Without DataRoteiro, MontadorBreaks takes today's file (1412.txt at the faked clock). It
// replaces every row of today, the played 15:00 included, with the lines before the first empty
// one, so 09:00 after it is not imported. Other days stay, and the file is deleted.
TEST(MontadorBreaksProgram, ReplacesEveryBlockOfTodayUpToTheFirstEmptyLine)
{
    Estacao e(QStringLiteral("montador"));
    semeia(e);
    e.escreve(QStringLiteral("1412.txt"), "06:00       01:00\r\n07:00#######02:00\r\n08:00       03:00\r\n\r\n"
                                          "09:00       04:00\r\n");
    QStringList mensagens;
    ASSERT_TRUE(e.roda(kMontador, QDateTime(kHoje, QTime(14, 20)), &mensagens));
    EXPECT_EQ(mensagens, QStringList{});
    EXPECT_EQ(e.linhas(), (QStringList{
        dia(kHoje.addDays(-5)) + QStringLiteral(" 09:00 00:01:00"), dia(kHoje.addDays(-4)) + QStringLiteral(" 09:00 00:02:00"),
        dia(kHoje.addDays(-4)) + QStringLiteral(" 16:00 00:02:00"), dia(kHoje.addDays(-1)) + QStringLiteral(" 10:00 00:05:00"),
        dia(kHoje) + QStringLiteral(" 06:00 00:01:00"), dia(kHoje) + QStringLiteral(" 07:00 00:02:00"),
        dia(kHoje) + QStringLiteral(" 08:00 00:03:00"),
        dia(kHoje.addDays(1)) + QStringLiteral(" 07:00 00:01:00"), dia(kHoje.addDays(1)) + QStringLiteral(" 20:00 00:01:00")}));
    EXPECT_EQ(e.arquivos(), QStringList{});
}

// Each bad input ends with code 1 and one error message ending "Nenhum break foi alterado.", with
// the table rows and Txt files as they were.
TEST(BatchBreaksPrograms, ABadInputLeavesTheTableAndTheFilesAsTheyWereWithAMessage)
{
    struct Case {
        const char* what;
        QString programa;
        QByteArray dataRoteiro;   // empty: no DataRoteiro.txt
        QByteArray arquivoDia;    // empty: 1412.txt is a folder (cannot be read)
        QString baseIni;          // empty: the station's own
        QString mensagem;         // the start of the only error message
    };
    // "31/11/2026" is no real day and "14/12/26" has two year digits. The quoted start of a long
    // first line is cut at 20 characters and followed by "...": "root:x:0:0:root:/roo" is exactly
    // 20.
    const QList<Case> cases = {
        {"Breaks, a malformed block time", kBreaks, "14/12/2026", "08:00       03:30\r\n 9:00       01:00\r\n21:00       01:00\r\n",
         {}, QStringLiteral("error: O arquivo de breaks \"1412.txt\" tem um horário de bloco inválido na linha 2: \"9:00\".")},
        {"Breaks, a day file that cannot be read", kBreaks, "14/12/2026", {}, {},
         QStringLiteral("error: Não foi possível ler o arquivo de breaks \"1412.txt\": não é um arquivo comum.")},
        {"Breaks, a date that does not exist", kBreaks, "31/11/2026", kArquivoDia, {},
         QStringLiteral("error: O arquivo DataRoteiro.txt não traz uma data válida (dd/mm/aaaa): \"31/11/2026\".")},
        {"Breaks, a date without the year's four digits", kBreaks, "14/12/26", kArquivoDia, {},
         QStringLiteral("error: O arquivo DataRoteiro.txt não traz uma data válida (dd/mm/aaaa): \"14/12/26\".")},
        // Whatever the file holds (a link to a system file, a transfer gone wrong), a message
        // quotes no more than the start of its first line.
        {"Breaks, a long text that is no date", kBreaks, "root:x:0:0:root:/root:/bin/bash\r\nsegunda linha\r\n", kArquivoDia, {},
         QStringLiteral("error: O arquivo DataRoteiro.txt não traz uma data válida (dd/mm/aaaa): \"root:x:0:0:root:/roo...\".")},
        {"MontadorBreaks, a malformed duration", kMontador, {}, "08:00       3:30\r\n", {},
         QStringLiteral("error: O arquivo de breaks \"1412.txt\" tem uma duração inválida na linha 1: \"3:30\".")},
        {"MontadorBreaks, a day file that cannot be read", kMontador, {}, {}, {},
         QStringLiteral("error: Não foi possível ler o arquivo de breaks \"1412.txt\": não é um arquivo comum.")},
    };
    for (const Case& c : cases) {
        Estacao e(QStringLiteral("ruim"));
        semeia(e);
        // Only the Breaks cases write DataRoteiro.txt; the MontadorBreaks cases leave it absent.
        if (!c.dataRoteiro.isEmpty())
            e.escreve(QStringLiteral("DataRoteiro.txt"), c.dataRoteiro);
        // An empty arquivoDia makes 1412.txt a folder, which the program cannot read as a file.
        if (c.arquivoDia.isEmpty())
            QDir().mkpath(e.txt() + QStringLiteral("/1412.txt"));
        else
            e.escreve(QStringLiteral("1412.txt"), c.arquivoDia);
        // Snapshots taken after seeding, compared after the run.
        const QStringList linhas = e.linhas();
        const QStringList arquivos = e.arquivos();
        QStringList mensagens;
        ASSERT_TRUE(e.roda(c.programa, QDateTime(kHoje, QTime(14, 20)), &mensagens, {QStringLiteral("Pardo")}, 1))
            << c.what;
        ASSERT_EQ(mensagens.size(), 1) << c.what << ": " << mensagens.join(u'|').toStdString();
        EXPECT_TRUE(mensagens.at(0).startsWith(c.mensagem)) << c.what << ": " << mensagens.at(0).toStdString();
        EXPECT_TRUE(mensagens.at(0).endsWith(QStringLiteral("Nenhum break foi alterado."))) << c.what;
        EXPECT_EQ(e.linhas(), linhas) << c.what;
        EXPECT_EQ(e.arquivos(), arquivos) << c.what;
    }
}

// With a Base.ini that yields no database, each program reports the failed connection and then
// that nothing was written. It exits with code 1 and keeps both files.
TEST(BatchBreaksPrograms, AFailedConnectionIsReportedAndTheFilesStay)
{
    for (const QString& programa : {kBreaks, kMontador}) {
        Estacao e(QStringLiteral("semconexao"));
        ASSERT_TRUE(tavro::test::writeBaseIniWithoutDatabase(e.station().folder));
        e.escreve(QStringLiteral("DataRoteiro.txt"), "14/12/2026");
        e.escreve(QStringLiteral("1412.txt"), kArquivoDia);
        const QStringList arquivos = e.arquivos();
        QStringList mensagens;
        ASSERT_TRUE(e.roda(programa, QDateTime(kHoje, QTime(14, 20)), &mensagens, {QStringLiteral("Pardo")}, 1));
        // The connection notice comes first, the write error second.
        ASSERT_EQ(mensagens.size(), 2) << mensagens.join(u'|').toStdString();
        EXPECT_EQ(mensagens.at(0), QStringLiteral("info: Não foi possível conectar com a base de dados."));
        EXPECT_TRUE(mensagens.at(1).startsWith(QStringLiteral("error: Não foi possível gravar os breaks na base de dados.\\n"
                                                              "Nenhum break foi alterado.")))
            << mensagens.at(1).toStdString();
        EXPECT_EQ(e.arquivos(), arquivos);
    }
}

// The launch word is refused when missing, differently cased ("PARDO", "pardo") or not first ("x
// Pardo"). Each refusal ends with code 1, the single refusal message, and no change to rows or
// files.
TEST(BatchBreaksPrograms, WithoutTheLaunchWordTheyRefuseAndChangeNothing)
{
    struct Case { QString programa; QStringList args; };
    const QList<Case> cases = {
        {kBreaks, {}}, {kBreaks, {QStringLiteral("PARDO")}}, {kBreaks, {QStringLiteral("x"), QStringLiteral("Pardo")}},
        {kMontador, {}}, {kMontador, {QStringLiteral("pardo")}},
    };
    for (const Case& c : cases) {
        Estacao e(QStringLiteral("recusa"));
        semeia(e);
        e.escreve(QStringLiteral("DataRoteiro.txt"), "14/12/2026");
        e.escreve(QStringLiteral("1412.txt"), kArquivoDia);
        const QStringList linhas = e.linhas();
        const QStringList arquivos = e.arquivos();
        QStringList mensagens;
        ASSERT_TRUE(e.roda(c.programa, QDateTime(kHoje, QTime(14, 20)), &mensagens, c.args, 1));
        EXPECT_EQ(mensagens, QStringList{kRecusa}) << c.args.join(u' ').toStdString() << "\n" << e.saida().toStdString();
        EXPECT_EQ(e.linhas(), linhas);
        EXPECT_EQ(e.arquivos(), arquivos);
    }
}

// --- As cron, a careless transfer or an impatient operator would run them -----------------

// A run on the machine's own clock (a signal must reach the program itself, not faketime).
std::unique_ptr<ProgramRun> corrida(const Estacao& e, const QString& programa, const QString& autoAnswer = QStringLiteral("yes"))
{
    // Without setClock the program runs on the real date, which is why the tests using this name
    // their day file from QDate::currentDate().
    return std::make_unique<ProgramRun>(programa, e.station().folder, QStringList{QStringLiteral("Pardo")}, autoAnswer);
}

// Erros.log in the station folder, read as code page 1252; an empty string when absent.
QString erros(const Estacao& e)
{
    QFile f(e.station().folder + QStringLiteral("/Erros.log"));
    return f.open(QIODevice::ReadOnly) ? tavro::text::fromCp1252(f.readAll()) : QString();
}

// A day file with no block is refused with code 1 and one message, kept, and recorded in
// Erros.log. This holds for 0 bytes, and for an empty first line even when a block follows it.
TEST(BatchBreaksPrograms, AnEmptyDayFileIsRefusedAndKept)
{
    const QString recusa = QStringLiteral("error: O arquivo de breaks \"1412.txt\" não traz nenhum bloco");
    struct Case { const char* what; QString programa; QByteArray arquivoDia; };
    const QList<Case> cases = {
        {"MontadorBreaks, 0 bytes", kMontador, QByteArray("")},
        {"MontadorBreaks, an empty first line", kMontador, "\r\n08:00       03:30\r\n"},
        {"Breaks for today, 0 bytes", kBreaks, QByteArray("")},
    };
    for (const Case& c : cases) {
        Estacao e(QStringLiteral("vazio"));
        semeia(e);
        // Breaks needs DataRoteiro to name 14/12 to reach 1412.txt.
        if (c.programa == kBreaks)
            e.escreve(QStringLiteral("DataRoteiro.txt"), "14/12/2026\r\n");
        e.escreve(QStringLiteral("1412.txt"), c.arquivoDia);
        const QStringList linhas = e.linhas();
        const QStringList arquivos = e.arquivos();
        QStringList mensagens;
        ASSERT_TRUE(e.roda(c.programa, QDateTime(kHoje, QTime(14, 20)), &mensagens, {QStringLiteral("Pardo")}, 1)) << c.what;
        ASSERT_EQ(mensagens.size(), 1) << c.what;
        EXPECT_TRUE(mensagens.at(0).startsWith(recusa)) << c.what << ": " << mensagens.at(0).toStdString();
        EXPECT_EQ(e.linhas(), linhas) << c.what;
        EXPECT_EQ(e.arquivos(), arquivos) << c.what;
        EXPECT_TRUE(erros(e).contains(QStringLiteral("não traz nenhum bloco"))) << c.what;
    }
}

// "\r\r\n" ends one line, giving three rows. Read as two line ends, it would leave an empty line
// after the first block, where the import stops.
TEST(BatchBreaksPrograms, CrCrLfEndsOneLine)
{
    Estacao e(QStringLiteral("crcrlf"));
    e.escreve(QStringLiteral("1412.txt"), "06:00       01:00\r\r\n07:00       02:00\r\r\n08:00       03:00\r\r\n");
    QStringList mensagens;
    ASSERT_TRUE(e.roda(kMontador, QDateTime(kHoje, QTime(14, 20)), &mensagens));
    EXPECT_EQ(mensagens, QStringList{});
    EXPECT_EQ(e.linhas(), (QStringList{dia(kHoje) + QStringLiteral(" 06:00 00:01:00"), dia(kHoje) + QStringLiteral(" 07:00 00:02:00"),
                                       dia(kHoje) + QStringLiteral(" 08:00 00:03:00")}));
}

// Two MontadorBreaks runs over the same 1440-block file must leave each block once: exactly 1440
// rows, all distinct, and the file consumed.
TEST(BatchBreaksPrograms, TwoImportersAtOnceLeaveEveryBlockOnce)
{
    Estacao e(QStringLiteral("dois"));
    const QDate hoje = QDate::currentDate();
    QByteArray arquivo;
    // m/60 and m%60 give hour and minute, from 00:00 at m = 0 to 23:59 at m = 1439; e.g. m = 61
    // gives "01:01".
    for (int m = 0; m < 24 * 60; ++m)
        arquivo += QTime(m / 60, m % 60).toString(QStringLiteral("HH:mm")).toLatin1() + "       01:00\r\n";
    e.escreve(hoje.toString(QStringLiteral("ddMM")) + QStringLiteral(".txt"), arquivo);
    auto a = corrida(e, kMontador);
    auto b = corrida(e, kMontador);
    // Both runs start before either is waited on, so their imports can overlap.
    ASSERT_TRUE(a->start());
    ASSERT_TRUE(b->start());
    ASSERT_TRUE(a->waitForEnd(120000));
    ASSERT_TRUE(b->waitForEnd(120000));
    EXPECT_EQ(a->exitCode(), 0) << a->output().toStdString();
    EXPECT_EQ(b->exitCode(), 0) << b->output().toStdString();
    const QStringList linhas = e.linhas();
    EXPECT_EQ(linhas.size(), 24 * 60);
    EXPECT_EQ(QSet<QString>(linhas.begin(), linhas.end()).size(), 24 * 60);
    EXPECT_EQ(e.arquivos(), QStringList{});
}

TEST(BatchBreaksPrograms, SigtermWhileTheErrorBoxIsUpEndsTheProgramWithNothingChanged)
{
    Estacao e(QStringLiteral("sigterm"));
    semeia(e);
    const QDate hoje = QDate::currentDate();
    // "3:30" is an invalid duration, so the error box comes up. With no automatic answer it stays
    // up, and the program waits on it.
    e.escreve(hoje.toString(QStringLiteral("ddMM")) + QStringLiteral(".txt"), "08:00       3:30\r\n");
    const QStringList linhas = e.linhas();
    const QStringList arquivos = e.arquivos();
    // A display to show the box on (the offscreen one), and nobody to answer it.
    auto run = corrida(e, kMontador, QString());
    run->setEnv(QStringLiteral("DISPLAY"), QStringLiteral(":99"));
    ASSERT_TRUE(run->start());
    // The first message marks the box as shown, and the program must still be running then.
    ASSERT_TRUE(ProgramRun::waitFor([&] { return !run->messages().isEmpty() || !run->running(); }, 60000));
    ASSERT_TRUE(run->running()) << run->output().toStdString();
    run->terminate();
    ASSERT_TRUE(run->waitForEnd(10000)) << "SIGTERM did not end the program";
    EXPECT_TRUE(run->endedNormally());
    // SIGTERM is signal 15. The program must end normally with code 128 + 15 = 143, not be killed
    // by the signal.
    EXPECT_EQ(run->exitCode(), 128 + 15);
    // Nothing changed, and the error still reached the program's output.
    EXPECT_EQ(e.linhas(), linhas);
    EXPECT_EQ(e.arquivos(), arquivos);
    EXPECT_TRUE(run->output().contains(QStringLiteral("uma duração inválida"))) << run->output().toStdString();
}

// With DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM unset, the program still runs. Its exit code
// alone tells success (0, two rows) from a bad line (1, no rows, the error on its output and in
// Erros.log).
TEST(BatchBreaksPrograms, WithoutADisplayTheyRunAndTheExitCodeSaysHowItWent)
{
    struct Case { const char* what; QByteArray arquivoDia; int codigo; int linhas; QString saida; };
    const QList<Case> cases = {
        {"a good file", "06:00       01:00\r\n07:00       02:00\r\n", 0, 2, QString()},
        {"a bad file", "06:00       01:00\r\n7:00        02:00\r\n", 1, 0, QStringLiteral("MontadorBreaks: O arquivo de breaks")},
    };
    for (const Case& c : cases) {
        Estacao e(QStringLiteral("semtela"));
        e.escreve(QDate::currentDate().toString(QStringLiteral("ddMM")) + QStringLiteral(".txt"), c.arquivoDia);
        auto run = corrida(e, kMontador, QString());
        for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            run->unsetEnv(QString::fromLatin1(v));
        ASSERT_TRUE(run->start());
        ASSERT_TRUE(run->waitForEnd(60000)) << c.what;
        EXPECT_TRUE(run->endedNormally()) << c.what << ": " << run->output().toStdString();
        EXPECT_EQ(run->exitCode(), c.codigo) << c.what << ": " << run->output().toStdString();
        EXPECT_EQ(e.linhas().size(), c.linhas) << c.what;
        if (!c.saida.isEmpty()) {
            EXPECT_TRUE(run->output().contains(c.saida)) << c.what << ": " << run->output().toStdString();
            EXPECT_TRUE(erros(e).contains(QStringLiteral("O arquivo de breaks"))) << c.what;
        }
    }
}

// A symlink to /dev/zero and a FIFO stand where files are expected. Both must be refused within
// the 60 s roda waits: reading /dev/zero never reaches an end, and opening a FIFO for reading with
// no writer blocks.
TEST(BatchBreaksPrograms, ADeviceOrAPipeInAFilesPlaceIsRefusedAtOnce)
{
    struct Case { const char* what; QString programa; QString nome; bool pipe; QString mensagem; };
    const QList<Case> cases = {
        {"DataRoteiro.txt links to /dev/zero", kBreaks, QStringLiteral("DataRoteiro.txt"), false,
         QStringLiteral("error: Não foi possível ler o arquivo DataRoteiro.txt: não é um arquivo comum.")},
        {"the day file is a pipe", kMontador, QStringLiteral("1412.txt"), true,
         QStringLiteral("error: Não foi possível ler o arquivo de breaks \"1412.txt\": não é um arquivo comum.")},
    };
    for (const Case& c : cases) {
        Estacao e(QStringLiteral("dispositivo"));
        semeia(e);
        const QString caminho = e.txt() + QLatin1Char('/') + c.nome;
        // 0600 gives the owner read and write only.
        if (c.pipe)
            ASSERT_EQ(::mkfifo(QFile::encodeName(caminho).constData(), 0600), 0);
        else
            ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), caminho));
        // For Breaks the day file is valid, so only DataRoteiro.txt is bad.
        if (c.programa == kBreaks)
            e.escreve(QStringLiteral("1412.txt"), kArquivoDia);
        const QStringList linhas = e.linhas();
        QStringList mensagens;
        ASSERT_TRUE(e.roda(c.programa, QDateTime(kHoje, QTime(14, 20)), &mensagens, {QStringLiteral("Pardo")}, 1)) << c.what;
        ASSERT_EQ(mensagens.size(), 1) << c.what;
        EXPECT_TRUE(mensagens.at(0).startsWith(c.mensagem)) << c.what << ": " << mensagens.at(0).toStdString();
        EXPECT_EQ(e.linhas(), linhas) << c.what;
    }
}

// For every Base.ini that gives no connection, Erros.log holds a line starting "Base de dados \""
// with the path tried and the engine's reason. The line has no "Driver not loaded", and the log
// holds no password.
TEST(BatchBreaksPrograms, EveryBadBaseIniLeavesTheEnginesReasonInErrosLog)
{
    // A folder and a text file, both named like databases, for the "a folder" and "not a database"
    // cases.
    const QString pasta = tavro::test::scratchDir() + QStringLiteral("/baseini");
    QDir().mkpath(pasta + QStringLiteral("/uma pasta.gdb"));
    QFile texto(pasta + QStringLiteral("/texto.gdb"));
    ASSERT_TRUE(texto.open(QIODevice::WriteOnly));
    texto.write("isto não é uma base de dados\n");
    texto.close();
    struct Case { const char* what; QByteArray baseIni; QString tentado; QString motivo; };
    // {} is a null QByteArray, so Base.ini is removed; "" is a non-null empty one, so an empty
    // Base.ini is written. Both must try the same path under drives/C. In the BOM case the mark's
    // bytes must not reach the quoted path. A ".invalid" host never resolves, so its reason names
    // the host.
    const QList<Case> cases = {
        {"no Base.ini", {}, QStringLiteral("/drives/C/Corvel/CORVELDB/Corveldb.gdb"), QStringLiteral("No such file or directory")},
        {"an empty Base.ini", "", QStringLiteral("/drives/C/Corvel/CORVELDB/Corveldb.gdb"), QStringLiteral("No such file")},
        {"a missing file", "/nao/existe/Corveldb.gdb\r\n", QStringLiteral("\"/nao/existe/Corveldb.gdb\""), QStringLiteral("No such file")},
        {"a UTF-8 path", "/nao/existe/Estação.gdb\r\n", QStringLiteral("\"/nao/existe/Estação.gdb\""), QStringLiteral("No such file")},
        {"a BOM before a missing path", "\xEF\xBB\xBF/nao/existe.gdb\r\n", QStringLiteral("\"/nao/existe.gdb\""), QStringLiteral("No such file")},
        {"not a database", (pasta + QStringLiteral("/texto.gdb")).toUtf8(), QStringLiteral("texto.gdb\""), QStringLiteral("read")},
        {"a folder", (pasta + QStringLiteral("/uma pasta.gdb")).toUtf8(), QStringLiteral("uma pasta.gdb\""), QStringLiteral("Is a directory")},
        {"no server on the port", "127.0.0.1/1:/x.gdb", QStringLiteral("\"127.0.0.1/1:/x.gdb\""), QStringLiteral("Failed to establish a connection")},
        {"an unknown host", "host.invalid:/x.gdb", QStringLiteral("\"host.invalid:/x.gdb\""), QStringLiteral("host.invalid")},
    };
    for (const Case& c : cases) {
        Estacao e(QStringLiteral("baseini"));
        QFile ini(e.station().folder + QStringLiteral("/Base.ini"));
        // isNull, not isEmpty, tells the removed Base.ini from the empty one.
        if (c.baseIni.isNull()) {
            ini.remove();
        } else {
            ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ini.write(c.baseIni);
            ini.close();
        }
        e.escreve(QStringLiteral("1412.txt"), kArquivoDia);
        QStringList mensagens;
        // Every case ends with code 1.
        ASSERT_TRUE(e.roda(kMontador, QDateTime(kHoje, QTime(14, 20)), &mensagens, {QStringLiteral("Pardo")}, 1)) << c.what;
        const QString log = erros(e);
        const qsizetype onde = log.indexOf(QStringLiteral("Base de dados \""));
        ASSERT_GE(onde, 0) << c.what << ": " << log.toStdString();
        // The text from "Base de dados \"" to its newline. With no newline after it, indexOf gives
        // -1, the length goes negative and mid() returns the rest of the log.
        const QString registro = log.mid(onde, log.indexOf(u'\n', onde) - onde);
        EXPECT_TRUE(registro.contains(c.tentado)) << c.what << ": " << registro.toStdString();
        EXPECT_TRUE(registro.contains(c.motivo)) << c.what << ": " << registro.toStdString();
        EXPECT_FALSE(registro.contains(QStringLiteral("Driver not loaded"))) << c.what;
        EXPECT_FALSE(log.contains(QStringLiteral("lanternox"))) << c.what;
    }
}

} // namespace
