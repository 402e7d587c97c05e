#pragma once
// Checks on names that come from files or database rows before they become part of a path.
#include <QChar>
#include <QString>
#include <optional>

namespace tavro::fs {

// One file or folder name: not empty, at most 255 characters, not "." or "..", no path
// separator, no drive colon, no wildcard or other character Windows forbids in a name,
// no control character.
bool isPlainName(const QString& name);

// A file extension without its dot: 1 to 8 letters or digits ("mp3", "WAV", "CVL").
bool isPlainExtension(const QString& ext);

// A network host name or address as a single path part ("NOAR1", "192.168.0.10").
bool isPlainHost(const QString& host);

// The letter of a drive written "D:" or "D" (any case) when it is one of `allowed`
// (upper-case letters); nullopt otherwise.
std::optional<QChar> driveLetter(const QString& drive, const QString& allowed = QStringLiteral("CDEFGHIJ"));

} // namespace tavro::fs
