#pragma once
// The scheduled pauses: at a pause's minute the programme on air fades out and waits, an
// optional jingle plays, then either a network stream plays or an input line of the sound
// card's mixer is opened or closed (the outside source of a news bulletin, say); at the end
// the stream stops, the line goes back to the state it had, an optional jingle plays again
// and the block or the music list goes on where it stopped.
//
// The engine owns its three timers, the stream player and what it keeps from one pause to the
// next; it writes the on-air state's `PausaAtiva`. What it asks of the other engines (pause the
// block, fade the music list, play the jingle, resume) goes out as signals the nucleus
// connects. The mixer is lent by whoever made it (the real card or the tests' double) and may
// be absent: the pause then runs without the switch. Lives on the player's thread.
#include "platform/audio/Output.h"
#include "platform/audio/StreamPlayer.h"
#include "platform/clock/Clock.h"
#include "platform/mixerline/MixerLine.h"
#include "player/engine/UDM1.h"
#include "player/engine/U_EstadoNoAr.h"
#include "shared/MediaPaths.h"

#include <QObject>
#include <QString>
#include <optional>

class TPausas : public QObject {
    Q_OBJECT
public:
    TPausas(TDM1& dm, TEstadoNoAr& noAr, tavro::clock::Clock& relogio, tavro::audio::Output* saida, MediaPaths caminhos,
            QObject* parent = nullptr);

    // The mixer the line pauses switch (not owned; nullptr: none).
    void UsaLinha(tavro::mixerline::MixerLine* linha) { linha_ = linha; }

    // The pause that heads today's pause list starts now (the minute task found it due).
    void IniciaPausa();
    void TimerPausaTimer();
    void TimerInicioPausaTimer();
    void TimerRetornoPausaTimer();

    tavro::clock::Timer* TimerPausa;        // the pause's length
    tavro::clock::Timer* TimerInicioPausa;  // the end of the start jingle
    tavro::clock::Timer* TimerRetornoPausa; // the end of the final jingle
    tavro::audio::StreamPlayer WMP;

    // Kept from one pause to the next (read-only outside).
    QString OrigemPausa;          // "COMERCIAL", "AREA" or empty: what the end resumes
    QString ArquivoVinhetaPausa;  // the pause jingle's file
    QString TocarVinhetaFimPausa; // "S": the jingle plays again at the end
    int DuracaoVinhetaPausa = 0;  // ms
    bool LinhaPausaAlterada = false;

    // The block reports that one of its decks was on air and is fading (the nucleus calls it
    // when the block's answer to PausaBloco says so).
    void BlocoPausado() { OrigemPausa = QStringLiteral("COMERCIAL"); }

signals:
    void EstadoMudou();
    // To the other engines (the nucleus connects them).
    void PausaBloco();                         // fade the block decks on air and pause the block
    void FadeOutArea();                        // the music list fades out
    void TocaVinheta(const QString& caminho);  // the pause jingle on the jingle deck
    void RetomaBloco();                        // the block's pause key again
    void RetomaArea();                         // the music list from the row after the one on air

private:
    void comutaLinha();
    void restauraLinha();
    void retoma();
    int duracaoVinheta(const QString& tempo, const QString& caminho) const;

    TDM1& dm_;
    TEstadoNoAr& noAr_;
    MediaPaths caminhos_;
    tavro::mixerline::MixerLine* linha_ = nullptr;
    // The running pause's line and the state to open or close it to, kept at its start: the
    // start jingle may end after the minute task rebuilt today's list.
    std::optional<tavro::mixerline::Line> linhaPausa_;
    QString statusLinha_;
    // The line switched and the mute state it had before: the end puts that back.
    tavro::mixerline::Line linhaAlterada_ = tavro::mixerline::Line::Entrada;
    bool mudoAntes_ = false;
};
