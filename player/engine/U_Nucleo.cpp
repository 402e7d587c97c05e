#include "player/engine/U_Nucleo.h"

#include "platform/fs/PathMap.h"
#include "shared/MediaPaths.h"
#include "shared/U_Funcoes.h"

namespace {
// The player runs on the on-air host: its media folders are always local.
MediaPaths locais(const QString& pasta)
{
    return MediaPaths::local(tavro::fs::PathMap(pasta));
}
} // namespace

TNucleoPlayer::TNucleoPlayer(TDM1& dm, const QString& pastaPrograma, tavro::clock::Clock& relogio,
                             tavro::audio::Output* saida, QObject* parent)
    : QObject(parent), DM1(dm), Relogio(relogio), NoAr(relogio), Registro(dm, relogio), Blocos(dm, NoAr, pastaPrograma),
      Lista(dm, NoAr, pastaPrograma), Agenda(dm, NoAr, pastaPrograma),
      MotorBloco(dm, NoAr, pastaPrograma, Registro, relogio, saida, locais(pastaPrograma)),
      Area(dm, NoAr, Registro, relogio, saida, locais(pastaPrograma), tavro::fs::PathMap(pastaPrograma)),
      HoraCerta(NoAr, relogio, saida, locais(pastaPrograma)),
      Avulsos(dm, NoAr, Registro, relogio, saida, locais(pastaPrograma)),
      Edicao(dm, NoAr, locais(pastaPrograma)), Pausas(dm, NoAr, relogio, saida, locais(pastaPrograma)),
      Satelite(dm, NoAr, relogio), TextosAvulsos(NoAr, locais(pastaPrograma)),
      Ouvintes(dm, NoAr, Registro, relogio, saida, locais(pastaPrograma)),
      Botoneira(dm, relogio, saida, locais(pastaPrograma), tavro::fs::PathMap(pastaPrograma)),
      PreEscuta(relogio, pastaPrograma),
      Duracoes(dm, locais(pastaPrograma), tavro::fs::PathMap(pastaPrograma))
{
    DM1.setNow([this] { return Relogio.now(); });
    saida_ = saida;
    if (saida_)
        saida_->mixer().setTap(&toque_);
    // On air with nothing heard: the announcer sees it on the notice line, the log keeps it.
    if (saida_ && !saida_->silenceFault().isEmpty()) {
        NoAr.SemSaidaDeAudio = QStringLiteral("Sem saída de áudio: ") + saida_->silenceFault();
        GravaErroLog(QStringLiteral("Tavro Play (Locução)"), QStringLiteral("Locutor"), NoAr.SemSaidaDeAudio, QString(),
                     QStringLiteral("Saída de áudio"));
    }
    liga();
    connect(&Relogio, &tavro::clock::Clock::minuteChanged, this, [this] { minuto(); });
    connect(&Relogio, &tavro::clock::Clock::hourChanged, this, [this] {
        Agenda.dxfClock4HourChange();
        emit EstadoMudou();
    });
}

TNucleoPlayer::~TNucleoPlayer()
{
    if (saida_)
        saida_->mixer().setTap(nullptr);
}

