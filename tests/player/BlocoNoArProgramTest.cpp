// The block on air never left silent by the announcer's own moves, from the whole player on the
// demo station, on a virtual X display, driven with the mouse and the keyboard through xdotool,
// the database read back:
// - a live text on screen, then a jingle cross ("Cruza") or the time call ("Hora Certa") asked
//   for: once the text has been read (space bar) the text is logged, the jingle or the time call
//   plays and the block goes on to its end;
// - the block grid's pop-up "Play" while a spot plays: the spot plays on and the block ends;
// - the block started by its play button while the music list's time call plays: the call's end
//   does not start the block's first spot again (aired and logged once);
// - automatic operation without an operator beginning under a block with a live text: the text is
//   left out and the block goes on to its end;
// - a read-out complement crossed by the time call, while its spot plays or while the block
//   waits on it: the call plays once the complement is read, the panel goes with its block and
//   the next block does not start before its time;
// - a block aired while the database's disk is full, the disk freed, the next block aired: every
//   spot of both is in the broadcast log once, with the time it aired;
// - an "R" spot with its read-out complement, on screens of 1024 x 768 and 1280 x 1024 without a
//   window manager: the complement panel opens inside the main window, which keeps its size;
// - the satellite's end cue (a pseudo-terminal as the cue port) late in a spot, its mix point
//   inside the fade: the next spot does not start, only the spot on air leaves and is logged;
// - the block ended by the key that closes its last spot's complement: no block but the next
//   one is touched (the day's first block keeps its rundown file);
// - no sound card: while the block plays to nothing the notice line says so, and Erros.log
//   keeps it; a null output asked for (TAVRO_AUDIO=null) is no fault and shows nothing.
#include "DiscoCheio.h"
#include "PaginasLivres.h"
#include "EstacaoDemo.h"
#include "SondaTela.h"
#include "TestDatabase.h"
#include "platform/text/Cp1252.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSize>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

using tavro::test::columnOnStation;
using tavro::test::DiscoCheio;
using tavro::test::execOnStation;
using tavro::test::ProgramRun;
using tavro::test::SondaTela;

namespace {

const QString kPlayer = QStringLiteral("player/TavroPlayLocucao");
const QString kBloco = QStringLiteral("11:00");

struct Item {
    QString codigo;
    QString tipo;   // "C" or "R" a spot (a tone of `segundos`), "T" a live text (its .CVL written)
    int segundos = 0;
    QString rabicho = {};  // of an "R" spot: its complement (that .CVL written)
};

// A spot of `segundos`: a steady tone, encoded as the station's spots are (a ".wav" as PCM).
bool tom(const QString& caminho, int segundos)
{
    QProcess p;
    p.start(QStringLiteral("ffmpeg"), {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                                       QStringLiteral("-y"), QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                       QStringLiteral("sine=f=330:sample_rate=44100:d=%1").arg(segundos), QStringLiteral("-ac"),
                                       QStringLiteral("2"), QStringLiteral("-c:a"),
                                       caminho.endsWith(QStringLiteral(".wav")) ? QStringLiteral("pcm_s16le") : QStringLiteral("libmp3lame"),
                                       caminho});
    return p.waitForFinished(60000) && p.exitCode() == 0;
}

// Today's block `bloco` holding `itens` in this order.
void acrescentaBloco(const QString& pasta, const QString& bloco, const QList<Item>& itens)
{
    const QString hoje = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    execOnStation(pasta, QStringLiteral("INSERT INTO TB_BREAK (BREAK_BREAK, BREAK_DATA, BREAK_DURACAO) VALUES ('%1', '%2', '00:01:00')")
                             .arg(bloco, hoje));
    for (int i = 0; i < itens.size(); ++i) {
        const Item& it = itens[i];
        execOnStation(pasta, QStringLiteral("INSERT INTO TB_COMERCIAL (COM_CODIGO, COM_BREAK, COM_DISPOSITIVO, COM_CLIENTE, "
                                            "COM_TEMPO, COM_EXTENSAO, COM_ORDEM, COM_TIPO, COM_DATA, COM_DISP_RABICHO) VALUES "
                                            "(GEN_ID(GEN_COMERCIAL, 1), '%1', '%2', 'Cliente %2', '00:%3', 'mp3', %4, '%5', '%6', NULLIF('%7', ''))")
                                 .arg(bloco, it.codigo)
                                 .arg(it.segundos, 2, 10, QLatin1Char('0'))
                                 .arg(i + 1)
                                 .arg(it.tipo, hoje, it.rabicho));
        if (!it.rabicho.isEmpty()) {
            EXPECT_TRUE(tavro::text::writeCp1252File(pasta + QStringLiteral("/drives/c/Textos/") + it.rabicho + QStringLiteral(".CVL"),
                                                     QStringLiteral("Complemento: lido depois do spot.\r\n")));
        }
        if (it.tipo == u"T")
            EXPECT_TRUE(tavro::text::writeCp1252File(pasta + QStringLiteral("/drives/c/Textos/") + it.codigo + QStringLiteral(".CVL"),
                                                     QStringLiteral("Atenção: texto lido ao vivo.\r\n")));
        else
            EXPECT_TRUE(tom(pasta + QStringLiteral("/drives/c/Comercial/") + it.codigo + QStringLiteral(".mp3"), it.segundos));
    }
}

// The demo station (built once, copied for each case) in manual operation with the broadcast log
// on, and today's block 11:00 holding `itens` in this order.
QString estacao(const QString& nome, const QList<Item>& itens)
{
    static const QString modelo = [] {
        QElapsedTimer t;
        t.start();
        const QString pasta = EstacaoDemoDeTeste(QStringLiteral("bloco_no_ar"));
        std::printf("[ estação ] construída em %.1f s\n", t.elapsed() / 1000.0);
        return pasta;
    }();
    const QString pasta = CopiaDeEstacao(modelo, nome);
    execOnStation(pasta, QStringLiteral("UPDATE TB_CONFIGURACAO SET CFG_MODO = 'M', CFG_GRAVARIRRADIACAO = 'S', "
                                        "CFG_BLOQUEIOMANUAL = 'N', CFG_BLOCOAUTOHORARIO = 'N'"));
    acrescentaBloco(pasta, kBloco, itens);
    return pasta;
}

// What another program of the station reads: the block's items logged today (in order) and its
// rows still waiting.
QStringList irradiados(const QString& pasta, const QString& bloco = kBloco)
{
    return columnOnStation(pasta, QStringLiteral("SELECT IRR_DISPOSITIVO FROM TB_IRRADIACAO WHERE IRR_BREAK = '%1' AND "
                                                 "IRR_DATA = '%2' ORDER BY IRR_CODIGO")
                                      .arg(bloco, QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))));
}

