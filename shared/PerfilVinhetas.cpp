/*
 * Converts jingle-profile rows between the fixed-width lines of a ".vin" file and the rows of
 * TB_PERFILVINHETAS. Writing pads or cuts each of the five fields to its width and joins them with
 * blanks. Reading cuts the same positions and trims each piece. Loading checks that the file is
 * text and parses all of it before it replaces the table in one transaction. Saving reads the
 * table in key order and writes the whole file at once.
 */
#include "shared/PerfilVinhetas.h"

#include "platform/db/Database.h"
#include "platform/fs/AtomicFile.h"
#include "platform/text/Cp1252.h"
#include "platform/text/Fields.h"

#include <QSqlQuery>
#include <QStringList>

namespace tavro::shared {

namespace {

// Position (1-based) and width of each field of a line.
struct Campo {
    int inicio;
    int largura;
};
// The positions leave one blank between fields: 1–8, then 10–54, 56–60, 62–64 and 66, which makes
// 66 characters.
constexpr Campo kDispositivo{1, 8}, kNome{10, 45}, kTempo{56, 5}, kExtensao{62, 3}, kTipo{66, 1};

// The value is right-trimmed before it is fitted, so trailing blanks never use up the field's
// width.
QString ajusta(const QString& valor, int largura) { return text::fixedWidth(text::trimRightBlanks(valor), largura); }

QString le(const QString& linha, Campo c) { return text::field(linha, c.inicio, c.largura, text::Trim::Both); }

} // namespace

QString linhaVin(const VinhetaPerfil& v)
{
    const QChar b = QLatin1Char(' ');
    return ajusta(v.dispositivo, kDispositivo.largura) + b + ajusta(v.nome, kNome.largura) + b
         + ajusta(v.tempo, kTempo.largura) + b + ajusta(v.extensao, kExtensao.largura) + b
         + ajusta(v.tipo, kTipo.largura);
}

VinhetaPerfil leLinhaVin(const QString& linha)
{
    // Each field is trimmed on both sides, so leading blanks written in a field are lost when it
    // is read back.
    return {le(linha, kDispositivo), le(linha, kNome), le(linha, kTempo), le(linha, kExtensao), le(linha, kTipo)};
}

QList<VinhetaPerfil> leTextoVin(const QString& texto)
{
    QList<VinhetaPerfil> linhas;
    for (const QString& linha : text::splitLines(texto)) {
        // Rows after the first empty line are ignored, even if more text follows.
        if (linha.isEmpty())
            break;
        linhas.append(leLinhaVin(linha));
    }
    return linhas;
}

std::optional<QList<VinhetaPerfil>> leArquivoVin(const QString& caminho, QString* erro)
{
    const std::optional<QString> texto = text::readCp1252File(caminho, text::kMaxTextFile, erro);
    if (!texto)
        return std::nullopt;
    // Another kind of file under the name (audio, a program) is refused, not read as rows of noise.
    int numero = 0;
    // This pass checks only the lines up to the first empty one, the same lines leTextoVin parses.
    // Numbering starts at 1.
    for (const QString& linha : text::splitLines(*texto)) {
        ++numero;
        if (linha.isEmpty())
            break;
        if (!text::isTextLine(linha)) {
            if (erro)
                *erro = QStringLiteral("linha %1: o arquivo não é um perfil de vinhetas (não é texto)").arg(numero);
            return std::nullopt;
        }
    }
    return leTextoVin(*texto);
}

bool gravaArquivoVin(const QString& caminho, const QList<VinhetaPerfil>& linhas, QString* erro)
{
    QStringList texto;
    for (const auto& v : linhas)
        texto.append(linhaVin(v));
    // The lines are joined with CR LF and encoded to code page 1252 before the single atomic
    // write.
    return fs::writeFileAtomic(caminho, text::toCp1252(text::joinLinesCrLf(texto)), erro);
}

QList<VinhetaPerfil> lePerfil(db::Database& db)
{
    // VIN_CODIGO gives the order in which the rows were inserted.
    QSqlQuery q = db.exec(QStringLiteral("SELECT VIN_DISPOSITIVO, VIN_NOME, VIN_TEMPO, VIN_EXTENSAO, VIN_TIPO "
                                          "FROM TB_PERFILVINHETAS ORDER BY VIN_CODIGO"));
    QList<VinhetaPerfil> linhas;
    while (q.next())
        linhas.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                       q.value(4).toString()});
    return linhas;
}

void substituiPerfil(db::Database& db, const QList<VinhetaPerfil>& linhas)
{
    db::Transaction t(db);
    // The delete and the inserts commit together, so no reader sees the table half replaced.
    db.exec(QStringLiteral("DELETE FROM TB_PERFILVINHETAS"));
    for (const auto& v : linhas)
        db.exec(QStringLiteral("INSERT INTO TB_PERFILVINHETAS (VIN_DISPOSITIVO, VIN_NOME, VIN_TEMPO, VIN_EXTENSAO, "
                               "VIN_TIPO) VALUES (:D, :N, :T, :E, :K)"),
                {{"D", v.dispositivo}, {"N", v.nome}, {"T", v.tempo}, {"E", v.extensao}, {"K", v.tipo}});
    t.commit();
}

bool carregaPerfil(db::Database& db, const QString& caminho, QString* erro)
{
    const auto linhas = leArquivoVin(caminho, erro);
    if (!linhas)
        return false;
    // The table is touched only after the whole file has been read and parsed.
    substituiPerfil(db, *linhas);
    return true;
}

bool salvaPerfil(db::Database& db, const QString& caminho, QString* erro)
{
    return gravaArquivoVin(caminho, lePerfil(db), erro);
}

} // namespace tavro::shared
