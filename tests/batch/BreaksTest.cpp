// The day file, DataRoteiro.txt and the cut-off of Breaks, and the import transaction on a
// real database.
#include "TestDatabase.h"
#include "batch/Breaks/ImportaBreaks.h"
#include "batch/Breaks/RoteiroBreaks.h"
#include "batch/Breaks/UDMBreaks.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Flattens an ArquivoBreaks into one comparable string: on failure "erro: " followed by the
// message, otherwise each line as bloco/duracao joined by single spaces, so a successful file with
// no lines would give an empty string.
QString texto(const ArquivoBreaks& a)
{
    if (!a.ok)
        return QStringLiteral("erro: ") + a.erro;
    QStringList out;
    for (const LinhaBreak& l : a.linhas)
        out << l.bloco + QLatin1Char('/') + l.duracao;
    return out.join(QLatin1Char(' '));
}

// InterpretaArquivoBreaks takes lines that are already split. The cases show that the block is the
// first five characters and the duration is the five characters from index 12. Whatever lies
// between or after them is ignored. A two-field duration gains a leading "00:", so "03:30" becomes
// "00:03:30", and a missing one becomes "00:". Reading stops at the first empty line. Line numbers
// in the messages count from 1.
TEST(DayFile, LinesGiveBlockAndDurationUpToTheFirstEmptyLine)
{
    // The label in what is streamed into each failure message so a broken case can be found in the
    // table.
    struct Case { const char* what; QStringList lines; QString expected; };
    const QList<Case> cases = {
        {"filler in the unread columns", {QStringLiteral("08:00#######03:30!!!")}, QStringLiteral("08:00/00:03:30")},
        {"blanks in the unread columns", {QStringLiteral("08:00       03:30")}, QStringLiteral("08:00/00:03:30")},
        {"blanks around the fields", {QStringLiteral("08:00      \t03:30 ")}, QStringLiteral("08:00/00:03:30")},
        {"no duration", {QStringLiteral("15:20")}, QStringLiteral("15:20/00:")},
        {"lines after an empty line",
         {QStringLiteral("06:00       01:00"), QStringLiteral("07:00       02:00"), QStringLiteral("08:00       03:00"),
          QString(), QStringLiteral("09:00       04:00")},
         QStringLiteral("06:00/00:01:00 07:00/00:02:00 08:00/00:03:00")},
        {"empty file", {}, QStringLiteral("erro: O arquivo de breaks \"1412.txt\" não traz nenhum bloco (está vazio ou "
                                          "começa com uma linha em branco).\nNenhum break foi alterado e o arquivo foi mantido.")},
        {"an empty first line", {QString(), QStringLiteral("08:00       03:30")},
         QStringLiteral("erro: O arquivo de breaks \"1412.txt\" não traz nenhum bloco (está vazio ou "
                        "começa com uma linha em branco).\nNenhum break foi alterado e o arquivo foi mantido.")},
        {"block time with a blank", {QStringLiteral("09:00       01:00"), QStringLiteral(" 8:00       01:00")},
         QStringLiteral("erro: O arquivo de breaks \"1412.txt\" tem um horário de bloco inválido na linha 2: \"8:00\".\n"
                        "Nenhum break foi alterado.")},
        {"blank block", {QStringLiteral("            01:00")},
         QStringLiteral("erro: O arquivo de breaks \"1412.txt\" tem um horário de bloco inválido na linha 1: \"\".\n"
                        "Nenhum break foi alterado.")},
        {"hour 24", {QStringLiteral("24:00       01:00")}, QStringLiteral("erro: O arquivo de breaks \"1412.txt\" tem um horário de bloco inválido na linha 1: \"24:00\".\nNenhum break foi alterado.")},
        {"minute 60", {QStringLiteral("12:60")}, QStringLiteral("erro: O arquivo de breaks \"1412.txt\" tem um horário de bloco inválido na linha 1: \"12:60\".\nNenhum break foi alterado.")},
        {"short duration", {QStringLiteral("12:00        3:30")}, QStringLiteral("erro: O arquivo de breaks \"1412.txt\" tem uma duração inválida na linha 1: \"3:30\".\nNenhum break foi alterado.")},
        {"seconds 75", {QStringLiteral("12:00       03:75")}, QStringLiteral("erro: O arquivo de breaks \"1412.txt\" tem uma duração inválida na linha 1: \"03:75\".\nNenhum break foi alterado.")},
    };
    // Every case uses the same file name, which is why "1412.txt" appears inside each expected
    // message.
    for (const Case& c : cases)
        EXPECT_EQ(texto(InterpretaArquivoBreaks(c.lines, QStringLiteral("1412.txt"))), c.expected) << c.what;
}

