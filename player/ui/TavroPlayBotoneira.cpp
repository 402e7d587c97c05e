// The cart wall on the main window (or on the separate cart window): building and laying out
// the buttons of the current profile, their gauges, the wall's popup, the "Criar Botão" items of
// the lists, the cart keys (Action1..Action100 ahead of the fixed keys), showing and hiding the
// wall with the clock's moves, and the skin choice. What a button plays is the engine's
// (Nucleo.Botoneira); the window asks it and shows its state.
#include "player/ui/TavroPlay.h"
#include "player/ui/LayoutDe.h"
#include "player/ui/U_Botao.h"
#include "player/ui/U_FrmBotoneira.h"
#include "player/ui/U_PerfilBotao.h"

#include "platform/app/KeyDispatcher.h"
#include "platform/app/Messages.h"
#include "platform/app/Shortcut.h"
#include "platform/fs/PathMap.h"
#include "platform/skin/Icons.h"
#include "player/engine/U_Nucleo.h"
#include "shared/AtalhosFixos.h"
#include "shared/BtnMetal_old.h"
#include "shared/MediaPaths.h"
#include "shared/U_Funcoes.h"

#include <QApplication>
#include <QFileInfo>
#include <QBoxLayout>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QScreen>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

namespace {
const QString kSim = QStringLiteral("S");

} // namespace

void TfrmPrincipal::LigaBotoneira()
{
    AL = new tavro::app::KeyDispatcher(this);
    // A cart key passes the pause guard like every key of the window.
    AL->setGuard([this](const QString&) { return AcaoPermitida(); });
    // The pane keys, the jingle at the top and Enter are the window's from every control but a
    // box being typed in; in the search boxes they stay the window's (typed text aside).
    AL->claimActions({AtalhoComercial, AtalhoVinheta, AtalhoArea, InserirInicio, Enter});
    QList<QWidget*> busca;
    for (QLineEdit* c : CaixasBusca())
        busca << c;
    AL->setWindowKeysFirstIn(busca);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    ExcluirBoto1 = PopupMenu1->addAction(QStringLiteral("Excluir Botão"), this, &TfrmPrincipal::ExcluirBoto1Click);
    AlterarBoto1 = PopupMenu1->addAction(QStringLiteral("Alterar Botão"), this, &TfrmPrincipal::AlterarBoto1Click);
    PopupMenu1->addSeparator();
    AdicionarBoto1 = PopupMenu1->addAction(QStringLiteral("Adicionar Botão"), this, &TfrmPrincipal::AdicionarBoto1Click);

    // The profile bar's buttons.
    SBEditarPerfil = new TBtnMetal_old(PPerfil);
    SBEditarPerfil->setObjectName(QStringLiteral("SBEditarPerfil"));
    SBEditarPerfil->setText(QStringLiteral("Editar Perfil"));
    SBOcultarBotoes = new TBtnMetal_old(PPerfil);
    SBOcultarBotoes->setObjectName(QStringLiteral("SBOcultarBotoes"));
    SBOcultarBotoes->setText(QStringLiteral("Ocultar Botões"));
    if (auto* l = PPerfil->findChild<QHBoxLayout*>(QStringLiteral("LinhaBotoesPerfil"))) {
        l->addWidget(SBEditarPerfil);
        l->addWidget(SBOcultarBotoes);
    }
    for (auto* b : {SBEditarPerfil, SBOcultarBotoes})
        b->setFocusPolicy(Qt::NoFocus);
    connect(SBEditarPerfil, &QPushButton::clicked, this, &TfrmPrincipal::SBEditarPerfilClick);
    connect(SBOcultarBotoes, &QPushButton::clicked, this, &TfrmPrincipal::SBBotoesClick);
    connect(SBBotoes, &QPushButton::clicked, this, &TfrmPrincipal::SBBotoesClick);
    connect(CBPerfil, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        CBPerfil->SetKeyValue(CBPerfil->itemData(i));
        CBPerfilClick();
    });
    connect(cbSkin, qOverload<int>(&QComboBox::activated), this, [this](int) { cbSkinSelect(); });

    TimerGaugesBotoneira = Nucleo.Relogio.createTimer(this);
    TimerGaugesBotoneira->setInterval(30);
    connect(TimerGaugesBotoneira, &tavro::clock::Timer::timeout, this, &TfrmPrincipal::AtualizaGaugeBotao);
    connect(&Nucleo.Botoneira, &TBotoneira::BotaoMudou, this, [this](int) { AtualizaGaugeBotao(); });
}

