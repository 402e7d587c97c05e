/*
 * Reads icons out of .ico files and Windows executables, builds the program's own icon library as
 * a minimal executable, and offers a dialog to pick one of its icons. Every read goes through
 * Reader, which checks bounds and yields nullopt past the end, so a damaged file gives an empty
 * image or a zero count rather than a crash. For an executable, parsePe walks the resource tree
 * once to list the group icons and the single images, and groupImages ties a group to its images
 * by id. bestImage ranks the images for the size asked and decodes the first that works, PNG or
 * DIB. packIconLibrary writes the same resource tree that parsePe reads back.
 */
#include "platform/skin/Icons.h"

#include "platform/fs/AtomicFile.h"

#include <QBuffer>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>

namespace tavro::skin {

namespace {

// ------------------------------------------------------------------ checked reading

struct Reader {
    const QByteArray& d;
    // Compares len with what is left after off instead of adding the two, so huge values taken
    // from a file cannot overflow; a zero-length range at the very end counts as inside.
    bool has(qint64 off, qint64 len) const { return off >= 0 && len >= 0 && off <= d.size() && len <= d.size() - off; }
    std::optional<quint32> u8(qint64 off) const
    {
        if (!has(off, 1))
            return std::nullopt;
        return quint32(quint8(d.at(off)));
    }
    std::optional<quint32> u16(qint64 off) const
    {
        if (!has(off, 2))
            return std::nullopt;
        return quint32(qFromLittleEndian<quint16>(d.constData() + off));
    }
    std::optional<quint32> u32(qint64 off) const
    {
        if (!has(off, 4))
            return std::nullopt;
        return qFromLittleEndian<quint32>(d.constData() + off);
    }
};

// One image of an icon: its width (256 for 0), bit depth and bytes.
struct Image {
    int width = 0;
    int bits = 0;
    qint64 off = 0;
    qint64 len = 0;
};

QImage decodeDib(const QByteArray& d, qint64 off, qint64 len)
{
    const Reader r{d};
    // A DIB here is an info header of 40 bytes or more, an optional palette, the colour rows and
    // then a 1-bit transparency mask.
    if (!r.has(off, len) || len < 40)
        return {};
    const qint64 end = off + len;
    const quint32 hs = *r.u32(off);
    const qint32 w = qint32(*r.u32(off + 4));
    // The height counts both the colour rows and the mask rows, hence the halving below; a 32×32
    // icon declares 64.
    const qint32 h2 = qint32(*r.u32(off + 8));
    const int bpp = int(*r.u16(off + 14));
    const quint32 comp = *r.u32(off + 16);
    const quint32 used = *r.u32(off + 32);
    if (hs < 40 || hs > quint32(len) || w <= 0 || w > 256 || h2 <= 1 || h2 > 512)
        return {};
    const int h = h2 / 2;
    if (!(bpp == 1 || bpp == 4 || bpp == 8 || bpp == 24 || bpp == 32))
        return {};
    // Only uncompressed data is accepted, or 32-bit data with bit-field masks.
    if (!(comp == 0 || (comp == 3 && bpp == 32)))
        return {};
    // With a 40-byte header, bit-field compression puts 12 bytes of masks after it; they are
    // skipped and the channels are read in the usual byte order.
    qint64 p = off + hs + (comp == 3 && hs == 40 ? 12 : 0);
    QList<QRgb> palette;
    if (bpp <= 8) {
        // A count of 0 in the header means the full 2^bpp palette; each entry takes 4 bytes, blue
        // first.
        const quint32 n = used ? used : (1u << bpp);
        if (n > 256 || p + qint64(n) * 4 > end)
            return {};
        for (quint32 i = 0; i < n; ++i) {
            const qint64 q = p + qint64(i) * 4;
            palette.append(qRgb(*r.u8(q + 2), *r.u8(q + 1), *r.u8(q)));
        }
        p += qint64(n) * 4;
    }
    // Rows are padded to 4 bytes: a 20-pixel 4-bit row takes (80+31)/32×4 = 12 bytes, and its mask
    // row (20+31)/32×4 = 4.
    const qint64 xorStride = ((qint64(w) * bpp + 31) / 32) * 4;
    const qint64 andStride = ((qint64(w) + 31) / 32) * 4;
    if (p + xorStride * h > end)
        return {};
    const qint64 andOff = p + xorStride * h;
    // When the data is cut short inside the mask, the colour image is kept fully opaque instead of
    // failing.
    const bool hasMask = andOff + andStride * h <= end;
    QImage img(w, h, QImage::Format_ARGB32);
    bool anyAlpha = false;
    for (int y = 0; y < h; ++y) {
        // Rows are stored bottom-up, so image row y comes from stored row h-1-y.
        const qint64 row = p + qint64(h - 1 - y) * xorStride;
        for (int x = 0; x < w; ++x) {
            QRgb c = 0;
            if (bpp == 32) {
                const qint64 q = row + qint64(x) * 4;
                c = qRgba(*r.u8(q + 2), *r.u8(q + 1), *r.u8(q), *r.u8(q + 3));
                anyAlpha = anyAlpha || qAlpha(c) != 0;
            } else if (bpp == 24) {
                const qint64 q = row + qint64(x) * 3;
                c = qRgb(*r.u8(q + 2), *r.u8(q + 1), *r.u8(q));
            } else {
                // Pixels narrower than 8 bits are packed from the high bits down: at 4 bits, x=3
                // is bit 12, so byte 1 with shift 8-4-4 = 0, the low nibble.
                const qint64 bit = qint64(x) * bpp;
                const quint32 byte = *r.u8(row + bit / 8);
                const int shift = 8 - bpp - int(bit % 8);
                const quint32 i = (byte >> shift) & ((1u << bpp) - 1);
                // An index past the palette gives black rather than reading outside it.
                c = i < quint32(palette.size()) ? palette.at(int(i)) : qRgb(0, 0, 0);
            }
            img.setPixel(x, y, c);
        }
    }
    // A 32-bit image with an alpha channel carries its own transparency; else the mask does.
    for (int y = 0; y < h; ++y) {
        const qint64 row = andOff + qint64(h - 1 - y) * andStride;
        for (int x = 0; x < w; ++x) {
            QRgb c = img.pixel(x, y);
            // The alpha counts as present only when some alpha byte is nonzero; otherwise the mask
            // decides and the colour is forced opaque.
            if (bpp == 32 && anyAlpha)
                continue;
            bool transparent = false;
            // A mask bit of 1 means transparent, with bits running from the high bit of each byte.
            if (hasMask)
                transparent = (*r.u8(row + x / 8) >> (7 - x % 8)) & 1u;
            img.setPixel(x, y, transparent ? qRgba(0, 0, 0, 0) : (c | 0xff000000u));
        }
    }
    return img;
}

QImage decodeImage(const QByteArray& d, const Image& im)
{
    const Reader r{d};
    // At least 8 bytes are needed to tell a PNG from a DIB.
    if (!r.has(im.off, im.len) || im.len < 8)
        return {};
    static const QByteArray png("\x89PNG\r\n\x1a\n", 8);
    // A PNG's width and height sit big-endian at offsets 16 and 20; anything above 1024 is refused
    // before loadFromData allocates it, and the decoded image is checked again.
    if (d.mid(im.off, 8) == png) {
        // The size the header announces, before anything is decoded.
        if (im.len < 24 || qFromBigEndian<quint32>(d.constData() + im.off + 16) > 1024
            || qFromBigEndian<quint32>(d.constData() + im.off + 20) > 1024)
            return {};
        QImage img;
        if (!img.loadFromData(d.mid(im.off, im.len), "PNG") || img.width() > 1024 || img.height() > 1024)
            return {};
        return img;
    }
    return decodeDib(d, im.off, im.len);
}

// The images of the icon in their order of preference for `size`.
QImage bestImage(const QByteArray& d, QList<Image> images, int size)
{
    // The order is exact width first, then larger widths nearest first (scaled down), then smaller
    // ones nearest first (scaled up), with ties going to more bits. For size 32 with images 32@32,
    // 32@8, 48 and 16, the ranks are (0,0,-32), (0,0,-8), (1,16,..) and (2,16,..).
    std::stable_sort(images.begin(), images.end(), [size](const Image& a, const Image& b) {
        auto rank = [size](const Image& i) {
            const int group = i.width == size ? 0 : (i.width > size ? 1 : 2);
            const int dist = group == 1 ? i.width - size : (group == 2 ? size - i.width : 0);
            return std::tuple(group, dist, -i.bits);
        };
        return rank(a) < rank(b);
    });
    // An image that fails to decode is passed over for the next in rank, so one damaged entry does
    // not lose the whole icon.
    for (const Image& im : images) {
        QImage img = decodeImage(d, im);
        if (img.isNull())
            continue;
        if (img.width() != size || img.height() != size)
            img = img.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        return img;
    }
    return {};
}

// ------------------------------------------------------------------ .ico

bool isIco(const QByteArray& d)
{
    const Reader r{d};
    // The reserved word must be 0, the type 1, and there must be at least one image. On a short
    // buffer the reads give nullopt, which compares unequal, so the buffer is not taken for an
    // icon.
    return r.u16(0) == 0u && r.u16(2) == 1u && r.u16(4).value_or(0) > 0;
}

QList<Image> icoImages(const QByteArray& d)
{
    const Reader r{d};
    QList<Image> out;
    // Called only after isIco, so the count is present.
    const int n = int(*r.u16(4));
    for (int i = 0; i < n; ++i) {
        // Directory entries are 16 bytes each, starting at offset 6.
        const qint64 e = 6 + qint64(i) * 16;
        if (!r.has(e, 16))
            break;
        Image im;
        im.width = int(*r.u8(e)) ? int(*r.u8(e)) : 256;
        im.bits = int(*r.u16(e + 6));
        im.len = *r.u32(e + 8);
        im.off = *r.u32(e + 12);
        // Entries whose bytes are not all in the file are dropped.
        if (r.has(im.off, im.len))
            out.append(im);
    }
    return out;
}

// ------------------------------------------------------------------ executables

struct Pe {
    struct Section {
        // A section's virtual address, its size in the file and its file offset, as read from its
        // header.
        quint32 va = 0, rawSize = 0, raw = 0;
    };
    QList<Section> sections;
    qint64 rsrc = -1;     // file offset of the resource section's root
    qint64 rsrcLen = 0;   // bytes of it that are in the file
    QList<qint64> groups; // data entries (offsets relative to rsrc) of the group icons, in order
    QList<std::pair<quint32, qint64>> icons; // id, data entry of each single image
};

// The file offset of `len` bytes at `rva`, or -1 when they are not all in the file.
qint64 rvaToOffset(const QByteArray& d, const Pe& pe, quint32 rva, quint32 len)
{
    // The first section that holds the whole range wins; a range that runs past a section's raw
    // end is not mapped.
    for (const auto& s : pe.sections) {
        if (rva < s.va)
            continue;
        const quint64 in = quint64(rva) - s.va;
        // Comparing against rawSize - in avoids overflowing rva + len.
        if (in > s.rawSize || quint64(len) > s.rawSize - in)
            continue;
        const qint64 off = qint64(s.raw) + qint64(in);
        if (Reader{d}.has(off, len))
            return off;
    }
    return -1;
}

struct DirEntry {
    quint32 name;
    quint32 target;
};

// The entries of the resource directory at `rel`, each checked to lie in the section.
QList<DirEntry> directory(const QByteArray& d, const Pe& pe, quint32 rel)
{
    const Reader r{d};
    QList<DirEntry> out;
    // A directory is a 16-byte header, with the named and numbered entry counts at 12 and 14,
    // followed by 8-byte entries; entries beyond the mapped part of the section are cut off.
    if (qint64(rel) + 16 > pe.rsrcLen)
        return out;
    const qint64 at = pe.rsrc + rel;
    const qint64 n = qint64(*r.u16(at + 12)) + qint64(*r.u16(at + 14));
    for (qint64 i = 0; i < n; ++i) {
        const qint64 e = at + 16 + i * 8;
        if (e + 8 > pe.rsrc + pe.rsrcLen)
            break;
        out.append({*r.u32(e), *r.u32(e + 4)});
    }
    return out;
}

// The high bit marks a target that is a subdirectory, and a name that is a string rather than a
// number.
constexpr quint32 kSub = 0x80000000u;

// The first language's data entry under a name entry; -1 when the tree is not as it should be.
qint64 firstData(const QByteArray& d, const Pe& pe, const DirEntry& e)
{
    // Only the first language whose target is a leaf, with its 16-byte data entry inside the
    // section, is used; later languages are ignored.
    if (!(e.target & kSub))
        return -1;
    const auto langs = directory(d, pe, e.target & ~kSub);
    for (const auto& l : langs)
        if (!(l.target & kSub) && qint64(l.target) + 16 <= pe.rsrcLen)
            return l.target;
    return -1;
}

std::optional<Pe> parsePe(const QByteArray& d)
{
    const Reader r{d};
    // The data must hold at least the 64-byte DOS header, starting with MZ; that header's word at
    // 0x3c gives the offset of the PE signature.
    if (d.size() < 64 || d.at(0) != 'M' || d.at(1) != 'Z')
        return std::nullopt;
    const qint64 pe = *r.u32(0x3c);
    if (!r.has(pe, 24) || d.mid(pe, 4) != QByteArray("PE\0\0", 4))
        return std::nullopt;
    const qint64 coff = pe + 4;
    const int nsec = int(*r.u16(coff + 2));
    const qint64 optSize = *r.u16(coff + 16);
    const qint64 opt = coff + 20;
    const auto magic = r.u16(opt);
    qint64 dirs = 0;
    // The optional header's magic tells the 32-bit form (data directories at 96) from the 64-bit
    // form (at 112).
    if (magic == 0x10bu)
        dirs = opt + 96;
    else if (magic == 0x20bu)
        dirs = opt + 112;
    else
        return std::nullopt;
    // The resource directory is the third data directory, at dirs+16, so at least three must be
    // declared and they must fit in the optional header.
    if (dirs + 24 > opt + optSize || r.u32(dirs - 4).value_or(0) < 3 || !r.has(dirs, 24))
        return std::nullopt;
    const quint32 rsrcRva = *r.u32(dirs + 16);
    const quint32 rsrcSize = *r.u32(dirs + 20);
    Pe out;
    const qint64 sec = opt + optSize;
    // Section headers are 40 bytes each, and at most 96 are read however large the declared count.
    for (int i = 0; i < std::min(nsec, 96); ++i) {
        const qint64 s = sec + qint64(i) * 40;
        if (!r.has(s, 40))
            return std::nullopt;
        out.sections.append({*r.u32(s + 12), *r.u32(s + 16), *r.u32(s + 20)});
    }
    if (rsrcRva == 0 || rsrcSize < 16)
        return std::nullopt;
    // As much of the resource section as the file holds.
    for (quint32 len = rsrcSize; len >= 16 && out.rsrc < 0; len = len > 4096 ? len / 2 : len - 16) {
        // A declared resource size larger than the file holds is shrunk until it maps: halved
        // while above 4096, then 16 bytes at a time. A size of 10000 tries 10000, 5000, 2500, 2484
        // and so on.
        out.rsrc = rvaToOffset(d, out, rsrcRva, len);
        out.rsrcLen = len;
    }
    if (out.rsrc < 0)
        return std::nullopt;
    for (const auto& type : directory(d, out, 0)) {
        // Named types and types whose target is not a subdirectory are skipped.
        if ((type.name & kSub) || !(type.target & kSub))
            continue;
        for (const auto& item : directory(d, out, type.target & ~kSub)) {
            const qint64 data = firstData(d, out, item);
            if (data < 0)
                continue;
            // Type 14 collects the group icons in directory order, which is the index iconAt
            // takes. Type 3 keeps only numbered images, since groups refer to their images by
            // number.
            if (type.name == 14)
                out.groups.append(data);
            else if (type.name == 3 && !(item.name & kSub))
                out.icons.append({item.name, data});
        }
    }
    return out;
}

// The bytes a data entry points at: offset and length in the file, or nullopt.
std::optional<std::pair<qint64, qint64>> dataOf(const QByteArray& d, const Pe& pe, qint64 entry)
{
    const Reader r{d};
    // A data entry holds the RVA and the size of its bytes; a size above kMaxIconFile is refused
    // before any mapping.
    const auto rva = r.u32(pe.rsrc + entry), len = r.u32(pe.rsrc + entry + 4);
    if (!rva || !len || *len > quint32(kMaxIconFile))
        return std::nullopt;
    const qint64 off = rvaToOffset(d, pe, *rva, *len);
    if (off < 0)
        return std::nullopt;
    return std::pair{off, qint64(*len)};
}

QList<Image> groupImages(const QByteArray& d, const Pe& pe, int index)
{
    const Reader r{d};
    QList<Image> out;
    const auto grp = dataOf(d, pe, pe.groups.at(index));
    if (!grp)
        return out;
    const auto [g, glen] = *grp;
    // The group's header must give type 1. Its entries are 14 bytes each after the 6-byte header,
    // and only those wholly inside the group's data are read.
    if (glen < 6 || r.u16(g + 2) != 1u)
        return out;
    const int n = int(*r.u16(g + 4));
    for (int i = 0; i < n && 6 + qint64(i + 1) * 14 <= glen; ++i) {
        const qint64 e = g + 6 + qint64(i) * 14;
        // The entry's last word is the id of an image resource. The first image with that id is
        // used, and when its bytes cannot be mapped the entry is dropped.
        const quint32 id = *r.u16(e + 12);
        for (const auto& [iconId, entry] : pe.icons) {
            if (iconId != id)
                continue;
            if (const auto img = dataOf(d, pe, entry)) {
                Image im;
                im.width = int(*r.u8(e)) ? int(*r.u8(e)) : 256;
                im.bits = int(*r.u16(e + 6));
                im.off = img->first;
                im.len = img->second;
                out.append(im);
            }
            break;
        }
    }
    return out;
}

std::optional<QByteArray> readIconFile(const QString& path)
{
    const QFileInfo fi(path);
    // Anything but a regular file is refused, as is a file larger than kMaxIconFile.
    if (!fi.isFile() || fi.size() > kMaxIconFile)
        return std::nullopt;
    QFile f(fi.absoluteFilePath());
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    // At most kMaxIconFile bytes are read, even if the file grew after the size check.
    return f.read(kMaxIconFile);
}

} // namespace

int iconCount(const QByteArray& data)
{
    // An .ico file is one icon made of all its images, so it counts 1, or 0 when none of its
    // entries is readable; an executable counts its group icons.
    if (isIco(data))
        return icoImages(data).isEmpty() ? 0 : 1;
    const auto pe = parsePe(data);
    return pe ? int(pe->groups.size()) : 0;
}

QImage iconAt(const QByteArray& data, int index, int size)
{
    // Only sizes from 1 to 256 are served.
    if (index < 0 || size <= 0 || size > 256)
        return {};
    if (isIco(data))
        return index == 0 ? bestImage(data, icoImages(data), size) : QImage();
    const auto pe = parsePe(data);
    if (!pe || index >= pe->groups.size())
        return {};
    return bestImage(data, groupImages(data, *pe, index), size);
}

int iconCountOfFile(const QString& path)
{
    const auto bytes = readIconFile(path);
    return bytes ? iconCount(*bytes) : 0;
}

QImage extractIcon(const QString& path, int index, int size)
{
    const auto bytes = readIconFile(path);
    return bytes ? iconAt(*bytes, index, size) : QImage();
}

// ------------------------------------------------------------------ writing a library

namespace {

void put16(QByteArray& b, qint64 at, quint32 v) { qToLittleEndian<quint16>(quint16(v), b.data() + at); }
void put32(QByteArray& b, qint64 at, quint32 v) { qToLittleEndian<quint32>(v, b.data() + at); }
// Rounds v up to a multiple of a: align(700, 512) = 1024.
qint64 align(qint64 v, qint64 a) { return (v + a - 1) / a * a; }

} // namespace

QByteArray packIconLibrary(const QList<QImage>& icons)
{
    // The single section sits at RVA kVa and file offset kHeaders, so RVA kVa+k is byte k of the
    // section.
    constexpr quint32 kVa = 0x1000, kHeaders = 0x200;
    const qint64 n = icons.size();
    QList<QByteArray> pngs;
    for (const QImage& icon : icons) {
        QByteArray png;
        QBuffer buf(&png);
        buf.open(QIODevice::WriteOnly);
        // Every image is stored as a 32-bit PNG.
        icon.convertToFormat(QImage::Format_ARGB32).save(&buf, "PNG");
        pngs.append(png);
    }
    // The resource tree: root, two type directories, a language directory per item, the data
    // entries, then the data itself.
    const qint64 root = 0, iconType = 32, groupType = iconType + 16 + n * 8, langs = groupType + 16 + n * 8;
    // Offsets within the section: the root (a 16-byte header plus two type entries) takes 32
    // bytes, each type directory 16 plus 8 per item, each language directory 24, and each data
    // entry 16. For n = 2, the icon type sits at 32, the group type at 64, the languages at 96,
    // the data entries at 192 and the data from 256.
    const qint64 entries = langs + 2 * n * 24, blobs = entries + 2 * n * 16;
    QByteArray r(blobs, '\0');
    auto dir = [&r](qint64 at, int ids) { put16(r, at + 14, quint32(ids)); };
    dir(root, 2);
    // The root lists type 3 (single images) and type 14 (groups), and both point to
    // subdirectories.
    put32(r, root + 16, 3);
    put32(r, root + 20, kSub | quint32(iconType));
    put32(r, root + 24, 14);
    put32(r, root + 28, kSub | quint32(groupType));
    dir(iconType, int(n));
    dir(groupType, int(n));
    auto addData = [&r, kVa](qint64 entry, const QByteArray& data) {
        // Each blob starts on a 4-byte boundary, and its data entry gets the RVA of where it
        // lands.
        while (r.size() % 4)
            r.append('\0');
        put32(r, entry, kVa + quint32(r.size()));
        put32(r, entry + 4, quint32(data.size()));
        r.append(data);
    };
    for (qint64 i = 0; i < n; ++i) {
        for (int kind = 0; kind < 2; ++kind) { // 0: the image (RT_ICON), 1: its group
            const qint64 type = kind ? groupType : iconType;
            const qint64 lang = langs + (kind * n + i) * 24;
            const qint64 entry = entries + (kind * n + i) * 16;
            // Image i and group i are both named i+1, which is how group i refers to image i; each
            // has one language, pointing at its own data entry.
            put32(r, type + 16 + i * 8, quint32(i + 1));
            put32(r, type + 16 + i * 8 + 4, kSub | quint32(lang));
            dir(lang, 1);
            put32(r, lang + 16, 1033);
            put32(r, lang + 20, quint32(entry));
        }
    }
    for (qint64 i = 0; i < n; ++i)
        addData(entries + i * 16, pngs.at(int(i)));
    for (qint64 i = 0; i < n; ++i) {
        // A group of one image: a 6-byte header (type 1, count 1), then one 14-byte entry with
        // width and height (0 for 256), planes 1, 32 bits, the PNG's length and the image id, the
        // same layout groupImages reads.
        QByteArray g(20, '\0');
        put16(g, 2, 1);
        put16(g, 4, 1);
        g[6] = char(icons.at(int(i)).width() >= 256 ? 0 : icons.at(int(i)).width());
        g[7] = char(icons.at(int(i)).height() >= 256 ? 0 : icons.at(int(i)).height());
        put16(g, 10, 1);
        put16(g, 12, 32);
        put32(g, 14, quint32(pngs.at(int(i)).size()));
        put16(g, 18, quint32(i + 1));
        addData(entries + (n + i) * 16, g);
    }
    const qint64 rawSize = align(r.size(), 0x200);
    // Headers: DOS stub header, PE signature, file header, 32-bit optional header, one section.
    QByteArray f(kHeaders, '\0');
    f[0] = 'M';
    f[1] = 'Z';
    // The PE header follows the 64-byte DOS header at 0x40; the optional header is the 224-byte
    // 32-bit form, with the section table right after it.
    put32(f, 0x3c, 0x40);
    f.replace(0x40, 4, QByteArray("PE\0\0", 4));
    const qint64 coff = 0x44, opt = coff + 20, sec = opt + 224;
    put16(f, coff, 0x14c);
    put16(f, coff + 2, 1);
    put16(f, coff + 16, 224);
    put16(f, coff + 18, 0x2102); // an image, 32-bit, a library
    put16(f, opt, 0x10b);
    put32(f, opt + 8, quint32(rawSize));
    put32(f, opt + 20, kVa);
    put32(f, opt + 24, kVa);
    put32(f, opt + 28, 0x10000000);
    put32(f, opt + 32, 0x1000);
    put32(f, opt + 36, 0x200);
    put16(f, opt + 40, 4);
    put16(f, opt + 48, 4);
    // The image size runs from kVa to the end of the section rounded up to 0x1000.
    put32(f, opt + 56, kVa + quint32(align(r.size(), 0x1000)));
    put32(f, opt + 60, kHeaders);
    put16(f, opt + 68, 2);
    // All 16 data directories are declared, so parsePe's check for at least three passes; the
    // resource directory is the third.
    put32(f, opt + 92, 16);
    put32(f, opt + 96 + 2 * 8, kVa);
    put32(f, opt + 96 + 2 * 8 + 4, quint32(r.size()));
    f.replace(sec, 8, QByteArray(".rsrc\0\0\0", 8));
    put32(f, sec + 8, quint32(r.size()));
    put32(f, sec + 12, kVa);
    put32(f, sec + 16, quint32(rawSize));
    put32(f, sec + 20, kHeaders);
    put32(f, sec + 36, 0x40000040); // initialised data, read only
    // The section is padded with zeros to its raw size, a multiple of 0x200.
    r.append(QByteArray(rawSize - r.size(), '\0'));
    return f + r;
}

QList<QImage> drawLibraryIcons()
{
    QList<QImage> out;
    for (int i = 0; i < kLibraryIcons; ++i) {
        QImage img(32, 32, QImage::Format_ARGB32);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        // The hue steps 47 degrees per icon, the saturation cycles over three levels and the
        // brightness drops by 25 every 50 icons; icon 19 gets hue 173, saturation 190 and value
        // 200.
        const QColor base = QColor::fromHsv((i * 47) % 360, 150 + (i % 3) * 40, 200 - (i / 50) * 25);
        p.setPen(QPen(base.darker(170), 1.5));
        p.setBrush(base);
        p.drawRoundedRect(QRectF(2, 2, 28, 28), 6, 6);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 230));
        QPainterPath sym;
        if (i == kDefaultButtonIcon) { // the cart button's default: a loudspeaker
            sym.addRect(8, 12, 5, 8);
            sym.moveTo(13, 12);
            sym.lineTo(20, 7);
            sym.lineTo(20, 25);
            sym.lineTo(13, 20);
            sym.closeSubpath();
            p.drawPath(sym);
            p.setPen(QPen(QColor(255, 255, 255, 230), 1.8));
            p.setBrush(Qt::NoBrush);
            // Angles are in sixteenths of a degree: each arc runs from -60 to +60 degrees, drawing
            // two waves to the right of the cone.
            p.drawArc(QRectF(17, 10, 8, 12), -60 * 16, 120 * 16);
            p.drawArc(QRectF(16, 7, 12, 18), -60 * 16, 120 * 16);
            p.end();
            out.append(img);
            continue;
        }
        // The shapes repeat every 8 icons.
        switch (i % 8) {
        case 0: sym.addEllipse(QRectF(9, 9, 14, 14)); break;
        case 1: sym.addRect(10, 10, 12, 12); break;
        case 2:
            sym.moveTo(11, 8);
            sym.lineTo(24, 16);
            sym.lineTo(11, 24);
            sym.closeSubpath();
            break;
        case 3:
            sym.moveTo(16, 7);
            sym.lineTo(25, 16);
            sym.lineTo(16, 25);
            sym.lineTo(7, 16);
            sym.closeSubpath();
            break;
        case 4:
            for (int k = 0; k < 10; ++k) {
                const double a = -M_PI / 2 + k * M_PI / 5, rr = k % 2 ? 4.5 : 10.0;
                const QPointF pt(16 + rr * std::cos(a), 16 + rr * std::sin(a));
                k ? sym.lineTo(pt) : sym.moveTo(pt);
            }
            sym.closeSubpath();
            break;
        case 5: // a note
            sym.addEllipse(QRectF(8, 19, 8, 6));
            sym.addRect(14, 8, 2, 14);
            sym.addRect(14, 8, 8, 3);
            break;
        case 6: sym.addRect(8, 14, 16, 4); sym.addRect(14, 8, 4, 16); break;
        default: sym.addEllipse(QRectF(8, 8, 16, 16)); sym.addEllipse(QRectF(12, 12, 8, 8)); break;
        }
        p.drawPath(sym);
        // A mark of the row of the library, so that neighbours of one shape differ.
        p.setBrush(base.darker(200));
        // Zero to three dots, one more for each row of eight: icon 19 gets (19/8)%4 = 2.
        for (int k = 0; k < (i / 8) % 4; ++k)
            p.drawEllipse(QRectF(5 + k * 4, 25, 3, 3));
        p.end();
        out.append(img);
    }
    return out;
}

