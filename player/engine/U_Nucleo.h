#pragma once
// The player's engines put together: the day schedule, block selection and import, play
// logging, the automatic play list, the block engine, the music list, the time call and the
// hand-fired decks, all on one clock and one audio output, with the one on-air state they
// share. The nucleus is the only place that connects one engine's requests to another; the
// window takes the nucleus in its constructor and only reads the engines and calls their
// handlers. Tests run a whole day on it without a window. Lives on the player's thread.
#include "platform/audio/Output.h"
#include "platform/audio/Tap.h"
#include "platform/clock/Clock.h"
#include "player/engine/U_Agenda.h"
#include "player/engine/U_Area.h"
#include "player/engine/U_Blocos.h"
#include "player/engine/U_Botoneira.h"
#include "player/engine/U_CalculoDuracao.h"
#include "player/engine/U_DecksAvulsos.h"
#include "player/engine/U_EdicaoListas.h"
#include "player/engine/U_EstadoNoAr.h"
#include "player/engine/U_HoraCerta.h"
#include "player/engine/U_ListaAutomatica.h"
#include "player/engine/U_MotorBloco.h"
#include "player/engine/U_Ouvintes.h"
#include "player/engine/U_Pausas.h"
#include "player/engine/U_PreEscuta.h"
#include "player/engine/U_Registro.h"
#include "player/engine/U_Satelite.h"
#include "player/engine/U_TextosAvulsos.h"
#include "player/engine/UDM1.h"
#include "shared/AvisoWeb.h"

#include <QObject>
#include <QPointer>

class TNucleoPlayer : public QObject {
    Q_OBJECT
public:
    TNucleoPlayer(TDM1& dm, const QString& pastaPrograma, tavro::clock::Clock& relogio, tavro::audio::Output* saida,
                  QObject* parent = nullptr);
    ~TNucleoPlayer() override;

    TDM1& DM1;
    tavro::clock::Clock& Relogio;
    // Declared before the engines: they hold it from their construction to their end.
    TEstadoNoAr NoAr;
    TRegistro Registro;
    TBlocos Blocos;
    TListaAutomatica Lista;
    TAgenda Agenda;
    TMotorBloco MotorBloco;
    TArea Area;
    THoraCerta HoraCerta;
    TDecksAvulsos Avulsos;
    TEdicaoListas Edicao;
    TPausas Pausas;
    TSatelite Satelite;
    // The loose texts' folder and its count.
    TTextosAvulsos TextosAvulsos;
    // The now-playing request to the station's web site (CFG_WEB, CFG_WEBLINK).
    AvisoWeb Web;
    // Listener requests and their deck (AM_Ouvintes).
    TOuvintes Ouvintes;
    // The cart wall's buttons and their chains.
    TBotoneira Botoneira;
    // The pre-listen on an output of its own (CFG_CUE), never the on-air one.
    TPreEscuta PreEscuta;
    // The duration calculators (block, music list, catalogues), measuring on a worker.
    TCalculoDuracao Duracoes;

    // The sound card's mixer lines the pauses and the satellite cues switch (not owned;
    // nullptr: none).
    void UsaLinha(tavro::mixerline::MixerLine* linha);
    // The mixer lent last (its cards are listed in the settings tab); nullptr: none.
    tavro::mixerline::MixerLine* Linha() const { return linha_; }

    // A copy of what the on-air output plays, for the window's spectrum (on the output for the
    // nucleus's life); nullptr without an output. TaxaSaida: its frames per second.
    const tavro::audio::OutputTap* Toque() const { return saida_ ? &toque_ : nullptr; }
    int TaxaSaida() const { return saida_ ? saida_->sampleRate() : 0; }

signals:
    // Something the window shows may have changed.
    void EstadoMudou();

private:
    void liga();
    void minuto();
    tavro::mixerline::MixerLine* linha_ = nullptr;
    QPointer<tavro::audio::Output> saida_;
    tavro::audio::OutputTap toque_;
};
