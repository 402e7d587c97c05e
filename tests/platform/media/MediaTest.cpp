/*
 * Checks the media readers against files whose facts are known: a hand-built MPEG Layer III
 * stream, files the encoder makes from generated tones, WAVE files with true and false stated
 * sizes, and ID3v1 tags written, overwritten and removed. readMpeg reads the whole file and
 * readMpegHead only a window at its head, and several tests run both on one file to see that they
 * agree. decodesAsAudio is judged on whole files against ones cut short, and each refusal must
 * give its reason. Every test builds its files in a temporary directory that goes away with it.
 */
#include "../audio/AudioFixtures.h"

#include "platform/media/Id3v1.h"
#include "platform/media/MpegInfo.h"
#include "platform/media/Probe.h"
#include "platform/media/WaveInfo.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tavro::media;
using namespace fixtures;

namespace {

// A file that cannot be opened gives an empty array, which the callers' comparisons then catch.
QByteArray readAll(const QString& p)
{
    QFile f(p);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// 20 frames of MPEG 1 Layer III, 128 kbit/s, 44.1 kHz, joint stereo, with CRC, copyright,
// original and 50/15 ms emphasis, after a 100-byte ID3v2 tag and before an ID3v1 tag.
QByteArray handMadeMpeg()
{
    // Ten bytes of ID3v2 header and 90 zero bytes make the 100-byte tag, so the first frame header
    // sits at offset 100.
    QByteArray b("ID3\x03\x00\x00\x00\x00\x00\x5A", 10);
    b.append(QByteArray(90, '\0'));
    for (int i = 0; i < 20; ++i) {
        // Each frame is 417 bytes with only its 4-byte header set; sums such as 100 + 20 * 417 +
        // 128 depend on this fixed size.
        QByteArray frame(417, '\0');
        frame[0] = char(0xFF);
        frame[1] = char(0xFA);
        frame[2] = char(0x90);
        frame[3] = char(0x4D);
        b.append(frame);
    }
    // A 128-byte block beginning "TAG" is the closing ID3v1 tag, counted in fileSize but not among
    // the frames.
    QByteArray tag(128, '\0');
    tag.replace(0, 3, "TAG");
    b.append(tag);
    return b;
}

} // namespace

TEST(Mpeg, HeaderFactsOfAHandMadeFile)
{
    app();
    QTemporaryDir dir;
    const QString p = dir.filePath("hand.mp3");
    writeFile(p, handMadeMpeg());
    const MpegFacts m = readMpeg(p);
    ASSERT_TRUE(m.valid);
    // 100 + 8340 + 128 = 8568 bytes, the whole file with both tags.
    EXPECT_EQ(m.fileSize, 100 + 20 * 417 + 128);
    EXPECT_EQ(m.versionText(), "MPEG 1");
    EXPECT_EQ(m.layerText(), "Layer III");
    EXPECT_EQ(m.bitRate, 128);
    EXPECT_FALSE(m.vbr);
    EXPECT_EQ(m.sampleRate, 44100);
    EXPECT_EQ(m.channelModeText(), "Joint Stereo");
    EXPECT_EQ(m.firstFrame, 100);
    EXPECT_EQ(m.frames, 20);
    // Layer III carries 1152 samples a frame, so 20 frames at 44100 Hz last about 0.522 s.
    EXPECT_DOUBLE_EQ(m.duration, 20 * 1152.0 / 44100.0);
    EXPECT_TRUE(m.crc);
    EXPECT_TRUE(m.copyright);
    EXPECT_TRUE(m.original);
    EXPECT_EQ(m.emphasisText(), "50/15 ms");
}

// The quick check reads 8 KB after the tag, and reads on (to 64 KB) only when the answer is not
// sure there: frames straddling or past the first 8 KB are still found, none past 64 KB.
TEST(Mpeg, QuickCheckReadsOnWhenTheFirstWindowIsNotEnough)
{
    app();
    QTemporaryDir dir;
    const QByteArray frames = handMadeMpeg().mid(100, 20 * 417);
    // junk is the count of zero bytes before the frames, frameCount how many of the 20 frames
    // follow them.
    struct Case {
        int junk, frameCount;
        bool valid;
    } cases[] = {{0, 20, true}, {8192 - 200, 20, true}, {8192 - 2, 20, true}, {20000, 20, true},
                 {70000, 20, false}, {0, 1, true}, {30000, 1, true}};
    // Traced: 7992 puts the first header inside the first 8192 bytes but its frame runs past them;
    // 8190 leaves only two header bytes inside; 20000 and 30000 lie past 8 KB but within 64 KB;
    // 70000 is past 65536, so nothing is found. A single frame is enough to be valid.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.junk) + " junk bytes, " + std::to_string(c.frameCount) + " frames");
        const QString p = dir.filePath(QStringLiteral("q%1-%2.mp3").arg(c.junk).arg(c.frameCount));
        writeFile(p, QByteArray(c.junk, '\0') + frames.left(c.frameCount * 417));
        const MpegFacts m = readMpegHead(p);
        EXPECT_EQ(m.valid, c.valid);
        if (c.valid) {
            // firstFrame equals the junk length, the offset of the first header.
            EXPECT_EQ(m.firstFrame, c.junk);
            EXPECT_EQ(m.bitRate, 128);
            EXPECT_EQ(m.channelModeText(), "Joint Stereo");
        }
    }
    const QString hand = dir.filePath("hand.mp3");
    writeFile(hand, handMadeMpeg());
    // On the tagged file the quick read still gives the whole file's size and the frame offset
    // past the ID3v2 tag.
    const MpegFacts quick = readMpegHead(hand), whole = readMpeg(hand);
    EXPECT_TRUE(quick.valid);
    EXPECT_EQ(quick.firstFrame, whole.firstFrame);
    EXPECT_EQ(quick.sampleRate, whole.sampleRate);
    EXPECT_EQ(quick.fileSize, whole.fileSize);
}

