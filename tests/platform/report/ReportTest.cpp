// The report layer read back as a user sees it: the PDF through pdftotext and pdfinfo, the CSV
// as bytes.
#include "PdfText.h"
#include "TestDatabase.h"
#include "platform/app/FileDialogs.h"
#include "platform/app/Messages.h"
#include "platform/report/Preview.h"
#include "platform/report/Report.h"

#include <QFile>
#include <QImage>
#include "DiscoCheio.h"
#include <gtest/gtest.h>

using namespace tavro::report;

namespace {

// Midnight of the given day and month in 2026; the group key keeps only the date part, so every
// row of one day falls in one group.
QDateTime dia(int d, int m) { return QDateTime(QDate(2026, m, d), QTime(0, 0)); }

// 11 airings on 01/03 and 3 on 02/03, hours only.
std::unique_ptr<RowSource> airings()
{
    QList<QVariantList> rows;
    // The 11 rows of 01/03 get hours 10:00:00 to 10:10:00, with the minute padded to two digits;
    // for example, i = 7 gives "10:07:00".
    for (int i = 0; i < 11; ++i)
        rows << QVariantList{dia(1, 3), QStringLiteral("10:%1:00").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("D'Ávila; \"Ltda\"")};
    // The three rows of 02/03 are 23:59:50, 23:59:51 and 23:59:52; the last one is the CSV's final
    // line.
    for (int i = 0; i < 3; ++i)
        rows << QVariantList{dia(2, 3), QStringLiteral("23:59:5%1").arg(i), QStringLiteral("Loja")};
    // Each row's values follow the order of these column names, so IRR_DATA, IRR_HORA and
    // IRR_CLIENTE are positions 0, 1 and 2.
    return std::make_unique<ListRows>(QStringList{QStringLiteral("IRR_DATA"), QStringLiteral("IRR_HORA"),
                                                  QStringLiteral("IRR_CLIENTE")},
                                      rows);
}

// Hours nine across, a title tall enough that the second line of 01/03 goes to page 2.
Report proof(double titleHeight)
{
    Report r;
    r.layout.name = QStringLiteral("RP_Teste");
    // The callers tune this height to place page breaks; the page arithmetic is in the tests
    // below.
    r.layout.title.height = titleHeight;
    r.layout.title.items << label(QRectF(0, 0, 190, 8), QStringLiteral("COMPROVANTE DE IRRADIAÇÃO"), 12, true)
                         << image(QRectF(0, 10, 30, 20), [](const Context& c) { return c.text(QStringLiteral("LOGO")); });
    Group g;
    // The key is the ISO date, so the group changes when the day changes: 01/03 and 02/03 make two
    // groups.
    g.key = [](const Context& c) { return c.value(QStringLiteral("IRR_DATA")).toDate().toString(Qt::ISODate); };
    g.header.height = 7;
    g.header.items << computed(QRectF(0, 0, 80, 6), [](const Context& c) { return QStringLiteral("Data: ") + c.text(QStringLiteral("IRR_DATA")); });
    g.footer.height = 6;
    g.footer.items << computed(QRectF(0, 0, 80, 6), [](const Context& c) {
        // Group level 0 is the only group, so the footers read "No dia: 11" and "No dia: 3".
        return QStringLiteral("No dia: ") + QString::number(c.groupCount(0));
    });
    r.layout.groups << g;
    // With nine details across, 01/03 fills one line of 9 and a second of 2, and 02/03 fills one
    // line of 3; that gives the 9, 2, 3 that the first test expects.
    r.layout.across = 9;
    r.layout.detail.height = 5;
    r.layout.detail.items << field(QRectF(0, 0, 20, 5), QStringLiteral("IRR_HORA"));
    r.layout.summary.height = 8;
    r.layout.summary.items << computed(QRectF(0, 0, 190, 8), [](const Context& c) {
        // Counts every record of the report: 14 with airings(), and 0 with the empty source.
        return QStringLiteral("Total de Inserções: ") + QString::number(c.reportCount());
    });
    r.layout.pageFooter.height = 8;
    r.layout.pageFooter.items << computed(QRectF(0, 0, 60, 8), [](const Context& c) {
        return QStringLiteral("Página: ") + QString::number(c.pageNumber());
    });
    // CSV columns in this order: the first argument is the header and the second is the field read
    // for each row.
    r.layout.csv = {csvField(QStringLiteral("Data"), QStringLiteral("IRR_DATA")), csvField(QStringLiteral("Hora"), QStringLiteral("IRR_HORA")),
                    csvField(QStringLiteral("Cliente"), QStringLiteral("IRR_CLIENTE"))};
    // rows takes a function that builds a fresh source, not a list of rows; the tests replace it
    // with their own lambdas.
    r.rows = airings;
    r.printedAt = QDateTime(QDate(2026, 3, 3), QTime(9, 0));
    return r;
}

} // namespace

