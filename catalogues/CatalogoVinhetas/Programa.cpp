#include "catalogues/CatalogoVinhetas/Programa.h"

#include "catalogues/CatalogoVinhetas/U_Vinhetas.h"
#include "platform/app/Application.h"
#include "platform/app/Messages.h"
#include "platform/app/SingleInstance.h"
#include "platform/audio/Output.h"
#include "platform/clock/Clock.h"
#include "shared/Lancamento.h"

int ExecutaCatalogoVinhetas(int argc, char** argv)
{
    tavro::db::Database::prepareEngine();
    tavro::app::Application app(argc, argv);
    tavro::app::initApplication(app, QStringLiteral("Cadastro de Vinhetas"));

    tavro::app::SingleInstance instancia(CatalogoVinhetas().janela);
    if (!instancia.claimOrRaiseRunning())
        return 0;
    tavro::clock::SystemClock relogio;
    QString erroSaida;
    const std::unique_ptr<tavro::audio::Output> saida = tavro::audio::Output::open(QString(), 48000, &erroSaida);

    const QString pasta = tavro::app::programFolder();
    tavro::db::Database db;
    TDMVinhetas DM(db, pasta);
    DM.agora = [&relogio] { return relogio.now(); };
    const tavro::db::BootstrapResult conexao = DM.DataModuleCreate(DM.mapa().resolverOrAsWritten());
    if (!conexao.message.isEmpty())
        tavro::app::messages().error(conexao.message);
    tavro::app::quitOnTerminationSignals();

    TFrmVinhetas FrmVinhetas(DM, saida.get());
    instancia.setWindow(&FrmVinhetas);
    tavro::app::centerOnPrimaryScreen(FrmVinhetas);
    FrmVinhetas.show();
    FrmVinhetas.FormShow();
    return tavro::app::runThenEnd(app);
}
