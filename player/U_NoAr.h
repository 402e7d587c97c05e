#pragma once
// Joins the on-air engines: the block engine, the music list, the time call and the decks fired
// by hand call one another through their hooks; the day schedule and the play-list load reach
// the music list the same way. The window sets its own hooks (focus, repaint, mirror) after this.
#include "player/U_Agenda.h"
#include "player/U_Area.h"
#include "player/U_DecksAvulsos.h"
#include "player/U_HoraCerta.h"
#include "player/U_ListaAutomatica.h"
#include "player/U_MotorBloco.h"

// `agenda` and `lista` may be null. The catch-all's deck routing is returned by DeckFalhou.
void LigaMotoresNoAr(TMotorBloco& motor, TArea& area, THoraCerta& hora, TDecksAvulsos& avulsos, TAgenda* agenda,
                     TListaAutomatica* lista);
// A deck could not open its file: the list that owns it moves on (TratamentoErros::deckFalhou).
void DeckFalhouNoAr(TMotorBloco& motor, TArea& area, const QString& deck);