QStringList pendentes(const QString& pasta, const QString& bloco = kBloco)
{
    return columnOnStation(pasta, QStringLiteral("SELECT COM_DISPOSITIVO FROM TB_COMERCIAL WHERE COM_BREAK = '%1' AND "
                                                 "COM_DATA = '%2' ORDER BY COM_ORDEM")
                                      .arg(bloco, QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))));
}

// The rows of block `bloco` logged today, in order.
QStringList irradiadosDe(const QString& pasta, const QString& bloco)
{
    return columnOnStation(pasta, QStringLiteral("SELECT IRR_DISPOSITIVO FROM TB_IRRADIACAO WHERE IRR_BREAK = '%1' AND "
                                                 "IRR_DATA = '%2' ORDER BY IRR_CODIGO")
                                      .arg(bloco, QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))));
}

// The player on its own display, shortly before the block, up with its main window.
struct Tocador {
    explicit Tocador(const QString& pasta, QSize tela = {1280, 1024})
        : display(tela.width(), tela.height()), run(kPlayer, pasta, {}, QStringLiteral("no")), sonda(run, display)
    {
    }
    bool sobe()
    {
        if (!display.ok() || !run.setClock(QDateTime(QDate::currentDate(), QTime(10, 59, 30))) || !run.start())
            return false;
        janela = display.waitForWindow(run.pid(), QStringLiteral("^Tavro Play"));
        return !janela.isEmpty() && run.running();
    }
    // The main window's size as the X server has it, or none.
    std::optional<QSize> tamanho() const
    {
        QByteArray saida;
        if (!tavro::test::xdotool({QStringLiteral("getwindowgeometry"), janela}, display.name(), 10000, &saida))
            return std::nullopt;
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("Geometry: (\\d+)x(\\d+)")).match(QString::fromLatin1(saida));
        return m.hasMatch() ? std::optional(QSize(m.captured(1).toInt(), m.captured(2).toInt())) : std::nullopt;
    }
    // The row of a grid or list with a cell reading `texto`, once it shows.
    std::optional<QRect> linhaCom(const QString& grade, const QString& texto) const
    {
        std::optional<QRect> r;
        ProgramRun::waitFor([&] {
            for (const auto& [n, celulas] : sonda.linhasDe(grade))
                if (celulas.split(u'|').contains(texto))
                    return (r = sonda.linha(grade, n)).has_value();
            return false;
        }, 60000);
        return r;
    }
    // Block `nome` (11:00) clicked in the block list, its first row clicked (again, until the grid has the
    // keyboard: the window may still be settling).
    bool escolheBloco(const QString& primeiro, const QString& nome = kBloco)
    {
        const auto bloco = linhaCom(QStringLiteral("LBBreak"), nome);
        if (!bloco || !sonda.clica(*bloco))
            return false;
        return ProgramRun::waitFor([&] {
            const auto linha = linhaCom(QStringLiteral("DBGridComercial"), primeiro);
            return linha && sonda.clica(*linha)
                   && ProgramRun::waitFor([&] { return sonda.foco() == u"DBGridComercial"; }, 2000);
        }, 60000);
    }
    // The block chosen, then the space bar: on air.
    bool iniciaBloco(const QString& primeiro, const QString& nome = kBloco)
    {
        return escolheBloco(primeiro, nome) && sonda.tecla(QStringLiteral("space"));
    }
    // Waits for the block to have no row left; the rows left when it did not.
    QStringList esperaFim(const QString& pasta, int ms, const QString& bloco = kBloco) const
    {
        QStringList resta;
        ProgramRun::waitFor([&] { return (resta = pendentes(pasta, bloco)).isEmpty(); }, ms);
        return resta;
    }

    tavro::test::VirtualDisplay display;
    ProgramRun run;
    SondaTela sonda;
    QString janela;
};

enum class Cruzamento { Vinheta, HoraCerta };

class TextoNoAr : public ::testing::TestWithParam<Cruzamento> {};

