// The play-list file byte for byte, and its reading.
#include "QtPrint.h"
#include "shared/ListaPla.h"

#include <gtest/gtest.h>

namespace {

// Fills only the fields the tests set; the rest keep their defaults, so the 250-column field
// between the name and the order is blank in the golden line.
ItemPla exemplo()
{
    ItemPla i;
    i.dispositivo = QStringLiteral("00123");
    i.drive = QStringLiteral("D:");
    i.extensao = QStringLiteral("mp3");
    i.interprete = QStringLiteral("GRUPO SOL");
    i.nome = QStringLiteral("NOITE CLARA");
    i.ordem = QStringLiteral("1");
    i.tempo = QStringLiteral("03:45");
    i.tipo = QStringLiteral("M");
    i.compositor = QStringLiteral("R. MONTE");
    i.musCodigo = QStringLiteral("57");
    return i;
}

TEST(ListaPla, GoldenLineOf446Bytes)
{
    // Each value is padded with spaces to its field width and preceded by one separator space. The
    // widths are 8 for the device, 2 for the drive, 3 for the extension, 45 for the performer, 45
    // for the name, 250 blank, 15 for the order, 5 for the time, 1 for the kind, 45 for the
    // composer and 15 for the song code. With CR LF that sums to 446, so the order starts at byte
    // 359 and the song code at byte 429.
    QByteArray esperado = "00123" + QByteArray(3, ' ') + " D: mp3 GRUPO SOL" + QByteArray(36, ' ') + " NOITE CLARA"
                          + QByteArray(34, ' ') + " " + QByteArray(250, ' ') + " 1" + QByteArray(14, ' ')
                          + " 03:45 M R. MONTE" + QByteArray(37, ' ') + " 57" + QByteArray(13, ' ') + "\r\n";
    ASSERT_EQ(esperado.size(), 446);
    const QByteArray gravado = GravaPla({exemplo()});
    EXPECT_EQ(gravado, esperado);
    const LeituraPla lida = LePla(gravado);
    ASSERT_TRUE(lida.ok());
    ASSERT_EQ(lida.itens.size(), 1);
    // The title joins the name and the performer with " - ".
    EXPECT_EQ(TituloPla(lida.itens[0]), QStringLiteral("NOITE CLARA - GRUPO SOL"));
    EXPECT_EQ(CodigoMusicaPla(lida.itens[0]), 57);
    EXPECT_DOUBLE_EQ(OrdemPla(lida.itens[0]), 1);
    EXPECT_EQ(lida.itens[0].drive, QStringLiteral("D:"));
}

TEST(ListaPla, ReadingStopsAtAnEmptyLineAndShortLinesGiveEmptyFields)
{
    ItemPla b = exemplo();
    // With the performer empty, the title read back is the name alone.
    b.interprete.clear();
    b.nome = QStringLiteral("AÇÃO E REAÇÃO");
    // A comma is the decimal mark, so this order reads back as 2.99.
    b.ordem = QStringLiteral("2,99");
    b.musCodigo.clear();
    // A line that ends right after its order: the fields after it are empty.
    const QByteArray curta = "00999    D:" + QByteArray(359 - 11, ' ') + "3\r\n";
    // Reading stops at the lone "\r\n" after the short line, so the item written after it is never
    // read and three items come back.
    const QByteArray arquivo = GravaPla({exemplo(), b}) + curta + "\r\n" + GravaPla({exemplo()});
    const LeituraPla r = LePla(arquivo);
    ASSERT_TRUE(r.ok()) << r.erro.toStdString();
    ASSERT_EQ(r.itens.size(), 3);
    EXPECT_EQ(TituloPla(r.itens[1]), QStringLiteral("AÇÃO E REAÇÃO"));
    EXPECT_DOUBLE_EQ(OrdemPla(r.itens[1]), 2.99);
    // An empty song code reads as zero.
    EXPECT_FALSE(CodigoMusicaPla(r.itens[1]));
    EXPECT_EQ(r.itens[2].dispositivo, QStringLiteral("00999"));
    EXPECT_EQ(r.itens[2].drive, QStringLiteral("D:"));
    EXPECT_EQ(r.itens[2].nome, QString());
    EXPECT_EQ(r.itens[2].tipo, QString());
}

TEST(ListaPla, ABadOrderOrSongCodeRejectsTheWholeFile)
{
    ItemPla ruim = exemplo();
    ruim.ordem = QStringLiteral("x");
    LeituraPla r = LePla(GravaPla({exemplo(), ruim}));
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.linhaComErro, 2);
    EXPECT_TRUE(r.itens.isEmpty());
    ruim = exemplo();
    ruim.musCodigo = QStringLiteral("5a");
    r = LePla(GravaPla({ruim}));
    EXPECT_EQ(r.linhaComErro, 1);
    // A path that cannot be opened fails too.
    EXPECT_FALSE(LeArquivoPla(QStringLiteral("/nao/existe.pla")).ok());
}

