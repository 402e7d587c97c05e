/*
 * Starts unattended programs and routes their messages. SemTelaPara decides about the display
 * before anything else is built. ProgramaLote then prepares the database engine, creates the
 * application and creates a MensagensLote, and installs it through ScopedMessages when the form or
 * the missing display calls for it. The destructor undoes these steps in reverse. MensagensLote
 * either logs every message and passes it on to the console or a box (Importador), or prints it to
 * standard error and gives each question a fixed negative answer.
 */
#include "shared/Lote.h"

#include "platform/db/Database.h"
#include "shared/U_Funcoes.h"

#include <QWidget>
#include <cstdio>

bool PreparaSemTela()
{
    // A platform chosen by hand (offscreen in the tests, for one) is a display of its own.
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return false;
    // With no platform named, useOffscreenWithoutDisplay alone decides.
    return tavro::app::useOffscreenWithoutDisplay();
}

void MensagensLote::show(tavro::app::MessageKind kind, const QString& text, QWidget* parent)
{
    if (forma_ == FormaLote::Importador) {
        // The log entry is written first, so it is kept whichever way the message is then shown.
        GravaErroLog(programa_, QStringLiteral("Lote"), text, programa_, QStringLiteral("Importação"));
        if (semTela_) {
            console_.show(kind, text, parent);
            return;
        }
        // With a display, the text goes to standard error as well as to the box.
        tavro::app::printToStandardError(text);
        caixas_.show(kind, text, parent);
        return;
    }
    // Flushed at once so the line is out even if the program stops soon after; the log kind is
    // "Erro" only for errors, so confirmations are logged as "Mensagem".
    std::fprintf(stderr, "%s: %s\n", qPrintable(programa_), text.toUtf8().constData());
    std::fflush(stderr);
    const char* tipo = kind == tavro::app::MessageKind::Error ? "Erro" : "Mensagem";
    GravaErroLog(programa_, QString(), text, programa_, QString::fromLatin1(tipo));
}

bool MensagensLote::confirm(const QString& text, QWidget* parent)
{
    if (forma_ == FormaLote::Importador)
        return semTela_ ? console_.confirm(text, parent) : caixas_.confirm(text, parent);
    // Without a box, the question is recorded through show together with its answer and is never
    // asked; the caller always gets false.
    show(tavro::app::MessageKind::Confirm, text + QStringLiteral("\nResposta: Não (sem tela)"), parent);
    return false;
}

tavro::app::Answer MensagensLote::askYesNoCancel(const QString& text, tavro::app::Answer padrao, QWidget* parent)
{
    if (forma_ == FormaLote::Importador)
        return semTela_ ? console_.askYesNoCancel(text, padrao, parent) : caixas_.askYesNoCancel(text, padrao, parent);
    // Same as confirm, with Cancel as the fixed answer whatever padrao says.
    show(tavro::app::MessageKind::Confirm, text + QStringLiteral("\nResposta: Cancelar (sem tela)"), parent);
    return tavro::app::Answer::Cancel;
}

namespace {

bool SemTelaPara(FormaLote forma)
{
    // The importers run offscreen without a display even when a platform was named.
    return forma == FormaLote::Importador ? tavro::app::useOffscreenWithoutDisplay() : PreparaSemTela();
}

} // namespace

ProgramaLote::ProgramaLote(int& argc, char** argv, const QString& programa, const QString& titulo, FormaLote forma)
    : semTela_(SemTelaPara(forma))
{
    tavro::db::Database::prepareEngine();
    app_ = std::make_unique<tavro::app::Application>(argc, argv);
    tavro::app::initApplication(*app_, titulo);
    mensagens_ = std::make_unique<MensagensLote>(programa, forma, semTela_);
    // In SemTela form with a display, nothing is installed and the default messages stay in use.
    if (forma == FormaLote::Importador || semTela_)
        instaladas_ = std::make_unique<tavro::app::ScopedMessages>(*mensagens_);
}

ProgramaLote::~ProgramaLote()
{
    // Uninstalling comes first because it refers to mensagens_; both go before the application.
    instaladas_.reset();
    mensagens_.reset();
    app_.reset();
}

int ProgramaLote::CodigoSaida(int codigo)
{
    const int sinal = tavro::app::terminationSignal();
    // A signal value of 0 means none. For example, SIGTERM (15) gives 143.
    return sinal ? 128 + sinal : codigo;
}

int ProgramaLote::Executa(QWidget& janela, const std::function<int()>& codigo)
{
    tavro::app::centerOnPrimaryScreen(janela);
    janela.show();
    app_->exec();
    // codigo is called only after the event loop returns, so it sees the state the window left.
    return CodigoSaida(codigo());
}
