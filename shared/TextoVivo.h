#pragma once
// The live-read text file (".CVL"): the whole file is the text, code page 1252, CR LF after
// every line (the last one too). Readers also take bare LF and a lone CR. The memo's text has
// one hard line per file line, joined by "\n".
#include <QByteArray>
#include <QString>
#include <optional>

// The largest text file read: a text read on air is a few lines.
inline constexpr qint64 kMaxTextoVivo = 1024 * 1024;

QString DecodificaTextoVivo(const QByteArray& bytes);
QByteArray CodificaTextoVivo(const QString& texto);

// nullopt when the file cannot be read (missing, not a regular file, too large); `erro` says why.
std::optional<QString> LeTextoVivo(const QString& caminho, QString* erro = nullptr);
// Written whole (a reader sees the old text or the new one).
bool GravaTextoVivo(const QString& caminho, const QString& texto, QString* erro = nullptr);
