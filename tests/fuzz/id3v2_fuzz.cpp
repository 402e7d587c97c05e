// Fuzz target for the ID3v2 reader: any bytes read as a file must never crash, hang or
// read out of bounds. Each input is also written back and read again: the rewrite must
// keep the fields and leave the audio after the tag unchanged.

#include "shared/ID3v2.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Writes `v` as four bytes, most significant first. For example, 6 becomes 00 00 00 06. It sets
// the v2.3 frame sizes and the extended-header size in one seed.
QByteArray be32(quint32 v)
{
    QByteArray b;
    b.append(char(v >> 24)).append(char(v >> 16)).append(char(v >> 8)).append(char(v));
    return b;
}

// Keeps 7 bits per byte with the top bit clear, so only values below 2^28 survive. For example,
// 200 = 1*128 + 72 becomes 00 00 01 48.
QByteArray syncsafe(quint32 v)
{
    QByteArray b;
    b.append(char(v >> 21 & 0x7F)).append(char(v >> 14 & 0x7F)).append(char(v >> 7 & 0x7F)).append(char(v & 0x7F));
    return b;
}

// Builds the 10-byte header (the "ID3" mark, major version, revision 0, flags, syncsafe body size)
// and then appends the body unchanged.
QByteArray tag(int version, quint8 flags, const QByteArray &body)
{
    return QByteArray("ID3") + char(version) + char(0) + char(flags) + syncsafe(quint32(body.size())) + body;
}

// A v2 frame has a 3-character id and a 3-byte big-endian size with no flags. v3 and v4 frames
// have a 4-character id, a be32 or syncsafe size, and two flag bytes, the second of which is
// `format`.
QByteArray frame(int version, const char *id, const QByteArray &content, quint8 format = 0)
{
    if (version == 2) {
        const quint32 n = quint32(content.size());
        return QByteArray(id, 3) + char(n >> 16) + char(n >> 8) + char(n) + content;
    }
    const QByteArray size = version == 4 ? syncsafe(quint32(content.size())) : be32(quint32(content.size()));
    return QByteArray(id, 4) + size + char(0) + char(format) + content;
}

// Seeds generated here rather than committed: one of each shape the reader handles.
void writeSeeds(const QString &dir)
{
    // Stands in the audio position after each seed's tag; a rewrite must carry these bytes
    // through.
    const QByteArray audio("\xff\xfb\x90\x00 audio", 10);
    const QByteArray utf16("\x01\xff\xfeN\0O\0I\0T\0E\0", 13);
    const QList<QByteArray> seeds = {
        tag(3, 0, frame(3, "TIT2", QByteArray("\0NOITE", 6)) + frame(3, "TRCK", QByteArray("\0" "7/12", 5))
                      + frame(3, "COMM", QByteArray("\0eng\0ok", 7)) + frame(3, "APIC", QByteArray(40, 'p'))
                      + QByteArray(20, '\0')) + audio,
        tag(4, 0x40, QByteArray("\0\0\0\x06\x01\0", 6) + frame(4, "TIT2", utf16) + frame(4, "TCON", QByteArray("\0(17)Rock", 9))
                         + frame(4, "TXXX", QByteArray("\0a\0b", 4), 0x03)) + audio,
        tag(3, 0xC0, be32(6) + QByteArray(6, '\0') + frame(3, "WXXX", QByteArray("\x01\xff\xfe" "d\0\0\0http", 10))
                         + frame(3, "TPE1", QByteArray("\0\xff\0x", 4))) + audio,
        tag(2, 0, frame(2, "TT2", QByteArray("\0A", 2)) + frame(2, "TRI", QByteArray("\0B", 2)) + frame(2, "PIC", "xyz")) + audio,
        tag(4, 0x10, frame(4, "TRIT", QByteArray(200, 'r'))) + QByteArray("3DI", 3) + QByteArray(7, '\0') + audio,
    };
    // Writes the seeds as seed0 to seed4; a file that cannot be opened is skipped without error.
    for (int i = 0; i < seeds.size(); ++i) {
        QFile f(dir + QStringLiteral("/seed%1").arg(i));
        if (f.open(QIODevice::WriteOnly))
            f.write(seeds[i]);
    }
}

