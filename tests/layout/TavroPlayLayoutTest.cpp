// Every window of the player on the demo station, under each skin the station ships, checked for
// fit and legibility: the main window as the program shows it (maximised), and the windows, file
// dialogs and message boxes its keys, menus, tabs and buttons open, each opened the way the
// announcer opens it; each looked at again after the minute's refresh and a live skin change.
#include "EstacaoLayout.h"
#include "platform/audio/Output.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "platform/skin/SkinData.h"
#include "player/engine/U_Nucleo.h"
#include "player/ui/JanelasLaterais.h"
#include "player/ui/TavroPlay.h"
#include "player/ui/U_Botao.h"
#include "player/ui/U_PerfilBotao.h"
#include "player/ui/USplash.h"
#include "shared/DBGridCorvel.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The window `acao` opens: the top-level window that is shown after it and was not before.
QWidget* abertaPor(const std::function<void()>& acao, QString& porque)
{
    QList<QWidget*> antes;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            antes << w;
    acao();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !antes.contains(w) && !qobject_cast<QMenu*>(w))
            return w;
    porque = QStringLiteral("nenhuma janela se abriu");
    return nullptr;
}

// The tab of `pagina` clicked with the mouse, as a person opens it: the page is shown while the
// button is still down.
void clicaAba(QTabWidget* abas, QWidget* pagina)
{
    QTabBar* barra = abas->tabBar();
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(abas->indexOf(pagina)).center());
    QCoreApplication::processEvents();
}

} // namespace

