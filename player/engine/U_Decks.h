#pragma once
// The player's on-air deck machinery, shared by the block, the music list and the jingle decks:
// - a deck with its 100 ms follower and its open handler (run once per file, never for a
//   replaced one);
// - a pair of decks that alternate: at the last follower tick before the mix point the next
//   item is loaded on the other deck, armed to start on the exact frame where the item on air
//   reaches its length minus the overlap; its open handler runs when the list adopts it at the
//   hand-over; anything that changes the plan first cancels the arm;
// - fades by steps of 100 ms whose gain moves along a straight line in dB between the corner
//   points of the steps;
// - a looping pair (a jingle or a background track playing over and over with the overlap).
#include "platform/audio/Deck.h"
#include "platform/clock/Clock.h"
#include "platform/db/Dataset.h"
#include "shared/MediaPaths.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

// Interval of the followers and of the fades, in milliseconds.
constexpr int kIntervaloSeguidor = 100;

// The ducked level of the music under a jingle, and the ramp into and out of it.
constexpr int kVolumeAbaixado = -1000;
constexpr int kRampaAbaixa = 100;

// The stop row and the time-call row, known by their names.
extern const QString kLinhaPausa;     // "= = = = = = = = PAUSA = = = = = = = ="
extern const QString kLinhaHoraCerta; // "HORA CERTA"
// "              Esperando Comando...             "
extern const QString kEsperandoComando;

// The jingle under the cursor of the jingle list: its name, and its file when it is there.
QString NomeVinhetaAtual(const tavro::db::Dataset& vinhetas);
std::optional<QString> ArquivoVinhetaAtual(const tavro::db::Dataset& vinhetas, const MediaPaths& caminhos);

// The overlap and fade settings (TB_CONFIGURACAO), in milliseconds.
struct ConfigMixagem {
    int MixComerciais = 900;
    int MixMusicas = 3000;
    int MixVinhetas = 500;
    int FadeComercial = 2000;
    int FadeMusica = 3000;
    int FadeVinheta = 1000;
    // The settings row as it stands (the defaults above for an empty or closed dataset).
    static ConfigMixagem Le(const tavro::db::Dataset& cfg);
};

// The overlap in seconds: block ("C") by the kind of the block item on air, music list ("A")
// by the kind of its item; "V" (the jingle deck, the loops) always the jingles' overlap.
double TempoMixagemDe(const ConfigMixagem& cfg, QChar lista, const QString& tipo);

// The volume step of a fade of `fadeMs` run every `intervaloMs`: 5000 / (F / I) rounded
// half to even, at least 1; 0 for a fade time of zero or less (the deck stops at once).
int PassoFade(int fadeMs, int intervaloMs = kIntervaloSeguidor);

// What a deck counter shows.
struct Contador {
    QString texto;      // "MM:SS"
    int progresso = 0;  // elapsed percentage, 0..100
};
// `decorrido`: the time played (panel raised, "+"), otherwise the time left. Length and
// position are rounded to whole seconds (halves to even). A length of 0 or less, or not a
// number, shows "00:00" and 0%.
Contador CalculaContador(double selectionEnd, double currentPosition, bool decorrido);

// A deck with its follower timer.
class TDeckSeguido : public QObject {
    Q_OBJECT
public:
    TDeckSeguido(const QString& nome, tavro::audio::Output* saida, tavro::clock::Clock& relogio,
                 QObject* parent = nullptr);

    tavro::audio::Deck deck;
    tavro::clock::Timer* Seguidor; // TimerComercial1, TimerArea1, ...

    // The item the list handed to the deck: its key in the list and its kind.
    int Codigo = 0;
    QString Tipo;

    // The open handler (once per load of a file, whichever of the deck's open event and
    // PostaAbertura comes first) and the follower tick.
    std::function<void()> AoAbrir;
    std::function<void()> AoSeguir;

    // Opens the file (it starts by itself unless armed); the open handler follows, queued.
    // Throws tavro::audio::DeckOpenError.
    void Carrega(const QString& caminho);
    // As Carrega, but the open handler waits for PostaAbertura (an item armed ahead).
    void CarregaSemAbertura(const QString& caminho);
    // Posts the open handler of the file the deck holds now.
    void PostaAbertura();

private:
    void aberto(quint64 id);
    // Runs the open handler of load `id`, unless it has run for that load already.
    void abre(quint64 id);
    quint64 semAbertura_ = 0;
    quint64 aberta_ = 0; // the load whose open handler has run
};

