#include "shared/ID3v2.h"

#include "platform/fs/SaveFile.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStringDecoder>
#include <QStringEncoder>

#include <array>
#include <optional>

namespace {

// The frame table: the index is the write order. Version 2.2 has no identifier of its
// own for the chorus start; "TRI" belongs to the rhythm row only.
struct FrameIds
{
    const char *v3;
    const char *v2;
};

constexpr int kRows = 35;
constexpr std::array<FrameIds, kRows> kFrames{{
    {"TIT2", "TT2"}, {"TPE1", "TP1"}, {"TALB", "TAL"}, {"TRCK", "TRK"}, {"TYER", "TYE"},
    {"TCON", "TCO"}, {"COMM", "COM"}, {"TCOM", "TCM"}, {"TENC", "TEN"}, {"TCOP", "TCR"},
    {"TLAN", "TLA"}, {"WXXX", "WXX"}, {"TDRC", "TOR"}, {"TOPE", "TOA"}, {"TIT1", "TT1"},
    {"TOAL", "TOT"}, {"TRIT", "TRI"}, {"TINT", "TIN"}, {"TEXT", "TEX"}, {"TEST", "TES"},
    {"TIDM", "TID"}, {"TCAR", "TCA"}, {"TVIN", "TVI"}, {"TMXI", "TMI"}, {"TMXF", "TMF"},
    {"TRFI", ""},    {"TRFF", "TRF"}, {"TCAD", "TCD"}, {"TSUC", "TSU"}, {"TGRA", "TGR"},
    {"TVOC", "TVO"}, {"TTPE", "TTP"}, {"TPIN", "TPI"}, {"TPFI", "TPF"}, {"TPMI", "TPM"},
}};

enum Row {
    RowTitle = 0, RowArtist, RowAlbum, RowTrack, RowYear, RowGenre, RowComment, RowComposer,
    RowEncoder, RowGravadora, RowLanguage, RowLink, RowDate, RowPerformer, RowTitleGroup,
    RowOriginalAlbum, RowFirstOwn
};

constexpr qint64 kPadTo = 4096;
constexpr qint64 kHeaderSize = 10;
constexpr qint64 kMaxBody = 0x0FFFFFFF; // the largest size four 7-bit bytes hold
constexpr qint64 kCopyChunk = 64 * 1024;

// Header flags.
constexpr quint8 kUnsynchronised = 0x80;
constexpr quint8 kExtendedHeader = 0x40; // version 2.2: the whole tag is compressed
constexpr quint8 kFooter = 0x10;

// ---- text ---------------------------------------------------------------------------

bool isBlankOrControl(QChar c) { return c.unicode() <= 0x20; }

QString trimmed(const QString &s)
{
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && isBlankOrControl(s.at(b)))
        ++b;
    while (e > b && isBlankOrControl(s.at(e - 1)))
        --e;
    return s.mid(b, e - b);
}

// Characters outside code page 1252 become "?".
QByteArray toCp1252(const QString &s)
{
    QStringEncoder encoder("windows-1252");
    QByteArray bytes = encoder.encode(s);
    if (encoder.hasError())
        bytes.replace('\x1a', '?');
    return bytes;
}

QString fromCp1252(const QByteArray &bytes)
{
    QStringDecoder decoder("windows-1252");
    return decoder.decode(bytes);
}

// Text as the code page can hold it (what a write will store).
QString inCodePage(const QString &s) { return fromCp1252(toCp1252(s)); }

QString decodeUtf16(const QByteArray &bytes)
{
    const auto *p = reinterpret_cast<const uchar *>(bytes.constData());
    const qsizetype pairs = bytes.size() / 2;
    bool bigEndian = false;
    qsizetype i = 0;
    if (pairs > 0 && p[0] == 0xFF && p[1] == 0xFE) {
        i = 1;
    } else if (pairs > 0 && p[0] == 0xFE && p[1] == 0xFF) {
        bigEndian = true;
        i = 1;
    }
    QString out;
    for (; i < pairs; ++i) {
        const char16_t unit = bigEndian ? char16_t(p[2 * i] << 8 | p[2 * i + 1])
                                        : char16_t(p[2 * i + 1] << 8 | p[2 * i]);
        if (unit == 0)
            break;
        if (unit == 0xFEFF) // a stray byte-order mark is not text
            continue;
        out.append(QChar(unit));
    }
    return inCodePage(out);
}

