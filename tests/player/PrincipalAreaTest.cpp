// The on-air window driving the music list, the single-song deck, the jingle deck and the time
// call on a manual clock, with audio rendered offline and a real station database: the list
// plays from its play button and its grid follows the row on air; the close question while it
// plays; F10 plays the selected song, F9 the selected jingle with the music ducked under it;
// the time-call button; the keys under the pause guard.
#include "JanelaDeTeste.h"
#include "shared/DBGridCorvel.h"

#include <QDir>
#include <QFileInfo>
#include <QListView>
#include <QMenu>
#include <QLineEdit>
#include <QProgressBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using janela::kTaxa;

namespace {

const QDate kHoje(2026, 12, 14);

class PrincipalArea : public janela::JanelaDeTeste {
protected:
    PrincipalArea() : JanelaDeTeste(QStringLiteral("janela_area"), QDateTime(kHoje, QTime(9, 50, 0))) {}
    void SetUp() override
    {
        JanelaDeTeste::SetUp();
        for (const char* d : {"drives/c/Comercial/Horas/TODOS", "drives/d/Musicas"})
            QDir().mkpath(station.folder + u'/' + QLatin1String(d));
        sql(QStringLiteral("UPDATE TB_CONFIGURACAO SET CFG_MUSICAS = 'S', CFG_ABAIXAVOLUME = 'S', CFG_MIXMUSICAS = 500, "
                           "CFG_MIXVINHETAS = 500, CFG_BLOCOAUTOFIM = 'N', CFG_BLOQUEIOMANUAL = 'N'"));
        // A block later in the day, so that the day has a schedule.
        sql(QStringLiteral("INSERT INTO TB_BREAK (BREAK_BREAK, BREAK_DATA, BREAK_DURACAO) VALUES ('23:00', :D, '00:00:00')"),
            {{"D", QDateTime(kHoje, QTime(0, 0))}});
    }

    void wav(const QString& relativo, double segundos, float nivel)
    {
        ASSERT_FALSE(fixtures::writeWav(station.folder + u'/' + relativo,
                                        {kTaxa, 1, int(segundos * kTaxa), fixtures::Sample::Pcm16, fixtures::level(nivel)})
                         .isEmpty());
    }
    // Music-list rows (songs on D:), in this order.
    void lista(const QStringList& codigos)
    {
        int n = 1;
        for (const QString& c : codigos) {
            wav(QStringLiteral("drives/d/Musicas/") + c + QStringLiteral(".wav"), 3, 0.25f);
            sql(QStringLiteral("INSERT INTO TB_AREA (ARE_CODIGO, ARE_DISPOSITIVO, ARE_NOME, ARE_TEMPO, ARE_EXTENSAO, "
                               "ARE_TIPO, ARE_ORDEM, ARE_DRIVE, ARE_INTERPRETE, MUS_CODIGO) "
                               "VALUES (:C, :D, :N, '00:03', 'wav', 'M', :O, 'D:', 'Intérprete', 0)"),
                {{"C", 100 + n}, {"D", c}, {"N", QStringLiteral("Canção ") + c + QStringLiteral(" - Intérprete")}, {"O", n}});
            ++n;
        }
    }

    void mostra()
    {
        JanelaDeTeste::mostra();
        // The grids fetch the rows they show from their event loop.
        QTest::qWait(50);
    }

    QStringList colunas(TDBGridCorvel* g, int linha) const
    {
        QStringList l;
        for (int c = 0; c < g->model()->columnCount(); ++c)
            l << g->model()->index(linha, c).data().toString();
        return l;
    }
    void seleciona(TDBGridCorvel* g, int linha)
    {
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(linha, 0)).center());
    }
    bool avancaAte(const std::function<bool()>& p, qint64 maxMs) { return clock->advanceUntil(p, maxMs, 10); }
    void tecla(int tecla, Qt::KeyboardModifiers mod = Qt::NoModifier)
    {
        QTest::keyClick(frm.get(), static_cast<Qt::Key>(tecla), mod);
        clock->advance(10);
    }

};

} // namespace

