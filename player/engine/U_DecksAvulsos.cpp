/*
 * Drives the panel's single song deck and its jingle decks, keeping the display state (estado) and
 * the on-air state (noAr_) in step with them. A song goes from SBPlayMusicaClick (file loaded, row
 * fields copied) to AM_Musica1OpenComplete (duration written back, follower started) to
 * TimerMusicaTimer, which updates the counter each tick and resets everything when the song ends.
 * A manual stop and the fade-out reaching its floor both run through SBStopMusicaClick. Jingles
 * play on the looping pair Vinhetas, whose open and tick handlers the constructor wraps so the
 * displays run on top of the pair's own hand-overs. Ducking (AbaixaVolume) is undone by
 * RestauraVolume when a jingle is stopped, ends or fails to open in tocaVinheta.
 */
#include "player/engine/U_DecksAvulsos.h"

#include <QFile>

using tavro::audio::Deck;
using tavro::audio::DeckOpenError;

// Example: a 40-character name gives a 53-character text, cut to its first 30 characters plus
// `..."`, which is 34 in all.
QString TextoExecutando(const QString& nome, bool corta)
{
    const QString t = QStringLiteral("\"Executando ") + nome + u'"';
    if (corta && t.size() > 33)
        return t.left(30) + QStringLiteral("...\"");
    return t;
}

TDecksAvulsos::TDecksAvulsos(TDM1& dm, TEstadoNoAr& noAr, TRegistro& registro,
                             tavro::clock::Clock& relogio, tavro::audio::Output* saida, MediaPaths caminhos,
                             QObject* parent)
    : QObject(parent), Musica(QStringLiteral("AM_Musica1"), saida, relogio), FadeOut(relogio),
      Vinhetas(QStringLiteral("AM_Vinheta"), QStringLiteral("AM_Loop"), saida, relogio, [this] { return mixagem(); }),
      dm_(dm), noAr_(noAr),
      registro_(registro), caminhos_(std::move(caminhos))
{
    Musica.AoAbrir = [this] { AM_Musica1OpenComplete(); };
    Musica.AoSeguir = [this] { TimerMusicaTimer(); };
    // The fade only ever targets the song deck.
    FadeOut.Alvo = [this]() -> Deck* { return &Musica.deck; };
    // The settings row is read on each tick, so a fade time changed during a fade applies from the
    // next step.
    FadeOut.TempoFade = [this]() -> std::optional<int> { return mixagem().FadeMusica; };
    // The fade's floor takes the full stop path, so logging and the display reset match a manual
    // stop.
    FadeOut.AoChegarAoFim = [this](Deck&) { SBStopMusicaClick(); };
    // The loop pair keeps its own hand-overs; the displays and texts come on top of them.
    for (int k : {1, 2}) {
        // The pair's own handler is captured before it is replaced, so it still runs, ahead of the
        // display update.
        auto abre = Vinhetas.Par[k].AoAbrir;
        Vinhetas.Par[k].AoAbrir = [this, k, abre] {
            if (abre)
                abre();
            AM_VinhetaOpenComplete(k);
        };
        auto segue = Vinhetas.Par[k].AoSeguir;
        // On a tick the counter is updated first, then the pair's follower, which may hand over to
        // the other deck.
        Vinhetas.Par[k].AoSeguir = [this, k, segue] {
            TimerVinhetaTimer(k);
            if (segue)
                segue();
        };
    }
    Vinhetas.AoTerminar = [this] { FimDaVinheta(); };
}

// Read fresh from TB_Configuracao on each call; ConfigMixagem::Le gives the defaults for an empty
// or closed dataset.
ConfigMixagem TDecksAvulsos::mixagem() const { return ConfigMixagem::Le(dm_.TB_Configuracao); }

void TDecksAvulsos::TocaTrilhaTexto(const QString& caminho)
{
    try {
        // A live text's track always loops.
        Vinhetas.Toca(caminho, true);
    } catch (const DeckOpenError&) {
        // A track that cannot be opened: the text is read without it.
    }
}

// ---------------------------------------------------------------- helpers

QString TDecksAvulsos::cfg(const char* campo) const
{
    const Dataset& c = dm_.TB_Configuracao;
    const QString f = QLatin1String(campo);
    // An empty string comes back for a closed or empty dataset or a missing field, so a test
    // against "S" then counts the option as off.
    return c.isActive() && !c.isEmpty() && c.hasField(f) ? c.asString(f) : QString();
}