// One frame content (encoding byte first) as text: 0 = code page 1252, 1 = UTF-16.
QString decodeText(const QByteArray &content)
{
    if (content.isEmpty())
        return {};
    const QByteArray bytes = content.mid(1);
    if (quint8(content.at(0)) == 1)
        return trimmed(decodeUtf16(bytes));
    const qsizetype nul = bytes.indexOf('\0');
    return trimmed(fromCp1252(nul < 0 ? bytes : bytes.left(nul)));
}

// Comment (with a language) or link (without): the text after the description.
// The link's URL is single-byte whatever the description's encoding.
QString textAfterDescription(const QByteArray &content, bool withLanguage)
{
    if (content.isEmpty())
        return {};
    const quint8 encoding = quint8(content.at(0));
    const qsizetype start = 1 + (withLanguage ? 3 : 0);
    qsizetype rest = -1;
    if (encoding == 1) {
        for (qsizetype i = start; i + 1 < content.size(); i += 2) {
            if (content.at(i) == 0 && content.at(i + 1) == 0) {
                rest = i + 2;
                break;
            }
        }
    } else if (start <= content.size()) {
        const qsizetype nul = content.indexOf('\0', start);
        if (nul >= 0)
            rest = nul + 1;
    }
    if (rest < 0)
        return {};
    const char textEncoding = withLanguage ? char(encoding) : '\0';
    return decodeText(QByteArray(1, textEncoding) + content.mid(rest));
}

// ---- bytes --------------------------------------------------------------------------

quint32 bigEndian(const QByteArray &b, qsizetype at, int count)
{
    quint32 v = 0;
    for (int i = 0; i < count; ++i)
        v = v << 8 | quint8(b.at(at + i));
    return v;
}

quint32 syncsafe(const QByteArray &b, qsizetype at)
{
    quint32 v = 0;
    for (int i = 0; i < 4; ++i)
        v = v << 7 | (quint8(b.at(at + i)) & 0x7F);
    return v;
}

bool hasHighBit(const QByteArray &b, qsizetype at)
{
    for (int i = 0; i < 4; ++i)
        if (quint8(b.at(at + i)) & 0x80)
            return true;
    return false;
}

void appendBigEndian32(QByteArray &out, quint32 v)
{
    out.append(char(v >> 24)).append(char(v >> 16)).append(char(v >> 8)).append(char(v));
}

// Undoes unsynchronisation: every FF 00 becomes FF.
QByteArray deunsynchronise(const QByteArray &in)
{
    QByteArray out;
    out.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        out.append(in.at(i));
        if (quint8(in.at(i)) == 0xFF && i + 1 < in.size() && in.at(i + 1) == 0)
            ++i;
    }
    return out;
}

