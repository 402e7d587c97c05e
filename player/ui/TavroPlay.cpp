// The main window's life: creation, the first show, the close questions, the resize rule and
// the window buttons of its own title bar.
#include "player/ui/TavroPlay.h"

#include "player/engine/U_Nucleo.h"

#include "platform/app/Application.h"
#include "platform/app/Messages.h"
#include "platform/app/Processes.h"
#include "platform/audio/Analyser.h"
#include "platform/fs/PathMap.h"
#include "shared/DBGridCorvel.h"
#include "shared/Lancamento.h"
#include "shared/MediaPaths.h"
#include "shared/U_Funcoes.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

namespace {
const QString kSim = QStringLiteral("S");
}

TfrmPrincipal::TfrmPrincipal(TNucleoPlayer& nucleo, QWidget* parent)
    : QMainWindow(parent), Nucleo(nucleo), DM1(nucleo.DM1), PastaPrograma(tavro::app::programFolder()),
      QtdeTextosAvulsos(nucleo.TextosAvulsos.QtdeTextosAvulsos)
{
    setObjectName(QStringLiteral("frmPrincipal"));
    setWindowTitle(QStringLiteral("Tavro Play (Locução) - 2009"));
    // No system caption: the window has its own title bar.
    setWindowFlag(Qt::FramelessWindowHint);
    resize(795, 626);
    QFont fonte(QStringLiteral("Courier New"));
    fonte.setPointSize(8);
    setFont(fonte);

    CriaTimers();
    CriaControles();
    CriaEspectro();
    CriaAcoes();
    CriaAcoesArea();
    LigaPinturaGrades();
    LigaDadosBlocos();
    LigaDadosArea();
    CriaMenus();
    LigaEdicao();
    LigaTextos();
    LigaListasEJanelas();
    LigaNucleo();
    LigaBotoneira();
    LigaPerfilVinhetas();
    FormCreate();
}

// The engines outlive the window; every connection to them has the window as its context and
// goes with it.
TfrmPrincipal::~TfrmPrincipal()
{
    // Tearing the widgets down moves the focus: the handlers that follow it must not run on a
    // window already half gone.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    // The skin belongs to this window's life.
    if (sd1.Active())
        sd1.SetActive(false);
}

