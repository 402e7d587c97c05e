/*
 * Tests for the fs layer: plain-name and drive checks, the program folder, PathMap's mapping
 * between Windows drive or share paths and Linux paths under a home folder, the whole-file
 * writers, the folder index behind case-insensitive lookups, and the mask copy. The touch and
 * contents helpers build and read files. PathMapTest gives each test its own temporary home. Tests
 * that count folder reads or rely on a fresh index first call folderindex::clear(), because that
 * index is shared by the whole process. ProgramFolder sets TAVRO_HOME and removes it again before
 * it ends.
 */
#include "platform/fs/AtomicFile.h"
#include "platform/fs/FolderIndex.h"
#include "platform/fs/Names.h"
#include "platform/fs/PathMap.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/fs/SaveFile.h"
#include "platform/text/Cp1252.h"
#include "tests/support/DiscoCheio.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

using namespace tavro::fs;

namespace {

// Creates the parent folders, then writes data and truncates any old contents. A failed open only
// returns from this helper; it does not stop the test.
void touch(const QString& path, const QByteArray& data = "x")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

QByteArray contents(const QString& path)
{
    QFile f(path);
    // The "<missing>" marker makes a missing file differ from any expected contents, including
    // empty ones.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

TEST(Names, PlainNamesExtensionsAndDrives)
{
    for (const char* ok : {"00042", "SPOT 1", "Textos Avulsos", "a.b", "Todos", "ç"})
        EXPECT_TRUE(isPlainName(QString::fromUtf8(ok))) << ok;
    // Refused names: empty, dot names, either kind of separator, a drive prefix, wildcard and
    // reserved characters, and a tab.
    for (const char* bad : {"", ".", "..", "..\\x", "../x", "a/b", "a\\b", "C:x", "a*", "a?", "a|b", "<a>", "a\"b",
                            "a\tb"})
        EXPECT_FALSE(isPlainName(QString::fromUtf8(bad))) << bad;
    // A 256-character name is refused for its length alone.
    EXPECT_FALSE(isPlainName(QString(256, u'a')));

    for (const char* ok : {"mp3", "WAV", "CVL", "m4a"})
        EXPECT_TRUE(isPlainExtension(ok)) << ok;
    // An extension is given without its dot and has no separators or spaces. The 10-character
    // "toolongext" is too long.
    for (const char* bad : {"", "mp3/..", ".mp3", "m p3", "toolongext", "mp3\\"})
        EXPECT_FALSE(isPlainExtension(bad)) << bad;

    // A bare letter is accepted too and comes back upper-case. In the cases shown, B and K fall
    // outside the accepted letters, while D and J are inside.
    EXPECT_EQ(driveLetter("D:"), QChar(u'D'));
    EXPECT_EQ(driveLetter("j"), QChar(u'J'));
    for (const char* bad : {"", "K:", "B:", "D:\\", "DD", "1:", "..", "\\\\"})
        EXPECT_FALSE(driveLetter(bad)) << bad;
}

TEST(ProgramFolder, FromTavroHome)
{
    QTemporaryDir dir;
    // The "/sub/.." suffix checks that the path is cleaned. sub never exists, so the cleaning is
    // done on the text alone.
    qputenv("TAVRO_HOME", dir.path().toUtf8() + "/sub/..");
    EXPECT_EQ(programFolder(), QDir::cleanPath(dir.path()));
    qunsetenv("TAVRO_HOME");
}

class PathMapTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString home() const { return dir.path(); }
};

TEST_F(PathMapTest, DrivesSharesAndCaseOnDisk)
{
    touch(home() + "/drives/D/MUSICAS/00042.MP3");
    touch(home() + "/media-c/Comercial/Spot1.wav");
    touch(home() + "/mnt/NoAr1/d/Musicas/00042.mp3");
    // drives.ini maps C to media-c under home, and the Shares root turns \\HOST\SHARE paths into
    // folders under mnt.
    touch(home() + "/drives.ini", "[Drives]\r\nC=media-c\r\n[Shares]\r\nRoot=" + home().toUtf8() + "/mnt\r\n");
    const PathMap map(home());

    struct Case {
        const char* windows;
        // An empty expected path means toLinux must refuse the input.
        QString expected; // empty: refused
    } cases[] = {
        {"D:\\Musicas\\00042.mp3", home() + "/drives/D/MUSICAS/00042.MP3"},       // found whatever its case
        {"d:/musicas/00042.mp3", home() + "/drives/D/MUSICAS/00042.MP3"},
        {"C:\\COMERCIAL\\spot1.WAV", home() + "/media-c/Comercial/Spot1.wav"},     // configured drive
        {"C:\\Comercial\\Novo.wav", home() + "/media-c/Comercial/Novo.wav"},       // missing file keeps its case
        {"E:\\Musicas\\x.mp3", home() + "/drives/E/Musicas/x.mp3"},                // default root, not yet there
        {"\\\\NOAR1\\D\\Musicas\\00042.mp3", home() + "/mnt/NoAr1/d/Musicas/00042.mp3"},
        {"\\\\noar1\\d\\MUSICAS", home() + "/mnt/NoAr1/d/Musicas"},
        {"C:\\Comercial\\..\\..\\etc\\passwd", ""},                                // leaves the root
        {"C:\\..", ""},
        {"\\\\..\\D\\x", ""},
        {"\\\\NOAR1", ""},
        {"K:\\x", ""},                                                             // unknown drive
        {"Musicas\\x.mp3", ""},                                                    // not a Windows path
        {"/etc/passwd", ""},
    };
    for (const auto& c : cases) {
        auto got = map.toLinux(QString::fromUtf8(c.windows));
        if (c.expected.isEmpty())
            EXPECT_FALSE(got.has_value()) << c.windows << " -> " << got.value_or("").toStdString();
        else
            EXPECT_EQ(got.value_or("<refused>"), c.expected) << c.windows;
    }
    // J is known without any folder on disk, because drive letters default to
    // home/drives/<letter>. K is not known.
    EXPECT_TRUE(map.isKnownDrive(u'J'));
    EXPECT_FALSE(map.isKnownDrive(u'K'));
    // A Linux path is only cleaned of its dot parts. A Windows path goes through the same mapping
    // as toLinux.
    EXPECT_EQ(map.resolveFree("/srv/a/../b.mp3"), QString("/srv/b.mp3"));
    EXPECT_EQ(map.resolveFree("D:\\Musicas\\00042.mp3"), home() + "/drives/D/MUSICAS/00042.MP3");
}

TEST_F(PathMapTest, LinuxPathsBackToTheirWindowsForm)
{
    touch(home() + "/drives/C/Musicas/x.mp3");
    touch(home() + "/media-d/Musicas/Ação.MP3");
    touch(home() + "/drives/C/Musicas/Acervo/y.mp3");
    touch(home() + "/outside/z.mp3");
    QDir().mkpath(home() + "/drives/C/Comercial");
    ASSERT_TRUE(QFile::link(home() + "/outside", home() + "/drives/C/Comercial/fora"));
    ASSERT_TRUE(QFile::link(home() + "/media-d", home() + "/d-link"));
    // D is a link to its folder; E lies inside C's folder.
    const PathMap map(home(), {{u'D', home() + "/d-link"}, {u'E', home() + "/drives/C/Musicas/Acervo"}}, "shares");
    struct Case {
        QString caminho;
        // nullptr means toWindows must find no Windows form.
        const char* windows; // nullptr: none
    } cases[] = {
        {home() + "/drives/C/Musicas/x.mp3", "C:\\Musicas\\x.mp3"},
        {home() + "/drives/C/Musicas/../Musicas/./x.mp3", "C:\\Musicas\\x.mp3"},
        {home() + "/drives/C/Musicas/novo.mp3", "C:\\Musicas\\novo.mp3"},       // not there yet
        {home() + "/drives/C", "C:\\"},
        {home() + "/media-d/Musicas/Ação.MP3", "D:\\Musicas\\Ação.MP3"},      // through the link
        {home() + "/d-link/Musicas/Ação.MP3", "D:\\Musicas\\Ação.MP3"},
        {home() + "/drives/C/Musicas/Acervo/y.mp3", "E:\\y.mp3"},                 // the deeper drive
        {home() + "/drives/C/Comercial/fora/z.mp3", nullptr},                      // a link out of C
        {home() + "/outside/z.mp3", nullptr},
        {home() + "/drives/CC/x.mp3", nullptr},
        {"relative/x.mp3", nullptr},
    };
    for (const auto& c : cases) {
        const auto got = map.toWindows(c.caminho);
        if (!c.windows)
            EXPECT_FALSE(got.has_value()) << c.caminho.toStdString() << " -> " << got.value_or("").toStdString();
        else
            EXPECT_EQ(got.value_or("<none>"), QString::fromUtf8(c.windows)) << c.caminho.toStdString();
    }
    // Each form leads back to its file.
    EXPECT_EQ(map.toLinux(*map.toWindows(home() + "/drives/C/Musicas/x.mp3")), home() + "/drives/C/Musicas/x.mp3");
}

TEST_F(PathMapTest, LinksLeavingTheRootAreRefused)
{
    QDir().mkpath(home() + "/drives/C/Comercial");
    QDir().mkpath(home() + "/outside");
    touch(home() + "/outside/secret.wav");
    ASSERT_TRUE(QFile::link(home() + "/outside", home() + "/drives/C/Comercial/fora"));
    const PathMap map(home());
    // A symlink leading out of the root is refused even for a file that does not exist yet (FORA
    // still matches the link fora when case is ignored). A missing file in a real folder is still
    // accepted.
    EXPECT_FALSE(map.toLinux("C:\\Comercial\\fora\\secret.wav"));
    EXPECT_FALSE(map.toLinux("C:\\Comercial\\FORA\\novo.wav"));
    EXPECT_TRUE(map.toLinux("C:\\Comercial\\dentro.wav"));
}

TEST_F(PathMapTest, AtomicWriteAndWholeAppend)
{
    const QString path = home() + "/a.txt";
    ASSERT_TRUE(writeFileAtomic(path, "one"));
    ASSERT_TRUE(writeFileAtomic(path, "two"));
    EXPECT_EQ(contents(path), "two");
    // Both writes leave only a.txt, so no temporary file stays beside it.
    EXPECT_EQ(QDir(home()).entryList(QDir::Files), QStringList{"a.txt"}); // nothing left beside it
    // A missing parent folder makes the write fail; the folder is not created.
    EXPECT_FALSE(writeFileAtomic(home() + "/no/dir/a.txt", "x"));

    const QString log = home() + "/log.txt";
    QList<bool> created;
    // rec is told whether the file was just created. The first call (true) gives "H\nR\n", the
    // second (false) gives "R\n", so the log reads H R R.
    auto rec = [&](bool c) {
        created << c;
        return QByteArray(c ? "H\n" : "") + "R\n";
    };
    ASSERT_TRUE(appendWhole(log, rec));
    ASSERT_TRUE(appendWhole(log, rec));
    EXPECT_EQ(created, (QList<bool>{true, false}));
    EXPECT_EQ(contents(log), "H\nR\nR\n");
    QString error;
    EXPECT_FALSE(appendWhole(home() + "/no/dir/log.txt", rec, &error));
    EXPECT_FALSE(error.isEmpty());
}

// The case-insensitive fallback reads a folder once and then follows its changes: those of this
// library at once and without a read, those of anyone else through the folder's stamp.
TEST_F(PathMapTest, CaseVariantsFollowTheFolder)
{
    // Clears the process-wide index so folders cached by earlier tests don't change the answers or
    // the read count.
    folderindex::clear();
    const QString musicas = home() + "/drives/D/MUSICAS";
    touch(musicas + "/00001.MP3");
    touch(musicas + "/Abc.wav");
    touch(musicas + "/x.MP3");
    touch(musicas + "/X.mp3");
    const PathMap map(home());
    // Refusals show up as "<refused>" so that every case compares strings.
    auto at = [&](const char* windows) { return map.toLinux(QString::fromUtf8(windows)).value_or("<refused>"); };

    struct Case {
        const char* windows;
        QString expected;
    };
    auto check = [&](std::initializer_list<Case> cases, const char* when) {
        for (const auto& c : cases)
            EXPECT_EQ(at(c.windows), c.expected) << when << ": " << c.windows;
    };
    check({{"D:\\musicas\\00001.mp3", musicas + "/00001.MP3"},
           {"D:\\Musicas\\ABC.WAV", musicas + "/Abc.wav"},
           {"D:\\Musicas\\x.mp3", musicas + "/X.mp3"}, // several variants: the first in code-unit order
           {"D:\\Musicas\\Falta.mp3", musicas + "/Falta.mp3"}},
          "on disk");

    // Another process adds, removes and renames.
    touch(musicas + "/NOVO.MP3");
    ASSERT_TRUE(QFile::remove(musicas + "/00001.MP3"));
    ASSERT_TRUE(QFile::rename(musicas + "/Abc.wav", musicas + "/ABC.WAV"));
    check({{"D:\\Musicas\\novo.mp3", musicas + "/NOVO.MP3"},
           {"D:\\Musicas\\00001.mp3", musicas + "/00001.mp3"},
           {"D:\\Musicas\\abc.wav", musicas + "/ABC.WAV"}},
          "changed by another process");

    // This library writes, copies and moves: seen at once, and without reading the folder again.
    const quint64 reads = folderindex::folderReads();
    ASSERT_TRUE(writeFileAtomic(musicas + "/Gravado.MP3", "g"));
    EXPECT_EQ(at("D:\\Musicas\\gravado.mp3"), musicas + "/Gravado.MP3");
    ASSERT_TRUE(copyFileWhole(musicas + "/Gravado.MP3", musicas + "/Copia.MP3"));
    EXPECT_EQ(at("D:\\Musicas\\COPIA.mp3"), musicas + "/Copia.MP3");
    ASSERT_TRUE(moveFileWhole(musicas + "/Copia.MP3", musicas + "/Movido.MP3"));
    ASSERT_TRUE(appendWhole(musicas + "/Log.TXT", [](bool) { return QByteArray("r\n"); }));
    // Copia.MP3 was moved away, so copia.mp3 falls back to the requested case.
    check({{"D:\\Musicas\\copia.mp3", musicas + "/copia.mp3"},
           {"D:\\Musicas\\movido.mp3", musicas + "/Movido.MP3"},
           {"D:\\Musicas\\log.txt", musicas + "/Log.TXT"}},
          "changed through this library");
    EXPECT_EQ(folderindex::folderReads(), reads);

    // A move to another folder leaves the first and reaches the second.
    touch(home() + "/drives/D/Outra/a.txt");
    // Loads Outra into the index first, so the move below must update two cached folders.
    EXPECT_EQ(at("D:\\Outra\\A.TXT"), home() + "/drives/D/Outra/a.txt");
    ASSERT_TRUE(moveFileWhole(musicas + "/Movido.MP3", home() + "/drives/D/Outra/Movido.MP3"));
    check({{"D:\\Musicas\\movido.mp3", musicas + "/movido.mp3"},
           {"D:\\Outra\\MOVIDO.mp3", home() + "/drives/D/Outra/Movido.MP3"}},
          "moved between folders");

    // Then another process again, right after this library's own change.
    touch(musicas + "/Depois.MP3");
    ASSERT_TRUE(QFile::remove(musicas + "/Gravado.MP3"));
    check({{"D:\\Musicas\\DEPOIS.mp3", musicas + "/Depois.MP3"},
           {"D:\\Musicas\\gravado.mp3", musicas + "/gravado.mp3"}},
          "changed by another process after this library");

    // More folders than the index keeps: each still answered right.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 6; ++i) {
            const QString folder = home() + QString("/drives/E/P%1").arg(i);
            touch(folder + QString("/F%1.wav").arg(round));
            EXPECT_EQ(map.toLinux(QString("E:\\p%1\\f%2.WAV").arg(i).arg(round)), folder + QString("/F%1.wav").arg(round));
        }
    }
}