QTemporaryDir *workDir = nullptr;

[[noreturn]] void fail(const char *what)
{
    fprintf(stderr, "id3v2 fuzz: %s\n", what);
    abort();
}

// The rewrite check needs every getter to compare equal, so two tags differing in any one field
// fail.
bool sameFields(const TID3v2 &a, const TID3v2 &b)
{
    return a.Title() == b.Title() && a.Artist() == b.Artist() && a.Album() == b.Album() && a.Track() == b.Track()
           && a.Year() == b.Year() && a.Genre() == b.Genre() && a.Comment() == b.Comment()
           && a.Composer() == b.Composer() && a.Encoder() == b.Encoder() && a.Gravadora() == b.Gravadora()
           && a.Language() == b.Language() && a.Link() == b.Link() && a.Ritmo() == b.Ritmo()
           && a.Intro() == b.Intro() && a.Extensao() == b.Extensao() && a.Estilo() == b.Estilo()
           && a.IDMusica() == b.IDMusica() && a.Carimbo() == b.Carimbo() && a.Vinheta() == b.Vinheta()
           && a.MixInicio() == b.MixInicio() && a.MixFim() == b.MixFim() && a.RefraoInicio() == b.RefraoInicio()
           && a.RefraoFim() == b.RefraoFim() && a.Tcad() == b.Tcad() && a.Tsuc() == b.Tsuc() && a.Tgra() == b.Tgra()
           && a.Tvoc() == b.Tvoc() && a.Ttpe() == b.Ttpe() && a.Tpin() == b.Tpin() && a.Tpfi() == b.Tpfi()
           && a.Tpmi() == b.Tpmi();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Must exist before the first input runs, since LLVMFuzzerTestOneInput dereferences it.
    workDir = new QTemporaryDir;
    // The first argument that is not a flag is the corpus folder: seed it when empty.
    for (int i = 1; i < *argc; ++i) {
        const char *arg = (*argv)[i];
        if (arg[0] == '-')
            continue;
        QDir dir(QString::fromLocal8Bit(arg));
        if (dir.exists() && dir.isEmpty())
            writeSeeds(dir.path());
        // Only the first non-flag argument counts, whether or not it was seeded.
        break;
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer buffer;
    buffer.setData(input);
    buffer.open(QIODevice::ReadOnly);
    TID3v2 first;
    // LeTag must succeed exactly when the input has at least the 10 header bytes, whether or not a
    // tag is found.
    const bool read = first.LeTag(buffer);
    if (read != (size >= 10))
        fail("LeTag result does not follow the header");
    if (first.Size() < 0 || first.Size() > qint64(size))
        fail("tag size outside the file");

    // Write the fields back into the same bytes as a file, then read them again.
    const QString path = workDir->filePath(QStringLiteral("input.mp3"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(input) != input.size())
        fail("cannot write the work file");
    file.close();
    // A refused write ends this input without a fault; only a write that succeeded is checked.
    if (!first.GravaTag(path))
        return 0;
    // The audio begins after the old tag when one was read, otherwise at byte 0. For example, Size
    // 210 compares input from byte 210 onward.
    const qint64 audioFrom = first.Exists() && first.Size() > 0 ? first.Size() : 0;
    TID3v2 second;
    // The rewrite must produce a tag that reads back as version 3.
    if (!second.LeTag(path) || !second.Exists() || second.VersionID() != 3)
        fail("written tag not read back");
    if (!sameFields(first, second))
        fail("fields changed through a rewrite");
    if (!file.open(QIODevice::ReadOnly))
        fail("cannot read the work file");
    const QByteArray written = file.readAll();
    // Whatever follows the new tag must equal whatever followed the old one, byte for byte.
    if (written.mid(second.Size()) != input.mid(audioFrom))
        fail("audio changed through a rewrite");
    return 0;
}