TEST_P(TextoNoAr, WhatWasAskedForOverALiveTextPlaysOnceTheTextIsReadAndTheBlockGoesOn)
{
    const bool vinheta = GetParam() == Cruzamento::Vinheta;
    const QString pasta = estacao(vinheta ? QStringLiteral("texto_vinheta") : QStringLiteral("texto_hora"),
                                  {{QStringLiteral("TA"), QStringLiteral("C"), 3},
                                   {QStringLiteral("TXTA"), QStringLiteral("T"), 30},
                                   {QStringLiteral("TB"), QStringLiteral("C"), 3},
                                   {QStringLiteral("TC"), QStringLiteral("C"), 3}});
    // The jingle's length unknown: the jingle that plays writes it.
    const QString nome = QStringLiteral("VIN_NOME = 'Rádio Tavro, a sua rádio!'");
    const QString jingle = QStringLiteral("SELECT VIN_TEMPO FROM TB_VINHETAS WHERE ") + nome;
    execOnStation(pasta, QStringLiteral("UPDATE TB_VINHETAS SET VIN_TEMPO = NULL WHERE ") + nome);
    Tocador t(pasta);
    SondaTela& s = t.sonda;
    ASSERT_TRUE(t.sobe()) << t.run.output().toStdString();
    ASSERT_TRUE(t.iniciaBloco(QStringLiteral("Cliente TA")));

    // After TA the live text is on screen, on its tab.
    ASSERT_TRUE(ProgramRun::waitFor([&] { return s.texto(QStringLiteral("ME_TituloTexto")) == u"Cliente TXTA"; }, 30000))
        << "the live text never came up; logged: " << irradiados(pasta).join(u' ').toStdString();
    EXPECT_EQ(irradiados(pasta), QStringList{QStringLiteral("TA")});
    ASSERT_TRUE(s.clicaAba(QStringLiteral("PageControl1"), QStringLiteral("&Execução")));
    if (vinheta) {
        // A jingle clicked, then "Cruza" on its pop-up menu: the cross is armed.
        const auto jingle = t.linhaCom(QStringLiteral("DBGridVinhetas"), QStringLiteral("Rádio Tavro, a sua rádio!"));
        ASSERT_TRUE(jingle);
        ASSERT_TRUE(s.clica(*jingle));
        ASSERT_TRUE(s.clicaDireito(*jingle));
        ASSERT_TRUE(s.clicaItemDeMenu(QStringLiteral("PmVinhetas"), QStringLiteral("Cruza")));
        ASSERT_TRUE(ProgramRun::waitFor([&] {
            const auto w = s.linhas(QStringLiteral("W"), QStringLiteral("SBPlayVinhetaComercial"));
            return !w.isEmpty() && w.first().value(8) == u"0";
        }, 30000)) << "the cross was not armed";
    } else {
        ASSERT_TRUE(s.clicaWidget(QStringLiteral("SBPlayHora")));
    }
    // The announcer has read the text.
    ASSERT_TRUE(s.tecla(QStringLiteral("space")));

    const QStringList resta = t.esperaFim(pasta, 30000);
    EXPECT_TRUE(resta.isEmpty()) << "the block stood silent with " << resta.join(u' ').toStdString() << " left";
    EXPECT_EQ(irradiados(pasta), (QStringList{QStringLiteral("TA"), QStringLiteral("TXTA"), QStringLiteral("TB"),
                                              QStringLiteral("TC")}));
    if (vinheta) {
        EXPECT_NE(columnOnStation(pasta, jingle).value(0), QString()) << "the jingle never played";
    }
    EXPECT_TRUE(t.run.running());
}

INSTANTIATE_TEST_SUITE_P(CruzaOuHoraCerta, TextoNoAr, ::testing::Values(Cruzamento::Vinheta, Cruzamento::HoraCerta),
                         [](const auto& i) {
                             return std::string(i.param == Cruzamento::Vinheta ? "JingleCross" : "TimeCall");
                         });

TEST(BlocoNoAr, ThePopUpPlayOverTheBlockOnAirLeavesTheSpotPlaying)
{
    const QString pasta = estacao(QStringLiteral("play_no_ar"), {{QStringLiteral("SA"), QStringLiteral("C"), 8},
                                                                 {QStringLiteral("SB"), QStringLiteral("C"), 3},
                                                                 {QStringLiteral("SC"), QStringLiteral("C"), 3},
                                                                 {QStringLiteral("SD"), QStringLiteral("C"), 3}});
    Tocador t(pasta);
    SondaTela& s = t.sonda;
    ASSERT_TRUE(t.sobe()) << t.run.output().toStdString();
    ASSERT_TRUE(t.iniciaBloco(QStringLiteral("Cliente SA")));
    // SA on air (logged as it opens), its counter running.
    ASSERT_TRUE(ProgramRun::waitFor([&] { return irradiados(pasta) == QStringList{QStringLiteral("SA")}; }, 30000));
    QString contador;
    ASSERT_TRUE(ProgramRun::waitFor([&] {
        contador = s.texto(QStringLiteral("MEComercial"));
        return !contador.isEmpty() && contador != u"00:00";
    }, 30000));

    // "Play" of the block grid's pop-up menu, on SA's row.
    const auto linha = t.linhaCom(QStringLiteral("DBGridComercial"), QStringLiteral("Cliente SA"));
    ASSERT_TRUE(linha);
    ASSERT_TRUE(s.clicaDireito(*linha));
    ASSERT_TRUE(s.clicaItemDeMenu(QStringLiteral("PMComercial"), QStringLiteral("Play")));
    // The spot plays on: once the menu has gone its counter keeps moving (a deck stopped under
    // it shows one value more at most).
    ASSERT_TRUE(ProgramRun::waitFor([&] { return !s.itemDeMenu(QStringLiteral("PMComercial"), QStringLiteral("Play")); }, 30000));
    QStringList vistos;
    EXPECT_TRUE(ProgramRun::waitFor([&] {
        const QString c = s.texto(QStringLiteral("MEComercial"));
        if (!vistos.contains(c))
            vistos << c;
        return vistos.size() >= 3;
    }, 6000)) << "the counter stood: " << vistos.join(u' ').toStdString();

    const QStringList resta = t.esperaFim(pasta, 30000);
    EXPECT_TRUE(resta.isEmpty()) << "the block stood silent with " << resta.join(u' ').toStdString() << " left";
    EXPECT_EQ(irradiados(pasta), (QStringList{QStringLiteral("SA"), QStringLiteral("SB"), QStringLiteral("SC"),
                                              QStringLiteral("SD")}));
    EXPECT_TRUE(t.run.running());
}

