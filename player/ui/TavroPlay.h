#pragma once
// The player's main window: the title bar, the seven tabs, the start-up and close handlers, the
// status line, the on-air animation and the deck counters. Other parts of the player add their
// handlers to this class, each in a file of its own.
//
// The window takes the player's nucleus in its constructor (it must outlive the window): the
// buttons, lists and keys call the engines' handlers, and one presenter per panel
// (Apresentadores.h) shows the engines' state on the widgets whenever the nucleus announces a
// change. Every connection to the engines has the window as its context, so it goes with it.
//
// Files: TavroPlay.cpp (create, show, close, window buttons), TavroPlayLayout.cpp (widgets,
// tabs, the 800 and 1024 layouts), TavroPlayLetreiro.cpp (status line, animation, counters,
// date in words), TavroPlayControles.cpp (small controls), TavroPlayBlocos.cpp (the block's
// handlers), TavroPlayArea.cpp (the music list's, the single-song, jingle and loop decks' and
// the time call's handlers), TavroPlayMenus.cpp, TavroPlayGrades.cpp and PinturaGrade.cpp (the
// grids and their painting), TavroPlayBusca.cpp (the catalogue searches), TavroPlayEdicao.cpp,
// TavroPlayArraste.cpp and TavroPlayRoteiro.cpp (list editing, drag and drop, the rundown tab),
// TavroPlayTextos.cpp (the live-text and loose-texts tabs), TavroPlayConfiguracao.cpp (the
// settings tab, the devices, the genre lookups and the song list's columns), TavroPlayEscuta.cpp
// (the pre-listen), TavroPlayPausas.cpp, TavroPlaySatelite.cpp, TavroPlayExclusivo.cpp,
// TavroPlayBotoneira.cpp and TavroPlayPerfilVinhetas.cpp (the cart wall, jingle profiles),
// TavroPlayListas.cpp (play lists, side windows, duration calculators), TavroPlayMateriais.cpp
// and TavroPlayOuvintes.cpp (the commercials list, listener requests).
#include "player/ui/DeckDoPlayer.h"
#include "player/ui/PinturaGrade.h"
#include "player/engine/U_BuscaCatalogo.h"
#include "player/ui/Apresentadores.h"
#include "player/ui/TavroPlayControles.h"
#include "player/ui/TavroPlayEstado.h"
#include "player/ui/TavroPlayRotinas.h"
#include "platform/clock/Clock.h"
#include "platform/lockdown/Lockdown.h"
#include "player/engine/UDM1.h"
#include "platform/skin/SkinData.h"

#include <QDateTime>
#include <QMainWindow>
#include <functional>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class TMedidor;
namespace tavro::audio {
class Analyser;
}
class BotaoCor;
class QMimeData;
class QDropEvent;
class QBoxLayout;
class QCheckBox;
class QLabel;
class QRadioButton;
class QSpinBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QMenu;
class QFrame;
class QLineEdit;
class QListView;
class QListWidget;
class QProgressBar;
class QSlider;
class QTabWidget;
class QTextEdit;
class QTimer;
class QToolButton;
class TDBGridCorvel;
class TNucleoPlayer;
class TFrm_Ouvintes;
class TFrmMateriais;
class TF_Data;
class TJanelaLateral;
namespace tavro::db {
class DatasetModel;
}
namespace tavro::app {
class KeyDispatcher;
}

class TfrmPrincipal : public QMainWindow, public TPrincipalCampos, public TavroPlayUnidade {
    Q_OBJECT
public:
    // Builds the window over the nucleus and runs FormCreate. The data module has opened its
    // lists already.
    explicit TfrmPrincipal(TNucleoPlayer& nucleo, QWidget* parent = nullptr);
    ~TfrmPrincipal() override;

    TNucleoPlayer& Nucleo;
    TDM1& DM1;
    // The program folder (Skin.ini, Skins, Icones, Videos ...).
    QString PastaPrograma;

    // "Now", from the program's clock (the data module's).
    QDateTime Agora() const { return DM1.now(); }

    // --- handlers -------------------------------------------------------------------
    void FormCreate();
    void FormShow();
    // True when the window may close (the questions answered "Sim" or not needed).
    bool FormClose();
    // "Sim" to the lock-down's close question: the computer is to be powered off once the
    // player has closed (ExecutaTavroPlay runs the station's command then).
    bool DesligarAoSair() const { return desligarAoSair_; }
    void FormResize();
    void BFecharClick();
    void BRestaurarClick();
    void BMinimizarClick();
    void YusoftGradientButton1Click();
    void MEDataExtensoClick();
    void AtualizarBlocos1Click();
    void TimerMessageTimer();
    void TimerLoopGlypsTimer();

    // --- routines other parts call ---------------------------------------------------
    void DataPorExtenso();
    void AnimaNoAr();
    void ParaAnimacaoNoAr();
    void DesenhaLetreiro();

