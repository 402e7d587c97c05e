#pragma once
// Text in the Windows code page 1252, the form of every text file the suite exchanges.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace tavro::text {

// Characters with no place in the code page become '?'.
QByteArray toCp1252(const QString& text);
QString fromCp1252(const QByteArray& bytes);

// Splits on CR LF, LF or a lone CR. A final line break does not add an empty line.
QStringList splitLines(const QString& text);
// Joins with CR LF after every line (the last one too).
QString joinLinesCrLf(const QStringList& lines);

// Whole file decoded from code page 1252; nullopt when it cannot be read.
std::optional<QString> readCp1252File(const QString& path);
std::optional<QStringList> readCp1252Lines(const QString& path);
// Writes beside the file, then renames over it: readers never see half a file.
bool writeCp1252File(const QString& path, const QString& text, QString* error = nullptr);
bool writeCp1252Lines(const QString& path, const QStringList& lines, QString* error = nullptr);

} // namespace tavro::text
