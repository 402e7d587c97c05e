// The on-air window on a real station database: the caption, the date in words, the tabs and
// the status line; the deck counters; the close questions and lock-down; the layout chosen by
// width; the skin and the loose texts read at start-up.
#include "TestDatabase.h"
#include "platform/app/FileDialogs.h"
#include "platform/app/Legibility.h"
#include "platform/app/Messages.h"
#include "platform/audio/Deck.h"
#include "platform/audio/Output.h"
#include "platform/clock/Clock.h"
#include "platform/joystick/Joystick.h"
#include "platform/mixerline/MixerLine.h"
#include "platform/serial/CuePort.h"
#include "player/engine/U_Nucleo.h"
#include "player/ui/TavroPlay.h"
#include "shared/DBGridCorvel.h"
#include "shared/Medidor.h"
#include "tests/platform/audio/AudioFixtures.h"

#include <QAction>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QPushButton>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QListView>
#include <QListWidget>
#include <QPaintEvent>
#include <QMap>
#include <QRegion>
#include <QProgressBar>
#include <QSlider>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using tavro::app::RecordedMessages;
using tavro::db::Database;

namespace {

// --- routines without a window -----------------------------------------------------------

TEST(DataPorExtenso, EveryWeekdayAndMonthInPortuguese)
{
    // Each case pairs a date with the exact text expected for it; across the table the seven
    // weekday names and the twelve month names all appear once or more, and 29 February 2024
    // covers a leap day.
    struct Caso {
        QDate data;
        const char* texto;
    };
    const Caso casos[] = {
        {QDate(2011, 3, 5), "Sábado, 5 de Março de 2011"},
        {QDate(2012, 1, 1), "Domingo, 1 de Janeiro de 2012"},
        {QDate(2026, 12, 14), "Segunda-feira, 14 de Dezembro de 2026"},
        {QDate(2024, 2, 29), "Quinta-feira, 29 de Fevereiro de 2024"},
        {QDate(2023, 4, 18), "Terça-feira, 18 de Abril de 2023"},
        {QDate(2025, 5, 21), "Quarta-feira, 21 de Maio de 2025"},
        {QDate(2019, 6, 7), "Sexta-feira, 7 de Junho de 2019"},
        {QDate(2030, 7, 31), "Quarta-feira, 31 de Julho de 2030"},
        {QDate(2001, 8, 9), "Quinta-feira, 9 de Agosto de 2001"},
        {QDate(1999, 9, 26), "Domingo, 26 de Setembro de 1999"},
        {QDate(2020, 10, 10), "Sábado, 10 de Outubro de 2020"},
        {QDate(2000, 11, 30), "Quinta-feira, 30 de Novembro de 2000"},
    };
    // The literals hold accented letters, so they are decoded as UTF-8 before the compare; the
    // case text streamed on failure tells which row broke.
    for (const Caso& c : casos)
        EXPECT_EQ(DataPorExtensoTexto(c.data), QString::fromUtf8(c.texto)) << c.texto;
}

// Total and position are in seconds. Worked case: a length of 200 with the position at 50 leaves
// 150 s, shown as "02:30", and 50 of 200 is 25 percent.
TEST(CalculaContador, ElapsedAndRemainingRoundedAndNothingToCountWithoutALength)
{
    struct Caso {
        double total, posicao;
        // True selects the time played instead of the time left.
        bool decorrido;
        const char* texto;
        // Whole percent of the length already played, expected as an integer.
        int progresso;
    };
    // A NaN length or position must still give a defined counter, as the last cases check.
    const double nan = std::nan("");
    const Caso casos[] = {
        {200, 50, false, "02:30", 25},
        {200, 50, true, "00:50", 25},
        {200, 0, false, "03:20", 0},
        {200, 0.4, true, "00:00", 0},
        {199.6, 199.6, false, "00:00", 100},   // at the end: position equals length
        {10.5, 2.5, false, "00:08", 20},       // halves to even: 10 and 2
        {11.5, 3.5, true, "00:04", 33},        // 12 and 4; 100 - 800/12 = 33.3
        {3725, 0, false, "62:05", 0},          // past an hour the minutes go on
        {201, 205, false, "00:00", 100},       // a position past the end counts as the end
        // No file, an empty one or a length not known yet: never a division by zero.
        {0, 0, false, "00:00", 0},
        {0, 12, true, "00:00", 0},
        {0.4, 0.2, false, "00:00", 0},
        {-3, 1, false, "00:00", 0},
        {nan, 5, false, "00:00", 0},
        {INFINITY, 5, true, "00:00", 0},
        {120, nan, false, "02:00", 0},
    };
    // Each case checks the text and the percent separately and prints all three inputs on failure,
    // so a wrong rounding and a wrong gauge are told apart.
    for (const Caso& c : casos) {
        const Contador r = CalculaContador(c.total, c.posicao, c.decorrido);
        EXPECT_EQ(r.texto, QString::fromLatin1(c.texto)) << c.total << " " << c.posicao << " " << c.decorrido;
        EXPECT_EQ(r.progresso, c.progresso) << c.total << " " << c.posicao << " " << c.decorrido;
    }
}

// LarguraBarraAposResize takes the tool bar width and the caption bar width before a resize and
// returns the bar width after it; LayoutPelaBarra then maps that bar width to a layout, 703 to
// Tela800 and 927 to Tela1024.
TEST(LayoutPorLargura, TheCaptionWidensOnceTheBarPasses800)
{
    struct Caso {
        int toolBar, barra, depois;
        LayoutTela layout;
    };
    // Tool bar widths up to 800 leave a 703 bar as it is, 801 or more turn it into 927, and a bar
    // already at 927 stays there even for a 640 tool bar.
    const Caso casos[] = {
        {795, 703, 703, LayoutTela::Tela800},  {800, 703, 703, LayoutTela::Tela800},
        {801, 703, 927, LayoutTela::Tela1024}, {1024, 703, 927, LayoutTela::Tela1024},
        {1280, 703, 927, LayoutTela::Tela1024}, {1024, 927, 927, LayoutTela::Tela1024},
        {640, 927, 927, LayoutTela::Tela1024}, // only 703 widens; nothing narrows again
    };
    // Both calls run on every case, so the layout is always derived from the width after the
    // resize, never from the width before it.
    for (const Caso& c : casos) {
        const int depois = LarguraBarraAposResize(c.toolBar, c.barra);
        EXPECT_EQ(depois, c.depois) << c.toolBar << " " << c.barra;
        EXPECT_EQ(LayoutPelaBarra(depois), c.layout) << c.toolBar << " " << c.barra;
    }
}

// Scans row by row and returns on the first pixel of exactly that colour, so only an absent colour
// costs a full pass over the image.
bool temCor(const QImage& img, QRgb cor)
{
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) == cor)
                return true;
    return false;
}

