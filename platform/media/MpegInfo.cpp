#include "platform/media/MpegInfo.h"

#include <QFile>
#include <algorithm>
#include <cstring>
#include <optional>

namespace tavro::media {

namespace {

struct Header {
    int version = 0; // 1, 2, 25
    int layer = 0;
    int bitRate = 0; // kbit/s
    int sampleRate = 0;
    int padding = 0;
    int mode = 0;
    bool crc = false, copyright = false, original = false;
    int emphasis = 0;
    int length = 0; // bytes of the frame
    int samples = 0;
};

const int kRates[3][3] = {{44100, 48000, 32000}, {22050, 24000, 16000}, {11025, 12000, 8000}};
const int kBitRates[2][3][15] = {
    {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
     {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
     {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
    {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}};

bool parse(const uchar* p, Header& h)
{
    if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0)
        return false;
    const int v = (p[1] >> 3) & 3, l = (p[1] >> 1) & 3, b = (p[2] >> 4) & 15, s = (p[2] >> 2) & 3;
    if (v == 1 || l == 0 || b == 0 || b == 15 || s == 3)
        return false; // reserved, or free format (no length to walk by)
    h.version = v == 3 ? 1 : (v == 2 ? 2 : 25);
    h.layer = 4 - l;
    h.sampleRate = kRates[h.version == 1 ? 0 : (h.version == 2 ? 1 : 2)][s];
    h.bitRate = kBitRates[h.version == 1 ? 0 : 1][h.layer - 1][b];
    h.crc = (p[1] & 1) == 0;
    h.padding = (p[2] >> 1) & 1;
    h.mode = (p[3] >> 6) & 3;
    h.copyright = (p[3] >> 3) & 1;
    h.original = (p[3] >> 2) & 1;
    h.emphasis = p[3] & 3;
    if (h.layer == 1) {
        h.samples = 384;
        h.length = (12 * h.bitRate * 1000 / h.sampleRate + h.padding) * 4;
    } else {
        h.samples = (h.layer == 3 && h.version != 1) ? 576 : 1152;
        h.length = h.samples / 8 * h.bitRate * 1000 / h.sampleRate + h.padding;
    }
    return h.length >= 4;
}

bool sameStream(const Header& a, const Header& b)
{
    return a.version == b.version && a.layer == b.layer && a.sampleRate == b.sampleRate;
}

// What the first frame tells of the whole stream.
void takeFirstFrame(MpegFacts& m, const Header& first)
{
    m.version = first.version;
    m.layer = first.layer;
    m.sampleRate = first.sampleRate;
    m.channelMode = first.mode;
    m.channels = first.mode == 3 ? 1 : 2;
    m.crc = first.crc;
    m.copyright = first.copyright;
    m.original = first.original;
    m.emphasis = first.emphasis;
    m.samplesPerFrame = first.samples;
}

// The side information after a frame's header, where an Xing/Info header starts.
int sideInfoBytes(const Header& h)
{
    return h.version == 1 ? (h.mode == 3 ? 17 : 32) : (h.mode == 3 ? 9 : 17);
}

quint32 be32(const uchar* p) { return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | p[3]; }

// The size of an ID3v2 tag at the start of `d` (its footer included), 0 when there is none.
qint64 id3v2Size(const uchar* d, qint64 n)
{
    if (n < 10 || std::memcmp(d, "ID3", 3) != 0 || ((d[6] | d[7] | d[8] | d[9]) & 0x80))
        return 0;
    qint64 size = 10 + ((qint64(d[6]) << 21) | (d[7] << 14) | (d[8] << 7) | d[9]);
    if (d[5] & 0x10)
        size += 10;
    return size;
}

// Whether `d` starts as a container of another kind (WAVE, AIFF, Ogg, FLAC, MP4, Matroska, ASF
// ...): its samples or packets may hold bytes that look like MPEG frames, and it is not MPEG.
bool otherContainer(const uchar* d, qint64 n)
{
    static const char* const atStart[] = {"RIFF", "RIFX", "RF64", "BW64", "FORM", "OggS", "fLaC", "MThd",
                                          "wvpk", "MAC ", "caff", ".snd", "#!AMR", "\x1A\x45\xDF\xA3",
                                          "\x30\x26\xB2\x75\x8E\x66\xCF\x11"};
    for (const char* sig : atStart) {
        const qint64 len = qint64(std::strlen(sig));
        if (n >= len && std::memcmp(d, sig, std::size_t(len)) == 0)
            return true;
    }
    return n >= 8 && std::memcmp(d + 4, "ftyp", 4) == 0;
}

} // namespace

bool isOtherContainer(const QByteArray& head)
{
    const uchar* d = reinterpret_cast<const uchar*>(head.constData());
    const qint64 n = head.size();
    if (otherContainer(d, n))
        return true;
    // A tag put before another container (as some taggers do) does not make it MPEG.
    const qint64 tag = id3v2Size(d, n);
    return tag > 0 && tag < n && otherContainer(d + tag, n - tag);
}

QString MpegFacts::versionText() const
{
    return version == 1 ? "MPEG 1" : version == 2 ? "MPEG 2" : version == 25 ? "MPEG 2.5" : QString();
}
QString MpegFacts::layerText() const
{
    return layer == 1 ? "Layer I" : layer == 2 ? "Layer II" : layer == 3 ? "Layer III" : QString();
}
QString MpegFacts::channelModeText() const
{
    static const char* n[] = {"Stereo", "Joint Stereo", "Dual Channel", "Mono"};
    return valid ? QString(n[channelMode & 3]) : QString();
}
QString MpegFacts::emphasisText() const
{
    static const char* n[] = {"None", "50/15 ms", "Reserved", "CCIT J.17"};
    return valid ? QString(n[emphasis & 3]) : QString();
}

MpegFacts readMpeg(const QString& path)
{
    MpegFacts m;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return m;
    m.fileSize = f.size();
    const QByteArray all = f.readAll();
    const uchar* d = reinterpret_cast<const uchar*>(all.constData());
    const qint64 n = all.size();

    if (isOtherContainer(all))
        return m;
    // Skip an ID3v2 tag (size in 7-bit bytes; a footer adds 10).
    qint64 at = id3v2Size(d, n);
    // Audio ends before an ID3v1 tag.
    qint64 end = n;
    if (n >= 128 && std::memcmp(d + n - 128, "TAG", 3) == 0)
        end = n - 128;

    Header first;
    for (; at + 4 <= end; ++at) {
        Header h, next;
        if (!parse(d + at, h))
            continue;
        const qint64 nx = at + h.length;
        if (nx + 4 <= end ? (parse(d + nx, next) && sameStream(h, next)) : nx <= end) {
            first = h;
            break;
        }
    }
    if (!first.length)
        return m;
    m.valid = true;
    m.firstFrame = at;
    takeFirstFrame(m, first);

    // Xing/Info (after the side information) or VBRI (32 bytes after the header).
    const int side = sideInfoBytes(first);
    qint64 xframes = -1;
    bool infoFrame = false;
    for (qint64 xo : {at + 4 + side, at + 4 + side + 2}) {
        if (xo + 16 > end)
            continue;
        if (std::memcmp(d + xo, "Xing", 4) == 0 || std::memcmp(d + xo, "Info", 4) == 0) {
            infoFrame = true;
            m.vbr = std::memcmp(d + xo, "Xing", 4) == 0;
            const quint32 flags = be32(d + xo + 4);
            if (flags & 1)
                xframes = be32(d + xo + 8);
            // The LAME extension names the encoder 120 bytes on.
            if (xo + 120 + 9 <= end && std::memcmp(d + xo + 120, "LAME", 4) == 0)
                m.encoder = QString::fromLatin1(reinterpret_cast<const char*>(d + xo + 120), 9).trimmed();
            else if (m.vbr)
                m.encoder = QStringLiteral("Xing");
            break;
        }
    }
    if (!infoFrame && at + 36 + 18 <= end && std::memcmp(d + at + 36, "VBRI", 4) == 0) {
        infoFrame = true;
        m.vbr = true;
        xframes = be32(d + at + 36 + 14);
        m.encoder = QStringLiteral("FhG");
    }

    // The Xing/Info frame is written by the muxer; the audio frames after it tell the mode.
    if (infoFrame) {
        Header h;
        if (at + first.length + 4 <= end && parse(d + at + first.length, h) && sameStream(h, first)) {
            m.channelMode = h.mode;
            m.channels = h.mode == 3 ? 1 : 2;
            m.crc = h.crc;
            m.copyright = h.copyright;
            m.original = h.original;
            m.emphasis = h.emphasis;
        }
    }

    // Walk the frames: their count, and whether the bit rate varies.
    qint64 count = 0, bytes = 0;
    int rate0 = -1;
    for (qint64 p = at; p + 4 <= end;) {
        Header h;
        if (!parse(d + p, h) || !sameStream(h, first) || p + h.length > end)
            break;
        if (!(infoFrame && p == at)) {
            ++count;
            bytes += h.length;
            if (rate0 < 0)
                rate0 = h.bitRate;
            else if (h.bitRate != rate0)
                m.vbr = true;
        }
        p += h.length;
    }
    m.frames = xframes > 0 ? xframes : count;
    m.duration = m.sampleRate ? double(m.frames) * m.samplesPerFrame / m.sampleRate : 0;
    if (m.vbr && m.duration > 0)
        m.bitRate = int(std::lround(double(bytes) * 8.0 / (double(count) * m.samplesPerFrame / m.sampleRate) / 1000.0));
    else
        m.bitRate = rate0 > 0 ? rate0 : first.bitRate;
    return m;
}

namespace {

// The quick check over one window of the file read from `base` (after the ID3v2 tag). A first
// window gives nullopt when it ends before the answer is sure (a longer one is read then); the
// last window decides with what it holds.
std::optional<MpegFacts> scanHead(const QByteArray& win, qint64 base, const MpegFacts& start, bool lastWindow)
{
    MpegFacts m = start;
    const uchar* d = reinterpret_cast<const uchar*>(win.constData());
    const qint64 n = win.size();
    const bool wholeRest = base + n >= m.fileSize;
    const bool decides = wholeRest || lastWindow;
    qint64 at = 0;
    Header first;
    for (; at + 4 <= n; ++at) {
        Header h, next;
        if (!parse(d + at, h))
            continue;
        const qint64 nx = at + h.length;
        if (nx + 4 > n && !decides)
            return std::nullopt;
        // The frame after it confirms it; only a file's last frame may stand alone.
        if (nx + 4 <= n ? (parse(d + nx, next) && sameStream(h, next)) : (wholeRest && nx <= n)) {
            first = h;
            break;
        }
    }
    if (!first.length)
        return decides ? std::optional<MpegFacts>(m) : std::nullopt;
    const int side = sideInfoBytes(first);
    // Everything read below (an info header, the frame after it) lies in the window.
    if (!decides && at + std::max<qint64>({first.length + 4, 4 + side + 2 + 12, 36 + 18}) > n)
        return std::nullopt;
    m.valid = true;
    m.firstFrame = base + at;
    takeFirstFrame(m, first);
    m.bitRate = first.bitRate;

    // A Xing/Info or VBRI frame is no audio: the frame after it tells mode and bit rate.
    qint64 xframes = -1;
    bool infoFrame = false;
    for (qint64 xo : {at + 4 + side, at + 4 + side + 2}) {
        if (xo + 12 <= n && (std::memcmp(d + xo, "Xing", 4) == 0 || std::memcmp(d + xo, "Info", 4) == 0)) {
            infoFrame = true;
            m.vbr = std::memcmp(d + xo, "Xing", 4) == 0;
            if (be32(d + xo + 4) & 1)
                xframes = be32(d + xo + 8);
            break;
        }
    }
    if (!infoFrame && at + 36 + 18 <= n && std::memcmp(d + at + 36, "VBRI", 4) == 0) {
        infoFrame = true;
        m.vbr = true;
        xframes = be32(d + at + 36 + 14);
    }
    Header next;
    if (infoFrame && at + first.length + 4 <= n && parse(d + at + first.length, next) && sameStream(next, first)) {
        m.channelMode = next.mode;
        m.channels = next.mode == 3 ? 1 : 2;
        m.bitRate = next.bitRate;
    }
    if (xframes > 0) {
        m.frames = xframes;
        m.duration = double(xframes) * m.samplesPerFrame / m.sampleRate;
    }
    return m;
}

} // namespace

MpegFacts readMpegHead(const QString& path)
{
    MpegFacts m;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return m;
    m.fileSize = f.size();
    const QByteArray head = f.read(10);
    const qint64 base = id3v2Size(reinterpret_cast<const uchar*>(head.constData()), head.size());
    // The first bytes of the file, and those after a tag, tell another container.
    const QByteArray start = head + f.read(16 - head.size());
    const QByteArray afterTag = base > 0 && f.seek(base) ? f.read(16) : QByteArray();
    if (isOtherContainer(start) || isOtherContainer(afterTag))
        return m;
    // Most files answer in their first 8 KB; others are read on, to at most 64 KB.
    if (!f.seek(base))
        return m;
    QByteArray win = f.read(8 * 1024);
    if (const auto sure = scanHead(win, base, m, false))
        return *sure;
    win += f.read(64 * 1024 - win.size());
    return scanHead(win, base, m, true).value_or(m);
}

} // namespace tavro::media