// The music list's time call (its "HORA CERTA" row after the first song) playing, the block
// started by its play button meanwhile: the call's end leaves the block alone. Its first spot
// plays on, aired and logged once, and the block goes on to its end.
TEST(BlocoNoAr, ABlockStartedDuringTheMusicListsTimeCallAirsEachSpotOnce)
{
    const QString pasta = estacao(QStringLiteral("hora_certa_da_lista"), {{QStringLiteral("S08A"), QStringLiteral("C"), 8},
                                                                         {QStringLiteral("S03B"), QStringLiteral("C"), 3}});
    execOnStation(pasta, QStringLiteral("DELETE FROM TB_PROGAUTO"));
    execOnStation(pasta, QStringLiteral("UPDATE TB_AREA SET ARE_ORDEM = 1.5 WHERE ARE_ORDEM = 5"));
    Tocador t(pasta);
    SondaTela& s = t.sonda;
    ASSERT_TRUE(t.sobe()) << t.run.output().toStdString();
    ASSERT_TRUE(t.escolheBloco(QStringLiteral("Cliente S08A")));
    ASSERT_TRUE(s.tecla(QStringLiteral("F4")));
    // The first song, then the time call: its hour file opens.
    ASSERT_TRUE(ProgramRun::waitFor([&] { return !tavro::test::openFilesOf(t.run.pid(), QStringLiteral("/Horas/")).isEmpty(); }, 30000))
        << "the music list's time call never played";
    ASSERT_TRUE(s.clicaWidget(QStringLiteral("SBPlayComercial")));

    ASSERT_TRUE(ProgramRun::waitFor([&] { return !irradiados(pasta).isEmpty(); }, 30000)) << "the block never went on air";
    const QStringList resta = t.esperaFim(pasta, 40000);
    EXPECT_TRUE(resta.isEmpty()) << "the block stood with " << resta.join(u' ').toStdString() << " left";
    EXPECT_EQ(irradiados(pasta), (QStringList{QStringLiteral("S08A"), QStringLiteral("S03B")}));
    EXPECT_TRUE(t.run.running());
}

// The block on air when the day's window of automatic operation without an operator begins (the
// demo's, 00:00 to 23:59, at the minute 11:00): the live text after the spot, on screen or still
// to come, is left out as a load would leave it (not logged, its row kept) and the block goes on.
TEST(BlocoNoAr, AutomaticOperationWithoutOperatorLeavesTheLiveTextOutOfTheBlockOnAir)
{
    const QString pasta = estacao(QStringLiteral("automatico_texto"), {{QStringLiteral("S20SA"), QStringLiteral("C"), 20},
                                                                       {QStringLiteral("TXTA"), QStringLiteral("T"), 30},
                                                                       {QStringLiteral("S08B"), QStringLiteral("C"), 8}});
    execOnStation(pasta, QStringLiteral("UPDATE TB_CONFIGURACAO SET CFG_BLOCOAUTOFIM = 'N'"));
    Tocador t(pasta);
    ASSERT_TRUE(t.sobe()) << t.run.output().toStdString();
    ASSERT_TRUE(t.iniciaBloco(QStringLiteral("Cliente S20SA")));
    ASSERT_TRUE(ProgramRun::waitFor([&] { return irradiados(pasta) == QStringList{QStringLiteral("S20SA")}; }, 30000));
    // What the configuration tab's "Automático" stores.
    execOnStation(pasta, QStringLiteral("UPDATE TB_CONFIGURACAO SET CFG_MODO = 'A'"));

    // By 11:01 at the latest the block has aired S08B and ended.
    QStringList resta;
    EXPECT_TRUE(ProgramRun::waitFor([&] { return (resta = pendentes(pasta)) == QStringList{QStringLiteral("TXTA")}; }, 90000))
        << "the block stood with " << resta.join(u' ').toStdString() << " left";
    EXPECT_EQ(irradiados(pasta), (QStringList{QStringLiteral("S20SA"), QStringLiteral("S08B")}));
    EXPECT_TRUE(t.run.running());
}

// The time call asked for while its spot plays, or once the block waits on the complement. (A
// jingle cross in the same place is the engine's test: here the growing panel pushes the jingle
// pane below the screen.)
class ComplementoNoAr : public ::testing::TestWithParam<bool> {};

