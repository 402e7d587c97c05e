/*
 * Runs the update scripts in chain order, each Windows path mapped to a local one through the
 * PathMap, and stops at the first file that is missing. Each script is read with a size cap and
 * decoded, then handed to a ScriptRunner. The runner's callbacks ask the user about failed
 * statements and append each statement's outcome to a Registro log kept beside the script. A file
 * is deleted only after its run completes. An unreadable file, an interrupted run or a failed
 * delete sets interrompido, shows a message and returns at once, so no later file runs.
 */
#include "batch/AplicaScripts/Atualizacao.h"

#include "platform/app/Messages.h"
#include "platform/db/ScriptRunner.h"
#include "platform/text/BrFormat.h"
#include "platform/text/Cp1252.h"
#include "shared/Lote.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// An update script is text of some thousands of lines; anything larger is not one.
constexpr qint64 kLimiteScript = 64LL * 1024 * 1024;

// Keeps only the first line of a statement, trimmed, so a multi-line statement takes one log line.
// Text with no newline is returned whole; "UPDATE X\n SET Y" gives "UPDATE X".
QString primeiraLinha(const QString& texto)
{
    const qsizetype nl = texto.indexOf(QLatin1Char('\n'));
    return (nl < 0 ? texto : texto.left(nl)).trimmed();
}

// The run log beside the scripts, appended line by line (code page 1252, CR LF).
class Registro {
public:
    explicit Registro(const QString& pasta) : arquivo_(QDir(pasta).filePath(QStringLiteral("AplicaScripts.log"))) {}
    void escreve(const QString& linha)
    {
        // The file is opened and closed again for every line, so each line is written before the
        // next statement runs. When the open fails, the line is dropped and the run goes on.
        QFile f(arquivo_);
        if (f.open(QIODevice::Append))
            f.write(tavro::text::toCp1252(linha + QStringLiteral("\r\n")));
    }

private:
    QString arquivo_;
};

} // namespace

const QStringList& ArquivosAtualizacao()
{
    // Built once on the first call. Index 0 is the head of the chain, the only file whose absence
    // is reported to the user.
    static const QStringList arquivos = {
        QStringLiteral("C:\\Tavro\\ScriptAtualizaTavroPlay.sql"), QStringLiteral("C:\\Tavro\\ScriptAtualizaTavroPlay-A.sql"),
        QStringLiteral("C:\\Tavro\\ScriptAtualizaTavroPlay-B.sql"), QStringLiteral("C:\\Tavro\\ScriptAtualizaTavroPlay-C.sql"),
        QStringLiteral("C:\\Tavro\\ScriptAtualizaTavroPlay-D.sql")};
    return arquivos;
}