// MontaLetreiro takes the text, a scroll position, the current step, a width and a font, and
// returns the frame together with the step for the next tick.
TEST(Letreiro, DotMatrixScrollsOutAndJumpsBack)
{
    const QFont fonte = FonteLetreiro();
    const QFontMetrics fm(fonte);
    const QString texto = QStringLiteral("  Esperando Comando...  ");
    // Width of the words without the padding spaces: the position at which the words have scrolled
    // fully out.
    const int w = fm.horizontalAdvance(texto.trimmed());
    // Cyan marks a lit dot, dark green an unlit one, and black the grid between the dots.
    const QRgb ciano = qRgb(0, 255, 255), verde = qRgb(0, 80, 0), preto = qRgb(0, 0, 0);

    // At position 0 with step 1 the words are in view, so the step stays 1.
    const QuadroLetreiro inicio = MontaLetreiro(texto, 0, 1, 400, fonte);
    EXPECT_EQ(inicio.passo, 1);
    // Every source pixel becomes a 2 x 2 cell, so the height is twice the font height plus 5.
    ASSERT_EQ(inicio.imagem.size(), QSize(400, 2 * (fm.height() + 5)));
    EXPECT_TRUE(temCor(inicio.imagem, ciano));
    // Dots: the even rows and columns are black, each drawn pixel shows once in its 2 x 2 cell.
    for (int y = 0; y < inicio.imagem.height(); ++y)
        for (int x = 0; x < inicio.imagem.width(); ++x) {
            const QRgb p = inicio.imagem.pixel(x, y);
            // An even row or an even column is grid and must be black; only the odd-odd pixel of
            // each cell carries a dot, lit or unlit.
            if (x % 2 == 0 || y % 2 == 0)
                ASSERT_EQ(p, preto) << x << "," << y;
            else
                ASSERT_TRUE(p == verde || p == ciano) << x << "," << y;
        }

    // Half the words have gone by: still moving by one pixel a tick.
    EXPECT_EQ(MontaLetreiro(texto, w / 2, 1, 400, fonte).passo, 1) << "still creeping left";
    // At position w no word pixel is left in the frame, so the step turns to -320 and no cyan is
    // drawn.
    const QuadroLetreiro fora = MontaLetreiro(texto, w, 1, 400, fonte);
    EXPECT_EQ(fora.passo, -320) << "gone: back in big steps";
    EXPECT_FALSE(temCor(fora.imagem, ciano));
    // Once the step is -320 it is kept while the position goes back down; 100 pixels short of w is
    // still on the way back.
    EXPECT_EQ(MontaLetreiro(texto, w - 100, -320, 400, fonte).passo, -320) << "on the way back";
    // Below the start the step resets to 1 and the creep begins again.
    EXPECT_EQ(MontaLetreiro(texto, -150, -320, 400, fonte).passo, 1) << "back at the start";

    // An empty text keeps the display dark green.
    const QuadroLetreiro vazio = MontaLetreiro(QStringLiteral("   "), 0, 1, 120, fonte);
    // Spaces only, 120 pixels wide: every dot is unlit green and none is cyan.
    EXPECT_TRUE(temCor(vazio.imagem, verde));
    EXPECT_FALSE(temCor(vazio.imagem, ciano));
}

// --- the window on a station ---------------------------------------------------------------

class PrincipalTest : public ::testing::Test {
protected:
    // Each test gets its own station folder, and TAVRO_HOME points the player at it.
    void SetUp() override
    {
        station = tavro::test::makeStation(QStringLiteral("principal"));
        qputenv("TAVRO_HOME", station.folder.toLocal8Bit());
        // Created up front because start-up otherwise shows "Caminho dos Textos Avulsos não
        // encontrado...", which would spoil the tests that expect no message box.
        QDir().mkpath(station.folder + QStringLiteral("/drives/c/Textos Avulsos"));
    }
    // The window goes first and the engine second, reversing the order cria built them in, and
    // both go before TAVRO_HOME is removed.
    void TearDown() override
    {
        frm.reset();
        nucleo.reset();
        qunsetenv("TAVRO_HOME");
    }
    // Each call opens its own "seed" connection to the station database, so a change written
    // before cria is already there when the data module connects.
    void sql(const QString& texto)
    {
        Database seed(QStringLiteral("seed"));
        ASSERT_TRUE(seed.open(station.database, {}));
        seed.exec(texto);
    }
    // Writes bytes to a path under the station folder, creating parent folders and truncating an
    // existing file, so Skin.ini can be rewritten between window builds.
    void grava(const QString& relativo, const QByteArray& bytes)
    {
        const QString caminho = station.folder + QLatin1Char('/') + relativo;
        QDir().mkpath(QFileInfo(caminho).absolutePath());
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // The data module connected, the engines on a manual clock, then the window created (not shown).
    void cria()
    {
        // Order matters: the data module must connect before the engine is built from it, with the
        // manual clock and the offline output, and the window is built from the engine last.
        dm = std::make_unique<TDM1>(db, station.folder);
        const auto r = dm->DataModuleCreate();
        ASSERT_TRUE(r.connected) << r.detail.toStdString();
        nucleo = std::make_unique<TNucleoPlayer>(*dm, station.folder, relogio, &saida);
        frm = std::make_unique<TfrmPrincipal>(*nucleo);
    }
    // Waiting until the window is exposed lets the resize and show handlers run before the test
    // reads sizes, layouts or timers.
    void mostra(int largura = 1024, int altura = 768)
    {
        cria();
        frm->resize(largura, altura);
        frm->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frm.get()));
    }

    // Records every message box the player shows and hands out the queued answers, true for "Sim"
    // and false for "Não".
    RecordedMessages mensagens;
    // Declared after the recorder, so the routing is undone before the recorder is destroyed.
    tavro::app::ScopedMessages escopo{mensagens};
    // 09:05:30 on Monday 14 December 2026; timers and the status clock move only when the test
    // advances it.
    tavro::clock::ManualClock relogio{QDateTime(QDate(2026, 12, 14), QTime(9, 5, 30))}; // a Monday
    tavro::audio::OfflineOutput saida{48000, 256};
    tavro::test::Station station;
    // Declared before dm, whose data module is built on this connection, so the connection
    // outlives it.
    Database db{QStringLiteral("principal")};
    std::unique_ptr<TDM1> dm;
    std::unique_ptr<TNucleoPlayer> nucleo;
    std::unique_ptr<TfrmPrincipal> frm;
};

