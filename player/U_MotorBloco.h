#pragma once
// The block engine: plays the loaded break block item by item on the two block decks, hands
// over at each mix point (the next item armed on the exact frame), deletes what aired, shows
// live texts and read-out complements and waits for the announcer's pause key, puts time calls
// and jingle crosses between items, stops, and ends the block. The state the on-air tab shows
// (button marks, gauge, counter, texts) is kept in `estado`; the window mirrors it and lends the
// engine the few things it cannot do itself through `ganchos`.
#include "platform/audio/Deck.h"
#include "platform/audio/Output.h"
#include "platform/clock/Clock.h"
#include "player/UDM1.h"
#include "player/U_Blocos.h"
#include "player/U_Decks.h"
#include "player/U_Registro.h"
#include "shared/MediaPaths.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

struct EstadoMotorBloco {
    // What the engine must do at the end of the current item: "C" normal, "P" pause (requested
    // or reached) or complement on screen, "T" live text on screen, "H" time call due, "V" jingle
    // cross due.
    QString EstadoBloco = QStringLiteral("C");

    // Button run states (FocoPontilhado marks and enabled).
    bool SBPlayComercialFoco = false;          // the block is on air
    bool SBPlayComercialHabilitado = true;     // disabled while on air
    bool SBPausaComercialFoco = false;         // the block is paused
    bool SBLoopComercialFoco = false;          // the block loop is on
    bool SBPlayVinhetaComercialFoco = false;   // a jingle cross is armed
    bool SBPlayVinhetaComercialHabilitado = true;
    bool LBBreakHabilitado = true;
    bool PFundoComercialVisivel = true;

    // Display of the block deck on air.
    int ProgressComercial = 0;
    QString MEComercial = QStringLiteral("00:00");
    bool ContadorDecorrido = false;            // PStatusTempoComercial "+": elapsed time
    bool NoAr = false;                         // the on-air animation runs
    int PassoAnimacao = 0;

    // Message panel (hidden after 4 s when TimerMensagem shows it).
    QString PMensagem2;
    bool PMensagem2Visivel = false;

    // Complement panel and live-text tab.
    bool PanelRabichoVisivel = false;
    int PanelRabichoAltura = 0;
    QStringList TextoRabicho;
    QString ME_TituloTexto;
    QStringList Textos;
    QString AbaAtiva = QStringLiteral("TabExecucao"); // or "TabTexto"

    // Engine fields.
    bool JanelaBreakFechada = false;
    bool ItemBlocoDescartado = false;
    bool HoraCertaDaLista = false;
    bool VinhetaDisparaBloco = false;
    bool BreakPendente = false;
    bool MusicaRegistrada = false;
    QString TipoItemBloco;
    QString TipoItemComercial;
    QString TipoItemArea;
    int DeckComercialFade = 0;
    double TempoMixagem = 0;
    QString BlocoMusicaNome, BlocoMusicaInterprete, BlocoMusicaCompositor;
    int BlocoMusicaCodigo = 0;
};

// What the engine asks of the window and of the other engines. Each may be left empty.
struct GanchosMotorBloco {
    std::function<void()> EstadoMudou;                 // mirror `estado` on the widgets
    std::function<void()> FocaGrade;                   // focus the block grid (or PFoco)
    std::function<void()> FocaListaBlocos;             // TabExecucao active, focus LBBreak
    std::function<void()> RestauraJanela;              // restore and activate the window
    std::function<void()> RepintaGrade;
    std::function<void()> CarregaListaAutomatica;
    std::function<void()> SBPlayHoraClick;             // the time call
    std::function<void()> SBPlayVinhetaComercialClick; // the jingle of a jingle cross
    std::function<void()> SBStopVinhetasClick;         // default: the jingle decks stop
    std::function<void(const QString&)> TocaLoopComercial; // AM_LoopComercial takes over
    std::function<void()> ParaLoopComercial;
    std::function<void()> EncerraModoAutomatico;
    std::function<void()> CarregaBreaksDoDia;          // default: the block list to its first row
    std::function<bool()> AreaNoAr;                    // SBPlayArea marked
    std::function<bool()> AreaTemLinhas;
    std::function<void()> IniciaArea;                  // Área cursor after CodigoAreaAtual, SBPlayArea click
    std::function<bool()> PlayAreaAutomatico;          // PRA_PLAYAREA of the automatic window
    std::function<void()> AbreLinhaSatelite;           // uncheck CBLine
    std::function<void()> ParaEscuta;                  // TimerEscuta off
    std::function<void(const QString&, const QString&, const QString&, const QString&)> AtualizaWeb;
};

