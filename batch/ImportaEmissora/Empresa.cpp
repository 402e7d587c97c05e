/*
 * Reads the station file, cuts each line into seven fixed-width fields and loads the rows into
 * TB_EMPRESA. LeEmpresa finds the file through CaminhoEmpresa, reads and decodes it with the
 * exchange-file helpers, stops at the first empty line and splits each line with CamposEmpresa.
 * When no row comes out it fills detalhe instead. SubstituiEmpresa then deletes the old rows and
 * inserts the new ones inside one transaction, binding each column by its name from
 * ColunasEmpresa.
 */
#include "batch/ImportaEmissora/Empresa.h"

#include "platform/fs/PathMap.h"
#include "platform/text/Cp1252.h"
#include "platform/text/Fields.h"
#include "shared/Lote.h"

namespace {
// One station row is 327 characters; a station writes one or two lines, never a large file.
constexpr qint64 kLimiteArquivo = 1024 * 1024;
// Field k starts at 1 + 47·k and is 45 wide, so two characters between fields are skipped; field 6
// starts at 283 and ends at 327, the row length.
constexpr int kLargura = 45;
constexpr int kPasso = 47;
}

const QStringList& ColunasEmpresa()
{
    // Built once, on the first call. CamposEmpresa and SubstituiEmpresa pair fields with columns
    // by index, so this order must match the file's.
    static const QStringList colunas = {QStringLiteral("RAD_NOME"),     QStringLiteral("RAD_DENOMINACAO"),
                                        QStringLiteral("RAD_ENDERECO"), QStringLiteral("RAD_CIDADE"),
                                        QStringLiteral("RAD_FONEFAX"),  QStringLiteral("RAD_CGCINSCRICAO"),
                                        QStringLiteral("RAD_PATHLOGO")};
    return colunas;
}

QStringList CamposEmpresa(const QString& linha)
{
    QStringList campos;
    for (int k = 0; k < ColunasEmpresa().size(); ++k)
        campos << tavro::text::field(linha, 1 + kPasso * k, kLargura);
    return campos;
}

QString CaminhoEmpresa(const QString& pasta)
{
    // When no entry matches in any letter case, the path as written is used, so detalhe still
    // names a concrete file.
    return tavro::fs::PathMap::lookup(pasta, {QStringLiteral("txt"), QStringLiteral("Empresa.txt")})
        .value_or(pasta + QStringLiteral("/txt/Empresa.txt"));
}

QString MensagemSemEmpresa()
{
    return QStringLiteral("Não foi possível ler o registro da emissora em txt\\Empresa.txt.");
}

LeituraEmpresa LeEmpresa(const QString& pasta)
{
    LeituraEmpresa r;
    const QString caminho = CaminhoEmpresa(pasta);
    QString erro;
    // The 1 MB cap keeps the read bounded, since the file holds only a line or two; on failure
    // erro says why.
    const std::optional<QByteArray> bytes = tavro::text::readExchangeFile(caminho, kLimiteArquivo, &erro);
    if (!bytes) {
        r.detalhe = caminho + QStringLiteral(": ") + erro;
        return r;
    }
    const std::optional<QString> texto = tavro::text::decodeExchangeText(*bytes, &erro);
    if (!texto) {
        r.detalhe = caminho + QStringLiteral(": ") + erro;
        return r;
    }
    for (const QString& linha : tavro::text::splitLines(*texto)) {
        // Lines after the first empty line are ignored, even if more rows follow.
        if (linha.isEmpty())
            break;
        r.linhas << CamposEmpresa(linha);
    }
    // Callers treat empty linhas as "nothing to load", so this is the only message they get.
    if (r.linhas.isEmpty())
        r.detalhe = caminho + QStringLiteral(": nenhuma linha antes da primeira linha vazia");
    return r;
}

void SubstituiEmpresa(tavro::db::Database& db, const QList<QStringList>& linhas)
{
    const QStringList& colunas = ColunasEmpresa();
    QStringList parametros;
    for (const QString& c : colunas)
        parametros << QLatin1Char(':') + c;
    const QString insere = QStringLiteral("INSERT INTO TB_EMPRESA (%1) VALUES (%2)")
                               .arg(colunas.join(QStringLiteral(", ")), parametros.join(QStringLiteral(", ")));
    // Commit is reached only after the delete and every insert succeed; an exception thrown by
    // exec skips it.
    tavro::db::Transaction transacao(db);
    db.exec(QStringLiteral("DELETE  FROM TB_EMPRESA"));
    for (const QStringList& campos : linhas) {
        QVariantMap valores;
        for (int k = 0; k < colunas.size(); ++k)
            valores.insert(colunas.at(k), tavro::db::toStorage(campos.at(k)));
        db.exec(insere, valores);
    }
    transacao.commit();
}