TEST(Report, HoursFlowNineAcrossWithGroupsCountersAndAPageBreakInsideAGroup)
{
    const QString pdf = tavro::test::scratchDir() + QStringLiteral("/proof.pdf");
    // 277 mm of page: title + group header + one line fill page 1 above the footer.
    Report r = proof(277 - 8 - 7 - 5);
    // The logo file does not exist; the render must still finish with no error.
    r.values.insert(QStringLiteral("LOGO"), tavro::test::scratchDir() + QStringLiteral("/missing.png"));
    QString error;
    const RenderStats s = writePdf(r, pdf, &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    // 11 + 3 rows read.
    EXPECT_EQ(s.records, 14);
    EXPECT_EQ(s.pages, 2);
    const QString text = tavro::test::pdfText(pdf);
    // One count of hours per printed line, in page order.
    EXPECT_EQ(tavro::test::timesPerLine(text), (QList<int>{9, 2, 3})) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("COMPROVANTE DE IRRADIAÇÃO")));
    EXPECT_TRUE(text.contains(QStringLiteral("Total de Inserções: 14")));
    EXPECT_TRUE(text.contains(QStringLiteral("No dia: 11")));
    EXPECT_TRUE(text.contains(QStringLiteral("No dia: 3")));
    EXPECT_TRUE(text.contains(QStringLiteral("Data: 01/03/2026")));
    EXPECT_TRUE(text.contains(QStringLiteral("Página: 2")));
    // The page break falls between the first and the second line of 01/03.
    const QStringList pages = text.split(QLatin1Char('\f'));
    ASSERT_GE(pages.size(), 2);
    EXPECT_EQ(tavro::test::timesPerLine(pages.at(0)), QList<int>{9});
    const QString info = tavro::test::pdfInfo(pdf);
    // The page count as pdfinfo prints it, followed by a newline, so a count such as 20 would not
    // match.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("(A4)"))) << info.toStdString();
}

TEST(Report, ALogoIsDrawnWhenItsFileIsAnImageAndSkippedOtherwise)
{
    const QString dir = tavro::test::scratchDir();
    // A real 40×20 PNG, so that one case has a file that decodes as an image.
    QImage img(40, 20, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(dir + QStringLiteral("/logo.png")));
    // A file that exists but holds text, not an image.
    QFile notImage(dir + QStringLiteral("/logo.txt"));
    ASSERT_TRUE(notImage.open(QIODevice::WriteOnly));
    notImage.write("not an image");
    notImage.close();
    struct Case { QString logo; bool drawn; };
    // Only the real PNG is drawn. The text file, a path absent on this host and an empty value
    // must all be skipped.
    for (const Case& c : {Case{dir + QStringLiteral("/logo.png"), true}, Case{dir + QStringLiteral("/logo.txt"), false},
                          Case{QStringLiteral("C:\\Logos\\radio.png"), false}, Case{QString(), false}}) {
        // A 30 mm title holds the logo, whose box runs from 10 to 30 mm.
        Report r = proof(30);
        r.values.insert(QStringLiteral("LOGO"), c.logo);
        const QString pdf = dir + QStringLiteral("/logo.pdf");
        QString error;
        writePdf(r, pdf, &error);
        ASSERT_TRUE(error.isEmpty());
        // pdfimages lists one line per embedded image, so any "image " means the logo went in.
        const QString list = tavro::test::pdfTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
        EXPECT_EQ(list.count(QStringLiteral("image ")) > 0, c.drawn) << c.logo.toStdString() << list.toStdString();
        // A skipped logo must not stop the rest of the report.
        EXPECT_TRUE(tavro::test::pdfText(pdf).contains(QStringLiteral("Total de Inserções: 14")));
    }
}