    // The layout in force, from the caption's width.
    LayoutTela Layout() const;
    // Lock-down mode (CFG_EXCLUSIVO "S").
    bool ModoExclusivo() const;
    // Shows the window in its working shape: full screen in lock-down (maximised would leave the
    // desktop's panels in view), else maximised.
    void MostraMaximizada();
    // A text column of the settings row ("" when the row is missing).
    QString Configuracao(const QString& campo) const;
    // Every deck of the window, for the close question.
    QList<const DeckDoPlayer*> TodosOsDecks() const;

    // --- the engines' state on the widgets -----------------------------------------------
    // Every presenter shows what the engines publish now.
    void AtualizaTela();

    // --- block handlers (TavroPlayBlocos.cpp) -------------------------------------------
    void SBPlayComercialClick();
    void SBPlayComercial2Click();
    void SBStopComercialClick();
    void SBPausaComercialClick();
    void BAtivaBreakClick();
    void PStatusTempoComercialClick();
    // The block keys: space bar, F2, F3, Enter, Ctrl+F2.
    void BarraEspacoExecute();
    void AvancarBlocoExecute();
    void VoltarBlocoExecute();
    void EnterExecute();
    void StopComercialExecute();
    // The key guard: while the tabs are disabled (a scheduled pause) a key asks first and
    // does nothing.
    bool AcaoPermitida();

    // --- music list, single song, jingle, loops and time call (TavroPlayArea.cpp) ---------
    void SBPlayAreaClick();
    void SBStopAreaClick();
    void SBFadeOutAreaClick();
    void SBMixaAreaClick();
    void SBLoopAreaClick();
    void SBShuffleClick();
    void SBRepeatClick();
    void SBPausePequenoClick();
    void PStatusTempoAreaClick();
    void SBPlayMusicaClick();
    void SBStopMusicaClick();
    void SBFadeOutMusicaClick();
    void SBPausePequenoMusicaClick();
    void PStatusTempoMusicaClick();
    void SBPlayVinhetasClick();
    void SBStopVinhetasClick();
    void SBLoopVinhetasClick();
    void SBPlayVinhetaComercialClick();
    void PStatusTempoVinhetaClick();
    void SBLoopComercialClick();
    void SBPlayHoraClick();
    // The keys: F4, Shift+F4, Ctrl+F4, Ctrl+Shift+F4, F9, Ctrl+F9, F10, Ctrl+F10, Ctrl+Shift+F10.
    void TocarAreaExecute();
    void StopTrilhaExecute();
    void StopAreaExecute();
    void FadeAreaExecute();
    void TocarVinhetaExecute();
    void StopVinhetaExecute();
    void TocarMusicaExecute();
    void StopMusicaExecute();
    void FadeMusicaExecute();

    // --- pane enlarging, catalogues and the grids' menus (TavroPlayMenus.cpp) ------------
    void SBExpandirAreaClick();
    void SBExpandirMusicaClick();
    void BtnMetal8Click3();
    void SBExpandirComercialClick();
    void BMusicasClick();
    void BVinhetasClick();

    void LBBreakClick();

    // --- block routines (TavroPlayBlocos.cpp) ------------------------------------------
    void BuscaLocutor(const QString& bloco);
    void CarregaBreaksDoDia();
    void SelecionaBreakAtual();

    // --- grid painting (TavroPlayGrades.cpp) -------------------------------------------
    // Paints the grids by the row rule; made before the grids' models are set.
    std::unique_ptr<TPintorGrades> Pintor;
    void LigaPinturaGrades();

    // --- list editing (TavroPlayEdicao.cpp) --------------------------------------------
    QAction *InserirVinheta = nullptr, *InserirMusica = nullptr, *InserirVinhetaArea = nullptr,
            *InserirMusicaArea = nullptr, *InserirInicio = nullptr, *MoveUp = nullptr, *MoveDown = nullptr;
    void LigaEdicao();
    void InserirVinhetaExecute();
    void InserirMusicaExecute();
    void InserirVinhetaAreaExecute();
    void InserirMusicaAreaExecute();
    void InserirInicioExecute();
    void MoveUpExecute();
    void MoveDownExecute();
    void MoveLinha(int sentido);
    // The current song or jingle into the block after the row `apos` (-1: its current row) or at
    // its top, into the music list; false when nothing went in.
    bool InsereNoBloco(bool musica, bool noTopo, bool horaCertaSemArquivo, int apos = -1);
    bool InsereNaArea(bool musica, int apos = -1);
    void ExcluiItemBloco();
    // The music list's Delete key (`mesmoNoAr` false) and its popup's "Excluir" (true).
    void DBGridAreaExclui(bool mesmoNoAr);
    // The lists read again and standing on a row.
    void ReposicionaArea(int codigo);
    void ReposicionaBloco(int codigo);

