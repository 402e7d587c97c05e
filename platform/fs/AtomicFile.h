#pragma once
// Whole-file writes: a reader sees the old file or the new one, never half of one.
#include <QByteArray>
#include <QString>
#include <functional>

namespace tavro::fs {

// Writes beside the file, then renames over it.
bool writeFileAtomic(const QString& path, const QByteArray& data, QString* error = nullptr);

// Appends one record in a single write at the end of the file, creating the file when it is
// missing. `content(created)` builds the bytes: `created` tells whether this call made the file.
// A short write is cut back, and a file this call created is removed again on failure, so
// the file never holds part of a record. Returns false on any failure.
bool appendWhole(const QString& path, const std::function<QByteArray(bool created)>& content,
                 QString* error = nullptr);

} // namespace tavro::fs
