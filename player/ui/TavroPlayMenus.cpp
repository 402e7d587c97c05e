// The panes' enlarge buttons, the catalogue buttons, and the menus of the block list and of the
// four panes, wired to the routines the buttons and keys already run.
#include "player/ui/TavroPlay.h"

#include "platform/app/Messages.h"
#include "platform/app/Processes.h"
#include "player/engine/U_Nucleo.h"
#include "shared/DBGridCorvel.h"
#include "shared/Lancamento.h"

#include <QListView>
#include <QMenu>

namespace {

// A menu shown on the right click of `alvo`.
QMenu* menuDe(QWidget* alvo, const char* nome)
{
    // The menu is a child of the target, so it is deleted with it; the popup opens at the clicked
    // point mapped to the screen from the target.
    auto* menu = new QMenu(alvo);
    menu->setObjectName(QString::fromLatin1(nome));
    alvo->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(alvo, &QWidget::customContextMenuRequested, menu, [menu, alvo](const QPoint& p) {
        menu->popup(alvo->mapToGlobal(p));
    });
    return menu;
}

} // namespace

void TfrmPrincipal::CriaMenus()
{
    // item adds an entry with an object name and connects it with this window as context, so f can
    // be either a member function or a lambda.
    auto item = [this](QMenu* menu, const QString& texto, const char* nome, auto f) {
        QAction* a = menu->addAction(texto);
        a->setObjectName(QString::fromLatin1(nome));
        connect(a, &QAction::triggered, this, f);
        return a;
    };
    // An item that belongs to a menu of exclusive choices, marked or not.
    auto marca = [&item](QMenu* menu, const QString& texto, const char* nome, auto f, bool marcado) {
        QAction* a = item(menu, texto, nome, f);
        a->setCheckable(true);
        a->setChecked(marcado);
        return a;
    };
    // "Maximizar" / "Minimizar" click the pane's enlarge button; the item used goes grey.
    auto maxMin = [this, &item](QMenu* menu, const char* nomeMax, const char* nomeMin, QAbstractButton* botao) {
        QAction* mx = item(menu, QStringLiteral("Maximizar"), nomeMax, [botao] { botao->click(); });
        QAction* mn = item(menu, QStringLiteral("Minimizar"), nomeMin, [botao] { botao->click(); });
        mn->setEnabled(false);
        // These connections are made after item's, so on each trigger the button is clicked first
        // and the items swap after.
        connect(mx, &QAction::triggered, this, [mx, mn] { mx->setEnabled(false); mn->setEnabled(true); });
        connect(mn, &QAction::triggered, this, [mx, mn] { mn->setEnabled(false); mx->setEnabled(true); });
    };
    // The block list's menu holds a single item, the programme refresh.
    PMBlocos = menuDe(LBBreak, "PMBlocos");
    AtualizarBlocos1 = item(PMBlocos, QStringLiteral("&Atualizar Programação"), "AtualizarBlocos1",
                            &TfrmPrincipal::AtualizarBlocos1Click);

    // The block list. "Excluir" and "Reordenar" are the editing's (LigaEdicao).
    PMComercial = menuDe(DBGridComercial, "PMComercial");
    item(PMComercial, QStringLiteral("Informações da Mídia"), "InformacoesMidia1", [this] { InformacoesMidia(QStringLiteral("COMERCIAL")); });
    item(PMComercial, QStringLiteral("Adicionar Comercial"), "AdicionarComercial1", &TfrmPrincipal::AdicionarComercial1Click);
    // Only text and object name are set here; no handler is connected to this item in this method.
    PMComercial->addAction(QStringLiteral("Excluir"))->setObjectName(QStringLiteral("Excluir1"));
    item(PMComercial, QStringLiteral("Play"), "Play1", &TfrmPrincipal::SBPlayComercialClick);
    item(PMComercial, QStringLiteral("Stop"), "Stop1", &TfrmPrincipal::SBStopComercialClick);
    item(PMComercial, QStringLiteral("Pause"), "Pause1", &TfrmPrincipal::SBPausaComercialClick);
    QAction* visualizarTexto =
        item(PMComercial, QStringLiteral("Visualizar Texto"), "VisualizarTexto1", &TfrmPrincipal::VisualizarTexto1Click);
    // Only a live-text row has a text to show.
    connect(PMComercial, &QMenu::aboutToShow, this, [this, visualizarTexto] {
        const Dataset& q = DM1.Q_Comercial;
        visualizarTexto->setEnabled(q.isActive() && !q.isEmpty()
                                    && q.asString(QStringLiteral("COM_TIPO")).trimmed() == QLatin1String("T"));
    });
    item(PMComercial, QStringLiteral("Escutar"), "Escutar1", [this] { Escutar(QStringLiteral("COMERCIAL")); });
    PMComercial->addAction(QStringLiteral("Reordenar"))->setObjectName(QStringLiteral("Reordenar1"));
    maxMin(PMComercial, "Maximizar3", "Minimizar4", SBExpandirComercial);

    PMAbrirMusica = menuDe(DBGridArea, "PMAbrirMusica");
    item(PMAbrirMusica, QStringLiteral("Informações da Mídia"), "InformacoesMidia2", [this] { InformacoesMidia(QStringLiteral("AREA")); });
    item(PMAbrirMusica, QStringLiteral("Abrir Lista"), "AbrirLista1", &TfrmPrincipal::AbrirLista1Click);
    item(PMAbrirMusica, QStringLiteral("Salvar Lista"), "SalvarLista1", &TfrmPrincipal::SalvarLista1Click);
    item(PMAbrirMusica, QStringLiteral("Inserir Arquivo Externo"), "InserirArquivoExterno1",
         &TfrmPrincipal::InserirArquivoExterno1Click);
    item(PMAbrirMusica, QStringLiteral("Calcular"), "Calcular1", &TfrmPrincipal::Calcular1Click);
    PMAbrirMusica->addAction(QStringLiteral("Reordenar"))->setObjectName(QStringLiteral("ReordenarArea1"));
    PMAbrirMusica->addAction(QStringLiteral("Excluir"))->setObjectName(QStringLiteral("ExcluirArea1"));
    item(PMAbrirMusica, QStringLiteral("Play"), "Play2", &TfrmPrincipal::SBPlayAreaClick);
    item(PMAbrirMusica, QStringLiteral("Stop"), "Stop2", &TfrmPrincipal::SBStopAreaClick);
    item(PMAbrirMusica, QStringLiteral("Fade-Out"), "FadeOut2", &TfrmPrincipal::SBFadeOutAreaClick);
    item(PMAbrirMusica, QStringLiteral("Escutar"), "Escutar2", [this] { Escutar(QStringLiteral("AREA")); });
    item(PMAbrirMusica, QStringLiteral("Criar Botão"), "CriarBotao2", [this] { CriarBotao(QStringLiteral("AREA")); });
    maxMin(PMAbrirMusica, "Maximizar4", "Minimizar3", SBExpandirArea);

    PmMusicas = menuDe(DBGridMusicas, "PmMusicas");
    item(PmMusicas, QStringLiteral("Informações da Música"), "InformacoesMusica1", [this] { InformacoesMidia(QStringLiteral("MUSICAS")); });
    item(PmMusicas, QStringLiteral("Relação de Intérpretes"), "Intrpretes1", &TfrmPrincipal::Intrpretes1Click);
    QMenu* ordem = PmMusicas->addMenu(QStringLiteral("Ordenar por"));
    // Starting marks: Faixa for the order, Meio for the search position and Todas for the
    // category.
    Faixa1 = marca(ordem, QStringLiteral("Faixa"), "Faixa1", [this] { OrdenaMusicas(QStringLiteral("FAIXA")); }, true);
    Msica1 = marca(ordem, QStringLiteral("Música"), "Msica1", [this] { OrdenaMusicas(QStringLiteral("NOME")); }, false);
    Interprete1 = marca(ordem, QStringLiteral("Intérprete"), "Interprete1",
                        [this] { OrdenaMusicas(QStringLiteral("INTERPRETE")); }, false);
    QMenu* busca = PmMusicas->addMenu(QStringLiteral("Ordenar busca por"));
    // PosicaoBusca gets a single letter: I, M or F.
    Inicio1 = marca(busca, QStringLiteral("Inicio"), "Inicio1", [this] { PosicaoBusca(u'I'); }, false);
    Meio1 = marca(busca, QStringLiteral("Meio"), "Meio1", [this] { PosicaoBusca(u'M'); }, true);
    Fim1 = marca(busca, QStringLiteral("Fim"), "Fim1", [this] { PosicaoBusca(u'F'); }, false);
    QMenu* categoria = PmMusicas->addMenu(QStringLiteral("Categoria"));
    Todos1 = marca(categoria, QStringLiteral("Todas"), "Todos1", [this] { FiltraCategoria(QStringLiteral("TODAS")); }, true);
    FlashBack1 = marca(categoria, QStringLiteral("Flash Back"), "FlashBack1",
                       [this] { FiltraCategoria(QStringLiteral("FLASH BACK")); }, false);
    MidiBack1 = marca(categoria, QStringLiteral("Midi Back"), "MidiBack1",
                      [this] { FiltraCategoria(QStringLiteral("MIDI BACK")); }, false);
    Nova1 = marca(categoria, QStringLiteral("Nova"), "Nova1", [this] { FiltraCategoria(QStringLiteral("NOVA")); }, false);
    QMenu* abrir = PmMusicas->addMenu(QStringLiteral("Abrir"));
    item(abrir, QStringLiteral("Selecionada"), "Selecionada1", [this] { AbrirSelecionada(QStringLiteral("MUSICAS")); });
    item(abrir, QStringLiteral("Todas"), "Todas1", [this] { AbrirTodas(QStringLiteral("MUSICAS")); });
    item(PmMusicas, QStringLiteral("Play"), "Play3", &TfrmPrincipal::SBPlayMusicaClick);
    item(PmMusicas, QStringLiteral("Stop"), "Stop3", &TfrmPrincipal::SBStopMusicaClick);
    item(PmMusicas, QStringLiteral("Fade-Out"), "FadeOut3", &TfrmPrincipal::SBFadeOutMusicaClick);
    item(PmMusicas, QStringLiteral("Escutar"), "Escutar3", [this] { Escutar(QStringLiteral("MUSICAS")); });
    item(PmMusicas, QStringLiteral("Criar Botão"), "CriarBotao3", [this] { CriarBotao(QStringLiteral("MUSICAS")); });
    maxMin(PmMusicas, "Maximizar1", "Minimizar1", SBExpandirMusica);
    QMenu* colunas = PmMusicas->addMenu(QStringLiteral("Exibir Colunas"));
    colunas->setObjectName(QStringLiteral("ExibirColunas1"));
    // The four layouts become items 1 to 4, and ExibirColunas gets that 1-based number; the third,
    // Intérprete first, passes 3. All four items share the object name ExibirColunas.
    const char* const disposicoes[] = {"Música  -  Intérprete  |  Duração", "Música  |  Intérprete  |  Duração",
                                       "Intérprete  |  Música  |  Duração", "Música  |  Duração"};
    for (int i = 1; i <= 4; ++i)
        item(colunas, QString::fromUtf8(disposicoes[i - 1]), "ExibirColunas", [this, i] { ExibirColunas(i); });

    PmVinhetas = menuDe(DBGridVinhetas, "PmVinhetas");
    item(PmVinhetas, QStringLiteral("Informações da Vinheta"), "InformacoesVinheta1", [this] { InformacoesMidia(QStringLiteral("VINHETAS")); });
    QMenu* ordemV = PmVinhetas->addMenu(QStringLiteral("Ordenar por"));
    Spot1 = marca(ordemV, QStringLiteral("Spot"), "Spot1", [this] { OrdenaVinhetas(QStringLiteral("SPOT")); }, true);
    Vinheta1 = marca(ordemV, QStringLiteral("Vinheta"), "Vinheta1", [this] { OrdenaVinhetas(QStringLiteral("VINHETA")); }, false);
    QMenu* abrirV = PmVinhetas->addMenu(QStringLiteral("Abrir"));
    item(abrirV, QStringLiteral("Selecionada"), "Selecionada2", [this] { AbrirSelecionada(QStringLiteral("VINHETAS")); });
    item(abrirV, QStringLiteral("Todas"), "Todas2", [this] { AbrirTodas(QStringLiteral("VINHETAS")); });
    item(PmVinhetas, QStringLiteral("Play"), "Play4", &TfrmPrincipal::SBPlayVinhetasClick);
    item(PmVinhetas, QStringLiteral("Stop"), "Stop4", &TfrmPrincipal::SBStopVinhetasClick);
    item(PmVinhetas, QStringLiteral("Loop"), "Loop4", &TfrmPrincipal::SBLoopVinhetasClick);
    item(PmVinhetas, QStringLiteral("Escutar"), "Escutar4", [this] { Escutar(QStringLiteral("VINHETAS")); });
    item(PmVinhetas, QStringLiteral("Criar Botão"), "CriarBotao4", [this] { CriarBotao(QStringLiteral("VINHETAS")); });
    item(PmVinhetas, QStringLiteral("Cruza"), "Cruza4", &TfrmPrincipal::SBPlayVinhetaComercialClick);
    maxMin(PmVinhetas, "Maximizar2", "Minimizar2", SBExpadirVinheta);

    // liga takes only member functions with no arguments.
    auto liga = [this](QAbstractButton* b, void (TfrmPrincipal::*f)()) { connect(b, &QAbstractButton::clicked, this, f); };
    liga(SBExpandirArea, &TfrmPrincipal::SBExpandirAreaClick);
    liga(SBExpandirMusica, &TfrmPrincipal::SBExpandirMusicaClick);
    // BtnMetal_old1 runs the same handler as the song pane's enlarge button.
    liga(BtnMetal_old1, &TfrmPrincipal::SBExpandirMusicaClick);
    // The jingle pane's enlarge button runs BtnMetal8Click3, which only shows or hides the song
    // pane.
    liga(SBExpadirVinheta, &TfrmPrincipal::BtnMetal8Click3);
    liga(SBExpandirComercial, &TfrmPrincipal::SBExpandirComercialClick);
    liga(BMusicas, &TfrmPrincipal::BMusicasClick);
    liga(BVinhetas, &TfrmPrincipal::BVinhetasClick);
}

