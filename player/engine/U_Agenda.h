#pragma once
// The player's day on its own: today's blocks, the tasks of every minute and every hour,
// the windows of automatic operation, the manual-advance windows, the flag files "nfng.txt"
// and "Txt/New.rot", the day-preparation program and the noon clean-up of yesterday's files.
// What the day asks of the engines that play (blocks, music list, hand-fired decks, pauses)
// goes out as signals that the nucleus connects; what it reads of them (is a block or the
// list playing, a pause running) and the operating mode and status text are in the on-air
// state. Lives on the player's thread.
#include "player/engine/U_EstadoNoAr.h"
#include "player/engine/UDM1.h"

#include <QDateTime>
#include <QObject>

// A manual-advance window holds at `agora` (TB_AvancoManual, by time and weekday).
bool AvancoManualAtivoEm(tavro::db::Database& db, const QDateTime& agora);

class TAgenda : public QObject {
    Q_OBJECT
public:
    TAgenda(TDM1& dm, TEstadoNoAr& noAr, QString pastaPrograma, QObject* parent = nullptr);

    bool PreparaDiaExecutado = false;
    QString HoraAtual;
    // The three block lists are enabled when today has blocks.
    bool LBBreakHabilitado = false, LBBreakRoteiroHabilitado = false, LBBreakTextoHabilitado = false;

    void CarregaBreaksDoDia();
    // The day's lists read again, the block list standing on the first block whose time has not
    // passed and loading none of the blocks it passes (a block long past never airs hours late,
    // nor has its rundown taken up); false when there is none (the list stands past its end).
    bool CarregaBreaksPorVir();
    void RecarregaBreaks();
    void VerificaProgAuto();
    // Stands the block list on the first block not passed (loading only that one) and starts
    // it when due, else plays the music list when the window has music between the blocks (also
    // when no block is left today). False when no block was left and automatic operation ended.
    bool AtivaModoAutomatico(const QString& hora);
    void EncerraModoAutomatico();
    void ExcluiProgAuto(const QString& horaInicial, const QString& horaFinal, const QDateTime& dataInicial,
                        const QDateTime& dataFinal);
    bool AvancoManualAtivo();
    // Deletes the files of `pasta` whose names match `mascara` (without regard to case).
    static void ExcluiArquivos(const QString& pasta, const QString& mascara);

    void dxfClock4MinuteChange();
    void dxfClock4HourChange();

signals:
    // Requests to the engines that play.
    void SBFadeOutArea();
    void SBFadeOutMusica();
    void SBStopVinhetas();   // the jingle decks stop where they play
    void SBStopComercial();
    void PrimeiraLinhaArea(); // the music list's cursor to its first row
    void SBPlayAreaClick();  // start the music list from its current row
    void IniciaPausa();      // the pause start sequence
    void CarregaListaAutomatica();
    void BAtivaBreak();      // the block under the block list's cursor is loaded
    void SelecionaBreak();   // the block list moved: the block under it is loaded
    // To the window.
    void AtualizaData();     // the date in words
    void FocaLBBreak();      // focus the block list when it can take it
    void VerificaTextosAvulsos(); // the minute's look at the loose-texts folder
    void Mensagem(const QString& texto); // a box the announcer must see
    void Termina();          // end the program
    // Runs the day-preparation program and waits for it (the program connects it; unconnected,
    // the day goes on without it).
    void ExecutaPreparaDia();

private:
    void preparaListaBlocos(Dataset& ds); // today's blocks, the statement set, not run
    void abreListaBlocos(Dataset& ds);
    // Stops the single song, the jingle and the block where each is playing.
    void paraDecks();
    // Automatic operation on the music list: the other decks stop and the list plays from its
    // first row unless it plays already.
    void tocaLista();
    QString agoraHHMM() const;
    // Midnight came: today's blocks are loaded as soon as no block plays.
    bool cargaDoDiaPendente_ = false;
    // The day whose blocks the lists were loaded for, or whose midnight step has run.
    QDate diaDaAgenda_;

    TDM1& dm_;
    TEstadoNoAr& noAr_;
    QString pasta_;
};
