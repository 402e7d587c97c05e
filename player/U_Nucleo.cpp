#include "player/U_Nucleo.h"

#include "platform/fs/PathMap.h"
#include "shared/MediaPaths.h"

TNucleoPlayer::TNucleoPlayer(TDM1& dm, const QString& pastaPrograma, tavro::clock::Clock& relogio,
                             tavro::audio::Output* saida, QObject* parent)
    : QObject(parent), DM1(dm), Relogio(relogio), Blocos(dm, pastaPrograma), Registro(dm), Lista(dm, pastaPrograma),
      Agenda(dm, pastaPrograma, Blocos, Lista),
      // The player runs on the on-air host: its media folders are always local.
      MotorBloco(dm, Blocos, Registro, relogio, saida, MediaPaths::local(tavro::fs::PathMap(pastaPrograma)))
{
    DM1.setNow([this] { return Relogio.now(); });
    Blocos.EstadoMudou = [this] { emit EstadoMudou(); };
    MotorBloco.ganchos.EstadoMudou = [this] {
        // The block engine clears a pending block when it starts or ends one.
        Agenda.BreakPendente = MotorBloco.estado.BreakPendente;
        emit EstadoMudou();
    };
    MotorBloco.ganchos.CarregaListaAutomatica = [this] { Lista.CarregaListaAutomatica(); };
    MotorBloco.ganchos.EncerraModoAutomatico = [this] { Agenda.EncerraModoAutomatico(); };
    MotorBloco.ganchos.CarregaBreaksDoDia = [this] { Agenda.CarregaBreaksDoDia(); };
    MotorBloco.ganchos.PlayAreaAutomatico = [this] {
        return DM1.Q_ProgAuto.isActive() && !DM1.Q_ProgAuto.isEmpty()
               && DM1.Q_ProgAuto.asString(QStringLiteral("PRA_PLAYAREA")) == QLatin1String("S");
    };
    MotorBloco.ganchos.AreaTemLinhas = [this] {
        return DM1.DB_Corvel.isOpen() && DM1.DB_Corvel.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_AREA")).toInt() > 0;
    };
    Blocos.IniciaBloco = [this] { MotorBloco.SBPlayComercialClick(); };
    // A new rundown announced ("Txt/New.rot") reloads the block lists before a duration is written.
    Blocos.RecarregaBreaks = [this] { Agenda.RecarregaBreaks(); };
    Agenda.SBPlayComercialEnabled = [this] { return MotorBloco.estado.SBPlayComercialHabilitado; };
    Agenda.SBStopComercial = [this] { MotorBloco.SBStopComercialClick(); };
    connect(&Relogio, &tavro::clock::Clock::minuteChanged, this, [this] { minuto(); });
    connect(&Relogio, &tavro::clock::Clock::hourChanged, this, [this] {
        Agenda.dxfClock4HourChange();
        emit EstadoMudou();
    });
}

void TNucleoPlayer::minuto()
{
    Agenda.dxfClock4MinuteChange();
    if (Agenda.BreakPendente)
        MotorBloco.estado.BreakPendente = true;
    emit EstadoMudou();
}

void TNucleoPlayer::DeckFalhou(const QString& deck)
{
    MotorBloco.DeckFalhou(deck);
    emit EstadoMudou();
}
