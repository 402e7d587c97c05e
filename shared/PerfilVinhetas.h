#pragma once
// Jingle profiles: the ".vin" file and the profile table TB_PERFILVINHETAS.
//
// The file: code page 1252, one line per profile row ended by CR LF, five fields each
// right-trimmed and padded with blanks or cut to its width, joined by one blank (66
// characters): VIN_DISPOSITIVO (8), VIN_NOME (45), VIN_TEMPO (5), VIN_EXTENSAO (3),
// VIN_TIPO (1). Reading takes the five pieces by position, trims each, and stops at the end
// of the file or at the first empty line. No key is kept in the file.
//
// Loading reads and parses the whole file before the table is touched, then replaces the
// profile in one transaction: a file that cannot be read leaves the profile as it was.
// Saving writes the whole file beside the old one and renames it over (platform/fs).
// GUI thread (the database is the caller's connection).
#include <QList>
#include <QString>
#include <optional>

namespace tavro::db {
class Database;
}

namespace tavro::shared {

struct VinhetaPerfil {
    QString dispositivo;
    QString nome;
    QString tempo;
    QString extensao;
    QString tipo;
    bool operator==(const VinhetaPerfil&) const = default;
};

inline constexpr int kLarguraLinhaVin = 66;

// One line of the file (66 characters, no line end).
QString linhaVin(const VinhetaPerfil& v);
VinhetaPerfil leLinhaVin(const QString& linha);
// The rows of a whole file's text, up to its first empty line.
QList<VinhetaPerfil> leTextoVin(const QString& texto);

// The rows of a file; nullopt (with the reason in Portuguese) when it cannot be read or is not
// a text (a line read holds a control character).
std::optional<QList<VinhetaPerfil>> leArquivoVin(const QString& caminho, QString* erro = nullptr);
// Writes the rows as a whole file; false (with the reason) when it cannot be written.
bool gravaArquivoVin(const QString& caminho, const QList<VinhetaPerfil>& linhas, QString* erro = nullptr);

// The profile table's rows in its order (by key, the order they were added in).
QList<VinhetaPerfil> lePerfil(db::Database& db);
// Replaces the whole profile by the rows, in one transaction; the keys are drawn by the
// database. Throws (and changes nothing) when the database refuses.
void substituiPerfil(db::Database& db, const QList<VinhetaPerfil>& linhas);
// Reads the file, then replaces the profile with it. False (profile untouched) when the file
// cannot be read.
bool carregaPerfil(db::Database& db, const QString& caminho, QString* erro = nullptr);
// Writes the profile table to the file.
bool salvaPerfil(db::Database& db, const QString& caminho, QString* erro = nullptr);

} // namespace tavro::shared
