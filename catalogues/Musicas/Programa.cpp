#include "catalogues/Musicas/Programa.h"

#include "catalogues/Musicas/Cadastro.h"
#include "platform/app/Application.h"
#include "platform/app/Messages.h"
#include "platform/app/SingleInstance.h"
#include "platform/audio/Output.h"
#include "platform/clock/Clock.h"
#include "shared/Lancamento.h"

int ExecutaMusicas(int argc, char** argv)
{
    tavro::db::Database::prepareEngine();
    tavro::app::Application app(argc, argv);
    tavro::app::initApplication(app, QStringLiteral("Adicionar Músicas"));

    if (!VerificaPalavraLancamento(QStringLiteral("Musicas"), app.arguments()))
        return 0;
    // The player raises a running catalogue by this name rather than starting a second one.
    tavro::app::SingleInstance instancia(CatalogoMusicas().janela);
    if (!instancia.claimOrRaiseRunning())
        return 0;

    tavro::clock::SystemClock relogio;
    QString erroSaida;
    const std::unique_ptr<tavro::audio::Output> saida = tavro::audio::Output::open(QString(), 48000, &erroSaida);

    const QString pasta = tavro::app::programFolder();
    tavro::db::Database db;
    TDM DM(db, pasta);
    DM.agora = [&relogio] { return relogio.now(); };
    TfrmMusicas frmMusicas(DM, saida.get());
    instancia.setWindow(&frmMusicas);
    const tavro::db::BootstrapResult conexao = DM.DataModuleCreate(DM.mapa().resolverOrAsWritten());
    if (!conexao.message.isEmpty())
        tavro::app::messages().error(conexao.message);
    tavro::app::quitOnTerminationSignals();

    tavro::app::centerOnPrimaryScreen(frmMusicas);
    frmMusicas.show();
    frmMusicas.FormShow();
    return tavro::app::runThenEnd(app);
}
