#pragma once
// The start-up of the registers: the launch word first when the program checks it (nothing else
// runs without it), then the data module's connection (its message when it fails; the register
// goes on without data unless its variant ends the program), the main window.
// Exceptions that escape a handler are shown in the error box, as the registers always did.
#include "platform/app/Application.h"
#include "platform/app/Messages.h"
#include "platform/clock/Clock.h"
#include "platform/db/Bootstrap.h"
#include "platform/fs/PathMap.h"
#include "shared/Lancamento.h"


template <class DM, class Janela>
int ExecutaRegistro(int argc, char** argv, const QString& programa, const QString& titulo)
{
    tavro::db::Database::prepareEngine();
    tavro::app::Application app(argc, argv);
    tavro::app::initApplication(app, titulo);
    tavro::app::showUncaughtInErrorBox(app);
    if (!VerificaPalavraLancamento(programa, app.arguments()))
        return 1;

    const QString pasta = tavro::app::programFolder();
    const tavro::fs::PathMap mapa(pasta);
    tavro::clock::SystemClock relogio;
    tavro::db::Database db;
    DM dm(db);
    const tavro::db::BootstrapResult conexao = dm.DataModuleCreate(pasta, mapa.resolverOrAsWritten());
    if (!conexao.message.isEmpty())
        tavro::app::messages().error(conexao.message);
    // Without the database a register still opens, empty, unless its variant ends there.
    if (conexao.endProgram)
        return 1;
    Janela janela(dm, relogio);
    tavro::app::centerOnPrimaryScreen(janela);
    janela.show();
    return tavro::app::runThenEnd(app);
}
