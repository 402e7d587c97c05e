// The music list saved by the announcer as a play list, byte for byte in code page 1252, read
// back to the same titles and orders; an empty list, a read-only target and a missing folder.
// Files from outside the catalogues into the music list: their order, titles and paths.
#include "DiscoCheio.h"
#include "NucleoDeTeste.h"
#include "platform/fs/PathMap.h"
#include "platform/text/Cp1252.h"

#include <QFile>
#include <QSqlQuery>

namespace {

// Fixture for saving and loading the music list; each test builds its rows straight into TB_AREA
// through linha, so the list's state is exactly what the test inserted.
class SalvaListaTest : public NucleoDeTeste {
protected:
    void SetUp() override
    {
        inicia(QStringLiteral("salva_lista"), QTime(9, 0));
        // Points TAVRO_HOME at this station's folder; the failure tests later read Erros.log from
        // that same folder.
        qputenv("TAVRO_HOME", station.folder.toLocal8Bit());
        QDir().mkpath(station.folder + QStringLiteral("/Listas"));
    }
    void TearDown() override
    {
        // Cleared before the base teardown so the variable does not reach the next test.
        qunsetenv("TAVRO_HOME");
        NucleoDeTeste::TearDown();
    }
    // Inserts one TB_AREA row under key c; the key goes in as :C, replacing any C in v, and the
    // other values are bound by their placeholder names.
    void linha(int c, const QVariantMap& v)
    {
        QVariantMap p = v;
        p.insert(QStringLiteral("C"), c);
        db.exec(QStringLiteral("INSERT INTO TB_AREA (ARE_CODIGO, ARE_DISPOSITIVO, ARE_DRIVE, ARE_EXTENSAO, ARE_INTERPRETE, "
                               "ARE_NOME, ARE_NOMECOMPLETO, ARE_ORDEM, ARE_TEMPO, ARE_TIPO, ARE_COMPOSITOR, MUS_CODIGO) "
                               "VALUES (:C, :DI, :DR, :EX, :IN, :NO, :NC, :OR, :TE, :TI, :CO, :MU)"),
                p);
    }
    QByteArray le(const QString& p)
    {
        QFile f(p);
        // A file that cannot be opened reads as "<missing>", so it never equals the expected
        // contents, not even an empty QByteArray.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // (title, order) of the music list in its order.
    QList<std::pair<QString, double>> area()
    {
        QList<std::pair<QString, double>> l;
        // Rows of equal order come out with the higher ARE_CODIGO first.
        QSqlQuery q = db.exec(QStringLiteral("SELECT ARE_NOME, ARE_ORDEM FROM TB_AREA ORDER BY ARE_ORDEM, ARE_CODIGO DESC"));
        while (q.next())
            l.append({q.value(0).toString(), q.value(1).toDouble()});
        return l;
    }
};

// A field as the layout has it: trailing blanks off, cut or padded to its width.
QString f(const QString& t, int largura)
{
    // Example: f("Banda X  ", 5) drops the two blanks, cuts to "Banda" and needs no padding;
    // f("ab", 4) gives "ab  ".
    QString s = t;
    while (s.endsWith(u' '))
        s.chop(1);
    return s.left(largura).leftJustified(largura, u' ');
}
QByteArray linhaOuro(const QStringList& c)
{
    // Widths of the eleven fields: 434 columns plus 10 single-space separators make the 444
    // checked below.
    static const int larguras[11] = {8, 2, 3, 45, 45, 250, 15, 5, 1, 45, 15};
    QStringList partes;
    for (int i = 0; i < 11; ++i)
        partes << f(c.value(i), larguras[i]);
    const QString l = partes.join(u' ');
    EXPECT_EQ(l.size(), 444);
    // Each line goes out in code page 1252 and ends in CRLF.
    return tavro::text::toCp1252(l) + "\r\n";
}

TEST_F(SalvaListaTest, GoldenPlayListOfSongJingleStopMarkerExternalFileAndAMovedRow)
{
    // A name longer than its field's 45 columns.
    const QString cinquenta = QStringLiteral("Vinheta de abertura com um nome muito comprido!!!!");
    // Fifty characters, so the 45-column title field must cut it.
    ASSERT_EQ(cinquenta.size(), 50);
    // A default QVariant, bound as a null for each column the row leaves empty.
    const QVariant nulo;
    linha(10, {{"DI", "00042"}, {"DR", "D:"}, {"EX", "mp3"}, {"IN", "Banda X"}, {"NO", "Amor Perfeito - Banda X"},
               {"NC", "Amor Perfeito - Banda X"}, {"OR", 1.0}, {"TE", "03:25"}, {"TI", "M"}, {"CO", "João Ávila"}, {"MU", 42}});
    linha(11, {{"DI", "V0001"}, {"DR", nulo}, {"EX", "mp3"}, {"IN", nulo}, {"NO", "Vinheta - Manhã"}, {"NC", nulo},
               {"OR", 1.99}, {"TE", "00:05"}, {"TI", "V"}, {"CO", nulo}, {"MU", nulo}});
    linha(12, {{"DI", nulo}, {"DR", nulo}, {"EX", nulo}, {"IN", nulo}, {"NO", "= = = = = = = = PAUSA = = = = = = = ="},
               {"NC", nulo}, {"OR", 3.0}, {"TE", nulo}, {"TI", nulo}, {"CO", nulo}, {"MU", nulo}});
    linha(13, {{"DI", "00000"}, {"DR", nulo}, {"EX", nulo}, {"IN", nulo}, {"NO", "Entrevista - Prefeito"},
               {"NC", "C:\\Musicas\\Entrevista - Prefeito.mp3"}, {"OR", 4.0}, {"TE", nulo}, {"TI", "E"}, {"CO", nulo},
               {"MU", nulo}});
    linha(14, {{"DI", "V0002"}, {"DR", nulo}, {"EX", "wav"}, {"IN", nulo}, {"NO", cinquenta}, {"NC", nulo},
               {"OR", 5.0}, {"TE", "00:04"}, {"TI", "V"}, {"CO", nulo}, {"MU", nulo}});

    const QString p = station.folder + QStringLiteral("/Listas/ouro.pla");
    ASSERT_EQ(nucleo->Lista.GravaLista(p), QString());
    // Golden form of each row: orders without trailing zeros and with a decimal comma ("1",
    // "1,99"), a null music code as "0", and the song stored as "Amor Perfeito - Banda X" shown as
    // "Amor Perfeito" in the title field, with the whole name in the 250-column field.
    const QByteArray esperado =
        linhaOuro({"00042", "D:", "mp3", "Banda X", "Amor Perfeito", "Amor Perfeito - Banda X", "1", "03:25", "M",
                   "João Ávila", "42"})
        + linhaOuro({"V0001", "", "mp3", "", "Vinheta - Manhã", "", "1,99", "00:05", "V", "", "0"})
        + linhaOuro({"", "", "", "", "= = = = = = = = PAUSA = = = = = = = =", "", "3", "", "", "", "0"})
        + linhaOuro({"00000", "", "", "", "Entrevista - Prefeito", "C:\\Musicas\\Entrevista - Prefeito.mp3", "4", "",
                     "E", "", "0"})
        + linhaOuro({"V0002", "", "wav", "", cinquenta.left(45), "", "5", "00:04", "V", "", "0"});
    // Song, jingle (order 1.99 after the song of order 1), stop marker, external file, long name.
    const QByteArray gravado = le(p);
    EXPECT_EQ(gravado, esperado);
    // ã and Á must each be one byte, E3 and C1, as code page 1252 has them.
    EXPECT_TRUE(gravado.contains("Jo\xe3o \xc1vila")) << "code page 1252";

    // Read back: the same titles and orders.
    const QList<std::pair<QString, double>> antes = area();
    ASSERT_EQ(nucleo->Lista.LeLista(p), QString());
    const QList<std::pair<QString, double>> depois = area();
    ASSERT_EQ(depois.size(), antes.size());
    // The orders match for all five rows and the names for the first four; the fifth name was cut
    // when saved, so it comes back at 45 characters.
    for (int i = 0; i < antes.size(); ++i) {
        EXPECT_DOUBLE_EQ(depois[i].second, antes[i].second) << i;
        if (i < 4) {
            EXPECT_EQ(depois[i].first, antes[i].first) << i;
        }
    }
    EXPECT_EQ(depois[4].first, cinquenta.left(45));
}

TEST_F(SalvaListaTest, EmptyListWritesAnEmptyFileAndFailuresKeepTheOldFile)
{
    const QString p = station.folder + QStringLiteral("/Listas/vazia.pla");
    // With no rows the save still succeeds and leaves an existing, empty file.
    ASSERT_EQ(nucleo->Lista.GravaLista(p), QString());
    EXPECT_TRUE(QFile::exists(p));
    EXPECT_EQ(le(p), QByteArray());

    // A row is present from here on, so the failures below are not the empty-list case.
    linha(1, {{"NO", "Uma"}, {"OR", 1.0}, {"TI", "V"}, {"DI", "V1"}});
    const QString ro = station.folder + QStringLiteral("/Listas/somente.pla");
    {
        QFile f(ro);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("antiga\r\n");
    }
    // Read-only for everyone, so the save must fail without touching the old contents.
    ASSERT_TRUE(QFile::setPermissions(ro, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    EXPECT_EQ(nucleo->Lista.GravaLista(ro), QStringLiteral("Não foi possível gravar o arquivo somente.pla: o arquivo é somente leitura."));
    EXPECT_EQ(le(ro), QByteArray("antiga\r\n"));
    // A folder that does not exist gives its own message, naming only the file.
    EXPECT_EQ(nucleo->Lista.GravaLista(station.folder + QStringLiteral("/naoexiste/x.pla")),
              QStringLiteral("Não foi possível gravar o arquivo x.pla: o arquivo ou a pasta não existe."));
    QFile log(station.folder + QStringLiteral("/Erros.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // Both failures are recorded in Erros.log, read back as code page 1252.
    const QString texto = tavro::text::fromCp1252(log.readAll());
    EXPECT_TRUE(texto.contains(QStringLiteral("somente.pla")));
    EXPECT_TRUE(texto.contains(QStringLiteral("x.pla")));
}

TEST_F(SalvaListaTest, AFullDiskKeepsTheOldFile)
{
    // Before, the list was replaced by an empty file and reported saved.
    tavro::test::DiscoCheio disco(256);
    if (!disco.ok())
        GTEST_SKIP() << disco.porque().toStdString();
    linha(1, {{"NO", "Uma"}, {"OR", 1.0}, {"TI", "V"}, {"DI", "V1"}});
    const QString cheio = disco.arquivo(QStringLiteral("cheio.pla"));
    {
        QFile f(cheio);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("antiga\r\n");
    }
    // The old file is in place before the file system is filled, so the save below has no room to
    // write a new one.
    ASSERT_TRUE(disco.enche());
    EXPECT_EQ(nucleo->Lista.GravaLista(cheio), QStringLiteral("Não foi possível gravar o arquivo cheio.pla: não há espaço livre no disco."));
    EXPECT_EQ(le(cheio), QByteArray("antiga\r\n"));
    // Only cheio.pla is on the small file system: the failed save leaves no other file behind.
    EXPECT_EQ(disco.nomes(), QStringList{QStringLiteral("cheio.pla")});
}

TEST_F(SalvaListaTest, ExternalFilesGoInAfterTheCurrentRowInTheirOrder)
{
    // Keys far from the generator's, which the inserts draw.
    for (int i = 1; i <= 7; ++i)
        linha(100 + i, {{"NO", QStringLiteral("Linha %1").arg(i)}, {"OR", double(i)}, {"TI", "V"}, {"DI", "V1"}});
    const tavro::fs::PathMap mapa(station.folder);
    const QString c = mapa.driveRoot(u'C');
    QDir().mkpath(c + QStringLiteral("/Musicas"));
    auto cria = [](const QString& p) {
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    };
    const QStringList arquivos = {c + QStringLiteral("/Musicas/b.mp3"), c + QStringLiteral("/Musicas/a.flac"),
                                  c + QStringLiteral("/Vinheta Natal.mp3")};
    for (const QString& a : arquivos)
        cria(a);
    QList<std::pair<QString, QString>> itens;
    for (const QString& a : arquivos)
        itens.append({mapa.toWindows(a).value_or(QString()), a});
    EXPECT_EQ(itens[2].first, QStringLiteral("C:\\Vinheta Natal.mp3"));
    // A path over 250 characters is refused; a missing file is passed over; the others go in.
    const QString longo = QStringLiteral("C:\\") + QString(250, u'x') + QStringLiteral(".mp3");
    // The over-long path goes in second and the missing file third, between the real files.
    itens.insert(1, {longo, arquivos[0]});
    itens.insert(2, {QStringLiteral("C:\\Musicas\\falta.mp3"), c + QStringLiteral("/Musicas/falta.mp3")});
    const auto r = nucleo->Edicao.InsereArquivosExternos(itens, 105);
    // Three of the five items go in: the long path is reported in longos, and the missing file
    // appears in neither list.
    EXPECT_EQ(r.codigos.size(), 3);
    EXPECT_EQ(r.longos, QStringList{longo});

    QSqlQuery q = db.exec(QStringLiteral("SELECT ARE_NOME, ARE_ORDEM, ARE_NOMECOMPLETO, ARE_TIPO, ARE_DISPOSITIVO, ARE_TEMPO "
                                         "FROM TB_AREA ORDER BY ARE_ORDEM, ARE_CODIGO DESC"));
    QStringList nomes;
    QList<double> ordens;
    while (q.next()) {
        nomes << q.value(0).toString();
        ordens << q.value(1).toDouble();
        // A row from outside the catalogues has type E, device "00000" and no time.
        if (q.value(3).toString() == u"E") {
            EXPECT_EQ(q.value(4).toString(), QStringLiteral("00000"));
            EXPECT_TRUE(q.value(5).isNull());
        }
    }
    // Titles are the file names without extension, kept in the order given (b before a), and
    // placed after Linha 5; Linha 6 and 7 end up behind them.
    EXPECT_EQ(nomes, (QStringList{"Linha 1", "Linha 2", "Linha 3", "Linha 4", "Linha 5", "b", "a", "Vinheta Natal",
                                  "Linha 6", "Linha 7"}));
    // The three new rows take orders 6, 7 and 8, just after the current row's order of 5.
    EXPECT_EQ(ordens.mid(5, 3), (QList<double>{6, 7, 8}));
    // The stored full name is the Windows path, not the local one.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT ARE_NOMECOMPLETO FROM TB_AREA WHERE ARE_NOME = 'Vinheta Natal'")).toString(),
              QStringLiteral("C:\\Vinheta Natal.mp3"));
}

} // namespace