TEST_F(PrincipalTest, CaptionDateTabsTimersAndTheStateAfterStartUp)
{
    // Seeds the company name and denomination that the caption bar joins after the title.
    sql(QStringLiteral("INSERT INTO TB_EMPRESA (RAD_NOME, RAD_DENOMINACAO) VALUES ('Rádio Serra', 'FM 98,1')"));
    // Two button profiles for user 1; the first one, "Manhã", is expected as the selected one.
    sql(QStringLiteral("INSERT INTO TB_PERFILBOTOES (PBO_DESCRICAO, PBO_TAMANHO, USU_CODIGO) VALUES ('Manhã', 80, 1)"));
    sql(QStringLiteral("INSERT INTO TB_PERFILBOTOES (PBO_DESCRICAO, PBO_TAMANHO, USU_CODIGO) VALUES ('Tarde', 0, 1)"));
    mostra();
    EXPECT_TRUE(mensagens.shown.isEmpty()) << mensagens.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(frm->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(frm->windowTitle(), QStringLiteral("Tavro Play (Locução) - 2009"));
    EXPECT_EQ(frm->Barra->text(), QStringLiteral("Tavro Play (Locução) - Rádio Serra - FM 98,1"));
    EXPECT_EQ(frm->MEDataExtenso->text(), QStringLiteral("Segunda-feira, 14 de Dezembro de 2026"));

    QStringList abas;
    for (int i = 0; i < frm->PageControl1->count(); ++i)
        abas << frm->PageControl1->tabText(i);
    // The texts keep their & marks, the mnemonic letters for the Alt keys.
    EXPECT_EQ(abas, (QStringList{"&Execução", "&Roteiro", "Perfil de &Vinhetas", "&Programação Musical",
                                 "&Texto ao Vivo", "Textos &Avulsos", "&Configuração"}));

    // The window's own timers are on the player's clock; only the status line's runs.
    QStringList ligados;
    // Direct children only, so timers owned by nested panels or the engines are not counted; the
    // list keeps child order, and that order is what the compare checks.
    for (tavro::clock::Timer* t : frm->findChildren<tavro::clock::Timer*>(QString(), Qt::FindDirectChildrenOnly))
        if (t->isActive())
            ligados << t->objectName();
    EXPECT_EQ(ligados, (QStringList{QStringLiteral("TimerMessage"), QStringLiteral("TimerEspectro")}))
        << "the status line and the spectrum on show";
    // The status line ticks every 50 ms and the loop buttons blink every 500 ms.
    EXPECT_EQ(frm->TimerMessage->interval(), 50);
    EXPECT_EQ(frm->TimerLoopGlyps->interval(), 500);

    EXPECT_EQ(frm->OrdemMusicas, QStringLiteral("FAIXA"));
    EXPECT_EQ(frm->HoraAtual, QStringLiteral("09:05:30"));
    EXPECT_EQ(frm->ModoBuscaMusica, QStringLiteral("I"));
    EXPECT_EQ(nucleo->NoAr.EstadoBloco, ModoBloco::Corrente);
    EXPECT_TRUE(dm->PrincipalPronto);
    EXPECT_TRUE(frm->HoraBotaoConcluida);
    EXPECT_TRUE(dm->Q_Comercial.sql().isEmpty());
    EXPECT_TRUE(dm->Q_Texto.sql().isEmpty());
    EXPECT_EQ(dm->GeneroFiltro, QStringLiteral("<TODOS>"));
    ASSERT_TRUE(dm->Q_Genero.locate(QStringLiteral("GEN_NOME"), QStringLiteral("<TODOS>")));
    EXPECT_EQ(frm->DBLGenero->KeyValue(), dm->Q_Genero.value(QStringLiteral("GEN_CODIGO")));
    EXPECT_EQ(frm->CBPerfil->currentText(), QStringLiteral("Manhã"));
    EXPECT_EQ(frm->CBPerfil->count(), 2);

    // The status line says what the engines found (this station has no programme today), creeps
    // left one pixel a tick, and the clock follows the injected time.
    EXPECT_EQ(frm->MensagemStatus, QStringLiteral("Não há Programação para hoje!"));
    // Stopping the timer means only the explicit calls below move the scroller: three calls, three
    // pixels.
    frm->TimerMessage->stop();
    const int antes = frm->PosicaoLetreiro;
    for (int i = 0; i < 3; ++i)
        frm->TimerMessageTimer();
    EXPECT_EQ(frm->PosicaoLetreiro, antes + 3);
    EXPECT_FALSE(frm->ImageMensagem1->Quadro().isNull());
    EXPECT_EQ(frm->dxfClock4->text(), QStringLiteral("09:05:30"));

    // The date panel follows the clock when asked again (midnight, "Atualizar Programação").
    frm->TimerMessage->stop();
    // 15 hours after 09:05:30 is 00:05:30 on Tuesday 15 December.
    relogio.advance(15 * 3600 * 1000); // 00:05:30 of the next day
    // Cleared first, so the check proves the click rewrote the date instead of leaving an old
    // text.
    frm->MEDataExtenso->setText(QString());
    frm->AtualizarBlocos1Click();
    EXPECT_EQ(frm->MEDataExtenso->text(), QStringLiteral("Terça-feira, 15 de Dezembro de 2026"));
    // In automatic mode the same menu action leaves the date panel untouched, which the "x" marker
    // shows.
    nucleo->NoAr.SetAutomatico(true);
    frm->MEDataExtenso->setText(QStringLiteral("x"));
    frm->AtualizarBlocos1Click();
    EXPECT_EQ(frm->MEDataExtenso->text(), QStringLiteral("x")) << "automatic: nothing";
}

// The counters, gauges and sliders show what the engines counted; a slider being dragged is
// left alone.
TEST_F(PrincipalTest, CountersShowWhatTheEnginesCountAndADraggedSliderStays)
{
    mostra();
    // The test writes the engine's counter state directly; AtualizaTela only copies that state
    // into the widgets.
    EstadoArea& a = nucleo->Area.estado;
    a.MEArea = QStringLiteral("02:15");
    a.ProgressArea1 = 25;
    a.TBProgressArea = 25;
    frm->AtualizaTela();
    EXPECT_EQ(frm->MEArea->text(), QStringLiteral("02:15"));
    EXPECT_EQ(frm->ProgressArea1->value(), 25);
    EXPECT_EQ(frm->TBProgressArea->value(), 25);

    // A click on the panel shows the time played.
    QTest::mouseClick(frm->PStatusTempoArea, Qt::LeftButton);
    // The panel shows as raised, the music list counter switches to elapsed time, and the panel
    // reads "+".
    EXPECT_TRUE(frm->PStatusTempoArea->Elevado());
    EXPECT_TRUE(nucleo->Area.estado.ContadorDecorrido) << "the music list's counter counts the time played";
    EXPECT_EQ(frm->PStatusTempoArea->text(), QStringLiteral("+"));

    a.MEArea = QStringLiteral("01:30");
    a.ProgressArea1 = 50;
    a.TBProgressArea = 50;
    // While the operator drags the slider, the text and gauge still update to 50 but the slider
    // keeps 25.
    a.ArrastandoProgresso = true;
    frm->AtualizaTela();
    EXPECT_EQ(frm->MEArea->text(), QStringLiteral("01:30"));
    EXPECT_EQ(frm->ProgressArea1->value(), 50);
    EXPECT_EQ(frm->TBProgressArea->value(), 25) << "the slider being dragged is left alone";
    a.ArrastandoProgresso = false;
}

TEST_F(PrincipalTest, ClosingAsksOnlyWhileADeckPlays)
{
    mostra();
    // Added to the window's other decks and not playing yet, so the first close sees nothing on
    // air.
    DeckParado loop(QStringLiteral("AM_Loop"));
    frm->OutrosDecks << &loop;
    // Nothing playing: no question.
    EXPECT_TRUE(frm->close());
    EXPECT_TRUE(mensagens.shown.isEmpty());
    // Shown again, since the close without a question hid the window.
    frm->show();

    // A deck playing in its first second reads "00:00" in elapsed mode: still asked.
    DeckParado parada(QStringLiteral("AM_Musica1"));
    // Swapped in for the window's first music deck, so its length, position and playing flag are
    // set by the test.
    DeckParado* musica = &parada;
    frm->AM_Musica1 = musica;
    musica->duracao = 200;
    musica->posicao = 0.3;
    musica->tocando = true;
    // Elapsed mode with the counter at "00:00" after 0.3 s: the question must not hinge on the
    // counter text being non-zero.
    frm->PStatusTempoMusica->SetElevado(true);
    frm->MEMusica->setText(QStringLiteral("00:00"));
    // One answer is queued: "Não" makes close return false.
    mensagens.answers = {false};
    EXPECT_FALSE(frm->close());
    EXPECT_TRUE(frm->isVisible()) << "\"Não\" keeps the player open";
    ASSERT_EQ(mensagens.shown.size(), 1);
    EXPECT_EQ(mensagens.shown[0].kind, tavro::app::MessageKind::Confirm);
    EXPECT_EQ(mensagens.shown[0].text, QStringLiteral("Deseja realmente sair do sistema Tavro Play (Locução)?"));

    // A deck without a counter (a loop) asks too; "Sim" closes.
    musica->tocando = false;
    // Only the loop deck plays now; it has no counter, yet it alone triggers the question, and
    // "Sim" lets the close go through.
    loop.tocando = true;
    mensagens.answers = {true};
    EXPECT_TRUE(frm->close());
    EXPECT_FALSE(frm->isVisible());
    EXPECT_EQ(mensagens.shown.size(), 2);
}

TEST_F(PrincipalTest, WindowButtonsActOutsideLockDownOnly)
{
    mostra();
    QTest::mouseClick(frm->BMinimizar, Qt::LeftButton);
    EXPECT_TRUE(frm->windowState() & Qt::WindowMinimized);
    frm->showNormal();
    // Restore maximises the window here; it does not return it to the normal size.
    QTest::mouseClick(frm->BRestaurar, Qt::LeftButton);
    EXPECT_TRUE(frm->windowState() & Qt::WindowMaximized);
    frm->showNormal();
    QTest::mouseDClick(frm->Barra, Qt::LeftButton);
    EXPECT_TRUE(frm->windowState() & Qt::WindowMaximized) << "a double-click on the caption restores too";
    // The window goes before its data module; mostra builds a fresh set for the lock-down half.
    frm.reset();
    dm.reset();

    // CFG_EXCLUSIVO 'S' puts the window into exclusive mode, checked through ModoExclusivo.
    sql(QStringLiteral("UPDATE TB_CONFIGURACAO SET CFG_EXCLUSIVO = 'S'"));
    mostra();
    ASSERT_TRUE(frm->ModoExclusivo());
    QTest::mouseClick(frm->BMinimizar, Qt::LeftButton);
    QTest::mouseClick(frm->BRestaurar, Qt::LeftButton);
    QTest::mouseDClick(frm->Barra, Qt::LeftButton);
    // All three actions are ignored, so neither flag is set.
    EXPECT_EQ(frm->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized), Qt::WindowNoState);

    // Closing asks to shut the computer down, playing or not; "Não" keeps the player.
    mensagens.answers = {false};
    // In exclusive mode the close button asks about switching the computer off, not about leaving
    // the player.
    QTest::mouseClick(frm->BFechar, Qt::LeftButton);
    EXPECT_TRUE(frm->isVisible());
    EXPECT_EQ(mensagens.texts(), QStringList{QStringLiteral("Deseja realmente desligar o Computador?")});
    mensagens.answers = {true};
    EXPECT_TRUE(frm->close());
}

