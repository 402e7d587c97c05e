#pragma once
// The time call: the hour file and then the minute file, or one combined file, from the voice
// folder of the announcer on duty (C:\Comercial\Horas\<voice>). The minute file is armed to
// start on the frame where the hour file ends, with the minute of that moment. While a block is
// on air the call is only armed (the block engine crosses into it); a call that stood for a list
// row gives the list back when it ends, also when no file or no minute file is there; only the
// block's own call continues the block (a block started while another list's call plays is not
// that call's: continued, its item on air would start again). The block
// and the list are reached through signals that the nucleus connects; whether a block is on air
// and the announcer's voice folder come from the on-air state. Lives on the player's thread.
#include "platform/audio/Output.h"
#include "platform/clock/Clock.h"
#include "player/engine/U_Decks.h"
#include "player/engine/U_EstadoNoAr.h"
#include "shared/MediaPaths.h"

#include <QObject>
#include <QString>
#include <optional>

struct EstadoHoraCerta {
    bool MinutoHoraCertaIniciado = false;  // the hour part ended and the minute part was looked up
    bool HoraCertaArquivoUnico = false;    // the combined file plays
    bool MinutoHoraCertaCarregado = false; // the minute part is on the deck: its stop ends the call
    bool DoBloco = false;                  // the block's own call (its row or cross): its end continues the block
    QString Hora, Minuto;                  // hh and mm of the files
    QString HoraAtual;                     // "HH:MM:SS" at the start and at the end of the hour part
    QString Arquivo;                       // the file playing (Windows form), "" when none
};

class THoraCerta : public QObject {
    Q_OBJECT
public:
    THoraCerta(TEstadoNoAr& noAr, tavro::clock::Clock& relogio, tavro::audio::Output* saida, MediaPaths caminhos,
               QObject* parent = nullptr);

    // Read-only outside this class.
    EstadoHoraCerta estado;

    // Am_Horas (the hour or combined file, followed by TimerHoras) and the deck the minute file
    // is armed on.
    TParDecks Horas;
    tavro::audio::Deck& Am_Horas() { return Horas[1].deck; }
    tavro::audio::Deck& Am_HorasMinuto() { return Horas[2].deck; }
    tavro::clock::Timer* TimerHoras() { return Horas[1].Seguidor; }
    // A call is playing.
    bool Tocando() const;

    void SBPlayHoraClick();
    void Am_HorasOpenComplete();
    void TimerHorasTimer();
    void Am_HorasStateChange(quint64 loadId, int antigo, int novo);

signals:
    void EstadoMudou();
    void FocaPFoco();
    // To the block engine.
    void MudaEstadoBloco(ModoBloco estadoBloco);
    void ContinuaBloco();               // the block goes on with its next item
    // To the music list (each does nothing unless the list plays for a call of its own).
    void AvancaLinhaArea();             // the call started: the list's cursor past its row
    void PulaHoraCertaArea();           // no file: the list goes on after the call's row
    void RetomaArea(bool variante);     // the call ended: the list goes on (`variante`: after a combined file)

private:
    QString diretorio() const;
    std::optional<MediaPath> arquivo(const QString& nome) const;
    std::optional<MediaPath> minuto(const QString& mm) const;
    void retoma(bool variante);
    void mudou();

    TEstadoNoAr& noAr_;
    tavro::clock::Clock& relogio_;
    MediaPaths caminhos_;
    QString minutoArmado_; // the minute file armed on the hour file's end ("" when none)
};
