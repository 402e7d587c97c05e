/*
 * Tests MediaPaths, which turns catalogue codes into two names per media file: the Windows form
 * and a local path found through a tavro::fs::PathMap rooted in a temporary folder. Locally, drive
 * letters map under "drives/<letter>". Remotely, they map to the host's share under
 * "shares/<host>", or under another root that drives.ini names. Also checked: which host texts
 * count as local, date-based file names, letter-case lookup on disk, and refusal of codes that are
 * not plain names.
 */
#include "shared/MediaPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Creates parent folders, so a path several levels deep is made in one call.
void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
}

// h() is both the PathMap root and the player folder. dia, 5 March 2024, feeds the date-based
// names.
class MediaPathsTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString h() const { return dir.path(); }
    tavro::fs::PathMap map() const { return tavro::fs::PathMap(h()); }
    const QDate dia{2024, 3, 5};
};

// got is empty when a code is refused; windows and path are the two expected forms.
struct Expect {
    std::optional<MediaPath> got;
    QString windows, path;
};

// Stops at the first refused case, because an ASSERT in a helper ends only this function. Cases
// are numbered from 1 in failure messages.
void check(const std::vector<Expect>& cases)
{
    int i = 0;
    for (const auto& c : cases) {
        ++i;
        ASSERT_TRUE(c.got.has_value()) << "case " << i << ": " << c.windows.toStdString();
        EXPECT_EQ(c.got->windows, c.windows) << "case " << i;
        EXPECT_EQ(c.got->path, c.path) << "case " << i;
    }
}

} // namespace

TEST(MediaPathsRule, OnlyExactLoopbackTextsAreLocal)
{
    struct Case {
        const char* cfg;
        bool local;
    } cases[] = {{"127.0.0.1", true}, {"LOCALHOST", true}, {"localhost", false}, {"Localhost", false},
                 {" 127.0.0.1", false}, {"127.0.0.1 ", false}, {"", false}, {"NOAR1", false}};
    for (const auto& c : cases)
        EXPECT_EQ(isLocalMode(c.cfg), c.local) << '"' << c.cfg << '"';
}

// US English is set so that names using locale formats would differ. For example, 5 March 2024 at
// 08:30 gives "05030830.txt": day, month, hour, minute. Bad times give an empty name: a missing
// zero, a trailing blank, letters, empty text, 24:00, or minute 60.
TEST(MediaPathsRule, DateBasedNamesIgnoreTheLocale)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(rundownFileName(QDate(2024, 3, 5), "08:30"), "05030830.txt");
    EXPECT_EQ(rundownFileName(QDate(2024, 12, 31), "23:59"), "31122359.txt");
    EXPECT_EQ(musicProgrammeFileName(QDate(2024, 3, 5)), "Prm0503.txt");
    EXPECT_EQ(autoPlayListName(QDateTime(QDate(2024, 3, 5), QTime(8, 30))), "05032024-0830.pla");
    for (const char* bad : {"8:30", "08:30 ", "..\\..", "08h30", "", "24:00", "08:60"})
        EXPECT_EQ(rundownFileName(QDate(2024, 3, 5), bad), "") << bad;
    EXPECT_EQ(rundownFileName(QDate(), "08:30"), "");
    // Restores the C locale so later tests are unaffected.
    QLocale::setDefault(QLocale::c());
}