TEST_F(PrincipalTest, LayoutChosenByWidth)
{
    // At 800 x 600 the bar is 703 wide, which selects Tela800 with 22 pt counters.
    mostra(800, 600);
    EXPECT_EQ(frm->Barra->width(), 703);
    EXPECT_EQ(frm->Layout(), LayoutTela::Tela800);
    for (QLineEdit* c : {frm->MEArea, frm->MEComercial, frm->MEVinheta, frm->MEMusica}) {
        EXPECT_EQ(c->font().pointSize(), 22) << c->objectName().toStdString();
        EXPECT_EQ(c->font().family(), QStringLiteral("MS Sans Serif"));
    }
    EXPECT_NE(frm->dxfClock4->font().pointSize(), 19);
    frm.reset();
    dm.reset();

    cria();
    // An empty six-column model gives the music grid real columns, so the widths the 1024 layout
    // sets on columns 1 and 5 can be measured.
    QStandardItemModel colunas(0, 6);
    frm->DBGridMusicas->setModel(&colunas);
    frm->resize(1024, 768);
    frm->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frm.get()));
    EXPECT_EQ(frm->Barra->width(), 927);
    EXPECT_EQ(frm->Layout(), LayoutTela::Tela1024);
    EXPECT_EQ(frm->size(), QSize(1024, 768));
    // The whole name's column is 367 px where the pane has the room; on this pane it gives up
    // what the duration after it needs to stay in sight.
    TDBGridCorvel* musicas = frm->DBGridMusicas;
    // Column 1 holds the name: at most 367 and above 300, and narrow enough that column 5's right
    // edge stays within the viewport.
    EXPECT_LE(musicas->columnWidth(1), 367);
    EXPECT_GT(musicas->columnWidth(1), 300);
    EXPECT_LE(musicas->columnViewportPosition(5) + musicas->columnWidth(5), musicas->viewport()->width());
    // The window keeps the width it gave column 1 in LarguraColunaMusica.
    EXPECT_EQ(frm->LarguraColunaMusica, musicas->columnWidth(1));
    EXPECT_EQ(frm->DBGridMusicas->font().pointSize(), 8);
    EXPECT_EQ(frm->dxfClock4->font().pointSize(), 19);
    EXPECT_EQ(frm->LBBreakRoteiro->font().pointSize(), 15);
    EXPECT_EQ(frm->PFundoMusicas->height(), 340);
    EXPECT_EQ(frm->PAplicarMusica->maximumHeight(), 234);
    EXPECT_EQ(frm->DBLGeneroRoteiro->width(), 160);
    EXPECT_NE(frm->MEArea->font().pointSize(), 22);
    // Detaches the grid from the local model before that model goes out of scope.
    frm->DBGridMusicas->setModel(nullptr);
}

