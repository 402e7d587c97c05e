/*
 * Starts and guards the suite's programs: the launch-word check, the single-instance check, the
 * catalogue buttons and the companion commands from Tavro.ini. comandoConfigurado reloads the
 * [Companheiros] entry on every call, splits it like a command line and resolves the program
 * against the program folder. IniciaServidor, ExecutaPreparaDia and ExecutaDesligar all go through
 * it, and each logs its failures through registra under the fixed screen and user names.
 * IniciaServidor also writes the id of the process it starts to Servidor.pid, which its next call
 * reads.
 */
#include "shared/Lancamento.h"

#include "shared/U_Funcoes.h"

#include "platform/fs/AtomicFile.h"
#include "platform/text/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace {

const QString kTela = QStringLiteral("Tavro Play (Locução)");
const QString kUsuario = QStringLiteral("Locutor");

struct Comando {
    QString programa;
    QStringList argumentos;
};

// An absent key, or one that holds only blanks, splits into no parts and gives nullopt. A relative
// program is joined to the program folder, and cleanPath then removes "." and "..". For example,
// "bin/../srv -x" in /opt/t gives /opt/t/srv with the arguments ["-x"].
std::optional<Comando> comandoConfigurado(const QString& pastaPrograma, const QString& chave)
{
    const auto ini = tavro::text::IniFile::load(QDir(pastaPrograma).filePath(QStringLiteral("Tavro.ini")));
    const QString linha = ini.value(QStringLiteral("Companheiros"), chave);
    QStringList partes = QProcess::splitCommand(linha);
    if (partes.isEmpty())
        return std::nullopt;
    Comando c;
    c.programa = QDir::cleanPath(QDir(pastaPrograma).absoluteFilePath(partes.takeFirst()));
    c.argumentos = partes;
    return c;
}

// A missing, non-numeric, zero or negative value falls back to 300 seconds. The result is in
// milliseconds, so 120 gives 120000.
int tempoLimiteMs(const QString& pastaPrograma)
{
    const auto ini = tavro::text::IniFile::load(QDir(pastaPrograma).filePath(QStringLiteral("Tavro.ini")));
    bool ok = false;
    const int s = ini.value(QStringLiteral("Companheiros"), QStringLiteral("PreparaDiaTempoLimite")).toInt(&ok);
    return (ok && s > 0 ? s : 300) * 1000;
}

void registra(const QString& descricao, const QString& processo)
{
    GravaErroLog(kTela, kUsuario, descricao, processo, QStringLiteral("Companheiro"));
}

// A directory, or a file without execute permission, counts as absent, so no caller tries to start
// it.
bool executavel(const QString& caminho)
{
    const QFileInfo fi(caminho);
    return fi.isFile() && fi.isExecutable();
}

} // namespace

// The two texts differ only in the case of "Programa" and the final period.
QString MensagemRecusa(VarianteRecusa variante)
{
    return variante == VarianteRecusa::ProgramaMaiusculo
        ? QStringLiteral("Este Programa somente pode ser executado através do Tavro Play (Comercial)")
        : QStringLiteral("Este programa somente pode ser executado através do Tavro Play (Comercial).");
}

std::optional<VarianteRecusa> VarianteDoPrograma(const QString& programa)
{
    static const QStringList maiusculo = {QStringLiteral("Musicas"), QStringLiteral("EditorBlocos"),
                                          QStringLiteral("Irradiacao"), QStringLiteral("Locutores")};
    static const QStringList minusculo = {QStringLiteral("RelatorioDireitos"), QStringLiteral("CalendarioDatas"),
                                          QStringLiteral("Breaks"), QStringLiteral("MontadorBreaks"),
                                          QStringLiteral("ImportaEmissora")};
    if (maiusculo.contains(programa))
        return VarianteRecusa::ProgramaMaiusculo;
    if (minusculo.contains(programa))
        return VarianteRecusa::ProgramaMinusculo;
    return std::nullopt;
}

bool VerificaPalavraLancamento(const QStringList& argumentos, VarianteRecusa variante, tavro::app::Messages& mensagens)
{
    // value(1) is empty when no argument was given, so a bare start is refused. Arguments after
    // the word are not looked at.
    if (argumentos.value(1) == PalavraLancamento)
        return true;
    mensagens.info(MensagemRecusa(variante));
    return false;
}

bool VerificaPalavraLancamento(const QString& programa, const QStringList& argumentos, tavro::app::Messages& mensagens)
{
    const auto variante = VarianteDoPrograma(programa);
    // A program outside both lists passes without its arguments being examined.
    return !variante || VerificaPalavraLancamento(argumentos, *variante, mensagens);
}

bool VerificaInstanciaUnica(tavro::app::SingleInstance& instancia, const QString& titulo,
                            tavro::app::Messages& mensagens)
{
    if (instancia.claim())
        return true;
    const QString texto = QStringLiteral("O Sistema \"") + titulo + QStringLiteral("\" já está em execução!");
    // Also on standard error: started from a terminal on a screen nobody sees, the box is lost.
    tavro::app::printToStandardError(texto);
    mensagens.info(texto);
    return false;
}

const Catalogo& CatalogoMusicas()
{
    static const Catalogo c{QStringLiteral("Musicas"), QStringLiteral("TfrmMusicas"),
                            QStringLiteral("Não há permissão para adicionar novas músicas!")};
    return c;
}