// Lookups from several threads while one thread writes through this library.
TEST_F(PathMapTest, CaseLookupsFromSeveralThreads)
{
    folderindex::clear();
    const QString pasta = home() + "/drives/D/Musicas";
    for (int i = 0; i < 200; ++i)
        touch(pasta + QString("/%1.MP3").arg(i, 5, 10, QChar(u'0')));
    const PathMap map(home());
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) {
                // (i*7+t)%200 spreads the threads over different names. For t=1, i=3 it gives 22,
                // looked up as "00022".
                const QString code = QString("%1").arg((i * 7 + t) % 200, 5, 10, QChar(u'0'));
                if (map.toLinux("D:\\Musicas\\" + code + ".mp3") != pasta + "/" + code + ".MP3")
                    ++wrong;
            }
        });
    }
    // The writer looks up each new file right after writing it, lower-cased. The index must
    // already hold the written case when writeFileAtomic returns.
    threads.emplace_back([&] {
        for (int i = 0; i < 100; ++i) {
            const QString name = QString("N%1.WAV").arg(i);
            if (!writeFileAtomic(pasta + "/" + name, "x") || map.toLinux("D:\\Musicas\\" + name.toLower()) != pasta + "/" + name)
                ++wrong;
        }
    });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(wrong, 0);
}