TEST_F(PrincipalTest, SkinFromSkinIniAndTheSkinList)
{
    // A .skn file holds a Qt style sheet, which becomes the application's style sheet when that
    // skin is chosen.
    grava(QStringLiteral("Skins/Noite.skn"), "QMainWindow { background: rgb(10, 10, 40); }");
    grava(QStringLiteral("Skins/Aurora.skn"), "QMainWindow { background: rgb(250, 240, 200); }");
    // The [Skin] section names the skin by file name without the extension; CRLF line ends as the
    // ini is written.
    grava(QStringLiteral("Skin.ini"), "[Skin]\r\nSkin=Noite\r\n");
    cria();
    EXPECT_TRUE(frm->sd1.Active());
    EXPECT_EQ(qApp->styleSheet(), QStringLiteral("QMainWindow { background: rgb(10, 10, 40); }"));
    QStringList itens;
    for (int i = 0; i < frm->cbSkin->count(); ++i)
        itens << frm->cbSkin->itemText(i);
    // The skins come in name order from the Skins folder, with "Nenhum" added last.
    EXPECT_EQ(itens, (QStringList{"Aurora", "Noite", "Nenhum"}));
    EXPECT_EQ(frm->cbSkin->currentText(), QStringLiteral("Noite"));
    frm.reset();
    // Destroying the window removes the skin's style sheet from the application.
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
    dm.reset();

    // A name without a file: no skin, nothing selected.
    grava(QStringLiteral("Skin.ini"), "[Skin]\r\nSkin=Sumiu\r\n");
    // Skin.ini names "Sumiu", which has no .skn file: no skin is applied and no list entry is
    // selected.
    cria();
    EXPECT_FALSE(frm->sd1.Active());
    EXPECT_EQ(frm->cbSkin->currentIndex(), -1);
    frm.reset();
    dm.reset();

    // No Skin.ini: "Nenhum".
    QFile::remove(station.folder + QStringLiteral("/Skin.ini"));
    // Without Skin.ini the list lands on "Nenhum".
    cria();
    EXPECT_FALSE(frm->sd1.Active());
    EXPECT_EQ(frm->cbSkin->currentText(), QStringLiteral("Nenhum"));
}

TEST_F(PrincipalTest, LooseTextsListedOrTheMissingFolderSaidAndStartUpGoesOn)
{
    // Two .cvl files with differently cased extensions and a .txt: only the .cvl pair counts as
    // loose texts.
    grava(QStringLiteral("drives/c/Textos Avulsos/Recado.cvl"), "Um abraço\r\n");
    grava(QStringLiteral("drives/c/Textos Avulsos/aviso.CVL"), "Aviso\r\n");
    grava(QStringLiteral("drives/c/Textos Avulsos/nota.txt"), "não é texto avulso\r\n");
    mostra();
    EXPECT_EQ(frm->QtdeTextosAvulsos, 2);
    // "aviso.CVL" comes before "Recado.cvl", so the list is sorted without regard to case.
    EXPECT_EQ(frm->ListTextoAvulso->item(0)->text(), QStringLiteral("aviso.CVL"));
    EXPECT_TRUE(mensagens.shown.isEmpty());
    frm.reset();
    dm.reset();

    // With the folder gone, start-up shows the missing-path message once and finishes with no
    // loose texts.
    QDir(station.folder + QStringLiteral("/drives/c/Textos Avulsos")).removeRecursively();
    mostra();
    EXPECT_EQ(mensagens.texts(), QStringList{QStringLiteral("Caminho dos Textos Avulsos não encontrado...")});
    EXPECT_EQ(frm->QtdeTextosAvulsos, 0);
    EXPECT_TRUE(dm->PrincipalPronto) << "start-up went on";
}

// Stacking order follows the parent's child list, where a raised widget moves to the end; a later
// index means drawn on top. Both widgets must share a parent.
bool naFrente(QWidget* a, QWidget* b)
{
    const QObjectList& filhos = a->parentWidget()->children();
    return filhos.indexOf(a) > filhos.indexOf(b);
}

// The animation area's menu: the spectrum of what the on-air output plays (marked first) or
// the speakers.
TEST_F(PrincipalTest, TheAnimationAreaShowsTheSpectrumOrTheSpeakers)
{
    // The spectrum is the default: its action is checked and its panel shown, the speakers hidden.
    mostra();
    EXPECT_TRUE(frm->Spectrum1->isChecked());
    EXPECT_FALSE(frm->Speaker1->isChecked());
    EXPECT_TRUE(frm->PSpectrum->isVisible());
    EXPECT_FALSE(frm->PSpeaker->isVisible());
    EXPECT_EQ(frm->PMAnimacao->actions(), (QList<QAction*>{frm->Spectrum1, frm->Speaker1}));

    // A tone played on the output lifts the bars.
    const QString wav = station.folder + QStringLiteral("/tom.wav");
    ASSERT_FALSE(fixtures::writeWav(wav, {48000, 2, 48000, fixtures::Sample::Pcm16, fixtures::tone(1000, 48000)}).isEmpty());
    tavro::audio::Deck deck(QStringLiteral("Tom"), &saida);
    deck.loadAndPlay(wav);
    // Renders half a second of audio at 48000 frames a second, then advances the clock 100 ms so
    // the spectrum timer reads the output.
    saida.render(24000);
    relogio.advance(100);
    // Tallest left-channel band, or 0 when no bands are held.
    auto maior = [this] {
        const std::vector<float>& b = frm->Espectro->bandasEsquerda();
        return b.empty() ? 0.0f : *std::max_element(b.begin(), b.end());
    };
    EXPECT_GT(maior(), 0.2f);

    // Switching to the speakers stops the spectrum timer and leaves no band above 0.
    frm->Speaker1->trigger();
    EXPECT_TRUE(frm->Speaker1->isChecked());
    EXPECT_FALSE(frm->Spectrum1->isChecked());
    EXPECT_TRUE(frm->PSpeaker->isVisible());
    EXPECT_FALSE(frm->PSpectrum->isVisible());
    EXPECT_FALSE(frm->TimerEspectro->isActive()) << "a hidden spectrum reads nothing";
    EXPECT_EQ(maior(), 0.0f);
    frm->Spectrum1->trigger();
    EXPECT_TRUE(frm->PSpectrum->isVisible());
    EXPECT_FALSE(frm->PSpeaker->isVisible());
    // Stops the deck before it and the output are torn down with the fixture.
    deck.stop();
}

