#pragma once
// The block editor's main window: the song and jingle panes with their audition players on
// the left, the button column, and the block of the programming date on the right, where the
// staff place songs and jingles around the spots the traffic system delivered.
//
// GUI thread only. The window owns its widgets, its two audition decks, the rescan probe and
// their timers, and the work area; the data of the blocks lives in TDM.
#include "platform/audio/Deck.h"
#include "platform/clock/Clock.h"
#include "platform/db/DatasetModel.h"
#include "programming/EditorBlocos/AreaTrabalho.h"
#include "programming/EditorBlocos/U_DM.h"
#include "platform/text/Duration.h"
#include "shared/BtnMetal_old.h"
#include "shared/DBGridCorvel.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QMenu>
#include <QProgressBar>
#include <QSlider>
#include <QSplitter>
#include <QTabWidget>
#include "shared/ListaPla.h"
#include "shared/MediaPaths.h"
#include <QToolButton>
#include <memory>

namespace tavro::audio {
class Output;
}

// A small panel that flips between "-" (sunken) and "+" (raised) when clicked.
class TPainelMaisMenos : public QLabel {
    Q_OBJECT
public:
    explicit TPainelMaisMenos(QWidget* parent = nullptr);
    bool Mais() const { return text() == u"+"; }
    void Alterna();
signals:
    void clicked();
protected:
    void mousePressEvent(QMouseEvent* e) override;
};

// The font colour of a block row by its kind; `padrao` for kinds without a colour of their own.
QColor CorLinhaComercial(const QString& tipo, const QString& cliente, const QColor& padrao);
// The font colour of a work-area row: songs and jingles as in the block, other kinds `padrao`.
QColor CorLinhaArea(const QString& tipo, const QString& nome, const QColor& padrao);

class TFPrincipal : public QMainWindow {
    Q_OBJECT
public:
    TFPrincipal(tavro::clock::Clock& relogio, tavro::audio::Output* saida, QWidget* parent = nullptr);
    ~TFPrincipal() override;

    // The launch word, before the data module exists; false: the refusal was shown, end now.
    bool FormCreate(const QStringList& argumentos);
    // Binds the panes, the block grid and the block list to the data module.
    void LigaDados(TDM& dm);
    // Shows the window centred on the screen, maximised on a screen larger than 800 x 600.
    void Mostra();

    // --- state ----------------------------------------------------------------------
    QString BlocoAtual;
    bool PrincipalPronto = false;
    QString OrigemArraste;          // "MUSICAS", "VINHETAS", "COMERCIAL", "AREA"
    int CodigoArraste = 0;
    bool AudicaoCatalogo = false;
    bool ArrastandoProgresso = false;

    // --- widgets --------------------------------------------------------------------
    QSplitter* SplitterPaineis;     // songs over jingles
    QSplitter* SplitterPrincipal;   // left part | page control
    QWidget* PainelMusicas;
    QWidget* PainelGridMusicas;
    QWidget* BarraGenero;
    QWidget* BarraInferiorMusicas;
    QWidget* PainelVinhetas;
    QWidget* PainelStatus;
    QComboBox* DBLGenero;
    QLabel* LabelGenero;
    TDBGridCorvel* DBGridMusicas;
    QLineEdit* MEBuscarMusicas;
    QToolButton* SBPlayMusica;
    QToolButton* SBStopMusica;
    QLabel* MEMusica;
    TPainelMaisMenos* PanelMaisMenos;
    QWidget* AreaProgresso;
    QProgressBar* ProgressMusica;
    QWidget* PProgressMusica;
    QSlider* TBProgressMusica;
    QToolButton* SBPausePequenoMusica;
    QMenu* PMProgressMusica;
    QAction* Progresso1;            // "Porcentagem"
    QAction* Progresso2;            // "Progressão"
    QMenu* PmMusicas;
    QAction *Faixa1, *Msica1, *Todos1, *FlashBack1, *MidiBack1, *Nova1, *Play1, *Stop1;
    TDBGridCorvel* DBGridVinhetas;
    QToolButton* SBPlayVinheta;
    QToolButton* SBStopVinheta;
    QLabel* MEVinheta;
    TPainelMaisMenos* Panel25;
    QLineEdit* MEBuscarVinhetas;
    QLabel* PMensagem;
    QWidget* ColunaBotoes;
    TBtnMetal_old* SBAplicaMusicas;
    TBtnMetal_old* SBReordenaRoteiro;
    TBtnMetal_old* SBAplicaVinhetas;
    TBtnMetal_old* BImprimir;
    QTabWidget* PageControl;
    QWidget* TabComercial;
    QWidget* TBArea;
    TDBGridCorvel* DBGridComercial;
    QMenu* PopupComercial;
    QAction* ocar1;                 // "Tocar"
    QDateEdit* MEDataProgramacao;
    QListView* LBBreak;
    QToolButton* SBCalculaProgramacao;
    QToolButton* SBAbrirProgramacao;
    QToolButton* SpeedButton3;
    QToolButton* SBSalvarProgramacao;
    QToolButton* SBCalculaBloco;
    QLineEdit* EdTotalBloco;
    QProgressBar* AnimaComercial;

