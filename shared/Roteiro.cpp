#include "shared/Roteiro.h"

#include "platform/db/Database.h"
#include "platform/text/BrFormat.h"
#include "platform/text/Cp1252.h"
#include "platform/text/Fields.h"


using tavro::text::field;

LeituraRoteiro LeRoteiro(const QByteArray& conteudo)
{
    LeituraRoteiro r;
    const QString texto = tavro::text::decodeExchangeText(conteudo);
    const QStringList linhas = tavro::text::splitLines(texto);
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
        const QString ordem = field(linha, 136, 8);
        i.contrato = field(linha, 144, 10);
        i.nomeCliente = field(linha, 156, 45);
        i.tempo = field(linha, 218, 5);
        i.rotatividade = field(linha, 230, 1);
        i.diario = field(linha, 235, 1);
        const std::optional<double> valor = tavro::text::parseDecimal(ordem);
        if (!valor) {
            r.itens.clear();
            r.linhaComErro = numero;
            r.erro = ordem.isEmpty() ? QStringLiteral("linha %1: sem a ordem do item (linha curta)").arg(numero)
                                     : QStringLiteral("linha %1: ordem \"%2\" não é um número")
                                           .arg(numero)
                                           .arg(tavro::text::firstLineForMessage(ordem, 8));
            return r;
        }
        i.ordem = *valor * 10;
        r.itens << i;
    }
    return r;
}

LeituraRoteiro LeArquivoRoteiro(const QString& caminho)
{
    QString porque;
    const std::optional<QByteArray> conteudo = tavro::text::readExchangeFile(caminho, kMaxArquivoRoteiro, &porque);
    if (!conteudo) {
        LeituraRoteiro r;
        r.linhaComErro = -1;
        r.erro = QStringLiteral("não foi possível ler o arquivo %1: %2").arg(caminho, porque);
        return r;
    }
    return LeRoteiro(*conteudo);
}

namespace {

QDateTime meiaNoite(const QDate& d)
{
    return QDateTime(d, QTime(0, 0));
}

const QString kExcluiTrafego = QStringLiteral(
    "DELETE FROM TB_COMERCIAL WHERE COM_BREAK = :B AND COM_DATA = :D "
    "AND (COM_TIPO IS NULL OR (COM_TIPO <> 'V' AND COM_TIPO <> 'M'))");

} // namespace

ImportacaoRoteiro ImportaRoteiro(tavro::db::Database& db, const QString& arquivo, const QString& bloco,
                                 const QDate& dia, bool substituir)
{
    ImportacaoRoteiro r;
    const LeituraRoteiro leitura = LeArquivoRoteiro(arquivo);
    if (!leitura.ok()) {
        r.falha = FalhaImportacao::Arquivo;
        r.linhaComErro = leitura.linhaComErro;
        r.mensagem = QStringLiteral("Roteiro do bloco \"%1\" com erro (%2). O bloco não foi alterado e o arquivo foi mantido.")
                         .arg(bloco, leitura.erro);
        return r;
    }
    const QDateTime data = meiaNoite(dia);
    try {
        tavro::db::Transaction t(db);
        if (substituir)
            db.exec(kExcluiTrafego, {{"B", bloco}, {"D", data}});
        for (const ItemRoteiro& i : leitura.itens)
            db.exec(QStringLiteral("INSERT INTO TB_COMERCIAL (COM_CODIGO, COM_BREAK, COM_DISPOSITIVO, COM_CLIENTE, COM_EXTENSAO, "
                                   "COM_DISP_RABICHO, COM_DISP_TRILHA, COM_TIPO, COM_ORDEM, COM_CONTRATO, COM_NOMECLIENTE, "
                                   "COM_TEMPO, COM_ROTATIVIDADE, COM_DIARIO, COM_DATA) VALUES (GEN_ID(GEN_COMERCIAL, 1), :B, "
                                   ":DI, :CL, :EX, :RA, :TR, :TI, :OR, :CO, :NC, :TE, :RO, :DR, :DA)"),
                    {{"B", i.bloco}, {"DI", i.dispositivo}, {"CL", i.cliente}, {"EX", i.extensao}, {"RA", i.rabicho},
                     {"TR", i.trilha}, {"TI", i.tipo}, {"OR", i.ordem}, {"CO", i.contrato}, {"NC", i.nomeCliente},
                     {"TE", i.tempo}, {"RO", i.rotatividade}, {"DR", i.diario}, {"DA", data}});
        t.commit();
    } catch (const std::exception& e) {
        r.falha = FalhaImportacao::Banco;
        r.mensagem = QStringLiteral("Não foi possível importar o roteiro do bloco \"%1\": %2. O arquivo foi mantido.")
                         .arg(bloco, QString::fromStdString(e.what()));
        return r;
    }
    r.importado = true;
    r.itens = static_cast<int>(leitura.itens.size());
    return r;
}

void ExcluiItensRoteiro(tavro::db::Database& db, const QString& bloco, const QDate& dia)
{
    db.exec(kExcluiTrafego, {{"B", bloco}, {"D", meiaNoite(dia)}});
}
