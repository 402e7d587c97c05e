#pragma once
// "Corvel - Player": a small borderless window in the style of a hardware player that plays
// MPEG and WAVE files one after another from a play list, with an LED display, two level
// meters, a spectrum, a position bar and a row of buttons. Time comes from the injected
// clock; the output is made by the injected factory (the offline output in tests).
#include "platform/audio/Analyser.h"
#include "platform/audio/Deck.h"
#include "platform/audio/Output.h"
#include "platform/audio/Tap.h"
#include "platform/clock/Clock.h"
#include "platform/fs/PathMap.h"
#include "standalone-player/ListaM3u.h"
#include "standalone-player/UPreferences.h"

#include <QPoint>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QMenu;
class QAction;
class QToolButton;
class TMedidor;

namespace tavro::avulso {

class TBarraPosicao;

struct AmbienteReprodutor {
    clock::Clock* relogio = nullptr;
    QString pastaPrograma;          // for the drive map of Windows paths in lists
    QString arquivoPreferencias;    // the settings file (INI)
    std::function<std::unique_ptr<audio::Output>(const PreferenciasSaida&)> abreSaida;
    std::function<QStringList()> nomesDispositivos;
    std::function<int(int)> sorteio; // the editor's shuffle (0..n-1); the clock seeds it when empty
    // Runs a modal dialog (tests answer it in place); exec() when empty.
    std::function<int(QDialog&)> executaDialogo;
    // Told each time a file starts playing (the display's file label) and when the list
    // stops at its end ("" then); for a station's own log.
    std::function<void(const QString&)> aoTocar;
};

// The settings file of the user: <config folder>/SwiftSoft/Vindorel.ini.
QString ArquivoPreferenciasPadrao();
// Latency of the output for buffers of 16-bit stereo at the rate.
double LatenciaDosBuffers(const PreferenciasSaida& p, int taxa);

class TfrmReprodutor : public QWidget {
    Q_OBJECT
public:
    TfrmReprodutor(AmbienteReprodutor ambiente, const QString& argumento = QString(), QWidget* parent = nullptr);
    ~TfrmReprodutor() override;

    // Window fields.
    QStringList ListaPlayer;
    QString NomeListaPlayer;
    int FaixaAtual = 0;
    bool AvancoAutomatico = false;
    bool Posicionando = false;
    qint64 TempoDecorrido = 0;
    PreferenciasSaida Preferencias;
    int Left = 0, Top = 0;

    // Display (read by tests as a user reads it).
    QLabel* lblArquivo = nullptr;
    QLabel* lblMinutos = nullptr;
    QLabel* lblSegundos = nullptr;
    QLabel* lblTaxa = nullptr;
    // The time digits' colon and the rate's unit: shown with the digits and the rate only.
    QLabel* lblPontos = nullptr;
    QLabel* lblKhz = nullptr;
    QLabel* lblBits = nullptr;
    QLabel* lblUnidadeBits = nullptr;
    QLabel* lblModo = nullptr;
    QLabel* lblCamada = nullptr;
    QLabel* imgEstado = nullptr;
    QLabel* imgFim = nullptr;
    TMedidor* MMLevel1 = nullptr;
    TMedidor* MMLevel2 = nullptr;
    TMedidor* MMSpectrum1 = nullptr;
    TBarraPosicao* Gauge = nullptr;
    QToolButton *btnPlay, *btnPause, *btnStop, *btnOpen, *btnPrev, *btnSkipL, *btnSkipR, *btnNext, *btnClose,
        *btnMenu, *btnIncVolume, *btnDecVolume, *btnPlayList;
    QMenu* PopupMenu = nullptr;
    QAction *Preferences1, *Play1, *Pause1, *Stop1, *Anterior1, *Proxima1, *Lista1;

    // Routines.
    bool AbreArquivoPlayer(const QString& f);
    bool AcrescentaArquivoPlayer(const QString& f);
    void SelecionaFaixaPlayer(int i);
    void AtualizaDisplayPlayer();
    void MostraTempoPlayer();
    void LerPreferenciasPlayer();
    void GravarPreferenciasPlayer();
    void AbreArgumento(const QString& arg);
    void ArquivosSoltos(const QStringList& arquivos);

    // Handlers.
    void btnPlayClick();
    void btnPauseClick();
    void btnStopClick();
    void btnOpenClick();
    void btnPrevClick();
    void btnNextClick();
    void btnSkipLClick();
    void btnSkipRClick();
    void btnIncVolumeClick() { mudaVolume(+5000); }
    void btnDecVolumeClick() { mudaVolume(-5000); }
    void btnMenuClick();
    void btnPlayListClick();
    void PreferencesClick();
    void GaugeMouseDown(int x);
    void AtualizaMenu();
    void HiTimerTimer();

    // The state the output is in.
    bool saidaAberta() const { return aberta_; }
    bool pausado() const;
    bool tocando() const { return aberta_ && !pausado(); }
    TipoAudio tipoAtual() const { return info_.tipo; }
    quint16 volumeEsquerdo() const { return volume_[0]; }
    quint16 volumeDireito() const { return volume_[1]; }
    void setVolumeDispositivo(quint16 esquerdo, quint16 direito);
    audio::Deck& deck() { return *deck_; }
    audio::Output& saida() { return *saida_; }
    const audio::Analyser& analisador() const { return *analisador_; }
    qint64 posicaoMs() const;
    qint64 duracaoMs() const;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void montaJanela();
    QToolButton* botao(const QString& nome, const QString& dica, int x, int y);
    void abreSaida();
    // The output's notifications.
    void saidaInicia();
    void saidaPausa();
    void saidaRetoma();
    void saidaPara();
    void aoParar();
    void posiciona(qint64 alvoMs);
    void mudaVolume(int passo);
    bool abreDialogo(QDialog& d);
    bool abreDialogoArquivo(QString& escolhido);
    void limpaArquivo();

    AmbienteReprodutor amb_;
    fs::PathMap mapa_;
    QString argumento_;
    bool argumentoUsado_ = false;
    audio::OutputTap tap_;
    std::unique_ptr<audio::Output> saida_;
    std::unique_ptr<audio::Deck> deck_;
    std::unique_ptr<audio::Analyser> analisador_;
    clock::Timer* HiTimer = nullptr;
    InfoAudio info_;
    bool aberta_ = false;
    qint64 ultimaPosicao_ = 0;  // the output's position at the last count (ms since the last flush)
    qint64 baseFlush_ = 0;      // the file's position at the last start or flush (ms)
    int ticks_ = 0;
    int minutosMostrados_ = -1, segundosMostrados_ = -1;
    quint16 volume_[2] = {65535, 65535};
    QPoint ancora_;
    bool arrastandoJanela_ = false;
};

} // namespace tavro::avulso