// Block 11:00: S08A, an "R" spot with its complement RAB01, S08C, S08D; CFG_BLOCOAUTOFIM "S" (the
// block list goes to the demo's block 11:30 at the block's end). The time call asked for while the
// complement is up plays once the complement is read; the panel goes with its block; a key meant
// to close it starts no block.
TEST_P(ComplementoNoAr, TheTimeCallAskedOverAComplementPlaysAndThePanelGoesWithItsBlock)
{
    const bool espera = GetParam();
    const QString r = espera ? QStringLiteral("S08SB") : QStringLiteral("S20SB");
    const QString pasta = estacao(espera ? QStringLiteral("rabicho_hora_espera") : QStringLiteral("rabicho_hora_spot"),
                                  {{QStringLiteral("S08A"), QStringLiteral("C"), 8},
                                   {r, QStringLiteral("R"), espera ? 8 : 20, QStringLiteral("RAB01")},
                                   {QStringLiteral("S08C"), QStringLiteral("C"), 8},
                                   {QStringLiteral("S08D"), QStringLiteral("C"), 8}});
    execOnStation(pasta, QStringLiteral("UPDATE TB_CONFIGURACAO SET CFG_BLOCOAUTOFIM = 'S'"));
    // The hour's call, 3 s (no minute file: the call ends with it).
    ASSERT_TRUE(tom(pasta + QStringLiteral("/drives/c/Comercial/Horas/Todos/H11.wav"), 3));
    Tocador t(pasta);
    SondaTela& s = t.sonda;
    ASSERT_TRUE(t.sobe()) << t.run.output().toStdString();
    // The time call seen on the notice panel as it opens.
    bool horaCerta = false;
    auto olha = [&] {
        horaCerta = horaCerta || s.texto(QStringLiteral("PMensagem2")).contains(QStringLiteral("HORA CERTA"));
    };
    ASSERT_TRUE(t.iniciaBloco(QStringLiteral("Cliente S08A")));

    // The "R" spot on air, its complement up.
    ASSERT_TRUE(ProgramRun::waitFor([&] { return irradiados(pasta).contains(r) && s.widget(QStringLiteral("PanelRabicho")); }, 40000))
        << "logged: " << irradiados(pasta).join(u' ').toStdString();
    if (espera) { // its spot ends: the block waits on the complement
        ASSERT_TRUE(ProgramRun::waitFor([&] { return !pendentes(pasta).contains(r); }, 30000));
    }
    ASSERT_TRUE(s.clicaAba(QStringLiteral("PageControl1"), QStringLiteral("&Execução")));
    // The panel done opening (its height stands): the button is where the click lands.
    std::optional<QRect> painel = s.widget(QStringLiteral("PanelRabicho"));
    for (int i = 0; i < 20; ++i) {
        ProgramRun::waitFor([] { return false; }, 600); // the probe writes every 250 ms
        const auto agora = s.widget(QStringLiteral("PanelRabicho"));
        if (agora == painel)
            break;
        painel = agora;
    }
    const auto botao = s.widget(QStringLiteral("SBPlayHora"));
    ASSERT_TRUE(botao);
    // Within the screen while the complement is open: the announcer must reach it.
    ASSERT_LT(botao->bottom(), 1024) << "\"Hora Certa\" lies below the screen while the complement is open";
    ASSERT_TRUE(s.clicaWidget(QStringLiteral("SBPlayHora")));
    // Once the spot has ended, the block waiting with the complement up (nothing else sounds for
    // a few seconds), the announcer has read it: the space bar.
    ASSERT_TRUE(ProgramRun::waitFor([&] { olha(); return !pendentes(pasta).contains(r); }, 30000));
    if (!ProgramRun::waitFor([&] { olha(); return horaCerta || pendentes(pasta).size() < 2; }, 5000)) {
        ASSERT_TRUE(s.widget(QStringLiteral("PanelRabicho"))) << "the block stood with no complement on screen";
        ASSERT_TRUE(s.tecla(QStringLiteral("space")));
    }
    QStringList resta;
    EXPECT_TRUE(ProgramRun::waitFor([&] { olha(); return (resta = pendentes(pasta)).isEmpty(); }, 40000))
        << "the block stood silent with " << resta.join(u' ').toStdString() << " left";
    EXPECT_EQ(irradiados(pasta), (QStringList{QStringLiteral("S08A"), r, QStringLiteral("S08C"), QStringLiteral("S08D")}));
    EXPECT_TRUE(horaCerta) << "the time call never played";

    // The complement went with its block.
    EXPECT_TRUE(ProgramRun::waitFor([&] { return !s.widget(QStringLiteral("PanelRabicho")); }, 5000))
        << "the complement outlived its block";
    // Still up, the space bar would be the announcer's way to close it: no block starts before its time.
    if (s.widget(QStringLiteral("PanelRabicho"))) {
        EXPECT_TRUE(s.tecla(QStringLiteral("space")));
    }
    ProgramRun::waitFor([] { return false; }, 3000);
    EXPECT_EQ(irradiadosDe(pasta, QStringLiteral("11:30")), QStringList()) << "block 11:30 aired before its time";
    EXPECT_TRUE(t.run.running());
}

INSTANTIATE_TEST_SUITE_P(Casos, ComplementoNoAr, ::testing::Bool(), [](const auto& i) {
    return std::string(i.param ? "WhileTheBlockWaits" : "WhileTheSpotPlays");
});