TEST_F(PrincipalArea, TheMusicListPlaysFromItsButtonTheGridFollowsAndClosingAsks)
{
    lista({"A", "B"});
    mostra();
    ASSERT_EQ(frm->DBGridArea->model()->rowCount(), 2);
    EXPECT_EQ(colunas(frm->DBGridArea, 0), (QStringList{"", "Canção A - Intérprete", "00:03"}));
    EXPECT_TRUE(frm->SBPlayArea->isEnabled());
    EXPECT_EQ(frm->SBPlayArea->text(), "F4");

    // The toggles show their state in glyph and hint.
    QTest::mouseClick(frm->SBShuffle, Qt::LeftButton);
    EXPECT_EQ(frm->SBShuffle->NumGlyphs(), 1);
    EXPECT_EQ(frm->SBShuffle->toolTip(), "Shuffle - Ativado");
    QTest::mouseClick(frm->SBShuffle, Qt::LeftButton);
    EXPECT_EQ(frm->SBShuffle->NumGlyphs(), 2);
    EXPECT_EQ(frm->SBShuffle->toolTip(), "Shuffle - Desativado");

    // Play: the first row goes on air on the first deck.
    QTest::mouseClick(frm->SBPlayArea, Qt::LeftButton);
    clock->advance(10);
    EXPECT_FALSE(frm->SBPlayArea->isEnabled());
    EXPECT_TRUE(frm->SBPlayArea->FocoPontilhado());
    EXPECT_TRUE(frm->AM_Area1->Tocando());
    EXPECT_EQ(nucleo->NoAr.CodigoAreaAtual, 101);
    EXPECT_EQ(frm->MensagemStatus, "\"Executando Canção A - Intérprete\"");
    EXPECT_EQ(frm->DBGridArea->currentIndex().row(), 0);
    clock->advance(1200);
    EXPECT_EQ(frm->MEArea->text(), "00:02");
    EXPECT_GT(frm->ProgressArea1->value(), 30);
    EXPECT_GT(frm->AnimaSpeaker1->StartFrame() + frm->Animate9->StartFrame(), 2);

    // Closing while the list plays asks first; "Não" keeps the player.
    mensagens.answers = {false};
    EXPECT_FALSE(frm->close());
    EXPECT_TRUE(frm->isVisible());
    EXPECT_EQ(mensagens.texts(), QStringList{"Deseja realmente sair do sistema Tavro Play (Locução)?"});

    // At A's mix point B goes on the other deck; the grid's row follows.
    ASSERT_TRUE(avancaAte([&] { return nucleo->NoAr.CodigoAreaAtual == 102; }, 5000));
    EXPECT_TRUE(frm->AM_Area2->Tocando());
    EXPECT_EQ(frm->DBGridArea->currentIndex().row(), 1);
    EXPECT_EQ(frm->MensagemStatus, "\"Executando Canção B - Intérprete\"");

    // Ctrl+F4 stops the list: the button comes back, the display goes to zero.
    tecla(Qt::Key_F4, Qt::ControlModifier);
    EXPECT_TRUE(frm->SBPlayArea->isEnabled());
    EXPECT_FALSE(frm->SBPlayArea->FocoPontilhado());
    EXPECT_EQ(frm->MEArea->text(), "00:00");
    EXPECT_EQ(frm->ProgressArea1->value(), 0);
    EXPECT_EQ(frm->PMensagem2->text(), "\"Stop\"");
    EXPECT_EQ(frm->MensagemStatus.trimmed(), "Esperando Comando...");

    // F4 starts it again (from the row under the cursor).
    tecla(Qt::Key_F4);
    EXPECT_TRUE(frm->SBPlayArea->FocoPontilhado());
    EXPECT_TRUE(frm->AM_Area1->Tocando());
}