int TfrmPrincipal::PerfilAtual() const
{
    const QVariant k = CBPerfil->KeyValue();
    if (k.isValid() && !k.isNull())
        return k.toInt();
    const Dataset& p = DM1.Q_PerfilBotoes;
    return p.isActive() && !p.isEmpty() ? p.asInteger(QStringLiteral("PBO_CODIGO")) : 0;
}

void TfrmPrincipal::MontaBotoneira()
{
    // 1-2. The old wall goes, with every chain on it.
    const int perfil = PerfilAtual();
    Nucleo.Botoneira.Carrega(perfil);
    if (Botoneira) {
        Botoneira->hide();
        Botoneira->deleteLater();
    }
    BotoesBotoneira.clear();
    GaugesBotoneira.clear();
    // 3. In the main window, or in the cart window when the station says so.
    QWidget* painel = PanelBotoneira;
    if (FrmBotoneira && Configuracao(QStringLiteral("CFG_EXPANDEBOTAO")) == kSim)
        painel = static_cast<TFrmBotoneira*>(FrmBotoneira.data())->PanelBotoneira;
    auto* caixa = new QScrollArea(painel);
    caixa->setObjectName(QStringLiteral("Botoneira"));
    caixa->setFrameShape(QFrame::NoFrame);
    caixa->setWidgetResizable(false);
    auto* fundo = new QWidget;
    fundo->setObjectName(QStringLiteral("PFundo"));
    caixa->setWidget(fundo);
    // The menu is the whole box's: a right click anywhere on the wall but on a button, an empty
    // wall's too, is how its first button is added.
    caixa->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(caixa, &QWidget::customContextMenuRequested, this, [this](const QPoint&) { PopupMenu1Popup(-1); });
    if (auto* v = qobject_cast<QVBoxLayout*>(painel->layout())) {
        // In place of the stretch that holds the wall's room.
        for (int k = v->count() - 1; k >= 0; --k)
            if (v->itemAt(k)->spacerItem())
                delete v->takeAt(k);
        v->addWidget(caixa, 1);
        // The box takes its width now: the layout below is worked out from it.
        v->activate();
    }
    Botoneira = caixa;
    PFundo = fundo;
    caixa->show();
    // 5-7.
    const auto& botoes = Nucleo.Botoneira.Botoes();
    const LayoutBotoneira l = CalculaLayout(caixa->width(), Nucleo.Botoneira.Tamanho());
    QList<tavro::app::KeyBinding> atalhos;
    for (int i = 0; i < botoes.size(); ++i) {
        CriaBotao(i, l.porLinha);
        const auto tecla = tavro::app::textToShortcut(botoes[i].atalho);
        // Slots Action1..Action100; a key of the player's own table is never a cart key.
        if (i < tavro::shared::kAtalhosBotoes && tecla && !tavro::shared::teclaDoSistema(botoes[i].atalho))
            atalhos << tavro::app::KeyBinding{*tecla, QStringLiteral("Action%1").arg(i + 1), [this, i] { ActionExecute(i); }};
    }
    AL->setLayer(0, atalhos);
    if (FrmBotoneira)
        static_cast<TFrmBotoneira*>(FrmBotoneira.data())->Teclas->setLayer(0, atalhos);
    if (perfil > 0 && !botoes.isEmpty())
        DimensionaBotoes(l.porLinha);
}