TEST_F(PrincipalTest, OnAirAnimationStepsAndStops)
{
    mostra();
    // At start-up the off lamp sits in front of the on lamp and manual in front of automatic.
    EXPECT_TRUE(naFrente(frm->ImageOff, frm->ImageOn));
    EXPECT_TRUE(naFrente(frm->ImageManual, frm->ImageAutomatico));

    // The first step brings the on lamp forward and moves the speakers and the progress strip to
    // frame 2.
    frm->AnimaNoAr();
    EXPECT_TRUE(naFrente(frm->ImageOn, frm->ImageOff));
    EXPECT_TRUE(naFrente(frm->ImageManual, frm->ImageAutomatico));
    EXPECT_EQ(frm->AnimaSpeaker1->StartFrame(), 2);
    EXPECT_EQ(frm->Animate9->StartFrame(), 2);
    nucleo->NoAr.SetAutomatico(true);
    frm->AnimaNoAr();
    EXPECT_TRUE(naFrente(frm->ImageAutomatico, frm->ImageManual));
    for (TAnimate* a : {frm->AnimaSpeaker1, frm->AnimaSpeaker2, frm->AnimaSpeaker3, frm->AnimaSpeaker4})
        EXPECT_EQ(a->StartFrame(), 1) << "past frame 2 the speakers start again";
    // Counting from the first call, the ten calls take the strip through frames 2 to 10 and the
    // tenth wraps it back to 2.
    for (int i = 0; i < 8; ++i)
        frm->AnimaNoAr();
    EXPECT_EQ(frm->Animate9->StartFrame(), 2) << "past frame 10 the progress restarts at 2";

    // Stopping sends the off lamp forward again and puts the speakers and the strip back on frame
    // 1.
    frm->ParaAnimacaoNoAr();
    EXPECT_TRUE(naFrente(frm->ImageOff, frm->ImageOn));
    for (TAnimate* a : {frm->AnimaSpeaker1, frm->AnimaSpeaker4, frm->Animate9})
        EXPECT_EQ(a->StartFrame(), 1);
}

// Paint events of the shown window, as rectangles of the window, per widget.
class Pinturas : public QObject {
public:
    // Filters the whole application, so the paint events of every widget in the window pass
    // through here.
    explicit Pinturas(QWidget* janela) : janela_(janela) { qApp->installEventFilter(this); }
    ~Pinturas() override { qApp->removeEventFilter(this); }
    QRegion regiao;
    // Number of paint events seen per widget.
    QMap<QWidget*, int> vezes;
    void limpa() { regiao = QRegion(); vezes.clear(); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && o->isWidgetType()) {
            auto* w = static_cast<QWidget*>(o);
            if (w->window() == janela_) {
                const QRect r = static_cast<QPaintEvent*>(e)->rect();
                // The painted rectangle is moved from widget coordinates into window coordinates
                // and added to the union.
                regiao += QRect(w->mapTo(janela_, r.topLeft()), r.size());
                ++vezes[w];
            }
        }
        // Returns false, so every widget still paints as usual.
        return false;
    }
private:
    QWidget* janela_;
};

// The widget's own rectangle in its window's coordinates, for comparing with the painted region.
QRect naJanela(QWidget* w)
{
    return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size());
}

TEST_F(PrincipalTest, TicksRepaintOnlyWhatChanged)
{
    mostra();
    // The timer is stopped and 50 ms waited out, so the paints from showing are done before
    // recording starts.
    frm->TimerMessage->stop();
    QTest::qWait(50);
    Pinturas p(frm.get());

    // The status line creeping: its own place only, never the lists around it.
    frm->MensagemStatus = QStringLiteral("Esperando Comando...");
    for (int i = 0; i < 5; ++i) {
        frm->TimerMessageTimer();
        // A short wait lets each tick's paint be delivered before the next one.
        QTest::qWait(5);
    }
    EXPECT_GE(p.vezes.value(frm->ImageMensagem1), 1);
    // The bounding box of all painted area must fit within the status line; any widget painted
    // beside it would widen the box.
    EXPECT_TRUE(QRegion(naJanela(frm->ImageMensagem1)).contains(p.regiao.boundingRect()))
        << "painted " << p.regiao.boundingRect().x() << "," << p.regiao.boundingRect().y() << " "
        << p.regiao.boundingRect().width() << "x" << p.regiao.boundingRect().height();
    // What the control shows is the frame of this tick.
    EXPECT_EQ(frm->ImageMensagem1->Quadro(),
              MontaLetreiro(frm->MensagemStatus, frm->PosicaoLetreiro - frm->PassoLetreiro, 1,
                            frm->ImageMensagem1->width(), FonteLetreiro()).imagem);

    // An empty status line looks the same at every step: nothing to paint after the first.
    frm->MensagemStatus.clear();
    // One tick draws the empty frame; recording is cleared only after it, so later identical
    // frames must cause no paint.
    frm->TimerMessageTimer();
    QTest::qWait(5);
    p.limpa();
    for (int i = 0; i < 5; ++i) {
        frm->TimerMessageTimer();
        QTest::qWait(5);
    }
    EXPECT_TRUE(p.regiao.isEmpty());

    // The on-air animation: the lamps and the mode pictures change once, the strips every tick;
    // all of it inside the on-air panel.
    frm->AnimaNoAr();
    // This first step changes the lamps; the four steps recorded after it must repaint only the
    // strips.
    QTest::qWait(5);
    p.limpa();
    for (int i = 0; i < 4; ++i) {
        frm->AnimaNoAr();
        QTest::qWait(5);
    }
    EXPECT_GE(p.vezes.value(frm->Animate9), 1);
    for (QWidget* w : {static_cast<QWidget*>(frm->ImageOn), static_cast<QWidget*>(frm->ImageOff),
                       static_cast<QWidget*>(frm->ImageManual), static_cast<QWidget*>(frm->ImageAutomatico)})
        EXPECT_EQ(p.vezes.value(w), 0) << w->objectName().toStdString() << " did not change";
    // Everything repainted during those four steps lies inside the on-air panel.
    EXPECT_TRUE(QRegion(naJanela(frm->PNoAr)).contains(p.regiao.boundingRect()));
}

TEST_F(PrincipalTest, LoopButtonsBlinkWhileTheirLoopIsOn)
{
    mostra();
    // Dotted focus marks the loop as on, which is what makes the button blink.
    frm->SBLoopVinhetas->SetFocoPontilhado(true);
    frm->TimerLoopGlypsTimer();
    // Each tick swaps the glyph count between 2 and 1 and the margin between 7 and 8, so the image
    // does not jump as it blinks.
    EXPECT_EQ(frm->SBLoopVinhetas->NumGlyphs(), 2);
    EXPECT_EQ(frm->SBLoopVinhetas->Margin(), 7);
    EXPECT_EQ(frm->SBLoopArea->NumGlyphs(), 1) << "loop off: no blink";
    frm->TimerLoopGlypsTimer();
    EXPECT_EQ(frm->SBLoopVinhetas->NumGlyphs(), 1);
    EXPECT_EQ(frm->SBLoopVinhetas->Margin(), 8);

    // The notice hides itself 4 s after it showed, on the player's clock.
    frm->TimerMessage->stop();
    // The notice is shown and AtualizaTela makes the panel visible.
    nucleo->NoAr.MostraAviso(QStringLiteral("\"Stop\""), true);
    frm->AtualizaTela();
    EXPECT_TRUE(frm->PMensagem2->isVisible());
    // At 3.9 s the notice is still up; at 4.1 s it has hidden, timed on the manual clock.
    relogio.advance(3900);
    EXPECT_TRUE(frm->PMensagem2->isVisible());
    relogio.advance(200);
    EXPECT_FALSE(frm->PMensagem2->isVisible());
}