TEST_F(MediaPathsTest, EveryFolderLocally)
{
    const auto m = MediaPaths::local(map());
    EXPECT_TRUE(m.isLocal());
    const QString d = h() + "/drives";
    check({
        {m.songsFolder("d:"), "D:\\Musicas", d + "/D/Musicas"},
        {m.song("D:", "00042", "mp3"), "D:\\Musicas\\00042.mp3", d + "/D/Musicas/00042.mp3"},
        {m.commercialFolder(), "C:\\Comercial", d + "/C/Comercial"},
        {m.commercial("SPOT1", "wav"), "C:\\Comercial\\SPOT1.wav", d + "/C/Comercial/SPOT1.wav"},
        {m.timeCallFolder(""), "C:\\Comercial\\Horas\\Todos", d + "/C/Comercial/Horas/Todos"},
        {m.timeCallFolder("Joao"), "C:\\Comercial\\Horas\\Joao", d + "/C/Comercial/Horas/Joao"},
        {m.timeCall("Joao", "H09.wav"), "C:\\Comercial\\Horas\\Joao\\H09.wav", d + "/C/Comercial/Horas/Joao/H09.wav"},
        {m.textsFolder(), "C:\\Textos", d + "/C/Textos"},
        {m.text("T0001"), "C:\\Textos\\T0001.CVL", d + "/C/Textos/T0001.CVL"},
        {m.looseTextsFolder(), "C:\\Textos Avulsos", d + "/C/Textos Avulsos"},
        {m.looseText("aviso.cvl"), "C:\\Textos Avulsos\\aviso.cvl", d + "/C/Textos Avulsos/aviso.cvl"},
        {m.playerFolder(), h(), h()},
        {m.playerSubfolder("Txt"), h() + "/Txt", h() + "/Txt"},
        {m.rundownFile(dia, "08:30"), h() + "/Txt/05030830.txt", h() + "/Txt/05030830.txt"},
        {m.musicProgrammeFile(dia), h() + "/Txt/Prm0503.txt", h() + "/Txt/Prm0503.txt"},
        {m.playerFile("Txt", "New.rot"), h() + "/Txt/New.rot", h() + "/Txt/New.rot"},
        {m.playList("05032024-0830.pla"), h() + "/Listas/05032024-0830.pla", h() + "/Listas/05032024-0830.pla"},
        {m.playerFile("Icones", "AddMusic.cur"), h() + "/Icones/AddMusic.cur", h() + "/Icones/AddMusic.cur"},
        {m.playerFile("Texturas", "FundoBotoneira.bmp"), h() + "/Texturas/FundoBotoneira.bmp",
         h() + "/Texturas/FundoBotoneira.bmp"},
        {m.playerFile("Videos", "speaker.avi"), h() + "/Videos/speaker.avi", h() + "/Videos/speaker.avi"},
        {m.request("17"), h() + "/Pedidos/17.mp3", h() + "/Pedidos/17.mp3"},
        {m.besideProgram("PMusical"), h() + "/PMusical", h() + "/PMusical"},
        {m.reportTemplate("Musicas"), h() + "/Relatorios/RP_Musicas.rtm", h() + "/Relatorios/RP_Musicas.rtm"},
    });
}

// Drive letters become share names under the host, and player files live under C:\Tavro on that
// machine.
TEST_F(MediaPathsTest, EveryShareFormRemotely)
{
    const auto m = MediaPaths::fromTransmissao(map(), "NOAR1");
    EXPECT_FALSE(m.isLocal());
    const QString s = h() + "/shares/NOAR1";
    check({
        {m.song("D:", "00042", "mp3"), "\\\\NOAR1\\D\\Musicas\\00042.mp3", s + "/D/Musicas/00042.mp3"},
        {m.song("j:", "7", "wav"), "\\\\NOAR1\\J\\Musicas\\7.wav", s + "/J/Musicas/7.wav"},
        {m.commercialFolder(), "\\\\NOAR1\\C\\Comercial", s + "/C/Comercial"},
        {m.commercial("V123", "mp3"), "\\\\NOAR1\\C\\Comercial\\V123.mp3", s + "/C/Comercial/V123.mp3"},
        {m.textsFolder(), "\\\\NOAR1\\C\\Textos", s + "/C/Textos"},
        {m.looseTextsFolder(), "\\\\NOAR1\\C\\Textos Avulsos", s + "/C/Textos Avulsos"},
        {m.playerSubfolder("Listas"), "\\\\NOAR1\\C\\Tavro\\Listas", s + "/C/Tavro/Listas"},
        {m.rundownFile(dia, "08:30"), "\\\\NOAR1\\C\\Tavro\\Txt\\05030830.txt", s + "/C/Tavro/Txt/05030830.txt"},
        // Folders beside the program stay local whatever the mode.
        {m.besideProgram("PMusical"), h() + "/PMusical", h() + "/PMusical"},
    });
    // "127.0.0.1" with a blank is a host name like any other: the share form with that text.
    const auto b = MediaPaths::fromTransmissao(map(), " 127.0.0.1");
    // A leading blank keeps the text from being local, so it is used verbatim as the host.
    EXPECT_FALSE(b.isLocal());
    EXPECT_EQ(b.song("D:", "00042", "mp3")->windows, "\\\\ 127.0.0.1\\D\\Musicas\\00042.mp3");
    // "LOCALHOST" as the transmission host gives the local form, matching isLocalMode.
    const auto l = MediaPaths::fromTransmissao(map(), "LOCALHOST");
    EXPECT_EQ(l.song("D:", "00042", "mp3")->windows, "D:\\Musicas\\00042.mp3");
}

