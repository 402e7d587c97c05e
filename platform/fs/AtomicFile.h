#pragma once
// Whole-file writes: a reader sees the old file or the new one, never half of one.
#include <QByteArray>
#include <QString>
#include <functional>

namespace tavro::fs {

// Writes beside the file (see SaveFile), then renames over it once every byte is on the disk.
// On any failure the old file stays whole and `error` says why in Portuguese.
bool writeFileAtomic(const QString& path, const QByteArray& data, QString* error = nullptr);

// Appends one record in a single write at the end of the file, creating the file when it is
// missing. `content(created)` builds the bytes: `created` tells whether this call made the file.
// A short write is cut back, and a file this call created is removed again on failure, so
// the file never holds part of a record. Returns false on any failure.
bool appendWhole(const QString& path, const std::function<QByteArray(bool created)>& content,
                 QString* error = nullptr);

} // namespace tavro::fs

namespace tavro::fs {

// Copies `from` to `to` whole: written beside the target, then renamed over it, so a reader
// (or a failed copy) never leaves half a file at `to`. An existing target is replaced.
bool copyFileWhole(const QString& from, const QString& to, QString* error = nullptr);
// Moves `from` to `to`, also across file systems (copied whole, then the source removed).
// An existing target is replaced. On failure the source stays where it was.
bool moveFileWhole(const QString& from, const QString& to, QString* error = nullptr);

} // namespace tavro::fs