    // --- catalogue searches (TavroPlayBusca.cpp) ---------------------------------------
    // The search state: category ("TODAS" ...), genre (0: every one), the jingle order ("SPOT",
    // "VINHETA"), a jingle profile open, the song boxes' text.
    QString CategoriaFiltro = QStringLiteral("TODAS");
    int CodigoGeneroFiltro = 0;
    QString OrdemVinhetas = QStringLiteral("SPOT");
    bool PerfilAberto = false;
    QString TextoBuscaMusicas;
    FiltroMusicas FiltroBusca() const;
    // The six search boxes: the on-air song box, the strip under the enlarged song pane, the
    // rundown tab's song box; the on-air, rundown and profile jingle boxes.
    QLineEdit *MEBuscarMusicas1 = nullptr, *MEBuscarMusicasExtendida = nullptr, *MEBuscarMusicas2 = nullptr,
              *MEBuscarVinhetas1 = nullptr, *MEBuscarVinhetas2 = nullptr, *MEBuscarVinhetas3 = nullptr;
    QFrame* PBuscaExtendida = nullptr;
    QList<QLineEdit*> CaixasBusca() const;
    void MEBuscarMusicas1Change(const QString& texto);
    void MEBuscarMusicas2Change(const QString& texto);
    void MEBuscarVinhetas1Change(const QString& texto);
    void MEBuscarVinhetas2Change(const QString& texto);
    void MEBuscarVinhetas3Change(const QString& texto);
    void DBGridMusicasTitleClick(const QString& campo);
    void DBGridVinhetasTitleClick(const QString& campo);
    // The popups' order ("FAIXA", "NOME", "INTERPRETE"; "SPOT", "VINHETA"), match position
    // (I, M, F, kept in CFG_BUSCAMUSICA) and category ("TODAS", "FLASH BACK" ...) items.
    void OrdenaMusicas(const QString& ordem);
    void OrdenaVinhetas(const QString& ordem);
    void PosicaoBusca(QChar modo);
    void FiltraCategoria(const QString& categoria);
    QAction *Faixa1 = nullptr, *Msica1 = nullptr, *Interprete1 = nullptr, *Spot1 = nullptr, *Vinheta1 = nullptr;
    QAction *Inicio1 = nullptr, *Meio1 = nullptr, *Fim1 = nullptr;
    QAction *Todos1 = nullptr, *FlashBack1 = nullptr, *MidiBack1 = nullptr, *Nova1 = nullptr;
    // The window's pane keys: Ctrl+C, Ctrl+V, Ctrl+A, Ctrl+M.
    QAction *AtalhoComercial = nullptr, *AtalhoVinheta = nullptr, *AtalhoArea = nullptr, *AtalhoMusica = nullptr;
    void LigaBusca();

    // --- drag and drop (TavroPlayArraste.cpp) ------------------------------------------
    // A drag's data: its source tag ("MUSICAS", "AREA", "MATERIAIS" ...) and the key it took.
    static QMimeData* DadosArraste(const QString& origem, int chave);
    static std::optional<std::pair<QString, int>> LeArraste(const QMimeData* dados);
    void LigaArraste();
    // Makes `grade` a drag source of `origem`: a drag carries the key `chave` answers for the
    // row pressed (none for 0), when `pode` (if given) allows it.
    static void FonteArraste(TDBGridCorvel* grade, const QString& origem, std::function<int(int linha)> chave,
                             std::function<bool(int chave)> pode = {});
    // The same with the key in the column `campo` of the row of `ds`.
    static void FonteArraste(TDBGridCorvel* grade, const QString& origem, const Dataset& ds, const char* campo);
    bool PodeArrastarDe(const QString& origem, int chave) const;
    // A drop event on a grid's viewport (position in viewport coordinates); false when it is not a drag of ours.
    bool SoltaEvento(TDBGridCorvel* alvo, QDropEvent* evento);
    // The drop of a drag (`origem`, `chave`) on row `linha` of `alvo` (-1: none); also the
    // commercials list's "Inserir" (origem "MATERIAIS", the block's current row).
    bool SoltaNaGrade(TDBGridCorvel* alvo, const QString& origem, int chave, int linha);

