/*
 * Tests for TID3v2, which reads, writes and removes ID3v2 tags at the start of MP3 files. The
 * helpers build tags byte by byte: big-endian and syncsafe sizes, frames in the 2.2, 2.3 and 2.4
 * layouts, and text in code page 1252 or UTF-16. A fixture writes each case into its own temporary
 * directory and reads the result back. The inode of a file shows whether a write rewrote it in
 * place or replaced it. The cases cover exact output bytes, in-place against rebuilt sizing,
 * encoding and trimming, keeping unknown frames, reading each version and encoding, malformed
 * headers, removal, and failures on protected, missing or full-disk files.
 */
#include "shared/ID3v2.h"

#include "DiscoCheio.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <functional>

namespace {

// ---- building tags byte by byte ------------------------------------------------------

QByteArray be32(quint32 v)
{
    // Four bytes, most significant first; for example 300 gives 00 00 01 2C.
    QByteArray b;
    b.append(char(v >> 24)).append(char(v >> 16)).append(char(v >> 8)).append(char(v));
    return b;
}

// Seven bits per byte with each top bit clear, as ID3v2 sizes are stored; 300 gives 00 00 02 2C,
// since 300 >> 7 is 2 and 300 & 0x7F is 0x2C. Bits at or above 2^28 are dropped.
QByteArray syncsafe(quint32 v)
{
    QByteArray b;
    b.append(char(v >> 21 & 0x7F)).append(char(v >> 14 & 0x7F)).append(char(v >> 7 & 0x7F));
    b.append(char(v & 0x7F));
    return b;
}

// The explicit length keeps embedded zero bytes, which a plain C-string constructor would stop at.
QByteArray bytes(const char *s, qsizetype n) { return QByteArray(s, n); }

// A tag of the given version and flags around body; padded with zeros to total bytes.
QByteArray tag(int version, const QByteArray &body, qsizetype total = 0, quint8 flags = 0)
{
    // The header size counts the body and padding but not the 10 header bytes. With an 87-byte
    // body and a total of 4096 the padding is 4096 - 10 - 87 = 3999 zeros. A total of 0, or one no
    // larger than header plus body, adds no padding.
    QByteArray padded = body;
    if (total > 10 + body.size())
        padded.append(QByteArray(total - 10 - body.size(), '\0'));
    // Header bytes: "ID3", then the major version, a zero revision, the flags, and the syncsafe
    // size.
    return QByteArray("ID3") + char(version) + char(0) + char(flags) + syncsafe(quint32(padded.size()))
           + padded;
}

// A 2.3 frame: a four-character ID, a plain 32-bit size of the content only, a status byte and a
// format byte. The tests pass status 0x80 on a frame that asks to be discarded on change, and
// format 0x80 on a compressed one.
QByteArray frame3(const char *id, const QByteArray &content, quint8 status = 0, quint8 format = 0)
{
    return QByteArray(id, 4) + be32(quint32(content.size())) + char(status) + char(format) + content;
}

// A 2.4 frame: the same layout but with a syncsafe size and a zero status byte. The tests pass
// format 0x02 to mark an unsynchronised frame.
QByteArray frame4(const char *id, const QByteArray &content, quint8 format = 0)
{
    return QByteArray(id, 4) + syncsafe(quint32(content.size())) + char(0) + char(format) + content;
}

// A 2.2 frame: a three-character ID and a 24-bit big-endian size, with no flag bytes.
QByteArray frame2(const char *id, const QByteArray &content)
{
    const quint32 n = quint32(content.size());
    return QByteArray(id, 3) + char(n >> 16) + char(n >> 8) + char(n) + content;
}

// Text frame content in code page 1252 (encoding 0).
QByteArray latin(const QByteArray &text) { return QByteArray(1, '\0') + text; }

// Each UTF-16 code unit with its low byte first; no byte-order mark or terminator is added.
QByteArray utf16le(const QString &s)
{
    QByteArray b;
    for (QChar c : s)
        b.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    return b;
}

// The same code units with the high byte first.
QByteArray utf16be(const QString &s)
{
    QByteArray b;
    for (QChar c : s)
        b.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    return b;
}

// UTF-16 byte-order marks, little-endian and big-endian, for prefixing encoding-1 text.
const QByteArray kBomLE = bytes("\xff\xfe", 2);
const QByteArray kBomBE = bytes("\xfe\xff", 2);

// Bytes that stand for the audio: every byte value, and MPEG-like sync words.
QByteArray audio()
{
    // 1500 bytes in which every seventh byte is 0xFF. The others come from i * 31 mod 256, which
    // passes through all byte values because 31 is odd.
    QByteArray a;
    for (int i = 0; i < 1500; ++i)
        a.append(char(i % 7 == 0 ? 0xFF : i * 31 % 256));
    return a;
}

// Gives 0 when stat fails. An unchanged inode after a write means the file was rewritten in place
// rather than replaced.
ino_t inode(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

class ID3v2Test : public ::testing::Test
{
protected:
    // Creates or truncates the file; the QFile closes when it leaves scope, so the bytes are
    // flushed before the path is used. On an open failure the path is still returned, after the
    // EXPECT records the failure.
    QString put(const QByteArray &content, const QString &name = QStringLiteral("faixa.mp3"))
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
        return path;
    }

    // Gives an empty array when the file cannot be opened, so a missing file compares equal to
    // empty content.
    static QByteArray contents(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
};

// ---- writing -------------------------------------------------------------------------

TEST_F(ID3v2Test, GoldenWriteGivesTheExampleBytesThenTheAudio)
{
    const QString path = put(audio());
    TID3v2 t;
    t.SetTitle(QStringLiteral("NOITE CLARA"));
    t.SetArtist(QStringLiteral("GRUPO SOL"));
    t.SetTrack(7);
    t.SetComment(QStringLiteral("ok"));
    t.SetRitmo(QStringLiteral("LENTO"));
    ASSERT_TRUE(t.GravaTag(path));

    // Version 3 with no flags. The syncsafe size 1F 76 is 31 * 128 + 118 = 4086, so a file without
    // a tag gets a 4096-byte tag.
    QByteArray expected = bytes("\x49\x44\x33\x03\x00\x00\x00\x00\x1f\x76", 10);
    // Each text frame has its ID, a plain size counting the encoding byte (11 characters + 1 =
    // 0x0C), two zero flag bytes, encoding 0, and the text with no terminator.
    expected += bytes("\x54\x49\x54\x32\x00\x00\x00\x0c\x00\x00\x00", 11) + "NOITE CLARA";
    expected += bytes("\x54\x50\x45\x31\x00\x00\x00\x0a\x00\x00\x00", 11) + "GRUPO SOL";
    expected += bytes("\x54\x52\x43\x4b\x00\x00\x00\x02\x00\x00\x00\x37", 12);
    // COMM content: encoding 0, language "eng", an empty description ended by 0, then "ok", for 1
    // + 3 + 1 + 2 = 7 bytes.
    expected += bytes("\x43\x4f\x4d\x4d\x00\x00\x00\x07\x00\x00\x00\x65\x6e\x67\x00\x6f\x6b", 17);
    expected += bytes("\x54\x52\x49\x54\x00\x00\x00\x06\x00\x00\x00", 11) + "LENTO";
    // The 10 header bytes plus 87 bytes of frames make 97; 3999 zeros of padding bring the tag to
    // 4096.
    ASSERT_EQ(expected.size(), 97);
    expected += QByteArray(3999, '\0');
    EXPECT_EQ(contents(path), expected + audio());

    TID3v2 back;
    ASSERT_TRUE(back.LeTag(path));
    EXPECT_TRUE(back.Exists());
    EXPECT_EQ(back.VersionID(), 3);
    // Size counts the whole tag, header included.
    EXPECT_EQ(back.Size(), 4096);
    EXPECT_EQ(back.Title(), QStringLiteral("NOITE CLARA"));
    EXPECT_EQ(back.Artist(), QStringLiteral("GRUPO SOL"));
    EXPECT_EQ(back.Track(), 7);
    EXPECT_EQ(back.Comment(), QStringLiteral("ok"));
    EXPECT_EQ(back.Ritmo(), QStringLiteral("LENTO"));
    EXPECT_TRUE(back.Album().isEmpty());
}

TEST_F(ID3v2Test, TagSizeInPlaceOrRebuilt)
{
    const QByteArray oldFrames = frame3("TIT2", latin("VELHO")) + frame3("TALB", latin("DISCO"));
    const QString longText(5000, QLatin1Char('x'));
    struct Case
    {
        const char *name;
        QByteArray oldTag;
        QString extensao;
        qint64 expectedSize;
        bool inPlace;
    };
    // In the last case the tag has no padding. It holds a 10-byte header, TIT2 "NOVO" (10 + 1 + 4
    // = 15), the kept TALB "DISCO" (10 + 1 + 5 = 16) and the 5,000-character extension frame (10 +
    // 1 + 5000 = 5011). A tag without padding ("too small") cannot take the new frames, so the
    // file is rebuilt.
    const Case cases[] = {
        {"no tag", {}, {}, 4096, false},
        {"old tag of 2,048 bytes fits", tag(3, oldFrames, 2048), {}, 2048, true},
        {"old version 2.4 tag fits", tag(4, frame4("TIT2", latin("V")), 300), {}, 300, true},
        {"old tag of 5,000 bytes", tag(3, oldFrames, 5000), {}, 4096, false},
        {"old tag too small", tag(3, frame3("TALB", latin("DISCO"))), {}, 4096, false},
        {"frames need more than 4,096", tag(3, oldFrames, 2048), longText, 10 + 15 + 16 + 5011, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = put(c.oldTag + audio());
        const ino_t before = inode(path);
        TID3v2 t;
        ASSERT_TRUE(t.LeTag(path));
        t.SetTitle(QStringLiteral("NOVO"));
        t.SetExtensao(c.extensao);
        ASSERT_TRUE(t.GravaTag(path));

        const QByteArray after = contents(path);
        EXPECT_EQ(after.size(), c.expectedSize + audio().size());
        EXPECT_EQ(after.mid(c.expectedSize), audio());
        // The inode stays the same exactly when the tag was rewritten in place.
        EXPECT_EQ(inode(path) == before, c.inPlace);
        // Whether in place or rebuilt, no temporary or hidden file is left beside the track.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"faixa.mp3"});

        TID3v2 back;
        ASSERT_TRUE(back.LeTag(path));
        EXPECT_EQ(back.Size(), c.expectedSize);
        EXPECT_EQ(back.Title(), QStringLiteral("NOVO"));
        EXPECT_EQ(back.Extensao(), c.extensao);
        // The old 2.3 tags carried TALB "DISCO" through the rewrite; the 2.4 tag had no album.
        EXPECT_EQ(back.Album(), c.oldTag.isEmpty() || c.oldTag.at(3) == 4 ? QString() : QStringLiteral("DISCO"));
    }
}

TEST_F(ID3v2Test, FieldsAreWrittenInCodePage1252AndTrimmed)
{
    const QString path = put(audio());
    TID3v2 t;
    // Leading and trailing whitespace, tabs and line breaks included, is trimmed when set, so a
    // field of only spaces becomes empty.
    t.SetTitle(QString::fromUtf8(" \t Ação € \r\n"));
    t.SetArtist(QString::fromUtf8("Ç中"));
    t.SetRitmo(QStringLiteral("   "));
    EXPECT_EQ(t.Title(), QString::fromUtf8("Ação €"));
    EXPECT_TRUE(t.Ritmo().isEmpty());
    ASSERT_TRUE(t.GravaTag(path));

    const QByteArray file = contents(path);
    // The tag header takes offsets 0 to 9. TIT2 holds the 6 characters of "Ação €" in 10 + 1 + 6 =
    // 17 bytes, and the euro sign becomes 0x80 in code page 1252.
    EXPECT_EQ(file.mid(10, 17), frame3("TIT2", latin("A\xe7\xe3o \x80")));
    // Offset 27 = 10 + 17. The character outside code page 1252 is written as '?', giving 10 + 1 +
    // 2 = 13 bytes.
    EXPECT_EQ(file.mid(27, 13), frame3("TPE1", latin("\xc7?")));
    // Offset 40 = 27 + 13 is already padding, because the empty Ritmo wrote no TRIT frame.
    EXPECT_EQ(file.at(40), '\0') << "a blank field writes no frame";

    TID3v2 back;
    ASSERT_TRUE(back.LeTag(path));
    EXPECT_EQ(back.Title(), QString::fromUtf8("Ação €"));
    EXPECT_EQ(back.Artist(), QString::fromUtf8("Ç?"));
}

TEST_F(ID3v2Test, RewriteKeepsFramesItDoesNotKnow)
{
    // Picture content: encoding 0, the MIME type, a terminator, picture type 3 and an empty
    // description, 14 bytes in all, followed by 700 binary bytes.
    QByteArray picture = bytes("\0image/jpeg\0\x03\0", 14);
    for (int i = 0; i < 700; ++i)
        picture.append(char(i % 256)); // binary, longer than any text buffer, with FF 00 pairs
    const QByteArray apic = frame3("APIC", picture);
    const QByteArray txxx = frame3("TXXX", latin(bytes("ORIGEM\0estudio", 14)));
    const QByteArray longIntro = QByteArray(800, 'i');
    // PRIV carries status 0x80, discard on change. TPE1 and TDRC use encoding 3, which the reader
    // does not take as text but must still carry over.
    const QByteArray old = tag(3,
                               frame3("TIT2", latin("VELHO")) + apic + frame3("TINT", latin(longIntro))
                                   + txxx + frame3("TPE1", bytes("\x03utf8", 5))
                                   + frame3("TDRC", bytes("\x03" "2009", 5))
                                   + frame3("PRIV", "discard me", 0x80),
                               6000);
    const QString path = put(old + audio());
    TID3v2 t;
    ASSERT_TRUE(t.LeTag(path));
    EXPECT_EQ(t.Intro(), QString::fromLatin1(longIntro)) << "a long frame is read whole";
    EXPECT_TRUE(t.Artist().isEmpty()) << "encoding 3 is not taken";
    t.SetTitle(QStringLiteral("NOVO"));
    ASSERT_TRUE(t.GravaTag(path));

    const QByteArray file = contents(path);
    // The rewrite puts TIT2 and TINT first. The frames it does not take as fields follow in the
    // order they were read, unchanged byte for byte.
    const QByteArray expectedFrames = frame3("TIT2", latin("NOVO")) + frame3("TINT", latin(longIntro)) + apic + txxx
                                      + frame3("TPE1", bytes("\x03utf8", 5)) + frame3("TDRC", bytes("\x03" "2009", 5));
    EXPECT_EQ(file.mid(10, expectedFrames.size()), expectedFrames);
    EXPECT_EQ(file.indexOf("PRIV"), -1) << "a frame that asks to be discarded on change is dropped";
    // The 6000-byte old tag is not reused, and the audio starts right after a 4096-byte tag.
    EXPECT_EQ(file.mid(4096), audio());

    // A version 2.4 picture comes over with a plain size and its unsynchronisation undone.
    const QByteArray pictureUnsynced = bytes("\0image/png\0\x03\0\xff\x00\xe0", 16);
    const QByteArray old4 = tag(4, frame4("TIT2", latin("A")) + frame4("APIC", pictureUnsynced, 0x02), 400);
    const QString path4 = put(old4 + audio(), QStringLiteral("v24.mp3"));
    ASSERT_TRUE(t.LeTag(path4));
    ASSERT_TRUE(t.GravaTag(path4));
    const QByteArray file4 = contents(path4);
    const QByteArray expected4 = frame3("TIT2", latin("A")) + frame3("APIC", bytes("\0image/png\0\x03\0\xff\xe0", 15));
    EXPECT_EQ(file4.mid(10, expected4.size()), expected4);
    // The 400-byte 2.4 tag had room, so the file keeps its size and the rewrite is in place.
    EXPECT_EQ(file4.size(), 400 + audio().size()) << "rewritten in place";
}

// ---- reading -------------------------------------------------------------------------

TEST_F(ID3v2Test, ReadsEachVersionAndEncoding)
{
    using Get = std::function<QString(const TID3v2 &)>;
    const Get title = [](const TID3v2 &t) { return t.Title(); };
    const Get track = [](const TID3v2 &t) { return QString::number(t.Track()) + '|' + t.TrackText(); };
    const QString cao = QString::fromUtf8("Ção ÿ");
    const QByteArray trit200(200, 'r');
    // Plain 300 is 00 00 01 2C: valid as syncsafe too (172), but only 300 lands on the next frame.
    const QByteArray trit300plain = QByteArray("TRIT") + be32(300) + bytes("\0\0", 2) + latin(QByteArray(299, 'r'));
    struct Case
    {
        const char *name;
        QByteArray tag;
        Get field;
        QString expected;
    };
    // Each case names the field read and the text expected. Among them: trailing spaces and zeros
    // are cut, a later frame of the same ID replaces an earlier one, "7/12" gives track 7 and
    // keeps the text, TIT1 and TDRC fill in Title and Year, and sizes that overrun the tag stop
    // the walk without dropping fields read before.
    const Case cases[] = {
        {"2.3 in code page 1252", tag(3, frame3("TIT2", latin("\xc7\xe3\x80  \0\0"))), title, QString::fromUtf8("Çã€")},
        {"2.4 frame of 200 bytes has a syncsafe size",
         tag(4, frame4("TRIT", latin(trit200.left(199))) + frame4("TIT2", latin("DEPOIS"))),
         [](const TID3v2 &t) { return QString::number(t.Ritmo().size()) + t.Title(); }, QStringLiteral("199DEPOIS")},
        {"2.4 frame written with a plain size", tag(4, trit300plain + frame4("TIT2", latin("DEPOIS"))),
         [](const TID3v2 &t) { return QString::number(t.Ritmo().size()) + t.Title(); }, QStringLiteral("299DEPOIS")},
        {"2.2 frames", tag(2, frame2("TT2", latin("DOIS")) + frame2("TRI", latin("LENTO"))),
         [](const TID3v2 &t) { return t.Title() + '|' + t.Ritmo() + '|' + t.RefraoInicio(); },
         QStringLiteral("DOIS|LENTO|")},
        {"UTF-16 with a little-endian mark", tag(3, frame3("TIT2", "\x01" + kBomLE + utf16le(cao))), title, cao},
        {"UTF-16 with a big-endian mark", tag(3, frame3("TIT2", "\x01" + kBomBE + utf16be(cao))), title, cao},
        {"UTF-16 without a mark", tag(3, frame3("TIT2", "\x01" + utf16le(cao) + bytes("\0\0junk", 6))), title, cao},
        {"UTF-16 outside the code page", tag(3, frame3("TIT2", "\x01" + kBomLE + utf16le(QString::fromUtf8("a中b")))),
         title, QStringLiteral("a?b")},
        {"encoding 3 is not taken", tag(4, frame4("TIT2", "\x03" "abc")), title, QString()},
        {"compressed frame is not taken", tag(3, frame3("TIT2", latin("abc"), 0, 0x80)), title, QString()},
        {"a later frame wins", tag(3, frame3("TIT2", latin("UM")) + frame3("TIT2", latin("DOIS"))), title,
         QStringLiteral("DOIS")},
        {"7/12 is track 7", tag(3, frame3("TRCK", latin("7/12"))), track, QStringLiteral("7|7/12")},
        {"track not a number", tag(3, frame3("TRCK", latin("A7"))), track, QStringLiteral("0|A7")},
        {"fallbacks", tag(4, frame4("TIT1", latin("GRUPO")) + frame4("TDRC", latin("2009-03-05"))),
         [](const TID3v2 &t) { return t.Title() + '|' + t.Year(); }, QStringLiteral("GRUPO|2009")},
        {"genre with a reference", tag(3, frame3("TCON", latin("(17)Rock"))),
         [](const TID3v2 &t) { return t.Genre(); }, QStringLiteral("Rock")},
        {"genre only a reference is kept", tag(3, frame3("TCON", latin("(17)"))),
         [](const TID3v2 &t) { return t.Genre(); }, QStringLiteral("(17)")},
        {"comment after its description", tag(3, frame3("COMM", latin(bytes("porsobre\0texto", 14)))),
         [](const TID3v2 &t) { return t.Comment(); }, QStringLiteral("texto")},
        {"UTF-16 comment: separator only at a character boundary",
         tag(3, frame3("COMM", "\x01" "por" + kBomLE + utf16le(QString::fromUtf8("AĀ")) + bytes("\0\0", 2) + kBomLE
                                   + utf16le(QStringLiteral("B")))),
         [](const TID3v2 &t) { return t.Comment(); }, QStringLiteral("B")},
        {"UTF-16 link: the URL is single-byte",
         tag(3, frame3("WXXX", "\x01" + kBomLE + utf16le(QStringLiteral("d")) + bytes("\0\0", 2) + "http://r.br")),
         [](const TID3v2 &t) { return t.Link(); }, QStringLiteral("http://r.br")},
        {"2.3 extended header is skipped",
         tag(3, be32(6) + QByteArray(6, '\0') + frame3("TIT2", latin("EXT")), 0, 0x40), title, QStringLiteral("EXT")},
        {"2.4 extended header is skipped",
         tag(4, syncsafe(6) + bytes("\x01\0", 2) + frame4("TIT2", latin("EXT")), 0, 0x40), title,
         QStringLiteral("EXT")},
        {"2.3 unsynchronised tag",
         tag(3, QByteArray("TIT2") + be32(7) + bytes("\0\0\x01\xff\x00\xfeO\0K\0", 11), 0, 0x80), title,
         QStringLiteral("OK")},
        {"frame size past the tag stops the walk",
         tag(3, frame3("TIT2", latin("UM")) + QByteArray("TPE1") + be32(0xFFFFFFFF) + bytes("\0\0\0x", 4)),
         [](const TID3v2 &t) { return t.Title() + '|' + t.Artist(); }, QStringLiteral("UM|")},
        {"extended header larger than the tag", tag(3, be32(0x7FFFFFF0) + frame3("TIT2", latin("X")), 0, 0x40),
         title, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TID3v2 t;
        // None of these tags is padded, so Size must equal the tag bytes built, header included.
        ASSERT_TRUE(t.LeTag(put(c.tag + audio())));
        EXPECT_TRUE(t.Exists());
        EXPECT_EQ(t.Size(), c.tag.size());
        EXPECT_EQ(c.field(t), c.expected);
    }
}

TEST_F(ID3v2Test, HeaderCases)
{
    TID3v2 t;
    t.SetTitle(QStringLiteral("resto"));
    // A failed read returns false and also clears a title set beforehand.
    EXPECT_FALSE(t.LeTag(dir.filePath(QStringLiteral("nao-existe.mp3"))));
    EXPECT_TRUE(t.Title().isEmpty()) << "a failed read leaves the object cleared";
    // Four bytes are too short for a 10-byte header, so the read fails.
    EXPECT_FALSE(t.LeTag(put("ID3\x03")));

    // A file without a tag reads successfully, with Exists false and Size 0.
    ASSERT_TRUE(t.LeTag(put(audio())));
    EXPECT_FALSE(t.Exists());
    EXPECT_EQ(t.Size(), 0);

    // A size that passes the end of the file gives 0; an unknown version reads no field.
    ASSERT_TRUE(t.LeTag(put(tag(3, frame3("TIT2", latin("X")), 100000).left(200))));
    EXPECT_TRUE(t.Exists());
    EXPECT_EQ(t.Size(), 0);
    EXPECT_TRUE(t.Title().isEmpty());
    // An unknown major version still reports its version and size, but no frame is taken.
    const QByteArray v5 = tag(5, frame3("TIT2", latin("X")));
    ASSERT_TRUE(t.LeTag(put(v5 + audio())));
    EXPECT_EQ(t.VersionID(), 5);
    EXPECT_EQ(t.Size(), v5.size());
    EXPECT_TRUE(t.Title().isEmpty());
}

// ---- removing and failing ------------------------------------------------------------

TEST_F(ID3v2Test, RemoveTag)
{
    TID3v2 t;
    const QString plain = put(audio(), QStringLiteral("sem.mp3"));
    // Removing from a file with no tag returns false and leaves the bytes untouched.
    EXPECT_FALSE(t.RemoveTag(plain));
    EXPECT_EQ(contents(plain), audio());

    const QString tagged = put(tag(3, frame3("TIT2", latin("X")), 3000) + audio(), QStringLiteral("com.mp3"));
    ASSERT_TRUE(t.RemoveTag(tagged));
    EXPECT_EQ(contents(tagged), audio());

    // The header promises more bytes than the file holds.
    const QByteArray broken = tag(3, {}, 100000).left(50) + audio();
    const QString brokenPath = put(broken, QStringLiteral("quebrada.mp3"));
    EXPECT_FALSE(t.RemoveTag(brokenPath)) << "a size past the end of the file removes nothing";
    EXPECT_EQ(contents(brokenPath), broken);
    EXPECT_FALSE(t.RemoveTag(dir.filePath(QStringLiteral("nao-existe.mp3"))));
}

TEST_F(ID3v2Test, ProtectedOrMissingFileIsNeverWritten)
{
    const QByteArray fits = tag(3, frame3("TIT2", latin("X")), 2048) + audio();
    const QByteArray tooBig = tag(3, frame3("TIT2", latin("X")), 5000) + audio();
    for (const QByteArray &original : {fits, tooBig, audio()}) {
        const QString path = put(original);
        // Read-only for everyone, covering three cases: a tag that fits in place, one that needs a
        // rebuild, and a file with no tag.
        ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        TID3v2 t;
        t.SetTitle(QStringLiteral("NOVO"));
        EXPECT_FALSE(t.GravaTag(path));
        EXPECT_FALSE(t.RemoveTag(path));
        EXPECT_EQ(contents(path), original);
        // ReadUser and WriteUser reflect the current user's access, so they are masked out before
        // comparing the stored mode.
        EXPECT_EQ(QFile::permissions(path) & ~QFile::Permissions(QFile::ReadUser | QFile::WriteUser),
                  QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        // A failed write must not leave a temporary file behind.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
        // Restores the owner's write permission so the file can be removed before the next case.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        QFile::remove(path);
    }
    TID3v2 t;
    EXPECT_FALSE(t.GravaTag(dir.filePath(QStringLiteral("nao-existe.mp3"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("nao-existe.mp3"))));
    // A file of just "ID3" has no complete header, so the write is refused.
    EXPECT_FALSE(t.GravaTag(put("ID3")));
}

// A tag that makes the file be rebuilt, on a full disk: not written, the audio file read back
// whole (before, a small file was replaced by an empty one and the write taken as done).
TEST_F(ID3v2Test, ARebuildOnAFullDiskKeepsTheFile)
{
    // When the full-disk helper cannot be set up, the test is skipped with the reason it gives.
    tavro::test::DiscoCheio disco(256);
    if (!disco.ok())
        GTEST_SKIP() << disco.porque().toStdString();
    const QString path = disco.arquivo(QStringLiteral("faixa.mp3"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(audio()) == audio().size());
    f.close();
    ASSERT_TRUE(disco.enche());
    // With no existing tag the write must rebuild the file with a 4096-byte tag, which the filled
    // disk cannot hold. The write must then report failure and leave the track and its name as
    // they were.
    TID3v2 t;
    t.SetTitle(QStringLiteral("NOITE CLARA"));
    EXPECT_FALSE(t.GravaTag(path));
    EXPECT_EQ(contents(path), audio());
    EXPECT_EQ(disco.nomes(), QStringList{QStringLiteral("faixa.mp3")});
}

TEST_F(ID3v2Test, RebuildKeepsPermissions)
{
    // A file with no tag is rebuilt, so the new file has to carry the old mode over.
    const QString path = put(audio());
    const auto mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(path, mode));
    TID3v2 t;
    t.SetTitle(QStringLiteral("X"));
    ASSERT_TRUE(t.GravaTag(path));
    EXPECT_EQ(QFile::permissions(path) & ~QFile::Permissions(QFile::ReadUser | QFile::WriteUser), mode);
}

} // namespace