void TfrmPrincipal::LigaNucleo()
{
    TNucleoPlayer& n = Nucleo;
    // The counters and the close question see the engines' real decks.
    auto adapta = [this](const tavro::audio::Deck& d) {
        decksAudio_.push_back(std::make_unique<DeckDeAudio>(d));
        return decksAudio_.back().get();
    };
    AM_Comercial1 = adapta(n.MotorBloco.AM_Comercial1());
    AM_Comercial2 = adapta(n.MotorBloco.AM_Comercial2());
    AM_Area1 = adapta(n.Area.AM_Area1());
    AM_Area2 = adapta(n.Area.AM_Area2());
    AM_Musica1 = adapta(n.Avulsos.AM_Musica1());
    AM_Vinheta = adapta(n.Avulsos.AM_Vinheta());
    Am_Horas = adapta(n.HoraCerta.Am_Horas());
    // The jingle loop (also a live text's background track), the minute of the time call and
    // the music list's and the block's loops.
    OutrosDecks << adapta(n.Avulsos.AM_Loop()) << adapta(n.HoraCerta.Am_HorasMinuto()) << adapta(n.Area.LoopArea.deck)
                << adapta(n.MotorBloco.LoopComercial.deck);

    apresentadores_.push_back(std::make_unique<TApresentaNoAr>(n, *this));
    apresentadores_.push_back(std::make_unique<TApresentaBloco>(n, *this));
    apresentadores_.push_back(std::make_unique<TApresentaArea>(n, *this));
    apresentadores_.push_back(std::make_unique<TApresentaAvulsos>(n, *this));
    connect(&n, &TNucleoPlayer::EstadoMudou, this, &TfrmPrincipal::AtualizaTela);

    // What the engines ask of the window.
    connect(&n.MotorBloco, &TMotorBloco::FocaGrade, this, &TfrmPrincipal::FocaGradeBloco);
    connect(&n.MotorBloco, &TMotorBloco::FocaListaBlocos, this, &TfrmPrincipal::FocaListaBlocos);
    connect(&n.MotorBloco, &TMotorBloco::RestauraJanela, this, [this] {
        if (isMinimized())
            MostraMaximizada();
        raise();
        activateWindow();
    });
    connect(&n.MotorBloco, &TMotorBloco::RepintaGrade, this, [this] { DBGridComercial->viewport()->update(); });
    // A page the engine brings to the front is taken then; the announcer may leave it.
    connect(&n.MotorBloco, &TMotorBloco::MostraTexto, this, [this] { PageControl1->setCurrentWidget(TabTexto); });
    connect(&n.MotorBloco, &TMotorBloco::MostraExecucao, this, [this] { PageControl1->setCurrentWidget(TabExecucao); });
    // Each tab's import shows the busy animation of that tab.
    connect(&n.Blocos, &TBlocos::Animacao, this, [this](bool ligada, const Dataset* lista) {
        TAnimate* a = lista == &DM1.Q_Texto              ? AnimaTexto
                      : lista == &DM1.Q_ComercialRoteiro ? AnimaComercialRoteiro
                                                         : AnimaComercial;
        a->setVisible(ligada);
    });
    connect(&n.Agenda, &TAgenda::AtualizaData, this, &TfrmPrincipal::DataPorExtenso);
    connect(&n.Agenda, &TAgenda::FocaLBBreak, this, &TfrmPrincipal::FocaListaBlocos);
    connect(&n.Agenda, &TAgenda::Mensagem, this, [this](const QString& texto) { tavro::app::messages().info(texto, this); });
    // "Não há programação para hoje!" ends the program once its event loop runs.
    connect(&n.Agenda, &TAgenda::Termina, this,
            [] { QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection); });
    connect(PageControl1, &QTabWidget::currentChanged, this,
            [this] { Nucleo.NoAr.AbaExecucaoVisivel = PageControl1->currentWidget() == TabExecucao; });

    connect(&n.Area, &TArea::FocaGrade, this, [this] { FocaGrade(PFundoArea, DBGridArea); });
    connect(&n.Area, &TArea::RepintaGrade, this, [this] { DBGridArea->viewport()->update(); });
    // A duration the list learned shows in the announcer's list, which keeps its row.
    connect(&n.Area, &TArea::DuracaoGravada, this, [this] {
        Dataset& lista = DM1.Q_Area;
        if (!lista.isActive())
            return;
        const int linha = lista.recNo();
        lista.refresh();
        lista.moveTo(linha);
    });
    connect(&n.Avulsos, &TDecksAvulsos::FocaMusicas, this, [this] { FocaGrade(PFundoMusicas, DBGridMusicas); });
    connect(&n.Avulsos, &TDecksAvulsos::FocaVinhetas, this, [this] { FocaGrade(PFundoVinhetas, DBGridVinhetas); });
    LigaSatelite();
    MontaEditorPausas();
    connect(&n.MotorBloco, &TMotorBloco::FocaVinhetas, this, [this] { FocaGrade(PFundoVinhetas, DBGridVinhetas); });
    connect(&n.HoraCerta, &THoraCerta::FocaPFoco, this, [this] { PFoco->setFocus(); });

    n.MotorBloco.LarguraBarra = Barra->width();
    AtualizaTela();
}

void TfrmPrincipal::AtualizaTela()
{
    for (const auto& a : apresentadores_)
        a->Atualiza();
}

QString TfrmPrincipal::Configuracao(const QString& campo) const
{
    const Dataset& cfg = DM1.TB_Configuracao;
    if (!cfg.isActive() || cfg.isEmpty() || !cfg.hasField(campo))
        return QString();
    return cfg.asString(campo);
}

bool TfrmPrincipal::ModoExclusivo() const
{
    return Configuracao(QStringLiteral("CFG_EXCLUSIVO")) == kSim;
}

