// The demo station that the run command starts the player on: a real folder with its
// database, audio and today's exchange files.
#include "ProgramRun.h"
#include "TestDatabase.h"
#include "demo/CriaEstacao.h"
#include "platform/db/Bootstrap.h"
#include "platform/fs/PathMap.h"
#include "platform/text/Cp1252.h"
#include "shared/Materiais.h"
#include "shared/MediaPaths.h"
#include "shared/ProgramaMusical.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringDecoder>
#include <gtest/gtest.h>

namespace {

// The demo station of 14/12/2026, built once for the tests that read it or copy it.
const OpcoesEstacao& estacaoDemo()
{
    static const OpcoesEstacao o = [] {
        OpcoesEstacao o;
        o.pasta = tavro::test::scratchDir() + QStringLiteral("/demo");
        o.dia = QDate(2026, 12, 14);
        o.rapida = true;
        o.musicas = 5;
        const QString erro = CriaEstacaoDemo(o);
        EXPECT_EQ(erro, QString());
        if (!erro.isEmpty())
            o.pasta.clear();
        return o;
    }();
    return o;
}

} // namespace

TEST(DemoStation, HoldsACatalogueTodaysBlocksAndTheirRundownFiles)
{
    const OpcoesEstacao& o = estacaoDemo();
    ASSERT_FALSE(o.pasta.isEmpty());

    tavro::db::Database db(QStringLiteral("demo-test"));
    const auto r = tavro::db::connectStation(db, tavro::db::bootstrapVariant(QStringLiteral("TavroPlayLocucao")), o.pasta);
    ASSERT_TRUE(r.connected) << r.detail.toStdString();
    // The five songs asked for, one whose audio is missing (for "Músicas sem áudio"), one whose
    // performer has an apostrophe, in a second genre, and song 0, which the listener requests for
    // titles not in the catalogue point to.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_MUSICAS")).toInt(), 8);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_MUSICAS M JOIN TB_GENERO G ON G.GEN_CODIGO = M.GEN_CODIGO "
                                       "WHERE M.MUS_INTERPRETE = 'Sandra D''Ávila' AND G.GEN_NOME = 'MPB'")).toInt(), 1);
    // The music list ends with a file from outside the catalogues, and holds no stop row: the
    // station runs unattended, the list starting again at its end.
    QSqlQuery fim = db.exec(QStringLiteral("SELECT ARE_TIPO, ARE_NOME FROM TB_AREA ORDER BY ARE_ORDEM DESC"));
    ASSERT_TRUE(fim.next());
    EXPECT_EQ(fim.value(0).toString(), QStringLiteral("E"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_AREA WHERE ARE_NOME = '= = = = = = = = PAUSA = = = = = = = ='"))
                  .toInt(),
              0);
    EXPECT_TRUE(QFile::exists(o.pasta + QStringLiteral("/drives/c/Arquivos/Entrevista.mp3")));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_BREAK WHERE BREAK_DATA = :D"),
                        {{"D", QDateTime(o.dia, QTime(0, 0))}}).toInt(), 24);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT RAD_NOME FROM TB_EMPRESA")).toString(), QStringLiteral("Rádio Tavro FM"));
    EXPECT_GT(db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_AREA")).toInt(), 5);
    // A line pause with its jingle and a streaming pause; satellite settings on COM1.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_PAUSAS WHERE PAU_VINHETA IS NOT NULL OR PAU_ISSTREAMING = 'S'")).toInt(), 2);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT CFG_SATPORT FROM TB_CONFIGURACAO")).toString(), QStringLiteral("COM1"));

    // Every song of the catalogue but the one left without audio has its file where the drive map puts drive D:.
    EXPECT_FALSE(QFile::exists(o.pasta + QStringLiteral("/drives/d/Musicas/00900.mp3")));
    QSqlQuery q = db.exec(QStringLiteral("SELECT MUS_DISPOSITIVO, MUS_EXTENSAO FROM TB_MUSICAS WHERE MUS_DISPOSITIVO <> '00900' AND MUS_CODIGO <> 0"));
    while (q.next())
        EXPECT_TRUE(QFile::exists(o.pasta + QStringLiteral("/drives/d/Musicas/") + q.value(0).toString() + QLatin1Char('.')
                                  + q.value(1).toString()));
    EXPECT_TRUE(QFile::exists(o.pasta + QStringLiteral("/drives/c/Comercial/Horas/Todos/H09.wav")));
    EXPECT_TRUE(QFile::exists(o.pasta + QStringLiteral("/drives/c/Comercial/Horas/Todos/M05.wav")));

    // One rundown file per block of the day, in code page 1252 with the fields at their columns.
    const QStringList files = QDir(o.pasta + QStringLiteral("/Txt")).entryList({QStringLiteral("1412*.txt")});
    EXPECT_EQ(files.size(), 24);
    QFile f(o.pasta + QStringLiteral("/Txt/14120930.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.contains("\r\n"));
    const QString first = QString(QStringDecoder("windows-1252")(bytes)).section(QStringLiteral("\r\n"), 0, 0);
    EXPECT_EQ(first.mid(0, 5), QStringLiteral("09:30"));
    EXPECT_EQ(first.mid(131, 1), QStringLiteral("C"));
    EXPECT_EQ(first.mid(135, 8).trimmed(), QStringLiteral("1"));
    EXPECT_TRUE(QFile::exists(o.pasta + QLatin1Char('/') + QStringLiteral("drives/c/Comercial/") + first.mid(12, 11).trimmed()
                              + QStringLiteral(".mp3")));

    // The player's skins, one of them in use.
    QFile ini(o.pasta + QStringLiteral("/Skin.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_EQ(ini.readAll(), QByteArray("[Skin]\r\nSkin=Noite\r\n"));
    QFile noite(o.pasta + QStringLiteral("/Skins/Noite.skn"));
    ASSERT_TRUE(noite.open(QIODevice::ReadOnly));
    EXPECT_TRUE(noite.readAll().contains("QMainWindow"));
    EXPECT_TRUE(QFile::exists(o.pasta + QStringLiteral("/Skins/Aurora.skn")));

    // The grids' row icons and textures, the textures on.
    EXPECT_EQ(QDir(o.pasta + QStringLiteral("/Icones")).entryList({QStringLiteral("Grid*.bmp")}, QDir::Files).size(), 18);
    EXPECT_EQ(QDir(o.pasta + QStringLiteral("/Texturas")).entryList({QStringLiteral("FundoGrid*.bmp")}, QDir::Files).size(), 4);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT CFG_TEXTURA FROM TB_CONFIGURACAO")).toString(), "S");

    // The unscheduled materials and today's music programme wait in Txt, as the player imports them.
    const MediaPaths paths = MediaPaths::local(tavro::fs::PathMap(o.pasta));
    const ImportacaoArquivo materiais = ImportaMateriais(db, paths);
    EXPECT_TRUE(materiais.importado()) << materiais.mensagem.toStdString();
    EXPECT_GE(materiais.linhas, 4);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_MATERIAIS WHERE MAT_TIPO = 'R' AND MAT_DISP_RABICHO = 'AVISO01'")).toInt(), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_MATERIAIS WHERE MAT_TIPO = 'T' AND MAT_DIARIO = 'S'")).toInt(), 1);
    const ImportacaoArquivo programa = ImportaProgramaMusical(db, paths, o.dia);
    EXPECT_TRUE(programa.importado()) << programa.mensagem.toStdString();
    EXPECT_EQ(programa.linhas, 5);
}

TEST(DemoStation, MarksItsFolderAndNeverBuildsIntoAFolderOfAnotherStation)
{
    OpcoesEstacao o;
    o.pasta = tavro::test::scratchDir() + QStringLiteral("/outra");
    o.rapida = true;
    QDir().mkpath(o.pasta);
    QFile dados(o.pasta + QStringLiteral("/Corveldb.gdb"));
    ASSERT_TRUE(dados.open(QIODevice::WriteOnly));
    dados.write("dados da estação");
    dados.close();
    EXPECT_TRUE(CriaEstacaoDemo(o).contains(QStringLiteral("não é uma estação de demonstração")));
    EXPECT_EQ(QDir(o.pasta).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("Corveldb.gdb")});
}