    // --- the popups' items, each in the file of its part --------------------------------
    void InformacoesMidia(const QString& lista);
    void AdicionarComercial1Click();
    void VisualizarTexto1Click(); // TavroPlayTextos.cpp
    void Escutar(const QString& lista);
    void AbrirLista1Click();
    void SalvarLista1Click();
    void InserirArquivoExterno1Click();
    void Calcular1Click();
    void AbrirSelecionada(const QString& lista);
    void AbrirTodas(const QString& lista);
    void CriarBotao(const QString& lista);
    void Intrpretes1Click();
    void ExibirColunas(int disposicao);
    // A listener request (TB_PEDIDOS key) dropped on the music list or the block after `apos`.
    bool SoltaPedido(int pedido, bool naArea, int apos);
    // --- the rundown tab (TavroPlayRoteiro.cpp; its edits in TavroPlayEdicao.cpp, its drops in
    // TavroPlayArraste.cpp) ---------------------------------------------------------------
    QLineEdit* EdTotalBloco = nullptr; // the picked block's total ("Tempo total do Bloco:")
    TBtnMetal_old *SBAplicarVinhetas = nullptr, *SBExcluiSelecionado = nullptr, *SBExcluiVinhetas = nullptr,
                  *SBExcluiMusicas = nullptr;
    void LigaRoteiro();
    // The tab shown: its block list empty until a block is picked.
    void TabRoteiroShow();
    void LBBreakRoteiroClick();
    // The current song or jingle into the rundown tab's block after the row `apos` (-1: its
    // current row) or at its top; no file test, no permission. False when nothing went in.
    bool InsereNoRoteiro(bool musica, bool noTopo, int apos = -1);
    // Home (the current jingle at the top of its block) and Ctrl+Up/Down.
    void InsereNoRoteiroNoTopo();
    void MoveNoRoteiro(int sentido);
    // Delete and "Apenas o selecionado"; "Todas as Vinhetas" ("V") and "Todas as Músicas" ("M").
    void ExcluiItemRoteiro();
    void ExcluiTipoRoteiro(const QString& tipo);
    void ReposicionaRoteiro(int codigo);
    // A drop on the rundown tab's block.
    bool SoltaNoRoteiro(const QString& origem, int chave, int linha);

    // --- the pause editor (TavroPlayPausas.cpp) -------------------------------------------
    void MontaEditorPausas();
    void SBNovoClick();
    void PNGButton4Click();
    void SBCancelarClick();
    void SBExcluirClick();
    void BGravarPausasClick();
    void DBCheckBox18Click();
    void PausasEnter();
    void PausasExit();
    QList<QPointer<QAction>> teclasDesligadas_;
    QWidget* PFundoPausas = nullptr;
    QPushButton *SBNovo = nullptr, *PNGButton4 = nullptr, *SBCancelar = nullptr, *SBExcluir = nullptr,
                *BGravarPausas = nullptr;
    QLineEdit *EdNomePausa = nullptr, *EdDataPausa = nullptr, *EdHoraPausa = nullptr, *EdDuracaoPausa = nullptr,
              *EdStreaming = nullptr;
    QCheckBox* DBCheckBox18 = nullptr;
    QGroupBox* GBDiasPausa = nullptr;
    QComboBox *CBLinhaPausa = nullptr, *CBVinhetaPausa = nullptr;

    // --- lock-down and power-off (TavroPlayExclusivo.cpp) --------------------------------
    void AplicaModoExclusivo(const QString& flag);
    void BloqueiaTeclas();
    void DesligaComputador();
    bool desligarAoSair_ = false;
    std::unique_ptr<tavro::lockdown::Lockdown> bloqueio_;

    // --- satellite mode and the pauses' screens (TavroPlaySatelite.cpp) -----------------
    void LigaSatelite();
    void SBSatClick();
    void MostraSatelite();
    void AbrePortaSatelite(const QString& porta);
    void InstalaLeJoystick();
    void SelecionaLinhaEntrada(int linha);
    bool pausaMostrada_ = false;

    // --- the live-text and loose-texts tabs (TavroPlayTextos.cpp) ---------------------------
    void LigaTextos();
    void LBBreakTextoClick();
    void DBGridTextosCellClick();
    void TabTextosAvulsosShow();
    void ListTextoAvulsoClick();
    void ListTextoAvulsoKeyDown();
    void dxfCorFundoClick();
    void dxfCorFonteClick();
    void dxfCorFundoTextoClick();
    void dxfCorFonteTextoClick();
    void TimerTextosAvulsosTimer();
    // The loose texts' tab blinks from now on.
    void PiscaTextosAvulsos();
    // Shows a live text's title and lines on the live-text tab.
    void MostraTextoVivo(const QString& titulo, const QString& texto);
    // The number of loose texts last seen (the loose-texts engine's).
    const int& QtdeTextosAvulsos;
    QListView* LBBreakTexto = nullptr;
    TDBGridCorvel* DBGridTextos = nullptr;
    TAnimate* AnimaTexto = nullptr;
    TAnimate* AnimaComercialRoteiro = nullptr;
    QFrame *Panel40 = nullptr, *Panel41 = nullptr;
    BotaoCor *dxfCorFundo = nullptr, *dxfCorFonte = nullptr, *dxfCorFundoTexto = nullptr, *dxfCorFonteTexto = nullptr;
    tavro::clock::Timer* TimerTextosAvulsos = nullptr;
    bool TextosAvulsosRealcados = false; // the blink's one-bit toggle
    tavro::db::DatasetModel *modeloBreakTexto_ = nullptr, *modeloTextos_ = nullptr;

    // --- start-up routines, each in the file of its part ----------------------------------
    void DefinePlacaDevice(int dispositivo);
    void CarregaTexturas();
    void ConfiguraPlacas();
    void AplicaVisibilidadeTextos();
    void SBExcluiTodosAreaClick();
    void CriaJanelaOuvintes();
    void AbreJanelaBotoneira(int esquerda);
    void MontaBotoneira();
    void DimensionaBotoes(int botoesPorLinha);
    void MostraSobre();
    void MostraDataDoDia();

