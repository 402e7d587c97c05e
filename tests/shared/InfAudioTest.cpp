// The file information boxes as the player's viewer shows them: read-only, sizes in Kbytes, the
// ID3v2 tag with the station's own frames, else the ID3v1 tag; WAVE and missing files.
#include "QtPrint.h"
#include "platform/media/Id3v1.h"
#include "shared/InfAudio.h"

#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// MPEG 1 Layer III frames, 128 kbit/s at 44,100 Hz (417 bytes each), silent.
QByteArray quadros(int n)
{
    // Only the first four bytes of each frame are set, as a frame header; the remaining 413 bytes
    // stay zero, so the audio is silent, and repeated() lays n such frames end to end with no
    // gaps.
    QByteArray q(417, '\0');
    q[0] = char(0xFF);
    q[1] = char(0xFB);
    q[2] = char(0x90);
    q[3] = char(0x00);
    return q.repeated(n);
}

// An ID3v2.3 tag of exactly `total` bytes holding a title, padded with zeros.
QByteArray tagV23(int total, const QByteArray& titulo)
{
    // The ID3v2 size field counts everything after the 10-byte header, so `total` includes the
    // header and the file's first frame starts exactly at byte `total`.
    const int corpo = total - 10;
    QByteArray t("ID3\x03\x00\x00", 6);
    // The size is written syncsafe, seven bits per byte with the top bit clear; for total 4096 the
    // body is 4086 = 31 × 128 + 118, giving the bytes 0, 0, 31, 118.
    for (int shift : {21, 14, 7, 0})
        t += char((corpo >> shift) & 0x7F);
    QByteArray quadro("TIT2");
    // The frame's size counts the one encoding byte ahead of the text, so a 10-letter title gives
    // 11.
    const int tam = titulo.size() + 1;
    for (int shift : {24, 16, 8, 0})
        quadro += char((tam >> shift) & 0xFF);
    quadro += QByteArray(3, '\0'); // flags, then the text's encoding (ISO-8859-1)
    quadro += titulo;
    t += quadro;
    // `total` must be large enough for the 10-byte header, the 10-byte frame header, the encoding
    // byte and the title, because the zero padding fills whatever is left up to `total`.
    t += QByteArray(total - t.size(), '\0');
    return t;
}

class InfAudioTest : public ::testing::Test {
protected:
    // EXPECT_TRUE is used here rather than ASSERT_TRUE because gtest's fatal assertions can only
    // appear in functions that return void. The QFile goes out of scope at return, which closes
    // the file and writes its bytes before the panel reads them.
    QString arquivo(const QString& nome, const QByteArray& bytes)
    {
        const QString p = dir.filePath(nome);
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return p;
    }
    QTemporaryDir dir;
    // The same panel is reused by each test step, so every step also checks that MostraInformacoes
    // clears what the previous file left in the boxes.
    PainelInfAudio v{PainelInfAudio::Tamanhos::Kbytes, true};
};