TEST_F(PrincipalArea, F10PlaysTheSelectedSongAndF9TheSelectedJingleOverItDucked)
{
    for (const char* c : {"M1", "M2"}) {
        wav(QStringLiteral("drives/d/Musicas/%1.wav").arg(QLatin1String(c)), 4, 0.25f);
        sql(QStringLiteral("INSERT INTO TB_MUSICAS (MUS_CODIGO, MUS_DISPOSITIVO, MUS_NOME, MUS_INTERPRETE, MUS_TEMPO, "
                           "MUS_EXTENSAO, MUS_DRIVE, MUS_NOMECOMPLETO) VALUES (:C, :D, :N, 'Intérprete', '00:04', 'wav', "
                           "'D:', :NC)"),
            {{"C", c[1] - '0'}, {"D", QLatin1String(c)}, {"N", QStringLiteral("Música ") + QLatin1String(c)},
             {"NC", QStringLiteral("Música ") + QLatin1String(c) + QStringLiteral(" - Intérprete")}});
    }
    for (const char* c : {"V1", "V2"}) {
        wav(QStringLiteral("drives/c/Comercial/%1.wav").arg(QLatin1String(c)), 2, 0.0f);
        sql(QStringLiteral("INSERT INTO TB_VINHETAS (VIN_CODIGO, VIN_DISPOSITIVO, VIN_NOME, VIN_TEMPO, VIN_EXTENSAO) "
                           "VALUES (:C, :D, :N, '00:02', 'wav')"),
            {{"C", c[1] - '0'}, {"D", QLatin1String(c)}, {"N", QStringLiteral("Vinheta ") + QLatin1String(c)}});
    }
    wav(QStringLiteral("drives/c/Comercial/Horas/TODOS/H09.wav"), 1, 0.1f);
    mostra();
    ASSERT_EQ(frm->DBGridMusicas->model()->rowCount(), 2);
    ASSERT_EQ(frm->DBGridVinhetas->model()->rowCount(), 2);
    EXPECT_EQ(colunas(frm->DBGridVinhetas, 1), (QStringList{"", "V2", "Vinheta V2", "00:02"}));

    // During a scheduled pause F10 asks first and plays nothing.
    seleciona(frm->DBGridMusicas, 1);
    frm->PageControl1->setEnabled(false);
    mensagens.answers = {false};
    tecla(Qt::Key_F10);
    EXPECT_FALSE(frm->AM_Musica1->Tocando());
    EXPECT_EQ(mensagens.texts(), QStringList{"O Sistema está em modo \"PAUSA\"\nDeseja ativar os controles?"});
    frm->PageControl1->setEnabled(true);

    // F10: the selected song on the single-song deck; its counter runs.
    tecla(Qt::Key_F10);
    EXPECT_TRUE(frm->AM_Musica1->Tocando());
    EXPECT_TRUE(nucleo->Avulsos.AM_Musica1().fileName().endsWith("M2.wav"));
    EXPECT_FALSE(frm->SBPlayMusica->isEnabled());
    EXPECT_TRUE(frm->SBPlayMusica->FocoPontilhado());
    EXPECT_EQ(frm->MensagemStatus, "\"Executando Música M2 - Intérprete\"");
    clock->advance(1500);
    EXPECT_EQ(frm->MEMusica->text(), "00:02");
    EXPECT_GT(frm->ProgressMusica->value(), 30);

    // F9: the selected jingle; the music goes down under it and back at its mix point.
    seleciona(frm->DBGridVinhetas, 1);
    tecla(Qt::Key_F9);
    EXPECT_TRUE(frm->AM_Vinheta->Tocando());
    EXPECT_TRUE(nucleo->Avulsos.AM_Vinheta().fileName().endsWith("V2.wav"));
    clock->advance(300);
    EXPECT_EQ(nucleo->Avulsos.AM_Musica1().volume(), kVolumeAbaixado);
    clock->advance(500);
    EXPECT_EQ(frm->MEVinheta->text(), "00:01");
    EXPECT_EQ(frm->ProgressVinheta->value(), 50);
    ASSERT_TRUE(avancaAte([&] { return !nucleo->Avulsos.estado.Abaixado; }, 3000));
    clock->advance(300);
    EXPECT_EQ(nucleo->Avulsos.AM_Musica1().volume(), 0);
    EXPECT_EQ(frm->MEVinheta->text(), "00:00");

    // Ctrl+F10 stops the song.
    tecla(Qt::Key_F10, Qt::ControlModifier);
    EXPECT_TRUE(frm->SBPlayMusica->isEnabled());
    EXPECT_FALSE(frm->SBPlayMusica->FocoPontilhado());
    EXPECT_EQ(frm->MEMusica->text(), "00:00");

    // The time-call button: the hour file of the announcer's voice plays.
    QTest::mouseClick(frm->SBPlayHora, Qt::LeftButton);
    clock->advance(10);
    EXPECT_TRUE(frm->Am_Horas->Tocando());
    EXPECT_TRUE(nucleo->HoraCerta.Am_Horas().fileName().endsWith("H09.wav"));
}