    tavro::audio::Deck* AM_Musica;
    tavro::audio::Deck* AM_Vinheta;
    tavro::clock::Timer* TimerMusica;
    tavro::clock::Timer* TimerVinheta;

    // --- block view, import and editing ------------------------------------------------
    void FormShow();
    void MEDataProgramacaoCloseUp();
    void LBBreakClick();
    void SBAplicaMusicasClick();
    void SBAplicaVinhetasClick();
    void AplicaMusica();
    void AplicaVinheta();
    void AtualizaBlocos();
    // The row under `pos` (block grid viewport) becomes current.
    void SimulaClique(const QPoint& pos);
    void SpeedButton3Click();
    void DBGridCorvel2KeyDown(int key);
    void SBReordenaRoteiroClick();
    void DBGridComercialDragDrop(const QPoint& pos);
    void FormKeyDown(int key);
    void FormResize();

    // --- catalogue panes and audition --------------------------------------------------
    void MEBuscarMusicasChange();
    void Todos1Click();
    void FlashBack1Click();
    void MidiBack1Click();
    void Nova1Click();
    void Faixa1Click();
    void Msica1Click();
    void DBGridMusicasTitleClick(int coluna);
    void FiltraGenero();
    void MEBuscarVinhetasChange();
    void DBGridVinhetasTitleClick(int coluna);
    void SBPlayMusicaClick();
    void SBPlayVinhetaClick();
    void ocar1Click();
    void SBStopMusicaClick();
    void SBStopVinhetaClick();
    void TocaArquivo(const QString& drive, const QString& codigo, QWidget* origem, const QString& tipo,
                     const QString& extensao);
    void AM_MusicaOpenComplete(quint64 carga);
    void AM_VinhetaOpenComplete(quint64 carga);
    void TimerMusicaTimer();
    void TimerVinhetaTimer();
    void PanelMaisMenosClick();
    void Panel25Click();
    void Progresso1Click();
    void Progresso2Click();
    void TBProgressMusicaTrack();
    void TBProgressMusicaTrackEnd();
    void TBProgressMusicaChange(int valor);
    void SBPausePequenoMusicaClick();
    int ImagemPausaPequeno() const { return imagemPausa_; }

    // --- work area and list files --------------------------------------------------------
    TDataSetArea* DataSetArea;
    TDBGridCorvel* DBGridArea;
    QLineEdit* EdTotalBlocoArea;
    TBtnMetal_old* BtnMetal4;       // "Abrir"
    TBtnMetal_old* BtnMetal6;       // "Inserir"
    TBtnMetal_old* BtnMetal3;       // "Excluir"
    TBtnMetal_old* BtnMetal2;       // "Gravar"
    TBtnMetal_old* BtnMetal1;       // "Calcular"
    void VinculaAreaTrabalho();     // bind the work area to its file
    void AbreAreaTrabalho();        // open the work area and empty it
    void AplicaMusicaArea();
    void AplicaVinhetaArea();
    void ExcluiItemArea();
    void ReordenaArea();
    void TocaItemArea();
    void BtnMetal6Click();
    void DBGridAreaKeyDown(int key);
    void DBGridAreaDblClick();
    void DBGridAreaDragDrop(const QPoint& pos);
    void SBAbrirProgramacaoClick();
    void SBSalvarProgramacaoClick();
    // Writes the whole work area as a play list (atomically); false after the error was shown.
    bool GravaListaArea(const QString& arquivo);
    // The work area's rows as play-list lines; a code too long for its field gives nullopt
    // and the row in `erro`.
    std::optional<QList<ItemPla>> ItensArea(QString* erro) const;
    // Writes the work area to its file (the program's end).
    void FechaAreaTrabalho();