TEST(ListaPla, TheEditorReadsALineTooShortForItsOrderAndStillRefusesWhatIsNoNumber)
{
    // Cut after the drive, after the full name, and one column before the order.
    const QByteArray linha = LinhaPla(exemplo()).toLatin1();
    struct Caso { const char* que; QByteArray conteudo; int linhaComErro; };
    const Caso casos[] = {
        {"a line ending after its drive", "00999    D:\r\n", 0},
        {"a line ending after its full name", linha.left(358) + "\r\n", 0},
        {"a line ending right before its order", linha.left(359) + "\r\n", 0},
        {"an order that is no number", linha.left(359) + " x\r\n", 1},
        {"a song code that is no number", linha.left(429) + " 5a\r\n", 1},
    };
    for (const Caso& c : casos) {
        const LeituraPla r = LePla(GravaPla({exemplo()}) + c.conteudo, OrdemDasLinhas::Renumerada);
        // A successful read reports 0 as linhaComErro.
        EXPECT_EQ(r.linhaComErro, c.linhaComErro ? 2 : 0) << c.que << ": " << r.erro.toStdString();
        if (c.linhaComErro) {
            EXPECT_TRUE(r.itens.isEmpty()) << c.que;
            continue;
        }
        ASSERT_EQ(r.itens.size(), 2) << c.que;
        const ItemPla& curta = r.itens.at(1);
        EXPECT_TRUE(curta.ordem.isEmpty()) << c.que;
        EXPECT_TRUE(curta.tempo.isEmpty()) << c.que;
        EXPECT_TRUE(curta.tipo.isEmpty()) << c.que;
        EXPECT_TRUE(curta.compositor.isEmpty()) << c.que;
        EXPECT_FALSE(CodigoMusicaPla(curta)) << c.que;
        EXPECT_EQ(curta.drive, QStringLiteral("D:")) << c.que;
    }
    // The player keeps the file's order, so it still refuses a line without one.
    EXPECT_EQ(LePla(GravaPla({exemplo()}) + "00999    D:\r\n").linhaComErro, 2);
}

TEST(ListaPla, TheNameFieldKeepsHyphensAndOtherKinds)
{
    struct Caso { const char* tipo; const char* titulo; const char* interprete; const char* campo; };
    const Caso casos[] = {
        {"M", "NOITE CLARA - GRUPO SOL", "GRUPO SOL", "NOITE CLARA"},
        {"M", "ROCK-N-ROLL - GRUPO SOL", "GRUPO SOL", "ROCK-N-ROLL"},
        {"M", "SEM INTERPRETE", "", "SEM INTERPRETE"},
        {"V", "HORA CERTA", "", "HORA CERTA"},
        {"E", "Gravação - Entrevista", "", "Gravação - Entrevista"},
        {"", "= = = = = = = = PAUSA = = = = = = = =", "", "= = = = = = = = PAUSA = = = = = = = ="},
    };
    // The cases show the performer suffix dropped from a song title. Hyphens inside the name, a
    // title with no performer and the pause marker stay as given.
    for (const Caso& c : casos)
        EXPECT_EQ(CampoNomePla(QString::fromLatin1(c.tipo), QString::fromUtf8(c.titulo), QString::fromLatin1(c.interprete)),
                  QString::fromUtf8(c.campo)) << c.titulo;
    // Trailing blanks are dropped before the text is padded with the fill character, and longer
    // text is cut. So "abc   " at width 5 gives "abc..", and "abcdefg" at width 3 gives "abc".
    EXPECT_EQ(CompletaTexto(QStringLiteral("abc   "), QLatin1Char('.'), 5), QStringLiteral("abc.."));
    EXPECT_EQ(CompletaTexto(QStringLiteral("abcdefg"), QLatin1Char(' '), 3), QStringLiteral("abc"));
}

TEST(ListaPla, TextThatIsNoPlayListIsAConversionErrorNotNamelessRows)
{
    struct Caso { const char* que; QByteArray conteudo; int linha; };
    const Caso casos[] = {
        {"two lines of text", "not a play list\r\nfoo bar\r\n", 1},
        {"a good line, then a line without its order", GravaPla({exemplo()}) + "foo bar\r\n", 2},
    };
    for (const Caso& c : casos) {
        // In the default mode, text without the order field fails at its first such line with the
        // "sem a ordem do item" message, instead of giving items with empty names.
        const LeituraPla r = LePla(c.conteudo);
        EXPECT_EQ(r.linhaComErro, c.linha) << c.que;
        EXPECT_TRUE(r.itens.isEmpty()) << c.que;
        EXPECT_EQ(r.erro, QStringLiteral("linha %1: sem a ordem do item").arg(c.linha)) << c.que;
    }
    // A device in place of a file fails as well.
    EXPECT_FALSE(LeArquivoPla(QStringLiteral("/dev/zero")).ok());
    // A list written by a UTF-8 editor with its byte-order mark reads as the same list.
    const LeituraPla bom = LePla("\xEF\xBB\xBF" + GravaPla({exemplo()}));
    ASSERT_TRUE(bom.ok()) << bom.erro.toStdString();
    EXPECT_EQ(bom.itens.at(0).dispositivo, exemplo().dispositivo);
    // A list that claims UTF-8 and is not (a code-page "ç" after the mark) is refused whole.
    const LeituraPla falsa = LePla("\xEF\xBB\xBF" + GravaPla({exemplo()}) + "Can\xe7\xe3o\r\n");
    EXPECT_EQ(falsa.linhaComErro, -1);
    EXPECT_TRUE(falsa.itens.isEmpty());
    EXPECT_EQ(falsa.erro, QStringLiteral("texto UTF-8 inválido"));
}

} // namespace
