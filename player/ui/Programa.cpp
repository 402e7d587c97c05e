#include "player/ui/Programa.h"

#include "platform/app/Application.h"
#include "platform/app/Messages.h"
#include "platform/app/SingleInstance.h"
#include "platform/fs/PathMap.h"
#include "player/ui/TavroPlay.h"
#include "player/engine/UDM1.h"
#include "platform/joystick/LinuxJoystick.h"
#include "platform/mixerline/AlsaMixerLine.h"
#include "platform/serial/SerialCuePort.h"
#include "player/engine/U_Nucleo.h"
#include "player/ui/USplash.h"
#include "shared/Lancamento.h"
#include "shared/U_Funcoes.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include <QDebug>

namespace {
const QString kTitulo = QStringLiteral("Tavro Play (Locução)");
}

int ExecutaTavroPlay(int argc, char** argv)
{
    tavro::db::Database::prepareEngine();
    tavro::app::Application app(argc, argv);
    tavro::app::initApplication(app, kTitulo);

    // A second copy says so and leaves the first alone.
    tavro::app::SingleInstance instancia(kTitulo);
    if (!VerificaInstanciaUnica(instancia, kTitulo))
        return 0;

    auto* splash = new TFSplash;
    splash->show();
    splash->repaint();
    QCoreApplication::processEvents();

    QApplication::setApplicationName(kTitulo);
    InstalaTratamentoErros(app, TratamentoErros{});

    const QString pasta = tavro::app::programFolder();
    const tavro::fs::PathMap mapa(pasta);
    tavro::db::Database db;
    TDM1 dm(db, pasta);
    const tavro::db::BootstrapResult r = dm.DataModuleCreate([&mapa](const QString& windows) {
        return mapa.toLinux(windows).value_or(windows);
    });
    if (!r.detail.isEmpty())
        GravaErroLog(kTitulo, QStringLiteral("Locutor"), r.detail, QStringLiteral("DataModuleCreate"),
                     QStringLiteral("Banco de dados"));
    if (!r.message.isEmpty()) {
        tavro::app::messages().info(r.message);
    }
    // Ended from inside a library (the display gone), the connection is still closed in order.
    const tavro::app::ExitGuard guarda([&db] { db.close(); });

    // One clock and one output (the default device; a null output that keeps real time on a
    // machine without a sound card) for every engine of the player.
    tavro::clock::SystemClock relogio;
    QString erroSaida;
    const std::unique_ptr<tavro::audio::Output> saida = tavro::audio::Output::open(QString(), 48000, &erroSaida);
    if (!erroSaida.isEmpty())
        qWarning().noquote() << "Tavro Play: sem saída de áudio:" << erroSaida;
    int rc = 0;
    bool desligar = false;
    {
        // The station's devices for the pauses and the satellite cues: the mixer lines of the card
        // the settings name, the cue port ("COM1".."COM5" through Tavro.ini's map) and the joystick.
        tavro::mixerline::AlsaMixerLine linhas(tavro::mixerline::MixerSettings::load(
            pasta, dm.TB_Configuracao.isActive() ? dm.TB_Configuracao.asInteger(QStringLiteral("CFG_PLACADISPEXTERNO")) : -1));
        tavro::serial::SerialCuePort portaSatelite(tavro::serial::PortMap::fromProgramFolder(pasta));
        tavro::joystick::LinuxJoystick joystick(tavro::joystick::LinuxJoystick::configuredPath(pasta));
        TNucleoPlayer motores(dm, pasta, relogio, saida.get());
        motores.UsaLinha(&linhas);
        motores.Satelite.UsaPorta(&portaSatelite);
        motores.Satelite.UsaJoystick(&joystick);
        // The day-preparation program runs and is waited for while the windows stay alive.
        QObject::connect(&motores.Agenda, &TAgenda::ExecutaPreparaDia, &motores, [pasta] { ExecutaPreparaDia(pasta); });

        TfrmPrincipal frm(motores);
        frm.setWindowFlag(Qt::FramelessWindowHint);
        frm.MostraMaximizada();
        frm.move(0, frm.y());
        instancia.setWindow(&frm);
        splash->hide();
        delete splash;
        rc = app.exec();
        desligar = frm.DesligarAoSair();
        // Well within the few seconds a stop by the system allows.
        if (!desligar)
            tavro::app::endWithin(3, rc);
    }
    if (desligar) {
        // The power-off comes last: the window and its decks are gone, every log row was
        // committed as it aired, and the database is closed. Should anything stall on the way,
        // the computer stays on rather than going off under an open database.
        DesligaAposFechar(db, pasta);
        tavro::app::endWithin(3, rc);
    }
    return rc;
}
