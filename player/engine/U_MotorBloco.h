#pragma once
// The block engine: plays the loaded break block item by item on the two block decks, hands
// over at each mix point (the next item armed on the exact frame), deletes what aired, shows
// live texts and read-out complements and waits for the announcer's pause key, puts time calls
// and jingle crosses between items, stops, and ends the block. Its own state (block mode,
// button marks, gauge, counter, texts) is published read-only in `estado`; whether a block is
// on air, the status line, the notice and the pending block are the on-air state's. What it asks
// of the other engines and of the window goes out as signals. Lives on the player's thread.
#include "platform/audio/Deck.h"
#include "platform/audio/Output.h"
#include "platform/clock/Clock.h"
#include "player/engine/UDM1.h"
#include "player/engine/U_Blocos.h"
#include "player/engine/U_Decks.h"
#include "player/engine/U_EstadoNoAr.h"
#include "player/engine/U_Registro.h"
#include "shared/MediaPaths.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

struct EstadoMotorBloco {

    // Button run states (on air, paused, the block mode and an armed jingle cross are the
    // on-air state's).
    bool SBLoopComercialFoco = false;          // the block loop is on
    bool LBBreakHabilitado = true;
    bool PFundoComercialVisivel = true;

    // Display of the block deck on air.
    int ProgressComercial = 0;
    QString MEComercial = QStringLiteral("00:00");
    bool ContadorDecorrido = false;            // PStatusTempoComercial "+": elapsed time

    // Complement panel and live-text tab.
    bool PanelRabichoVisivel = false;
    int PanelRabichoAltura = 0;
    QStringList TextoRabicho;
    QString ME_TituloTexto;
    QStringList Textos;
    int TextosMostrados = 0;                   // live texts brought up so far (each one counts)

    // Engine fields.
    bool JanelaBreakFechada = false;
    bool ItemBlocoDescartado = false;
    bool VinhetaDisparaBloco = false;
    bool MusicaRegistrada = false;
    QString TipoItemBloco;
    QString TipoItemComercial;
    QString TipoItemArea;
    int DeckComercialFade = 0;
    double TempoMixagem = 0;
    QString BlocoMusicaNome, BlocoMusicaInterprete, BlocoMusicaCompositor;
    int BlocoMusicaCodigo = 0;
};

class TMotorBloco : public QObject {
    Q_OBJECT
public:
    TMotorBloco(TDM1& dm, TEstadoNoAr& noAr, QString pastaPrograma, TRegistro& registro, tavro::clock::Clock& relogio,
                tavro::audio::Output* saida, MediaPaths caminhos, QObject* parent = nullptr);
    ~TMotorBloco() override;

    // Read-only outside this class.
    EstadoMotorBloco estado;

    // AM_Comercial1/AM_Comercial2 with TimerComercial1/TimerComercial2.
    TParDecks Comercial;
    tavro::audio::Deck& AM_Comercial1() { return Comercial[1].deck; }
    tavro::audio::Deck& AM_Comercial2() { return Comercial[2].deck; }
    tavro::clock::Timer* TimerComercial1() { return Comercial[1].Seguidor; }
    tavro::clock::Timer* TimerComercial2() { return Comercial[2].Seguidor; }
    TFadeDeck MixaComercial;                 // TimerMixaComercial
    TDeckSeguido LoopComercial;              // AM_LoopComercial with TimerLoopComercial: the block loop
    tavro::clock::Timer* TimerRabicho1;
    tavro::clock::Timer* TimerRabicho2;
    int LarguraBarra = 704; // width of the title bar: 703 the small layout, 704 or more the large

    ConfigMixagem Mixagem() const;
    void CalculaMixagem(const QString& lista);

    // The block.
    void SBPlayComercialClick();
    void IniciaBloco(int deck);
    void SBPlayComercial2Click();
    // The block's own time call ended: the block goes on, unless it waits for that call no more
    // (stopped meanwhile, another block started in its place).
    void HoraCertaTerminou();
    void ProximoComercial(int deck);
    void SBStopComercialClick();
    // The block part of the Enter key: the next item starts, the one on air fades out.
    void EnterBloco();

    // The jingle cross (the jingle list's current row between two items, or starting the block).
    void SBPlayVinhetaComercialClick();
    // The jingle decks stopped / the jingle reached its end: a cross armed or a block the jingle
    // was to start is settled.
    void VinhetasParadas();
    void VinhetaTerminou();
    // The music list stopped under a block on air that has not started its item: it goes on.
    void RetomaSeParado();
    // The block due: its first item armed on deck 1 to start on the frame where `fonte` (a music
    // list deck) reaches its length minus `mix`; the on-air state's BlocoArmadoSobreArea tells
    // whether it was armed. CancelaArmeSobreArea drops that arm.
    void ArmaPrimeiroSobre(tavro::audio::Deck* fonte, double mix);
    void CancelaArmeSobreArea();
    // The block loop: the first item (a jingle) plays over and over on its own deck.
    void SBLoopComercialClick();
    void TocaLoopComercial(const QString& caminho);
    void ParaLoopComercial();
    void AM_LoopComercialOpenComplete();
    void TimerLoopComercialTimer();

