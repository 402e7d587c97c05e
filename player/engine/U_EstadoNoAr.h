#pragma once
// The player's one on-air state: the status line, the on-air mark and its animation step, the
// short notice beside the counters, the pending block, the operating mode, the block total on
// show, and the few facts one engine must know of another (is the block on air, is the music
// list idle, which list row is on air, is a scheduled pause running).
//
// The nucleus owns it and lends it to every engine. Each fact has one writer, named beside it;
// every other engine only reads it. No engine keeps a pointer or reference into another
// engine's own state: what crosses between engines is here or travels as a signal that the
// nucleus connects. Everything lives on the player's thread.
#include "platform/clock/Clock.h"
#include "platform/text/Duration.h"

#include <QDate>
#include <QObject>
#include <QString>

// What the block engine does at the end of the current item.
enum class ModoBloco {
    Corrente,  // the next item follows
    Pausa,     // a pause (requested or reached) or a complement on screen: the announcer's key goes on
    Texto,     // a live text on screen
    HoraCerta, // a time call is due
    Vinheta,   // a jingle cross is due
};

// Manual: the announcer drives. Automatic: a window of automatic operation holds, the blocks
// start on their time and the music list fills the gaps.
enum class ModoOperacao { Manual, Automatico };

class TEstadoNoAr : public QObject {
    Q_OBJECT
public:
    explicit TEstadoNoAr(tavro::clock::Clock& relogio, QObject* parent = nullptr);

    // The scrolling status line (any engine; the window shows it).
    QString MensagemStatus;

    // The on-air mark: something of the station plays (each deck's follower sets it on its
    // tick; a stop clears it). `PassoAnimacao` counts the ticks since it came on.
    bool NoAr = false;
    int PassoAnimacao = 0;
    void AnimaNoAr();
    void ParaAnimacaoNoAr();

    // The short notice ("\"Play\"", "\"Stop\"", "Nada a ser executado..."); a temporary one
    // hides itself after 4 s. A lasting one leaves a running 4 s as it is, unless `firme`: then
    // it stays until the next notice.
    QString Aviso;
    bool AvisoVisivel = false;
    void MostraAviso(const QString& texto, bool temporario, bool firme = false);
    // Nothing the station plays is heard (no sound card could be opened): the lasting notice
    // shown while no other one is, for the whole run ("": the output sounds). The nucleus
    // writes it as it starts.
    QString SemSaidaDeAudio;

    // A block fell due while the music list played under automatic operation (the day schedule
    // sets it; the block engine clears it when the block starts or ends, and the end of automatic
    // operation clears it: the list must not start that block once the announcer has the station).
    bool BreakPendente = false;

    // The operating mode (the day schedule and the block list switch it; the announcer's stop
    // ends automatic operation).
    ModoOperacao Modo = ModoOperacao::Manual;
    bool Automatico() const { return Modo == ModoOperacao::Automatico; }
    void SetAutomatico(bool automatico)
    {
        const ModoOperacao novo = automatico ? ModoOperacao::Automatico : ModoOperacao::Manual;
        if (novo == Modo)
            return;
        Modo = novo;
        if (!automatico)
            BreakPendente = false;
        emit ModoMudou();
    }

    // The block total on show ("HH:MM:SS") and its value (the block list loads it; the block
    // engine counts it down and adds learned durations; the list edits add and take away the
    // items they insert and delete).
    QString EdTempoTotal = QStringLiteral("00:00:00");
    tavro::text::Duration TempoTotalBloco;

    // The block engine's facts: a block is on air (its play button marked) / the block is idle
    // (its play button enabled). Both hold between items of a running block.
    bool BlocoNoAr = false;
    bool BlocoOcioso = true;
    // A drop on the block list is writing its rows: the day's block list, moving meanwhile,
    // loads no block under it.
    bool AtualizandoBreak = false;
    // What the block does at the end of its item, whether it waits for the announcer's key
    // (its pause button marked), and whether a jingle cross is armed.
    ModoBloco EstadoBloco = ModoBloco::Corrente;
    bool BlocoPausado = false;
    bool VinhetaCruzada = false;
    // The block's first item is armed over the music list's mix point (the block engine).
    bool BlocoArmadoSobreArea = false;
    // The block the list loaded last and its day (the block list writes them): a block on air
    // across midnight is still the one of the day before.
    QString BlocoCarregado;
    QDate DiaBlocoCarregado;
    // A time call stands for a row (of the block or of the music list): its end gives that
    // list back. Set by whoever hands over to the call, cleared by whoever takes the list back.
    bool HoraCertaDaLista = false;

    // The music list's facts: on air (its play button marked), idle (its play button enabled),
    // and the row on air (0 = none).
    bool AreaNoAr = false;
    bool AreaOciosa = true;
    int CodigoAreaAtual = 0;

    // The single-song deck is idle (the hand-fired decks write it).
    bool MusicaOciosa = true;

    // The voice folder of the announcer on duty, for the time call (the block list writes it).
    QString Diretorio = QStringLiteral("TODOS");

    // A scheduled pause runs: the tabs are disabled and the block does not start by itself
    // (written by whoever runs the pause).
    bool PausaAtiva = false;

    // The on-air tab is the one on show: the block due is selected by its time only then (the
    // window writes it).
    bool AbaExecucaoVisivel = true;

    // The loose-texts tab is the one on show: the minute's look at its folder does not make it
    // blink then (the window writes it).
    bool AbaTextosAvulsosVisivel = false;

signals:
    // A temporary notice hid itself.
    void Mudou();
    // Automatic operation began or ended.
    void ModoMudou();

private:
    tavro::clock::Timer* timerAviso_;
};