namespace {

QAction* acao(QWidget* dono, const char* menu, const char* nome)
{
    auto* m = dono->findChild<QMenu*>(QLatin1String(menu));
    return m ? m->findChild<QAction*>(QLatin1String(nome)) : nullptr;
}

} // namespace

// The grids' menus run what their pane's buttons run; the enlarge buttons give a pane the room
// of its neighbour and back; the catalogue buttons start a catalogue with the launch word, or
// say why they cannot; the block list's menu reloads the day.
TEST_F(PrincipalArea, GridMenusEnlargeButtonsCatalogueButtonsAndTheReloadItem)
{
    lista({"A", "B"});
    wav(QStringLiteral("drives/d/Musicas/M1.wav"), 4, 0.25f);
    sql(QStringLiteral("INSERT INTO TB_MUSICAS (MUS_CODIGO, MUS_DISPOSITIVO, MUS_NOME, MUS_INTERPRETE, MUS_TEMPO, MUS_EXTENSAO, "
                       "MUS_DRIVE) VALUES (1, 'M1', 'Música M1', 'Intérprete', '00:04', 'wav', 'D:')"));
    wav(QStringLiteral("drives/c/Comercial/V1.wav"), 2, 0.1f);
    sql(QStringLiteral("INSERT INTO TB_VINHETAS (VIN_CODIGO, VIN_DISPOSITIVO, VIN_NOME, VIN_TEMPO, VIN_EXTENSAO) "
                       "VALUES (1, 'V1', 'Vinheta V1', '00:02', 'wav')"));
    mostra();
    seleciona(frm->DBGridMusicas, 0);
    seleciona(frm->DBGridVinhetas, 0);

    // Menu item, and what it must change.
    struct Caso {
        const char* menu;
        const char* item;
        std::function<bool()> feito;
    };
    const std::vector<Caso> casos = {
        {"PMAbrirMusica", "Play2", [&] { return frm->AM_Area1->Tocando(); }},
        {"PMAbrirMusica", "FadeOut2", [&] { return nucleo->Area.estado.PararAposFadeArea; }},
        {"PMAbrirMusica", "Stop2", [&] { return frm->SBPlayArea->isEnabled() && !frm->AM_Area1->Tocando(); }},
        {"PmMusicas", "Play3", [&] { return frm->AM_Musica1->Tocando(); }},
        {"PmMusicas", "FadeOut3", [&] { return nucleo->Avulsos.FadeOut.Ativo(); }},
        {"PmMusicas", "Stop3", [&] { return !frm->AM_Musica1->Tocando(); }},
        {"PmVinhetas", "Play4", [&] { return frm->AM_Vinheta->Tocando(); }},
        {"PmVinhetas", "Loop4", [&] { return frm->SBLoopVinhetas->FocoPontilhado(); }},
        {"PmVinhetas", "Loop4", [&] { return !frm->SBLoopVinhetas->FocoPontilhado(); }},
        {"PmVinhetas", "Stop4", [&] { return !frm->AM_Vinheta->Tocando(); }},
        {"PmVinhetas", "Cruza4", [&] { return frm->AM_Vinheta->Tocando(); }},
    };
    for (const Caso& c : casos) {
        QAction* a = acao(frm.get(), c.menu, c.item);
        ASSERT_TRUE(a) << c.menu << " " << c.item;
        a->trigger();
        clock->advance(20);
        EXPECT_TRUE(c.feito()) << c.menu << " " << c.item;
    }
    for (const char* item : {"Play1", "Stop1", "Pause1"})
        EXPECT_TRUE(acao(frm.get(), "PMComercial", item)) << item;
    EXPECT_EQ(acao(frm.get(), "PMBlocos", "AtualizarBlocos1")->text(), "&Atualizar Programação");

    // The reload item: a block added for today shows after it (not in automatic operation).
    const int antes = frm->LBBreak->model()->rowCount();
    sql(QStringLiteral("INSERT INTO TB_BREAK (BREAK_BREAK, BREAK_DATA, BREAK_DURACAO) VALUES ('22:00', :D, '00:00:00')"),
        {{"D", QDateTime(kHoje, QTime(0, 0))}});
    acao(frm.get(), "PMBlocos", "AtualizarBlocos1")->trigger();
    EXPECT_EQ(frm->LBBreak->model()->rowCount(), antes + 1);

    // Enlarging: each button twice gives the room and takes it back.
    struct Expansor {
        TBtnMetal_old* botao;
        QWidget* cede;
    };
    for (const Expansor& e : {Expansor{frm->SBExpandirArea, frm->PFundoComercial}, Expansor{frm->SBExpandirComercial, frm->PFundoBloco},
                              Expansor{frm->SBExpandirMusica, frm->PFundoVinhetas}, Expansor{frm->BtnMetal_old1, frm->PFundoVinhetas},
                              Expansor{frm->SBExpadirVinheta, frm->PFundoMusicas}}) {
        ASSERT_TRUE(e.cede->isVisible()) << e.botao->objectName().toStdString();
        QTest::mouseClick(e.botao, Qt::LeftButton);
        EXPECT_FALSE(e.cede->isVisible()) << e.botao->objectName().toStdString();
        QTest::mouseClick(e.botao, Qt::LeftButton);
        EXPECT_TRUE(e.cede->isVisible()) << e.botao->objectName().toStdString();
    }

    // The catalogue buttons: no permission, no program, then a program started with the launch word.
    sql(QStringLiteral("UPDATE TB_CONFIGURACAO SET CFG_PERMISSAOADDMUSICA = 'N', CFG_PERMISSAOADDVINHETA = 'S'"));
    dm->TB_Configuracao.refresh();
    mensagens.shown.clear();
    QTest::mouseClick(frm->BMusicas, Qt::LeftButton);
    QTest::mouseClick(frm->BVinhetas, Qt::LeftButton);
    EXPECT_EQ(mensagens.texts(), (QStringList{"Não há permissão para adicionar novas músicas!",
                                              "O programa \"CatalogoVinhetas\" não foi encontrado na pasta do Tavro Play."}));
    const QString marca = station.folder + QStringLiteral("/iniciado.txt");
    QFile programa(station.folder + QStringLiteral("/CatalogoVinhetas"));
    ASSERT_TRUE(programa.open(QIODevice::WriteOnly));
    programa.write(QStringLiteral("#!/bin/sh\necho \"$@\" > '%1'\n").arg(marca).toUtf8());
    programa.close();
    programa.setPermissions(programa.permissions() | QFileDevice::ExeOwner);
    mensagens.shown.clear();
    QTest::mouseClick(frm->BVinhetas, Qt::LeftButton);
    EXPECT_TRUE(mensagens.texts().isEmpty()) << mensagens.texts().join('\n').toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo(marca).size() > 0; }, 5000));
    QFile lido(marca);
    ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
    EXPECT_EQ(lido.readAll().trimmed(), "Pardo");
}

// The window comes and goes while the engines play on: nothing of the engines reaches into a
// window that is gone (run it under the sanitizer build to see every stray access).
TEST_F(PrincipalArea, TheWindowIsBuiltAndTornDownAHundredTimesWhileTheListPlays)
{
    lista({"A", "B", "C"});
    mostra();
    QTest::mouseClick(frm->SBRepeat, Qt::LeftButton); // the list goes round for the whole run
    QTest::mouseClick(frm->SBPlayArea, Qt::LeftButton);
    clock->advance(50);
    ASSERT_TRUE(nucleo->NoAr.AreaNoAr);
    for (int i = 0; i < 100; ++i) {
        frm.reset();
        clock->advance(700); // hand-overs, follower ticks and deck events with no window
        frm = std::make_unique<TfrmPrincipal>(*nucleo);
        frm->resize(1024, 768);
        frm->show();
        clock->advance(300);
    }
    EXPECT_TRUE(nucleo->NoAr.AreaNoAr);
    EXPECT_FALSE(frm->SBPlayArea->isEnabled()); // the new window shows the list on air
    EXPECT_TRUE(frm->AM_Area1->Tocando() || frm->AM_Area2->Tocando());
}
