#pragma once
// The player's engines put together: the day schedule, block selection and import, play
// logging, the automatic play list and the block engine, all on one clock and one audio
// output. The main window owns one and mirrors its state; tests run a whole day on it
// without a window.
#include "platform/audio/Output.h"
#include "platform/clock/Clock.h"
#include "player/U_Agenda.h"
#include "player/U_Area.h"
#include "player/U_Blocos.h"
#include "player/U_DecksAvulsos.h"
#include "player/U_HoraCerta.h"
#include "player/U_ListaAutomatica.h"
#include "player/U_MotorBloco.h"
#include "player/U_Registro.h"
#include "player/UDM1.h"

#include <QObject>

class TNucleoPlayer : public QObject {
    Q_OBJECT
public:
    TNucleoPlayer(TDM1& dm, const QString& pastaPrograma, tavro::clock::Clock& relogio, tavro::audio::Output* saida,
                  QObject* parent = nullptr);

    TDM1& DM1;
    tavro::clock::Clock& Relogio;
    TBlocos Blocos;
    TRegistro Registro;
    TListaAutomatica Lista;
    TAgenda Agenda;
    TMotorBloco MotorBloco;
    TArea Area;
    THoraCerta HoraCerta;
    TDecksAvulsos Avulsos;

    // The catch-all's routing of a deck that could not open its file: only its own list moves on.
    void DeckFalhou(const QString& deck);

signals:
    // Something the window shows may have changed.
    void EstadoMudou();

private:
    void minuto();
};