LayoutTela TfrmPrincipal::Layout() const
{
    return LayoutPelaBarra(Barra->width());
}

QList<const DeckDoPlayer*> TfrmPrincipal::TodosOsDecks() const
{
    QList<const DeckDoPlayer*> decks = {AM_Comercial1, AM_Comercial2, AM_Area1, AM_Area2, AM_Musica1, AM_Vinheta, Am_Horas};
    for (const DeckDoPlayer* d : OutrosDecks)
        decks << d;
    return decks;
}

void TfrmPrincipal::FormCreate()
{
    // 1. The outside companion, when the station has one configured.
    {
        tavro::app::SystemProcesses processos;
        IniciaServidor(PastaPrograma, processos);
    }
    // 2.
    OrdemMusicas = QStringLiteral("FAIXA");
    // 3. The station in the caption.
    if (DM1.TB_Empresa.isActive() && !DM1.TB_Empresa.isEmpty())
        Barra->setText(Barra->text() + QStringLiteral(" - ") + DM1.TB_Empresa.asString(QStringLiteral("RAD_NOME"))
                       + QStringLiteral(" - ") + DM1.TB_Empresa.asString(QStringLiteral("RAD_DENOMINACAO")));
    // 4.
    AplicaModoExclusivo(Configuracao(QStringLiteral("CFG_EXCLUSIVO")));
    // 5. The status line starts at its left edge, waiting for a command.
    PosicaoLetreiro = 0;
    PassoLetreiro = 1;
    MensagemStatus = TextoEsperandoComando;
    // 6.
    CarregaCursorArraste();
    // 7.
    if (DM1.TB_Configuracao.isActive() && !DM1.TB_Configuracao.isEmpty()
        && !DM1.TB_Configuracao.isNull(QStringLiteral("CFG_CUE")))
        DefinePlacaDevice(DM1.TB_Configuracao.asInteger(QStringLiteral("CFG_CUE")));
    // 8. and 9.
    AplicaSkin();
}

void TfrmPrincipal::CarregaCursorArraste()
{
    const auto arquivo = tavro::fs::PathMap::lookup(PastaPrograma, {QStringLiteral("Icones"), QStringLiteral("AddMusic.cur")});
    if (!arquivo || !QFileInfo(*arquivo).isFile())
        return;
    const QPixmap px(*arquivo);
    if (px.isNull())
        return;
    const QCursor cursor(px);
    for (TDBGridCorvel* g : {DBGridArea, DBGridComercial, DBGridMusicas, DBGridVinhetas, DBGridVinhetasRoteiro,
                             DBGridMusicasRoteiro, DBGridComercialRoteiro})
        g->setProperty("DragCursor", QVariant::fromValue(cursor));
}

void TfrmPrincipal::AplicaSkin()
{
    NomeSkin = tavro::skin::readSkinName(PastaPrograma);
    if (NomeSkin != tavro::skin::SemSkin) {
        // A missing or unreadable skin file leaves the window as it is.
        if (const auto arquivo = tavro::skin::skinFile(PastaPrograma, NomeSkin); arquivo && sd1.LoadFromFile(*arquivo)) {
            sd1.SetActive(true);
            // The grids paint their cells themselves: they take the skin's list background, so
            // that the skin's text colour stays readable on them.
            for (TDBGridCorvel* g : findChildren<TDBGridCorvel*>()) {
                g->ensurePolished();
                g->SetColor(g->palette().color(QPalette::Base));
            }
        }
    }
    const auto pasta = tavro::skin::skinsFolder(PastaPrograma);
    ListaSkins(pasta.value_or(QString()), cbSkin);
    cbSkin->addItem(tavro::skin::SemSkin);
    cbSkin->setCurrentIndex(cbSkin->findText(NomeSkin, Qt::MatchExactly));
}