// Two decks that alternate, with the arm of the next item.
class TParDecks : public QObject {
    Q_OBJECT
public:
    TParDecks(const QString& nome1, const QString& nome2, tavro::audio::Output* saida,
              tavro::clock::Clock& relogio, QObject* parent = nullptr);

    // Deck 1 or deck 2; any other number is a fault of the caller, never taken for deck 1.
    TDeckSeguido& operator[](int i) { return i == 1 ? d1_ : i == 2 ? d2_ : invalido(i); }
    const TDeckSeguido& operator[](int i) const { return i == 1 ? d1_ : i == 2 ? d2_ : invalido(i); }
    static int Outro(int i) { return i == 1 ? 2 : i == 2 ? 1 : (invalido(i), 0); }

    // The deck has reached its mix point: position >= length - overlap.
    bool PassouMix(int i, double mix) const;
    // This tick is the last one before the mix point: the next one falls on it or past it.
    bool UltimoTickAntes(int i, double mix) const;

    // Loads `caminho` on the other deck of `i`, armed to start on the frame where deck i
    // reaches its length minus `mix`. False (nothing armed) when the other deck still plays
    // or the file cannot be opened.
    bool Arma(int i, const QString& caminho, int codigo, const QString& tipo, double mix);
    // As Arma, but deck o of this pair starts where a deck of another pair (`fonte`) reaches its
    // length minus `mix`: the first block item over the music list's mix point.
    bool ArmaSobre(tavro::audio::Deck& fonte, double mix, int o, const QString& caminho, int codigo,
                   const QString& tipo);
    // Drops the plan: the armed deck is emptied (it never sounds).
    void CancelaArme();
    // The deck armed (1 or 2), 0 when none.
    int DeckArmado() const { return armado_; }
    // When deck o holds the plan for this item: it is taken as the item on air (started now
    // if its frame has not come yet) and its open handler is posted. False otherwise.
    bool Adota(int o, const QString& caminho, int codigo);

    // The armed deck started on its frame (the hand-over is due now).
    std::function<void(int o)> AoIniciarArmado;

private:
    [[noreturn]] static TDeckSeguido& invalido(int i);
    void iniciou(int o, quint64 id);
    TDeckSeguido d1_, d2_;
    int armado_ = 0;
    quint64 armadoLoad_ = 0;
    QString armadoCaminho_;
    int armadoCodigo_ = 0;
};

// A fade by steps on one deck (TimerMixaComercial, TimerMixaArea, TimerFadeOut).
class TFadeDeck : public QObject {
    Q_OBJECT
public:
    explicit TFadeDeck(tavro::clock::Clock& relogio, QObject* parent = nullptr);

    tavro::clock::Timer* Timer;

    // The deck faded (nullptr: the tick does nothing).
    std::function<tavro::audio::Deck*()> Alvo;
    // The fade time of this tick in ms; nullopt: the item is not faded (silenced at once each
    // tick, the timer stays on).
    std::function<std::optional<int>()> TempoFade;
    // The floor was reached (volume -5000 or lower): by default volume 0 and the deck stopped.
    std::function<void(tavro::audio::Deck&)> AoChegarAoFim;

    // Switches the timer on: the first step comes after one interval.
    void Inicia();
    void Para();
    bool Ativo() const { return Timer->isActive(); }
    // The volume of the steps (the corner points), in hundredths of a dB.
    int Volume() const { return volume_; }

private:
    void tick();
    void rampa(tavro::audio::Deck& d, int passo);
    tavro::audio::Deck* alvo_ = nullptr;
    int volume_ = 0;
    bool primeira_ = false;
};

// A pair that loops one file: each time the file reaches its mix point (the jingles' overlap)
// it starts again on the other deck, on the exact frame. Used for the jingle loop and the
// background track of a live text.
class TLoopDecks : public QObject {
    Q_OBJECT
public:
    TLoopDecks(const QString& nome1, const QString& nome2, tavro::audio::Output* saida,
               tavro::clock::Clock& relogio, std::function<ConfigMixagem()> config, QObject* parent = nullptr);

    TParDecks Par; // AM_Vinheta, AM_Loop

    // Plays the file on the first deck, looping while `Loop` is on. Throws DeckOpenError.
    void Toca(const QString& caminho, bool loop);
    // Stops both decks and the loop.
    void Para();
    bool Loop = false;
    bool Tocando() const;
    const QString& Arquivo() const { return arquivo_; }
    // How many times the file has started since Toca.
    int Inicios() const { return inicios_; }

    // The file reached its mix point with the loop off.
    std::function<void()> AoTerminar;

private:
    void segue(int i);
    void passa(int i);
    std::function<ConfigMixagem()> config_;
    QString arquivo_;
    int inicios_ = 0;
};
