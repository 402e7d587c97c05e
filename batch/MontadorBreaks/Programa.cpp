#include "batch/MontadorBreaks/Programa.h"

#include "batch/Breaks/UDMBreaks.h"
#include "batch/MontadorBreaks/UMontadorBreaks.h"
#include "platform/app/Application.h"
#include "platform/app/Messages.h"
#include "platform/fs/PathMap.h"
#include "shared/Lancamento.h"

int ExecutaMontadorBreaks(int argc, char** argv)
{
    const QString programa = QStringLiteral("MontadorBreaks");
    tavro::db::Database::prepareEngine();
    tavro::app::Application app(argc, argv);
    tavro::app::initApplication(app, programa);

    // The data module comes first: it connects before the window checks the launch word.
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

    TForm1 Form1(dm, pasta);
    Form1.show();
    return app.exec();
}
