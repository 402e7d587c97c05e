#pragma once
// The music list ("Área"): TB_AREA played on two alternating decks between break blocks. The
// next row is loaded on the other deck and armed on the exact frame of the mix point; rows
// without audio are passed over; the stop row stops the list, a "HORA CERTA" row hands over to
// the time call; the end of the list goes idle or starts again (repeat, shuffle, automatic
// operation); a block that fell due while a song played starts on that song's mix frame. Its own
// state is published read-only in `estado`; whether the list is on air or idle and its row on
// air are the on-air state's. What it asks of the window and of the other engines goes out as
// signals. Lives on the player's thread.
#include "platform/audio/Deck.h"
#include "platform/audio/Output.h"
#include "platform/clock/Clock.h"
#include "platform/fs/PathMap.h"
#include "player/engine/UDM1.h"
#include "player/engine/U_Decks.h"
#include "player/engine/U_EstadoNoAr.h"
#include "player/engine/U_Registro.h"
#include "shared/MediaPaths.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>


struct EstadoArea {
    // The modes and the buttons' states; whether the list is on air or idle is the on-air
    // state's.
    bool SBMixaAreaHabilitado = true;
    bool SBLoopAreaFoco = false;
    bool Shuffle = false;
    bool Repeat = false;
    bool Rodando = false;               // a deck runs (not paused by the small pause button)

    // Display.
    int ProgressArea1 = 0;
    int TBProgressArea = 0;
    QString MEArea = QStringLiteral("00:00");
    bool ContadorDecorrido = false;     // PStatusTempoArea "+"
    bool PProgressAreaVisivel = false;  // "Progressão" (slider) instead of "Porcentagem" (gauge)
    bool ArrastandoProgresso = false;
    bool DestaqueAreaApagado = false;

    // The row the engine's list stands on (0 past its end): the announcer's list follows it.
    int CodigoCursor = 0;
    // The item on air (its row: the on-air state's CodigoAreaAtual).
    QString TipoItemArea;
    QString AreaMusicaNome, AreaMusicaInterprete, AreaMusicaCompositor;
    int AreaMusicaCodigo = 0;
    bool MusicaRegistrada = true;

    // Engine fields.
    int DeckAreaFade = 0;
    bool PararAposFadeArea = false;
    std::optional<QStringList> ListaSorteados; // only while shuffle is on
    int IndiceSorteado = 0;
    bool AberturaAreaPendente = false;
    bool ForcaPlayArea = false;
};

class TArea : public QObject {
    Q_OBJECT
public:
    TArea(TDM1& dm, TEstadoNoAr& noAr, TRegistro& registro, tavro::clock::Clock& relogio,
          tavro::audio::Output* saida, MediaPaths caminhos, tavro::fs::PathMap mapa, QObject* parent = nullptr);

    // Read-only outside this class.
    EstadoArea estado;

    TParDecks Area;          // AM_Area1/AM_Area2 with TimerArea1/TimerArea2
    TFadeDeck MixaArea;      // TimerMixaArea
    TDeckSeguido LoopArea;   // AM_LoopArea with TimerLoopArea
    tavro::audio::Deck& AM_Area1() { return Area[1].deck; }
    tavro::audio::Deck& AM_Area2() { return Area[2].deck; }
    tavro::clock::Timer* TimerArea1() { return Area[1].Seguidor; }
    tavro::clock::Timer* TimerArea2() { return Area[2].Seguidor; }

    // The random source of the shuffle (a test may seed its own): a number in 0 .. n-1. The
    // default is reseeded from the clock at every draw.
    std::function<int(int n)> Aleatorio;

    // The list is playing (its play button disabled).
    bool Tocando() const { return !noAr_.AreaOciosa; }
    bool TemLinhas() const;
    // The name of the current row ("" when the list is empty).
    QString NomeLinha() const;
    // The cursor one row on.
    void AvancaLinha();

    void SBPlayAreaClick();
    // The announcer put the list's cursor on a row (by its key) / the day puts it on the first:
    // the list goes on from there.
    void SelecionaLinha(int codigo);
    void SelecionaPrimeira();
    void ProximoArea(int deck);
    int SorteiaItemArea();
    void SBStopAreaClick();
    void SBFadeOutAreaClick();
    // The fade-out the scheduler asks for when a block falls due: the stop at its end keeps
    // automatic operation, so that the list comes back after the block.
    void FadeOutAgendado();
    void SBMixaAreaClick();
    void TocarAreaExecute();
    void SBLoopAreaClick();
    void SBShuffleClick();
    void SBRepeatClick();
    void SBPausePequenoClick();
    // Shift+F4: the item on air is skipped, the list goes on with the row after it.
    void StopTrilhaExecute();
    // The block ended in automatic operation: the list goes on after the row it played last.
    void IniciaDepoisDoAtual();

    // The slider and the progress menu.
    void TBProgressAreaTrack();
    void TBProgressAreaTrackEnd(int posicao);
    void Progresso1Click(); // "Porcentagem"
    // The counter shows the time played (else the time left).
    void MostraDecorrido(bool decorrido);
    void Progresso2Click(); // "Progressão"

