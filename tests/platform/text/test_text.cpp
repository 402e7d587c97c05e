#include "platform/text/BrFormat.h"
#include "platform/text/Cp1252.h"
#include "platform/text/Duration.h"
#include "platform/text/Fields.h"
#include "platform/text/IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <cstdio>

using namespace tavro::text;

TEST(Cp1252, EncodesTheCodePageAndMarksTheRest)
{
    // 0x80-0x9F differ from Latin-1: the euro sign, curly quotes, the dash.
    const QString s = QString::fromUtf16(u"Canção nº 1 – €“x”ª");
    const QByteArray expected("Can\xe7\xe3o n\xba 1 \x96 \x80\x93x\x94\xaa");
    EXPECT_EQ(toCp1252(s), expected);
    EXPECT_EQ(fromCp1252(expected), s);
    // Outside the code page: one '?' each, a surrogate pair included.
    EXPECT_EQ(toCp1252(QString::fromUtf16(u"a\u0141b\U0001F600c")), QByteArray("a?b?c"));
}

TEST(Cp1252, LinesAndFiles)
{
    EXPECT_EQ(splitLines(QStringLiteral("a\r\nb\nc\rd\r\n")), (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(splitLines(QStringLiteral("a\r\n\r\nb")), (QStringList{"a", "", "b"}));
    EXPECT_EQ(joinLinesCrLf({"x", ""}), QStringLiteral("x\r\n\r\n"));

    QTemporaryDir dir;
    const QString path = dir.filePath("t.txt");
    ASSERT_TRUE(writeCp1252Lines(path, {QString::fromUtf16(u"Ação"), "b"}));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("A\xe7\xe3o\r\nb\r\n"));
    EXPECT_EQ(*readCp1252Lines(path), (QStringList{QString::fromUtf16(u"Ação"), "b"}));
    EXPECT_FALSE(readCp1252File(dir.filePath("missing.txt")).has_value());
    EXPECT_FALSE(writeCp1252File(dir.filePath("no/such/folder/x.txt"), "x"));
}

// Why a file could not be read, in Portuguese: missing, or named by bytes that are not UTF-8 (as
// a share mounted without that character set gives them: each such byte reaches the program as
// U+FFFD, and no file has the decoded name).
TEST(Cp1252, AFileThatCannotBeReadSaysWhy)
{
    QTemporaryDir dir;
    QString erro;
    EXPECT_FALSE(readCp1252File(dir.filePath("missing.txt"), kMaxTextFile, &erro));
    EXPECT_EQ(erro, QStringLiteral("não foi possível abrir o arquivo (o arquivo ou a pasta não existe)"));
    const QByteArray bruto = QFile::encodeName(dir.path()) + "/Can\xe7\xe3o.cvl";
    // The file is there under those very bytes.
    std::FILE* arquivo = std::fopen(bruto.constData(), "wb");
    ASSERT_TRUE(arquivo);
    std::fclose(arquivo);
    const QString decodificado = QFile::decodeName(bruto);
    ASSERT_NE(QFile::encodeName(decodificado), bruto);
    EXPECT_FALSE(readCp1252File(decodificado, kMaxTextFile, &erro));
    EXPECT_TRUE(erro.contains(QStringLiteral("não estão em UTF-8"))) << erro.toStdString();
}

TEST(Cp1252, ExchangeFilesFromAnotherSystem)
{
    // CR CR LF (a CR added to each CR LF on the way) is one line end; lone CRs still end lines.
    EXPECT_EQ(splitLines(QStringLiteral("a\r\r\nb\r\r\r\nc\r\rd")), (QStringList{"a", "b", "c", "", "d"}));
    // The UTF-8 byte-order mark is no part of the text, and says how the rest is written.
    EXPECT_EQ(decodeExchangeText("\xEF\xBB\xBF" "12:00 A\xC3\xA7\xC3\xA3o"), QString::fromUtf16(u"12:00 Ação"));
    EXPECT_EQ(decodeExchangeText("12:00 A\xe7\xe3o"), QString::fromUtf16(u"12:00 Ação"));
    // A file that claims UTF-8 and is not is refused, never read in the code page.
    QString porque;
    EXPECT_EQ(decodeExchangeText("\xEF\xBB\xBF" "12:00 A\xe7\xe3o", &porque), std::nullopt);
    EXPECT_EQ(porque, QStringLiteral("texto UTF-8 inválido"));

    QTemporaryDir dir;
    const QString regular = dir.filePath("r.txt");
    QFile f(regular);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("0123456789");
    f.close();
    QString why;
    EXPECT_EQ(readExchangeFile(regular, 10, &why).value_or("-"), QByteArray("0123456789"));
    EXPECT_FALSE(readExchangeFile(regular, 9, &why));
    EXPECT_TRUE(why.startsWith(QStringLiteral("arquivo grande demais"))) << why.toStdString();
    // Through a link to it, it is still read; a link to a device, a pipe, a folder are not, and
    // none of them holds the reader up.
    ASSERT_TRUE(QFile::link(regular, dir.filePath("link.txt")));
    EXPECT_TRUE(readExchangeFile(dir.filePath("link.txt"), 10));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), dir.filePath("zero.txt")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("fifo.txt")).constData(), 0600), 0);
    for (const char* name : {"zero.txt", "fifo.txt", "."}) {
        why.clear();
        EXPECT_FALSE(readExchangeFile(dir.filePath(QString::fromLatin1(name)), 1 << 20, &why)) << name;
        EXPECT_EQ(why, QStringLiteral("não é um arquivo comum")) << name;
    }
    EXPECT_FALSE(readCp1252File(dir.filePath("zero.txt")));
    EXPECT_FALSE(readExchangeFile(dir.filePath("missing.txt"), 10, &why));
    EXPECT_TRUE(why.startsWith(QStringLiteral("não foi possível abrir o arquivo"))) << why.toStdString();

    // A message quotes at most the first line, cut, without control characters.
    EXPECT_EQ(firstLineForMessage(QStringLiteral("14/12/2026\r\n/etc/passwd\r\nroot:x")), QStringLiteral("14/12/2026"));
    EXPECT_EQ(firstLineForMessage(QString(100, u'x'), 10), QStringLiteral("xxxxxxxxxx..."));
    EXPECT_EQ(firstLineForMessage(QStringLiteral("a\tb\x1b")), QStringLiteral("a?b?"));
}

