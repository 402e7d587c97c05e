/*
 * Starts the player. It prepares the database engine, builds the application, and leaves at once
 * when another copy is running. It then shows the splash while the data module connects and loads.
 * Last it shows the main window frameless and maximised and runs the event loop. The data module
 * gets a function that turns Windows paths into Linux ones and keeps a path unchanged when the map
 * has no match.
 */
#include "player/Programa.h"

#include "platform/app/Application.h"
#include "platform/app/Messages.h"
#include "platform/app/SingleInstance.h"
#include "platform/fs/PathMap.h"
#include "player/TavroPlay.h"
#include "player/UDM1.h"
#include "player/USplash.h"
#include "shared/Lancamento.h"
#include "shared/U_Funcoes.h"

namespace {
const QString kTitulo = QStringLiteral("Tavro Play (Locução)");
}

int ExecutaTavroPlay(int argc, char** argv)
{
    tavro::db::Database::prepareEngine();
    tavro::app::Application app(argc, argv);
    tavro::app::initApplication(app, kTitulo);

    // A second copy says so and leaves the first alone.
    tavro::app::SingleInstance instancia(kTitulo);
    // A second copy ends with exit code 0, without a splash or a connection.
    if (!VerificaInstanciaUnica(instancia, kTitulo))
        return 0;

    auto* splash = new TFSplash;
    splash->show();
    splash->repaint();
    // Lets the splash paint before the slow start-up work blocks the event loop.
    QCoreApplication::processEvents();

    QApplication::setApplicationName(kTitulo);
    InstalaTratamentoErros(app, TratamentoErros{});

    const QString pasta = tavro::app::programFolder();
    const tavro::fs::PathMap mapa(pasta);
    tavro::db::Database db;
    TDM1 dm(db, pasta);
    const tavro::db::BootstrapResult r = dm.DataModuleCreate([&mapa](const QString& windows) {
        // An unmapped path is passed on as written.
        return mapa.toLinux(windows).value_or(windows);
    });
    if (!r.message.isEmpty()) {
        tavro::app::messages().info(r.message);
    }

    TfrmPrincipal frm(dm);
    frm.setWindowFlag(Qt::FramelessWindowHint);
    frm.showMaximized();
    // Keeps the window's vertical place but pins it to the left edge.
    frm.move(0, frm.y());
    instancia.setWindow(&frm);
    splash->hide();
    delete splash;
    return app.exec();
}