// The "Satélite" button shows the mode on only once the port opened; a pause switches the
// screens off at its start and on at its end.
TEST_F(PrincipalTest, SatelliteButtonAndTheScreensUnderAPause)
{
    // Satellite mode is stored off on COM1, and a one-duration pause "Jornal" is due at 09:06
    // today.
    sql(QStringLiteral("UPDATE TB_CONFIGURACAO SET CFG_SATPORT = 'COM1', CFG_SATATIVO = 'N'"));
    sql(QStringLiteral("INSERT INTO TB_PAUSAS (PAU_CODIGO, PAU_NOME, PAU_DATA, PAU_HORA, PAU_DURACAO, PAU_LINHA, "
                       "PAU_STATUSLINHA, PAU_ISSTREAMING) VALUES (1, 'Jornal', '2026-12-14', '09:06', 1, 'ENTRADA', 'F', 'N')"));
    mostra();
    tavro::serial::FakeCuePort porta;
    // A port that refuses to open leaves the button without an icon and shows one message.
    porta.setRefuseOpen(true);
    nucleo->Satelite.UsaPorta(&porta);
    QTest::mouseClick(frm->SBSat, Qt::LeftButton);
    EXPECT_TRUE(frm->SBSat->icon().isNull());
    EXPECT_EQ(mensagens.texts().size(), 1);
    porta.setRefuseOpen(false);
    QTest::mouseClick(frm->SBSat, Qt::LeftButton);
    EXPECT_TRUE(porta.isOpen());
    EXPECT_FALSE(frm->SBSat->icon().isNull());

    EXPECT_TRUE(frm->PageControl1->isEnabled());
    // 31 s after 09:05:30 is past 09:06, so the pause has begun and the tabs are disabled; 60 s
    // later it is over and they are back on.
    relogio.advance(31000);
    EXPECT_FALSE(frm->PageControl1->isEnabled());
    relogio.advance(60000);
    EXPECT_TRUE(frm->PageControl1->isEnabled());
}

// Start-up: satellite mode stored on comes back with the window: the cue port opened (or the
// joystick polled instead, the port left closed), the network's line selected on the mixer, the
// button showing the mode; a port that does not open leaves the mode off. Stored off, nothing.
TEST_F(PrincipalTest, SatelliteModeStoredOnComesBackAtStartUp)
{
    using tavro::mixerline::Line;
    // Each case gives the stored mode, port and line, whether the port refuses to open, and what
    // is expected: port open, joystick timer running, and the line selected on the mixer.
    struct Caso {
        const char* ativo;
        const char* porta;
        const char* linha;
        bool recusa;
        bool portaAberta;
        bool joystick;
        std::optional<Line> selecionada;
    };
    const Caso casos[] = {
        {"S", "COM1", "ENTRADA", false, true, false, Line::Entrada},
        {"S", "JOYSTICK", "MICROFONE", false, false, true, Line::Microfone},
        {"S", "COM2", "AUXILIAR", true, false, false, Line::Auxiliar},
        {"N", "COM1", "ENTRADA", false, false, false, std::nullopt},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.ativo) + " " + c.porta + " " + c.linha);
        // The case values fill the UPDATE as text; the stored mode is read back later to show
        // start-up left it alone.
        sql(QStringLiteral("UPDATE TB_CONFIGURACAO SET CFG_SATATIVO = '%1', CFG_SATPORT = '%2', CFG_LINHA = '%3'")
                .arg(QLatin1String(c.ativo), QLatin1String(c.porta), QLatin1String(c.linha)));
        cria();
        tavro::serial::FakeCuePort porta;
        porta.setRefuseOpen(c.recusa);
        tavro::joystick::FakeJoystick joystick;
        tavro::mixerline::FakeMixerLine mesa;
        // The fakes are handed to the engine before the window is shown, since the stored mode is
        // restored when it appears.
        nucleo->Satelite.UsaPorta(&porta);
        nucleo->Satelite.UsaJoystick(&joystick);
        nucleo->UsaLinha(&mesa);
        frm->resize(1024, 768);
        frm->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frm.get()));

        EXPECT_EQ(porta.isOpen(), c.portaAberta);
        EXPECT_EQ(nucleo->Satelite.TimerJoystick->isActive(), c.joystick);
        EXPECT_EQ(nucleo->Satelite.Ativo(), c.portaAberta || c.joystick);
        EXPECT_EQ(!frm->SBSat->icon().isNull(), c.portaAberta || c.joystick) << "the button shows the mode on";
        EXPECT_EQ(mesa.selected(), c.selecionada);
        // Coming back on writes nothing: the setting stays as stored.
        EXPECT_EQ(dm->DB_Corvel.scalar(QStringLiteral("SELECT CFG_SATATIVO FROM TB_CONFIGURACAO")).toString(),
                  QLatin1String(c.ativo));
        EXPECT_TRUE(mensagens.shown.isEmpty()) << "start-up shows no box";
        // Reset before the loop-local fakes go out of scope, so the engine never outlives the
        // port, joystick and mixer it was given.
        frm.reset();
        nucleo.reset();
        dm.reset();
    }
}