void TfrmPrincipal::FormShow()
{
    const bool conectado = DM1.DB_Corvel.isOpen();
    // 1.
    AplicaLayout();
    // 2.
    HoraAtual = Agora().time().toString(QStringLiteral("HH:mm:ss"));
    // 3. Dates are always "dd/MM/yyyy" with "/" in this program (fixed forms, not the locale).
    // 4.
    BuscaLocutor(QStringLiteral("00:00"));
    // 5.
    DM1.Q_Comercial.clearSql();
    DM1.Q_Texto.clearSql();
    // 6.
    DataPorExtenso();
    CarregaBreaksDoDia();
    CarregaTexturas();
    ConfiguraPlacas();
    AplicaVisibilidadeTextos();
    // 7.
    CarregaTextosAvulsos();
    // 8.
    if (Configuracao(QStringLiteral("CFG_MUSICAS")) == QLatin1String("N"))
        SBExcluiTodosAreaClick();
    // 9.
    if (Configuracao(QStringLiteral("CFG_SATATIVO")) == kSim) {
        const QString porta = Configuracao(QStringLiteral("CFG_SATPORT"));
        if (porta != QLatin1String("JOYSTICK"))
            AbrePortaSatelite(porta);
        else
            InstalaLeJoystick();
        const QString linha = Configuracao(QStringLiteral("CFG_LINHA"));
        if (linha == QLatin1String("ENTRADA"))
            SelecionaLinhaEntrada(0x40000);
        else if (linha == QLatin1String("MICROFONE"))
            SelecionaLinhaEntrada(0x30000);
        else if (linha == QLatin1String("AUXILIAR"))
            SelecionaLinhaEntrada(0x70000);
        MostraSatelite();
    }
    // 10.
    if (Configuracao(QStringLiteral("CFG_OUVINTE")) == kSim)
        CriaJanelaOuvintes();
    // 11.
    ModoBuscaMusica = Configuracao(QStringLiteral("CFG_BUSCAMUSICA"));
    // 12.
    SelecionaBreakAtual();
    // 13.
    DM1.PrincipalPronto = true;
    // 14. The cart-wall profiles, whole, from the first.
    if (conectado) {
        DM1.Q_PerfilBotoes.close();
        DM1.Q_PerfilBotoes.open();
        DM1.Q_PerfilBotoes.fetchAll();
        DM1.Q_PerfilBotoes.first();
    }
    CBPerfil->clear();
    if (DM1.Q_PerfilBotoes.isActive()) {
        for (int i = 0; i < DM1.Q_PerfilBotoes.fetchedCount(); ++i)
            CBPerfil->addItem(DM1.Q_PerfilBotoes.valueAt(i, DM1.Q_PerfilBotoes.fieldIndex(QStringLiteral("PBO_DESCRICAO"))).toString(),
                              DM1.Q_PerfilBotoes.valueAt(i, DM1.Q_PerfilBotoes.fieldIndex(QStringLiteral("PBO_CODIGO"))));
    }
    // 15.
    const bool expande = Configuracao(QStringLiteral("CFG_EXPANDEBOTAO")) == kSim;
    const QVariant primeiroPerfil = CBPerfil->count() > 0 ? CBPerfil->itemData(0) : QVariant();
    if (!expande) {
        CBPerfil->SetKeyValue(primeiroPerfil);
        CBPerfil->setFixedWidth(std::max(0, PPerfilBotao->width() - 45));
    } else {
        SBBotoes->setEnabled(false);
        move(0, y());
        AbreJanelaBotoneira(Layout() == LayoutTela::Tela800 ? 801 : 1025);
        MostraMaximizada();
    }
    // 16.
    MontaBotoneira();
    HoraBotaoConcluida = true;
    // 17. Back in front of the cart window.
    if (expande) {
        showMinimized();
        MostraMaximizada();
    }
    // 18. The song pane shows every category and genre.
    DM1.CategoriaFiltro = QStringLiteral("TODAS");
    DM1.GeneroFiltro = QStringLiteral("<TODOS>");
    if (DM1.Q_Genero.isActive()
        && DM1.Q_Genero.locate(QStringLiteral("GEN_NOME"), QStringLiteral("<TODOS>"), {.partialKey = true})) {
        const QVariant codigo = DM1.Q_Genero.value(QStringLiteral("GEN_CODIGO"));
        DBLGenero->SetKeyValue(codigo);
        DBLGeneroInterprete->SetKeyValue(codigo);
    }
    // 19.
    const QIcon::Mode modo = Configuracao(QStringLiteral("CFG_OCULTATEXTO")) == kSim ? QIcon::Selected : QIcon::Active;
    BTextos->SetGlyph(BTextos2->icon().pixmap(QSize(14, 14), modo).toImage());
    // 20.
    LarguraColunaMusica = DBGridMusicas->columnWidth(1);
    // A window of automatic operation that holds now takes the station at once, as the minute's
    // check would: started (or started again) a few seconds into a block's minute, the block
    // airs in it (the first check came at the next minute, and the block was passed over).
    if (conectado) {
        Nucleo.Agenda.VerificaProgAuto();
        AtualizaTela();
    }
}

