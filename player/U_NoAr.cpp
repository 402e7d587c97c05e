/*
 * Wires the on-air engines together by filling each one's hook slots with lambdas that call into
 * the others, so the block engine, the music list, the time call and the hand-fired decks reach
 * one another through hooks only. The lambdas capture references, so every engine passed in must
 * outlive its hooks. The schedule and play-list hooks are set only when those objects are given.
 */
#include "player/U_NoAr.h"

void LigaMotoresNoAr(TMotorBloco& motor, TArea& area, THoraCerta& hora, TDecksAvulsos& avulsos, TAgenda* agenda,
                     TListaAutomatica* lista)
{
    GanchosMotorBloco& g = motor.ganchos;
    g.SBPlayHoraClick = [&hora] { hora.SBPlayHoraClick(); };
    g.SBPlayVinhetaComercialClick = [&avulsos] { avulsos.SBPlayVinhetaComercialClick(); };
    g.SBStopVinhetasClick = [&avulsos] { avulsos.SBStopVinhetasClick(); };
    g.TocaLoopComercial = [&avulsos](const QString& c) { avulsos.TocaLoopComercial(c); };
    g.ParaLoopComercial = [&avulsos] { avulsos.ParaLoopComercial(); };
    g.AreaNoAr = [&area] { return area.estado.SBPlayAreaFoco; };
    g.AreaTemLinhas = [&area] { return area.TemLinhas(); };
    g.IniciaArea = [&area] { area.IniciaDepoisDoAtual(); };
    // The music list and the hand-fired decks get the same time-call route as the block engine.
    area.ganchos.SBPlayHoraClick = [&hora] { hora.SBPlayHoraClick(); };
    avulsos.ganchos.SBPlayHoraClick = [&hora] { hora.SBPlayHoraClick(); };
    if (agenda) {
        // One pending-block flag for the schedule, the music list and the block engine.
        area.BreakPendente = &motor.estado.BreakPendente;
        agenda->pBreakPendente = &motor.estado.BreakPendente;
        area.ganchos.AvancoManualAtivo = [agenda] { return agenda->AvancoManualAtivo(); };
        agenda->SBPlayAreaEnabled = [&area] { return area.estado.SBPlayAreaHabilitado; };
        agenda->SBPlayAreaClick = [&area] { area.SBPlayAreaClick(); };
        agenda->SBFadeOutArea = [&area] { area.FadeOutAgendado(); };
        agenda->SBPlayMusicaEnabled = [&avulsos] { return avulsos.estado.SBPlayMusicaHabilitado; };
        agenda->SBFadeOutMusica = [&avulsos] { avulsos.SBFadeOutMusicaClick(); };
        agenda->SBPlayVinhetasEnabled = [&avulsos] { return !avulsos.Vinhetas.Tocando(); };
        agenda->SBStopVinhetas = [&avulsos] { avulsos.SBStopVinhetasClick(); };
        agenda->SBStopComercial = [&motor] { motor.SBStopComercialClick(); };
        agenda->SBPlayComercialEnabled = [&motor] { return motor.estado.SBPlayComercialHabilitado; };
    }
    if (lista) {
        lista->AreaOciosa = [&area] { return area.estado.SBPlayAreaHabilitado; };
        lista->CodigoAreaAtual = &area.estado.CodigoAreaAtual;
        // The play-list load hook already set is kept and chained: the area drops its armed item
        // first, then the earlier handler runs, so nothing set before this call is lost.
        auto carregada = lista->ListaCarregada;
        lista->ListaCarregada = [&area, carregada] {
            area.LinhasAlteradas();
            if (carregada)
                carregada();
        };
    }
}

void DeckFalhouNoAr(TMotorBloco& motor, TArea& area, const QString& deck)
{
    // The block engine checks the deck name first; a deck it does not claim goes to the music
    // list.
    if (!motor.DeckFalhou(deck))
        area.DeckFalhou(deck);
}