void TfrmPrincipal::CriaBotao(int indice, int botoesPorLinha)
{
    const BotaoCarrinho& b = Nucleo.Botoneira.Botoes()[indice];
    const LayoutBotoneira l = CalculaLayout(Botoneira ? Botoneira->width() : 0, Nucleo.Botoneira.Tamanho());
    const int lado = botoesPorLinha > 0 ? std::max(0, (Botoneira ? Botoneira->width() : 0) - 21) / botoesPorLinha : l.lado;
    auto* botao = new QToolButton(PFundo);
    botao->setObjectName(QStringLiteral("Botao%1").arg(indice + 1));
    botao->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    botao->setText(QuebraTexto(b.descricao, std::max(1, lado / 9)));
    botao->setCursor(Qt::PointingHandCursor);
    botao->setFocusPolicy(Qt::NoFocus);
    botao->setContextMenuPolicy(Qt::CustomContextMenu);
    botao->setIconSize(QSize(32, 32));
    QPalette pal = botao->palette();
    pal.setColor(QPalette::ButtonText, Qt::black);
    botao->setPalette(pal);
    // The icon: a file under the drive map or the program's own library, parsed as data.
    if (!b.arquivoIcone.isEmpty()) {
        const auto caminho = ResolveIconeBotao(PastaPrograma, b.arquivoIcone);
        if (caminho && QFileInfo(*caminho).isFile()) {
            const QImage img = tavro::skin::extractIcon(*caminho, b.indiceIcone, 32);
            if (!img.isNull())
                botao->setIcon(QIcon(QPixmap::fromImage(img)));
        }
    }
    connect(botao, &QToolButton::clicked, this, [this, indice] { ClicaBotao(indice); });
    connect(botao, &QWidget::customContextMenuRequested, this, [this, indice](const QPoint&) { PopupMenu1Popup(indice); });
    auto* gauge = new QProgressBar(PFundo);
    gauge->setObjectName(QStringLiteral("Gauge%1").arg(indice + 1));
    gauge->setRange(0, 100);
    QFont f = gauge->font();
    f.setPointSize(8);
    gauge->setFont(f);
    gauge->hide();
    BotoesBotoneira << botao;
    GaugesBotoneira << gauge;
    botao->show();
}

void TfrmPrincipal::DimensionaBotoes(int botoesPorLinha)
{
    if (!Botoneira || !PFundo || BotoesBotoneira.isEmpty())
        return;
    const int n = std::max(1, botoesPorLinha);
    const int lado = std::max(0, Botoneira->width() - 21) / n;
    for (int i = 0; i < BotoesBotoneira.size(); ++i) {
        const QRect r = RetanguloBotao(i, n, lado);
        BotoesBotoneira[i]->setGeometry(r);
        GaugesBotoneira[i]->setGeometry(RetanguloGauge(r));
        GaugesBotoneira[i]->raise();
    }
    const int linhas = (int(BotoesBotoneira.size()) + n - 1) / n;
    PFundo->resize(n * lado, linhas * lado);
}

void TfrmPrincipal::ClicaBotao(int indice)
{
    Nucleo.Botoneira.ClicaBotao(indice);
    AtualizaGaugeBotao();
}

void TfrmPrincipal::TocaHoraBotao(int indice)
{
    Nucleo.Botoneira.TocaHoraBotao(indice);
    AtualizaGaugeBotao();
}

// The gauges of the playing buttons, every 30 ms while any plays.
void TfrmPrincipal::AtualizaGaugeBotao()
{
    bool algum = false;
    for (int i = 0; i < GaugesBotoneira.size(); ++i) {
        const bool tocando = Nucleo.Botoneira.Tocando(i);
        // A fading button's gauge is hidden at the click.
        GaugesBotoneira[i]->setVisible(tocando && !Nucleo.Botoneira.Fading(i));
        if (tocando) {
            GaugesBotoneira[i]->setValue(Nucleo.Botoneira.Progresso(i));
            algum = true;
        }
    }
    if (algum && !TimerGaugesBotoneira->isActive())
        TimerGaugesBotoneira->start();
    else if (!algum)
        TimerGaugesBotoneira->stop();
}

