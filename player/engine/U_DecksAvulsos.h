#pragma once
// The decks the announcer fires by hand: one catalogue song (F10, AM_Musica1) and a jingle (F9,
// AM_Vinheta with its loop deck AM_Loop) that ducks the music while it plays; the jingle decks
// also play the jingle of a cross and a live text's track for the block engine. Also the song
// slider. Its own state is
// published read-only in `estado`; whether the single song is idle, the status line and the
// notice are the on-air state's. Lives on the player's thread.
#include "platform/audio/Output.h"
#include "platform/clock/Clock.h"
#include "player/engine/UDM1.h"
#include "player/engine/U_Decks.h"
#include "player/engine/U_EstadoNoAr.h"
#include "player/engine/U_Registro.h"
#include "shared/MediaPaths.h"

#include <QObject>
#include <QString>
#include <functional>

// A double quote + "Executando " + name + a double quote; over 33 characters: its first 30,
// "..." and a double quote.
QString TextoExecutando(const QString& nome, bool corta);

struct EstadoAvulsos {
    // Single song.
    bool SBPlayMusicaFoco = false;      // (idle: the on-air state's MusicaOciosa)
    bool MusicaRodando = false;  // the song runs (not paused by its small pause button)
    int ProgressMusica = 0;
    int TBProgressMusica = 0;
    QString MEMusica = QStringLiteral("00:00");
    bool ContadorMusicaDecorrido = false;
    bool PProgressMusicaVisivel = false;
    QString MusicaNome, MusicaInterprete, MusicaCompositor;
    int MusicaCodigo = 0;
    bool MusicaRegistrada = true;

    // Jingle.
    bool SBLoopVinhetasFoco = false;
    int ProgressVinheta = 0;
    QString MEVinheta = QStringLiteral("00:00");
    bool ContadorVinhetaDecorrido = false;
    bool Abaixado = false; // the music decks are ducked under a jingle
    bool ArrastandoProgresso = false; // the song slider is being dragged

    // Expand toggles.
};

class TDecksAvulsos : public QObject {
    Q_OBJECT
public:
    TDecksAvulsos(TDM1& dm, TEstadoNoAr& noAr, TRegistro& registro,
                  tavro::clock::Clock& relogio, tavro::audio::Output* saida, MediaPaths caminhos,
                  QObject* parent = nullptr);

    // Read-only outside this class.
    EstadoAvulsos estado;

    TDeckSeguido Musica;          // AM_Musica1 with TimerMusica
    TFadeDeck FadeOut;            // TimerFadeOut
    TLoopDecks Vinhetas;          // AM_Vinheta (TimerVinheta) and AM_Loop (TimerLoop); live texts' tracks too
    tavro::audio::Deck& AM_Musica1() { return Musica.deck; }
    tavro::audio::Deck& AM_Vinheta() { return Vinhetas.Par[1].deck; }
    tavro::audio::Deck& AM_Loop() { return Vinhetas.Par[2].deck; }
    tavro::clock::Timer* TimerVinheta() { return Vinhetas.Par[1].Seguidor; }
    tavro::clock::Timer* TimerLoop() { return Vinhetas.Par[2].Seguidor; }

    // F10 and its buttons.
    void SBPlayMusicaClick();
    void SBStopMusicaClick();
    void SBFadeOutMusicaClick();
    void SBPausePequenoMusicaClick();
    void TocarMusicaExecute(); // F10 key
    // F9 and its buttons.
    void SBPlayVinhetasClick();
    void SBStopVinhetasClick();
    void SBLoopVinhetasClick();
    void TocarVinhetaExecute(); // F9 key
    // The jingle list's current row plays (a jingle cross that starts).
    void TocaVinhetaSelecionada();
    // A live text's background track, looping on the jingle decks.
    void TocaTrilhaTexto(const QString& caminho);
    // A scheduled pause's jingle: once, on the jingle deck (a file that cannot be opened is
    // passed over).
    void TocaVinhetaPausa(const QString& caminho);

    // The song slider and progress menu.
    void TBProgressMusicaTrack();
    void TBProgressMusicaTrackEnd(int posicao);
    void PMPorcentagemClick();
    // The counters show the time played (else the time left).
    void MostraDecorridoMusica(bool decorrido);
    void MostraDecorridoVinheta(bool decorrido);
    void PMProgressaoClick();
    // Expand toggles; `larguraBarra`: width of the title bar.

    // Handlers.
    void AM_Musica1OpenComplete();
    void TimerMusicaTimer();
    void AM_VinhetaOpenComplete(int deck);
    void TimerVinhetaTimer(int deck);
    void FimDaVinheta();

    // The music decks go down to the jingle level, or back to full, along a short ramp.
    void AbaixaVolume();
    void RestauraVolume();

signals:
    void EstadoMudou();
    // To the window.
    void FocaMusicas();   // the song grid (or PFoco)
    void FocaVinhetas();  // the jingle grid (or PFoco)
    // To the other engines.
    void SBPlayHoraClick();
    void VinhetasParadas();  // the jingle decks were stopped
    void VinhetaTerminou();  // the jingle reached its end with the loop off
    void AbaixaArea();       // the music list goes down under a jingle
    void RestauraArea();     // and back
    // The single song on air, for the station's web site (no next item).
    void AtualizaWeb(const QString& musica, const QString& interprete, const QString& proximoInterprete,
                     const QString& proximaMusica);

private:
    ConfigMixagem mixagem() const;
    QString cfg(const char* campo) const;
    void mudou();
    void mensagem(const QString& texto, bool temporaria = true);
    void paraAnimacaoNoAr();
    bool musicaTocando() const { return !noAr_.MusicaOciosa; }
    std::optional<QString> arquivoVinheta() const;
    QString nomeVinheta() const;
    void tocaVinheta(const QString& caminho);
    void registraMusica();

    TDM1& dm_;
    TEstadoNoAr& noAr_;
    TRegistro& registro_;
    MediaPaths caminhos_;
    QString vinhetaPropria_; // the jingle this unit put on AM_Vinheta (else a live text's track)
    int vinhetaCodigo_ = 0;
    QString vinhetaNome_;
    QString musicaNomeCompleto_;
};
