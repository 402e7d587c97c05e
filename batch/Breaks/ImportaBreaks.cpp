/*
 * Imports a day's break list from the station's Txt folder into TB_BREAK. ImportaRoteiroComercial
 * handles the DataRoteiro.txt request and MontaBreaksDoDia handles today's file. Each of them
 * checks that the file exists, takes the TravaImportacaoBreaks lock, checks again, and then
 * reaches importa. importa parses the whole file before TDMBreaks::ImportaDia replaces any rows,
 * and deletes the day file only after that call returns. A refusal comes back as Recusado with a
 * message; a missing file comes back as the default SemArquivo result.
 */
#include "batch/Breaks/ImportaBreaks.h"

#include "platform/app/Application.h"
#include "platform/fs/PathMap.h"
#include "platform/text/Cp1252.h"
#include "platform/text/Fields.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

namespace {

// PathMap::lookup finds Txt and the file whatever their case. When that fails, the path is built
// as written, so a file that is absent still yields a path for exists() to test.
QString caminhoTxt(const QString& pasta, const QString& nome)
{
    return tavro::fs::PathMap::lookup(pasta, {QStringLiteral("Txt"), nome})
        .value_or(pasta + QStringLiteral("/Txt/") + nome);
}

ResultadoBreaks recusado(const QString& mensagem)
{
    return ResultadoBreaks{DesfechoBreaks::Recusado, mensagem, 0};
}

// Reads and checks the day file, then replaces the rows: nothing changes unless all of it works.
ResultadoBreaks importa(TDMBreaks& dm, const QString& arquivo, const QDate& dia, const QString& corte,
                        bool apagaDiasAnteriores)
{
    const ArquivoBreaks conteudo = LeArquivoBreaks(arquivo);
    if (!conteudo.ok)
        return recusado(conteudo.erro);
    ResultadoBreaks r;
    try {
        // An exception from ImportaDia becomes a refusal and the day file is not deleted, so the
        // next run finds it again.
        r.inseridos = dm.ImportaDia(dia, corte, apagaDiasAnteriores, conteudo.linhas);
    } catch (const std::exception& e) {
        return recusado(QStringLiteral("Não foi possível gravar os breaks na base de dados.\n"
                                       "Nenhum break foi alterado.\n\n%1")
                            .arg(QString::fromStdString(e.what())));
    }
    r.desfecho = DesfechoBreaks::Importado;
    // A failed delete after the import does not undo it: desfecho stays Importado and only
    // mensagem is set, which CodigoSaidaImportador still turns into exit code 1.
    if (!QFile::remove(arquivo))
        r.mensagem = QStringLiteral("Os breaks foram gravados, mas não foi possível excluir o arquivo %1.")
                         .arg(QFileInfo(arquivo).fileName());
    return r;
}

// Waits for the station's import lock, keeping the window alive; gives up when the program is
// asked to stop or after `esperaMs`.
bool esperaTrava(QLockFile& trava, int esperaMs)
{
    QElapsedTimer relogio;
    relogio.start();
    for (;;) {
        // Each tryLock attempt waits up to 100 ms, and processEvents between attempts keeps the
        // window responsive. With esperaMs at 120000, the loop gives up after about two minutes.
        if (trava.tryLock(100))
            return true;
        QCoreApplication::processEvents();
        if (tavro::app::terminationSignal() || relogio.elapsed() > esperaMs)
            return false;
    }
}

const QString kOutraImportacao = QStringLiteral("Outra importação de breaks está em andamento nesta estação.\n"
                                                "Nenhum break foi alterado; tente de novo quando ela terminar.");

} // namespace

// Shared by every TravaImportacaoBreaks; a change applies to each lock obtained afterwards.
int TravaImportacaoBreaks::esperaMs = 120000;

TravaImportacaoBreaks::TravaImportacaoBreaks(const QString& pasta)
    : trava_(caminhoTxt(pasta, QStringLiteral(".importacao-breaks.lock")))
{
    trava_.setStaleLockTime(0); // only a lock whose process has died is taken over
}

bool TravaImportacaoBreaks::obtem()
{
    return esperaTrava(trava_, esperaMs);
}

QString CaminhoArquivoBreaks(const QString& pasta, const QDate& dia)
{
    return caminhoTxt(pasta, NomeArquivoBreaks(dia));
}

QString CaminhoDataRoteiro(const QString& pasta)
{
    return caminhoTxt(pasta, QStringLiteral("DataRoteiro.txt"));
}

ResultadoBreaks ImportaRoteiroComercial(TDMBreaks& dm, const QString& pasta, const QDateTime& agora)
{
    const QString arquivoData = CaminhoDataRoteiro(pasta);
    if (!QFileInfo::exists(arquivoData))
        return {};
    // Read, import and delete under the station's lock: the files may be gone once it is ours.
    TravaImportacaoBreaks trava(pasta);
    if (!trava.obtem())
        return recusado(kOutraImportacao);
    if (!QFileInfo::exists(arquivoData))
        return {};
    QString porque;
    const auto texto = tavro::text::readCp1252File(arquivoData, kMaxDataRoteiro, &porque);
    if (!texto)
        return recusado(QStringLiteral("Não foi possível ler o arquivo DataRoteiro.txt: %1.\nNenhum break foi alterado.")
                            .arg(porque));
    const auto dia = InterpretaDataRoteiro(*texto);
    if (!dia)
        return recusado(QStringLiteral("O arquivo DataRoteiro.txt não traz uma data válida (dd/mm/aaaa): \"%1\".\n"
                                       "Nenhum break foi alterado.")
                            .arg(tavro::text::firstLineForMessage(tavro::text::trimBlanks(*texto), 20)));
    // With no day file there is nothing to wait for: the request is used up.
    if (!QFileInfo::exists(CaminhoArquivoBreaks(pasta, *dia))) {
        QFile::remove(arquivoData);
        return {};
    }
    // ProcessaBreak takes no lock of its own; here it runs under the lock taken above.
    ResultadoBreaks r = ProcessaBreak(dm, pasta, *dia, agora);
    // DataRoteiro.txt is deleted only after an import, so a refusal keeps the request for a later
    // run. A message already set about the day file is kept in preference to this one.
    if (r.desfecho == DesfechoBreaks::Importado && !QFile::remove(arquivoData) && r.mensagem.isEmpty())
        r.mensagem = QStringLiteral("Os breaks foram gravados, mas não foi possível excluir o arquivo DataRoteiro.txt.");
    return r;
}

ResultadoBreaks ProcessaBreak(TDMBreaks& dm, const QString& pasta, const QDate& dia, const QDateTime& agora)
{
    const QString arquivo = CaminhoArquivoBreaks(pasta, dia);
    if (!QFileInfo::exists(arquivo))
        return {};
    // apagaDiasAnteriores is true only when dia is today, so importing a past or future day never
    // deletes other days.
    return importa(dm, arquivo, dia, HorarioCorte(dia, agora), dia == agora.date());
}

ResultadoBreaks MontaBreaksDoDia(TDMBreaks& dm, const QString& pasta, const QDateTime& agora)
{
    const QDate hoje = agora.date();
    const QString arquivo = CaminhoArquivoBreaks(pasta, hoje);
    if (!QFileInfo::exists(arquivo))
        return {};
    TravaImportacaoBreaks trava(pasta);
    if (!trava.obtem())
        return recusado(kOutraImportacao);
    if (!QFileInfo::exists(arquivo))
        return {};
    // The "00:00" cut-off replaces every block of today, and false leaves other days untouched.
    return importa(dm, arquivo, hoje, CorteDiaInteiro, false);
}
