/*
 * Reads an exchange file whole, decodes it and keeps its lines before the first empty one, then
 * swaps a table's rows for those lines inside one transaction. SubstituiTabelaPorArquivo calls
 * LinhasAtePrimeiraVazia only after the bytes are read, so a decoding failure is reported like a
 * read failure. The caller's `valores` turns each line into the named values bound to the prepared
 * insert. The file is removed only after the commit has succeeded.
 */
#include "shared/Intercambio.h"

#include "platform/db/Database.h"
#include "platform/text/Cp1252.h"
#include "shared/MediaPaths.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

std::optional<QStringList> LinhasAtePrimeiraVazia(const QByteArray& conteudo, QString* erro)
{
    const std::optional<QString> texto = tavro::text::decodeExchangeText(conteudo, erro);
    if (!texto)
        return std::nullopt;
    QStringList linhas = tavro::text::splitLines(*texto);
    // The first empty line and everything after it are cut, so lines ["a", "", "b"] become ["a"].
    // A file with no empty line keeps all its lines.
    const qsizetype vazia = linhas.indexOf(QString());
    if (vazia >= 0)
        linhas.resize(vazia);
    return linhas;
}

ImportacaoArquivo SubstituiTabelaPorArquivo(tavro::db::Database& db, const std::optional<MediaPath>& arquivo,
                                            const QString& oQue, const QString& excluir, const QString& inserir,
                                            const std::function<QVariantMap(const QString& linha)>& valores)
{
    ImportacaoArquivo r;
    // With no path or no file, the defaults come back: SemArquivo, zero lines and an empty
    // message.
    if (!arquivo || !QFileInfo::exists(arquivo->path))
        return r;
    QString porque;
    const std::optional<QByteArray> conteudo =
        tavro::text::readExchangeFile(arquivo->path, kMaxArquivoIntercambio, &porque);
    if (!conteudo) {
        r.resultado = ImportacaoArquivo::Resultado::Ilegivel;
        r.mensagem = QStringLiteral("Não foi possível ler o arquivo de %1 %2: %3. Os dados anteriores e o arquivo foram mantidos.")
                         .arg(oQue, arquivo->windows, porque);
        return r;
    }
    const std::optional<QStringList> lidas = LinhasAtePrimeiraVazia(*conteudo, &porque);
    if (!lidas) {
        r.resultado = ImportacaoArquivo::Resultado::Ilegivel;
        r.mensagem = QStringLiteral("Não foi possível ler o arquivo de %1 %2: %3. Os dados anteriores e o arquivo foram mantidos.")
                         .arg(oQue, arquivo->windows, porque);
        return r;
    }
    const QStringList& linhas = *lidas;
    // Every failure from here on, including the DatabaseError thrown below for prepare or exec,
    // ends in the catch with the Transaction left uncommitted.
    try {
        tavro::db::Transaction t(db);
        // The table is emptied before the inserts, so it is refilled rather than appended to. A
        // file whose first line is empty gives no lines, so the commit leaves the table empty.
        db.exec(excluir);
        // Prepared once: a file of thousands of lines costs one statement plan.
        QSqlQuery q(db.handle());
        if (!q.prepare(inserir))
            throw tavro::db::DatabaseError(q.lastError().text());
        for (const QString& linha : linhas) {
            tavro::db::bindNamed(q, valores(linha));
            if (!q.exec())
                throw tavro::db::DatabaseError(q.lastError().text());
        }
        t.commit();
    } catch (const std::exception& e) {
        r.resultado = ImportacaoArquivo::Resultado::FalhaBanco;
        r.mensagem = QStringLiteral("Não foi possível importar o arquivo de %1 %2: %3. Os dados anteriores e o arquivo foram mantidos.")
                         .arg(oQue, arquivo->windows, QString::fromStdString(e.what()));
        return r;
    }
    r.resultado = ImportacaoArquivo::Resultado::Importado;
    // Each line ran exactly one successful exec, so the line count is the number of rows written.
    r.linhas = static_cast<int>(linhas.size());
    // A failed removal does not change the result: importado() stays true and only the message is
    // set.
    if (!QFile::remove(arquivo->path))
        r.mensagem = QStringLiteral("O arquivo de %1 %2 foi importado, mas não pôde ser apagado.").arg(oQue, arquivo->windows);
    return r;
}
