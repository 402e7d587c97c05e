/*
 * Reads a WAVE file's format and data position without touching its samples. readWave steps over a
 * leading ID3v2 tag, checks "RIFF" and "WAVE", then walks the chunks, taking the fields of "fmt "
 * and stopping at "data". The result is valid only with a fmt chunk, a data chunk, channels and a
 * sample rate.
 */
#include "platform/media/WaveInfo.h"

#include <QFile>
#include <QtEndian>

namespace tavro::media {

QString WaveFacts::formatText() const
{
    switch (formatTag) {
    case 1: return QStringLiteral("PCM");
    case 2: return QStringLiteral("MS ADPCM");
    case 3: return QStringLiteral("IEEE float");
    case 6: return QStringLiteral("A-law");
    case 7: return QStringLiteral("µ-law");
    case 0x50: return QStringLiteral("MPEG");
    case 0x55: return QStringLiteral("MPEG Layer 3");
    case 0xFFFE: return QStringLiteral("Extensible");
    // Unknown tags of a valid file show as four hex digits, e.g. 0x11 gives "0x0011".
    default: return valid ? QStringLiteral("0x%1").arg(formatTag, 4, 16, QLatin1Char('0')) : QString();
    }
}

WaveFacts readWave(const QString& path)
{
    WaveFacts w;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return w;
    w.fileSize = f.size();
    // The catalogue tags WAVE files too: an ID3v2 tag in front of "RIFF" is stepped over.
    qint64 start = 0;
    const QByteArray id3 = f.read(10);
    // The ID3v2 size is four 7-bit bytes; any top bit set means no tag is assumed. Bytes 0,0,2,1
    // give 10 + 256 + 1 = 267, plus 10 when flag 0x10 marks a footer.
    if (id3.size() == 10 && id3.startsWith("ID3") && !((id3[6] | id3[7] | id3[8] | id3[9]) & 0x80)) {
        start = 10 + ((qint64(id3[6]) << 21) | (qint64(id3[7]) << 14) | (qint64(id3[8]) << 7) | qint64(id3[9]));
        if (id3[5] & 0x10)
            start += 10;
    }
    f.seek(start);
    const QByteArray head = f.read(12);
    if (head.size() < 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE")
        return w;
    bool haveFmt = false;
    qint64 pos = start + 12;
    // The guard stops after 1000 chunks so a corrupt size cannot loop without end.
    for (int guard = 0; guard < 1000 && pos + 8 <= w.fileSize; ++guard) {
        f.seek(pos);
        const QByteArray ch = f.read(8);
        if (ch.size() < 8)
            break;
        const QByteArray id = ch.left(4);
        const qint64 size = qFromLittleEndian<quint32>(ch.constData() + 4);
        const qint64 body = pos + 8;
        // Only the first 16 bytes are read; extra fmt bytes are skipped by the chunk walk.
        if (id == "fmt " && size >= 16) {
            const QByteArray fm = f.read(16);
            if (fm.size() < 16)
                break;
            const char* p = fm.constData();
            w.formatTag = qFromLittleEndian<quint16>(p);
            w.channels = qFromLittleEndian<quint16>(p + 2);
            w.sampleRate = int(qFromLittleEndian<quint32>(p + 4));
            w.byteRate = int(qFromLittleEndian<quint32>(p + 8));
            w.blockAlign = qFromLittleEndian<quint16>(p + 12);
            w.bitsPerSample = qFromLittleEndian<quint16>(p + 14);
            haveFmt = true;
        } else if (id == "data") {
            w.dataOffset = body;
            w.dataSizeStated = size;
            // A stated 1000 bytes with 600 after `body` gives dataSize 600 and headerLies true.
            w.dataSize = std::min(size, w.fileSize - body);
            w.headerLies = size > w.fileSize - body;
            break;
        }
        // Chunks are padded to an even size: a 9-byte chunk is followed at body + 10.
        pos = body + size + (size & 1);
    }
    w.valid = haveFmt && w.dataOffset >= 0 && w.channels > 0 && w.sampleRate > 0;
    // Duration uses the size the file really holds, not the stated one.
    if (w.valid && w.byteRate > 0)
        w.duration = double(w.dataSize) / double(w.byteRate);
    return w;
}

} // namespace tavro::media