QByteArray projectIconLibrary()
{
    // Built on the first call only and kept for the rest of the program's run.
    static const QByteArray library = packIconLibrary(drawLibraryIcons());
    return library;
}

QString iconLibraryPath(const QString& programFolder)
{
    const QDir dir(programFolder);
    // A case-insensitive match finds an existing library whatever the case of its name on a
    // case-sensitive file system. Only when none exists is the built library written, and an empty
    // path means the write failed.
    for (const QString& name : dir.entryList(QDir::Files))
        if (name.compare(QLatin1String("Icones.dll"), Qt::CaseInsensitive) == 0)
            return dir.filePath(name);
    const QString path = dir.filePath(QStringLiteral("Icones.dll"));
    return fs::writeFileAtomic(path, projectIconLibrary()) ? path : QString();
}

// ------------------------------------------------------------------ the picker

IconPicker::IconPicker(const QString& file, int current, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Alterar ícone"));
    list_ = new QListWidget(this);
    list_->setViewMode(QListView::IconMode);
    list_->setIconSize(QSize(32, 32));
    list_->setGridSize(QSize(44, 44));
    list_->setResizeMode(QListView::Adjust);
    list_->setMovement(QListView::Static);
    const auto bytes = readIconFile(file);
    const int n = bytes ? skin::iconCount(*bytes) : 0;
    for (int i = 0; i < n; ++i) {
        // Each item keeps its icon index in Qt::UserRole, which selectedIndex reads back.
        auto* item = new QListWidgetItem(QIcon(QPixmap::fromImage(iconAt(*bytes, i))), QString(), list_);
        item->setData(Qt::UserRole, i);
        item->setToolTip(QString::number(i));
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(buttons);
    resize(480, 360);
    selectIndex(current);
}

int IconPicker::iconCount() const { return list_->count(); }

int IconPicker::selectedIndex() const
{
    const auto* item = list_->currentItem();
    // A current item can remain after clearSelection, so it must also be selected to count;
    // otherwise the result is -1.
    return item && item->isSelected() ? item->data(Qt::UserRole).toInt() : -1;
}

void IconPicker::selectIndex(int index)
{
    if (index >= 0 && index < list_->count()) {
        list_->setCurrentRow(index);
        list_->scrollToItem(list_->item(index));
    } else {
        // An index outside the list leaves nothing selected, so pressing OK gives -1.
        list_->clearSelection();
    }
}

int IconPicker::pick(const QString& file, int current, QWidget* parent)
{
    IconPicker picker(file, current, parent);
    // Gives -1 when the dialog is cancelled or nothing is selected.
    return picker.exec() == QDialog::Accepted ? picker.selectedIndex() : -1;
}

} // namespace tavro::skin
