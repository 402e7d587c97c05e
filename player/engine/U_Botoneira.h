#pragma once
// The cart wall's playing side: the buttons of one profile as the database holds them, and a
// chain of its own for every button that plays (a deck with its gain stage on the player's
// output); idle buttons hold none. Each button keeps its own state: its fade (the stage fader
// works per deck, so fading A and then starting B leaves B at full level while A ends), its
// loop, its time call (hour and minute taken once at its start, the minute part armed on the
// last frame of the hour part of that same button) and its progress. A chain the output
// cannot take is refused and the on-air decks go on untouched.
//
// The buttons are read by the engine's own statements, so nothing here ever moves the data
// module's Q_Botoneira cursor, which a modal editor may hold in edit. Stored paths (BT_ARQUIVO)
// resolve through the drive map only and never outside its roots.
//
// The window asks (ClicaBotao, TocaBotao) and shows (Tocando, Progresso); the layout arithmetic
// is here too, as plain functions. Timers are the player's clock's. Lives on the player's thread.
#include "platform/audio/Deck.h"
#include "platform/audio/Output.h"
#include "platform/audio/StageFader.h"
#include "platform/clock/Clock.h"
#include "shared/MediaPaths.h"

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class TDM1;

// The marker of a time-call button (a jingle named so, or an external file of that text).
inline const QString kHoraCertaBotao = QStringLiteral("HORA CERTA");

// One row of TB_BOTONEIRA with its audio source.
struct BotaoCarrinho {
    int codigo = 0;
    QString descricao;
    QString tipo;          // "E" external file, anything else a jingle of the catalogue
    int vinheta = 0;       // VIN_CODIGO
    QString arquivo;       // BT_ARQUIVO
    bool loop = false;     // BT_LOOP "S"
    QString atalho;        // BT_ATALHO ("" none)
    QString arquivoIcone;  // BT_ARQUIVOICONE
    int indiceIcone = 0;   // BT_INDEXICONE
    // The source in its Windows form: "C:\Comercial\<code>.<ext>", BT_ARQUIVO or "HORA CERTA";
    // "" when the jingle is no longer in the catalogue.
    QString fonte;
};

// The layout of a wall `largura` pixels wide for buttons of nominal side `tamanho`: at least
// one button a row, so a narrow wall (or a size of 0) divides by nothing.
struct LayoutBotoneira {
    int porLinha = 1;       // N = (W - 21) div S, at least 1
    int lado = 0;           // L = (W - 21) div N
    int larguraLegenda = 0; // characters of a caption line: L div 9
};
LayoutBotoneira CalculaLayout(int largura, int tamanho);
// Button i of a wall of N a row and side L.
QRect RetanguloBotao(int i, int porLinha, int lado);
// A playing button's gauge over its lower edge.
QRect RetanguloGauge(const QRect& botao);

// The files of a time call at hh:mm in the voice folder: the combined file, or the hour and
// the minute parts (".wav" before ".mp3"); each empty when missing.
struct ArquivosHoraCerta {
    std::optional<MediaPath> combinado, hora, minuto;
};
ArquivosHoraCerta BuscaArquivosHoraCerta(const MediaPaths& caminhos, const QString& voz, const QString& hh,
                                         const QString& mm);

class TBotoneira : public QObject {
    Q_OBJECT
public:
    TBotoneira(TDM1& dm, tavro::clock::Clock& relogio, tavro::audio::Output* saida, MediaPaths caminhos,
               tavro::fs::PathMap mapa, QObject* parent = nullptr);
    ~TBotoneira() override;

    // Reads the profile `perfil` and its buttons (by BT_CODIGO); every button playing stops.
    // A profile that does not exist gives no buttons and size 0.
    void Carrega(int perfil);
    // No profile: no buttons; every button playing stops.
    void Limpa();
    int Perfil() const { return perfil_; }
    int Tamanho() const { return tamanho_; }
    const QList<BotaoCarrinho>& Botoes() const { return botoes_; }

    // A click: a playing button fades out, an idle one starts.
    void ClicaBotao(int i);
    // Starts button i; false (nothing at all done) for a missing file, a jingle gone from the
    // catalogue or a chain the output cannot take. The file is opened on its deck's decode
    // thread: one that cannot be opened releases the button there, and nothing sounds.
    bool TocaBotao(int i);
    // Plays the time call on button i's chain ("c:\Comercial\Horas\Todos\": the combined file
    // of this minute, else the hour part and then the minute part); a call without files holds
    // its chain silent until it is clicked. False when the button plays already or no chain is free.
    bool TocaHoraBotao(int i);
    // Fades a playing button out (33 ticks of 30 ms from unity), then releases it.
    void FadeBotao(int i);
    // Every button stops at once.
    void ParaTodos();

    bool Tocando(int i) const;
    bool Fading(int i) const;
    // Position over length of what the button plays now, 0 to 100.
    int Progresso(int i) const;
    // The deck of the button's chain (the one sounding now for a time call); nullptr when idle.
    tavro::audio::Deck* DeckDoBotao(int i) const;
    // How many buttons hold a chain.
    int Soando() const;
    // The button last started or last asked to fade.
    int BotaoAtual = -1;
    // The source of a button as a path of this machine; nullopt when it has none or it leaves
    // the roots.
    std::optional<QString> CaminhoLocal(const BotaoCarrinho& b) const;

    // Deletes a profile and its buttons in one transaction.
    void ExcluiPerfil(int perfil);

signals:
    void EstadoMudou();
    // Button i started or went idle.
    void BotaoMudou(int i);

private:
    struct Voz;
    std::unique_ptr<Voz> NovaVoz(int i);
    void TocaHora(int i, Voz& v);
    void FimBotao(int i, tavro::audio::Deck* deck);
    void Libera(int i);
    int IndiceDoDeck(const tavro::audio::Deck* deck) const;
    std::unique_ptr<tavro::audio::Deck> NovoDeck(int i, const char* papel);

    TDM1& dm_;
    tavro::clock::Clock& relogio_;
    tavro::audio::Output* saida_;
    MediaPaths caminhos_;
    tavro::fs::PathMap mapa_;
    tavro::audio::StageFader fader_;
    int perfil_ = 0;
    int tamanho_ = 0;
    QList<BotaoCarrinho> botoes_;
    std::vector<std::unique_ptr<Voz>> vozes_;
    std::vector<std::unique_ptr<tavro::audio::Deck>> descartados_;
    // One chain made ahead for the next start (no button's: idle buttons hold none).
    std::unique_ptr<tavro::audio::Deck> reserva_;
    bool arrumacaoPendente_ = false;
    void Arruma();
    void PreparaReserva();
};
