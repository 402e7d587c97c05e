#include "registers/TavroAgenda/Programa.h"

#include "platform/app/Application.h"
#include "platform/app/Messages.h"
#include "registers/Comum/Programa.h"
#include "registers/TavroAgenda/U_Agenda.h"

#include <QGuiApplication>
#include <QScreen>

int ExecutaTavroAgenda(int argc, char** argv)
{
    tavro::db::Database::prepareEngine();
    tavro::app::Application app(argc, argv);
    tavro::app::initApplication(app, QStringLiteral("Tavro Agenda"));
    MostraErrosNaCaixa(app);
    TFrmAgenda janela(tavro::app::programFolder());
    if (!janela.FormCreate())
        return 1;
    tavro::app::quitOnTerminationSignals();
    if (QScreen* tela = QGuiApplication::primaryScreen())
        janela.move(tela->availableGeometry().center() - janela.rect().center());
    janela.show();
    const int rc = app.exec();
    tavro::app::endWithin(3, rc);
    return rc;
}