    // --- the settings tab (TavroPlayConfiguracao.cpp) -------------------------------------
    void MontaAbaConfiguracao(QWidget* aba, QBoxLayout* layout);
    void TabConfiguracaoShow();
    void BGravarBlocoClick();
    void BGravarMixagensClick();
    void BPadraoMixagemClick();
    void GBModoEnter();
    void GBModoChange();
    void GBModoExit();
    void BInserirModoOperacaoClick();
    void BAlterarModoOperacaoClick();
    void BCancelarModoOperacaosClick();
    void BExcluirModoOperacaoClick();
    void BGravarModoOperacaoClick();
    void DBGridProgAutoEnter();
    void BGravarPlacasClick();
    void DBRadioGroup1Enter();
    void DBRadioGroup1Exit();
    void DBCheckBox4Exit();
    void BTextosClick();
    void FiltraTextosBloco();
    void BComercialClick();
    // The genre of the lookup `origem` becomes the song filter; all three lookups show it.
    void SelecionaGenero(TDBLookupCombo* origem);
    void BAtualizaGeneroClick();
    void PreencheGeneros();
    void DBLGeneroEnter();
    void DBLGeneroExit();
    void TabTextoShow();
    void MostraTamanhoBuffer();
    void sliderBufferSizeChange(QObject* origem);
    // The sub-tabs and their groups.
    QWidget *TabBloco = nullptr, *TabMixagens = nullptr, *PainelLateral = nullptr;
    QGroupBox *GroupBox3 = nullptr, *GroupBox5 = nullptr, *GroupBox4 = nullptr, *GroupBox9 = nullptr, *GBModo = nullptr,
              *GBAutomatico = nullptr, *GBPermissoes = nullptr, *GBGerais = nullptr, *DBRadioGroup1 = nullptr,
              *GBPlacas = nullptr, *GBBotoes = nullptr, *GBSatelite = nullptr;
    QWidget* PFundoAutomatico = nullptr;
    QPushButton *BGravarBloco = nullptr, *BGravarMixagens = nullptr, *BPadraoMixagem = nullptr,
                *BGravarModoOperacao = nullptr, *BInserirModoOperacao = nullptr, *BAlterarModoOperacao = nullptr,
                *BCancelarModoOperacaos = nullptr, *BExcluirModoOperacao = nullptr, *BGravarPlacas = nullptr;
    QSpinBox *EdTempoAntes = nullptr, *EdTempoDepois = nullptr, *spinBufferSize = nullptr;
    QLineEdit *MEMixaComerciais = nullptr, *MEMixaMusicas = nullptr, *MEMixaVinhetas = nullptr, *MEFadeComercial = nullptr,
              *MEFadeMusica = nullptr, *MEFadeVinheta = nullptr;
    QSlider *TrackBarComerciais = nullptr, *TrackBarMusicas = nullptr, *TrackBarVinhetas = nullptr,
            *TBFadeComercial = nullptr, *TBFadeMusica = nullptr, *TBFadeVinheta = nullptr, *sliderBufferSize = nullptr;
    QRadioButton *RBAutomatico = nullptr, *RBManual = nullptr;
    QLineEdit *MEDataInicial = nullptr, *MEHoraInicial = nullptr, *MEDataFinal = nullptr, *MEHoraFinal = nullptr;
    QComboBox *CUECombo = nullptr, *ExternoCombo = nullptr;
    QLabel* labelBufferSize = nullptr;
    QCheckBox *DBCheckBox4 = nullptr, *CBExpandeBotao = nullptr;
    TBtnMetal_old *BComercial = nullptr, *BAtualizaGenero = nullptr;
    // The six boxes and bars in the order of kCamposMixagem.
    QList<QLineEdit*> CaixasMixagem() const;
    QList<QSlider*> BarrasMixagem() const;
    // The song grid's columns in the order "Exibir Colunas" knows them (icon, "Músicas",
    // "Intérprete", "Música", "Intérprete", "Duração"), the middle three hidden.
    void ArrumaColunasMusicas();

    // --- the pre-listen (TavroPlayEscuta.cpp) ---------------------------------------------
    void MontaEscuta();
    void SBEscutaComercialClick();
    void TocarEscutaExecute();
    void StopEscutaExecute();
    void WaveOut1Start();
    void WaveOut1Stop();
    void TBProgressEscutaChange(int posicao);
    void TBProgressEscutaTrack();
    void TBProgressEscutaTrackEnd();
    // The file of the current row of the list `lista` ("AREA", "COMERCIAL" ...), resolved on this
    // machine; empty when it has none or it does not exist.
    QString ArquivoEscuta(const QString& lista) const;
    TBtnMetal_old* SBEscutaComercial = nullptr;
    QFrame* PProgressEscuta = nullptr;
    QSlider* TBProgressEscuta = nullptr;
    QAction *TocarEscuta = nullptr, *StopEscuta = nullptr;
    int PlacaDevice = -1;