// Lock-down: the window on top and the dialogs restricted; "Sim" to the close question asks for
// the power-off, which closes the database and then runs the station's command once, after the
// window; "N" at the next start takes nothing.
TEST_F(PrincipalTest, LockDownAndThePowerOffAfterTheDatabaseClosed)
{
    const QString marca = station.folder + QStringLiteral("/desligou");
    // The script appends one line to the marker file, so each run of the command adds a line to
    // it.
    grava(QStringLiteral("desliga.sh"), QStringLiteral("#!/bin/sh\necho x >> '%1'\n").arg(marca).toUtf8());
    QFile::setPermissions(station.folder + QStringLiteral("/desliga.sh"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The [Companheiros] entry Desligar names the command to run at power-off.
    grava(QStringLiteral("Tavro.ini"), "[Companheiros]\nDesligar=desliga.sh\n");
    sql(QStringLiteral("UPDATE TB_CONFIGURACAO SET CFG_EXCLUSIVO = 'S'"));
    mostra();
    EXPECT_TRUE(frm->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(tavro::app::restrictedFileDialogs());
    // "Não" keeps the window, the database stays open and the command does not run.
    mensagens.answers = {false};
    EXPECT_FALSE(frm->close());
    EXPECT_TRUE(dm->DB_Corvel.isOpen());
    EXPECT_FALSE(QFile::exists(marca));
    mensagens.answers = {true};
    EXPECT_TRUE(frm->close());
    // "Sim" only marks the power-off; the marker is still absent until DesligaAposFechar is
    // called.
    EXPECT_TRUE(frm->DesligarAoSair());
    // Nothing goes off while the window and its decks are there.
    EXPECT_FALSE(QFile::exists(marca));
    frm.reset();
    nucleo.reset();
    // Called after the window and engine are gone: it closes the database, and then the command
    // runs.
    DesligaAposFechar(dm->DB_Corvel, station.folder);
    EXPECT_FALSE(dm->DB_Corvel.isOpen());
    QDeadlineTimer prazo(60000);
    // Polls every 20 ms for up to 60 s for the marker to appear.
    while (!QFile::exists(marca) && !prazo.hasExpired())
        QTest::qWait(20);
    // A further 100 ms, so a second run would have added a second line before the read.
    QTest::qWait(100);
    QFile f(marca);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("x\n"));

    frm.reset();
    nucleo.reset();
    dm.reset();
    // With exclusive mode off, the window drops stay-on-top and the dialogs are unrestricted
    // again.
    sql(QStringLiteral("UPDATE TB_CONFIGURACAO SET CFG_EXCLUSIVO = 'N'"));
    mostra();
    EXPECT_FALSE(frm->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(tavro::app::restrictedFileDialogs());
}

// The pause editor: its three messages, a time of 25:99, a duration of 0, and a daily pause
// without weekdays saved (it never runs).
TEST_F(PrincipalTest, ThePauseEditorChecksBeforeItSaves)
{
    mostra();
    // Opens the tab that contains the pause editor before choosing its page.
    for (int i = 0; i < frm->PageControl1->count(); ++i)
        if (frm->PageControl1->widget(i)->isAncestorOf(frm->Pausas))
            frm->PageControl1->setCurrentIndex(i);
    frm->PageConfiguracao->setCurrentWidget(frm->Pausas);
    QAction* espaco = frm->findChild<QAction*>(QStringLiteral("BarraEspaco"));
    ASSERT_TRUE(espaco);
    EXPECT_TRUE(espaco->isEnabled());
    frm->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frm.get()));
    // With the focus in the pause list the window's space bar action is disabled, so typing there
    // does not start a block.
    frm->DBGridRelacaoPausas->setFocus();
    EXPECT_FALSE(espaco->isEnabled()) << "the window's keys are off inside the editor";
    frm->DBGridComercial->setFocus();
    EXPECT_TRUE(espaco->isEnabled());
    auto pausas = [&] { return dm->DB_Corvel.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_PAUSAS")).toInt(); };
    const int antes = pausas();
    EXPECT_FALSE(frm->PFundoPausas->isEnabled());
    QTest::mouseClick(frm->SBNovo, Qt::LeftButton);
    ASSERT_TRUE(frm->PFundoPausas->isEnabled());
    QTest::keyClicks(frm->EdNomePausa, QStringLiteral("Jornal"));
    // The name alone fails the first check: a date or a weekday is required.
    QTest::mouseClick(frm->BGravarPausas, Qt::LeftButton);
    // The checkbox disables the date field; the next save fails on the missing duration.
    frm->DBCheckBox18->click();
    EXPECT_FALSE(frm->EdDataPausa->isEnabled());
    QTest::mouseClick(frm->BGravarPausas, Qt::LeftButton);
    // A duration of 0 gets the same duration message.
    QTest::keyClicks(frm->EdDuracaoPausa, QStringLiteral("0"));
    QTest::mouseClick(frm->BGravarPausas, Qt::LeftButton);
    frm->EdDuracaoPausa->clear();
    QTest::keyClicks(frm->EdDuracaoPausa, QStringLiteral("5"));
    frm->EdHoraPausa->setFocus();
    frm->EdHoraPausa->setCursorPosition(0);
    // "2599" typed from the cursor at 0 fills the time as 25:99, which fails as an invalid hour.
    QTest::keyClicks(frm->EdHoraPausa, QStringLiteral("2599"));
    QTest::mouseClick(frm->BGravarPausas, Qt::LeftButton);
    // None of the four failed saves added a row.
    EXPECT_EQ(pausas(), antes);
    EXPECT_EQ(mensagens.texts(),
              (QStringList{QStringLiteral("É necessário informar a Data ou o(s) dia(s) da semana que deverá ser executada a Pausa!"),
                           QStringLiteral("É necessário informar a Duração da Pausa!"),
                           QStringLiteral("É necessário informar a Duração da Pausa!"),
                           QStringLiteral("É necessário informar uma Hora válida!")}));
    frm->EdHoraPausa->clear();
    frm->EdHoraPausa->setCursorPosition(0);
    QTest::keyClicks(frm->EdHoraPausa, QStringLiteral("1230"));
    // 12:30 is valid, so the pause is saved and the editor panel closes.
    QTest::mouseClick(frm->BGravarPausas, Qt::LeftButton);
    EXPECT_EQ(pausas(), antes + 1);
    EXPECT_FALSE(frm->PFundoPausas->isEnabled());
    // The saved pause has no weekday, so it is absent from the pauses loaded for today.
    dm->CarregaPausasDoDia();
    for (dm->Q_Pausas.first(); !dm->Q_Pausas.eof(); dm->Q_Pausas.next())
        EXPECT_NE(dm->Q_Pausas.asString(QStringLiteral("PAU_NOME")), "Jornal");
}

} // namespace

// The on-air and mode lamps ("NO AR", "FORA DO AR", "AUTOMÁTICO", "MANUAL"): small bold words on a
// shaded face. Each row of the face is one colour (read left of the words); the words' colour (the glyphs' core) is read
// against the face's colour on every row the words cross.
TEST_F(PrincipalTest, TheOnAirAndModeLampsReadOnEveryShadeOfTheirFace)
{
    // Only built, not shown: the lamps' pixmaps already exist.
    cria();
    for (QLabel* l : {frm->ImageOn, frm->ImageOff, frm->ImageAutomatico, frm->ImageManual}) {
        // RGB32 makes every pixel read opaque, so the colour compares see no alpha.
        const QImage img = l->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(img.isNull()) << l->objectName().toStdString();
        // The face at the row's start, left of the words (the words are centred).
        auto fundoDaLinha = [&](int y) { return QColor(img.pixel(4, y)); };
        // The glyphs' core: the pixel that stands out most from its row.
        QColor texto;
        // Contrast ratios run from 1 to 21; 1 means identical colours.
        double maior = 1;
        QList<int> linhas;
        // A 6-pixel border is skipped on each side and 4 pixels left and right, clear of the
        // frame's edge.
        for (int y = 6; y < img.height() - 6; ++y) {
            const QColor f = fundoDaLinha(y);
            double linha = 1;
            for (int x = 4; x < img.width() - 4; ++x) {
                const double c = tavro::app::contrastRatio(QColor(img.pixel(x, y)), f);
                linha = std::max(linha, c);
                if (c > maior)
                    maior = c, texto = QColor(img.pixel(x, y));
            }
            // A row whose strongest pixel stands above 1.5 against its own face is counted as
            // crossed by the words.
            if (linha > 1.5)
                linhas << y;
        }
        ASSERT_FALSE(linhas.isEmpty()) << l->objectName().toStdString() << ": no words";
        // Starts at the highest possible ratio, so the first row crossed by the words sets it.
        double pior = 21;
        QColor sob;
        for (int y : linhas)
            if (const double c = tavro::app::contrastRatio(texto, fundoDaLinha(y)); c < pior)
                pior = c, sob = fundoDaLinha(y);
        // 4.5 is the WCAG minimum contrast for normal text, checked on the row where the words
        // read worst.
        EXPECT_GE(pior, 4.5) << l->objectName().toStdString() << ": " << texto.name().toStdString() << " on "
                             << sob.name().toStdString();
    }
}