ResultadoAtualizacao AplicaAtualizacoes(const tavro::fs::PathMap& mapa, const std::function<QDateTime()>& agora)
{
    ResultadoAtualizacao r;
    // Every message for the user goes through here, so the last one shown is also left in the
    // result's mensagem.
    auto mostra = [&r](tavro::app::MessageKind tipo, const QString& texto) {
        r.mensagem = texto;
        tavro::app::messages().show(tipo, texto, nullptr);
    };
    // A path the map cannot translate becomes an empty string, which the loop treats as a missing
    // file.
    auto caminho = [&mapa](const QString& windows) { return mapa.toLinux(windows).value_or(QString()); };

    // Only the first file decides between "no updates" and running. A later missing file just ends
    // the chain without a message.
    if (!QFileInfo::exists(caminho(ArquivosAtualizacao().at(0)))) {
        mostra(tavro::app::MessageKind::Info, QStringLiteral("Não há atualizações disponíveis!"));
        return r;
    }
    for (const QString& windows : ArquivosAtualizacao()) {
        const QString arquivo = caminho(windows);
        // The loop uses break, not continue: a gap ends the chain, so with the first file, -A and
        // -C present, -C never runs.
        if (arquivo.isEmpty() || !QFileInfo::exists(arquivo))
            break;
        Registro registro(QFileInfo(arquivo).absolutePath());
        const QString nome = QFileInfo(arquivo).fileName();
        QString erro;
        const std::optional<QByteArray> bytes = tavro::text::readExchangeFile(arquivo, kLimiteScript, &erro);
        // Decoding is tried only when reading worked. The error text comes from whichever of the
        // two steps failed.
        const std::optional<QString> texto = bytes ? tavro::text::decodeExchangeText(*bytes, &erro) : std::nullopt;
        if (!texto) {
            registro.escreve(tavro::text::formatDateTime(agora()) + QLatin1Char(' ') + nome + QStringLiteral(": ilegível (") + erro
                             + QLatin1Char(')'));
            r.interrompido = true;
            mostra(tavro::app::MessageKind::Error,
                   QStringLiteral("Não foi possível ler o arquivo de atualização %1 (%2). A atualização foi interrompida.")
                       .arg(windows, erro));
            return r;
        }
        if (texto->isEmpty())
            continue; // an empty file is neither run nor deleted
        registro.escreve(tavro::text::formatDateTime(agora()) + QLatin1Char(' ') + nome);

        // A fresh runner is made for each file, with its callbacks bound to this file's Registro.
        tavro::db::ScriptRunner runner(mapa.programFolder(), mapa.resolverOrAsWritten());
        // The user's answer to this question decides whether the runner goes on past the failed
        // statement.
        runner.onError = [](const QString& comando, const QString& descricao) {
            return tavro::app::messages().confirm(QStringLiteral("Houve um erro no comando: ") + comando
                                                  + QStringLiteral("\n\nDescrição do Erro: ") + descricao
                                                  + QStringLiteral("\n\nDeseja continuar com o processo de atualização?"));
        };
        // The text passes through hidePassword before it is logged, and the outcome value picks
        // its word from nomes, so 0 logs "aplicado".
        runner.onStatement = [&registro](const tavro::db::ScriptStatement& s, tavro::db::ScriptRunner::Outcome o) {
            static const char* const nomes[] = {"aplicado", "ignorado", "falhou"};
            registro.escreve(QStringLiteral("  linha %1: %2: %3")
                                 .arg(s.line)
                                 .arg(primeiraLinha(tavro::db::hidePassword(s.text)), QLatin1String(nomes[int(o)])));
        };
        const tavro::db::ScriptRunner::Result resultado = runner.run(*texto);
        if (!resultado.completed) {
            r.interrompido = true;
            registro.escreve(QStringLiteral("  interrompido; %1 comando(s) gravado(s); arquivo mantido").arg(resultado.committed));
            // A failedLine above zero names the statement where the run stopped; otherwise the
            // message places the stop at the recording of the script's end.
            const QString onde = resultado.failedLine > 0 ? QStringLiteral(", no comando da linha %1").arg(resultado.failedLine)
                                                          : QStringLiteral(", ao gravar o fim do script");
            mostra(tavro::app::MessageKind::Warning,
                   QStringLiteral("A atualização foi interrompida em %1%2. %3 comando(s) gravado(s) antes permanece(m); "
                                  "o restante deste arquivo foi desfeito. O arquivo foi mantido e os seguintes não foram executados.")
                       .arg(windows, onde)
                       .arg(resultado.committed));
            return r;
        }
        // Deleting the file is what keeps a completed script from running again, so a failed
        // delete also stops the chain before any later file runs.
        if (!QFile::remove(arquivo)) {
            r.interrompido = true;
            registro.escreve(QStringLiteral("  aplicado, mas o arquivo não pôde ser apagado"));
            mostra(tavro::app::MessageKind::Error,
                   QStringLiteral("O arquivo %1 foi aplicado, mas não pôde ser apagado. A atualização foi interrompida.")
                       .arg(windows));
            return r;
        }
        registro.escreve(QStringLiteral("  concluído; arquivo apagado"));
        // Only files that ran to their end and were deleted are listed.
        r.executados << windows;
    }
    return r;
}