    // The block pane gives the music list the whole column, and back (a block that goes on
    // shows it again).
    void AlternaPainelBloco();
    // The counter shows the time played (else the time left).
    void MostraDecorrido(bool decorrido);

    // The announcer.
    void SBPausaComercialClick();
    // Each block deck on air fades to silence on the clock (-200 every 100 ms, 2.5 s from full)
    // and stays silent; false when no block deck was on air.
    bool AbaixaBlocoNoAr();
    // A scheduled pause: the block decks on air fade out and the block stops after the item
    // on air. False when no block deck was on air (nothing is touched then).
    bool PausaAgendada();
    // The satellite's end cue taken: the block decks on air fade out and the block moves on no
    // further (no hand-over at a mix point, no item started, no continue) until
    // FinalizaPorSatelite ends it. False when no block deck was on air: nothing is held, the
    // cue may end the block at once.
    bool AbaixaParaFimSatelite();
    // The satellite's end cue: the block stops; the item a block deck was playing when the cue
    // came counts as aired and leaves the block (a block that was not playing loses nothing);
    // the next block of the day is loaded.
    void FinalizaPorSatelite();
    // The space bar; `buscaComFoco`: a search box or the loose-text memo has the focus.
    void BarraEspacoExecute(bool buscaComFoco);
    bool VerificaJanelaBreak();
    void AvancarBlocoExecute();
    void VoltarBlocoExecute();
    void AvancaBreak();

    // Another routine sets the mode letter (time call "H", jingle cross "V", ...): a plan armed
    // for the next item is dropped. A time call or a jingle cross asked for while a live text or a
    // read-out complement is on screen comes after it is read: the text stays on screen, and the
    // block waits for its key.
    void MudaEstadoBloco(ModoBloco estadoBloco);
    // The rows of the block changed under the engine (insert, delete, reorder): the arm is dropped.
    void LinhasAlteradas();
    // Automatic operation began or ended. Begun without an operator while a block is on air: the
    // block's live texts are left out as a load would leave them (not shown, not logged, their
    // rows kept), a text on screen included, and a complement on screen closes: nobody is there
    // to press the key the block would wait for.
    void ModoOperacaoMudou();
    // The counter text changed: one second less on the block total while on air.
    void MEComercialChange();

    // The open handlers and follower ticks of the block decks.
    void AM_ComercialOpenComplete(int deck);
    void TimerComercialTimer(int deck);

signals:
    void EstadoMudou();
    // To the window.
    void FocaGrade();            // focus the block grid (or PFoco)
    void FocaListaBlocos();      // the on-air tab active, focus the block list
    void FocaVinhetas();         // the jingle grid (or PFoco)
    void RestauraJanela();       // restore and activate the window
    void RepintaGrade();
    void MostraTexto();          // a live text is up: its tab comes to the front
    void MostraExecucao();       // back to the on-air tab
    // To the other engines (the nucleus connects them).
    void CarregaListaAutomatica();
    void SBPlayHoraClick();               // the time call
    void FimSateliteSemSom();             // the block fell silent during the satellite's end cue fade
    void SBStopVinhetasClick();           // the jingle decks stop
    void TocaVinhetaSelecionada();        // the jingle list's current row plays on the jingle decks
    void TocaTrilhaTexto(const QString& caminho); // a live text's background track, looping on the jingle decks
    void EncerraModoAutomatico();
    void CarregaBreaksPorVir();           // the day's lists read again, on the first block to come
    void RecarregaBreaks();               // a new rundown announced: the day's blocks reloaded
    void BAtivaBreak();                   // the block under the block list's cursor is loaded
    void SelecionaBreak();                // the block list moved: the block under it is loaded
    void IniciaArea();                    // the music list goes on after the row it played last
    void AbreLinhaSatelite();
    void BlocoArmadoIniciou();            // the first item armed over the music list started
    void AtualizaWeb(const QString& musica, const QString& interprete, const QString& proximoInterprete,
                     const QString& proximaMusica);

private:
    enum class Carga { Ok, Falhou };
    // Automatic operation asks for the music list between blocks and the list has rows.
    bool areaAutomatica() const;
    bool automatico() const { return noAr_.Automatico(); }
    // The item on air plays (its follower runs, or its deck sounds before its open came).
    bool itemTocando();
    QString cfg(const char* campo) const;
    int cfgInt(const char* campo, int padrao) const;
    void mudou();
    void mostraMensagem(const QString& texto, bool temporaria);
    void nadaASerExecutado();
    void animaNoAr();
    void paraAnimacaoNoAr();
    void zeraContador();
    void mostraTotal();

