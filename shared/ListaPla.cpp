/*
 * Writes and reads the fixed-width lines of play lists. kCampos gives each field's start column
 * (counted from 1) and its width, and campoDe maps the same index, 0 to 10, onto an ItemPla
 * member, so LinhaPla and LePla walk one table in both directions. LePla checks each line's order
 * and song code as it reads. It drops every item at the first bad line. LeArquivoPla adds the size
 * limit and the file name in messages.
 */
#include "shared/ListaPla.h"

#include "platform/text/BrFormat.h"
#include "platform/text/Cp1252.h"
#include "platform/text/Fields.h"
#include "shared/LeituraArquivo.h"

#include <QFile>

namespace {

struct Campo {
    int inicio;
    int largura;
};
// Start columns follow from the widths and the single blanks between them.
constexpr Campo kCampos[11] = {{1, 8},   {10, 2},   {13, 3},   {17, 45},  {63, 45}, {109, 250},
                               {360, 15}, {376, 5}, {382, 1}, {384, 45}, {430, 15}};

// The array is rebuilt on each call from the given item, so the pointer returned points into that
// item. `n` must be between 0 and 10.
QString* campoDe(ItemPla& i, int n)
{
    QString* campos[11] = {&i.dispositivo, &i.drive,  &i.extensao, &i.interprete, &i.nome,     &i.nomeCompleto,
                           &i.ordem,       &i.tempo,  &i.tipo,     &i.compositor,  &i.musCodigo};
    return campos[n];
}

} // namespace

QString CompletaTexto(const QString& texto, QChar preenchimento, int largura)
{
    QString t = texto;
    // Only blanks are stripped, whatever the fill character. For example, "abc  " at width 4 gives
    // "abc" plus one fill character, and "abcdef" gives "abcd".
    while (!t.isEmpty() && t.back() == QLatin1Char(' '))
        t.chop(1);
    if (t.size() > largura)
        return t.left(largura);
    return t + QString(largura - t.size(), preenchimento);
}

QString LinhaPla(const ItemPla& item)
{
    // campoDe needs a non-const item, so the fields are read from a copy.
    ItemPla copia = item;
    QStringList partes;
    for (int n = 0; n < 11; ++n)
        partes << CompletaTexto(*campoDe(copia, n), QLatin1Char(' '), kCampos[n].largura);
    return partes.join(QLatin1Char(' '));
}

QByteArray GravaPla(const QList<ItemPla>& itens)
{
    QByteArray out;
    for (const ItemPla& i : itens)
        out += tavro::text::toCp1252(LinhaPla(i)) + "\r\n";
    return out;
}

QString TituloPla(const ItemPla& item)
{
    return item.interprete.isEmpty() ? item.nome : item.nome + QStringLiteral(" - ") + item.interprete;
}

QString CampoNomePla(const QString& tipo, const QString& titulo, const QString& interprete)
{
    if (tipo != QLatin1String("M"))
        return titulo;
    const QString sufixo = QStringLiteral(" - ") + interprete;
    // Example: kind M, title "Sol - Ana" and interpreter "Ana" give "Sol". When the interpreter
    // does not match, the first " - " still cuts, so "Sol - Lua - Ana" with "Bia" gives "Sol".
    if (!interprete.isEmpty() && titulo.endsWith(sufixo))
        return titulo.left(titulo.size() - sufixo.size());
    const qsizetype p = titulo.indexOf(QStringLiteral(" - "));
    return p < 0 ? titulo : titulo.left(p);
}

double OrdemPla(const ItemPla& item)
{
    // An order that does not parse counts as 0.
    return tavro::text::parseDecimal(item.ordem).value_or(0);
}

std::optional<int> CodigoMusicaPla(const ItemPla& item)
{
    if (item.musCodigo.isEmpty())
        return std::nullopt;
    bool ok = false;
    const int v = item.musCodigo.toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

LeituraPla LePla(const QByteArray& conteudo, OrdemDasLinhas ordem)
{
    LeituraPla r;
    const std::optional<QString> texto = tavro::text::decodeExchangeText(conteudo, &r.erro);
    if (!texto) {
        r.linhaComErro = -1;
        return r;
    }
    int numero = 0;
    for (const QString& linha : tavro::text::splitLines(*texto)) {
        ++numero;
        // The empty line ends the reading; lines after it are ignored even when they hold items.
        if (linha.isEmpty())
            break;
        ItemPla i;
        for (int n = 0; n < 11; ++n)
            *campoDe(i, n) = tavro::text::field(linha, kCampos[n].inicio, kCampos[n].largura);
        // An empty order is no number either: a line that is not a play list line never
        // becomes a nameless row at order 0 of the player's list. The editor, which numbers
        // the rows itself, reads such a line as it stands.
        const bool semOrdem = i.ordem.isEmpty() && ordem == OrdemDasLinhas::Renumerada;
        if (!semOrdem && !tavro::text::parseDecimal(i.ordem)) {
            r.erro = i.ordem.isEmpty() ? QStringLiteral("linha %1: sem a ordem do item").arg(numero)
                                       : QStringLiteral("linha %1: ordem \"%2\" não é um número")
                                             .arg(numero)
                                             .arg(tavro::text::firstLineForMessage(i.ordem, 15));
        } else if (!i.musCodigo.isEmpty() && !CodigoMusicaPla(i)) {
            r.erro = QStringLiteral("linha %1: código de música \"%2\" não é um número")
                         .arg(numero)
                         .arg(tavro::text::firstLineForMessage(i.musCodigo, 15));
        }
        if (!r.erro.isEmpty()) {
            // The items read before the bad line are dropped too, so the caller never receives a
            // partial list.
            r.itens.clear();
            r.linhaComErro = numero;
            return r;
        }
        r.itens << i;
    }
    return r;
}

LeituraPla LeArquivoPla(const QString& caminho, OrdemDasLinhas ordem)
{
    // LeArquivoDeTroca turns a file that cannot be read into linhaComErro -1, with the path in the
    // message. A line error from LePla comes back unchanged.
    return LeArquivoDeTroca<LeituraPla>(caminho, kMaxArquivoPla,
                                        [ordem](const QByteArray& conteudo) { return LePla(conteudo, ordem); });
}
