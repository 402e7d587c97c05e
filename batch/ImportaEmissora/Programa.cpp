#include "batch/ImportaEmissora/Programa.h"

#include "batch/ImportaEmissora/UEmpresa.h"
#include "platform/app/Application.h"
#include "platform/app/Messages.h"
#include "platform/db/Bootstrap.h"
#include "platform/fs/PathMap.h"
#include "shared/Lancamento.h"
#include "shared/Lote.h"

#include <QGuiApplication>
#include <QScreen>
#include <memory>

int ExecutaImportaEmissora(int argc, char** argv)
{
    const QString programa = QStringLiteral("ImportaEmissora");
    const bool semTela = PreparaSemTela();
    tavro::db::Database::prepareEngine();
    tavro::app::Application app(argc, argv);
    tavro::app::initApplication(app, programa);
    MensagensLote mensagensLote(programa);
    std::unique_ptr<tavro::app::ScopedMessages> semTelaInstalado;
    if (semTela)
        semTelaInstalado = std::make_unique<tavro::app::ScopedMessages>(mensagensLote);

    // The launch word first: a refused start never opens the database.
    if (!VerificaPalavraLancamento(programa, app.arguments()))
        return 1;

    const QString pasta = tavro::app::programFolder();
    const tavro::fs::PathMap mapa(pasta);
    tavro::db::Database db;
    const tavro::db::BootstrapResult conexao =
        tavro::db::connectStation(db, tavro::db::bootstrapVariant(programa), pasta, {}, [&mapa](const QString& w) {
            return mapa.toLinux(w).value_or(w);
        });
    if (!conexao.connected) {
        tavro::app::messages().error(conexao.message);
        return 1;
    }

    // Asked to stop, the loader ends at once (after the connection: the engine sets handlers of its own).
    tavro::app::quitOnTerminationSignals();
    TFEmpresa janela(db, pasta);
    if (QScreen* tela = QGuiApplication::primaryScreen())
        janela.move(tela->availableGeometry().center() - janela.rect().center());
    janela.show();
    app.exec();
    const int sinal = tavro::app::terminationSignal();
    const int rc = sinal ? 128 + sinal : janela.carregado() ? 0 : 1;
    tavro::app::endWithin(3, rc);
    return rc;
}