bool isIdChar(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

bool isFrameId(const QByteArray &b, qsizetype at, int length)
{
    if (at + length > b.size() || b.at(at) < 'A' || b.at(at) > 'Z')
        return false;
    for (int i = 1; i < length; ++i)
        if (!isIdChar(b.at(at + i)))
            return false;
    return true;
}

// ---- the tag as it is in a file -------------------------------------------------------

struct TagInfo
{
    QByteArray header; // the first 10 bytes of the file
    qint64 fileSize = 0;
    bool read = false;

    bool isId3() const { return read && header.startsWith("ID3"); }
    quint8 version() const { return read ? quint8(header.at(3)) : 0; }
    quint8 flags() const { return read ? quint8(header.at(5)) : 0; }

    // Whole tag size; 0 without a tag or when it would pass the end of the file.
    qint64 tagSize() const
    {
        if (!isId3())
            return 0;
        qint64 size = qint64(quint8(header.at(6))) * 2097152 + qint64(quint8(header.at(7))) * 16384
                      + qint64(quint8(header.at(8))) * 128 + qint64(quint8(header.at(9)))
                      + kHeaderSize;
        if (flags() & kFooter)
            size += kHeaderSize;
        return size > fileSize ? 0 : size;
    }
};

TagInfo readHeader(QIODevice &device)
{
    TagInfo info;
    if (!device.isOpen() || !device.isReadable() || device.isSequential() || !device.seek(0))
        return info;
    info.fileSize = device.size();
    info.header = device.read(kHeaderSize);
    info.read = info.header.size() == kHeaderSize;
    return info;
}

struct Frame
{
    QByteArray id;
    quint8 status = 0; // first flags byte
    quint8 format = 0; // second flags byte
    QByteArray data;   // as stored, tag-wide unsynchronisation undone
};

struct ScannedTag
{
    int version = 0;
    quint8 flags = 0;
    QList<Frame> frames;
};

// Size of a version 2.4 frame. It is syncsafe; some writers put a plain number there,
// so the plain reading is taken when only it lands on the next frame.
quint32 v24FrameSize(const QByteArray &body, qsizetype at)
{
    const quint32 plain = bigEndian(body, at, 4);
    if (hasHighBit(body, at))
        return plain;
    const quint32 safe = syncsafe(body, at);
    if (safe == plain)
        return safe;
    const qsizetype content = at + 6;
    auto landsWell = [&](quint32 size) {
        const qint64 next = qint64(content) + size;
        if (next == body.size())
            return true;
        if (next > body.size())
            return false;
        return body.at(next) == 0 || isFrameId(body, next, 4);
    };
    if (!landsWell(safe) && landsWell(plain))
        return plain;
    return safe;
}

// Walks the frames of the tag. Every size read is bounded by the tag and every step
// advances, so no input can make the walk loop or read outside the tag.
ScannedTag scanTag(QIODevice &device, const TagInfo &info)
{
    ScannedTag tag;
    const qint64 size = info.tagSize();
    tag.version = info.version();
    tag.flags = info.flags();
    if (size == 0 || tag.version < 2 || tag.version > 4)
        return tag;
    if (tag.version == 2 && (tag.flags & kExtendedHeader))
        return tag; // a compressed version 2.2 tag cannot be read
    const qint64 bodyEnd = size - ((tag.flags & kFooter) ? kHeaderSize : 0);
    if (bodyEnd <= kHeaderSize || !device.seek(kHeaderSize))
        return tag;
    QByteArray body = device.read(bodyEnd - kHeaderSize); // a short read ends the walk early
    if (tag.version < 4 && (tag.flags & kUnsynchronised))
        body = deunsynchronise(body);

    qsizetype pos = 0;
    if (tag.version > 2 && (tag.flags & kExtendedHeader)) {
        if (body.size() < 4)
            return tag;
        const qint64 skip = tag.version == 3 ? qint64(bigEndian(body, 0, 4)) + 4 : qint64(syncsafe(body, 0));
        if (skip < 4 || skip > body.size())
            return tag;
        pos = qsizetype(skip);
    }

    const int idLength = tag.version == 2 ? 3 : 4;
    const int headerLength = tag.version == 2 ? 6 : 10;
    while (pos + headerLength <= body.size()) {
        if (!isFrameId(body, pos, idLength))
            break; // padding
        Frame frame;
        frame.id = body.mid(pos, idLength);
        quint32 contentSize = 0;
        if (tag.version == 2) {
            contentSize = bigEndian(body, pos + 3, 3);
        } else {
            contentSize = tag.version == 4 ? v24FrameSize(body, pos + 4) : bigEndian(body, pos + 4, 4);
            frame.status = quint8(body.at(pos + 8));
            frame.format = quint8(body.at(pos + 9));
        }
        const qsizetype content = pos + headerLength;
        if (qint64(contentSize) > qint64(body.size() - content))
            break; // runs past the tag: corrupt from here on
        frame.data = body.mid(content, qsizetype(contentSize));
        tag.frames.append(frame);
        pos = content + qsizetype(contentSize);
    }
    return tag;
}

// Version 2.3 format flags, and the same meanings in version 2.4.
constexpr quint8 kV3Compressed = 0x80, kV3Encrypted = 0x40, kV3Grouped = 0x20;
constexpr quint8 kV4Grouped = 0x40, kV4Compressed = 0x08, kV4Encrypted = 0x04,
                 kV4Unsynchronised = 0x02, kV4DataLength = 0x01;
// Status flag "discard this frame when the tag is altered".
constexpr quint8 kV3DiscardOnTagChange = 0x80, kV4DiscardOnTagChange = 0x40;

// A frame's content with its extra header bytes removed, or nothing when it cannot be
// read as it is (compressed or encrypted). The group byte, when present, is returned apart.
struct PlainContent
{
    QByteArray data;
    std::optional<char> group;
};

std::optional<PlainContent> plainContent(const Frame &frame, int version, quint8 tagFlags)
{
    PlainContent out;
    out.data = frame.data;
    if (version == 3) {
        if (frame.format & (kV3Compressed | kV3Encrypted))
            return std::nullopt;
        if (frame.format & kV3Grouped) {
            if (out.data.isEmpty())
                return std::nullopt;
            out.group = out.data.at(0);
            out.data.remove(0, 1);
        }
    } else if (version == 4) {
        if (frame.format & (kV4Compressed | kV4Encrypted))
            return std::nullopt;
        if (frame.format & kV4Grouped) {
            if (out.data.isEmpty())
                return std::nullopt;
            out.group = out.data.at(0);
            out.data.remove(0, 1);
        }
        if (frame.format & kV4DataLength) {
            if (out.data.size() < 4)
                return std::nullopt;
            out.data.remove(0, 4);
        }
        if ((frame.format & kV4Unsynchronised) || (tagFlags & kUnsynchronised))
            out.data = deunsynchronise(out.data);
    }
    return out;
}

// Content the reader takes for a table row: readable and in encoding 0 or 1.
std::optional<QByteArray> textContent(const Frame &frame, int version, quint8 tagFlags)
{
    const auto plain = plainContent(frame, version, tagFlags);
    if (!plain || plain->data.isEmpty())
        return std::nullopt;
    const quint8 encoding = quint8(plain->data.at(0));
    if (encoding > 1)
        return std::nullopt;
    return plain->data;
}

int rowOf(const QByteArray &id, int version)
{
    for (int row = 0; row < kRows; ++row) {
        const char *tableId = version == 2 ? kFrames[row].v2 : kFrames[row].v3;
        if (*tableId && id == tableId)
            return row;
    }
    return -1;
}

// A frame kept through a rewrite, as a version 2.3 frame; nothing when it cannot be
// carried over unchanged in meaning (version 2.2 frames, compressed or encrypted 2.4
// frames, frames that ask to be discarded when the tag changes).
std::optional<QByteArray> asVersion3Frame(const Frame &frame, int version, quint8 tagFlags)
{
    QByteArray data;
    quint8 status = 0;
    quint8 format = 0;
    if (version == 3) {
        if (frame.status & kV3DiscardOnTagChange)
            return std::nullopt;
        data = frame.data;
        status = frame.status;
        format = frame.format;
    } else if (version == 4) {
        if (frame.status & kV4DiscardOnTagChange)
            return std::nullopt;
        const auto plain = plainContent(frame, version, tagFlags);
        if (!plain)
            return std::nullopt;
        status = quint8((frame.status & 0x20 ? 0x40 : 0) | (frame.status & 0x10 ? 0x20 : 0));
        if (plain->group) {
            format = kV3Grouped;
            data.append(*plain->group);
        }
        data.append(plain->data);
    } else {
        return std::nullopt;
    }
    QByteArray out = frame.id;
    appendBigEndian32(out, quint32(data.size()));
    out.append(char(status)).append(char(format)).append(data);
    return out;
}

bool writableFile(const QString &fileName)
{
    const QFileInfo info(fileName);
    // A file without any write permission is protected by its owner: never written.
    return info.exists() && info.isFile() && info.isWritable()
           && (info.permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther));
}

