#pragma once
// Listener requests: today's pending requests (TB_PEDIDOS with the listener and the song),
// polled every 10 s while their window is hidden, with the blink of the "Ouvintes" button while
// any are pending; a deck of its own (AM_Ouvintes, on the player's output) that plays a recorded
// dedication and then the requested song; the song logged once it has played 70 % (once per
// airing, with this deck's own log state, never the single-song deck's); the request marked
// played ("S") or dismissed; the stop, the fade (-100 per 100 ms to -5000), "Mixar" (on to the
// next request) and the counter and slider of the deck.
//
// What the deck plays is tied to the request it was started for (`PedidoTocando`, with the
// song and dedication taken when it started), never to the list's cursor, which the polling
// moves: the dedication file deleted at its end and the song then started are that request's.
// The window (TFrm_Ouvintes) shows the list (the data module's Q_Ouvintes) and `estado`, and
// calls the handlers. Lives on the player's thread, on the player's clock.
#include "platform/audio/Output.h"
#include "platform/clock/Clock.h"
#include "player/engine/UDM1.h"
#include "player/engine/U_Decks.h"
#include "player/engine/U_EstadoNoAr.h"
#include "player/engine/U_Registro.h"
#include "shared/MediaPaths.h"

#include <QObject>
#include <QString>
#include <optional>

// The gauge from which a request's song counts as played.
constexpr int kPorcentagemRegistro = 70;

struct EstadoOuvintes {
    // The "Ouvintes" button: blinking while requests are pending; the phase of the blink (0: the
    // pressed image, 1: the hover image). Not blinking, it shows the pressed image.
    bool Piscando = false;
    int Fase = 0;
    // The window's controls.
    bool BPlayHabilitado = true;         // the song's play button (disabled while a song plays)
    bool BPlayOfereceHabilitado = true;  // the dedication's play button
    bool GradeHabilitada = true;         // the list (disabled while a dedication plays)
    int ProgressOuvinte = 0;
    int TBProgressOuvinte = 0;
    QString MEOuvinte = QStringLiteral("00:00");
    bool ContadorDecorrido = false;      // PMaisMenos raised, "+": the counter shows the time played
    bool ArrastandoProgresso = false;
    QString DicaProgresso;               // the slider's hint: its position and "%"
    // The deck.
    bool TocandoOferecimento = false;    // the deck holds a recorded dedication
    bool TocarPedidoAposFade = false;    // the current request's song starts when the fade ends
    int PedidoTocando = 0;               // PED_CODIGO of the request whose audio the deck opened last
    // The song's log, this deck's own.
    bool MusicaRegistrada = true;
    QString MusicaNome, MusicaInterprete, MusicaCompositor;
    int MusicaCodigo = 0;
};

// One request as the deck takes it when it starts.
struct PedidoOuvinte {
    int codigo = 0;
    int musCodigo = 0;
    QString nome, interprete, compositor;
    std::optional<QString> arquivoMusica;      // the song's file, when it is there
    std::optional<QString> arquivoOferecimento; // Pedidos\<code>.mp3, when it is there
};

class TOuvintes : public QObject {
    Q_OBJECT
public:
    TOuvintes(TDM1& dm, TEstadoNoAr& noAr, TRegistro& registro, tavro::clock::Clock& relogio,
              tavro::audio::Output* saida, MediaPaths caminhos, QObject* parent = nullptr);

    // Read-only outside this class.
    EstadoOuvintes estado;

    TDeckSeguido Deck;   // AM_Ouvintes with TimerOuvintes
    TFadeDeck Fade;      // TimerFadeOutOuvinte
    tavro::clock::Timer* TimerBuscaPedido;    // 10 s
    tavro::clock::Timer* TimerAcionaOuvintes; // 500 ms
    tavro::audio::Deck& AM_Ouvintes() { return Deck.deck; }

    // The request window exists (CFG_OUVINTE "S"): the polling starts, with a first look now.
    void Ativa();
    bool Ativo() const { return ativo_; }

    // The window shown ("Ouvintes"): the polling and the blink stop, the list is read again.
    void Abre();
    // The window hidden ("Fechar" or a click elsewhere): the polling starts again.
    void Fecha();

    // "Atualiza pedidos": today's pending requests, oldest first; the cursor stays on the row it
    // stood on when that row is still listed (else the first).
    void AtualizaPedidos(bool manterCursor = true);
    // The list's current request, as the deck would take it.
    std::optional<PedidoOuvinte> PedidoAtual() const;

    // Handlers.
    void BPlayClick();
    void BStopClick();
    void BFadeClick();
    void BPlayOfereceClick();
    void BStopOfereceClick();
    void BFadeOfereceClick();
    void SBMixaAreaClick();
    void BExcluirClick();
    void BAtualizarClick();
    void PMaisMenosClick();
    void TBProgressOuvinteTrack();
    void TBProgressOuvinteTrackEnd(int posicao);
    void AM_OuvintesOpenComplete();
    void TimerBuscaPedidoTimer();
    void TimerAcionaOuvintesTimer();
    void TimerOuvintesTimer();

    // A request sent into the music list or a block by a drop: marked played.
    void MarcaTocado(int pedido);

signals:
    void EstadoMudou();
    // To the window: the request list takes the focus.
    void FocaGrade();

private:
    void mudou();
    void tocaMusica(const PedidoOuvinte& p);
    void registraSeDevido(bool fimDoArquivo);
    void paraDeck(bool oferecimento);
    void fimDoFade();
    bool tocando() const { return Deck.Seguidor->isActive(); }

    TDM1& dm_;
    TEstadoNoAr& noAr_;
    TRegistro& registro_;
    MediaPaths caminhos_;
    bool ativo_ = false;
    PedidoOuvinte noDeck_; // the request whose audio the deck holds
};
