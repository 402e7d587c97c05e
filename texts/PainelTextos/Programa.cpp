/*
 * Starts the text panel: prepares the database engine, builds and names the application, connects
 * through the data module, then shows the panel maximized and runs its event loop until it closes.
 */
#include "texts/PainelTextos/Programa.h"

#include "platform/app/Application.h"
#include "platform/app/Messages.h"
#include "platform/clock/Clock.h"
#include "platform/fs/PathMap.h"
#include "texts/PainelTextos/U_DMTextosLocutor.h"
#include "texts/PainelTextos/U_TEXTOSLOCUTOR.h"

int ExecutaPainelTextos(int argc, char** argv)
{
    tavro::db::Database::prepareEngine();
    tavro::app::Application app(argc, argv);
    tavro::app::initApplication(app, QStringLiteral("Tavro Play - Texto ao Vivo"));
    tavro::app::showUncaughtInErrorBox(app);

    const QString pasta = tavro::app::programFolder();
    const tavro::fs::PathMap mapa(pasta);
    tavro::clock::SystemClock relogio;
    tavro::db::Database db;
    TDM1 dm(db);
    // Windows-style paths met during the connection are mapped through the program folder's
    // PathMap; a path with no mapping is passed on unchanged.
    const tavro::db::BootstrapResult conexao =
        dm.DataModuleCreate(pasta, [&mapa](const QString& w) { return mapa.toLinux(w).value_or(w); });
    // A failed connection is only reported: the panel still opens, with its datasets left
    // unopened.
    if (!conexao.message.isEmpty())
        tavro::app::messages().error(conexao.message);
    TF_TextoVivo F_TextoVivo(dm, relogio, mapa);
    tavro::app::showMaximizedOnScreen(F_TextoVivo);
    const int rc = app.exec();
    tavro::app::endWithin(3, rc);
    return rc;
}
