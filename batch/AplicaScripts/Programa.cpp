#include "batch/AplicaScripts/Programa.h"

#include "batch/AplicaScripts/UAtualiza.h"
#include "platform/app/Application.h"
#include "platform/db/Database.h"
#include "shared/Lote.h"

#include <QGuiApplication>
#include <QScreen>
#include <memory>

int ExecutaAplicaScripts(int argc, char** argv)
{
    const bool semTela = PreparaSemTela();
    tavro::db::Database::prepareEngine();
    tavro::app::Application app(argc, argv);
    tavro::app::initApplication(app, QStringLiteral("Atualização do Sistema Corvel"));
    MensagensLote mensagensLote(QStringLiteral("AplicaScripts"));
    std::unique_ptr<tavro::app::ScopedMessages> semTelaInstalado;
    if (semTela)
        semTelaInstalado = std::make_unique<tavro::app::ScopedMessages>(mensagensLote);

    const tavro::fs::PathMap mapa(tavro::app::programFolder());
    TFrmAtualiza janela(mapa);
    if (QScreen* tela = QGuiApplication::primaryScreen())
        janela.move(tela->availableGeometry().center() - janela.rect().center());
    janela.show();
    app.exec();
    return janela.resultado().interrompido ? 1 : 0;
}
