/*
 * Starts TavroAgenda by preparing the database engine, building the application and opening the
 * agenda window.
 */
#include "registers/TavroAgenda/Programa.h"

#include "platform/app/Application.h"
#include "platform/app/Messages.h"
#include "platform/db/Database.h"
#include "registers/TavroAgenda/U_Agenda.h"

int ExecutaTavroAgenda(int argc, char** argv)
{
    tavro::db::Database::prepareEngine();
    tavro::app::Application app(argc, argv);
    tavro::app::initApplication(app, QStringLiteral("Tavro Agenda"));
    tavro::app::showUncaughtInErrorBox(app);
    TFrmAgenda janela(tavro::app::programFolder());
    // The failed connection has already shown its message, so the program ends with 1 and the
    // window is never shown.
    if (!janela.FormCreate())
        return 1;
    tavro::app::centerOnPrimaryScreen(janela);
    janela.show();
    return tavro::app::runThenEnd(app);
}