// Rebuilds the file beside itself: prefix, then the file from audioOffset on; the new
// file replaces the old one by a rename, so nothing is ever half-written.
bool replaceFile(const QString &fileName, const QByteArray &prefix, qint64 audioOffset)
{
    if (!writableFile(fileName))
        return false;
    QFile source(fileName);
    if (!source.open(QIODevice::ReadOnly) || !source.seek(audioOffset))
        return false;
    tavro::fs::SaveFile target(fileName);
    if (!target.open(QIODevice::WriteOnly))
        return false;
    bool ok = target.write(prefix) == prefix.size();
    while (ok && !source.atEnd()) {
        const QByteArray chunk = source.read(kCopyChunk);
        if (chunk.isEmpty()) {
            ok = source.error() == QFileDevice::NoError && source.atEnd();
            break;
        }
        ok = target.write(chunk) == chunk.size();
    }
    ok = ok && source.error() == QFileDevice::NoError;
    source.close();
    if (!ok)
        return false; // the new file is discarded with `target`
    return target.commit();
}

} // namespace

TID3v2::TID3v2() { LimpaTag(); }

void TID3v2::LimpaTag()
{
    FExists = false;
    FVersionID = 0;
    FSize = 0;
    FTrack = 0;
    for (QString *s : {&FTitle, &FArtist, &FAlbum, &FTrackText, &FYear, &FGenre, &FComment,
                       &FComposer, &FEncoder, &FGravadora, &FLanguage, &FLink})
        s->clear();
    for (int row = RowFirstOwn; row < kRows; ++row)
        ownField(row)->clear();
}