bool TfrmPrincipal::FormClose()
{
    auto& mensagens = tavro::app::messages();
    if (ModoExclusivo()) {
        if (!mensagens.confirm(QStringLiteral("Deseja realmente desligar o Computador?"), this))
            return false;
        DesligaComputador();
        return true;
    }
    // Something on air (whatever its counter reads) asks first.
    if (!AlgumDeckTocando(TodosOsDecks()))
        return true;
    return mensagens.confirm(QStringLiteral("Deseja realmente sair do sistema Tavro Play (Locução)?"), this);
}

void TfrmPrincipal::FormResize()
{
    if (Botoneira) {
        int tamanho = 0;
        const Dataset& perfil = DM1.Q_PerfilBotoes;
        if (perfil.isActive() && !perfil.isEmpty() && !perfil.isNull(QStringLiteral("PBO_TAMANHO")))
            tamanho = perfil.asInteger(QStringLiteral("PBO_TAMANHO"));
        // No profile, or a size of 0 or less: size 100, never a division by zero.
        if (tamanho <= 0)
            tamanho = 100;
        DimensionaBotoes(std::max(1, (Botoneira->width() - 21) / tamanho));
        CBPerfil->setFixedWidth(std::max(0, PPerfil->width() - 45));
    }
    // A maximised window is as wide as the screen, even before the screen has resized it.
    int largura = width();
    if ((windowState() & Qt::WindowMaximized) && screen())
        largura = std::max(largura, screen()->availableGeometry().width());
    Barra->setFixedWidth(LarguraBarraAposResize(largura, Barra->width()));
    Nucleo.MotorBloco.LarguraBarra = Barra->width();
}

void TfrmPrincipal::BFecharClick()
{
    close();
}

void TfrmPrincipal::BRestaurarClick()
{
    if (ModoExclusivo())
        return;
    if (!(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)))
        showMaximized();
}

void TfrmPrincipal::BMinimizarClick()
{
    if (ModoExclusivo())
        return;
    showMinimized();
}

void TfrmPrincipal::YusoftGradientButton1Click()
{
    MostraSobre();
}

void TfrmPrincipal::MEDataExtensoClick()
{
    MostraDataDoDia();
}

void TfrmPrincipal::AtualizarBlocos1Click()
{
    if (Nucleo.NoAr.Automatico())
        return;
    DataPorExtenso();
    CarregaBreaksDoDia();
}

void TfrmPrincipal::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (mostrado_ || event->spontaneous())
        return;
    mostrado_ = true;
    // Without a window manager nobody maximises the window: fill the screen by hand.
    if ((windowState() & Qt::WindowMaximized) && screen())
        setGeometry(screen()->availableGeometry());
    FormResize();
    FormShow();
}

void TfrmPrincipal::closeEvent(QCloseEvent* event)
{
    if (!FormClose()) {
        event->ignore();
        return;
    }
    event->accept();
    QCoreApplication::quit();
}

void TfrmPrincipal::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}