TEST_F(InfAudioTest, SizesInWholeKbytes)
{
    v.MostraInformacoes(arquivo(QStringLiteral("tag4k.mp3"), tagV23(4096, "Asa Branca") + quadros(20)));
    EXPECT_EQ(v.LMpegValido->text(), QStringLiteral("Sim"));
    EXPECT_EQ(v.LTagExiste->text(), QStringLiteral("Sim"));
    EXPECT_EQ(v.LVersao->text(), QStringLiteral("2.3"));
    EXPECT_EQ(v.LTamanhoTag->text(), QStringLiteral("4 Kbytes"));
    // 20 frames of 417 bytes make 8340; with the 4096-byte tag that is 12436 bytes, and integer
    // division by 1024 shows 12, rounding down.
    EXPECT_EQ(v.LTamanho->text(), QStringLiteral("%1 Kbytes").arg((4096 + 20 * 417) / 1024));
    // The first frame's offset is still shown in bytes in Kbytes mode, and it sits right after the
    // 4096-byte tag.
    EXPECT_EQ(v.LPrimeiroFrame->text(), QStringLiteral("4096 bytes"));
    EXPECT_EQ(v.TitleEdit->text(), QStringLiteral("Asa Branca"));

    QByteArray pequeno = quadros(2);
    // Two frames make 834 bytes, padded here to 1023, one byte short of a Kbyte, so the size must
    // read 0 rather than rounding up to 1.
    pequeno += QByteArray(1023 - pequeno.size(), '\0');
    v.MostraInformacoes(arquivo(QStringLiteral("pequeno.mp3"), pequeno));
    EXPECT_EQ(v.LMpegValido->text(), QStringLiteral("Sim"));
    EXPECT_EQ(v.LTamanho->text(), QStringLiteral("0 Kbytes"));
    EXPECT_EQ(v.LTagExiste->text(), QStringLiteral("Não"));
    EXPECT_EQ(v.TitleEdit->text(), QString()) << "the earlier file's boxes are cleared";

    // The catalogue's editor keeps bytes.
    PainelInfAudio editor(PainelInfAudio::Tamanhos::Bytes, false);
    // Reads the file written by the first step, which is still in the temporary directory. In
    // Bytes mode the tag's 4096 bytes are shown unconverted.
    editor.MostraInformacoes(dir.filePath(QStringLiteral("tag4k.mp3")));
    EXPECT_EQ(editor.LTamanhoTag->text(), QStringLiteral("4096 bytes"));
    EXPECT_FALSE(editor.TitleEdit->isReadOnly());
    // The panel built with `true` has read-only boxes, and the editor built with `false` does not;
    // both the station's own frames and the standard ones follow this setting.
    EXPECT_TRUE(v.TitleEdit->isReadOnly());
    EXPECT_TRUE(v.MixFimEdit->isReadOnly());
}

