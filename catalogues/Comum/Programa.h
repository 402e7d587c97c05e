#pragma once
// The start-up both catalogues share: one copy per station (a second start raises the running
// one), the launch word when the catalogue checks it, the pre-listen output, the data module's
// connection (its message when it fails; the catalogue goes on without data), the main window
// centred and its show handler.
#include "platform/app/Application.h"
#include "platform/app/Messages.h"
#include "platform/app/SingleInstance.h"
#include "platform/audio/Output.h"
#include "platform/clock/Clock.h"
#include "platform/db/Bootstrap.h"
#include "platform/db/Database.h"
#include "shared/Lancamento.h"

#include <memory>
#include <optional>

struct InicioCatalogo {
    QString titulo;    // the program's title
    QString janela;    // the window title the single copy is known by
    QString palavra;   // the program name for the launch word; empty: not checked
    bool janelaAntes;  // the main window is made before the data module connects
};

template <class DM, class Janela>
int ExecutaCatalogo(int argc, char** argv, const InicioCatalogo& inicio)
{
    tavro::db::Database::prepareEngine();
    tavro::app::Application app(argc, argv);
    tavro::app::initApplication(app, inicio.titulo);

    if (!inicio.palavra.isEmpty() && !VerificaPalavraLancamento(inicio.palavra, app.arguments()))
        return 0;
    // The player raises a running catalogue by this name rather than starting a second one.
    tavro::app::SingleInstance instancia(inicio.janela);
    if (!instancia.claimOrRaiseRunning())
        return 0;

    tavro::clock::SystemClock relogio;
    QString erroSaida;
    const std::unique_ptr<tavro::audio::Output> saida = tavro::audio::Output::open(QString(), 48000, &erroSaida);

    const QString pasta = tavro::app::programFolder();
    tavro::db::Database db;
    DM dm(db, pasta);
    dm.agora = [&relogio] { return relogio.now(); };
    std::optional<Janela> janela;
    auto criaJanela = [&] {
        janela.emplace(dm, saida.get());
        instancia.setWindow(&*janela);
    };
    if (inicio.janelaAntes)
        criaJanela();
    const tavro::db::BootstrapResult conexao = dm.DataModuleCreate(dm.mapa().resolverOrAsWritten());
    if (!conexao.message.isEmpty())
        tavro::app::messages().error(conexao.message);
    if (!janela)
        criaJanela();

    tavro::app::centerOnPrimaryScreen(*janela);
    janela->show();
    janela->FormShow();
    return tavro::app::runThenEnd(app);
}
