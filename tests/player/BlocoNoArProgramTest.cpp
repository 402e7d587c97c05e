// The block on air never left silent by the announcer's own moves, from the whole player on the
// demo station, on a virtual X display, driven with the mouse and the keyboard through xdotool,
// the database read back:
// - a live text on screen, then a jingle cross ("Cruza") or the time call ("Hora Certa") asked
//   for: once the text has been read (space bar) the text is logged, the jingle or the time call
//   plays and the block goes on to its end;
// - the block grid's pop-up "Play" while a spot plays: the spot plays on and the block ends;
// - automatic operation without an operator beginning under a block with a live text: the text is
//   left out and the block goes on to its end.
#include "EstacaoDemo.h"
#include "SondaTela.h"
#include "TestDatabase.h"
#include "platform/text/Cp1252.h"

#include <QElapsedTimer>
#include <QProcess>
#include <gtest/gtest.h>

#include <cstdio>

using tavro::test::columnOnStation;
using tavro::test::execOnStation;
using tavro::test::ProgramRun;
using tavro::test::SondaTela;

namespace {

const QString kPlayer = QStringLiteral("player/TavroPlayLocucao");
const QString kBloco = QStringLiteral("11:00");

struct Item {
    QString codigo;
    QString tipo;   // "C" a spot (a tone of `segundos`), "T" a live text (its .CVL written)
    int segundos = 0;
};

// A spot of `segundos`: a steady tone, encoded as the station's spots are.
bool tom(const QString& caminho, int segundos)
{
    QProcess p;
    p.start(QStringLiteral("ffmpeg"), {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                                       QStringLiteral("-y"), QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                       QStringLiteral("sine=f=330:sample_rate=44100:d=%1").arg(segundos), QStringLiteral("-ac"),
                                       QStringLiteral("2"), QStringLiteral("-c:a"), QStringLiteral("libmp3lame"),
                                       QStringLiteral("-b:a"), QStringLiteral("96k"), caminho});
    return p.waitForFinished(60000) && p.exitCode() == 0;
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
    const QString hoje = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    execOnStation(pasta, QStringLiteral("UPDATE TB_CONFIGURACAO SET CFG_MODO = 'M', CFG_GRAVARIRRADIACAO = 'S', "
                                        "CFG_BLOQUEIOMANUAL = 'N', CFG_BLOCOAUTOHORARIO = 'N'"));
    execOnStation(pasta, QStringLiteral("INSERT INTO TB_BREAK (BREAK_BREAK, BREAK_DATA, BREAK_DURACAO) VALUES ('%1', '%2', '00:01:00')")
                             .arg(kBloco, hoje));
    for (int i = 0; i < itens.size(); ++i) {
        const Item& it = itens[i];
        execOnStation(pasta, QStringLiteral("INSERT INTO TB_COMERCIAL (COM_CODIGO, COM_BREAK, COM_DISPOSITIVO, COM_CLIENTE, "
                                            "COM_TEMPO, COM_EXTENSAO, COM_ORDEM, COM_TIPO, COM_DATA) VALUES "
                                            "(GEN_ID(GEN_COMERCIAL, 1), '%1', '%2', 'Cliente %2', '00:%3', 'mp3', %4, '%5', '%6')")
                                 .arg(kBloco, it.codigo)
                                 .arg(it.segundos, 2, 10, QLatin1Char('0'))
                                 .arg(i + 1)
                                 .arg(it.tipo, hoje));
        if (it.tipo == u"T")
            EXPECT_TRUE(tavro::text::writeCp1252File(pasta + QStringLiteral("/drives/c/Textos/") + it.codigo + QStringLiteral(".CVL"),
                                                     QStringLiteral("Atenção: texto lido ao vivo.\r\n")));
        else
            EXPECT_TRUE(tom(pasta + QStringLiteral("/drives/c/Comercial/") + it.codigo + QStringLiteral(".mp3"), it.segundos));
    }
    return pasta;
}

// What another program of the station reads: the block's items logged today (in order) and its
// rows still waiting.
QStringList irradiados(const QString& pasta)
{
    return columnOnStation(pasta, QStringLiteral("SELECT IRR_DISPOSITIVO FROM TB_IRRADIACAO WHERE IRR_BREAK = '%1' AND "
                                                 "IRR_DATA = '%2' ORDER BY IRR_CODIGO")
                                      .arg(kBloco, QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))));
}

QStringList pendentes(const QString& pasta)
{
    return columnOnStation(pasta, QStringLiteral("SELECT COM_DISPOSITIVO FROM TB_COMERCIAL WHERE COM_BREAK = '%1' AND "
                                                 "COM_DATA = '%2' ORDER BY COM_ORDEM")
                                      .arg(kBloco, QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))));
}

// The player on its own display, shortly before the block, up with its main window.
struct Tocador {
    explicit Tocador(const QString& pasta) : run(kPlayer, pasta, {}, QStringLiteral("no")), sonda(run, display) {}
    bool sobe()
    {
        if (!display.ok() || !run.setClock(QDateTime(QDate::currentDate(), QTime(10, 59, 30))) || !run.start())
            return false;
        return !display.waitForWindow(run.pid(), QStringLiteral("^Tavro Play")).isEmpty() && run.running();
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
    // Block 11:00 clicked in the block list, its first row clicked (again, until the grid has the
    // keyboard: the window may still be settling), the space bar: on air.
    bool iniciaBloco(const QString& primeiro)
    {
        const auto bloco = linhaCom(QStringLiteral("LBBreak"), kBloco);
        if (!bloco || !sonda.clica(*bloco))
            return false;
        const bool foco = ProgramRun::waitFor([&] {
            const auto linha = linhaCom(QStringLiteral("DBGridComercial"), primeiro);
            return linha && sonda.clica(*linha)
                   && ProgramRun::waitFor([&] { return sonda.foco() == u"DBGridComercial"; }, 2000);
        }, 60000);
        return foco && sonda.tecla(QStringLiteral("space"));
    }
    // Waits for the block to have no row left; the rows left when it did not.
    QStringList esperaFim(const QString& pasta, int ms) const
    {
        QStringList resta;
        ProgramRun::waitFor([&] { return (resta = pendentes(pasta)).isEmpty(); }, ms);
        return resta;
    }

    tavro::test::VirtualDisplay display;
    ProgramRun run;
    SondaTela sonda;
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

} // namespace
