/*
 * Decodes a block rundown and cuts each line into an item at fixed columns until the first empty
 * line. The order field is the only value checked. One bad order discards all items and reports
 * the line number and the reason. LeArquivoRoteiro reads the file with a size limit and passes the
 * bytes to LeRoteiro.
 */
#include "shared/Roteiro.h"

#include "platform/text/BrFormat.h"
#include "platform/text/Cp1252.h"
#include "platform/text/Fields.h"
#include "shared/LeituraArquivo.h"


using tavro::text::field;

LeituraRoteiro LeRoteiro(const QByteArray& conteudo)
{
    LeituraRoteiro r;
    const std::optional<QString> texto = tavro::text::decodeExchangeText(conteudo, &r.erro);
    if (!texto) {
        // A text that cannot be decoded is marked -1, not a line number, so ok() is false without
        // naming any line.
        r.linhaComErro = -1;
        return r;
    }
    const QStringList linhas = tavro::text::splitLines(*texto);
    int numero = 0;
    for (const QString& linha : linhas) {
        ++numero;
        if (linha.isEmpty())
            break; // the reading ends at the first empty line
        ItemRoteiro i;
        i.bloco = field(linha, 1, 5);
        i.dispositivo = field(linha, 13, 11);
        i.cliente = field(linha, 27, 45);
        i.extensao = field(linha, 89, 3);
        i.rabicho = field(linha, 96, 8);
        i.trilha = field(linha, 120, 8);
        i.tipo = field(linha, 132, 1);
        // The order is read as text first, so a short or malformed value can be reported before
        // the item is stored.
        const QString ordem = field(linha, 136, 8);
        i.contrato = field(linha, 144, 10);
        i.nomeCliente = field(linha, 156, 45);
        i.tempo = field(linha, 218, 5);
        i.rotatividade = field(linha, 230, 1);
        i.diario = field(linha, 235, 1);
        const std::optional<double> valor = tavro::text::parseDecimal(ordem);
        if (!valor) {
            // Items already read are discarded, so a failed reading never returns a partial list.
            r.itens.clear();
            r.linhaComErro = numero;
            r.erro = ordem.isEmpty() ? QStringLiteral("linha %1: sem a ordem do item (linha curta)").arg(numero)
                                     : QStringLiteral("linha %1: ordem \"%2\" não é um número")
                                           .arg(numero)
                                           .arg(tavro::text::firstLineForMessage(ordem, 8));
            return r;
        }
        // The file's value is scaled by ten. An order of 3 becomes 30.
        i.ordem = *valor * 10;
        r.itens << i;
    }
    return r;
}

LeituraRoteiro LeArquivoRoteiro(const QString& caminho)
{
    return LeArquivoDeTroca<LeituraRoteiro>(caminho, kMaxArquivoRoteiro, LeRoteiro);
}