    // A time call that stands for a list row: it started (the cursor moves past the row), it
    // found no file (the list goes on), it ended (`variante`: after a combined file). Each does
    // nothing unless the list plays and the call is the list's.
    void HoraCertaIniciada();
    void HoraCertaSemArquivo();
    void RetomaDepoisDaHoraCerta(bool variante);

    // The rows changed under the engine: a plan armed for the next row is dropped.
    void LinhasAlteradas();
    // The list was replaced by a loaded play list: no row of it is on air any more.
    void ListaSubstituida();
    // The list's decks go down under a jingle, and back (a deck the list's fade takes down
    // stays with its fade).
    void AbaixaVolume();
    void RestauraVolume();
    // The block's first item armed over this list's mix point started: the list hands over.
    void BlocoArmadoIniciou();

    // Open handlers and follower ticks.
    void AM_AreaOpenComplete(int deck);
    void TimerAreaTimer(int deck);
    void AM_LoopAreaOpenComplete();
    void TimerLoopAreaTimer();

    // The overlap of the item on air (CalculaMixagem "A"), in seconds.
    double TempoMixagem() const;

signals:
    void EstadoMudou();
    // To the window.
    void FocaGrade();           // the list's grid when its panel shows, else PFoco
    void RepintaGrade();
    // To the other engines.
    void SBPlayHoraClick();     // the time call
    // The block due: its first item armed on `fonte`'s frame `mix` seconds before its end (the
    // block engine answers in the on-air state's BlocoArmadoSobreArea), or that arm dropped.
    void ArmaBlocoSobre(tavro::audio::Deck* fonte, double mix);
    void CancelaBlocoArmado();
    void ContinuaBloco();       // the block goes on with its next item
    void ParaBloco();           // the block's stop button
    void AvancaBreak();         // the block list to the next block
    void MudaEstadoBloco(ModoBloco estadoBloco);
    void RetomaBloco();         // a block on air that has not started its item goes on
    // What is on air and what comes next, for the station's web site: title, interpreter, then
    // the next item's interpreter and title.
    void AtualizaWeb(const QString& musica, const QString& interprete, const QString& proximoInterprete,
                     const QString& proximaMusica);
    // To the window: a row's duration was learned and stored.
    void DuracaoGravada();

private:
    // The engine plays from a list of its own over TB_AREA, opened at its first use standing on
    // the row the announcer's list stands on; the announcer's moves come as SelecionaLinha; read
    // again when the rows change.
    void sincronizaComLista() const;
    // Stands the list past its last row (fim), else on the row of `codigo`, else (0 or gone) on
    // its first row.
    void posicionaLista(bool fim, int codigo) const;
    void garanteLista() const;
    void tocaArea();
    bool playAreaAutomatico() const;  // the window of automatic operation asks for the list
    bool avancoManualAtivo() const;   // a manual-advance window holds now
    // The stop; `saiDoAutomatico`: the announcer's stop, which ends automatic operation.
    void para(bool saiDoAutomatico);
    bool fadeAgendado_ = false;
    // The end of the list starts it again (shuffle, repeat, automatic operation with music).
    bool reiniciaNoFim() const;
    // One follower tick of a deck on the list's display: animation, gauge, counter, slider;
    // gives the overlap in force.
    double segue(const tavro::audio::Deck& d);
    // Display reset, timer off, animation stopped, the list marked off air.
    void foraDoAr(tavro::clock::Timer* t, bool playHabilitado);
    QString cfg(const char* campo) const;
    void mudou();
    void foca();
    void repinta();
    void mensagem(const QString& texto);
    void animaNoAr();
    void paraAnimacaoNoAr();
    void zeraDisplay();
    void ocioso(tavro::clock::Timer* t);
    void horaCertaDaLista(tavro::clock::Timer* t);
    void horaCertaAoBloco(tavro::clock::Timer* t);
    void registraMusica();
    void noMix(int deck);
    void planeja(int deck, double mix);
    bool entrega(int para, const QString& caminho);
    bool localizaAtual();
    std::optional<QString> arquivoLinha() const;
    std::optional<QString> arquivoDe(const QString& tipo, const QString& drive, const QString& disp,
                                     const QString& ext, const QString& nomeCompleto) const;
    QString campo(const char* nome) const;
    int linhaDoCodigo(int codigo);
    QVariant valor(int linha, const char* nome);
    void avisaWeb(int deck, int linha);

    TDM1& dm_;
    TEstadoNoAr& noAr_;
    mutable tavro::db::Dataset lista_;
    TRegistro& registro_;
    tavro::clock::Clock& relogio_;
    MediaPaths caminhos_;
    tavro::fs::PathMap mapa_;
    std::optional<int> sorteado_; // drawn ahead by the plan, taken by the advance
    bool blocoArmado_ = false;    // the block's first item is armed over this list's mix point
};
