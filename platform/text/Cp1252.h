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

// The text of an exchange file (or of any text file others write for the suite): code page
// 1252, unless it starts with the UTF-8 byte-order mark, which is dropped (never left in the
// first field) and the rest read as UTF-8. A file that says it is UTF-8 and is not is refused:
// nullopt, and `error` (when given) says "texto UTF-8 inválido"; no character is read wrong.
std::optional<QString> decodeExchangeText(const QByteArray& bytes, QString* error = nullptr);

// Splits on CR LF, LF or a lone CR; CRs right before a LF belong to that line end ("\r\r\n",
// left by a transfer that added a CR to each CR LF, is one line end). A final line break does
// not add an empty line.
QStringList splitLines(const QString& text);
// Whether a line holds only text: no control character but the tab. A binary file (audio, a
// program) read as a text file shows them at once.
bool isTextLine(const QString& line);
// Joins with CR LF after every line (the last one too).
QString joinLinesCrLf(const QStringList& lines);

// The largest file readCp1252File takes when the caller gives no size of its own.
inline constexpr qint64 kMaxTextFile = 16 * 1024 * 1024;

// The bytes of a file handed over by another system: only a regular file (links followed)
// of at most `maxBytes` is read, without ever blocking on a pipe or a device; nullopt
// otherwise, `error` (when given) saying why in Portuguese.
std::optional<QByteArray> readExchangeFile(const QString& path, qint64 maxBytes, QString* error = nullptr);

// Whole file decoded by decodeExchangeText, read by readExchangeFile; nullopt when it cannot
// be read or is refused.
std::optional<QString> readCp1252File(const QString& path, qint64 maxBytes = kMaxTextFile, QString* error = nullptr);
std::optional<QStringList> readCp1252Lines(const QString& path, qint64 maxBytes = kMaxTextFile,
                                           QString* error = nullptr);

// At most the first line of a text, cut to `width` characters with "..." when longer: what a
// message quotes of a bad file.
QString firstLineForMessage(const QString& text, int width = 60);
// Writes beside the file, then renames over it (tavro::fs::writeFileAtomic): readers never see
// half a file, and a failed write (a full disk) leaves the old file whole, `error` saying why.
bool writeCp1252File(const QString& path, const QString& text, QString* error = nullptr);
bool writeCp1252Lines(const QString& path, const QStringList& lines, QString* error = nullptr);

} // namespace tavro::text