const Catalogo& CatalogoVinhetas()
{
    static const Catalogo c{QStringLiteral("CatalogoVinhetas"), QStringLiteral("TfrmVinhetas"),
                            QStringLiteral("Não há permissão para adicionar novas vinhetas!")};
    return c;
}

ResultadoCatalogo AbreCatalogo(const Catalogo& catalogo, const QString& permissao, const QString& pastaPrograma,
                               tavro::app::Messages& mensagens, tavro::app::Processes& processos, QWidget* parent)
{
    if (processos.raise(catalogo.janela))
        return ResultadoCatalogo::TrazidoAFrente;
    // Only exactly "S" grants permission; an empty value or a lowercase "s" is refused.
    if (permissao != u"S") {
        mensagens.info(catalogo.mensagemSemPermissao, parent);
        return ResultadoCatalogo::SemPermissao;
    }
    // The program path is built the same way as a companion's: the catalogue's fixed name resolved
    // against the program folder.
    const QString programa = QDir::cleanPath(QDir(pastaPrograma).absoluteFilePath(catalogo.programa));
    if (!executavel(programa))
        return ResultadoCatalogo::ProgramaAusente;
    if (!processos.startDetached(programa, {PalavraLancamento})) {
        GravaErroLog(kTela, kUsuario, QStringLiteral("Não foi possível iniciar ") + programa, catalogo.programa,
                     QStringLiteral("Processo"));
        return ResultadoCatalogo::FalhaAoIniciar;
    }
    return ResultadoCatalogo::Iniciado;
}

ResultadoCompanheiro IniciaServidor(const QString& pastaPrograma, tavro::app::Processes& processos)
{
    const QString nome = QStringLiteral("Servidor");
    const auto comando = comandoConfigurado(pastaPrograma, nome);
    if (!comando)
        return ResultadoCompanheiro::NaoConfigurado; // a station without the companion: nothing to say
    // A pid is used only if the file reads, parses as a number and processAlive matches it to the
    // configured program. An unreadable, empty or stale file falls through to a fresh start.
    const QString pidArquivo = QDir(pastaPrograma).filePath(QStringLiteral("Servidor.pid"));
    QFile f(pidArquivo);
    if (f.open(QIODevice::ReadOnly)) {
        bool ok = false;
        const qint64 pid = QString::fromLatin1(f.readAll()).trimmed().toLongLong(&ok);
        if (ok && tavro::app::processAlive(pid, comando->programa))
            return ResultadoCompanheiro::JaEmExecucao;
    }
    qint64 pid = 0;
    // The executable check short-circuits, so startDetached is never called for a missing program.
    // Both cases log the same text.
    if (!executavel(comando->programa) || !processos.startDetached(comando->programa, comando->argumentos, &pid)) {
        registra(QStringLiteral("Não foi possível iniciar ") + comando->programa, nome);
        return ResultadoCompanheiro::FalhaAoIniciar;
    }
    // The pid is written only after a successful start, as the decimal id followed by a newline,
    // which the read above trims off.
    tavro::fs::writeFileAtomic(pidArquivo, QByteArray::number(pid) + '\n');
    return ResultadoCompanheiro::Iniciado;
}

ResultadoCompanheiro ExecutaPreparaDia(const QString& pastaPrograma)
{
    const QString nome = QStringLiteral("PreparaDia");
    const auto comando = comandoConfigurado(pastaPrograma, nome);
    if (!comando)
        return ResultadoCompanheiro::NaoConfigurado;
    if (!executavel(comando->programa)) {
        registra(QStringLiteral("Não foi possível iniciar ") + comando->programa, nome);
        return ResultadoCompanheiro::FalhaAoIniciar;
    }
    // runAndWait holds this call until the command ends or the limit from tempoLimiteMs passes.
    // Only a failure to start or a timeout is logged.
    switch (tavro::app::runAndWait(comando->programa, comando->argumentos, tempoLimiteMs(pastaPrograma))) {
    case tavro::app::WaitResult::Finished:
        return ResultadoCompanheiro::Concluido;
    case tavro::app::WaitResult::FailedToStart:
        registra(QStringLiteral("Não foi possível iniciar ") + comando->programa, nome);
        return ResultadoCompanheiro::FalhaAoIniciar;
    case tavro::app::WaitResult::TimedOut:
        registra(QStringLiteral("PreparaDia não terminou no tempo limite"), nome);
        return ResultadoCompanheiro::TempoEsgotado;
    }
    // This line is reached only for a WaitResult value the switch does not list; it counts as a
    // start failure and nothing is logged.
    return ResultadoCompanheiro::FalhaAoIniciar;
}

ResultadoCompanheiro ExecutaDesligar(const QString& pastaPrograma, tavro::app::Processes& processos)
{
    const QString nome = QStringLiteral("Desligar");
    const auto comando = comandoConfigurado(pastaPrograma, nome);
    // Unlike the other two companions, a missing Desligar is logged.
    if (!comando) {
        registra(QStringLiteral("Nenhum comando de desligar configurado: o programa apenas termina"), nome);
        return ResultadoCompanheiro::NaoConfigurado;
    }
    // No id is kept here, so every call starts a new copy of the command.
    if (!executavel(comando->programa) || !processos.startDetached(comando->programa, comando->argumentos)) {
        registra(QStringLiteral("Não foi possível iniciar ") + comando->programa, nome);
        return ResultadoCompanheiro::FalhaAoIniciar;
    }
    return ResultadoCompanheiro::Iniciado;
}
