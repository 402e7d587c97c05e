#include "programming/EditorBlocos/Programa.h"

#include "platform/app/Application.h"
#include "platform/app/Messages.h"
#include "platform/audio/Output.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "programming/EditorBlocos/U_Automatico.h"
#include "programming/EditorBlocos/U_DM.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

// Errors no handler caught go to the general error box; the program goes on.
void caixaDeErro(std::exception_ptr erro)
{
    try {
        std::rethrow_exception(erro);
    } catch (const std::exception& e) {
        tavro::app::messages().error(QString::fromStdString(e.what()));
    } catch (...) {
        tavro::app::messages().error(QStringLiteral("Erro desconhecido"));
    }
}

} // namespace

int ExecutaEditorBlocos(int argc, char** argv)
{
    tavro::db::Database::prepareEngine();
    tavro::app::Application app(argc, argv);
    tavro::app::initApplication(app, QStringLiteral("EditorBlocos"));
    app.setExceptionHandler(caixaDeErro);

    tavro::clock::SystemClock relogio;
    QString erroSaida;
    const std::unique_ptr<tavro::audio::Output> saida = tavro::audio::Output::open(QString(), 48000, &erroSaida);

    TFPrincipal FPrincipal(relogio, saida.get());
    if (!FPrincipal.FormCreate(app.arguments()))
        return 0;

    const QString pasta = tavro::app::programFolder();
    tavro::db::Database db;
    TDM DM(db, pasta);
    const tavro::db::BootstrapResult conexao = DM.DataModuleCreate([&DM](const QString& windows) {
        return DM.Mapa().toLinux(windows).value_or(windows);
    });
    if (!conexao.message.isEmpty())
        tavro::app::messages().error(conexao.message);
    tavro::app::quitOnTerminationSignals();

    FPrincipal.LigaDados(DM);
    if (QScreen* tela = QGuiApplication::primaryScreen())
        FPrincipal.move(tela->availableGeometry().center() - FPrincipal.rect().center());
    FPrincipal.show();
    const int rc = app.exec();
    tavro::app::endWithin(3, rc);
    return rc;
}