// One encoder run and the facts expected of the file it writes.
struct EncodedCase {
    const char* name;
    QStringList args;
    const char* version;
    int rate;
    const char* mode;
    bool vbr;
    int bitRate; // 0: not checked
    // Whether an ID3v2 tag precedes the audio, seen as firstFrame above 0; the cases passing
    // -id3v2_version 0 expect none.
    bool tagFirst;
};

class MpegEncoded : public ::testing::TestWithParam<EncodedCase> {};

TEST_P(MpegEncoded, FactsOfFilesFromAnEncoder)
{
    app();
    const EncodedCase& c = GetParam();
    QTemporaryDir dir;
    // 88200 stereo 16-bit frames at 44100 Hz, two seconds of the fixture's tone, are the source of
    // every encoding.
    const QString src = writeWav(dir.filePath("s.wav"), {44100, 2, 88200, Sample::Pcm16, tone(440, 44100)});
    const QString mp3 = encode(src, dir.filePath("e.mp3"), c.args);
    ASSERT_FALSE(mp3.isEmpty());
    const MpegFacts m = readMpeg(mp3);
    ASSERT_TRUE(m.valid);
    EXPECT_EQ(m.versionText(), c.version);
    EXPECT_EQ(m.layer, 3);
    EXPECT_EQ(m.sampleRate, c.rate);
    EXPECT_EQ(m.channelModeText(), c.mode);
    EXPECT_EQ(m.vbr, c.vbr);
    if (c.bitRate) {
        EXPECT_EQ(m.bitRate, c.bitRate);
    }
    // 88200 / 44100 = 2 s of source, with 0.1 s of slack for the encoded file.
    EXPECT_NEAR(m.duration, 2.0, 0.1);
    EXPECT_EQ(m.firstFrame > 0, c.tagFirst);
    EXPECT_FALSE(m.crc);
    // The frames counted agree with the length the decoder measures.
    EXPECT_NEAR(m.duration, exactDuration(mp3), 0.06);
}