void TDecksAvulsos::mudou() { emit EstadoMudou(); }

void TDecksAvulsos::mensagem(const QString& texto, bool temporaria) { noAr_.MostraAviso(texto, temporaria, true); }

void TDecksAvulsos::paraAnimacaoNoAr() { noAr_.ParaAnimacaoNoAr(); }

QString TDecksAvulsos::nomeVinheta() const { return NomeVinhetaAtual(dm_.Q_Vinhetas); }

std::optional<QString> TDecksAvulsos::arquivoVinheta() const { return ArquivoVinhetaAtual(dm_.Q_Vinhetas, caminhos_); }

void TDecksAvulsos::tocaVinheta(const QString& caminho)
{
    // The row's code and name are captured now, so the open handler and the duration write refer
    // to this jingle even after the list's cursor moves.
    vinhetaPropria_ = caminho;
    vinhetaCodigo_ = dm_.Q_Vinhetas.asInteger(QStringLiteral("VIN_CODIGO"));
    vinhetaNome_ = nomeVinheta();
    try {
        Vinhetas.Toca(caminho, estado.SBLoopVinhetasFoco);
    } catch (const DeckOpenError&) {
        // Nothing plays: the music must not stay ducked for a jingle that never ends.
        vinhetaPropria_.clear();
        if (estado.Abaixado)
            RestauraVolume();
    }
}

void TDecksAvulsos::AbaixaVolume()
{
    // The flag is set even without a song loaded, so a song started later under the jingle begins
    // ducked (see SBPlayMusicaClick).
    emit AbaixaArea();
    if (Musica.deck.hasFile())
        Musica.deck.rampVolume(kVolumeAbaixado, kRampaAbaixa);
    estado.Abaixado = true;
}

void TDecksAvulsos::RestauraVolume()
{
    emit RestauraArea();
    // No ramp back up while a fade-out runs, so the restore cannot undo the fade.
    if (Musica.deck.hasFile() && !FadeOut.Ativo())
        Musica.deck.rampVolume(0, kRampaAbaixa);
    estado.Abaixado = false;
}

void TDecksAvulsos::registraMusica()
{
    // Logged at most once per song, and only once 70% has played; the open handler clears
    // MusicaRegistrada.
    if (estado.ProgressMusica >= 70 && !estado.MusicaRegistrada) {
        registro_.RegistraTocada(estado.MusicaCodigo, estado.MusicaNome, estado.MusicaInterprete, estado.MusicaCompositor);
        estado.MusicaRegistrada = true;
    }
}

// ---------------------------------------------------------------- single song

void TDecksAvulsos::SBPlayMusicaClick()
{
    emit FocaMusicas();
    const Dataset& m = dm_.Q_Musicas;
    // Does nothing when the list is closed or empty or the songs option is not "S".
    if (!m.isActive() || m.isEmpty() || cfg("CFG_MUSICAS") != u"S")
        return;
    const std::optional<MediaPath> p = caminhos_.song(m.asString(QStringLiteral("MUS_DRIVE")),
                                                      m.asString(QStringLiteral("MUS_DISPOSITIVO")),
                                                      m.asString(QStringLiteral("MUS_EXTENSAO")));
    // A missing path or file leaves the song on air untouched.
    if (!p || !QFile::exists(p->path))
        return;
    // The song on air, when it played far enough, is logged before another takes its deck.
    registraMusica();
    // The old song's follower and any fade are stopped before the deck changes file, so neither
    // acts on the new one.
    Musica.Seguidor->stop();
    FadeOut.Para();
    try {
        // Set before the load, so a song started under a jingle is already at the ducked level.
        Musica.deck.setVolume(estado.Abaixado ? kVolumeAbaixado : 0);
        Musica.Carrega(p->path);
    } catch (const DeckOpenError&) {
        return;
    }
    // What the open handler shows is the row chosen now, wherever the list's cursor goes.
    Musica.Codigo = m.asInteger(QStringLiteral("MUS_CODIGO"));
    estado.MusicaNome = m.asString(QStringLiteral("MUS_NOME"));
    estado.MusicaInterprete = m.asString(QStringLiteral("MUS_INTERPRETE"));
    estado.MusicaCompositor = m.asString(QStringLiteral("MUS_COMPOSITOR"));
    estado.MusicaCodigo = Musica.Codigo;
    musicaNomeCompleto_ = m.asString(QStringLiteral("MUS_NOMECOMPLETO"));
    estado.SBPlayMusicaFoco = true;
    noAr_.MusicaOciosa = false;
    estado.MusicaRodando = true;
    mudou();
}