// The block pane gives the music list the whole column, and back. A block that starts shows its
// pane again (the block engine's rule), so the engine holds that visibility.
void TfrmPrincipal::SBExpandirAreaClick()
{
    // Focus goes to the area grid, then the engine toggles its pane, then the screen is redrawn
    // from the engine's state.
    FocaGrade(PFundoArea, DBGridArea);
    Nucleo.MotorBloco.AlternaPainelBloco();
    AtualizaTela();
}

// The song list takes the jingle pane's room, and gives it back.
void TfrmPrincipal::SBExpandirMusicaClick()
{
    FocaGrade(PFundoMusicas, DBGridMusicas);
    // vinhetas is true when the jingle pane is hidden, so this click gives its room back: the pane
    // shows again and the song pane is pinned, at 282 under a 704-wide bar (e.g. 700) and at 340
    // otherwise. Otherwise the jingle pane hides and the song pane's limits are lifted.
    const bool vinhetas = PFundoVinhetas->isHidden();
    PFundoVinhetas->setVisible(vinhetas);
    // MusicaMaximizada is true just when the jingle pane has been hidden.
    MusicaMaximizada = !vinhetas;
    if (vinhetas) {
        PFundoMusicas->setFixedHeight(Barra->width() < 704 ? 282 : 340);
    } else {
        // Both bounds are reset because setFixedHeight had set both minimum and maximum.
        PFundoMusicas->setMinimumHeight(0);
        PFundoMusicas->setMaximumHeight(QWIDGETSIZE_MAX);
    }
}