// A station folder copied (as staff do to try something before changing a live station) or
// moved: every program on it opens the database inside it. A program writes on the copy (the
// station record importer, run as the launcher runs it): the copy changes, the original does not.
TEST(DemoStation, ACopiedOrMovedStationWorksOnItsOwnDatabase)
{
    const OpcoesEstacao& o = estacaoDemo();
    ASSERT_FALSE(o.pasta.isEmpty());
    auto radio = [](const QString& pasta) {
        tavro::db::Database db(QStringLiteral("leitura-") + QFileInfo(pasta).fileName());
        EXPECT_TRUE(db.open(pasta + QStringLiteral("/Corveldb.gdb"), tavro::db::Credentials{})) << pasta.toStdString();
        return db.isOpen() ? db.scalar(QStringLiteral("SELECT RAD_NOME FROM TB_EMPRESA")).toString() : QString();
    };
    auto executa = [](const QString& comando, const QStringList& args) { return QProcess::execute(comando, args); };
    struct Caso { const char* como; QString pasta; std::function<bool(const QString&, const QString&)> faz; };
    const QString base = tavro::test::scratchDir();
    const Caso casos[] = {
        {"copiada", base + QStringLiteral("/copia"),
         [&](const QString& de, const QString& para) { return executa(QStringLiteral("cp"), {QStringLiteral("-a"), de, para}) == 0; }},
        // Copied aside first, then moved: the folder it was made in is gone.
        {"movida", base + QStringLiteral("/movida"),
         [&](const QString& de, const QString& para) {
             const QString antes = base + QStringLiteral("/antes-de-mover");
             return executa(QStringLiteral("cp"), {QStringLiteral("-a"), de, antes}) == 0
                    && executa(QStringLiteral("mv"), {antes, para}) == 0;
         }},
    };
    for (const Caso& c : casos) {
        ASSERT_TRUE(c.faz(o.pasta, c.pasta)) << c.como;
        const QString banco = QFileInfo(c.pasta + QStringLiteral("/Corveldb.gdb")).canonicalFilePath();
        // Every program's bootstrap, as the programs call it (their drive map, or none given).
        const tavro::fs::PathMap mapa(c.pasta);
        for (const char* programa : {"TavroPlayLocucao", "Musicas", "EditorBlocos", "Irradiacao", "RelatorioDireitos",
                                     "CatalogoVinhetas", "TavroAgenda", "Locutores", "CalendarioDatas", "PainelTextos",
                                     "Texto", "TextoClassico", "Breaks", "MontadorBreaks", "ImportaEmissora"}) {
            const auto& variante = tavro::db::bootstrapVariant(QLatin1String(programa));
            for (const bool comMapa : {true, false}) {
                const QString nome = tavro::db::connectionStringFor(variante, c.pasta,
                                                                    comMapa ? mapa.resolverOrAsWritten() : nullptr);
                EXPECT_EQ(QFileInfo(nome).canonicalFilePath(), banco) << c.como << " " << programa << " " << nome.toStdString();
            }
        }
        // The station record importer writes the record of Txt/Empresa.txt into the station's database.
        ASSERT_TRUE(tavro::text::writeCp1252File(c.pasta + QStringLiteral("/Txt/Empresa.txt"),
                                                 QStringLiteral("Rádio da Cópia %1").arg(QLatin1String(c.como)).leftJustified(47)
                                                     + QStringLiteral("\r\n")));
        tavro::test::ProgramRun run(QStringLiteral("batch/ImportaEmissora/ImportaEmissora"), c.pasta, {QStringLiteral("Pardo")});
        ASSERT_TRUE(run.start()) << c.como;
        ASSERT_TRUE(run.waitForEnd(60000)) << c.como;
        EXPECT_EQ(run.exitCode(), 0) << c.como << " " << run.messages().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(radio(c.pasta), QStringLiteral("Rádio da Cópia %1").arg(QLatin1String(c.como))) << c.como;
        EXPECT_EQ(radio(o.pasta), QStringLiteral("Rádio Tavro FM")) << c.como << ": the original is untouched";
    }
}
