/*
 * Starts the text editor for one build variant. It prepares the database engine and the
 * application, builds the form before connecting, then connects and runs the message loop even
 * when the connection failed, after showing its message.
 */
#include "texts/Texto/Programa.h"

#include "platform/app/Application.h"
#include "platform/app/Messages.h"

int ExecutaEditorTextos(int argc, char** argv, const VarianteEditor& variante)
{
    tavro::db::Database::prepareEngine();
    tavro::app::Application app(argc, argv);
    tavro::app::initApplication(app, variante.tituloAplicacao);
    tavro::app::showUncaughtInErrorBox(app);
    const QString pasta = tavro::app::programFolder();
    const tavro::fs::PathMap mapa(pasta);
    tavro::db::Database db;
    TDM dm(db);
    TF_TextoVivo F_TextoVivo(variante, dm, mapa, app.arguments().mid(1));
    const tavro::db::BootstrapResult conexao =
        dm.DataModuleCreate(variante.programa, pasta, [&mapa](const QString& w) { return mapa.toLinux(w).value_or(w); });
    if (!conexao.message.isEmpty())
        tavro::app::messages().error(conexao.message);
    F_TextoVivo.show();
    const int rc = app.exec();
    tavro::app::endWithin(3, rc);
    return rc;
}