// LeArquivoBreaks reads from disk, so these cases cover the byte-level handling: the code page of
// the filler columns, line endings, a missing final line end, a byte-order mark, and files that
// must be refused.
TEST(DayFile, ReadInCodePage1252WithOrWithoutAFinalLineEnd)
{
    // Each test works under its own subfolder of the scratch directory so files from one test do
    // not meet another's.
    const QString pasta = tavro::test::scratchDir() + QStringLiteral("/arquivo");
    QDir().mkpath(pasta);
    struct Case { const char* what; QByteArray bytes; QString expected; };
    const QList<Case> cases = {
        {"last line without CR LF", "08:00\x96\x96\x96\x96\x96\x96\x96" "03:30\r\n15:20       02:00",
         QStringLiteral("08:00/00:03:30 15:20/00:02:00")},
        {"CR LF after every line", "08:00       03:30\r\n\r\n15:20       02:00\r\n", QStringLiteral("08:00/00:03:30")},
        // A transfer that turned each CR LF into CR CR LF: still one line end each.
        {"CR CR LF", "08:00       03:30\r\r\n15:20       02:00\r\r\n21:00       01:00\r\r\n",
         QStringLiteral("08:00/00:03:30 15:20/00:02:00 21:00/00:01:00")},
        {"a UTF-8 byte-order mark", "\xEF\xBB\xBF" "08:00       03:30\r\n", QStringLiteral("08:00/00:03:30")},
    };
    // One path is reused for every case, and Truncate empties it each time so a shorter case never
    // ends with bytes left over from a longer one.
    for (const Case& c : cases) {
        const QString arquivo = pasta + QStringLiteral("/1412.txt");
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.bytes);
        f.close();
        EXPECT_EQ(texto(LeArquivoBreaks(arquivo)), c.expected) << c.what;
    }
    // A folder where the file should be cannot be read.
    QDir().mkpath(pasta + QStringLiteral("/1512.txt"));
    // The path is a directory made just above, so the reader must reject it by its kind rather
    // than fail while reading.
    EXPECT_EQ(texto(LeArquivoBreaks(pasta + QStringLiteral("/1512.txt"))),
              QStringLiteral("erro: Não foi possível ler o arquivo de breaks \"1512.txt\": não é um arquivo comum.\n"
                             "Nenhum break foi alterado."));
    // Nor a device behind a link, nor a file larger than a day can hold: refused before reading.
    QFile::link(QStringLiteral("/dev/zero"), pasta + QStringLiteral("/1612.txt"));
    // The link points at a device that never ends. Reading it would never finish, so only a check
    // of the file's kind keeps this call from hanging.
    EXPECT_EQ(texto(LeArquivoBreaks(pasta + QStringLiteral("/1612.txt"))),
              QStringLiteral("erro: Não foi possível ler o arquivo de breaks \"1612.txt\": não é um arquivo comum.\n"
                             "Nenhum break foi alterado."));
    // The file is one byte over kMaxArquivoBreaks. Only the size phrase is checked, not the whole
    // message.
    QFile grande(pasta + QStringLiteral("/1712.txt"));
    ASSERT_TRUE(grande.open(QIODevice::WriteOnly));
    grande.write(QByteArray(kMaxArquivoBreaks + 1, 'x'));
    grande.close();
    EXPECT_TRUE(texto(LeArquivoBreaks(grande.fileName())).contains(QStringLiteral("arquivo grande demais")));
}

// The name is day then month, each two digits, with the year dropped: 2 January gives "0201.txt".
TEST(DayFile, NamedByDayAndMonth)
{
    EXPECT_EQ(NomeArquivoBreaks(QDate(2026, 3, 15)), QStringLiteral("1503.txt"));
    EXPECT_EQ(NomeArquivoBreaks(QDate(2027, 1, 2)), QStringLiteral("0201.txt"));
}