TEST(Fields, CopyAndTrimRules)
{
    struct Case {
        const char* line;
        int start, count;
        Trim trim;
        const char* expected;
    } cases[] = {
        {"0800  SPOT1   30", 1, 4, Trim::Both, "0800"},
        {"0800  SPOT1   30", 5, 8, Trim::Both, "SPOT1"},
        {"0800  SPOT1   30", 5, 8, Trim::None, "  SPOT1 "},
        {"0800  SPOT1   30", 5, 8, Trim::Right, "  SPOT1"},
        {"0800  SPOT1   30", 5, 8, Trim::Left, "SPOT1 "},
        {"0800  SPOT1   30", 15, 10, Trim::Both, "30"},   // clipped at the end
        {"0800", 9, 3, Trim::None, ""},                    // past the end
        {"0800", 0, 2, Trim::None, "08"},                  // before the start counts from 1
        {"0800", 2, 0, Trim::None, ""},
        {"\t x \x01", 1, 10, Trim::Both, "x"},             // control characters trimmed too
    };
    for (const auto& c : cases)
        EXPECT_EQ(field(QString::fromLatin1(c.line), c.start, c.count, c.trim), QString::fromLatin1(c.expected))
            << c.line << " " << c.start << "," << c.count;
    EXPECT_EQ(fixedWidth("abc", 5), "abc  ");
    EXPECT_EQ(fixedWidth("abcdef", 4), "abcd");
}

TEST(IniFile, CaseInsensitiveSectionsAndKeys)
{
    const auto ini = IniFile::parse(QStringLiteral("; comment\r\n[Drives]\r\nc = /srv/c \r\nD=/mnt/a=b\r\n"
                                                   "[Skin]\nSkin=Nenhum\n[drives]\nE=/e\n"));
    EXPECT_EQ(ini.value("DRIVES", "C"), "/srv/c");
    EXPECT_EQ(ini.value("drives", "d"), "/mnt/a=b");
    EXPECT_EQ(ini.value("Drives", "E"), "/e");
    EXPECT_EQ(ini.keys("Drives"), (QStringList{"c", "D", "E"}));
    EXPECT_EQ(ini.value("Skin", "Skin"), "Nenhum");
    EXPECT_EQ(ini.value("Skin", "Missing", "x"), "x");
    EXPECT_FALSE(ini.contains("Other", "Skin"));
    EXPECT_TRUE(IniFile::load("/nonexistent/x.ini").keys("Drives").isEmpty());
}