    // --- play lists, side windows, duration calculators, file information (TavroPlayListas.cpp)
    void LigaListasEJanelas();
    // F1 and F6: the help and the last songs, opened or closed.
    void AjudaExecute();
    void UltimasTocadasExecute();
    QAction *Ajuda = nullptr, *UltimasTocadas = nullptr;
    QPointer<QWidget> F_F1, Frm10UltimasMus, FrmInterpretes, Frm_AbrirMusica, Frm_Sobre;
    void alterna(QPointer<QWidget>& janela, const std::function<TJanelaLateral*()>& cria, QAction* acao);
    // The files the external-file browser chose (Linux paths) into the music list after its current row.
    void InsereArquivosExternos(const QStringList& arquivos);
    // The performer chosen in the picker: every category and genre, and the song search by it.
    void ConfirmaInterprete(const QString& interprete);
    // The scans' buttons, totals, the progress of a scan of every row and its stop button.
    void SBCalculaBlocoClick();
    void SBCalculaAreaClick();
    TBtnMetal_old *SBCalculaBloco = nullptr, *SBCalculaArea = nullptr, *SBExcluiTodosArea = nullptr;
    QLineEdit* EdCalcArea = nullptr;
    QFrame* PCalculo = nullptr;
    QProgressBar* ProgressCalculo = nullptr;
    QPushButton* SBPararCalculo = nullptr;
    // The Linux path of the current row of a list ("MUSICAS", "VINHETAS", "AREA", "COMERCIAL").
    QString CaminhoItem(const QString& lista) const;

    // --- decks: the engines' decks as the counters and the close question see them ---------
    DeckDoPlayer* AM_Comercial1;
    DeckDoPlayer* AM_Comercial2;
    DeckDoPlayer* AM_Area1;
    DeckDoPlayer* AM_Area2;
    DeckDoPlayer* AM_Musica1;
    DeckDoPlayer* AM_Vinheta;
    DeckDoPlayer* Am_Horas;
    // Further decks that play on air (loops, cart wall, listener, pre-listen), registered by their parts.
    QList<DeckDoPlayer*> OutrosDecks;

    // --- timers (on the player's clock; the decks' followers and fades are the engines') ---
    tavro::clock::Timer* TimerMessage;   // the status line's scroll and the clock face
    tavro::clock::Timer* TimerLoopGlyps; // the blink of a loop button that is on

    // --- actions (window shortcuts) ----------------------------------------------------------
    QAction *BarraEspaco, *AvancarBloco, *VoltarBloco, *Enter, *StopComercial;
    QAction *TocarArea, *StopTrilha, *StopArea, *FadeArea, *TocarVinheta, *StopVinheta, *TocarMusica, *StopMusica,
        *FadeMusica;

    // --- skin --------------------------------------------------------------------------
    tavro::skin::SkinData sd1;
    QString NomeSkin;   // as read at start-up

    // --- title bar -----------------------------------------------------------------------
    QFrame* ToolBar1;
    TBtnMetal_old* YusoftGradientButton1;
    TBarraTitulo* Barra;
    TBtnMetal_old* BMinimizar;
    TBtnMetal_old* BRestaurar;
    TBtnMetal_old* BFechar;

    // --- tabs ----------------------------------------------------------------------------
    QTabWidget* PageControl1;
    QWidget *TabExecucao, *TabRoteiro, *TabPerfilVinhetas, *TabMusical, *TabTexto, *TabTextosAvulsos, *TabConfiguracao;
    QTabWidget* PageConfiguracao;
    QWidget *TabGeral, *Pausas, *TabModoOperacao;