// An export over an older one on a full disk: refused with the reason, the older file read back
// whole (before, a small export left an empty file and was reported as written).
TEST(Report, AnExportOnAFullDiskKeepsTheOldFile)
{
    tavro::test::DiscoCheio disco(512);
    // The full-disk fixture cannot be set up everywhere; the test is skipped with its reason.
    if (!disco.ok())
        GTEST_SKIP() << disco.porque().toStdString();
    // The old content ends in CRLF and must come back byte for byte.
    const QByteArray antigo("relatorio antigo\r\n");
    for (const char* nome : {"proof.pdf", "proof.csv"}) {
        SCOPED_TRACE(nome);
        const QString alvo = disco.arquivo(QLatin1String(nome));
        disco.esvazia();
        QFile f(alvo);
        // The old file is written before the disk is filled, so it exists whole when the export is
        // tried.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(antigo) == antigo.size());
        f.close();
        ASSERT_TRUE(disco.enche());
        QString error;
        if (alvo.endsWith(QLatin1String(".pdf")))
            EXPECT_EQ(writePdf(proof(30), alvo, &error).pages, 0);
        else
            EXPECT_EQ(writeCsv(proof(30), alvo, &error), -1);
        // Only the reason, without the file name; the preview window adds the name, as the next
        // test shows.
        EXPECT_EQ(error, QStringLiteral("não há espaço livre no disco"));
        QFile lido(alvo);
        ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
        // The failed export must not have truncated or replaced the old bytes.
        EXPECT_EQ(lido.readAll(), antigo);
        // Only the target is in the folder: no partial or temporary file is left beside it.
        EXPECT_EQ(disco.nomes(), QStringList{QLatin1String(nome)});
        // Removed, so that the next format's pass starts without it.
        QFile::remove(alvo);
    }
}

// "Salvar PDF..." and "Salvar CSV..." refused on a full disk: the message names the file and why.
TEST(Report, ARefusedSaveNamesTheFileAndWhy)
{
    tavro::test::DiscoCheio disco(512);
    if (!disco.ok())
        GTEST_SKIP() << disco.porque().toStdString();
    tavro::app::RecordedFileDialogs dialogs;
    // The recorded dialogs and messages stand in for the real ones while these scope objects live.
    tavro::app::ScopedFileDialogs escopo(dialogs);
    tavro::app::RecordedMessages mensagens;
    tavro::app::ScopedMessages escopoMensagens(mensagens);
    // One window is reused for both formats.
    PreviewWindow janela(proof(30));
    for (const char* nome : {"Comprovante.pdf", "Comprovante.csv"}) {
        disco.esvazia();
        ASSERT_TRUE(disco.enche());
        // The save dialog's only answer is a path on the full disk.
        dialogs.answers = {disco.arquivo(QLatin1String(nome))};
        if (QLatin1String(nome).endsWith(QLatin1String(".pdf")))
            janela.savePdf();
        else
            janela.saveCsv();
        // value(0) yields an empty string when no message was shown, so the comparison fails
        // instead of indexing past the end.
        EXPECT_EQ(mensagens.texts().value(0),
                  QStringLiteral("Não foi possível gravar o arquivo %1: não há espaço livre no disco.").arg(QLatin1String(nome)));
        // Cleared, so the CSV pass finds its own message at index 0.
        mensagens.shown.clear();
    }
}

TEST(Report, CsvHoldsTheDetailRowsWithTheirGroupFieldsInUtf8WithABom)
{
    const QString csv = tavro::test::scratchDir() + QStringLiteral("/proof.csv");
    QString error;
    // The return value is the count of data rows written.
    EXPECT_EQ(writeCsv(proof(30), csv, &error), 14);
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The UTF-8 byte order mark.
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    // Lines end in CRLF; SkipEmptyParts drops the empty piece after the final CRLF.
    const QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // One header line plus 14 rows.
    ASSERT_EQ(lines.size(), 15);
    EXPECT_EQ(lines.at(0), QStringLiteral("Data;Hora;Cliente"));
    // The date prints as dd/MM/yyyy. The client, which holds ';' and '"', is wrapped in quotes
    // with its inner quotes doubled.
    EXPECT_EQ(lines.at(1), QStringLiteral("01/03/2026;10:00:00;\"D'Ávila; \"\"Ltda\"\"\""));
    EXPECT_EQ(lines.at(14), QStringLiteral("02/03/2026;23:59:52;Loja"));
}