    // The block on air is read from a list of the engine's own, loaded from the announcer's block
    // list (its statement and values) when the block starts from idle; false when that list holds
    // no block. listaVazia: the announcer's list holds no rows.
    bool carregaDaLista();
    bool listaVazia() const;
    // Rows of the block on air.
    bool temLinhas() const;
    QString campoLinha(const char* campo) const;
    int codigoLinha() const;
    void excluiLinha(int codigo);
    // The block on air read again from the database, standing on its first row (errors logged under `rotina`).
    void releBloco(const QString& rotina);
    void excluiPrimeira();
    // Passes over the current row (its file missing or unreadable) or the first row, leaving
    // an Erros.log record that names the block, the code and the file looked for.
    void descartaLinha();
    void descartaPrimeira();
    std::optional<QString> arquivoAudio() const; // the file of the current row, when it exists
    std::optional<QString> arquivoTexto(const QString& codigo) const;
    bool horaCerta() const;
    bool primeiraEh(QStringView tipo); // moves to the first row

    Carga carregaDeck(int deck, const QString& caminho);
    bool entrega(int para, int de, const QString& caminho);
    void planeja(int deck);
    void iniciaPrimeira(int deck, bool continua);
    void iniciaTextoVivo(int timerDeck);
    // Live texts are left out of the block now (automatic operation without an operator).
    bool textosOmitidos() const;
    // The block on air, and the announcer's list when it shows that block, read again without
    // live texts; false when that could not be done (the texts stay then).
    bool omiteTextos();
    // The live text on screen ends: `lido`, read (logged, its row deleted); else left out (its
    // row kept, already out of the list). What was asked for over it comes now, else the block
    // goes on.
    void encerraTexto(bool lido);
    void mostraComplemento();
    // A complement is on screen and the block waits on it (or will, at its spot's end).
    bool complementoNaTela() const;
    // The complement panel is up and not closing: a panel closing was answered by the key that
    // closed it, and nothing more is taken for it (a second key, a cross asked, the mode changed).
    bool complementoAberto() const;
    // The complement panel closes (its block ended or stopped).
    void fechaComplemento();
    // What the mode letter asks for at the end of an item (the jingle cross, the time call, the
    // pause); `seguidor`: the follow timer of the item that ended, when one ran.
    void depoisDoItem(tavro::clock::Timer* seguidor);
    void fimDeBloco1(int deck);
    void fimDeBloco2();
    void marcaBlocoTocado(bool apagaRoteiro);
    void tomaBlocoDasLinhas();
    void proximoBlocoAutomatico(bool segunda);
    // Automatic operation past the day's last block: the day's list read again (a block may have
    // come since) stands on the first block whose time has not passed, loading none of the
    // blocks it passes; false when there is none. A block long past never airs hours late.
    bool voltaAoBlocoPorVir();
    void registraMusica();
    void teclaPausa();
    void paraVinhetas();
    void timerRabicho1();
    void timerRabicho2();

    TDM1& dm_;
    TEstadoNoAr& noAr_;
    QString pasta_;
    tavro::db::Dataset bloco_;
    TRegistro& registro_;
    tavro::clock::Clock& relogio_;
    MediaPaths caminhos_;
    int codigoNoAr_[3] = {0, 0, 0};  // the row each block deck plays (by deck number)
    // The gauge shows the item on air (its first follower tick came); until then it still
    // shows the item before, and a song just opened must not be logged by that value.
    bool gaugeDoItem_ = false;
    int blocoNoAr_ = 0;              // BREAK_CODIGO of the block on air
    QString nomeBlocoNoAr_;
    int blocosVazios_ = 0;           // empty blocks met in a row in automatic operation
    std::unique_ptr<TFadeDeck> fadePausa_[3]; // a scheduled pause's fade, by deck number
    // A jingle cross or a time call asked for while a live text or a complement is on screen
    // ("C": none).
    ModoBloco cruzaDepoisDaLeitura_ = ModoBloco::Corrente;
    // The block's own time call or jingle cross plays between two items, and the other cross
    // asked for meanwhile ("C": none): it comes when the first one ends.
    bool emCruzamento_ = false;
    // The stop of a loop continues the block that was on air, not the one the list shows.
    bool continuaOMesmo_ = false;
    // The satellite's end cue was taken: the block holds still until it ends. The row a block
    // deck played then (0: none).
    bool fimPorSatelite_ = false;
    int linhaNoFimSatelite_ = 0;
    ModoBloco cruzaDepoisDoCruzamento_ = ModoBloco::Corrente;
};