TEST(BlocoNoAr, SpotsAiredWhileTheDatabaseDiskIsFullAreLoggedOnceWithTheTimeTheyAired)
{
    DiscoCheio disco(6 * 1024);
    if (!disco.ok())
        GTEST_SKIP() << "no small file system: " << disco.porque().toStdString();
    const QString cheio = QStringLiteral("11:00"), depois = QStringLiteral("11:05");
    const QString pasta = estacao(QStringLiteral("disco_cheio"), {{QStringLiteral("DA"), QStringLiteral("C"), 3},
                                                                  {QStringLiteral("DB"), QStringLiteral("C"), 3},
                                                                  {QStringLiteral("DC"), QStringLiteral("C"), 3}});
    acrescentaBloco(pasta, depois, {{QStringLiteral("DD"), QStringLiteral("C"), 3}, {QStringLiteral("DE"), QStringLiteral("C"), 3}});
    // The station's database moved onto the small disk (the station folder, its Erros.log with
    // it, stays where it is), the disk filled and the database's own room used up.
    const QString base = disco.pasta() + QStringLiteral("/Corveldb.gdb");
    ASSERT_TRUE(QFile::copy(pasta + QStringLiteral("/Corveldb.gdb"), base));
    for (const char* ini : {"/Base.ini", "/drives/c/Corvel/Base.ini"})
        ASSERT_TRUE(tavro::text::writeCp1252File(pasta + QLatin1String(ini), base + QStringLiteral("\r\n")));
    ASSERT_TRUE(disco.enche());
    {
        tavro::db::Database db(QStringLiteral("enche"));
        ASSERT_TRUE(db.open(base, tavro::db::Credentials{}));
        ASSERT_GT(tavro::test::EsgotaPaginasLivres(db), 0) << "the database kept taking rows on a full disk";
    }
    const QString errosLog = pasta + QStringLiteral("/Erros.log");
    auto log = [&] { return tavro::text::readCp1252File(errosLog).value_or(QString()); };

    Tocador t(pasta);
    ASSERT_TRUE(t.sobe()) << t.run.output().toStdString();
    ASSERT_TRUE(t.iniciaBloco(QStringLiteral("Cliente DA"), cheio));
    // The block airs whole on the full disk; each spot the database refused is named in Erros.log.
    EXPECT_TRUE(t.esperaFim(pasta, 60000, cheio).isEmpty());
    for (const char* spot : {"DA", "DB", "DC"})
        EXPECT_TRUE(ProgramRun::waitFor([&] { return log().contains(QStringLiteral("bloco 11:00, %1 ").arg(QLatin1String(spot))); }, 30000))
            << spot << " not named in Erros.log:\n" << log().toStdString();
    EXPECT_TRUE(irradiados(pasta, cheio).isEmpty()) << "the database took rows on a full disk: the test proves nothing";

    disco.esvazia();
    ASSERT_TRUE(t.iniciaBloco(QStringLiteral("Cliente DD"), depois));
    EXPECT_TRUE(t.esperaFim(pasta, 60000, depois).isEmpty());
    ASSERT_TRUE(ProgramRun::waitFor([&] { return irradiados(pasta, depois).size() >= 2; }, 30000));
    EXPECT_TRUE(t.run.running());

    // Every spot once, in the order it aired, with the time it aired: the time the player named
    // in Erros.log for the spots of the full disk.
    const QStringList linhas = columnOnStation(
        pasta, QStringLiteral("SELECT IRR_DISPOSITIVO || ' ' || IRR_BREAK || ' ' || IRR_HORA FROM TB_IRRADIACAO WHERE "
                              "IRR_BREAK IN ('11:00', '11:05') AND IRR_DATA = '%1' ORDER BY IRR_CODIGO")
                   .arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))));
    QStringList spots, horas;
    for (const QString& l : linhas) {
        spots << l.section(u' ', 0, 1);
        horas << l.section(u' ', 2);
    }
    EXPECT_EQ(spots, (QStringList{QStringLiteral("DA 11:00"), QStringLiteral("DB 11:00"), QStringLiteral("DC 11:00"),
                                  QStringLiteral("DD 11:05"), QStringLiteral("DE 11:05")}));
    for (int i = 1; i < horas.size(); ++i)
        EXPECT_LT(horas[i - 1], horas[i]) << "aired times out of order: " << horas.join(u' ').toStdString();
    for (int i = 0; i < 3 && i < horas.size(); ++i) {
        const QString spot = spots[i].section(u' ', 0, 0);
        const QRegularExpression aoAr(QStringLiteral("bloco 11:00, %1 .*no ar em \\S+ às (\\d\\d:\\d\\d:\\d\\d)").arg(spot));
        EXPECT_EQ(aoAr.match(log()).captured(1), horas[i]) << spot.toStdString();
    }
}