QString *TID3v2::ownField(int row)
{
    static constexpr QString TID3v2::*fields[kRows - RowFirstOwn] = {
        &TID3v2::FRitmo, &TID3v2::FIntro, &TID3v2::FExtensao, &TID3v2::FEstilo,
        &TID3v2::FIDMusica, &TID3v2::FCarimbo, &TID3v2::FVinheta, &TID3v2::FMixInicio,
        &TID3v2::FMixFim, &TID3v2::FRefraoInicio, &TID3v2::FRefraoFim, &TID3v2::FTcad,
        &TID3v2::FTsuc, &TID3v2::FTgra, &TID3v2::FTvoc, &TID3v2::FTtpe, &TID3v2::FTpin,
        &TID3v2::FTpfi, &TID3v2::FTpmi};
    return &(this->*fields[row - RowFirstOwn]);
}

bool TID3v2::LeTag(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        LimpaTag();
        return false;
    }
    return LeTag(file);
}

bool TID3v2::LeTag(QIODevice &device)
{
    LimpaTag();
    const TagInfo info = readHeader(device);
    if (!info.read)
        return false;
    if (!info.isId3())
        return true;
    FExists = true;
    FVersionID = info.version();
    FSize = qint32(info.tagSize()); // at most 2^28 + 20
    if (FVersionID < 2 || FVersionID > 4 || FSize == 0)
        return true;

    const ScannedTag tag = scanTag(device, info);
    std::array<QByteArray, kRows> contents;
    for (const Frame &frame : tag.frames) {
        const int row = rowOf(frame.id, tag.version);
        if (row < 0)
            continue;
        if (const auto content = textContent(frame, tag.version, tag.flags))
            contents[row] = *content; // a later frame with the same id wins
    }

    auto text = [&](int row) { return decodeText(contents[row]); };
    auto either = [&](int row, int fallback) {
        const QString s = text(row);
        return s.isEmpty() ? text(fallback) : s;
    };
    FTitle = either(RowTitle, RowTitleGroup);
    FArtist = either(RowArtist, RowPerformer);
    FAlbum = either(RowAlbum, RowOriginalAlbum);
    FTrackText = text(RowTrack);
    bool isNumber = false;
    const uint track = trimmed(FTrackText.section(QLatin1Char('/'), 0, 0)).toUInt(&isNumber);
    FTrack = isNumber && track <= 0xFFFF ? quint16(track) : 0;
    FYear = text(RowYear);
    if (FYear.isEmpty())
        FYear = text(RowDate).left(4);
    // "(17)Rock" keeps the name; a genre that is only a reference, "(17)", stays as it is
    // so that a write does not lose it.
    FGenre = text(RowGenre);
    const qsizetype close = FGenre.lastIndexOf(QLatin1Char(')'));
    if (close >= 0) {
        const QString name = trimmed(FGenre.mid(close + 1));
        if (!name.isEmpty())
            FGenre = name;
    }
    FComment = textAfterDescription(contents[RowComment], true);
    FComposer = text(RowComposer);
    FEncoder = text(RowEncoder);
    FGravadora = text(RowGravadora);
    FLanguage = text(RowLanguage);
    FLink = textAfterDescription(contents[RowLink], false);
    for (int row = RowFirstOwn; row < kRows; ++row)
        *ownField(row) = text(row);
    return true;
}

bool TID3v2::GravaTag(const QString &fileName) { return Rewrite(fileName, true); }

bool TID3v2::RemoveTag(const QString &fileName) { return Rewrite(fileName, false); }