    // --- on-air tab ----------------------------------------------------------------------
    TPainelClicavel* MEDataExtenso;
    TBtnMetal_old* BCalendarioDatas;
    QFrame* PRelogio;
    TRelogioDigital* dxfClock4;
    QFrame* PNoAr;
    QLabel *ImageOn, *ImageOff, *ImageManual, *ImageAutomatico;
    TAnimate *AnimaSpeaker1, *AnimaSpeaker2, *AnimaSpeaker3, *AnimaSpeaker4, *Animate9;
    // The animation area shows the speakers or the spectrum of what the output plays; its
    // menu chooses ("Spectrum" first).
    QFrame *PSpeaker = nullptr, *PSpectrum = nullptr;
    TMedidor* Espectro = nullptr;
    QMenu* PMAnimacao = nullptr;
    QAction *Spectrum1 = nullptr, *Speaker1 = nullptr;
    tavro::clock::Timer* TimerEspectro = nullptr;
    std::unique_ptr<tavro::audio::Analyser> Analisador;
    void CriaEspectro();
    void Spectrum1Click();
    void Speaker1Click();
    void TimerEspectroTimer();
    TLetreiro* ImageMensagem1;
    QLabel* PMensagem2;
    QFrame *PFundoComercial, *PBloco, *PFundoBloco, *PFundoArea, *PFundoMusicas, *PFundoVinhetas;
    QListView* LBBreak;
    TDBGridCorvel *DBGridComercial, *DBGridArea, *DBGridMusicas, *DBGridVinhetas;
    QProgressBar *ProgressComercial, *ProgressArea1, *ProgressMusica, *ProgressVinheta;
    QLineEdit *MEComercial, *MEArea, *MEMusica, *MEVinheta;
    TPainelSinal *PStatusTempoComercial, *PStatusTempoArea, *PStatusTempoMusica, *PStatusTempoVinheta;
    QSlider *TBProgressArea, *TBProgressMusica;
    TBtnMetal_old *SBLoopVinhetas, *SBLoopArea, *SBLoopComercial;
    // The music list's buttons, the single song's, the jingle's and the time call.
    TBtnMetal_old *SBPlayArea, *SBStopArea, *SBFadeOutArea, *SBMixaArea, *SBShuffle, *SBRepeat, *SBPausePequeno;
    TBtnMetal_old *SBPlayMusica, *SBStopMusica, *SBFadeOutMusica, *SBPausePequenoMusica;
    TBtnMetal_old *SBPlayVinhetas, *SBStopVinhetas, *SBPlayVinhetaComercial, *SBPlayHora;
    TBtnMetal_old *SBPlayComercial, *SBBotoes, *BTextos;
    // The block: its buttons, total, announcer, busy animation and the hidden state edits.
    TBtnMetal_old *SBPausaComercial, *SBStopComercial, *SBPlayComercial2, *BAtivaBreak;
    QLineEdit *EdTempoTotal, *DBEditPrograma, *DBEditLocutor, *DBEditDiretorio, *EditBreak, *EdPriorBreak;
    TAnimate* AnimaComercial;
    // The complement panel (read-out text of an "R" spot) and the neutral focus panel.
    QFrame* PanelRabicho;
    QTextEdit* TextoRabicho;
    QFrame* PFoco;
    QToolButton *SBSat, *SBSat2, *BTextos2;
    // The panes' enlarge buttons, the catalogue buttons, and the menus of the block list and of
    // the four panes (block, music list, songs, jingles).
    TBtnMetal_old *SBExpandirArea, *SBExpandirMusica, *BtnMetal_old1, *SBExpadirVinheta, *SBExpandirComercial;
    TBtnMetal_old *BMusicas, *BVinhetas;
    QMenu *PMBlocos, *PMComercial, *PMAbrirMusica, *PmMusicas, *PmVinhetas;
    QAction* AtualizarBlocos1;
    QFrame* PLocalizaMusicasOculto;
    TDBLookupCombo *DBLGenero, *DBLGeneroInterprete;
    // The cart wall's panel: the profile bar and the wall itself, which the wall's build creates.
    QFrame *PanelBotoneira, *PPerfil, *PPerfilBotao;
    TDBLookupCombo* CBPerfil;
    QPointer<QWidget> Botoneira;

    // --- other tabs ------------------------------------------------------------------------
    QListView* LBBreakRoteiro;
    TDBGridCorvel *DBGridComercialRoteiro, *DBGridMusicasRoteiro, *DBGridVinhetasRoteiro;
    TDBLookupCombo* DBLGeneroRoteiro;
    QFrame* PAplicarMusica;
    TBtnMetal_old* SBAplicarMusicas;
    TDBGridCorvel *DBGridVinhetasPerfil, *DBGridPerfilVinhetas;
    QLineEdit* ME_TituloTexto;   // live text on air: its title and its lines
    QTextEdit* Textos;
    QListWidget* ListTextoAvulso;
    QTextEdit* RE_Textos;
    TDBGridCorvel *DBGridPausas, *DBGridRelacaoPausas, *DBGridProgAuto;
    QComboBox* cbSkin;

    // --- listener requests, commercials list, music programme, date pop-up -----------------
    // (TavroPlayOuvintes.cpp, TavroPlayMateriais.cpp)
    QPointer<TFrm_Ouvintes> Frm_Ouvintes;   // only when CFG_OUVINTE is "S"
    TBtnMetal_old* BOuvintes = nullptr;    // side bar, blinking while requests are pending
    void BOuvintesClick();
    void MostraBotaoOuvintes();
    QPointer<TFrmMateriais> FrmMateriais;
    TBtnMetal_old* SBProgramacaoMusical = nullptr;
    TDBGridCorvel* DBProgramaMusical = nullptr;
    void CriaAbaMusical();
    void SBProgramacaoMusicalClick();
    void TabMusicalShow();
    QPointer<TF_Data> F_Data;

