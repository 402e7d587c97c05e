/*
 * Converts between the bytes of a live-read text file and the memo text. Decoding reads code page
 * 1252 and splits the lines. Encoding folds every line break to "\n" before splitting, then joins
 * the lines with CR LF. The read and write wrappers add the size cap and whole-file replacement.
 */
#include "shared/TextoVivo.h"

#include "platform/fs/AtomicFile.h"
#include "platform/text/Cp1252.h"

#include <QStringList>

using namespace tavro;

QString DecodificaTextoVivo(const QByteArray& bytes)
{
    return text::splitLines(text::fromCp1252(bytes)).join(QLatin1Char('\n'));
}

QByteArray CodificaTextoVivo(const QString& texto)
{
    // Empty text gives no bytes at all, so an empty memo becomes an empty file rather than one
    // holding a lone CR LF.
    if (texto.isEmpty())
        return {};
    QString t = texto;
    // CR LF is folded before the lone CR so that a pair becomes a single break: "a\r\nb\rc"
    // becomes "a\nb\nc", three lines.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text::toCp1252(text::joinLinesCrLf(t.split(QLatin1Char('\n'))));
}

std::optional<QString> LeTextoVivo(const QString& caminho, QString* erro)
{
    const auto bytes = text::readExchangeFile(caminho, kMaxTextoVivo, erro);
    if (!bytes)
        return std::nullopt;
    return DecodificaTextoVivo(*bytes);
}

bool GravaTextoVivo(const QString& caminho, const QString& texto, QString* erro)
{
    return fs::writeFileAtomic(caminho, CodificaTextoVivo(texto), erro);
}