// Satellite mode on COM1, mapped to a pseudo-terminal: D0 written 7.5 s into a 10 s spot (its
// mix point, 9.2 s, falls inside the end cue's 2.6 s fade). The block stops on that spot: it alone
// is logged and leaves the block; the next spot neither starts nor is logged.
TEST(BlocoNoAr, TheSatelliteEndCueLateInASpotDropsOnlyTheSpotOnAir)
{
    const QString pasta = estacao(QStringLiteral("satelite_fim"), {{QStringLiteral("S10A"), QStringLiteral("C"), 10},
                                                                   {QStringLiteral("S06B"), QStringLiteral("C"), 6},
                                                                   {QStringLiteral("S06C"), QStringLiteral("C"), 6}});
    const int mestre = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(mestre, 0);
    struct Fecha {
        int fd;
        ~Fecha() { ::close(fd); }
    } fecha{mestre};
    ASSERT_EQ(::grantpt(mestre), 0);
    ASSERT_EQ(::unlockpt(mestre), 0);
    const char* nome = ::ptsname(mestre);
    ASSERT_NE(nome, nullptr);
    const QString ini = pasta + QStringLiteral("/Tavro.ini");
    QString texto = tavro::text::readCp1252File(ini).value_or(QString());
    ASSERT_TRUE(texto.contains(QStringLiteral("COM1=/dev/ttyS0")));
    ASSERT_TRUE(tavro::text::writeCp1252File(ini, texto.replace(QStringLiteral("COM1=/dev/ttyS0"),
                                                                QStringLiteral("COM1=") + QString::fromLocal8Bit(nome))));
    execOnStation(pasta, QStringLiteral("UPDATE TB_CONFIGURACAO SET CFG_SATATIVO = 'S', CFG_SATPORT = 'COM1', "
                                        "CFG_BLOCOPREFERENCIA = 'N', CFG_MIXCOMERCIAIS = 800, CFG_FADECOMERCIAL = 1000, "
                                        "CFG_BLOQUEIOSAT = 'N'"));
    auto escreve = [&](const char* hex) {
        const QByteArray b = QByteArray::fromHex(hex);
        return ::write(mestre, b.constData(), size_t(b.size())) == b.size();
    };
    Tocador t(pasta);
    ASSERT_TRUE(t.sobe()) << t.run.output().toStdString();
    // The start cue until the block is on air (the port opens as the player comes up).
    ASSERT_TRUE(ProgramRun::waitFor([&] { return escreve("e041") && ProgramRun::waitFor([&] { return !irradiados(pasta).isEmpty(); }, 3000); },
                                    60000))
        << t.run.output().toStdString();
    QElapsedTimer desde;
    desde.start();
    ASSERT_EQ(irradiados(pasta), QStringList{QStringLiteral("S10A")});
    ProgramRun::waitFor([] { return false; }, 7500 - int(desde.elapsed()));
    ASSERT_TRUE(escreve("d0"));

    // The block stops once its fade is done; nothing starts after it.
    QStringList resta;
    ProgramRun::waitFor([&] { return !(resta = pendentes(pasta)).contains(QStringLiteral("S10A")); }, 10000);
    ProgramRun::waitFor([] { return false; }, 3000);
    EXPECT_EQ(irradiados(pasta), QStringList{QStringLiteral("S10A")});
    EXPECT_EQ(pendentes(pasta), (QStringList{QStringLiteral("S06B"), QStringLiteral("S06C")}));
    EXPECT_TRUE(t.run.running());
}

// Block 11:00 ends with an "R" spot; once the spot has ended the block waits on its complement,
// and the space bar ends it. The day's first block (00:30, long past, never selected) keeps its
// rundown file and no row of it is imported; the block after 11:00 is the one loaded.
TEST(BlocoNoAr, TheKeyThatEndsABlockOnItsComplementTouchesNoBlockButTheNext)
{
    const QString pasta = estacao(QStringLiteral("rabicho_fim"), {{QStringLiteral("S03A"), QStringLiteral("C"), 3},
                                                                  {QStringLiteral("S03R"), QStringLiteral("R"), 3, QStringLiteral("RAB01")}});
    execOnStation(pasta, QStringLiteral("UPDATE TB_CONFIGURACAO SET CFG_BLOCOAUTOFIM = 'S'"));
    const QString roteiro = pasta + QStringLiteral("/Txt/") + QDate::currentDate().toString(QStringLiteral("ddMM")) + QStringLiteral("0030.txt");
    ASSERT_TRUE(QFile::exists(roteiro));
    Tocador t(pasta);
    SondaTela& s = t.sonda;
    ASSERT_TRUE(t.sobe()) << t.run.output().toStdString();
    ASSERT_TRUE(t.iniciaBloco(QStringLiteral("Cliente S03A")));
    // The "R" spot has ended: the block waits on its complement.
    ASSERT_TRUE(ProgramRun::waitFor([&] { return irradiados(pasta).contains(QStringLiteral("S03R")) && pendentes(pasta).isEmpty(); }, 40000))
        << "logged: " << irradiados(pasta).join(u' ').toStdString();
    ASSERT_TRUE(ProgramRun::waitFor([&] { return s.widget(QStringLiteral("PanelRabicho")).has_value(); }, 10000));
    ProgramRun::waitFor([] { return false; }, 2500); // past the spot's overlap: it has ended
    ASSERT_TRUE(s.tecla(QStringLiteral("space")));

    EXPECT_TRUE(ProgramRun::waitFor([&] { return !s.widget(QStringLiteral("PanelRabicho")); }, 10000)) << "the complement stayed up";
    ProgramRun::waitFor([] { return false; }, 3000);
    EXPECT_TRUE(QFile::exists(roteiro)) << "the rundown of block 00:30 was taken";
    EXPECT_EQ(pendentes(pasta, QStringLiteral("00:30")), QStringList());
    EXPECT_EQ(pendentes(pasta, QStringLiteral("11:30")).size(), 3) << "the next block was not loaded";
    EXPECT_TRUE(t.run.running());
}

// The player started with the real device scan (TAVRO_AUDIO empty) or with the null output asked
// for, a block on air: the notice line and Erros.log say whether nothing can be heard.
class SemSaidaDeAudio : public ::testing::TestWithParam<bool> {};