// The jingle list takes the song pane's room, and gives it back.
void TfrmPrincipal::BtnMetal8Click3()
{
    // Unlike the other enlarge handlers, there is no focus change and no height work here.
    PFundoMusicas->setVisible(PFundoMusicas->isHidden());
}

// The block list takes the music list's room, and gives it back.
void TfrmPrincipal::SBExpandirComercialClick()
{
    FocaGrade(PFundoComercial, DBGridComercial);
    // Same pattern for the block pane: pinned at 262 under a 704-wide bar and at 335 otherwise,
    // and unpinned when the pane is hidden.
    const bool area = PFundoBloco->isHidden();
    PFundoBloco->setVisible(area);
    if (area)
        PFundoComercial->setFixedHeight(Barra->width() < 704 ? 262 : 335);
    else {
        PFundoComercial->setMinimumHeight(0);
        PFundoComercial->setMaximumHeight(QWIDGETSIZE_MAX);
    }
}

namespace {

// Starts a catalogue program with the value of its permission key from the configuration. Only a
// missing program or a failed start is reported; every other result is silent.
void abreCatalogo(TfrmPrincipal& frm, const Catalogo& catalogo, const QString& permissao)
{
    // A fresh process launcher is made on each call.
    tavro::app::SystemProcesses processos;
    auto& mensagens = tavro::app::messages();
    switch (AbreCatalogo(catalogo, frm.Configuracao(permissao), frm.PastaPrograma, mensagens, processos, &frm)) {
    case ResultadoCatalogo::ProgramaAusente:
        // Said plainly, instead of a button that seems to do nothing.
        mensagens.info(QStringLiteral("O programa \"%1\" não foi encontrado na pasta do Tavro Play.").arg(catalogo.programa),
                       &frm);
        break;
    case ResultadoCatalogo::FalhaAoIniciar:
        mensagens.info(QStringLiteral("Não foi possível iniciar o programa \"%1\".").arg(catalogo.programa), &frm);
        break;
    default:
        break;
    }
}

} // namespace

void TfrmPrincipal::BMusicasClick()
{
    // The song catalogue uses CFG_PERMISSAOADDMUSICA.
    abreCatalogo(*this, CatalogoMusicas(), QStringLiteral("CFG_PERMISSAOADDMUSICA"));
}

void TfrmPrincipal::BVinhetasClick()
{
    // The jingle catalogue uses CFG_PERMISSAOADDVINHETA.
    abreCatalogo(*this, CatalogoVinhetas(), QStringLiteral("CFG_PERMISSAOADDVINHETA"));
}
