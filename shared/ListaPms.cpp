/*
 * Writes and reads block song lists as rows of fixed-width fields. campoDe gives the nine ItemPms
 * members by index in file order, so LinhaPms and LePms both walk the same fields against
 * kLargurasPms. Writing fits each field to its width and joins the fields with one blank. Reading
 * decodes the whole content, cuts each line at running columns, and drops every row when any song
 * code is not a number. LeArquivoPms puts the file reading and the size limit around LePms.
 */
#include "shared/ListaPms.h"

#include "platform/text/Cp1252.h"
#include "platform/text/Fields.h"
#include "shared/LeituraArquivo.h"
#include "shared/ListaPla.h"

namespace {

// The order of the array must match kLargurasPms, and n must be 0..8. It takes a non-const item so
// the reader can assign through it.
QString* campoDe(ItemPms& i, int n)
{
    QString* campos[9] = {&i.dispositivo, &i.titulo,     &i.tempo,      &i.extensao, &i.tipo,
                          &i.drive,       &i.interprete, &i.compositor, &i.musCodigo};
    return campos[n];
}

} // namespace

QString LinhaPms(const ItemPms& item)
{
    // The copy is needed only because campoDe takes a non-const item.
    ItemPms copia = item;
    QStringList partes;
    // The widths sum to 169; with 8 joining blanks that gives the 177-character line.
    for (int n = 0; n < 9; ++n)
        partes << CompletaTexto(*campoDe(copia, n), QLatin1Char(' '), kLargurasPms[n]);
    return partes.join(QLatin1Char(' '));
}

QByteArray GravaPms(const QList<ItemPms>& itens)
{
    QByteArray out;
    for (const ItemPms& i : itens)
        out += tavro::text::toCp1252(LinhaPms(i)) + "\r\n";
    return out;
}

QString TituloPms(const ItemPms& item)
{
    // For example, title "Aquarela" and interpreter "Toquinho" give "Aquarela - Toquinho".
    return item.interprete.isEmpty() ? item.titulo : item.titulo + QStringLiteral(" - ") + item.interprete;
}

std::optional<int> CodigoMusicaPms(const ItemPms& item)
{
    if (item.musCodigo.isEmpty())
        return std::nullopt;
    bool ok = false;
    // toInt fails both on text and on values outside int, so a full 15-digit code such as
    // "123456789012345" gives nullopt.
    const int v = item.musCodigo.toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

LeituraPms LePms(const QByteArray& conteudo)
{
    LeituraPms r;
    // A decoding failure fills r.erro through the pointer; -1 makes ok() false.
    const std::optional<QString> texto = tavro::text::decodeExchangeText(conteudo, &r.erro);
    if (!texto) {
        r.linhaComErro = -1;
        return r;
    }
    int numero = 0;
    for (const QString& linha : tavro::text::splitLines(*texto)) {
        ++numero;
        // Lines after the first empty one are ignored, even when they hold rows.
        if (linha.isEmpty())
            break;
        ItemPms i;
        // Columns are 1-based, and each field starts past the previous width plus its blank: 1,
        // 10, 56, 62, 66, 68, 71, 117, 163. The last field ends at 177.
        int inicio = 1;
        for (int n = 0; n < 9; ++n) {
            *campoDe(i, n) = tavro::text::field(linha, inicio, kLargurasPms[n]);
            inicio += kLargurasPms[n] + 1;
        }
        // An empty code is allowed. A code that is present but does not convert throws away the
        // rows already read, so the caller gets all rows or none.
        if (!i.musCodigo.isEmpty() && !CodigoMusicaPms(i)) {
            r.itens.clear();
            r.linhaComErro = numero;
            r.erro = QStringLiteral("linha %1: código de música \"%2\" não é um número").arg(numero).arg(i.musCodigo);
            return r;
        }
        r.itens << i;
    }
    return r;
}

LeituraPms LeArquivoPms(const QString& caminho)
{
    return LeArquivoDeTroca<LeituraPms>(caminho, kMaxArquivoPms, [](const QByteArray& conteudo) { return LePms(conteudo); });
}
