// The rundown file of a block, byte for byte as the traffic system writes it.
#include "QtPrint.h"
#include "shared/Roteiro.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <gtest/gtest.h>

namespace {

// A line with each value at its 1-based column.
QByteArray linha(const QList<std::pair<int, QString>>& campos)
{
    // Walks the values in the given order. It pads with spaces up to each column, or cuts the text
    // back to the column when an earlier value ran past it, so a later value overwrites. The
    // result is encoded in code page 1252, one byte per character.
    QString l;
    for (const auto& [col, valor] : campos) {
        if (l.size() < col - 1)
            l += QString(col - 1 - l.size(), QLatin1Char(' '));
        l = l.left(col - 1) + valor;
    }
    return QStringEncoder("windows-1252")(l);
}

// Places one full item: block at 1, device at 13, title at 27, extension at 89, kind at 132, order
// at 136, contract at 144, client name at 156 and time at 218, then two one-letter flags at 230
// and 235.
QByteArray item(const char* bloco, const char* codigo, const QString& titulo, const char* tipo, const char* ordem)
{
    return linha({{1, QString::fromLatin1(bloco)}, {13, QString::fromLatin1(codigo)}, {27, titulo},
                  {89, QStringLiteral("mp3")}, {132, QString::fromLatin1(tipo)}, {136, QString::fromLatin1(ordem)},
                  {144, QStringLiteral("CT-77")}, {156, QStringLiteral("Açougue Boi Bom")}, {218, QStringLiteral("00:30")},
                  {230, QStringLiteral("S")}, {235, QStringLiteral("N")}});
}

TEST(Roteiro, FieldsAtTheirColumnsTrimmedInCodePage1252)
{
    // "Ç" and "Ú" become single bytes in code page 1252 and must come back as the same letters.
    QByteArray f = item("10:15", "SPOT1", QStringLiteral("CAMPANHA DO AÇÚCAR"), "C", "1") + "\r\n";
    // The padded values and " T " at column 131 check that fields are trimmed. This line ends at
    // its order, so its time field is empty.
    f += linha({{1, QStringLiteral("10:15")}, {13, QStringLiteral("  TXT01    ")}, {27, QStringLiteral("Aviso")},
                {96, QStringLiteral("RAB1")}, {120, QStringLiteral("TRILHA")}, {131, QStringLiteral(" T ")},
                {136, QStringLiteral("  2,5  ")}}) + "\r\n";
    const LeituraRoteiro r = LeRoteiro(f);
    ASSERT_TRUE(r.ok()) << r.erro.toStdString();
    ASSERT_EQ(r.itens.size(), 2);
    const ItemRoteiro& a = r.itens[0];
    EXPECT_EQ(a.bloco, "10:15");
    EXPECT_EQ(a.dispositivo, "SPOT1");
    EXPECT_EQ(a.cliente, QStringLiteral("CAMPANHA DO AÇÚCAR"));
    EXPECT_EQ(a.extensao, "mp3");
    EXPECT_EQ(a.tipo, "C");
    // Order "1" reads as 10, because orders are multiplied by ten.
    EXPECT_DOUBLE_EQ(a.ordem, 10);
    EXPECT_EQ(a.contrato, "CT-77");
    EXPECT_EQ(a.nomeCliente, QStringLiteral("Açougue Boi Bom"));
    EXPECT_EQ(a.tempo, "00:30");
    EXPECT_EQ(a.rotatividade, "S");
    EXPECT_EQ(a.diario, "N");
    const ItemRoteiro& b = r.itens[1];
    EXPECT_EQ(b.bloco, "10:15");
    EXPECT_EQ(b.dispositivo, "TXT01");
    EXPECT_EQ(b.rabicho, "RAB1");
    EXPECT_EQ(b.trilha, "TRILHA");
    EXPECT_EQ(b.tipo, "T");
    // "2,5" uses a comma as the decimal mark and gives 25.
    EXPECT_DOUBLE_EQ(b.ordem, 25);
    EXPECT_EQ(b.tempo, QString());
}

TEST(Roteiro, OrdersAreTimesTenAndAnEmptyLineEndsTheReading)
{
    QByteArray f;
    for (const char* o : {"1", "2", "2", "3"})
        f += item("08:00", "S", QStringLiteral("x"), "C", o) + "\r\n";
    // The empty line ends the reading, so the "DEPOIS" item is ignored.
    f += "\r\n" + item("08:00", "DEPOIS", QStringLiteral("ignorado"), "C", "4") + "\r\n";
    const LeituraRoteiro r = LeRoteiro(f);
    ASSERT_TRUE(r.ok());
    QList<double> ordens;
    for (const ItemRoteiro& i : r.itens)
        ordens << i.ordem;
    EXPECT_EQ(ordens, (QList<double>{10, 20, 20, 30}));

    // A leading empty line gives no items, and empty input is still a successful read.
    EXPECT_TRUE(LeRoteiro("\r\n" + item("08:00", "S", QStringLiteral("x"), "C", "1")).itens.isEmpty());
    EXPECT_TRUE(LeRoteiro(QByteArray()).ok());
}

TEST(Roteiro, ABadLineFailsTheWholeFileAndNamesIt)
{
    struct Caso { const char* que; QByteArray linha; };
    const Caso casos[] = {
        {"short line: no order", linha({{1, QStringLiteral("08:00")}, {13, QStringLiteral("CURTA")}})},
        {"order is not a number", item("08:00", "S", QStringLiteral("x"), "C", "1a")},
        {"a point is not the decimal mark", item("08:00", "S", QStringLiteral("x"), "C", "2.5")},
    };
    for (const Caso& c : casos) {
        const QByteArray f = item("08:00", "BOA", QStringLiteral("x"), "C", "1") + "\r\n" + c.linha + "\r\n";
        const LeituraRoteiro r = LeRoteiro(f);
        EXPECT_FALSE(r.ok()) << c.que;
        EXPECT_EQ(r.linhaComErro, 2) << c.que;
        EXPECT_TRUE(r.itens.isEmpty()) << c.que;
        EXPECT_TRUE(r.erro.contains(QStringLiteral("linha 2"))) << c.que;
    }
    // A 200-character line fills up to the client's name and leaves the later fields empty.
    QByteArray longa = item("08:00", "S", QStringLiteral("x"), "C", "1").left(200);
    const LeituraRoteiro r = LeRoteiro(longa);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.itens[0].nomeCliente, QStringLiteral("Açougue Boi Bom"));
    EXPECT_EQ(r.itens[0].tempo, QString());
    EXPECT_FALSE(LeArquivoRoteiro(QStringLiteral("/nao/existe.txt")).ok());
}