// Files are created with a letter case different from the names asked for, and each returned path
// is the one on disk. drives.ini with Root=mnt moves the share root from "shares" to "mnt", where
// the host folder is found as "noar1".
TEST_F(MediaPathsTest, TheSameSongFromBothSidesWhateverItsCaseOnDisk)
{
    touch(h() + "/drives/D/musicas/00042.Mp3");
    touch(h() + "/mnt/noar1/d/MUSICAS/00042.MP3");
    touch(h() + "/drives.ini");
    QFile ini(h() + "/drives.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Shares]\r\nRoot=mnt\r\n");
    ini.close();

    const auto noAr = MediaPaths::local(map());
    const auto estudio = MediaPaths::fromTransmissao(map(), "NOAR1");
    const auto a = noAr.song("D:", "00042", "mp3");
    const auto b = estudio.song("D:", "00042", "mp3");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->path, h() + "/drives/D/musicas/00042.Mp3");
    EXPECT_EQ(b->path, h() + "/mnt/noar1/d/MUSICAS/00042.MP3");
    EXPECT_TRUE(QFile::exists(a->path));
    EXPECT_TRUE(QFile::exists(b->path));
}

TEST_F(MediaPathsTest, CodesThatAreNotPlainNamesGiveNoPath)
{
    // The touched files are what escaping codes would reach, so a missing refusal would find a
    // real file.
    touch(h() + "/drives/D/x.mp3");   // what "..\x" would reach
    touch(h() + "/drives/C/Comercial/Horas/segredo.wav");
    // In local and remote mode alike, a code with a separator or "..", an empty code, or a drive
    // outside C: to J: or with extra characters gives no path.
    for (const auto& m : {MediaPaths::local(map()), MediaPaths::remote(map(), "NOAR1")}) {
        EXPECT_FALSE(m.song("D:", "..\\x", "mp3"));
        EXPECT_FALSE(m.song("D:", "../x", "mp3"));
        EXPECT_FALSE(m.song("D:", "a/b", "mp3"));
        EXPECT_FALSE(m.song("D:", "", "mp3"));
        EXPECT_FALSE(m.song("D:", "00042", "mp3\\..\\.."));
        EXPECT_FALSE(m.song("D:", "00042", ""));
        EXPECT_FALSE(m.song("K:", "00042", "mp3"));   // outside C: to J:
        EXPECT_FALSE(m.song("D:\\", "00042", "mp3"));
        EXPECT_FALSE(m.song("..", "00042", "mp3"));
        EXPECT_FALSE(m.commercial("..", "wav"));
        EXPECT_FALSE(m.commercial("C:x", "wav"));
        EXPECT_FALSE(m.text("..\\..\\Windows\\win"));
        EXPECT_FALSE(m.timeCallFolder(".."));
        EXPECT_FALSE(m.timeCall("Todos", "..\\segredo.wav"));
        EXPECT_FALSE(m.looseText("../../x.cvl"));
        EXPECT_FALSE(m.rundownFile(QDate(2024, 3, 5), "..\\.."));
        EXPECT_FALSE(m.request("..\\x"));
        EXPECT_FALSE(m.playList("../Base.ini"));
        EXPECT_FALSE(m.playerSubfolder(".."));
        EXPECT_FALSE(m.reportTemplate("../x"));
    }
    // Host names that are empty or hold a separator or ".." are refused as well.
    for (const char* host : {"..", "a\\b", "a/b", ""})
        EXPECT_FALSE(MediaPaths::remote(map(), host).song("D:", "00042", "mp3")) << host;
}