    // --- the cart wall (TavroPlayBotoneira.cpp) -----------------------------------------------
    // The wall's buttons and gauges by button index; the engine (Nucleo.Botoneira) plays them.
    void LigaBotoneira();
    void CriaBotao(int indice, int botoesPorLinha);
    void ClicaBotao(int indice);
    void TocaHoraBotao(int indice);
    void AtualizaGaugeBotao();
    void SBBotoesClick();
    void CBPerfilClick();
    void SBEditarPerfilClick();
    void PopupMenu1Popup(int indice);
    void ExcluirBoto1Click();
    void AlterarBoto1Click();
    void AdicionarBoto1Click();
    void CriaBotaoDeItem(const QString& caminho, const QString& legenda);
    void ActionExecute(int indice);
    void cbSkinSelect();
    bool BotoneiraExiste() const;
    // The wall's current profile (0: none).
    int PerfilAtual() const;
    void AbreEditorBotao(const QString& modo);
    QList<QToolButton*> BotoesBotoneira;
    QList<QProgressBar*> GaugesBotoneira;
    QPointer<QWidget> PFundo;
    QMenu* PopupMenu1 = nullptr;
    QAction *ExcluirBoto1 = nullptr, *AlterarBoto1 = nullptr, *AdicionarBoto1 = nullptr;
    TBtnMetal_old *SBEditarPerfil = nullptr, *SBOcultarBotoes = nullptr;
    QPointer<QWidget> FrmBotoneira;
    // The action list's cart slots (Action1..Action100) ahead of the fixed keys.
    tavro::app::KeyDispatcher* AL = nullptr;
    tavro::clock::Timer* TimerGaugesBotoneira = nullptr;
    int BotaoDoMenu = -1;
    QPoint PosicaoRelogio;
    int LarguraRelogio = 0;  // the clock panel's width in the top strip, while the wall has it
    // The song pane enlarged over the jingle pane's room (its enlarge button), so that showing
    // the panes again after the wall gives it back through that button.
    bool MusicaMaximizada = false;

    // --- jingle profiles (TavroPlayPerfilVinhetas.cpp) ------------------------------------
    void LigaPerfilVinhetas();
    void BtnMetal8Click2();
    void AbrirPerfil1Click();
    void AbrirTodas2Click();
    void SBAbrirPerfilClick();
    void SBSalvarPerfilClick();
    void SpeedButton5Click();
    void SBExcluiVinhetaPerfilClick();
    void SBExcluiTodasPerfilClick();
    // The file chosen by the open or save dialog (tests set it; "" asks the user).
    std::function<QString(bool salvar)> EscolheArquivoPerfil;
    QMenu* PMPerfilVinheta = nullptr;
    QAction *AbrirPerfil1 = nullptr, *AbrirTodas2 = nullptr;
    TBtnMetal_old *SBPerfil = nullptr, *SBAbrirPerfil = nullptr, *SBSalvarPerfil = nullptr, *SpeedButton5 = nullptr,
                  *SBExcluiVinhetaPerfil = nullptr, *SBExcluiTodasPerfil = nullptr;
    bool PerfilPelaAba = false;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void CriaTimers();
    void CriaControles();
    QWidget* CriaBarraTitulo();
    QWidget* CriaAbaExecucao();
    void CriaMenus();
    QWidget* CriaAbaRoteiro();
    QWidget* CriaAbaPerfilVinhetas();
    QWidget* CriaAbaTextosAvulsos();
    void CriaAbaTexto();
    void CriaAcoes();
    void LigaDadosBlocos();
    // A list of today's blocks over `blocos`: the list's current row is the dataset's cursor.
    tavro::db::DatasetModel* LigaListaBlocos(QListView* lista, Dataset& blocos);
    void LigaDadosArea();
    void CriaAcoesArea();
    // A window shortcut action named `nome` running `f`.
    QAction* NovaAcao(const char* nome, const QKeySequence& tecla, void (TfrmPrincipal::*f)());
    void LigaNucleo();
    void FocaGrade(QWidget* painel, QWidget* grade);
    void FocaGradeBloco();
    void FocaListaBlocos();
    QWidget* CriaAbaConfiguracao();
    void AplicaLayout();
    void AplicaSkin();
    void CarregaCursorArraste();
    void CarregaTextosAvulsos();
    tavro::clock::Timer* NovoTimer(const char* nome, int intervalo);

    bool mostrado_ = false;

    std::vector<std::unique_ptr<DeckDeAudio>> decksAudio_;
    std::vector<std::unique_ptr<TApresentador>> apresentadores_;
    tavro::db::DatasetModel* modeloBreak_ = nullptr;
    tavro::db::DatasetModel* modeloComercial_ = nullptr;
    tavro::db::DatasetModel *modeloArea_ = nullptr, *modeloMusicas_ = nullptr, *modeloVinhetas_ = nullptr;
};

// The power-off that "Sim" to the lock-down's close question asked for, run once the player's
// window and decks are gone: the database closed first (every dataset's read ends with it), then
// the station's command.
void DesligaAposFechar(tavro::db::Database& db, const QString& pastaPrograma);