#include "platform/fs/CopyFiles.h"

// The mask copy: matches without regard to case, asks once per existing file (Replace, Skip,
// Stop), reports each file before it is copied, and copies whole files.
TEST_F(PathMapTest, MaskCopyAsksPerExistingFile)
{
    const QString from = dir.path() + QStringLiteral("/origem");
    const QString to = dir.path() + QStringLiteral("/destino/Textos");
    touch(from + QStringLiteral("/A.CVL"), "novo A");
    touch(from + QStringLiteral("/b.cvl"), "novo b");
    touch(from + QStringLiteral("/c.Cvl"), "novo c");
    touch(from + QStringLiteral("/d.txt"), "fora");
    touch(to + QStringLiteral("/b.cvl"), "velho b");
    touch(to + QStringLiteral("/c.Cvl"), "velho c");

    struct Caso {
        OverwriteChoice resposta;
        QStringList copiados, mantidos;
        QByteArray b;
        bool parou;
    };
    // Order is A.CVL, b.cvl, c.Cvl. Skip keeps both old files, Replace copies all three, and Stop
    // ends at the first question with only A copied.
    for (const Caso& c : {Caso{OverwriteChoice::Skip, {"A.CVL"}, {"b.cvl", "c.Cvl"}, "velho b", false},
                          Caso{OverwriteChoice::Replace, {"A.CVL", "b.cvl", "c.Cvl"}, {}, "novo b", false},
                          Caso{OverwriteChoice::Stop, {"A.CVL"}, {}, "velho b", true}}) {
        // Each round resets the destination so its results don't depend on the round before.
        touch(to + QStringLiteral("/b.cvl"), "velho b");
        touch(to + QStringLiteral("/c.Cvl"), "velho c");
        QFile::remove(to + QStringLiteral("/A.CVL"));
        QStringList perguntas;
        QList<CopyProgress> passos;
        const MaskCopyResult r = copyMatching(
            from, QStringLiteral("*.cvl"), to,
            [&](const QString& nome) {
                perguntas << nome;
                return c.resposta;
            },
            [&](const CopyProgress& p) {
                passos << p;
                return true;
            });
        EXPECT_EQ(r.matched, 3);
        EXPECT_EQ(r.copied, c.copiados);
        EXPECT_EQ(r.skipped, c.mantidos);
        EXPECT_EQ(r.stopped, c.parou);
        // A.CVL is missing in the destination, so b.cvl is the first file to ask about.
        EXPECT_EQ(perguntas.first(), QStringLiteral("b.cvl"));
        EXPECT_EQ(contents(to + QStringLiteral("/b.cvl")), c.b);
        EXPECT_EQ(contents(to + QStringLiteral("/A.CVL")), QByteArray("novo A"));
        EXPECT_FALSE(QFile::exists(to + QStringLiteral("/d.txt")));
        ASSERT_FALSE(passos.isEmpty());
        // Progress comes before each copy, so the first report already names A.CVL and gives the
        // total of 3.
        EXPECT_EQ(passos.first().total, 3);
        EXPECT_EQ(passos.first().name, QStringLiteral("A.CVL"));
        if (!c.parou) {
            EXPECT_EQ(passos.last().done, 3);
        }
    }
    // Stopped from the progress: nothing after it.
    QDir(to).removeRecursively();
    // The first report has done 0, so A is copied. The next has done 1 and returns false, so the
    // copy stops. No ask callback is given.
    const MaskCopyResult parada = copyMatching(from, QStringLiteral("*.cvl"), to, {},
                                               [](const CopyProgress& p) { return p.done < 1; });
    EXPECT_TRUE(parada.stopped);
    EXPECT_EQ(parada.copied, QStringList{QStringLiteral("A.CVL")});
    // A missing source folder fails before anything is made.
    const MaskCopyResult semOrigem = copyMatching(dir.path() + QStringLiteral("/nada"), QStringLiteral("*.cvl"),
                                                  dir.path() + QStringLiteral("/novo"));
    EXPECT_FALSE(semOrigem.ok());
    // The destination folder must not be created when the source folder is missing.
    EXPECT_FALSE(QFileInfo::exists(dir.path() + QStringLiteral("/novo")));
}