void TDecksAvulsos::TocarMusicaExecute()
{
    SBPlayMusicaClick();
}

void TDecksAvulsos::AM_Musica1OpenComplete()
{
    // The new song can be logged again once it reaches 70%.
    estado.MusicaRegistrada = false;
    // The gauge is the new song's from now on, not the last one's until the first tick.
    estado.ProgressMusica = CalculaContador(Musica.deck.selectionEnd(), Musica.deck.currentPosition(), false).progresso;
    Dataset& m = dm_.Q_Musicas;
    if (m.isActive() && !m.isEmpty() && m.hasField(QStringLiteral("MUS_TEMPO"))) {
        // The duration is written to the row of the song on air: the current row if it matches,
        // otherwise located by code; the cursor is then put back on its earlier record.
        const int antes = m.recNo();
        if (m.asInteger(QStringLiteral("MUS_CODIGO")) == Musica.Codigo
            || m.locate(QStringLiteral("MUS_CODIGO"), Musica.Codigo)) {
            registro_.GravaDuracao(Musica.deck.selectionEnd(), m, QStringLiteral("MUS_TEMPO"), noAr_.EdTempoTotal);
            m.moveTo(antes);
        }
    }
    // Unlike cfg, this checks only that the dataset is open.
    if (dm_.TB_Configuracao.isActive() && dm_.TB_Configuracao.asString(QStringLiteral("CFG_WEB")) == u"S")
        emit AtualizaWeb(estado.MusicaNome, estado.MusicaInterprete, QString(), QString());
    // The follower starts only here, after the open, not when the file is loaded.
    Musica.Seguidor->start();
    // The full name is shown uncut, unlike the jingle's text.
    noAr_.MensagemStatus = QStringLiteral("\"Executando ") + musicaNomeCompleto_ + u'"';
    mudou();
}

void TDecksAvulsos::TimerMusicaTimer()
{
    Deck& d = Musica.deck;
    noAr_.AnimaNoAr();
    const Contador c = CalculaContador(d.selectionEnd(), d.currentPosition(), estado.ContadorMusicaDecorrido);
    estado.ProgressMusica = c.progresso;
    estado.MEMusica = c.texto;
    // While the slider is dragged, its position is left to the user.
    if (!estado.ArrastandoProgresso)
        estado.TBProgressMusica = c.progresso;
    // The song has no mix point: it ends when position and length meet in whole seconds.
    if (std::llround(d.currentPosition()) == std::llround(d.duration()) || d.state() == Deck::Stopped) {
        if (estado.ProgressMusica > 69)
            registraMusica();
        Musica.Seguidor->stop();
        estado.ProgressMusica = 0;
        estado.TBProgressMusica = 0;
        estado.MEMusica = QStringLiteral("00:00");
        noAr_.AvisoVisivel = false;
        noAr_.MensagemStatus = kEsperandoComando;
        paraAnimacaoNoAr();
        noAr_.MusicaOciosa = true;
        estado.SBPlayMusicaFoco = false;
        estado.MusicaRodando = false;
    }
    mudou();
}

void TDecksAvulsos::SBStopMusicaClick()
{
    emit FocaMusicas();
    // The display reset runs only for a playing song; the volume reset and the fade stop below run
    // always, so the volume is back at 0 after a fade reached its floor.
    if (musicaTocando()) {
        registraMusica();
        if (Musica.deck.hasFile())
            Musica.deck.stop();
        estado.SBPlayMusicaFoco = false;
        noAr_.MusicaOciosa = true;
        estado.MusicaRodando = false;
        Musica.Seguidor->stop();
        paraAnimacaoNoAr();
        estado.MEMusica = QStringLiteral("00:00");
        estado.ProgressMusica = 0;
        estado.TBProgressMusica = 0;
        mensagem(QStringLiteral("\"Stop\""));
        noAr_.MensagemStatus = kEsperandoComando;
    }
    if (Musica.deck.hasFile())
        Musica.deck.setVolume(0);
    FadeOut.Para();
    mudou();
}

void TDecksAvulsos::SBFadeOutMusicaClick()
{
    emit FocaMusicas();
    // The first fade step comes one interval after this.
    if (musicaTocando())
        FadeOut.Inicia();
    mudou();
}