TEST(Disposicao, TavroPlayLocucao)
{
    EstacaoLayout estacao;
    tavro::clock::ManualClock relogio(QDateTime(QDate::currentDate(), QTime(3, 0)));
    tavro::audio::OfflineOutput saida(48000, 256);
    tavro::db::Database db;
    TDM1 dm(db, estacao.pasta);
    ASSERT_TRUE(dm.DataModuleCreate().connected);
    std::unique_ptr<TNucleoPlayer> nucleo;
    std::unique_ptr<TfrmPrincipal> frm;

    disposicao::Programa p{QStringLiteral("TavroPlayLocucao")};
    p.skins = {tavro::skin::SemSkin};
    for (const QFileInfo& f : QDir(estacao.pasta + QStringLiteral("/Skins")).entryInfoList({QStringLiteral("*.skn")}))
        p.skins << f.completeBaseName();
    ASSERT_GE(p.skins.size(), 3);
    // The skin is read from Skin.ini when the window is made.
    QString skinAtual;
    p.prepara = [&](const QString& skin) {
        frm.reset();
        nucleo.reset();
        skinAtual = skin;
        ASSERT_TRUE(tavro::skin::writeSkinName(estacao.pasta, skin));
    };
    // A tab of the main window opened with the mouse, and the way back to the first one.
    const auto aba = [&](QWidget* TfrmPrincipal::*pagina) {
        return [&, pagina](QString&) {
            frm->show();
            clicaAba(frm->PageControl1, frm.get()->*pagina);
            return static_cast<QWidget*>(frm.get());
        };
    };
    const auto voltaExecucao = [&](QWidget*) {
        frm->PageControl1->setCurrentWidget(frm->TabExecucao);
        frm->hide();
    };
    // The skin chosen in the Configuração tab's skin box, as the announcer changes it while the player runs.
    const auto trocaSkin = [&](const QString& skin) {
        const int i = frm->cbSkin->findText(skin, Qt::MatchExactly);
        if (i < 0)
            return false;
        frm->cbSkin->setCurrentIndex(i);
        frm->cbSkinSelect();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        return true;
    };
    // The player's minute: its clock moved on a minute, so the minute's refresh runs.
    p.minuto = [&] { relogio.advance(60000); };
    p.trocaSkin = [&](const QString& skin) {
        if (frm)
            trocaSkin(skin);
    };
    // A page of the Configuração tab shown, for a button of its own to be pressed.
    const auto configuracao = [&](const char* pagina) {
        frm->show();
        frm->PageControl1->setCurrentWidget(frm->TabConfiguracao);
        frm->PageConfiguracao->setCurrentWidget(frm->findChild<QWidget*>(QLatin1String(pagina)));
    };
    p.janelas = [&] {
        return QList<disposicao::Janela>{
            {QStringLiteral("abertura"), [&](QString&) { return centrada(new TFSplash); }},
            {QStringLiteral("principal"),
             [&](QString&) {
                 nucleo = std::make_unique<TNucleoPlayer>(dm, estacao.pasta, relogio, &saida);
                 frm = std::make_unique<TfrmPrincipal>(*nucleo);
                 frm->setWindowFlag(Qt::FramelessWindowHint);
                 frm->MostraMaximizada();
                 frm->move(0, frm->y());
                 return frm.get();
             },
             soEsconde},
            // The cart wall shown in the side panel: the clock moves into the date strip.
            {QStringLiteral("principal com botões"),
             [&](QString&) {
                 frm->show();
                 frm->SBBotoes->click();
                 // The clock's panel is shown again in its new place by a queued call.
                 QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
                 return frm.get();
             },
             [&](QWidget*) {
                 frm->SBOcultarBotoes->click();
                 frm->hide();
             },
             {{QStringLiteral("dxfClock4")}}},
            {QStringLiteral("configuração: pausas"),
             [&](QString&) {
                 frm->show();
                 clicaAba(frm->PageControl1, frm->TabConfiguracao);
                 clicaAba(frm->PageConfiguracao, frm->findChild<QWidget*>(QStringLiteral("Pausas")));
                 return frm.get();
             },
             [&](QWidget*) {
                 frm->PageControl1->setCurrentWidget(frm->TabExecucao);
                 frm->hide();
             },
             {{QStringLiteral("DBGridRelacaoPausas")}, {QStringLiteral("DBGridPausas")}}},
            // The catalogue and profile grids without a sideways scroll: the short columns whole
            // beside the names, which give way.
            {QStringLiteral("roteiro"), aba(&TfrmPrincipal::TabRoteiro), voltaExecucao,
             {{QStringLiteral("DBGridMusicasRoteiro"), QStringLiteral("Faixa")},
              {QStringLiteral("DBGridMusicasRoteiro"), QStringLiteral("Duração")},
              {QStringLiteral("DBGridVinhetasRoteiro"), QStringLiteral("Duração")}}},
            // A row chosen in each of its grids, as the announcer picks a jingle to apply: under
            // every skin a selected cell is read, the jingle grid's with the focus on it and the
            // profile's without.
            {QStringLiteral("perfil de vinhetas"),
             [&](QString& porque) {
                 frm->show();
                 clicaAba(frm->PageControl1, frm->TabPerfilVinhetas);
                 for (TDBGridCorvel* g : {frm->DBGridPerfilVinhetas, frm->DBGridVinhetasPerfil})
                     if (!disposicao::clicaLinha(g, 1)) {
                         porque = QStringLiteral("%1: a linha 2 não se deixa clicar").arg(g->objectName());
                         return static_cast<QWidget*>(nullptr);
                     }
                 return static_cast<QWidget*>(frm.get());
             },
             voltaExecucao,
             {{QStringLiteral("DBGridPerfilVinhetas"), QStringLiteral("Spot")},
              {QStringLiteral("DBGridPerfilVinhetas"), QStringLiteral("Duração")},
              {QStringLiteral("DBGridVinhetasPerfil"), QStringLiteral("Duração")}}},
            // The skin changed while the player runs: the grids measure their columns anew.
            {QStringLiteral("execução após trocar a skin"),
             [&](QString& porque) {
                 frm->show();
                 // From the night skin, or from the one the window was made with, to none.
                 if ((skinAtual == tavro::skin::SemSkin && !trocaSkin(QStringLiteral("Noite")))
                     || !trocaSkin(tavro::skin::SemSkin)) {
                     porque = QStringLiteral("a skin não pôde ser trocada");
                     return static_cast<QWidget*>(nullptr);
                 }
                 clicaAba(frm->PageControl1, frm->TabExecucao);
                 return static_cast<QWidget*>(frm.get());
             },
             [&](QWidget*) {
                 trocaSkin(skinAtual);
                 frm->hide();
             },
             {{QStringLiteral("DBGridMusicas")}, {QStringLiteral("DBGridVinhetas")}}},
            {QStringLiteral("teclas de função"), [&](QString& porque) { return abertaPor([&] { frm->Ajuda->trigger(); }, porque); }},
            {QStringLiteral("sobre"), [&](QString& porque) { return abertaPor([&] { frm->MostraSobre(); }, porque); }},
            {QStringLiteral("últimas tocadas"),
             [&](QString& porque) { return abertaPor([&] { frm->UltimasTocadas->trigger(); }, porque); },
             {},
             {{QStringLiteral("DBGrid1")}}},
            {QStringLiteral("intérpretes"), [&](QString& porque) { return abertaPor([&] { frm->Intrpretes1Click(); }, porque); }},
            {QStringLiteral("arquivo externo"),
             [&](QString& porque) {
                 dm.DB_Corvel.exec(QStringLiteral("UPDATE TB_CONFIGURACAO SET CFG_MUSICAS = 'S'"));
                 dm.TB_Configuracao.refresh();
                 return abertaPor([&] { frm->InserirArquivoExterno1Click(); }, porque);
             }},
            {QStringLiteral("informações do arquivo"),
             [&](QString& porque) {
                 // A song whose name and performer are among the catalogue's longest.
                 if (!dm.Q_Musicas.locate(QStringLiteral("MUS_DISPOSITIVO"), QStringLiteral("00002"))) {
                     porque = QStringLiteral("a música 00002 não está na lista");
                     return static_cast<QWidget*>(nullptr);
                 }
                 return abertaPor([&] { frm->InformacoesMidia(QStringLiteral("MUSICAS")); }, porque);
             },
             {},
             {{QStringLiteral("TitleEdit")}, {QStringLiteral("ArtistEdit")}}},
            {QStringLiteral("data do dia"), [&](QString& porque) { return abertaPor([&] { frm->MostraDataDoDia(); }, porque); }},
            {QStringLiteral("pedidos do ouvinte"),
             [&](QString& porque) { return abertaPor([&] { frm->BOuvintesClick(); }, porque); }, soEsconde},
            {QStringLiteral("materiais"),
             [&](QString& porque) { return abertaPor([&] { frm->AdicionarComercial1Click(); }, porque); }},
            // The cart window as a station that keeps its wall there has it: the buttons in it.
            {QStringLiteral("botoneira"),
             [&](QString& porque) {
                 dm.DB_Corvel.exec(QStringLiteral("UPDATE TB_CONFIGURACAO SET CFG_EXPANDEBOTAO = 'S'"));
                 dm.TB_Configuracao.refresh();
                 QWidget* j = abertaPor(
                     [&] {
                         frm->AbreJanelaBotoneira(0);
                         frm->MontaBotoneira();
                     },
                     porque);
                 if (j && frm->BotoesBotoneira.isEmpty()) {
                     porque = QStringLiteral("a botoneira abriu sem botões");
                     j = nullptr;
                 }
                 dm.DB_Corvel.exec(QStringLiteral("UPDATE TB_CONFIGURACAO SET CFG_EXPANDEBOTAO = 'N'"));
                 dm.TB_Configuracao.refresh();
                 return j;
             },
             soEsconde},
            // The tabs' file dialogs: the jingle profile opened and saved, the play list opened and saved.
            {QStringLiteral("perfil de vinhetas: abrir"),
             [&](QString& porque) { return disposicao::dialogoDoArquivo([&] { frm->SBAbrirPerfilClick(); }, porque); }},
            {QStringLiteral("perfil de vinhetas: salvar"),
             [&](QString& porque) { return disposicao::dialogoDoArquivo([&] { frm->SBSalvarPerfilClick(); }, porque); }},
            {QStringLiteral("abrir lista"),
             [&](QString& porque) { return disposicao::dialogoDoArquivo([&] { frm->AbrirLista1Click(); }, porque); }},
            {QStringLiteral("salvar lista"),
             [&](QString& porque) { return disposicao::dialogoDoArquivo([&] { frm->SalvarLista1Click(); }, porque); }},
            // Configuração > Pausas > "Inserir" > "Gravar" with neither date nor weekday.
            {QStringLiteral("pausa sem data nem dia"),
             [&](QString& porque) {
                 configuracao("Pausas");
                 frm->SBNovoClick();
                 QWidget* caixa = disposicao::caixaDaMensagem([&] { frm->BGravarPausasClick(); }, porque);
                 frm->SBCancelarClick();
                 frm->PageControl1->setCurrentWidget(frm->TabExecucao);
                 frm->hide();
                 return caixa;
             }},
            {QStringLiteral("perfil de botões"), [&](QString&) { return new TFrmPerfilBotao(*frm, frm.get()); }},
            {QStringLiteral("botão da botoneira"),
             [&](QString&) { return new TFrmBotoes(*frm, QStringLiteral("Adicionar"), frm.get()); }},
        };
    };
    EXPECT_EQ(disposicao::verificaPrograma(p), 24);
    frm.reset();
    nucleo.reset();
}
