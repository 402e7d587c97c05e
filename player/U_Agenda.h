#pragma once
// The player's day on its own: today's blocks, the tasks of every minute and every hour,
// the windows of automatic operation, the manual-advance windows, the flag files "nfng.txt"
// and "Txt/New.rot", the day-preparation program and the noon clean-up of yesterday's files.
// The engines that play (blocks, music list, pauses) are reached through hooks; the on/off of
// automatic operation is kept in the block engine (TBlocos::ModoAutomatico) and the status
// text in its state.
#include "player/U_Blocos.h"
#include "player/U_ListaAutomatica.h"
#include "player/UDM1.h"

#include <QDateTime>
#include <functional>

class TAgenda {
public:
    TAgenda(TDM1& dm, QString pastaPrograma, TBlocos& blocos, TListaAutomatica& lista);

    bool BreakPendente = false;
    // Where the pending-block flag lives: the player points it at the one flag the block engine
    // and the music list share; on its own the schedule keeps it in BreakPendente.
    bool* pBreakPendente = &BreakPendente;
    bool PreparaDiaExecutado = false;
    QString HoraAtual;
    int QtdeTextosAvulsos = 0;
    // The three block lists are enabled when today has blocks.
    bool LBBreakHabilitado = false, LBBreakRoteiroHabilitado = false, LBBreakTextoHabilitado = false;

    // --- hooks set by the window and the playing engines ---------------------------
    std::function<bool()> SBPlayComercialEnabled;   // no block is playing
    std::function<bool()> SBPlayAreaEnabled;        // the music list is not playing
    std::function<bool()> SBPlayMusicaEnabled;
    std::function<bool()> SBPlayVinhetasEnabled;
    std::function<void()> SBFadeOutArea, SBFadeOutMusica, SBStopVinhetas, SBStopComercial;
    std::function<void()> SBPlayAreaClick;          // start the music list from its current row
    std::function<bool()> TimerPausaAtivo;
    std::function<void()> IniciaPausa;              // the pause start sequence
    std::function<void()> AtualizaData;             // the date in words
    std::function<bool()> AbaExecucaoVisivel;       // the on-air tab is showing
    std::function<void()> FocaLBBreak;              // focus the block list when it can take it
    std::function<bool()> AbaTextosAvulsosVisivel;
    std::function<int()> ContaTextosAvulsos;
    std::function<void()> PiscaTextosAvulsos;       // the loose-texts tab blinks
    std::function<void()> Termina;                  // end the program
    // Runs the day-preparation program and waits for it (keeping the window alive); the default
    // runs the command configured in Tavro.ini.
    std::function<void()> ExecutaPreparaDia;

    void CarregaBreaksDoDia();
    void RecarregaBreaks();
    void VerificaProgAuto();
    // False when no block was left and automatic operation ended.
    bool AtivaModoAutomatico(const QString& hora);
    void EncerraModoAutomatico();
    void ExcluiProgAuto(const QString& horaInicial, const QString& horaFinal, const QDateTime& dataInicial,
                        const QDateTime& dataFinal);
    bool AvancoManualAtivo();
    // Deletes the files of `pasta` whose names match `mascara` (without regard to case).
    static void ExcluiArquivos(const QString& pasta, const QString& mascara);

    void dxfClock4MinuteChange();
    void dxfClock4HourChange();

private:
    void abreListaBlocos(Dataset& ds);
    // Stops the single song, the jingle and the block where each is playing.
    void paraDecks();
    QString agoraHHMM() const;
    bool jogando(const std::function<bool()>& playEnabled) const { return playEnabled && !playEnabled(); }
    bool pausaAtiva() const { return TimerPausaAtivo && TimerPausaAtivo(); }

    TDM1& dm_;
    QString pasta_;
    TBlocos& blocos_;
    TListaAutomatica& lista_;
};
