#include "catalogues/CatalogoVinhetas/Programa.h"

#include "catalogues/CatalogoVinhetas/U_Vinhetas.h"
#include "platform/app/Application.h"
#include "platform/app/Messages.h"
#include "platform/app/SingleInstance.h"
#include "platform/audio/Output.h"
#include "platform/clock/Clock.h"
#include "shared/Lancamento.h"

#include <QGuiApplication>
#include <QScreen>

int ExecutaCatalogoVinhetas(int argc, char** argv)
{
    tavro::db::Database::prepareEngine();
    tavro::app::Application app(argc, argv);
    tavro::app::initApplication(app, QStringLiteral("Cadastro de Vinhetas"));

    tavro::app::SingleInstance instancia(CatalogoVinhetas().janela);
    if (!instancia.claim()) {
        tavro::app::SingleInstance::raiseRunning(CatalogoVinhetas().janela);
        return 0;
    }
    tavro::clock::SystemClock relogio;
    QString erroSaida;
    const std::unique_ptr<tavro::audio::Output> saida = tavro::audio::Output::open(QString(), 48000, &erroSaida);

    const QString pasta = tavro::app::programFolder();
    tavro::db::Database db;
    TDMVinhetas DM(db, pasta);
    DM.agora = [&relogio] { return relogio.now(); };
    const tavro::db::BootstrapResult conexao = DM.DataModuleCreate([&DM](const QString& windows) {
        return DM.mapa().toLinux(windows).value_or(windows);
    });
    if (!conexao.message.isEmpty())
        tavro::app::messages().error(conexao.message);
    tavro::app::quitOnTerminationSignals();

    TFrmVinhetas FrmVinhetas(DM, saida.get());
    instancia.setWindow(&FrmVinhetas);
    if (QScreen* tela = QGuiApplication::primaryScreen())
        FrmVinhetas.move(tela->availableGeometry().center() - FrmVinhetas.rect().center());
    FrmVinhetas.show();
    FrmVinhetas.FormShow();
    const int rc = app.exec();
    tavro::app::endWithin(3, rc);
    return rc;
}