void TNucleoPlayer::UsaLinha(tavro::mixerline::MixerLine* linha)
{
    linha_ = linha;
    Pausas.UsaLinha(linha);
    Satelite.UsaLinha(linha);
}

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
    connect(&Ouvintes, &TOuvintes::EstadoMudou, this, &TNucleoPlayer::EstadoMudou);
    connect(&Botoneira, &TBotoneira::EstadoMudou, this, &TNucleoPlayer::EstadoMudou);

    // The day's block list moved under the announcer: the block is loaded unless one is on air
    // or a drop is writing the block's rows.
    connect(&DM1, &TDM1::BreakSelecionado, this, [this] {
        if (NoAr.BlocoOcioso && !NoAr.AtualizandoBreak)
            Blocos.LBBreakClick();
    });

    // The announcer's edits: the players drop what they armed on the old rows.
    connect(&Edicao, &TEdicaoListas::AreaAlterada, &Area, &TArea::LinhasAlteradas);
    connect(&Edicao, &TEdicaoListas::BlocoAlterado, &MotorBloco, &TMotorBloco::LinhasAlteradas);
    connect(&Edicao, &TEdicaoListas::RecarregaBreaks, &Agenda, &TAgenda::RecarregaBreaks);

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
    connect(&Agenda, &TAgenda::PrimeiraLinhaArea, &Area, &TArea::SelecionaPrimeira);
    connect(&Agenda, &TAgenda::SBPlayAreaClick, &Area, &TArea::SBPlayAreaClick);
    connect(&Agenda, &TAgenda::CarregaListaAutomatica, &Lista, &TListaAutomatica::CarregaListaAutomatica);
    connect(&Agenda, &TAgenda::BAtivaBreak, &Blocos, &TBlocos::BAtivaBreakClick);
    connect(&Agenda, &TAgenda::SelecionaBreak, &Blocos, &TBlocos::LBBreakClick);

    // Automatic operation began or ended: the block on air follows it.
    connect(&NoAr, &TEstadoNoAr::ModoMudou, &MotorBloco, &TMotorBloco::ModoOperacaoMudou);

    // Block engine.
    connect(&MotorBloco, &TMotorBloco::CarregaListaAutomatica, &Lista, &TListaAutomatica::CarregaListaAutomatica);
    connect(&MotorBloco, &TMotorBloco::SBPlayHoraClick, &HoraCerta, &THoraCerta::SBPlayHoraClick);
    connect(&MotorBloco, &TMotorBloco::TocaVinhetaSelecionada, &Avulsos, &TDecksAvulsos::TocaVinhetaSelecionada);
    connect(&MotorBloco, &TMotorBloco::BlocoArmadoIniciou, &Area, &TArea::BlocoArmadoIniciou);
    connect(&MotorBloco, &TMotorBloco::SBStopVinhetasClick, &Avulsos, &TDecksAvulsos::SBStopVinhetasClick);
    connect(&MotorBloco, &TMotorBloco::TocaTrilhaTexto, &Avulsos, &TDecksAvulsos::TocaTrilhaTexto);
    connect(&MotorBloco, &TMotorBloco::EncerraModoAutomatico, &Agenda, &TAgenda::EncerraModoAutomatico);
    connect(&MotorBloco, &TMotorBloco::CarregaBreaksPorVir, &Agenda, &TAgenda::CarregaBreaksPorVir);
    // A new rundown announced ("Txt/New.rot") reloads the block lists before a duration is written.
    connect(&MotorBloco, &TMotorBloco::RecarregaBreaks, &Agenda, &TAgenda::RecarregaBreaks);
    connect(&MotorBloco, &TMotorBloco::IniciaArea, &Area, &TArea::IniciaDepoisDoAtual);
    connect(&MotorBloco, &TMotorBloco::BAtivaBreak, &Blocos, &TBlocos::BAtivaBreakClick);
    connect(&MotorBloco, &TMotorBloco::SelecionaBreak, &Blocos, &TBlocos::LBBreakClick);

    // Music list.
    connect(&Area, &TArea::SBPlayHoraClick, &HoraCerta, &THoraCerta::SBPlayHoraClick);
    connect(&Area, &TArea::ArmaBlocoSobre, &MotorBloco, &TMotorBloco::ArmaPrimeiroSobre);
    connect(&Area, &TArea::CancelaBlocoArmado, &MotorBloco, &TMotorBloco::CancelaArmeSobreArea);
    connect(&Area, &TArea::ContinuaBloco, &MotorBloco, &TMotorBloco::SBPlayComercial2Click);
    connect(&Area, &TArea::ParaBloco, &MotorBloco, &TMotorBloco::SBStopComercialClick);
    connect(&Area, &TArea::AvancaBreak, &MotorBloco, &TMotorBloco::AvancaBreak);
    connect(&Area, &TArea::MudaEstadoBloco, &MotorBloco, &TMotorBloco::MudaEstadoBloco);
    connect(&Area, &TArea::RetomaBloco, &MotorBloco, &TMotorBloco::RetomaSeParado);

    // Hand-fired decks.
    connect(&Avulsos, &TDecksAvulsos::SBPlayHoraClick, &HoraCerta, &THoraCerta::SBPlayHoraClick);
    connect(&Avulsos, &TDecksAvulsos::VinhetasParadas, &MotorBloco, &TMotorBloco::VinhetasParadas);
    connect(&Avulsos, &TDecksAvulsos::VinhetaTerminou, &MotorBloco, &TMotorBloco::VinhetaTerminou);
    connect(&Avulsos, &TDecksAvulsos::AbaixaArea, &Area, &TArea::AbaixaVolume);
    connect(&Avulsos, &TDecksAvulsos::RestauraArea, &Area, &TArea::RestauraVolume);

    // Now playing: each deck tests CFG_WEB itself; the base address is read at each request.
    // The values go in the order the decks give them (title, interpreter, then the next
    // item's interpreter and title), which the station's site reads.
    auto web = [this](const QString& a, const QString& b, const QString& c, const QString& d) {
        Dataset& cfg = DM1.TB_Configuracao;
        if (cfg.isActive() && !cfg.isEmpty())
            Web.AtualizaWeb(cfg.asString(QStringLiteral("CFG_WEBLINK")).trimmed(), a, b, c, d);
    };
    connect(&MotorBloco, &TMotorBloco::AtualizaWeb, this, web);
    connect(&Area, &TArea::AtualizaWeb, this, web);
    connect(&Avulsos, &TDecksAvulsos::AtualizaWeb, this, web);

    // Duration calculators: how far a scan has gone, on the status line.
    connect(&Duracoes, &TCalculoDuracao::Progresso, this, [this](TCalculoDuracao::Lista, int n, int total) {
        NoAr.MensagemStatus = QStringLiteral("Calculando durações: %1 de %2").arg(n).arg(total);
        emit EstadoMudou();
    });
    // A block measured: the day's block lists read again when a new rundown was announced.
    connect(&Duracoes, &TCalculoDuracao::BlocoCalculado, &Agenda, &TAgenda::RecarregaBreaks);

    // Scheduled pauses.
    connect(&Pausas, &TPausas::EstadoMudou, this, &TNucleoPlayer::EstadoMudou);
    connect(&Agenda, &TAgenda::IniciaPausa, &Pausas, &TPausas::IniciaPausa);
    connect(&Pausas, &TPausas::PausaBloco, this, [this] {
        if (MotorBloco.PausaAgendada())
            Pausas.BlocoPausado();
    });
    connect(&Pausas, &TPausas::FadeOutArea, &Area, &TArea::SBFadeOutAreaClick);
    connect(&Pausas, &TPausas::TocaVinheta, &Avulsos, &TDecksAvulsos::TocaVinhetaPausa);
    connect(&Pausas, &TPausas::RetomaBloco, &MotorBloco, &TMotorBloco::SBPausaComercialClick);
    connect(&Pausas, &TPausas::RetomaArea, &Area, &TArea::IniciaDepoisDoAtual);

    // Satellite cues.
    connect(&Satelite, &TSatelite::EstadoMudou, this, &TNucleoPlayer::EstadoMudou);
    connect(&Satelite, &TSatelite::FadeOutArea, &Area, &TArea::SBFadeOutAreaClick);
    connect(&Satelite, &TSatelite::FadeOutMusica, &Avulsos, &TDecksAvulsos::SBFadeOutMusicaClick);
    connect(&Satelite, &TSatelite::BAtivaBreak, &Blocos, &TBlocos::BAtivaBreakClick);
    connect(&Satelite, &TSatelite::SelecionaBreak, &Blocos, &TBlocos::LBBreakClick);
    connect(&Satelite, &TSatelite::CarregaBreaksPorVir, &Agenda, &TAgenda::CarregaBreaksPorVir);
    connect(&Satelite, &TSatelite::IniciaBloco, &MotorBloco, &TMotorBloco::SBPlayComercialClick);
    Satelite.AbaixaBloco = [this] { return MotorBloco.AbaixaParaFimSatelite(); };
    connect(&Satelite, &TSatelite::FinalizaBloco, &MotorBloco, &TMotorBloco::FinalizaPorSatelite);
    connect(&MotorBloco, &TMotorBloco::FimSateliteSemSom, &Satelite, &TSatelite::BlocoCalou);
    connect(&MotorBloco, &TMotorBloco::AbreLinhaSatelite, &Satelite, &TSatelite::AbreLinha);

    // Time call.
    connect(&HoraCerta, &THoraCerta::MudaEstadoBloco, &MotorBloco, &TMotorBloco::MudaEstadoBloco);
    connect(&HoraCerta, &THoraCerta::ContinuaBloco, &MotorBloco, &TMotorBloco::HoraCertaTerminou);
    connect(&HoraCerta, &THoraCerta::AvancaLinhaArea, &Area, &TArea::HoraCertaIniciada);
    connect(&HoraCerta, &THoraCerta::PulaHoraCertaArea, &Area, &TArea::HoraCertaSemArquivo);
    connect(&HoraCerta, &THoraCerta::RetomaArea, &Area, &TArea::RetomaDepoisDaHoraCerta);

    // Loose texts: the minute's look at their folder.
    connect(&Agenda, &TAgenda::VerificaTextosAvulsos, &TextosAvulsos, &TTextosAvulsos::VerificaTextosAvulsos);
}

void TNucleoPlayer::minuto()
{
    Agenda.dxfClock4MinuteChange();
    emit EstadoMudou();
}