void TDecksAvulsos::SBPausePequenoMusicaClick()
{
    // While the deck is idle the small pause button acts as play.
    if (noAr_.MusicaOciosa) {
        SBPlayMusicaClick();
        return;
    }
    // Without a running follower there is no opened song to pause.
    if (!Musica.Seguidor->isActive())
        return;
    if (estado.MusicaRodando) {
        Musica.deck.pause();
        estado.MusicaRodando = false;
    } else {
        Musica.deck.run();
        estado.MusicaRodando = true;
    }
    mudou();
}

// ---------------------------------------------------------------- jingle

void TDecksAvulsos::SBPlayVinhetasClick()
{
    emit FocaVinhetas();
    const QString nome = nomeVinheta();
    const std::optional<QString> arquivo = arquivoVinheta();
    const bool bloco = noAr_.BlocoNoAr;
    // Ducking: only under a jingle that plays.
    bool toca = false;
    if (bloco || noAr_.BlocoPausado) {
        // The block on air is the one its list shows: its head, read without moving the list.
        const Dataset& c = dm_.Q_Comercial;
        bool musicaNaFrente = false;
        // Only the head row is read, through valueAt, so the block list's cursor does not move.
        if (bloco && c.isActive() && !c.isEmpty())
            musicaNaFrente = c.valueAt(0, c.fieldIndex(QStringLiteral("COM_TIPO"))).toString() == u"M";
        // Over a running block a jingle plays only when a song ("M") is at the head of the block;
        // over a paused block it always plays when its file exists.
        toca = (musicaNaFrente || noAr_.BlocoPausado) && arquivo;
    } else {
        // Outside a block the time-call row never plays as a jingle; it is handed on as
        // SBPlayHoraClick below.
        toca = nome != kLinhaHoraCerta && arquivo;
    }
    // Ducking comes before the play, so tocaVinheta's failure path can undo it.
    if ((!noAr_.AreaOciosa || musicaTocando()) && cfg("CFG_ABAIXAVOLUME") == u"S" && nome != kLinhaHoraCerta && toca)
        AbaixaVolume();
    if (bloco || noAr_.BlocoPausado) {
        if (toca)
            tocaVinheta(*arquivo);
        if (bloco) {
            mudou();
            return; // over a running block a jingle plays only over a song at its head, or while paused
        }
        mudou();
        return;
    }
    if (nome == kLinhaHoraCerta) {
        emit SBPlayHoraClick();
        mudou();
        return;
    }
    if (arquivo)
        tocaVinheta(*arquivo);
    mudou();
}

void TDecksAvulsos::TocarVinhetaExecute()
{
    SBPlayVinhetasClick();
}

void TDecksAvulsos::SBStopVinhetasClick()
{
    emit FocaVinhetas();
    // Any of these means something of the jingle side is running.
    if (TimerVinheta()->isActive() || TimerLoop()->isActive() || noAr_.VinhetaCruzada || Vinhetas.Tocando()) {
        Vinhetas.Para();
        estado.SBLoopVinhetasFoco = false;
        noAr_.AvisoVisivel = false;
        paraAnimacaoNoAr();
        estado.MEVinheta = QStringLiteral("00:00");
        estado.ProgressVinheta = 0;
        // Restored when ducked, or when the conditions for ducking hold.
        if (estado.Abaixado || ((!noAr_.AreaOciosa || musicaTocando()) && cfg("CFG_ABAIXAVOLUME") == u"S"))
            RestauraVolume();
        // Emitted only when something was running.
        emit VinhetasParadas(); // the block's part: a cross armed, or a block the jingle was to start
        mensagem(QStringLiteral("\"Stop\""));
        noAr_.MensagemStatus = kEsperandoComando;
    }
    if (AM_Vinheta().hasFile())
        AM_Vinheta().setVolume(0);
    mudou();
}

void TDecksAvulsos::SBLoopVinhetasClick()
{
    emit FocaVinhetas();
    estado.SBLoopVinhetasFoco = !estado.SBLoopVinhetasFoco;
    // Turning the loop off drops the repeat already armed, so the jingle ends at its mix point.
    Vinhetas.Loop = estado.SBLoopVinhetasFoco;
    if (!Vinhetas.Loop)
        Vinhetas.Par.CancelaArme(); // the repeat armed ahead never sounds
    mensagem(estado.SBLoopVinhetasFoco ? QStringLiteral("\"Loop Acionado\"") : QStringLiteral("\"Fim do Loop\""));
    mudou();
}

