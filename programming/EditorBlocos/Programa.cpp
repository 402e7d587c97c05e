/*
 * Starts the EditorBlocos program. It prepares the database engine, sets up the application and
 * opens one audio output at 48000 Hz for the main window. The window checks its launch word before
 * any database work is done. Only after that check passes is the data module built from the
 * program folder and bound to the window. The window is then shown and the event loop runs until
 * the program ends.
 */
#include "programming/EditorBlocos/Programa.h"

#include "platform/app/Application.h"
#include "platform/app/Messages.h"
#include "platform/audio/Output.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "programming/EditorBlocos/U_Automatico.h"
#include "programming/EditorBlocos/U_DM.h"

int ExecutaEditorBlocos(int argc, char** argv)
{
    tavro::db::Database::prepareEngine();
    tavro::app::Application app(argc, argv);
    tavro::app::initApplication(app, QStringLiteral("EditorBlocos"));
    // Errors no handler caught go to the general error box; the program goes on.
    tavro::app::showUncaughtInErrorBox(app, QStringLiteral("Erro desconhecido"));

    tavro::clock::SystemClock relogio;
    QString erroSaida;
    // An empty device name is passed, and any reason for a failed open is written to erroSaida.
    // The window receives the raw pointer, while this function keeps ownership until it returns.
    const std::unique_ptr<tavro::audio::Output> saida = tavro::audio::Output::open(QString(), 48000, &erroSaida);

    TFPrincipal FPrincipal(relogio, saida.get());
    // A refused launch word ends the program with status 0. No database connection is made and no
    // window is shown.
    if (!FPrincipal.FormCreate(app.arguments()))
        return 0;

    const QString pasta = tavro::app::programFolder();
    tavro::db::Database db;
    TDM DM(db, pasta);
    // A non-empty connection message is shown as an error, but the window is still bound and shown
    // afterwards.
    const tavro::db::BootstrapResult conexao = DM.DataModuleCreate(DM.Mapa().resolverOrAsWritten());
    if (!conexao.message.isEmpty())
        tavro::app::messages().error(conexao.message);

    FPrincipal.LigaDados(DM);
    FPrincipal.Mostra();
    return tavro::app::runThenEnd(app);
}
