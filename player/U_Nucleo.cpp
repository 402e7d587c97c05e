/*
 * Builds the player's engines on one data module, one clock and one audio output, then connects
 * them through their hook callbacks so that one engine can ask another to reload lists, end
 * automatic mode or load the day's blocks. Every state change an engine reports is passed on as
 * the single EstadoMudou signal. The clock's minute and hour signals drive the agenda's periodic
 * tasks. The first player built registers itself as the data module's principal and gives that
 * place up when destroyed.
 */
#include "player/U_Nucleo.h"

#include "platform/fs/PathMap.h"
#include "player/U_NoAr.h"
#include "shared/MediaPaths.h"

// Members are built in declaration order, and each engine only receives engines declared before
// it: Agenda after Blocos and Lista, Area after MotorBloco, HoraCerta and Avulsos after Area.
TNucleoPlayer::TNucleoPlayer(TDM1& dm, const QString& pastaPrograma, tavro::clock::Clock& relogio,
                             tavro::audio::Output* saida, QObject* parent)
    : QObject(parent), DM1(dm), Relogio(relogio), Blocos(dm, pastaPrograma), Registro(dm), Lista(dm, pastaPrograma),
      Agenda(dm, pastaPrograma, Blocos, Lista),
      // The player runs on the on-air host: its media folders are always local.
      MotorBloco(dm, Blocos, Registro, relogio, saida, MediaPaths::local(tavro::fs::PathMap(pastaPrograma))),
      Area(dm, MotorBloco, Blocos, Registro, relogio, saida, MediaPaths::local(tavro::fs::PathMap(pastaPrograma)),
           tavro::fs::PathMap(pastaPrograma)),
      HoraCerta(MotorBloco, Area, Blocos, relogio, saida, MediaPaths::local(tavro::fs::PathMap(pastaPrograma))),
      Avulsos(dm, MotorBloco, Area, Blocos, Registro, relogio, saida,
              MediaPaths::local(tavro::fs::PathMap(pastaPrograma)))
{
    // From here on the data module's now(), which the pause list and the midnight check read,
    // follows the player clock instead of the system time.
    DM1.setNow([this] { return Relogio.now(); });
    // A second player leaves an existing principal in place.
    if (!DM1.principal)
        DM1.principal = this;
    Blocos.EstadoMudou = [this] { emit EstadoMudou(); };
    MotorBloco.ganchos.EstadoMudou = [this] { emit EstadoMudou(); };
    MotorBloco.ganchos.CarregaListaAutomatica = [this] { Lista.CarregaListaAutomatica(); };
    MotorBloco.ganchos.EncerraModoAutomatico = [this] { Agenda.EncerraModoAutomatico(); };
    MotorBloco.ganchos.CarregaBreaksDoDia = [this] { Agenda.CarregaBreaksDoDia(); };
    MotorBloco.ganchos.PlayAreaAutomatico = [this] {
        // This reads only the current Q_ProgAuto row and is false when that dataset is closed or
        // empty.
        return DM1.Q_ProgAuto.isActive() && !DM1.Q_ProgAuto.isEmpty()
               && DM1.Q_ProgAuto.asString(QStringLiteral("PRA_PLAYAREA")) == QLatin1String("S");
    };
    Blocos.IniciaBloco = [this] { MotorBloco.SBPlayComercialClick(); };
    // A new rundown announced ("Txt/New.rot") reloads the block lists before a duration is written.
    Blocos.RecarregaBreaks = [this] { Agenda.RecarregaBreaks(); };
    LigaMotoresNoAr(MotorBloco, Area, HoraCerta, Avulsos, &Agenda, &Lista);
    Area.ganchos.EstadoMudou = [this] { emit EstadoMudou(); };
    HoraCerta.ganchos.EstadoMudou = [this] { emit EstadoMudou(); };
    Avulsos.ganchos.EstadoMudou = [this] { emit EstadoMudou(); };
    connect(&Relogio, &tavro::clock::Clock::minuteChanged, this, [this] { minuto(); });
    connect(&Relogio, &tavro::clock::Clock::hourChanged, this, [this] {
        Agenda.dxfClock4HourChange();
        emit EstadoMudou();
    });
}

TNucleoPlayer::~TNucleoPlayer()
{
    // The registration is cleared only if it is still this player's, so destroying another player
    // leaves the first one registered.
    if (DM1.principal == this)
        DM1.principal = nullptr;
}

void TNucleoPlayer::minuto()
{
    Agenda.dxfClock4MinuteChange();
    emit EstadoMudou();
}

void TNucleoPlayer::DeckFalhou(const QString& deck)
{
    DeckFalhouNoAr(MotorBloco, Area, deck);
    emit EstadoMudou();
}