TEST_P(SemSaidaDeAudio, TheNoticeLineAndErrosLogSayNothingCanBeHeard)
{
    const bool pedida = GetParam();
    const QString pasta = estacao(pedida ? QStringLiteral("saida_nula") : QStringLiteral("sem_placa"),
                                  {{QStringLiteral("S08A"), QStringLiteral("C"), 8}});
    Tocador t(pasta);
    t.run.setEnv(QStringLiteral("TAVRO_AUDIO"), pedida ? QStringLiteral("null") : QString());
    SondaTela& s = t.sonda;
    ASSERT_TRUE(t.sobe()) << t.run.output().toStdString();
    if (!pedida && !ProgramRun::waitFor([&] { return t.run.output().contains(QStringLiteral("sem saída de áudio")); }, 5000))
        GTEST_SKIP() << "this machine has a sound card";
    ASSERT_TRUE(t.iniciaBloco(QStringLiteral("Cliente S08A")));
    ASSERT_TRUE(ProgramRun::waitFor([&] { return irradiados(pasta) == QStringList{QStringLiteral("S08A")}; }, 30000));
    // The spot on air ("NO AR"), past the notices of its start.
    ProgramRun::waitFor([] { return false; }, 1500);
    const QString aviso = s.texto(QStringLiteral("PMensagem2"));
    const QString log = tavro::text::readCp1252File(pasta + QStringLiteral("/Erros.log")).value_or(QString());
    if (pedida) {
        EXPECT_FALSE(aviso.contains(QStringLiteral("áudio"))) << aviso.toStdString();
        EXPECT_FALSE(log.contains(QStringLiteral("Sem saída de áudio"))) << log.toStdString();
    } else {
        EXPECT_TRUE(aviso.startsWith(QStringLiteral("Sem saída de áudio: "))) << "the notice line reads \"" << aviso.toStdString() << '"';
        EXPECT_TRUE(log.contains(QStringLiteral("Sem saída de áudio: "))) << log.toStdString();
    }
    EXPECT_TRUE(t.run.running());
}

INSTANTIATE_TEST_SUITE_P(Saidas, SemSaidaDeAudio, ::testing::Bool(), [](const auto& i) {
    return std::string(i.param ? "NullOutputAskedFor" : "NoSoundCard");
});

// Without a window manager nothing holds the window to the screen: the panel must find its room
// inside the window, not make the window taller.
class ComplementoNaTela : public ::testing::TestWithParam<QSize> {};

TEST_P(ComplementoNaTela, TheComplementPanelOpensInsideTheWindowWhichKeepsItsSize)
{
    const QSize tela = GetParam();
    const QString pasta = estacao(QStringLiteral("complemento_%1").arg(tela.width()),
                                  {{QStringLiteral("RA"), QStringLiteral("C"), 3},
                                   {QStringLiteral("RB"), QStringLiteral("R"), 8, QStringLiteral("RAB01")},
                                   {QStringLiteral("RC"), QStringLiteral("C"), 3}});
    Tocador t(pasta, tela);
    SondaTela& s = t.sonda;
    ASSERT_TRUE(t.sobe()) << t.run.output().toStdString();
    // The window as it stands before the block.
    std::optional<QSize> antes;
    ASSERT_TRUE(ProgramRun::waitFor([&] { return (antes = t.tamanho()).has_value(); }, 10000));
    ASSERT_LE(antes->height(), tela.height());
    ASSERT_TRUE(t.iniciaBloco(QStringLiteral("Cliente RA")));

    // Read while the panel opens and once it stands open: the window never changes its size.
    QList<QSize> vistos;
    int alturaDoPainel = 0;
    const bool aberto = ProgramRun::waitFor([&] {
        if (const auto agora = t.tamanho(); agora && !vistos.contains(*agora))
            vistos << *agora;
        const auto painel = s.widget(QStringLiteral("PanelRabicho"));
        const int altura = painel ? painel->height() : 0;
        const bool parado = altura > 0 && altura == alturaDoPainel;
        alturaDoPainel = altura;
        return parado && altura >= 500; // its full height: 500 or 620 by the layout
    }, 60000);
    ASSERT_TRUE(aberto) << "the complement panel never stood open (last height " << alturaDoPainel << ")";
    if (const auto agora = t.tamanho(); agora && !vistos.contains(*agora))
        vistos << *agora;
    QStringList tamanhos;
    for (const QSize& v : vistos)
        tamanhos << QStringLiteral("%1x%2").arg(v.width()).arg(v.height());
    EXPECT_EQ(vistos, QList<QSize>{*antes}) << "the window was " << tamanhos.join(u' ').toStdString() << " on a screen of "
                                          << tela.width() << "x" << tela.height();
    // The panel lies inside the window, and the time call's button is still on the screen.
    const auto painel = s.widget(QStringLiteral("PanelRabicho"));
    ASSERT_TRUE(painel);
    EXPECT_TRUE(QRect(QPoint(0, 0), tela).contains(*painel)) << painel->y() << "+" << painel->height();
    // The time call and the jingle cross stay on the screen and in reach, beside the panel.
    for (const char* nome : {"SBPlayHora", "SBPlayVinhetaComercial"}) {
        const auto botao = s.widget(QLatin1String(nome));
        ASSERT_TRUE(botao) << nome;
        EXPECT_TRUE(QRect(QPoint(0, 0), tela).contains(*botao)) << nome << " at y=" << botao->y();
        EXPECT_FALSE(painel->intersects(*botao)) << nome << " lies under the complement panel";
    }

    // The announcer has read the complement: the panel closes and the block ends.
    ASSERT_TRUE(s.tecla(QStringLiteral("space")));
    const QStringList resta = t.esperaFim(pasta, 30000);
    EXPECT_TRUE(resta.isEmpty()) << "the block stood silent with " << resta.join(u' ').toStdString() << " left";
    EXPECT_TRUE(t.run.running());
}

INSTANTIATE_TEST_SUITE_P(Telas, ComplementoNaTela, ::testing::Values(QSize(1024, 768), QSize(1280, 1024)),
                         [](const auto& i) { return std::to_string(i.param.width()) + "x" + std::to_string(i.param.height()); });

} // namespace