TEST_F(InfAudioTest, OwnFramesThenId3v1OnlyThenWaveAndMissing)
{
    const QString proprio = arquivo(QStringLiteral("proprio.mp3"), quadros(20));
    TID3v2 t;
    t.SetTitle(QStringLiteral("Xote das Meninas"));
    t.SetArtist(QStringLiteral("Luiz Gonzaga"));
    t.SetTrack(7);
    t.SetRitmo(QStringLiteral("Rápido"));
    t.SetIntro(QStringLiteral("00:12"));
    t.SetMixInicio(QStringLiteral("00:01"));
    t.SetMixFim(QStringLiteral("02:55"));
    t.SetRefraoInicio(QStringLiteral("00:40"));
    t.SetRefraoFim(QStringLiteral("01:05"));
    t.SetCarimbo(QStringLiteral("CARIMBO1"));
    t.SetVinheta(QStringLiteral("VIN01"));
    t.SetIDMusica(QStringLiteral("00042"));
    t.SetExtensao(QStringLiteral("mp3"));
    // GravaTag writes the ID3v2 tag, including the station's own frames, into a file that held
    // only frames, so every box below is filled from that tag.
    ASSERT_TRUE(t.GravaTag(proprio));
    v.MostraInformacoes(proprio);
    EXPECT_EQ(v.TitleEdit->text(), QStringLiteral("Xote das Meninas"));
    EXPECT_EQ(v.ArtistEdit->text(), QStringLiteral("Luiz Gonzaga"));
    EXPECT_EQ(v.TrackEdit->text(), QStringLiteral("7"));
    EXPECT_EQ(v.RitimoEdit->text(), QStringLiteral("Rápido"));
    EXPECT_EQ(v.IntroEdit->text(), QStringLiteral("00:12"));
    EXPECT_EQ(v.MixInicioEdit->text(), QStringLiteral("00:01"));
    EXPECT_EQ(v.MixFimEdit->text(), QStringLiteral("02:55"));
    EXPECT_EQ(v.RefraoInicioEdit->text(), QStringLiteral("00:40"));
    EXPECT_EQ(v.RefraoFimEdit->text(), QStringLiteral("01:05"));
    EXPECT_EQ(v.CarimboEdit->text(), QStringLiteral("CARIMBO1"));
    EXPECT_EQ(v.VinhetaEdit->text(), QStringLiteral("VIN01"));
    EXPECT_EQ(v.IDMusicaEdit->text(), QStringLiteral("00042"));
    EXPECT_EQ(v.ExtensaoEdit->text(), QStringLiteral("mp3"));
    EXPECT_TRUE(v.tag().Exists());

    const QString so1 = arquivo(QStringLiteral("v1.mp3"), quadros(20));
    tavro::media::Id3v1Tag v1;
    v1.title = QStringLiteral("Só ID3v1");
    v1.artist = QStringLiteral("Artista");
    // The genre is compared through genreName(17), so the test does not fix the genre list's
    // wording.
    v1.genre = 17;
    ASSERT_TRUE(tavro::media::id3v1::write(so1, v1));
    v.MostraInformacoes(so1);
    EXPECT_EQ(v.LTagExiste->text(), QStringLiteral("Sim"));
    EXPECT_EQ(v.LVersao->text(), QStringLiteral("1.0"));
    EXPECT_EQ(v.TitleEdit->text(), QStringLiteral("Só ID3v1"));
    // A tag that has only ID3v1 and no track set shows "0" in the track box, not an empty string.
    EXPECT_EQ(v.TrackEdit->text(), QStringLiteral("0"));
    EXPECT_EQ(v.GenreEdit->text(), tavro::media::id3v1::genreName(17));
    EXPECT_EQ(v.RitimoEdit->text(), QString()) << "nothing left of the earlier file";
    // tag() reflects only the ID3v2 tag; a file that has only ID3v1 reports that no tag exists,
    // even though the labels say "Sim".
    EXPECT_FALSE(v.tag().Exists());

    // A WAVE file: 16-bit mono at 44,100 Hz, no samples.
    QByteArray wave("RIFF");
    // A hand-built header followed by an empty data chunk, so the panel must recognise the file
    // from its header alone.
    wave += QByteArray::fromHex("24000000") + "WAVEfmt " + QByteArray::fromHex("10000000" "0100" "0100" "44ac0000" "88580100" "0200" "1000")
            + "data" + QByteArray::fromHex("00000000");
    v.MostraInformacoes(arquivo(QStringLiteral("w.wav"), wave));
    EXPECT_EQ(v.LMpegValido->text(), QStringLiteral("Não"));
    EXPECT_EQ(v.LTamanho->text(), QString());
    EXPECT_EQ(v.TitleEdit->text(), QString());
    // A WAVE file leaves the panel enabled, with the MPEG labels and the size empty; only a
    // missing file disables the panel.
    EXPECT_TRUE(v.PanelMusica->isEnabled());
    // A WAVE holding six seconds of a mono tone, whose samples hold bytes like MPEG frames.
    const QString tom = dir.filePath(QStringLiteral("30003.wav"));
    // This needs ffmpeg on the PATH. waitForFinished returns false if the process never starts, so
    // the ASSERT stops the test rather than reading a file that does not exist.
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-f"),
                                            QStringLiteral("lavfi"), QStringLiteral("-i"),
                                            QStringLiteral("sine=f=660:sample_rate=44100:d=6"), QStringLiteral("-c:a"),
                                            QStringLiteral("pcm_s16le"), tom});
    ASSERT_TRUE(ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0);
    v.MostraInformacoes(tom);
    // Although the samples contain bytes that look like frame headers, the type and first-frame
    // labels must stay empty.
    EXPECT_EQ(v.LMpegValido->text(), QStringLiteral("Não"));
    EXPECT_EQ(v.LMpegTipo->text(), QString());
    EXPECT_EQ(v.LPrimeiroFrame->text(), QString());

    // A path to a file that does not exist disables the panel, clears the labels and leaves no
    // tag.
    v.MostraInformacoes(dir.filePath(QStringLiteral("nao-existe.mp3")));
    EXPECT_FALSE(v.PanelMusica->isEnabled());
    EXPECT_EQ(v.LMpegValido->text(), QString());
    EXPECT_FALSE(v.tag().Exists());

    // No file of its own (a live text, another list): an empty window, the panel enabled.
    v.MostraInformacoes(QString());
    // An empty path is treated differently from a missing file: the boxes are cleared but the
    // panel stays enabled.
    EXPECT_TRUE(v.PanelMusica->isEnabled());
    EXPECT_EQ(v.LMpegValido->text(), QString());
}

} // namespace