void TfrmPrincipal::ActionExecute(int indice)
{
    if (Botoneira)
        Botoneira->setFocus();
    if (indice < BotoesBotoneira.size())
        ClicaBotao(indice);
    // The focus back on the window, wherever the key came from.
    activateWindow();
    PFoco->setFocus();
}

void TfrmPrincipal::SBBotoesClick()
{
    // 1.
    if (PFundoMusicas->isVisible() || PFundoVinhetas->isVisible()) {
        PFundoMusicas->hide();
        PFundoVinhetas->hide();
    } else {
        PFundoMusicas->show();
        // An enlarged song pane is given back through its own button, which shows the jingles.
        if (MusicaMaximizada)
            SBExpandirMusica->click();
        else
            PFundoVinhetas->show();
    }
    const bool largo = Barra->width() >= 704;
    QFont f = dxfClock4->font();
    auto* dataPainel = TabExecucao->findChild<QFrame*>(QStringLiteral("PData"));
    auto* topo = layoutDe(TabExecucao->layout(), dataPainel);
    auto* noData = dataPainel ? qobject_cast<QBoxLayout*>(dataPainel->layout()) : nullptr;
    if (PFundoVinhetas->isVisible()) {
        // 2. The wall hidden: the clock back in the top strip, at the width it had there (35 px
        // more than the wall leaves it, unless the wall had to leave it more).
        PanelBotoneira->hide();
        f.setPointSize(largo ? 19 : 16);
        dxfClock4->setFont(f);
        if (noData && topo && noData->indexOf(PRelogio) >= 0) {
            noData->removeWidget(PRelogio);
            topo->insertWidget(topo->indexOf(dataPainel) + 1, PRelogio);
            PRelogio->setFixedWidth(LarguraRelogio > 0 ? LarguraRelogio : PRelogio->width() + 35);
        }
    } else {
        // 3. The wall shown: the clock inside the date panel, on its right, 35 px narrower, but
        // never narrower than its smaller face needs: the seconds stay in sight.
        PanelBotoneira->show();
        PosicaoRelogio = PRelogio->pos();
        f.setPointSize(largo ? 15 : 9);
        dxfClock4->setFont(f);
        if (noData && topo && topo->indexOf(PRelogio) >= 0) {
            topo->removeWidget(PRelogio);
            LarguraRelogio = PRelogio->width();
            const QMargins m = PRelogio->layout()->contentsMargins();
            const int pede = dxfClock4->width() + m.left() + m.right() + 2 * PRelogio->frameWidth();
            PRelogio->setFixedWidth(std::max(PRelogio->width() - 35, pede));
            noData->addWidget(PRelogio);
        }
        if (largo) {
            const int metade = std::max(20, PPerfil->width() / 2 - 3);
            SBEditarPerfil->setFixedWidth(metade);
            SBOcultarBotoes->setFixedWidth(metade);
        }
    }
    // 4.
    CBPerfil->setFixedWidth(std::max(0, PPerfilBotao->width() - 50));
    if (Botoneira)
        DimensionaBotoes(CalculaLayout(Botoneira->width(), Nucleo.Botoneira.Tamanho()).porLinha);
}

void TfrmPrincipal::CBPerfilClick()
{
    const int perfil = PerfilAtual();
    if (DM1.Q_PerfilBotoes.isActive())
        DM1.Q_PerfilBotoes.locate(QStringLiteral("PBO_CODIGO"), perfil);
    MontaBotoneira();
}

void TfrmPrincipal::SBEditarPerfilClick()
{
    TFrmPerfilBotao editor(*this, this);
    editor.exec();
}