// InterpretaDataRoteiro returns an optional. value_or(QDate()) turns a refusal into a null QDate,
// so every expected QDate() in the table below means "rejected".
TEST(DataRoteiro, OnlyAFullDayMonthYearDate)
{
    struct Case { QString text; QDate expected; };
    // Surrounding blanks and a trailing CR LF are accepted. Otherwise only exact dd/MM/yyyy on a
    // real calendar day passes: 29/02 is valid in 2028 but not in 2027, and 31/04 never is.
    const QList<Case> cases = {
        {QStringLiteral("14/12/2026"), QDate(2026, 12, 14)},
        {QStringLiteral("  14/12/2026\r\n"), QDate(2026, 12, 14)},
        {QStringLiteral("29/02/2028"), QDate(2028, 2, 29)},
        {QStringLiteral("29/02/2027"), QDate()},
        {QStringLiteral("31/04/2026"), QDate()},
        {QStringLiteral("1/3/2026"), QDate()},
        {QStringLiteral("14/12/26"), QDate()},
        {QStringLiteral("14-12-2026"), QDate()},
        {QStringLiteral("2026/12/14"), QDate()},
        {QStringLiteral("14/12/2026 10:00"), QDate()},
        {QString(), QDate()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InterpretaDataRoteiro(c.text).value_or(QDate()), c.expected) << c.text.toStdString();
}

// For today or a past day the cut-off is the current time plus one hour, truncated to minutes:
// 00:10:30 gives 01:10 and 22:59:59 gives 23:59. From 23:00 on it does not wrap to the next
// morning and gives "24:00". For a future day it is "00:00".
TEST(CutOff, OneHourAfterNowForTodayOrAPastDayEveryBlockForAFutureDay)
{
    const QDate hoje(2026, 12, 14);
    struct Case { QDate dia; QTime agora; const char* expected; };
    const QList<Case> cases = {
        {hoje, QTime(14, 20), "15:20"},
        {hoje, QTime(0, 10, 30), "01:10"},
        {hoje, QTime(22, 59, 59), "23:59"},
        {hoje, QTime(23, 0), "24:00"},
        {hoje, QTime(23, 30), "24:00"},
        {hoje, QTime(23, 59, 59), "24:00"},
        {hoje.addDays(-4), QTime(14, 20), "15:20"},
        {hoje.addDays(-4), QTime(23, 30), "24:00"},
        {hoje.addDays(1), QTime(14, 20), "00:00"},
        {hoje.addDays(1), QTime(23, 30), "00:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HorarioCorte(c.dia, QDateTime(hoje, c.agora)), QString::fromLatin1(c.expected))
            << c.dia.toString().toStdString() << " " << c.agora.toString().toStdString();
    // The importer compares block names with the cut-off as texts: the last hour's cut-off
    // comes after every block of the day, a future day's before none of them.
    const QString fimDoDia = HorarioCorte(hoje, QDateTime(hoje, QTime(23, 30)));
    const QString diaFuturo = HorarioCorte(hoje.addDays(1), QDateTime(hoje, QTime(14, 20)));
    // The loop tries every HH:mm of the day, 00:00 to 23:59. "24:00" sorts after "23:59" because
    // '4' follows '3', and "00:00" is not after any block.
    for (int minuto = 0; minuto < 24 * 60; ++minuto) {
        const QString bloco = QTime(0, 0).addSecs(minuto * 60).toString(QStringLiteral("HH:mm"));
        EXPECT_LT(bloco, fimDoDia) << bloco.toStdString();
        EXPECT_GE(bloco, diaFuturo) << bloco.toStdString();
    }
}

// Each test gets a freshly opened database and a TDMBreaks bound to it and to a scratch folder.
// DB_CorvelAfterConnect runs before any test touches dm.
class ImportTransaction : public ::testing::Test {
protected:
    void SetUp() override
    {
        pasta = tavro::test::scratchDir() + QStringLiteral("/transacao");
        QDir().mkpath(pasta);
        tavro::test::openFreshDatabase(db);
        dm = std::make_unique<TDMBreaks>(db, pasta);
        dm->DB_CorvelAfterConnect();
    }
    // Inserts straight into TB_BREAK without BREAK_CODIGO, dated at midnight as the import's rows
    // appear in rows(). Codes are therefore left for the table to assign.
    void row(const QDate& d, const QString& b, const QString& dur)
    {
        db.exec(QStringLiteral("INSERT INTO TB_BREAK (BREAK_BREAK, BREAK_DURACAO, BREAK_DATA) VALUES (:b, :u, :d)"),
                {{QStringLiteral("b"), b}, {QStringLiteral("u"), dur}, {QStringLiteral("d"), QDateTime(d, QTime(0, 0))}});
    }
    // Sorted by date then block, so comparisons with an expected list do not depend on insertion
    // order.
    QStringList rows()
    {
        QStringList out;
        QSqlQuery q = db.exec(QStringLiteral("SELECT BREAK_DATA, BREAK_BREAK, BREAK_DURACAO FROM TB_BREAK "
                                             "ORDER BY BREAK_DATA, BREAK_BREAK"));
        while (q.next())
            out << q.value(0).toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) + QLatin1Char(' ')
                       + q.value(1).toString() + QLatin1Char(' ') + q.value(2).toString();
        return out;
    }
    QString pasta;
    tavro::db::Database db{QStringLiteral("transacao")};
    // Declared after db, so dm is destroyed before the database it holds.
    std::unique_ptr<TDMBreaks> dm;
};

// The cut-off is 15:20. The file's 08:00 falls before it, so the stored 00:04:00 stays and the
// file's 00:03:30 is dropped. The stored 15:20 is replaced and 21:00 is added, giving a count of
// 2. The previous day is untouched, and the "00:" duration is stored as given.
TEST_F(ImportTransaction, ReplacesFromTheCutOffAndKeysComeFromTheTable)
{
    const QDate dia(2026, 12, 14);
    row(dia.addDays(-1), QStringLiteral("10:00"), QStringLiteral("00:01:00"));
    row(dia, QStringLiteral("08:00"), QStringLiteral("00:04:00"));
    row(dia, QStringLiteral("15:20"), QStringLiteral("00:09:00"));
    const int n = dm->ImportaDia(dia, QStringLiteral("15:20"), true,
                                 {{QStringLiteral("08:00"), QStringLiteral("00:03:30")},
                                  {QStringLiteral("15:20"), QStringLiteral("00:02:30")},
                                  {QStringLiteral("21:00"), QStringLiteral("00:")}});
    EXPECT_EQ(n, 2);
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("14/12/2026 00:00:00 08:00 00:04:00"),
                                   QStringLiteral("14/12/2026 00:00:00 15:20 00:02:30"),
                                   QStringLiteral("14/12/2026 00:00:00 21:00 00:")}));
    // Every row, whether inserted by the fixture or by the import, must end up with a code, which
    // the table supplies.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_BREAK WHERE BREAK_CODIGO IS NULL")).toInt(), 0);
    // The import must leave TB_Break active for later use by dm.
    EXPECT_TRUE(dm->TB_Break.isActive());
}

TEST_F(ImportTransaction, AFailedInsertLeavesEveryRowAsItWas)
{
    const QDate dia(2026, 12, 14);
    row(dia.addDays(-1), QStringLiteral("10:00"), QStringLiteral("00:01:00"));
    row(dia, QStringLiteral("16:00"), QStringLiteral("00:04:00"));
    const QStringList antes = rows();
    // The database refuses the last row, after the deletes and the first insert have run.
    db.exec(QStringLiteral("ALTER TABLE TB_BREAK ADD CONSTRAINT CK_TESTE CHECK (BREAK_BREAK <> '21:00')"));
    // The failure has to surface as a DatabaseError rather than a count. Afterwards the delete of
    // 16:00 and the insert of 15:20 must both be undone.
    EXPECT_THROW(dm->ImportaDia(dia, QStringLiteral("15:20"), true,
                                {{QStringLiteral("15:20"), QStringLiteral("00:02:30")},
                                 {QStringLiteral("21:00"), QStringLiteral("00:01:00")}}),
                 tavro::db::DatabaseError);
    EXPECT_EQ(rows(), antes);
    // Besides restoring the rows, the failed import must not leave a transaction open on the
    // connection.
    EXPECT_FALSE(db.inTransaction());
}

} // namespace
