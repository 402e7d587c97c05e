#pragma once
// The ID3v1 tag: the last 128 bytes of a file, "TAG" then fixed fields in code page 1252.
// Version 1.1 keeps the track number in the last byte of the comment.
#include <QString>
#include <optional>

namespace tavro::media {

struct Id3v1Tag {
    bool exists = false;
    QString title;   // 30 bytes
    QString artist;  // 30
    QString album;   // 30
    QString year;    // 4
    QString comment; // 30 (28 in version 1.1)
    int track = 0;   // 1..255 makes the tag version 1.1
    int genre = 255; // index into the genre list; 255 = none

    // 1 = version 1.0, 2 = version 1.1 (the numbering the tag viewers show).
    int version() const { return track > 0 ? 2 : 1; }
    QString versionText() const { return track > 0 ? QStringLiteral("1.1") : QStringLiteral("1.0"); }
    QString genreName() const;
};

namespace id3v1 {

// The file's tag (exists = false when it has none); nullopt when the file cannot be read.
std::optional<Id3v1Tag> read(const QString& path);
// Writes the tag (replacing one that is there), through a copy renamed over the file.
bool write(const QString& path, const Id3v1Tag& tag);
// Removes the tag; a file without one counts as success.
bool remove(const QString& path);
// Name of a genre index ("" when out of the list).
QString genreName(int index);

} // namespace id3v1
} // namespace tavro::media