TEST(Report, AnEmptyResultStillPrintsItsTitleAndAZeroTotal)
{
    Report r = proof(30);
    // A source with one column and no rows at all.
    r.rows = [] { return std::make_unique<ListRows>(QStringList{QStringLiteral("IRR_DATA")}, QList<QVariantList>{}); };
    const QString pdf = tavro::test::scratchDir() + QStringLiteral("/empty.pdf");
    const RenderStats s = writePdf(r, pdf);
    // With no records there is still one page, carrying the title and the summary.
    EXPECT_EQ(s.pages, 1);
    const QString text = tavro::test::pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("COMPROVANTE DE IRRADIAÇÃO")));
    EXPECT_TRUE(text.contains(QStringLiteral("Total de Inserções: 0")));
}

// "Salvar PDF..." asks through the file dialogs, proposing the layout's name; a name typed
// without an extension is saved as a PDF; a cancel writes nothing.
TEST(Report, SavePdfAsAsksForTheFileAndAddsTheExtension)
{
    tavro::app::RecordedFileDialogs dialogs;
    tavro::app::ScopedFileDialogs escopo(dialogs);
    const QString base = tavro::test::scratchDir() + QStringLiteral("/salvo");
    // The answers are used in order: a name without an extension for the first call, then an empty
    // answer, which is a cancel.
    dialogs.answers = {base, QString()};
    QString savedTo;
    EXPECT_TRUE(savePdfAs(proof(30), nullptr, &savedTo));
    // The extension is added to the typed name.
    EXPECT_EQ(savedTo, base + QStringLiteral(".pdf"));
    EXPECT_TRUE(tavro::test::pdfText(base + QStringLiteral(".pdf")).contains(QStringLiteral("Total de Inserções: 14")));
    // The empty answer makes savePdfAs return false and write nothing.
    EXPECT_FALSE(savePdfAs(proof(30), nullptr));
    ASSERT_EQ(dialogs.asked.size(), 2);
    EXPECT_EQ(dialogs.asked[0].kind, tavro::app::FileQuestion::Save);
    EXPECT_EQ(dialogs.asked[0].caption, QStringLiteral("Salvar PDF"));
    // The proposed name is the layout's name plus ".pdf".
    EXPECT_EQ(dialogs.asked[0].fileName, QStringLiteral("RP_Teste.pdf"));
    EXPECT_EQ(tavro::app::qtFilter(dialogs.asked[0].filter), QStringLiteral("Arquivos PDF (*.pdf)"));
}

TEST(Report, AGroupKeptTogetherStartsOnTheNextPageWhenItWouldBreak)
{
    // 3 rows on 01/03, 5 on 02/03, one a line: after 01/03 there is room for 02/03's header and
    // two lines only.
    auto linhas = [] {
        QList<QVariantList> rows;
        for (int i = 0; i < 3; ++i)
            rows << QVariantList{dia(1, 3), QStringLiteral("10:0%1:00").arg(i)};
        for (int i = 0; i < 5; ++i)
            rows << QVariantList{dia(2, 3), QStringLiteral("11:0%1:00").arg(i)};
        return std::make_unique<ListRows>(QStringList{QStringLiteral("IRR_DATA"), QStringLiteral("IRR_HORA")}, rows);
    };
    for (const bool junto : {false, true}) {
        // 277 - 8 - 28 - 20 = 221 mm of title. 01/03 takes 28 mm (header 7, three 5 mm lines,
        // footer 6), leaving 20 mm. 02/03's header and two lines take 17 mm, so a third line (22
        // mm) does not fit.
        Report r = proof(277 - 8 - 28 - 20);
        // One detail per line, so each row is one 5 mm line.
        r.layout.across = 1;
        // An empty summary takes no room at the end.
        r.layout.summary = Band{};
        r.layout.groups[0].keepTogether = junto;
        r.rows = linhas;
        // A separate file for each case.
        const QString pdf = tavro::test::scratchDir() + QStringLiteral("/junto%1.pdf").arg(junto);
        QString error;
        const RenderStats s = writePdf(r, pdf, &error);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        EXPECT_EQ(s.records, 8);
        const QStringList pages = tavro::test::pdfText(pdf).split(QLatin1Char('\f'));
        ASSERT_GE(pages.size(), 2);
        // Left free, 02/03 starts on page 1 with 11:00:00. Kept together, the whole group moves to
        // page 2.
        EXPECT_EQ(pages.at(0).contains(QStringLiteral("11:00:00")), !junto) << junto;
        // Kept together, all five of 02/03's hours are on page 2; otherwise 5 - 2 = 3 are left for
        // it.
        EXPECT_EQ(pages.at(1).count(QStringLiteral("11:0")), junto ? 5 : 3) << junto;
    }
}