TEST(Roteiro, AByteOrderMarkOrCrCrLfMovesNoItem)
{
    const QByteArray a = item("12:00", "SPOT1", QStringLiteral("x"), "C", "1");
    const QByteArray b = item("12:00", "SPOT2", QStringLiteral("y"), "C", "2");
    // The mark says UTF-8: the same lines written by a UTF-8 editor ("ç" in two bytes).
    auto utf8 = [](const QByteArray& cp1252) {
        // Decodes the code-page bytes and re-encodes them as UTF-8, so "ç" takes two bytes.
        return QString(QStringDecoder("windows-1252")(cp1252)).toUtf8();
    };
    // A mark followed by UTF-8 and lines ended by CR CR LF must both give the same two items with
    // the same fields.
    for (const QByteArray& f : {QByteArray("\xEF\xBB\xBF") + utf8(a) + "\r\n" + utf8(b) + "\r\n", a + "\r\r\n" + b + "\r\r\n"}) {
        const LeituraRoteiro r = LeRoteiro(f);
        ASSERT_TRUE(r.ok()) << r.erro.toStdString();
        ASSERT_EQ(r.itens.size(), 2);
        EXPECT_EQ(r.itens[0].bloco, QStringLiteral("12:00"));
        EXPECT_EQ(r.itens[1].dispositivo, QStringLiteral("SPOT2"));
        EXPECT_EQ(r.itens[1].nomeCliente, QStringLiteral("Açougue Boi Bom"));
    }
    // A rundown that claims UTF-8 and is not is refused whole, not read in the code page.
    const LeituraRoteiro falsa = LeRoteiro(QByteArray("\xEF\xBB\xBF") + a + "\r\n" + b + "\r\n");
    EXPECT_EQ(falsa.linhaComErro, -1);
    EXPECT_TRUE(falsa.itens.isEmpty());
    EXPECT_EQ(falsa.erro, QStringLiteral("texto UTF-8 inválido"));
    // A device in the file's place is refused without being read.
    const LeituraRoteiro zero = LeArquivoRoteiro(QStringLiteral("/dev/zero"));
    EXPECT_FALSE(zero.ok());
    EXPECT_TRUE(zero.erro.endsWith(QStringLiteral("não é um arquivo comum"))) << zero.erro.toStdString();
}

} // namespace
