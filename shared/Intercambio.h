#pragma once
// What the table-replacing imports of exchange files share: the file's lines up to the first
// empty one, and the replace rule. The whole file is read before the table is touched; one
// transaction empties the table and refills it; the file is deleted only after the commit.
// An unreadable file or a failed write leaves the old rows and the file as they were.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>

namespace tavro::db {
class Database;
}
struct MediaPath;

// The lines of an exchange file (code page 1252, or UTF-8 behind its byte-order mark) before
// the first empty one; nothing (and the reason in `erro`) for a file that says UTF-8 and is not.
std::optional<QStringList> LinhasAtePrimeiraVazia(const QByteArray& conteudo, QString* erro = nullptr);

// The largest exchange file the imports read: some tens of thousands of lines of 210 characters.
inline constexpr qint64 kMaxArquivoIntercambio = 8 * 1024 * 1024;

struct ImportacaoArquivo {
    enum class Resultado { SemArquivo, Importado, Ilegivel, FalhaBanco };
    Resultado resultado = Resultado::SemArquivo;
    int linhas = 0;     // rows written
    QString mensagem;   // Portuguese, for Erros.log or a box; empty when all went well
    bool importado() const { return resultado == Resultado::Importado; }
};

// Replaces a table with the rows of an exchange file: `excluir` empties it, `inserir` runs once
// per line with the values `valores` takes from the line. No file (or no path): nothing
// happens. `oQue` names the file's content in messages ("materiais", "programação musical").
ImportacaoArquivo SubstituiTabelaPorArquivo(tavro::db::Database& db, const std::optional<MediaPath>& arquivo,
                                            const QString& oQue, const QString& excluir, const QString& inserir,
                                            const std::function<QVariantMap(const QString& linha)>& valores);
