// The rundown's import into the database, apart from the reader so that the reader stays free
// of the database (and can be fuzzed alone).
#include "shared/Roteiro.h"

#include "platform/db/Database.h"

namespace {

// Stores and matches COM_DATA as a timestamp at midnight, so deletes and inserts match the same
// day.
QDateTime meiaNoite(const QDate& d)
{
    return QDateTime(d, QTime(0, 0));
}

// Rows with a NULL type are named outright, because NULL <> 'V' is not true in SQL and would
// otherwise keep them.
const QString kExcluiTrafego = QStringLiteral(
    "DELETE FROM TB_COMERCIAL WHERE COM_BREAK = :B AND COM_DATA = :D "
    "AND (COM_TIPO IS NULL OR (COM_TIPO <> 'V' AND COM_TIPO <> 'M'))");

} // namespace

ImportacaoRoteiro ImportaRoteiro(tavro::db::Database& db, const QString& arquivo, const QString& bloco,
                                 const QDate& dia, bool substituir)
{
    ImportacaoRoteiro r;
    // The file is read and checked in full before any transaction opens, so a bad file never
    // touches the table.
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
        // Without the commit, the delete and the inserts stay uncommitted, which lets a failing
        // insert leave the block as it was.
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
    // Uses the same delete as a replacing import, so songs and jingles of the block stay.
    db.exec(kExcluiTrafego, {{"B", bloco}, {"D", meiaNoite(dia)}});
}