// Test names come from each case's name, e.g. FactsOfFilesFromAnEncoder/mono22; 22050 Hz belongs
// to MPEG 2, and vbrNoIndex is written without a Xing header, yet vbr must still be true.
INSTANTIATE_TEST_SUITE_P(
    Files, MpegEncoded,
    ::testing::Values(
        EncodedCase{"cbr", {"-c:a", "libmp3lame", "-b:a", "128k", "-id3v2_version", "0", "-write_xing", "0"},
                    "MPEG 1", 44100, "Joint Stereo", false, 128, false},
        EncodedCase{"mono22", {"-c:a", "libmp3lame", "-b:a", "32k", "-ac", "1", "-ar", "22050", "-write_xing", "0"},
                    "MPEG 2", 22050, "Mono", false, 32, true},
        EncodedCase{"vbrXing", {"-c:a", "libmp3lame", "-q:a", "4"}, "MPEG 1", 44100, "Joint Stereo", true, 0, true},
        EncodedCase{"vbrNoIndex", {"-c:a", "libmp3lame", "-q:a", "4", "-write_xing", "0", "-id3v2_version", "0"},
                    "MPEG 1", 44100, "Joint Stereo", true, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Mpeg, NotMpegIsNotValid)
{
    app();
    QTemporaryDir dir;
    const QString w = writeWav(dir.filePath("a.wav"), {44100, 1, 4410, Sample::Pcm16, tone(440, 44100)});
    // A WAVE, a path that does not exist and an empty file all come back with valid false.
    EXPECT_FALSE(readMpeg(w).valid);
    EXPECT_FALSE(readMpeg(dir.filePath("missing.mp3")).valid);
    writeFile(dir.filePath("z.mp3"), {});
    EXPECT_FALSE(readMpeg(dir.filePath("z.mp3")).valid);
}

// Files of other containers, made by the encoder from a tone: whatever bytes their samples or
// packets hold, neither reader finds MPEG in them; MPEG files stay MPEG.
TEST(Mpeg, OtherContainersAreNotMpeg)
{
    app();
    QTemporaryDir dir;
    // Runs ffmpeg on a 6 s, 660 Hz sine from its lavfi source; returns the path, or an empty
    // string if ffmpeg fails or takes over 60 s, which the ASSERT below reports with the file's
    // name.
    auto make = [&dir](const QString& name, const QStringList& args) {
        QProcess p;
        p.start("ffmpeg", QStringList{"-v", "error", "-y", "-f", "lavfi", "-i", "sine=f=660:sample_rate=44100:d=6"} + args
                              + QStringList{dir.filePath(name)});
        return p.waitForFinished(60000) && p.exitCode() == 0 ? dir.filePath(name) : QString();
    };
    struct Case { const char* name; QStringList args; bool mpeg; };
    // ffmpeg picks the container from the extension, so mp3inside.wav holds MP3 frames in a WAVE
    // and a.mka holds them in Matroska; both must be refused, while a.mp3 and the Layer II a.mp2
    // are accepted.
    const QList<Case> cases = {
        {"30003.wav", {"-c:a", "pcm_s16le"}, false}, // mono 44.1 kHz, as a station's song
        {"stereo.wav", {"-c:a", "pcm_s16le", "-ac", "2"}, false},
        {"mp3inside.wav", {"-c:a", "libmp3lame", "-b:a", "64k"}, false},
        {"a.aiff", {"-c:a", "pcm_s16be"}, false},
        {"a.flac", {"-c:a", "flac"}, false},
        {"a.ogg", {"-c:a", "libvorbis"}, false},
        {"a.opus", {"-c:a", "libopus"}, false},
        {"a.m4a", {"-c:a", "aac"}, false},
        {"a.wma", {"-c:a", "wmav2"}, false},
        {"a.au", {"-c:a", "pcm_mulaw"}, false},
        {"a.caf", {"-c:a", "pcm_s16le"}, false},
        {"a.mka", {"-c:a", "libmp3lame"}, false},
        {"a.mp3", {"-c:a", "libmp3lame", "-b:a", "64k"}, true},
        {"a.mp2", {"-c:a", "mp2", "-b:a", "64k"}, true},
    };
    for (const Case& c : cases) {
        const QString file = make(c.name, c.args);
        ASSERT_FALSE(file.isEmpty()) << c.name;
        EXPECT_EQ(readMpeg(file).valid, c.mpeg) << c.name;
        EXPECT_EQ(readMpegHead(file).valid, c.mpeg) << c.name;
    }
    // A tag put before a WAVE does not make it MPEG.
    QByteArray tagged("ID3\x03\x00\x00\x00\x00\x00\x14", 10);
    // An ID3v2 header and 20 zero bytes, then the WAVE made above: once past the tag, the WAVE
    // bytes still must not be taken for frames.
    tagged.append(QByteArray(20, '\0'));
    tagged.append(readAll(dir.filePath("30003.wav")));
    writeFile(dir.filePath("tagged.wav"), tagged);
    EXPECT_FALSE(readMpeg(dir.filePath("tagged.wav")).valid);
    EXPECT_FALSE(readMpegHead(dir.filePath("tagged.wav")).valid);
}

TEST(Wave, HeaderFactsAndALyingHeader)
{
    app();
    QTemporaryDir dir;
    // 22050 mono 16-bit frames at 22050 Hz: byteRate 22050 × 2 = 44100, blockAlign 2, 44100 data
    // bytes, one second.
    const QString ok = writeWav(dir.filePath("ok.wav"), {22050, 1, 22050, Sample::Pcm16, tone(440, 22050)});
    WaveFacts w = readWave(ok);
    ASSERT_TRUE(w.valid);
    EXPECT_EQ(w.formatTag, 1);
    EXPECT_EQ(w.formatText(), "PCM");
    EXPECT_EQ(w.channels, 1);
    EXPECT_EQ(w.sampleRate, 22050);
    EXPECT_EQ(w.byteRate, 44100);
    EXPECT_EQ(w.blockAlign, 2);
    EXPECT_EQ(w.bitsPerSample, 16);
    // 44 = the 12-byte RIFF header, the fmt chunk's 8-byte header and 16 bytes, and the data
    // chunk's 8-byte header.
    EXPECT_EQ(w.dataOffset, 44);
    EXPECT_EQ(w.dataSize, 44100);
    EXPECT_FALSE(w.headerLies);
    EXPECT_DOUBLE_EQ(w.duration, 1.0);

    // 4800 stereo float frames are 4800 × 8 = 38400 bytes against a stated 100000000, so
    // headerLies is set and duration comes from the real bytes: 4800 / 48000 = 0.1 s.
    const QString liar = writeWav(dir.filePath("liar.wav"), {48000, 2, 4800, Sample::Float32, level(0.1f), 100000000});
    w = readWave(liar);
    ASSERT_TRUE(w.valid);
    EXPECT_EQ(w.formatText(), "IEEE float");
    EXPECT_TRUE(w.headerLies);
    EXPECT_EQ(w.dataSizeStated, 100000000);
    EXPECT_EQ(w.dataSize, 4800 * 8);
    EXPECT_DOUBLE_EQ(w.duration, 0.1);
    EXPECT_DOUBLE_EQ(exactDuration(liar), 0.1);

    // Header bytes that stop before any format fields do not make a valid WAVE.
    writeFile(dir.filePath("bad.wav"), "RIFF\x10\0\0\0WAVEfmt ");
    EXPECT_FALSE(readWave(dir.filePath("bad.wav")).valid);
}

// Whether a file is audio a deck can play to the end its header states, by files made as a
// station gets them: encoded whole, cut short by a failed copy, or with a header that lies.
TEST(Probe, AudioReadToTheLengthItsHeaderStates)
{
    app();
    QTemporaryDir dir;
    // Three seconds of 16-bit stereo at 44100 Hz, the source of every encoded case.
    const QString src = writeWav(dir.filePath("src.wav"), {44100, 2, 3 * 44100, Sample::Pcm16, tone(440, 44100)});
    auto encoded = [&](const char* name, const QStringList& args) { return encode(src, dir.filePath(name), args); };
    // Keeps only the first bytes of a whole file, as a copy that failed part way would.
    auto cut = [&](const QString& whole, const char* name, int bytes) {
        writeFile(dir.filePath(name), readAll(whole).left(bytes));
        return dir.filePath(name);
    };
    // An 8000 Hz mono 16-bit WAVE whose stated data size is given apart from its frame count.
    auto wave = [&](const char* name, qint64 frames, qint64 statedBytes) {
        return writeWav(dir.filePath(name), {8000, 1, frames, Sample::Pcm16, tone(440, 8000), statedBytes});
    };
    const QString xing = encoded("xing.mp3", {"-c:a", "libmp3lame", "-b:a", "128k"});
    const QString flac = encoded("whole.flac", {"-c:a", "flac"});
    struct Case {
        QString file;
        bool plays;
    };
    // 4GB.wav holds 500 frames, 1000 bytes, yet states a size far beyond them and counts as cut
    // short, while stream.wav's all-ones size counts as never filled in and plays; the cut files
    // keep only 5000 and 20000 bytes of whole encodings.
    const Case cases[] = {
        {src, true},
        {xing, true},
        {encoded("cbr.mp3", {"-c:a", "libmp3lame", "-b:a", "128k", "-write_xing", "0"}), true},
        // A length guessed from the first frame's bit rate is no promise.
        {encoded("vbrNoIndex.mp3", {"-c:a", "libmp3lame", "-q:a", "4", "-write_xing", "0"}), true},
        {flac, true},
        {encoded("whole.ogg", {"-c:a", "libvorbis"}), true},
        {encoded("whole.wma", {"-c:a", "wmav2", "-f", "asf"}), true},
        {encoded("whole.m4a", {"-c:a", "aac"}), true},
        // Written as a stream: the size was never filled in.
        {wave("stream.wav", 4000, 0xFFFFFFFFLL), true},
        {cut(xing, "cut.mp3", 5000), false},
        {cut(flac, "cut.flac", 20000), false},
        {wave("4GB.wav", 500, 0xFFFFFFF0LL), false},
    };
    for (const Case& c : cases) {
        ASSERT_FALSE(c.file.isEmpty());
        QString why;
        // why gets the reason, printed with the file name when the answer is wrong; every refusal
        // must say "incompleto".
        EXPECT_EQ(decodesAsAudio(c.file, &why), c.plays) << QFileInfo(c.file).fileName().toStdString() << " " << why.toStdString();
        if (!c.plays)
            EXPECT_TRUE(why.contains(QStringLiteral("incompleto"))) << why.toStdString();
    }
}

TEST(Id3v1, WriteReadReplaceAndRemove)
{
    app();
    QTemporaryDir dir;
    const QString p = dir.filePath("t.mp3");
    // Frames without the closing ID3v1 block: 100 + 8340 = 8440 bytes.
    writeFile(p, handMadeMpeg().left(100 + 20 * 417)); // no tag yet
    const qint64 bare = QFileInfo(p).size();
    auto none = id3v1::read(p);
    // A readable file without a tag reads successfully with exists false; a missing file gives
    // nothing, as checked at the end.
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->exists);

    Id3v1Tag t;
    // The dash and euro sign exist in code page 1252, so the title comes back exactly; the artist
    // is longer than the 30-byte field and comes back cut to 30 and trimmed.
    t.title = QString::fromUtf8("Canção – ação € 1");
    t.artist = QString::fromUtf8("Intérprete com um nome longo demais para caber");
    t.album = "Álbum";
    t.year = "1999";
    t.comment = "comentário";
    t.track = 7;
    t.genre = 17;
    ASSERT_TRUE(id3v1::write(p, t));
    EXPECT_EQ(QFileInfo(p).size(), bare + 128);
    const QByteArray raw = readAll(p);
    EXPECT_EQ(raw.mid(raw.size() - 128, 3), "TAG");
    // The tag starts with "TAG", so the ç at index 3 of "Canção" sits at offset 3 + 3.
    EXPECT_EQ(quint8(raw[raw.size() - 128 + 3 + 3]), 0xE7); // ç in code page 1252
    auto r = id3v1::read(p);
    ASSERT_TRUE(r && r->exists);
    EXPECT_EQ(r->title, t.title);
    EXPECT_EQ(r->artist, t.artist.left(30).trimmed());
    EXPECT_EQ(r->album, t.album);
    EXPECT_EQ(r->year, "1999");
    EXPECT_EQ(r->comment, t.comment);
    EXPECT_EQ(r->track, 7);
    EXPECT_EQ(r->versionText(), "1.1");
    // Genre 17 is Rock in the ID3v1 genre list, and a nonzero track makes the version 1.1.
    EXPECT_EQ(r->genreName(), "Rock");

    t.track = 0; // version 1.0, written over the old tag
    // With no track the comment keeps all 30 bytes of its field, while in 1.1 the last two hold
    // the track; it is compared cut to 30 and trimmed.
    t.comment = "um comentário de exatamente trinta";
    ASSERT_TRUE(id3v1::write(p, t));
    // Still bare + 128: the old tag was overwritten, not a second one appended.
    EXPECT_EQ(QFileInfo(p).size(), bare + 128);
    r = id3v1::read(p);
    EXPECT_EQ(r->versionText(), "1.0");
    EXPECT_EQ(r->comment, t.comment.left(30).trimmed());
    EXPECT_EQ(readMpeg(p).frames, 20); // the audio is untouched

    EXPECT_TRUE(id3v1::remove(p));
    EXPECT_EQ(QFileInfo(p).size(), bare);
    EXPECT_TRUE(id3v1::remove(p)); // no tag: success
    EXPECT_FALSE(id3v1::read(dir.filePath("missing.mp3")));
    EXPECT_FALSE(id3v1::write(dir.filePath("missing.mp3"), t));
    // A genre number without a name gives an empty string.
    EXPECT_EQ(id3v1::genreName(255), "");
}
