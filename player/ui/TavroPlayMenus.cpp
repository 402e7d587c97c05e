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
    auto item = [this](QMenu* menu, const QString& texto, const char* nome, void (TfrmPrincipal::*f)()) {
        QAction* a = menu->addAction(texto);
        a->setObjectName(QString::fromLatin1(nome));
        connect(a, &QAction::triggered, this, f);
        return a;
    };
    PMBlocos = menuDe(LBBreak, "PMBlocos");
    AtualizarBlocos1 = item(PMBlocos, QStringLiteral("&Atualizar Programação"), "AtualizarBlocos1",
                            &TfrmPrincipal::AtualizarBlocos1Click);

    PMComercial = menuDe(DBGridComercial, "PMComercial");
    item(PMComercial, QStringLiteral("Play"), "Play1", &TfrmPrincipal::SBPlayComercialClick);
    item(PMComercial, QStringLiteral("Stop"), "Stop1", &TfrmPrincipal::SBStopComercialClick);
    item(PMComercial, QStringLiteral("Pause"), "Pause1", &TfrmPrincipal::SBPausaComercialClick);

    PMAbrirMusica = menuDe(DBGridArea, "PMAbrirMusica");
    item(PMAbrirMusica, QStringLiteral("Play"), "Play2", &TfrmPrincipal::SBPlayAreaClick);
    item(PMAbrirMusica, QStringLiteral("Stop"), "Stop2", &TfrmPrincipal::SBStopAreaClick);
    item(PMAbrirMusica, QStringLiteral("Fade-Out"), "FadeOut2", &TfrmPrincipal::SBFadeOutAreaClick);

    PmMusicas = menuDe(DBGridMusicas, "PmMusicas");
    item(PmMusicas, QStringLiteral("Play"), "Play3", &TfrmPrincipal::SBPlayMusicaClick);
    item(PmMusicas, QStringLiteral("Stop"), "Stop3", &TfrmPrincipal::SBStopMusicaClick);
    item(PmMusicas, QStringLiteral("Fade-Out"), "FadeOut3", &TfrmPrincipal::SBFadeOutMusicaClick);

    PmVinhetas = menuDe(DBGridVinhetas, "PmVinhetas");
    item(PmVinhetas, QStringLiteral("Play"), "Play4", &TfrmPrincipal::SBPlayVinhetasClick);
    item(PmVinhetas, QStringLiteral("Stop"), "Stop4", &TfrmPrincipal::SBStopVinhetasClick);
    item(PmVinhetas, QStringLiteral("Loop"), "Loop4", &TfrmPrincipal::SBLoopVinhetasClick);
    item(PmVinhetas, QStringLiteral("Cruza"), "Cruza4", &TfrmPrincipal::SBPlayVinhetaComercialClick);

    auto liga = [this](QAbstractButton* b, void (TfrmPrincipal::*f)()) { connect(b, &QAbstractButton::clicked, this, f); };
    liga(SBExpandirArea, &TfrmPrincipal::SBExpandirAreaClick);
    liga(SBExpandirMusica, &TfrmPrincipal::SBExpandirMusicaClick);
    liga(BtnMetal_old1, &TfrmPrincipal::SBExpandirMusicaClick);
    liga(SBExpadirVinheta, &TfrmPrincipal::BtnMetal8Click3);
    liga(SBExpandirComercial, &TfrmPrincipal::SBExpandirComercialClick);
    liga(BMusicas, &TfrmPrincipal::BMusicasClick);
    liga(BVinhetas, &TfrmPrincipal::BVinhetasClick);
}

// The block pane gives the music list the whole column, and back. A block that starts shows its
// pane again (the block engine's rule), so the engine holds that visibility.
void TfrmPrincipal::SBExpandirAreaClick()
{
    FocaGrade(PFundoArea, DBGridArea);
    Nucleo.MotorBloco.AlternaPainelBloco();
    AtualizaTela();
}

// The song list takes the jingle pane's room, and gives it back.
void TfrmPrincipal::SBExpandirMusicaClick()
{
    FocaGrade(PFundoMusicas, DBGridMusicas);
    const bool vinhetas = PFundoVinhetas->isHidden();
    PFundoVinhetas->setVisible(vinhetas);
    if (vinhetas) {
        PFundoMusicas->setFixedHeight(Barra->width() < 704 ? 282 : 340);
    } else {
        PFundoMusicas->setMinimumHeight(0);
        PFundoMusicas->setMaximumHeight(QWIDGETSIZE_MAX);
    }
}

// The jingle list takes the song pane's room, and gives it back.
void TfrmPrincipal::BtnMetal8Click3()
{
    PFundoMusicas->setVisible(PFundoMusicas->isHidden());
}

// The block list takes the music list's room, and gives it back.
void TfrmPrincipal::SBExpandirComercialClick()
{
    FocaGrade(PFundoComercial, DBGridComercial);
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

void abreCatalogo(TfrmPrincipal& frm, const Catalogo& catalogo, const QString& permissao)
{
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
    abreCatalogo(*this, CatalogoMusicas(), QStringLiteral("CFG_PERMISSAOADDMUSICA"));
}

void TfrmPrincipal::BVinhetasClick()
{
    abreCatalogo(*this, CatalogoVinhetas(), QStringLiteral("CFG_PERMISSAOADDVINHETA"));
}
