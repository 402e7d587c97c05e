#include "player/engine/U_Nucleo.h"

#include "platform/fs/PathMap.h"
#include "shared/MediaPaths.h"

namespace {
// The player runs on the on-air host: its media folders are always local.
MediaPaths locais(const QString& pasta)
{
    return MediaPaths::local(tavro::fs::PathMap(pasta));
}
} // namespace

TNucleoPlayer::TNucleoPlayer(TDM1& dm, const QString& pastaPrograma, tavro::clock::Clock& relogio,
                             tavro::audio::Output* saida, QObject* parent)
    : QObject(parent), DM1(dm), Relogio(relogio), NoAr(relogio), Registro(dm), Blocos(dm, NoAr, pastaPrograma),
      Lista(dm, NoAr, pastaPrograma), Agenda(dm, NoAr, pastaPrograma, Blocos),
      MotorBloco(dm, NoAr, Blocos, Registro, relogio, saida, locais(pastaPrograma)),
      Area(dm, NoAr, MotorBloco, Registro, relogio, saida, locais(pastaPrograma), tavro::fs::PathMap(pastaPrograma)),
      HoraCerta(NoAr, relogio, saida, locais(pastaPrograma)),
      Avulsos(dm, NoAr, MotorBloco, Area, Registro, relogio, saida, locais(pastaPrograma))
{
    DM1.setNow([this] { return Relogio.now(); });
    liga();
    connect(&Relogio, &tavro::clock::Clock::minuteChanged, this, [this] { minuto(); });
    connect(&Relogio, &tavro::clock::Clock::hourChanged, this, [this] {
        Agenda.dxfClock4HourChange();
        emit EstadoMudou();
    });
}

TNucleoPlayer::~TNucleoPlayer() = default;

// Every request from one engine to another, in one place. All connections are direct: a
// request runs at once, inside the routine that makes it, as a call would.
void TNucleoPlayer::liga()
{
    connect(&NoAr, &TEstadoNoAr::Mudou, this, &TNucleoPlayer::EstadoMudou);
    connect(&Blocos, &TBlocos::EstadoMudou, this, &TNucleoPlayer::EstadoMudou);
    connect(&MotorBloco, &TMotorBloco::EstadoMudou, this, &TNucleoPlayer::EstadoMudou);
    connect(&Area, &TArea::EstadoMudou, this, &TNucleoPlayer::EstadoMudou);
    connect(&HoraCerta, &THoraCerta::EstadoMudou, this, &TNucleoPlayer::EstadoMudou);
    connect(&Avulsos, &TDecksAvulsos::EstadoMudou, this, &TNucleoPlayer::EstadoMudou);

    // The day's block list moved under the announcer: the block is loaded unless one is on air.
    connect(&DM1, &TDM1::BreakSelecionado, this, [this] {
        if (NoAr.BlocoOcioso)
            Blocos.LBBreakClick();
    });

    // Block list.
    connect(&Blocos, &TBlocos::RecarregaBreaks, &Agenda, &TAgenda::RecarregaBreaks);
    connect(&Blocos, &TBlocos::IniciaBloco, &MotorBloco, &TMotorBloco::SBPlayComercialClick);

    // Play list: a new list under the music list.
    connect(&Lista, &TListaAutomatica::ListaCarregada, &Area, &TArea::ListaSubstituida);

    // Day schedule.
    connect(&Agenda, &TAgenda::SBFadeOutArea, &Area, &TArea::FadeOutAgendado);
    connect(&Agenda, &TAgenda::SBFadeOutMusica, &Avulsos, &TDecksAvulsos::SBFadeOutMusicaClick);
    connect(&Agenda, &TAgenda::SBStopVinhetas, this, [this] {
        if (Avulsos.Vinhetas.Tocando())
            Avulsos.SBStopVinhetasClick();
    });
    connect(&Agenda, &TAgenda::SBStopComercial, &MotorBloco, &TMotorBloco::SBStopComercialClick);
    connect(&Agenda, &TAgenda::SBPlayAreaClick, &Area, &TArea::SBPlayAreaClick);
    connect(&Agenda, &TAgenda::CarregaListaAutomatica, &Lista, &TListaAutomatica::CarregaListaAutomatica);

    // Block engine.
    connect(&MotorBloco, &TMotorBloco::CarregaListaAutomatica, &Lista, &TListaAutomatica::CarregaListaAutomatica);
    connect(&MotorBloco, &TMotorBloco::SBPlayHoraClick, &HoraCerta, &THoraCerta::SBPlayHoraClick);
    connect(&MotorBloco, &TMotorBloco::SBPlayVinhetaComercialClick, &Avulsos, &TDecksAvulsos::SBPlayVinhetaComercialClick);
    connect(&MotorBloco, &TMotorBloco::SBStopVinhetasClick, &Avulsos, &TDecksAvulsos::SBStopVinhetasClick);
    connect(&MotorBloco, &TMotorBloco::TocaTrilhaTexto, &Avulsos, &TDecksAvulsos::TocaTrilhaTexto);
    connect(&MotorBloco, &TMotorBloco::TocaLoopComercial, &Avulsos, &TDecksAvulsos::TocaLoopComercial);
    connect(&MotorBloco, &TMotorBloco::ParaLoopComercial, &Avulsos, &TDecksAvulsos::ParaLoopComercial);
    connect(&MotorBloco, &TMotorBloco::EncerraModoAutomatico, &Agenda, &TAgenda::EncerraModoAutomatico);
    connect(&MotorBloco, &TMotorBloco::CarregaBreaksDoDia, &Agenda, &TAgenda::CarregaBreaksDoDia);
    // A new rundown announced ("Txt/New.rot") reloads the block lists before a duration is written.
    connect(&MotorBloco, &TMotorBloco::RecarregaBreaks, &Agenda, &TAgenda::RecarregaBreaks);
    connect(&MotorBloco, &TMotorBloco::IniciaArea, &Area, &TArea::IniciaDepoisDoAtual);

    // Music list and hand-fired decks.
    connect(&Area, &TArea::SBPlayHoraClick, &HoraCerta, &THoraCerta::SBPlayHoraClick);
    connect(&Avulsos, &TDecksAvulsos::SBPlayHoraClick, &HoraCerta, &THoraCerta::SBPlayHoraClick);

    // Time call.
    connect(&HoraCerta, &THoraCerta::MudaEstadoBloco, &MotorBloco, &TMotorBloco::MudaEstadoBloco);
    connect(&HoraCerta, &THoraCerta::ContinuaBloco, &MotorBloco, &TMotorBloco::SBPlayComercial2Click);
    connect(&HoraCerta, &THoraCerta::AvancaLinhaArea, &Area, &TArea::HoraCertaIniciada);
    connect(&HoraCerta, &THoraCerta::PulaHoraCertaArea, &Area, &TArea::HoraCertaSemArquivo);
    connect(&HoraCerta, &THoraCerta::RetomaArea, &Area, &TArea::RetomaDepoisDaHoraCerta);
}

void TNucleoPlayer::minuto()
{
    Agenda.dxfClock4MinuteChange();
    emit EstadoMudou();
}
