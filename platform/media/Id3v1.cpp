/*
 * Reads, writes and removes the 128-byte tag kept at the end of a file. read seeks to the last 128
 * bytes, checks for "TAG" and decodes the fixed fields with field(). write builds a fresh block
 * with put() and hands it to rewrite, dropping the old tag's 128 bytes only when read found one.
 * remove uses the same copy-and-rename path with no tail.
 */
#include "platform/media/Id3v1.h"

#include "platform/fs/SaveFile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <taglib/id3v1genres.h>

namespace tavro::media {

namespace {

// Stops at the first NUL, decodes as code page 1252 and trims, so a 30-byte title "Song" followed
// by NULs gives "Song".
QString field(const QByteArray& b, int at, int len)
{
    QByteArray raw = b.mid(at, len);
    const int nul = raw.indexOf('\0');
    if (nul >= 0)
        raw.truncate(nul);
    QStringDecoder dec("windows-1252");
    return QString(dec(raw)).trimmed();
}

// Every one of the `len` bytes is written: encoded text cut to `len`, then NUL padding.
void put(QByteArray& b, int at, int len, const QString& text)
{
    QStringEncoder enc("windows-1252", QStringConverter::Flag::Default);
    QByteArray raw = enc(text.trimmed());
    raw.truncate(len);
    for (int i = 0; i < len; ++i)
        b[at + i] = i < raw.size() ? raw[i] : '\0';
}

// Copies the file without its last `drop` bytes and with `tail` appended, then renames
// the copy over it: the file is never left half-written.
bool rewrite(const QString& path, qint64 drop, const QByteArray& tail)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // With drop 128 the old tag is left out of the copy; with 0 the whole file is kept.
    const qint64 keep = in.size() - drop;
    tavro::fs::SaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    QByteArray buf;
    for (qint64 left = keep; left > 0;) {
        // Copies at most 1 MiB (1 << 20 bytes) per read.
        buf = in.read(std::min<qint64>(left, 1 << 20));
        // An empty read before `keep` is reached, or a short write, returns before commit, so the
        // file is not replaced.
        if (buf.isEmpty() || out.write(buf) != buf.size()) {
            return false;
        }
        left -= buf.size();
    }
    if (!tail.isEmpty() && out.write(tail) != tail.size())
        return false;
    in.close();
    return out.commit();
}

} // namespace

QString Id3v1Tag::genreName() const { return id3v1::genreName(genre); }

namespace id3v1 {

QString genreName(int index)
{
    // Only 0..254 go to TagLib; 255 (none) and anything else give an empty string.
    if (index < 0 || index > 254)
        return QString();
    return QString::fromStdWString(TagLib::ID3v1::genre(index).toWString());
}

std::optional<Id3v1Tag> read(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    Id3v1Tag t;
    // A file shorter than 128 bytes has no tag, which is not an error: nullopt only comes from a
    // failed open.
    if (f.size() < 128)
        return t;
    f.seek(f.size() - 128);
    const QByteArray b = f.read(128);
    if (b.size() != 128 || !b.startsWith("TAG"))
        return t;
    t.exists = true;
    t.title = field(b, 3, 30);
    t.artist = field(b, 33, 30);
    t.album = field(b, 63, 30);
    t.year = field(b, 93, 4);
    // Version 1.1 layout: byte 125 zero and byte 126 non-zero, e.g. 0 then 7, gives track 7 and a
    // 28-byte comment.
    if (b[125] == '\0' && b[126] != '\0') {
        t.comment = field(b, 97, 28);
        t.track = quint8(b[126]);
    } else {
        t.comment = field(b, 97, 30);
    }
    t.genre = quint8(b[127]);
    return t;
}

bool write(const QString& path, const Id3v1Tag& tag)
{
    // Read first so write knows whether 128 bytes must be dropped; a file that cannot be opened
    // fails here.
    const auto old = read(path);
    if (!old)
        return false;
    QByteArray b(128, '\0');
    b[0] = 'T';
    b[1] = 'A';
    b[2] = 'G';
    put(b, 3, 30, tag.title);
    put(b, 33, 30, tag.artist);
    put(b, 63, 30, tag.album);
    put(b, 93, 4, tag.year);
    // Track 1..255 selects the 1.1 layout; 0 writes a 30-byte comment.
    if (tag.track > 0 && tag.track < 256) {
        put(b, 97, 28, tag.comment);
        b[125] = '\0';
        b[126] = char(quint8(tag.track));
    } else {
        put(b, 97, 30, tag.comment);
    }
    // A genre outside 0..255 is stored as 255.
    b[127] = char(quint8(tag.genre < 0 || tag.genre > 255 ? 255 : tag.genre));
    return rewrite(path, old->exists ? 128 : 0, b);
}

bool remove(const QString& path)
{
    const auto old = read(path);
    if (!old)
        return false;
    // A file without a tag is left untouched and counts as success.
    return !old->exists || rewrite(path, 128, {});
}

} // namespace id3v1
} // namespace tavro::media