class TMotorBloco : public QObject {
    Q_OBJECT
public:
    TMotorBloco(TDM1& dm, TBlocos& blocos, TRegistro& registro, tavro::clock::Clock& relogio,
                tavro::audio::Output* saida, MediaPaths caminhos, QObject* parent = nullptr);
    ~TMotorBloco() override;

    EstadoMotorBloco estado;
    GanchosMotorBloco ganchos;

    // AM_Comercial1/AM_Comercial2 with TimerComercial1/TimerComercial2.
    TParDecks Comercial;
    tavro::audio::Deck& AM_Comercial1() { return Comercial[1].deck; }
    tavro::audio::Deck& AM_Comercial2() { return Comercial[2].deck; }
    tavro::clock::Timer* TimerComercial1() { return Comercial[1].Seguidor; }
    tavro::clock::Timer* TimerComercial2() { return Comercial[2].Seguidor; }
    TFadeDeck MixaComercial;                 // TimerMixaComercial
    // The jingle deck and its loop (AM_Vinheta, AM_Loop): background tracks of live texts. The
    // engine has its own pair until the owner lends the player's (SetVinhetas).
    TLoopDecks& Vinhetas() { return *vinhetas_; }
    void SetVinhetas(TLoopDecks* v) { vinhetas_ = v ? v : proprias_.get(); }
    tavro::clock::Timer* TimerMensagem;
    tavro::clock::Timer* TimerRabicho1;
    tavro::clock::Timer* TimerRabicho2;
    int LarguraBarra = 704; // width of the title bar: 703 the small layout, 704 or more the large

    ConfigMixagem Mixagem() const;
    void CalculaMixagem(const QString& lista);

    // The block.
    void SBPlayComercialClick();
    void IniciaBloco(int deck);
    void SBPlayComercial2Click();
    void ProximoComercial(int deck);
    void SBStopComercialClick();
    // The block part of the Enter key: the next item starts, the one on air fades out.
    void EnterBloco();

    // The announcer.
    void SBPausaComercialClick();
    // The space bar; `buscaComFoco`: a search box or the loose-text memo has the focus.
    void BarraEspacoExecute(bool buscaComFoco);
    bool VerificaJanelaBreak();
    void AvancarBlocoExecute();
    void VoltarBlocoExecute();
    void AvancaBreak();

    // Another routine sets the mode letter (time call "H", jingle cross "V", ...): a plan armed
    // for the next item is dropped.
    void MudaEstadoBloco(const QString& estadoBloco);
    // The rows of the block changed under the engine (insert, delete, reorder): the arm is dropped.
    void LinhasAlteradas();
    // A deck could not open its file and nobody caught it (the catch-all's deckFalhou): true
    // when the deck is a block deck, whose list then moves on.
    bool DeckFalhou(const QString& deck);
    // The counter text changed: one second less on the block total while on air.
    void MEComercialChange();

    // The open handlers and follower ticks of the block decks.
    void AM_ComercialOpenComplete(int deck);
    void TimerComercialTimer(int deck);

private:
    enum class Carga { Ok, Falhou };
    QString cfg(const char* campo) const;
    int cfgInt(const char* campo, int padrao) const;
    bool automatico() const { return blocos_.ModoAutomatico; }
    void mudou();
    void mostraMensagem(const QString& texto, bool temporaria);
    void nadaASerExecutado();
    void animaNoAr();
    void paraAnimacaoNoAr();
    void zeraContador();
    void mostraTotal();

    // Rows of the block dataset.
    bool temLinhas() const;
    QString campoLinha(const char* campo) const;
    int codigoLinha() const;
    void excluiLinha(int codigo);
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
    void mostraComplemento();
    void fimDeBloco1(int deck);
    void fimDeBloco2();
    void marcaBlocoTocado(bool apagaRoteiro);
    void proximoBlocoAutomatico(bool segunda);
    void registraMusica();
    void teclaPausa();
    void paraVinhetas();
    void timerRabicho1();
    void timerRabicho2();

    TDM1& dm_;
    TBlocos& blocos_;
    TRegistro& registro_;
    tavro::clock::Clock& relogio_;
    MediaPaths caminhos_;
    std::unique_ptr<TLoopDecks> proprias_;
    TLoopDecks* vinhetas_ = nullptr;
    int codigoNoAr_[3] = {0, 0, 0};  // the row each block deck plays (by deck number)
    // The gauge shows the item on air (its first follower tick came); until then it still
    // shows the item before, and a song just opened must not be logged by that value.
    bool gaugeDoItem_ = false;
    int blocoNoAr_ = 0;              // BREAK_CODIGO of the block on air
    QString nomeBlocoNoAr_;
    int blocosVazios_ = 0;           // empty blocks met in a row in automatic operation
};
