// The materials file and the music programme file: their columns, byte for byte in code page
// 1252, and the table each replaces on a real station database.
#include "TestDatabase.h"
#include "platform/db/Dataset.h"
#include "platform/text/Cp1252.h"
#include "shared/Materiais.h"
#include "shared/MediaPaths.h"
#include "shared/ProgramaMusical.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using tavro::db::Database;

namespace {

// A line with each value at its 1-based column.
QString linha(const QList<std::pair<int, QString>>& campos)
{
    QString l;
    for (const auto& [col, valor] : campos) {
        // Pads with spaces up to the column before the field. left() then cuts off anything
        // already past that point, so a later field overwrites the tail of an earlier, longer one;
        // for example, "abc" followed by {2, "X"} gives "aX". Fields therefore have to be given in
        // ascending column order.
        if (l.size() < col - 1)
            l += QString(col - 1 - l.size(), QLatin1Char(' '));
        l = l.left(col - 1) + valor;
    }
    return l;
}

QString material(const QString& codigo, const QString& titulo, const QString& tipo, const QString& diario = QStringLiteral("N"))
{
    // A complete materials line; the 16-character gap between the title at column 16 and the
    // extension at column 78 lets a long title run on without reaching the extension.
    return linha({{2, codigo}, {16, titulo}, {78, QStringLiteral("mp3")}, {109, tipo}, {113, QStringLiteral("CT-9")},
                  {125, QStringLiteral("Padaria Pão Quente")}, {187, QStringLiteral("00:30")},
                  {199, QStringLiteral("S")}, {204, diario}});
}

QByteArray arquivo(const QStringList& linhas)
{
    // Lines are joined with CR LF and encoded in code page 1252, so accented letters take one byte
    // each and the columns count bytes and letters alike.
    return tavro::text::toCp1252(tavro::text::joinLinesCrLf(linhas));
}

TEST(Materiais, ColumnsOfEachKindTrimmed)
{
    const QString titulo50 = QStringLiteral("CAMPANHA DE NATAL DO AÇOUGUE BOI BOM - LEVE 3 PAGUE 2");
    // The title has 53 letters, so left(50) really cuts it and the 50 letters still run past the
    // field's 45.
    ASSERT_EQ(titulo50.size(), 53);
    // The empty line stops the reading: "DEPOIS" after it is never read, which is why only four
    // materials come back.
    const QList<Material> m = LeMateriais(arquivo({
        material(QStringLiteral("SPOT01"), QStringLiteral("  Café Serrano  "), QStringLiteral("C")),
        linha({{2, QStringLiteral("SPOT02")}, {16, QStringLiteral("Loja Ótica")}, {78, QStringLiteral("wav")},
               {85, QStringLiteral("RAB00001")}, {97, QStringLiteral("TRI00001")}, {109, QStringLiteral("R")}}),
        material(QStringLiteral("TXT01"), titulo50.left(50), QStringLiteral("T"), QStringLiteral("S")),
        linha({{2, QStringLiteral("CURTO")}, {16, QStringLiteral("Só o título")}}),
        QString(),
        material(QStringLiteral("DEPOIS"), QStringLiteral("Nunca lido"), QStringLiteral("C")),
    }));
    ASSERT_EQ(m.size(), 4);
    EXPECT_EQ(m[0].dispositivo, "SPOT01");
    // The fields are trimmed, so the spaces around the title are gone.
    EXPECT_EQ(m[0].cliente, QStringLiteral("Café Serrano"));
    EXPECT_EQ(m[0].extensao, "mp3");
    EXPECT_EQ(m[0].tipo, "C");
    EXPECT_EQ(m[0].contrato, "CT-9");
    EXPECT_EQ(m[0].nomeCliente, QStringLiteral("Padaria Pão Quente"));
    EXPECT_EQ(m[0].tempo, "00:30");
    EXPECT_EQ(m[0].rotatividade, "S");
    EXPECT_EQ(m[0].diario, "N");
    // A line with nothing at the rabicho column gives an empty string.
    EXPECT_EQ(m[0].rabicho, QString());
    // A spot with its read-out complement and background track.
    EXPECT_EQ(m[1].tipo, "R");
    EXPECT_EQ(m[1].extensao, "wav");
    EXPECT_EQ(m[1].rabicho, "RAB00001");
    EXPECT_EQ(m[1].trilha, "TRI00001");
    EXPECT_EQ(m[1].cliente, QStringLiteral("Loja Ótica"));
    // A 50-character title overruns into the gap: the field keeps its 45.
    EXPECT_EQ(m[2].tipo, "T");
    // The field holds 45 letters from column 16; the five letters that run past it are dropped,
    // and the rest is trimmed.
    EXPECT_EQ(m[2].cliente, titulo50.left(45).trimmed());
    EXPECT_EQ(m[2].diario, "S");
    // A short line: the fields past its end are empty.
    EXPECT_EQ(m[3].cliente, QStringLiteral("Só o título"));
    // Fields that start after the line's end come back empty rather than failing.
    EXPECT_EQ(m[3].extensao, QString());
    EXPECT_EQ(m[3].tipo, QString());
    EXPECT_EQ(m[3].diario, QString());
}

TEST(ProgramaMusical, ColumnsCutToTheirWidthsNotTrimmed)
{
    const QList<ItemProgramaMusical> p = LeProgramaMusical(arquivo({
        linha({{13, QStringLiteral("10:30")}, {23, QStringLiteral("Asa Branca")}, {65, QStringLiteral("Luiz Gonzaga")},
               {107, QStringLiteral("DISCO12345")}, {119, QStringLiteral("FX123")}, {127, QStringLiteral("ESTANTE1")},
               {136, QStringLiteral("123456")}, {151, QStringLiteral("FORRÓ          ")}}),
        linha({{13, QStringLiteral("11:00")}, {23, QStringLiteral("Só título")}}),
        QString(),
        linha({{13, QStringLiteral("12:00")}, {23, QStringLiteral("Depois da linha vazia")}}),
    }));
    // The empty line ends the file here as well: the 12:00 line is never read.
    ASSERT_EQ(p.size(), 2);
    EXPECT_EQ(p[0].bloco, "10:30");
    // Unlike materials, the programme's fields keep their padding, so the title fills its full
    // 40-letter width.
    EXPECT_EQ(p[0].musica, QStringLiteral("Asa Branca").leftJustified(40));
    EXPECT_EQ(p[0].interprete, QStringLiteral("Luiz Gonzaga").leftJustified(40));
    // Each field is cut to its width: DISCO12345 keeps 8 letters, FX123 keeps 4, and 123456
    // becomes 12345.
    EXPECT_EQ(p[0].disco, "DISCO123");
    EXPECT_EQ(p[0].faixa, "FX12");
    EXPECT_EQ(p[0].local, "ESTANTE1");
    EXPECT_EQ(p[0].numeroLocal, "12345");
    // The trailing spaces of the genre are kept.
    EXPECT_EQ(p[0].genero, QStringLiteral("FORRÓ          "));
    // A short line: the title keeps what the line has, the rest is empty.
    EXPECT_EQ(p[1].musica, QStringLiteral("Só título"));
    EXPECT_EQ(p[1].interprete, QString());
    EXPECT_EQ(p[1].genero, QString());
}

class ImportaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test gets a station with its own database and folder; the import reads from its
        // "txt" folder, which is created here.
        station = tavro::test::makeStation(QStringLiteral("intercambio"));
        ASSERT_TRUE(db.open(station.database, tavro::db::Credentials{}));
        QDir(station.folder).mkpath(QStringLiteral("txt"));
    }
    MediaPaths paths() const { return MediaPaths::local(tavro::fs::PathMap(station.folder)); }
    QString txt(const QString& nome) const { return station.folder + QStringLiteral("/txt/") + nome; }
    void grava(const QString& nome, const QByteArray& bytes) const
    {
        QFile f(txt(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Returns the first column of every row as text, in query order.
    QStringList coluna(const QString& sql)
    {
        QStringList r;
        QSqlQuery q = db.exec(sql);
        while (q.next())
            r << q.value(0).toString();
        return r;
    }
    tavro::test::Station station;
    Database db{QStringLiteral("intercambio")};
};

TEST_F(ImportaTest, MateriaisReplacedThenKeptWithoutFileAndOnAnUnreadableOne)
{
    // The file's name in another case is still found.
    grava(QStringLiteral("MATERIAIS.TXT"), arquivo({material(QStringLiteral("OLD1"), QStringLiteral("Antigo"), QStringLiteral("C"))}));
    // The first import removes the file, so the next one, written with different capitalisation,
    // is a new file and is not the same one overwritten.
    ASSERT_TRUE(ImportaMateriais(db, paths()).importado());
    grava(QStringLiteral("Materiais.txt"),
          arquivo({material(QStringLiteral("SPOT01"), QStringLiteral("Café Serrano"), QStringLiteral("C")),
                   material(QStringLiteral("TXT01"), QStringLiteral("Aviso"), QStringLiteral("T"))}));
    const ImportacaoArquivo r = ImportaMateriais(db, paths());
    EXPECT_TRUE(r.importado());
    EXPECT_EQ(r.linhas, 2);
    EXPECT_TRUE(r.mensagem.isEmpty()) << r.mensagem.toStdString();
    // A successful import deletes the file it read.
    EXPECT_FALSE(QFile::exists(txt(QStringLiteral("Materiais.txt"))));
    const QStringList esperado{QStringLiteral("SPOT01|Café Serrano|C|Padaria Pão Quente"), QStringLiteral("TXT01|Aviso|T|Padaria Pão Quente")};
    const QString sql = QStringLiteral("SELECT MAT_DISPOSITIVO || '|' || MAT_CLIENTE || '|' || MAT_TIPO || '|' || MAT_NOMECLIENTE "
                                       "FROM TB_MATERIAIS ORDER BY MAT_CODIGO");
    EXPECT_EQ(coluna(sql), esperado);
    // Only two codes remain, so OLD1 was replaced and not kept alongside the new rows.
    EXPECT_EQ(coluna(QStringLiteral("SELECT COUNT(DISTINCT MAT_CODIGO) FROM TB_MATERIAIS")), QStringList{"2"});

    // Opened again with no file: the same rows.
    EXPECT_EQ(ImportaMateriais(db, paths()).resultado, ImportacaoArquivo::Resultado::SemArquivo);
    EXPECT_EQ(coluna(sql), esperado);

    // A file that cannot be read (here: larger than any materials list): the old rows and the
    // file stay, and the message says so.
    grava(QStringLiteral("Materiais.txt"), QByteArray(kMaxArquivoIntercambio + 1, 'x'));
    // One byte over kMaxArquivoIntercambio is enough to make the file unreadable; in that case the
    // file is kept and the table is left untouched.
    const ImportacaoArquivo ilegivel = ImportaMateriais(db, paths());
    EXPECT_EQ(ilegivel.resultado, ImportacaoArquivo::Resultado::Ilegivel);
    EXPECT_TRUE(ilegivel.mensagem.contains(QStringLiteral("Materiais.txt"))) << ilegivel.mensagem.toStdString();
    EXPECT_TRUE(QFile::exists(txt(QStringLiteral("Materiais.txt"))));
    EXPECT_EQ(coluna(sql), esperado);
}

TEST_F(ImportaTest, EmptyFilesEmptyTheTableAndGo)
{
    grava(QStringLiteral("Materiais.txt"), arquivo({material(QStringLiteral("SPOT01"), QStringLiteral("X"), QStringLiteral("C"))}));
    ASSERT_TRUE(ImportaMateriais(db, paths()).importado());
    const QDate hoje(2026, 3, 7);
    // The programme file's name is built from today's day and then month; the name "Prm0603" in
    // the next test is ignored for the same date.
    grava(QStringLiteral("Prm0703.txt"), arquivo({linha({{13, QStringLiteral("10:30")}, {23, QStringLiteral("Asa Branca")}})}));
    ASSERT_TRUE(ImportaProgramaMusical(db, paths(), hoje).importado());
    // Empty files, and one whose first line is empty.
    grava(QStringLiteral("Materiais.txt"), QByteArray());
    // The file starts with an empty line, which ends the reading straight away, so nothing after
    // it is imported.
    grava(QStringLiteral("Prm0703.txt"), QByteArray("\r\nlinha depois da vazia\r\n"));
    const ImportacaoArquivo m = ImportaMateriais(db, paths());
    const ImportacaoArquivo p = ImportaProgramaMusical(db, paths(), hoje);
    EXPECT_TRUE(m.importado() && m.mensagem.isEmpty());
    EXPECT_TRUE(p.importado() && p.mensagem.isEmpty());
    // An empty file empties the table, counts as imported, and is deleted like any other.
    EXPECT_EQ(coluna(QStringLiteral("SELECT COUNT(*) FROM TB_MATERIAIS")), QStringList{"0"});
    EXPECT_EQ(coluna(QStringLiteral("SELECT COUNT(*) FROM TB_PROGRAMAMUSICAL")), QStringList{"0"});
    EXPECT_FALSE(QFile::exists(txt(QStringLiteral("Materiais.txt"))));
    EXPECT_FALSE(QFile::exists(txt(QStringLiteral("Prm0703.txt"))));
}

TEST_F(ImportaTest, ProgrammeOfTodayReplacedWithItsBlanksAndASecondPressChangesNothing)
{
    const QDate hoje(2026, 3, 7);
    // This row stands in for an earlier programme; after the import the table holds only the
    // file's rows.
    db.exec(QStringLiteral("INSERT INTO TB_PROGRAMAMUSICAL (PRM_BREAK, PRM_MUSICA) VALUES ('09:00', 'Velha')"));
    // Yesterday's file is not today's.
    grava(QStringLiteral("Prm0603.txt"), arquivo({linha({{13, QStringLiteral("08:00")}, {23, QStringLiteral("Ontem")}})}));
    // A name in lower case with an upper-case extension is still found.
    grava(QStringLiteral("prm0703.TXT"),
          arquivo({linha({{13, QStringLiteral("10:30")}, {23, QStringLiteral("Asa Branca")}, {65, QStringLiteral("Luiz Gonzaga")},
                          {107, QStringLiteral("DISCO12345")}, {119, QStringLiteral("FX123")}, {136, QStringLiteral("123456")},
                          {151, QStringLiteral("FORRÓ")}}),
                   linha({{13, QStringLiteral("10:30")}, {23, QStringLiteral("Xote")}})}));
    const ImportacaoArquivo r = ImportaProgramaMusical(db, paths(), hoje);
    ASSERT_TRUE(r.importado()) << r.mensagem.toStdString();
    EXPECT_EQ(r.linhas, 2);
    const QString sql = QStringLiteral("SELECT PRM_BREAK || '|' || PRM_MUSICA || '|' || COALESCE(PRM_DISCO, '-') || '|' || "
                                       "COALESCE(PRM_FAIXA, '-') || '|' || COALESCE(PRM_NUMEROLOCAL, '-') || '|' || "
                                       "COALESCE(PRM_GENERO, '-') FROM TB_PROGRAMAMUSICAL ORDER BY PRM_CODIGO");
    // Blank fields are stored as NULL, which the COALESCE turns into '-'; the first title is
    // stored padded to 40 letters and the short second one is not.
    const QStringList esperado{QStringLiteral("10:30|") + QStringLiteral("Asa Branca").leftJustified(40)
                                   + QStringLiteral("|DISCO123|FX12|12345|FORRÓ"),
                               QStringLiteral("10:30|Xote|-|-|-|-")};
    EXPECT_EQ(coluna(sql), esperado);
    EXPECT_FALSE(QFile::exists(txt(QStringLiteral("prm0703.TXT"))));
    EXPECT_TRUE(QFile::exists(txt(QStringLiteral("Prm0603.txt"))));

    // The second press: no file, nothing changes, nothing to say.
    const ImportacaoArquivo segunda = ImportaProgramaMusical(db, paths(), hoje);
    // Once the file has been removed, pressing again finds nothing to import, returns no message
    // and leaves the rows as they were.
    EXPECT_EQ(segunda.resultado, ImportacaoArquivo::Resultado::SemArquivo);
    EXPECT_TRUE(segunda.mensagem.isEmpty());
    EXPECT_EQ(coluna(sql), esperado);
}

TEST_F(ImportaTest, SearchBindsTheTypedTextAndUpperCasesAccentsLikeTheColumn)
{
    // The titles include a quote, LIKE's _ and % wildcards, and accented letters, so the cases
    // below test both the binding and the case folding.
    for (const char* titulo : {"Café Serrano", "CAFETERIA CENTRAL", "Bar d'Alva", "Loja X_Y", "Loja XaY", "100% Algodão",
                               "Açaí da Praia"})
        db.exec(QStringLiteral("INSERT INTO TB_MATERIAIS (MAT_CODIGO, MAT_CLIENTE) VALUES (GEN_ID(GEN_MATERIAIS, 1), :C)"),
                {{"C", QString::fromUtf8(titulo)}});
    // A single dataset is reused for every search, so each call to FiltraMateriais must replace
    // the previous filter rather than add to it.
    tavro::db::Dataset q(db, QStringLiteral("Q_Materiais"));
    auto achados = [&](const QString& texto) {
        FiltraMateriais(q, texto);
        QStringList r;
        for (q.first(); !q.eof(); q.next())
            r << q.asString(QStringLiteral("MAT_CLIENTE"));
        r.sort();
        return r;
    };
    const struct {
        QString texto;
        QStringList esperado;
    } casos[] = {
        {QStringLiteral("caf"), {QStringLiteral("CAFETERIA CENTRAL"), QStringLiteral("Café Serrano")}},
        {QStringLiteral("café"), {QStringLiteral("Café Serrano")}},
        {QStringLiteral("CAFÉ"), {QStringLiteral("Café Serrano")}},
        {QStringLiteral("d'a"), {QStringLiteral("Bar d'Alva")}},
        {QStringLiteral("x_y"), {QStringLiteral("Loja X_Y")}},
        {QStringLiteral("%"), {QStringLiteral("100% Algodão")}},
        {QStringLiteral("açaí"), {QStringLiteral("Açaí da Praia")}},
        {QStringLiteral("\\"), {}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(achados(c.texto), c.esperado) << c.texto.toStdString();
    // An empty text matches all seven rows; ReabreMateriais then opens the list unfiltered, again
    // with all seven.
    EXPECT_EQ(achados(QString()).size(), 7);
    ReabreMateriais(q);
    EXPECT_EQ(q.recordCount(), 7);
}

TEST(Materiais, BoxUpperCaseOneLetterForOne)
{
    // Each letter maps to exactly one letter, so ß stays ß instead of becoming two letters, and
    // the text keeps its length to line up with the column's upper case.
    EXPECT_EQ(MaiusculasDoBanco(QStringLiteral("café ação ß ÿ")), QStringLiteral("CAFÉ AÇÃO ß Ÿ"));
}

} // namespace