void TDecksAvulsos::TocaVinhetaPausa(const QString& caminho)
{
    try {
        // A pause jingle never loops, is not ducked and has no row captured; a failed open is
        // ignored.
        Vinhetas.Toca(caminho, false);
    } catch (const DeckOpenError&) {
    }
    mudou();
}

void TDecksAvulsos::TocaVinhetaSelecionada()
{
    if (const std::optional<QString> arquivo = arquivoVinheta())
        tocaVinheta(*arquivo);
}

void TDecksAvulsos::AM_VinhetaOpenComplete(int k)
{
    // The pair's file is this jingle's own only when tocaVinheta started it, not a live text's
    // track or a pause jingle.
    const bool propria = !vinhetaPropria_.isEmpty() && Vinhetas.Arquivo() == vinhetaPropria_;
    // Only the first start on deck 1 writes the duration; loop repeats do not.
    if (k == 1 && propria && Vinhetas.Inicios() == 1) {
        // The jingle's duration is learned from its own row, never from a live text's track.
        Dataset& v = dm_.Q_Vinhetas;
        if (v.isActive() && !v.isEmpty() && v.hasField(QStringLiteral("VIN_TEMPO"))) {
            const int antes = v.recNo();
            if (v.asInteger(QStringLiteral("VIN_CODIGO")) == vinhetaCodigo_
                || v.locate(QStringLiteral("VIN_CODIGO"), vinhetaCodigo_)) {
                registro_.GravaDuracao(AM_Vinheta().selectionEnd(), v, QStringLiteral("VIN_TEMPO"),
                                       noAr_.EdTempoTotal);
                v.moveTo(antes);
            }
        }
    }
    // The name captured at play time for the own jingle, otherwise the name under the list's
    // cursor.
    mensagem(TextoExecutando(propria ? vinhetaNome_ : nomeVinheta(), true));
    mudou();
}

void TDecksAvulsos::TimerVinhetaTimer(int k)
{
    Deck& d = Vinhetas.Par[k].deck;
    noAr_.AnimaNoAr();
    const Contador c = CalculaContador(d.selectionEnd(), d.currentPosition(), estado.ContadorVinhetaDecorrido);
    estado.ProgressVinheta = c.progresso;
    estado.MEVinheta = c.texto;
    mudou();
}

// The jingle (or its loop) reached its mix point with the loop off.
void TDecksAvulsos::FimDaVinheta()
{
    estado.ProgressVinheta = 0;
    estado.MEVinheta = QStringLiteral("00:00");
    noAr_.AvisoVisivel = false;
    paraAnimacaoNoAr();
    // Emitted before the volume comes back up.
    emit VinhetaTerminou(); // a block the jingle was to start starts now
    // The music comes back up, also when the jingle ended on its loop deck.
    if (estado.Abaixado || !noAr_.AreaOciosa || musicaTocando())
        RestauraVolume();
    // Cleared so a later track on the same pair is not taken for this jingle.
    vinhetaPropria_.clear();
    mudou();
}

// ---------------------------------------------------------------- slider, expand

void TDecksAvulsos::TBProgressMusicaTrack() { estado.ArrastandoProgresso = true; }

void TDecksAvulsos::TBProgressMusicaTrackEnd(int posicao)
{
    // The slider gives 0..100.
    posicao = std::clamp(posicao, 0, 100);
    estado.TBProgressMusica = posicao;
    if (Musica.Seguidor->isActive())
        Musica.deck.setCurrentPosition(posicao * Musica.deck.selectionEnd() / 100.0);
    estado.ArrastandoProgresso = false;
    emit FocaMusicas();
    mudou();
}

void TDecksAvulsos::MostraDecorridoMusica(bool decorrido)
{
    estado.ContadorMusicaDecorrido = decorrido;
    mudou();
}

void TDecksAvulsos::MostraDecorridoVinheta(bool decorrido)
{
    estado.ContadorVinhetaDecorrido = decorrido;
    mudou();
}

void TDecksAvulsos::PMPorcentagemClick()
{
    // Hides the progress display.
    estado.PProgressMusicaVisivel = false;
    mudou();
}

void TDecksAvulsos::PMProgressaoClick()
{
    estado.PProgressMusicaVisivel = true;
    mudou();
}