// Every whole-file writer of the suite on a full disk: whatever the size of the new contents
// (below, at and beyond what a writer holds before writing), and whether the disk is full or
// has a little room left, the write fails with the Portuguese reason and the old file is read
// back whole, with nothing left beside it; once there is room the same write puts the new
// contents in place.
TEST(WholeFileWrites, AFullDiskKeepsTheOldFileWhole)
{
    tavro::test::DiscoCheio disco(512);
    // The full-disk helper can fail to set up; the test is then skipped with its reason.
    if (!disco.ok())
        GTEST_SKIP() << disco.porque().toStdString();
    QTemporaryDir fora;
    const QString alvo = disco.arquivo(QStringLiteral("old.cvl"));
    const QByteArray antigo("Texto antigo\r\nsegunda linha\r\n");

    struct Escritor {
        const char* nome;
        std::function<bool(const QString&, const QByteArray&, QString*)> grava;
    };
    // Four writers share one signature. The copy writer first puts the new contents in a source
    // outside the full disk.
    const QList<Escritor> escritores = {
        {"writeFileAtomic", [](const QString& p, const QByteArray& d, QString* e) { return writeFileAtomic(p, d, e); }},
        {"writeCp1252File",
         [](const QString& p, const QByteArray& d, QString* e) { return tavro::text::writeCp1252File(p, QString::fromLatin1(d), e); }},
        {"copyFileWhole",
         [&fora](const QString& p, const QByteArray& d, QString* e) {
             const QString origem = fora.filePath(QStringLiteral("origem"));
             touch(origem, d);
             return copyFileWhole(origem, p, e);
         }},
        {"SaveFile in pieces", [](const QString& p, const QByteArray& d, QString* e) {
             SaveFile f(p);
             bool ok = f.open(QIODevice::WriteOnly);
             // SaveFile is written in 1000-byte pieces, so larger contents take several writes
             // before commit.
             for (qsizetype i = 0; ok && i < d.size(); i += 1000)
                 ok = f.write(d.mid(i, 1000)) >= 0;
             ok = ok && f.commit();
             if (!ok && e)
                 *e = f.errorString();
             return ok;
         }},
    };
    for (const Escritor& w : escritores)
        for (const qint64 kb : {1, 4, 16, 40, 100})
            for (const qint64 livres : {qint64(0), qint64(8192)}) {
                SCOPED_TRACE(std::string(w.nome) + " " + std::to_string(kb) + " KB, " + std::to_string(livres) + " bytes free");
                disco.esvazia();
                touch(alvo, antigo);
                ASSERT_TRUE(disco.enche(livres));
                // The size is kb*1024-7, for example 16 KB gives 16377 bytes. With 8192 bytes
                // free, the 1 and 4 KB sizes (1017 and 4089 bytes) fit and are skipped.
                const QByteArray novo(kb * 1024 - 7, 'n');
                if (livres >= novo.size())
                    continue; // it fits: no failure to see
                QString erro;
                EXPECT_FALSE(w.grava(alvo, novo, &erro));
                EXPECT_EQ(erro, QStringLiteral("não há espaço livre no disco"));
                EXPECT_EQ(contents(alvo), antigo);
                // Only the old file is left; no temporary file stays behind.
                EXPECT_EQ(disco.nomes(), QStringList{QStringLiteral("old.cvl")});

                // Once the disk has room, the same write must succeed.
                disco.esvazia();
                EXPECT_TRUE(w.grava(alvo, novo, &erro)) << erro.toStdString();
                EXPECT_EQ(contents(alvo), novo);
                EXPECT_EQ(disco.nomes(), QStringList{QStringLiteral("old.cvl")});
            }
}

