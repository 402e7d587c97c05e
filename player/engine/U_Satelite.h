#pragma once
// Satellite mode: a station relaying a network programme puts its own local blocks into the
// windows the network opens and closes. The network's cues come as bytes from a cue decoder on
// a serial port or as buttons of a joystick (contact closures); a start cue fades what plays,
// walks to a block with rows and starts it, muting the network's input line; an end cue fades
// and stops the block, drops the item it interrupted, loads the next block and opens the line.
//
// The engine owns the mode's state (on, the port or joystick in use, the end cue carried out)
// and the 50 ms joystick poll; it writes `CFG_SATATIVO`. The port, the joystick and the mixer
// are lent by whoever made them (the real devices or the tests' doubles) and may be absent.
// What it asks of the other engines goes out as signals the nucleus connects. Lives on the
// player's thread.
#include "platform/clock/Clock.h"
#include "platform/joystick/Joystick.h"
#include "platform/mixerline/MixerLine.h"
#include "platform/serial/CuePort.h"
#include "player/engine/UDM1.h"
#include "player/engine/U_EstadoNoAr.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

class TSatelite : public QObject {
    Q_OBJECT
public:
    TSatelite(TDM1& dm, TEstadoNoAr& noAr, tavro::clock::Clock& relogio, QObject* parent = nullptr);

    // The devices (not owned; nullptr: none).
    void UsaPorta(tavro::serial::CuePort* porta);
    void UsaJoystick(tavro::joystick::Joystick* joystick) { joystick_ = joystick; }
    void UsaLinha(tavro::mixerline::MixerLine* linha) { linha_ = linha; }

    // The "Satélite" button: switches the mode on (port opened or joystick polled, then
    // `CFG_SATATIVO` "S") or off, selects the network line and reloads the block. A port that
    // does not open leaves the mode off and the setting as it was; the reason is returned.
    QString SBSatClick();
    // Start-up: the mode stored on comes back on without writing the setting.
    QString Reaplica();
    // The mode is on (the button shows it only once the port opened).
    bool Ativo() const { return ativo_; }

    void ComSatRxChar(const QByteArray& bytes);
    void LeJoystick();
    void IniciaBreakSatelite();
    void FinalizaBreakSatelite();
    // The network's line selected on the mixer (start-up).
    void SelecionaLinha(tavro::mixerline::Line l)
    {
        if (linha_)
            linha_->select(l);
    }
    // The block ended by itself: the network line opens again (the block engine's request).
    void AbreLinha();

    // The end cue's fade: the block decks on air fade to silence (the nucleus gives the block
    // engine's); false when none was sounding, and the cue ends the block at once.
    std::function<bool()> AbaixaBloco;
    // The block fell silent during the end cue's fade: the cue goes on now.
    void BlocoCalou();

    bool FimSateliteExecutado = false;
    tavro::clock::Timer* TimerJoystick; // 50 ms while the joystick gives the cues

signals:
    void EstadoMudou();
    // To the other engines (the nucleus connects them).
    void FadeOutArea();
    void FadeOutMusica();
    void BAtivaBreak();        // the block under the day's list cursor is loaded
    void SelecionaBreak();     // the day's list moved: the block under it is loaded
    void CarregaBreaksPorVir(); // the day's lists read again, on the first block to come
    void IniciaBloco();        // the block's start action
    void FinalizaBloco();      // the block stops, its interrupted item leaves, the next is loaded

private:
    QString liga(bool gravaAjuste);
    void desliga();
    void grava(const QString& valor);
    QString cfg(const char* campo) const;
    bool blocoTocando() const { return !noAr_.BlocoOcioso; }
    // The network line, named at each switch: a pause may have selected another one.
    void comutaLinha(bool mudo);
    void terminaFim();

    TDM1& dm_;
    TEstadoNoAr& noAr_;
    tavro::serial::CuePort* porta_ = nullptr;
    tavro::joystick::Joystick* joystick_ = nullptr;
    tavro::mixerline::MixerLine* linha_ = nullptr;
    bool ativo_ = false;
    bool usaJoystick_ = false;
    tavro::clock::Timer* timerFade_;     // the end cue goes on once the block faded
    qint64 ultimoInicioJoystick_ = -1;   // a held button 1 retries at most once a second
    tavro::clock::Clock& relogio_;
};