    // --- programmed-time report -----------------------------------------------------------
    void SBCalculaProgramacaoClick();
    void BImprimirClick();

    // --- duration rescan -------------------------------------------------------------------
    tavro::audio::Deck* AM_CalcBloco;
    tavro::clock::Timer* TimerContBloco;
    int SegundosCalculados = 0;
    tavro::text::Duration TempoCalculado;
    void SBCalculaBlocoClick();
    void TimerContBlocoTimer();
    void AM_CalcBlocoOpenComplete(quint64 carga);
    void CalculaBlocoClick();
    bool CalculandoBloco() const { return calculo_.ativo; }

    // The date the block view shows.
    QDate DataProgramacao() const;
    TDM* dm() const { return dm_; }

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void montaJanela();
    void montaPaineis(QWidget* esquerda);
    void montaBloco();
    void montaArea();
    void insereArea(bool musica);
    // Reads a play list into the work area: replacing it, or after its last row.
    void lePlaArea(bool substitui);
    // Ends a rescan: the block's measured rows stored, controls unlocked, probe and timer
    // idle. False when the rows could not be stored (the error was shown).
    bool encerraCalculo();
    // The rescan's current row: its audio file, kind and duration, and storing a duration.
    std::optional<MediaPath> arquivoCalculo() const;
    QString tipoCalculo() const;
    QString tempoCalculo() const;
    void gravaTempoCalculo(const QString& tempo);
    bool calculoNoFim() const;
    void proximaLinhaCalculo();
    void travaCalculo(bool travado);
    void ligaAcoes();
    void mensagem(const QString& texto);
    bool abaAreaVisivel() const;
    bool blocoTemLinha() const;
    // Loads the blocks of `dia` into Q_Break without opening any; true when there are some.
    bool carregaBlocos(const QDate& dia);
    void carregaItensBloco();
    void animacao(bool ligada);
    // Adds (+1) or removes (-1) an item's time to the block's duration and stores it. A time
    // that cannot be read leaves the total as it was: still stored, unless `falhaInterrompe`,
    // when nothing is stored and false comes back.
    bool ajustaDuracao(const QString& tempo, int sinal, bool falhaInterrompe);
    void gravaDuracaoBloco();
    void insereItem(bool musica);
    void iniciaArraste(QWidget* grade, const QString& origem);
    void desenhaComercial(TDBGridCorvel& g, QPainter& p, const QRect& r, const QModelIndex& i,
                          TDBGridCorvel::TGridDrawState s);
    void fimMusica();
    void fimVinheta();
    void mostraTempo(QLabel* caixa, tavro::audio::Deck* deck, bool mais);
    void imagemPausa(int imagem);
    void carregaGeneros();

    tavro::clock::Clock& relogio_;
    TDM* dm_ = nullptr;
    std::unique_ptr<tavro::db::DatasetModel> modeloMusicas_, modeloVinhetas_, modeloComercial_, modeloBreak_;
    bool mostrado_ = false;
    bool arrastando_ = false;
    QPoint inicioArraste_;
    int imagemPausa_ = 1;
    // What each player is auditioning: a catalogue row's duration is written to the key the
    // audition started from, whatever row is current when the file has opened.
    struct Audicao {
        bool catalogo = false;
        int chave = 0;
        QString nome;
    };
    Audicao audicaoMusica_, audicaoVinheta_;
    Audicao pedida_;   // set by the pane buttons just before TocaArquivo
    // The rescan under way: which list (fixed at its start) and which row of it.
    struct Calculo {
        bool ativo = false;
        bool area = false;
        int linha = 0;
        int total = 0;
        QStringList mantidas;   // rows whose measured length did not fit their field
    };
    Calculo calculo_;
    void abriuAudicao(tavro::audio::Deck* deck, const Audicao& a, const QString& tabela, QLabel* caixa,
                      tavro::clock::Timer* timer);
};