bool TID3v2::Rewrite(const QString &fileName, bool withTag)
{
    if (!writableFile(fileName))
        return false;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const TagInfo info = readHeader(file);
    if (!info.read)
        return false;
    const qint64 oldSize = info.tagSize();

    if (!withTag) {
        file.close();
        // Nothing to remove when there is no tag, or its size passes the end of the file.
        if (!info.isId3() || oldSize == 0)
            return false;
        return replaceFile(fileName, {}, oldSize);
    }

    std::array<QByteArray, kRows> contents;
    contents[RowTitle] = toCp1252(FTitle);
    contents[RowArtist] = toCp1252(FArtist);
    contents[RowAlbum] = toCp1252(FAlbum);
    if (FTrack > 0)
        contents[RowTrack] = QByteArray::number(FTrack);
    contents[RowYear] = toCp1252(FYear);
    contents[RowGenre] = toCp1252(FGenre);
    if (!FComment.isEmpty())
        contents[RowComment] = QByteArray("eng", 3) + '\0' + toCp1252(FComment);
    contents[RowComposer] = toCp1252(FComposer);
    contents[RowEncoder] = toCp1252(FEncoder);
    contents[RowGravadora] = toCp1252(FGravadora);
    contents[RowLanguage] = toCp1252(FLanguage);
    if (!FLink.isEmpty())
        contents[RowLink] = QByteArray(1, '\0') + toCp1252(FLink);
    for (int row = RowFirstOwn; row < kRows; ++row)
        contents[row] = toCp1252(*ownField(row));

    // Frames of the old tag that are not replaced by a field are kept unchanged: frames
    // outside the table, and table frames the reader could not take while their field
    // is empty now.
    QList<QByteArray> kept;
    const ScannedTag old = scanTag(file, info);
    file.close();
    if (old.version == 3 || old.version == 4) {
        for (const Frame &frame : old.frames) {
            const int row = rowOf(frame.id, old.version);
            if (row >= 0
                && (!contents[row].isEmpty() || frame.data.isEmpty()
                    || textContent(frame, old.version, old.flags)))
                continue;
            if (const auto bytes = asVersion3Frame(frame, old.version, old.flags))
                kept.append(*bytes);
        }
    }

    qint64 needed = kHeaderSize;
    for (const QByteArray &content : contents)
        if (!content.isEmpty())
            needed += content.size() + 11;
    for (const QByteArray &frame : kept)
        needed += frame.size();
    const bool rebuild = !info.isId3() || oldSize < needed || oldSize > kPadTo;
    const qint64 padding = rebuild ? kPadTo - needed : oldSize - needed;
    const qint64 total = needed + (padding > 0 ? padding : 0);
    if (total - kHeaderSize > kMaxBody)
        return false;

    QByteArray tag;
    tag.reserve(total);
    const quint32 body = quint32(total - kHeaderSize);
    tag.append("ID3", 3).append(char(3)).append(char(0)).append(char(0));
    tag.append(char(body >> 21 & 0x7F)).append(char(body >> 14 & 0x7F));
    tag.append(char(body >> 7 & 0x7F)).append(char(body & 0x7F));
    for (int row = 0; row < kRows; ++row) {
        const QByteArray &content = contents[row];
        if (content.isEmpty())
            continue;
        tag.append(kFrames[row].v3, 4);
        appendBigEndian32(tag, quint32(content.size() + 1));
        tag.append(char(0)).append(char(0)).append(char(0)).append(content);
    }
    for (const QByteArray &frame : kept)
        tag.append(frame);
    if (padding > 0)
        tag.append(QByteArray(padding, '\0'));

    if (rebuild)
        return replaceFile(fileName, tag, oldSize);

    // The new tag has exactly the old one's size: only the tag bytes are overwritten.
    QFile target(fileName);
    if (!target.open(QIODevice::ReadWrite))
        return false;
    const bool ok = target.write(tag) == tag.size() && target.flush();
    target.close();
    return ok && target.error() == QFileDevice::NoError;
}

#define TID3V2_WRITER(Name)                                                                       \
    void TID3v2::Set##Name(const QString &value) { F##Name = trimmed(value); }
TID3V2_WRITER(Title)
TID3V2_WRITER(Artist)
TID3V2_WRITER(Album)
TID3V2_WRITER(Year)
TID3V2_WRITER(Genre)
TID3V2_WRITER(Comment)
TID3V2_WRITER(Composer)
TID3V2_WRITER(Encoder)
TID3V2_WRITER(Gravadora)
TID3V2_WRITER(Language)
TID3V2_WRITER(Link)
TID3V2_WRITER(Ritmo)
TID3V2_WRITER(Intro)
TID3V2_WRITER(Extensao)
TID3V2_WRITER(IDMusica)
TID3V2_WRITER(Carimbo)
TID3V2_WRITER(Vinheta)
TID3V2_WRITER(MixInicio)
TID3V2_WRITER(MixFim)
TID3V2_WRITER(RefraoInicio)
TID3V2_WRITER(RefraoFim)
#undef TID3V2_WRITER