void TfrmPrincipal::PopupMenu1Popup(int indice)
{
    BotaoDoMenu = indice;
    ExcluirBoto1->setEnabled(indice >= 0);
    AlterarBoto1->setEnabled(indice >= 0);
    AdicionarBoto1->setEnabled(PerfilAtual() > 0);
    PopupMenu1->popup(QCursor::pos());
}

void TfrmPrincipal::ExcluirBoto1Click()
{
    const int i = BotaoDoMenu;
    if (i < 0 || i >= Nucleo.Botoneira.Botoes().size())
        return;
    if (!tavro::app::messages().confirm(QStringLiteral("Deseja realmente excluir este botão?"), this))
        return;
    const int codigo = Nucleo.Botoneira.Botoes()[i].codigo;
    DM1.DB_Corvel.exec(QStringLiteral("DELETE FROM TB_BOTONEIRA WHERE BT_CODIGO = :C"), {{QStringLiteral("C"), codigo}});
    MontaBotoneira();
}

void TfrmPrincipal::AbreEditorBotao(const QString& modo)
{
    Dataset& q = DM1.Q_Botoneira;
    q.close();
    q.setParam(QStringLiteral("PBO_CODIGO"), PerfilAtual());
    q.open();
    q.fetchAll();
    if (modo == QLatin1String("Alterar")) {
        const int i = BotaoDoMenu;
        if (i < 0 || i >= Nucleo.Botoneira.Botoes().size()
            || !q.locate(QStringLiteral("BT_CODIGO"), Nucleo.Botoneira.Botoes()[i].codigo))
            return;
    }
    TFrmBotoes editor(*this, modo, this);
    editor.exec();
}

void TfrmPrincipal::AlterarBoto1Click() { AbreEditorBotao(QStringLiteral("Alterar")); }

void TfrmPrincipal::AdicionarBoto1Click()
{
    if (PerfilAtual() > 0)
        AbreEditorBotao(QStringLiteral("Inserir"));
}

void TfrmPrincipal::CriaBotaoDeItem(const QString& caminho, const QString& legenda)
{
    if (PerfilAtual() <= 0)
        return;
    Dataset& q = DM1.Q_Botoneira;
    q.close();
    q.setParam(QStringLiteral("PBO_CODIGO"), PerfilAtual());
    q.open();
    q.fetchAll();
    q.append();
    q.setValue(QStringLiteral("USU_CODIGO"), 0);
    q.setValue(QStringLiteral("PBO_CODIGO"), PerfilAtual());
    q.setValue(QStringLiteral("BT_ARQUIVO"), caminho);
    q.setValue(QStringLiteral("BT_DESCRICAO"), legenda.left(45));
    TFrmBotoes editor(*this, QStringLiteral("Criar"), this);
    editor.exec();
}