// A name as long as the file system takes (255 bytes, in plain letters or in two-byte UTF-8
// letters) is written and replaced: the new file is made beside it under a short name. The
// file keeps its permissions; a link is followed and stays a link.
TEST(WholeFileWrites, NamesAsLongAsTheDiskTakes)
{
    QTemporaryDir dir;
    // 251 letters plus ".cvl" make 255 bytes. 125 two-byte ç letters (250 bytes) plus "x.cvl" also
    // make 255.
    for (const QString& nome : {QString(251, u'a') + QStringLiteral(".cvl"), QString(125, u'ç') + QStringLiteral("x.cvl")}) {
        ASSERT_EQ(QFile::encodeName(nome).size(), 255);
        const QString p = dir.filePath(nome);
        QString erro;
        ASSERT_TRUE(writeFileAtomic(p, "um", &erro)) << erro.toStdString();
        ASSERT_TRUE(QFile::setPermissions(p, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        EXPECT_TRUE(tavro::text::writeCp1252File(p, QStringLiteral("dois"), &erro)) << erro.toStdString();
        EXPECT_EQ(contents(p), "dois");
        // The User bits are expected along with the Owner ones because the test process owns the
        // file.
        EXPECT_EQ(QFile::permissions(p), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup);
        // Hidden is listed too, so a leftover hidden temporary file would show up.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{nome});
        QFile::remove(p);
    }
    // One byte more is the file system's refusal, said in Portuguese.
    QString erro;
    EXPECT_FALSE(writeFileAtomic(dir.filePath(QString(256, u'a')), "x", &erro));
    EXPECT_EQ(erro, QStringLiteral("o nome do arquivo é longo demais para este disco"));

    const QString real = dir.filePath(QStringLiteral("real.cvl"));
    const QString link = dir.filePath(QStringLiteral("link.cvl"));
    ASSERT_TRUE(writeFileAtomic(real, "a"));
    ASSERT_TRUE(QFile::link(real, link));
    // Writing through the link keeps link.cvl a symlink and puts the new contents in real.cvl.
    ASSERT_TRUE(writeFileAtomic(link, "b"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(contents(real), "b");
}