TEST(BrFormat, FixedFormsWhateverTheLocale)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(formatDate(QDate(2024, 3, 5)), "05/03/2024");
    EXPECT_EQ(formatTime(QTime(9, 5, 7)), "09:05:07");
    EXPECT_EQ(formatHourMinute(QTime(9, 5)), "09:05");
    EXPECT_EQ(formatDateTime(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59))), "31/12/2024 23:59:59");
    EXPECT_EQ(formatDecimal(1234.5, 2), "1234,50");
    EXPECT_EQ(formatDecimal(-0.001, 2), "0,00");
    EXPECT_EQ(formatDecimal(-2.5, 1), "-2,5");
    EXPECT_EQ(formatNumber(19.99), "19,99");
    EXPECT_EQ(formatNumber(20), "20");
    EXPECT_EQ(formatNumber(0.1 + 0.2), "0,3");
    EXPECT_EQ(weekdayName(6), QString::fromUtf16(u"Sábado"));
    EXPECT_EQ(monthName(3), QString::fromUtf16(u"Março"));
    EXPECT_TRUE(weekdayName(0).isEmpty());
    EXPECT_EQ(formatLongDate(QDate(2026, 3, 15)), QString::fromUtf16(u"Domingo, 15 de Março de 2026"));
    EXPECT_EQ(formatLongDate(QDate(2026, 12, 1)), QString::fromUtf16(u"Terça-feira, 1 de Dezembro de 2026"));
    EXPECT_TRUE(formatLongDate(QDate()).isEmpty());
    QLocale::setDefault(QLocale::c());
}

TEST(BrFormat, Parsing)
{
    EXPECT_EQ(parseDate("05/03/2024"), QDate(2024, 3, 5));
    EXPECT_EQ(parseDate(" 5/3/2024 "), QDate(2024, 3, 5));
    EXPECT_FALSE(parseDate("31/02/2024"));
    EXPECT_FALSE(parseDate("2024-03-05"));
    EXPECT_FALSE(parseDate("03/05/24"));
    EXPECT_EQ(parseTime("9:05"), QTime(9, 5));
    EXPECT_EQ(parseTime("23:59:59"), QTime(23, 59, 59));
    EXPECT_FALSE(parseTime("24:00"));
    EXPECT_FALSE(parseTime("12:60"));
    EXPECT_EQ(parseDateTime("01/01/2024 23:59:59"), QDateTime(QDate(2024, 1, 1), QTime(23, 59, 59)));
    EXPECT_EQ(parseDateTime("01/01/2024"), QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
    EXPECT_EQ(parseDecimal("12,5"), 12.5);
    EXPECT_EQ(parseDecimal("-0,25"), -0.25);
    EXPECT_EQ(parseDecimal(",5"), 0.5);
    EXPECT_EQ(parseDecimal("7"), 7.0);
    EXPECT_FALSE(parseDecimal("12.5"));
    EXPECT_FALSE(parseDecimal("1,2,3"));
    EXPECT_FALSE(parseDecimal(""));
}

TEST(Duration, TextsAndArithmetic)
{
    EXPECT_EQ(Duration::fromMmSs("03:25")->seconds(), 205);
    EXPECT_EQ(Duration::fromMmSs("3:05")->seconds(), 185);
    EXPECT_EQ(Duration::fromMmSs("125:00")->seconds(), 7500);
    EXPECT_FALSE(Duration::fromMmSs("03:60"));
    EXPECT_FALSE(Duration::fromMmSs("0325"));
    EXPECT_FALSE(Duration::fromMmSs(""));
    EXPECT_EQ(Duration::fromHhMmSs("00:03:25")->seconds(), 205);
    EXPECT_EQ(Duration::fromHhMmSs("25:00:01")->seconds(), 90001);
    EXPECT_FALSE(Duration::fromHhMmSs("00:60:00"));
    EXPECT_EQ(Duration::fromText("01:00:00")->seconds(), 3600);
    EXPECT_EQ(Duration::fromText("01:00")->seconds(), 60);

    // A block of three items: 03:25 + 00:30 + 04:10 = 00:08:05; less what aired.
    Duration total;
    for (const char* item : {"03:25", "00:30", "04:10"})
        total += *Duration::fromMmSs(item);
    EXPECT_EQ(total.toHhMmSs(), "00:08:05");
    EXPECT_EQ(total.toMmSs(), "08:05");
    EXPECT_EQ((total - Duration::fromSeconds(600)).toMmSs(), "-01:55");
    EXPECT_EQ(Duration::fromSeconds(100 * 60).toMmSs(), "100:00");
    EXPECT_EQ(Duration::fromSeconds(26 * 3600).toHhMmSs(), "26:00:00"); // not wrapped at a day
    EXPECT_LT(*Duration::fromMmSs("00:59"), *Duration::fromMmSs("01:00"));
}