// "Criar Botão" of the songs, jingles and music-list popups.
void TfrmPrincipal::CriarBotao(const QString& lista)
{
    const MediaPaths caminhos = MediaPaths::local(tavro::fs::PathMap(PastaPrograma));
    const auto existe = [](const std::optional<MediaPath>& p) { return p && QFileInfo(p->path).isFile(); };
    if (lista == QLatin1String("MUSICAS")) {
        const Dataset& m = DM1.Q_Musicas;
        if (!m.isActive() || m.isEmpty() || Configuracao(QStringLiteral("CFG_MUSICAS")) != kSim)
            return;
        const auto p = caminhos.song(m.asString(QStringLiteral("MUS_DRIVE")), m.asString(QStringLiteral("MUS_DISPOSITIVO")),
                                     m.asString(QStringLiteral("MUS_EXTENSAO")));
        if (existe(p))
            CriaBotaoDeItem(p->windows, m.asString(QStringLiteral("MUS_NOMECOMPLETO")));
    } else if (lista == QLatin1String("VINHETAS")) {
        const Dataset& v = DM1.Q_Vinhetas;
        if (!v.isActive() || v.isEmpty())
            return;
        if (v.asString(QStringLiteral("VIN_NOME")) == kHoraCertaBotao) {
            CriaBotaoDeItem(kHoraCertaBotao, kHoraCertaBotao);
            return;
        }
        const auto p = caminhos.commercial(v.asString(QStringLiteral("VIN_DISPOSITIVO")), v.asString(QStringLiteral("VIN_EXTENSAO")));
        if (existe(p))
            CriaBotaoDeItem(p->windows, v.asString(QStringLiteral("VIN_NOME")));
    } else if (lista == QLatin1String("AREA")) {
        const Dataset& a = DM1.Q_Area;
        if (!a.isActive() || a.isEmpty())
            return;
        const QString tipo = a.asString(QStringLiteral("ARE_TIPO"));
        std::optional<MediaPath> p;
        if (tipo == QLatin1String("M"))
            p = caminhos.song(a.asString(QStringLiteral("ARE_DRIVE")), a.asString(QStringLiteral("ARE_DISPOSITIVO")),
                              a.asString(QStringLiteral("ARE_EXTENSAO")));
        else if (tipo == QLatin1String("V"))
            p = caminhos.commercial(a.asString(QStringLiteral("ARE_DISPOSITIVO")), a.asString(QStringLiteral("ARE_EXTENSAO")));
        else if (tipo == QLatin1String("E")) {
            // A stored full name resolves through the drive map only.
            const QString nome = a.asString(QStringLiteral("ARE_NOMECOMPLETO"));
            if (const auto l = tavro::fs::PathMap(PastaPrograma).toLinux(nome))
                p = MediaPath{nome, *l};
        }
        CriaBotaoDeItem(existe(p) ? p->windows : QString(), a.asString(QStringLiteral("ARE_NOME")));
    }
}

void TfrmPrincipal::cbSkinSelect()
{
    const QString guardado = tavro::skin::readSkinName(PastaPrograma);
    const QString escolhido = cbSkin->currentText();
    if (escolhido != guardado) {
        if (escolhido != tavro::skin::SemSkin) {
            if (const auto arquivo = tavro::skin::skinFile(PastaPrograma, escolhido); arquivo && sd1.LoadFromFile(*arquivo))
                if (!sd1.Active())
                    sd1.SetActive(true);
        } else if (sd1.Active()) {
            sd1.SetActive(false);
        }
        NomeSkin = escolhido;
    }
    QString erro;
    if (!tavro::skin::writeSkinName(PastaPrograma, escolhido, &erro))
        tavro::app::messages().error(QStringLiteral("Não foi possível gravar a skin escolhida em Skin.ini: %1.").arg(erro), this);
}

bool TfrmPrincipal::BotoneiraExiste() const
{
    return FrmBotoneira != nullptr;
}

void TfrmPrincipal::AbreJanelaBotoneira(int esquerda)
{
    if (!FrmBotoneira)
        FrmBotoneira = new TFrmBotoneira(*this);
    auto* j = static_cast<TFrmBotoneira*>(FrmBotoneira.data());
    // Maximised on the screen the left edge falls on (the next screen, when there is one), else
    // on the player's: without a window manager to maximise it, the window takes that screen's
    // room itself, instead of its own size at a left edge that may lie past the screen's end.
    QScreen* tela = QGuiApplication::screenAt(QPoint(esquerda, 0));
    if (!tela)
        tela = screen() ? screen() : QGuiApplication::primaryScreen();
    if (tela) {
        // The window's frame, where the system draws one, lies inside the screen too.
        j->winId();
        const QMargins moldura = j->windowHandle() ? j->windowHandle()->frameMargins() : QMargins();
        j->setGeometry(tela->availableGeometry().marginsRemoved(moldura));
    } else {
        j->move(esquerda, 0);
    }
    // The panel's width once it fills the window, not the one it had before it was laid out.
    j->layout()->activate();
    j->CBPerfil->setMaximumWidth(std::max(40, j->PanelBotoneira->width() - 45));
    j->showMaximized();
}
