#include "platform/fs/AtomicFile.h"
#include "platform/fs/Names.h"
#include "platform/fs/PathMap.h"
#include "platform/fs/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tavro::fs;

namespace {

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
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

TEST(Names, PlainNamesExtensionsAndDrives)
{
    for (const char* ok : {"00042", "SPOT 1", "Textos Avulsos", "a.b", "Todos", "ç"})
        EXPECT_TRUE(isPlainName(QString::fromUtf8(ok))) << ok;
    for (const char* bad : {"", ".", "..", "..\\x", "../x", "a/b", "a\\b", "C:x", "a*", "a?", "a|b", "<a>", "a\"b",
                            "a\tb"})
        EXPECT_FALSE(isPlainName(QString::fromUtf8(bad))) << bad;
    EXPECT_FALSE(isPlainName(QString(256, u'a')));

    for (const char* ok : {"mp3", "WAV", "CVL", "m4a"})
        EXPECT_TRUE(isPlainExtension(ok)) << ok;
    for (const char* bad : {"", "mp3/..", ".mp3", "m p3", "toolongext", "mp3\\"})
        EXPECT_FALSE(isPlainExtension(bad)) << bad;

    EXPECT_EQ(driveLetter("D:"), QChar(u'D'));
    EXPECT_EQ(driveLetter("j"), QChar(u'J'));
    for (const char* bad : {"", "K:", "B:", "D:\\", "DD", "1:", "..", "\\\\"})
        EXPECT_FALSE(driveLetter(bad)) << bad;
}

TEST(ProgramFolder, FromTavroHome)
{
    QTemporaryDir dir;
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
    touch(home() + "/drives.ini", "[Drives]\r\nC=media-c\r\n[Shares]\r\nRoot=" + home().toUtf8() + "/mnt\r\n");
    const PathMap map(home());

    struct Case {
        const char* windows;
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
    EXPECT_TRUE(map.isKnownDrive(u'J'));
    EXPECT_FALSE(map.isKnownDrive(u'K'));
    EXPECT_EQ(map.resolveFree("/srv/a/../b.mp3"), QString("/srv/b.mp3"));
    EXPECT_EQ(map.resolveFree("D:\\Musicas\\00042.mp3"), home() + "/drives/D/MUSICAS/00042.MP3");
}

TEST_F(PathMapTest, LinksLeavingTheRootAreRefused)
{
    QDir().mkpath(home() + "/drives/C/Comercial");
    QDir().mkpath(home() + "/outside");
    touch(home() + "/outside/secret.wav");
    ASSERT_TRUE(QFile::link(home() + "/outside", home() + "/drives/C/Comercial/fora"));
    const PathMap map(home());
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
    EXPECT_EQ(QDir(home()).entryList(QDir::Files), QStringList{"a.txt"}); // nothing left beside it
    EXPECT_FALSE(writeFileAtomic(home() + "/no/dir/a.txt", "x"));

    const QString log = home() + "/log.txt";
    QList<bool> created;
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
