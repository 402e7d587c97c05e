#pragma once
// The start-up both break-list importers share: the data module connects first (its message
// when it cannot), then the launch word, then the program's small window, centred, which does
// the work once shown and closes; the program ends with it.
#include "batch/Breaks/UDMBreaks.h"
#include "platform/app/Application.h"
#include "platform/app/Messages.h"
#include "platform/fs/PathMap.h"
#include "shared/Lancamento.h"

#include <QGuiApplication>
#include <QScreen>

template <class Janela>
int ExecutaImportadorBreaks(int argc, char** argv, const QString& programa)
{
    tavro::db::Database::prepareEngine();
    tavro::app::Application app(argc, argv);
    tavro::app::initApplication(app, programa);

    const QString pasta = tavro::app::programFolder();
    const tavro::fs::PathMap mapa(pasta);
    tavro::db::Database db;
    TDMBreaks dm(db, pasta);
    const tavro::db::BootstrapResult conexao = dm.DataModuleCreate(programa, [&mapa](const QString& windows) {
        return mapa.toLinux(windows).value_or(windows);
    });
    if (!conexao.message.isEmpty())
        tavro::app::messages().info(conexao.message);

    if (!VerificaPalavraLancamento(programa, app.arguments()))
        return 0;

    Janela janela(dm, pasta);
    if (QScreen* tela = QGuiApplication::primaryScreen())
        janela.move(tela->availableGeometry().center() - janela.rect().center());
    janela.show();
    return app.exec();
}
