// The whole player on the demo station, on a virtual X display, driven with the mouse and the
// keyboard through xdotool as the announcer would, the database read back afterwards:
// - the jingle profile tab lists the profile and the catalogue; a row clicked is the row
//   "Excluir" deletes and a jingle clicked is the one "Aplicar" adds;
// - keys typed into a settings box are the box's, even the window's keys (Home, Ctrl+A) and a
//   cart button's key: the box holds what was typed and the player does none of its own.
#include "EstacaoDemo.h"
#include "SondaTela.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>

using tavro::test::ProgramRun;
using tavro::test::columnOnStation;
using tavro::test::execOnStation;
using tavro::test::SondaTela;

namespace {

const QString kPlayer = QStringLiteral("player/TavroPlayLocucao");

// The player up on the display with its main window shown.
bool sobe(ProgramRun& run, const tavro::test::VirtualDisplay& display)
{
    run.setClock(QDateTime(QDate::currentDate(), QTime(3, 0)));
    if (!run.start())
        return false;
    return !display.waitForWindow(run.pid(), QStringLiteral("^Tavro Play")).isEmpty() && run.running();
}

// The cells of a grid's rows as the probe sees them, once they are `n`.
QStringList celulas(const SondaTela& s, const QString& grade, int n)
{
    QStringList l;
    ProgramRun::waitFor([&] {
        l.clear();
        for (const auto& [linha, texto] : s.linhasDe(grade))
            l << texto;
        return l.size() == n;
    }, 60000);
    return l;
}

TEST(EdicaoNaTela, TheJingleProfileTabListsBothAndActsOnTheClickedRows)
{
    tavro::test::VirtualDisplay display;
    ASSERT_TRUE(display.ok());
    const QString pasta = EstacaoDemoDeTeste(QStringLiteral("perfil_na_tela"));
    execOnStation(pasta, QStringLiteral("UPDATE TB_CONFIGURACAO SET CFG_MODO = 'M'"));
    const QString perfil = QStringLiteral("SELECT VIN_DISPOSITIVO FROM TB_PERFILVINHETAS ORDER BY VIN_CODIGO");
    const QStringList antes = columnOnStation(pasta, perfil);
    const QStringList catalogo = columnOnStation(pasta, QStringLiteral("SELECT VIN_DISPOSITIVO FROM TB_VINHETAS ORDER BY VIN_DISPOSITIVO"));
    ASSERT_EQ(antes.size(), 3);
    ASSERT_GE(catalogo.size(), 4);

    ProgramRun run(kPlayer, pasta, {}, QStringLiteral("yes"));
    SondaTela s(run, display);
    ASSERT_TRUE(sobe(run, display)) << run.output().toStdString();

    ASSERT_TRUE(s.clicaAba(QStringLiteral("PageControl1"), QStringLiteral("Perfil de &Vinhetas")));
    QStringList linhas = celulas(s, QStringLiteral("DBGridPerfilVinhetas"), 3);
    ASSERT_EQ(linhas.size(), 3) << "the profile's rows";
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(linhas[i].startsWith(antes[i] + u'|')) << linhas[i].toStdString();
    EXPECT_EQ(celulas(s, QStringLiteral("DBGridVinhetasPerfil"), catalogo.size()).size(), catalogo.size())
        << "the catalogue's rows";

    // Away and back: still shown.
    ASSERT_TRUE(s.clicaAba(QStringLiteral("PageControl1"), QStringLiteral("&Execução")));
    ASSERT_TRUE(ProgramRun::waitFor([&] { return s.linhasDe(QStringLiteral("DBGridPerfilVinhetas")).isEmpty(); }, 60000));
    ASSERT_TRUE(s.clicaAba(QStringLiteral("PageControl1"), QStringLiteral("Perfil de &Vinhetas")));
    ASSERT_EQ(celulas(s, QStringLiteral("DBGridPerfilVinhetas"), 3).size(), 3);

    // The middle row clicked, "Excluir" (the question answered yes): that row goes.
    const auto meio = s.linha(QStringLiteral("DBGridPerfilVinhetas"), 1);
    ASSERT_TRUE(meio);
    ASSERT_TRUE(s.clica(*meio));
    ASSERT_TRUE(s.clicaWidget(QStringLiteral("SBExcluiVinhetaPerfil")));
    QStringList depois;
    ASSERT_TRUE(ProgramRun::waitFor([&] { return (depois = columnOnStation(pasta, perfil)).size() == 2; }, 60000));
    EXPECT_EQ(depois, (QStringList{antes[0], antes[2]}));
    EXPECT_EQ(celulas(s, QStringLiteral("DBGridPerfilVinhetas"), 2).size(), 2);

    // The fourth jingle of the catalogue clicked, "Aplicar": it ends the profile.
    const auto quarta = s.linha(QStringLiteral("DBGridVinhetasPerfil"), 3);
    ASSERT_TRUE(quarta);
    const QString escolhida = s.linhasDe(QStringLiteral("DBGridVinhetasPerfil")).value(3).second.section(u'|', 0, 0);
    ASSERT_FALSE(escolhida.isEmpty());
    ASSERT_TRUE(s.clica(*quarta));
    ASSERT_TRUE(s.clicaWidget(QStringLiteral("SpeedButton5")));
    ASSERT_TRUE(ProgramRun::waitFor([&] { return (depois = columnOnStation(pasta, perfil)).size() == 3; }, 60000));
    EXPECT_EQ(depois, (QStringList{antes[0], antes[2], escolhida}));
    const QStringList mostradas = celulas(s, QStringLiteral("DBGridPerfilVinhetas"), 3);
    ASSERT_EQ(mostradas.size(), 3);
    EXPECT_TRUE(mostradas[2].startsWith(escolhida + u'|'));
    EXPECT_TRUE(run.running());
    run.stop();
    EXPECT_EQ(run.messages(), QStringList{QStringLiteral("confirm: Confirma a exclusão?")});
}

TEST(EdicaoNaTela, KeysTypedInASettingsBoxAreTheBoxs)
{
    tavro::test::VirtualDisplay display;
    ASSERT_TRUE(display.ok());
    const QString pasta = EstacaoDemoDeTeste(QStringLiteral("teclas_na_tela"));
    // The first cart button of the morning wall answers the key "5".
    execOnStation(pasta, QStringLiteral("UPDATE TB_CONFIGURACAO SET CFG_MODO = 'M', CFG_EXPANDEBOTAO = 'N', "
                                  "CFG_PERMISSAOMIXAGEM = 'S', CFG_MIXCOMERCIAIS = 900"));
    execOnStation(pasta, QStringLiteral("UPDATE TB_BOTONEIRA SET BT_ATALHO = '5' WHERE BT_ATALHO = 'Ctrl+1' AND PBO_CODIGO = "
                                  "(SELECT PBO_CODIGO FROM TB_PERFILBOTOES WHERE PBO_DESCRICAO = 'MANHÃ')"));

    ProgramRun run(kPlayer, pasta, {}, QStringLiteral("no"));
    SondaTela s(run, display);
    ASSERT_TRUE(sobe(run, display)) << run.output().toStdString();
    ASSERT_TRUE(s.clicaAba(QStringLiteral("PageControl1"), QStringLiteral("&Configuração")));
    ASSERT_TRUE(s.clicaAba(QStringLiteral("PageConfiguracao"), QStringLiteral("Mixagens")));
    const QString caixa = QStringLiteral("MEMixaComerciais");
    ASSERT_TRUE(ProgramRun::waitFor([&] { return s.texto(caixa) == QStringLiteral("900"); }, 60000)) << s.texto(caixa).toStdString();
    ASSERT_TRUE(s.clicaWidget(caixa));
    ASSERT_TRUE(ProgramRun::waitFor([&] { return s.foco() == caixa; }, 60000));

    // Home then a digit: at the start. Ctrl+A then two digits (the second the cart's key): the
    // whole text replaced.
    s.tecla(QStringLiteral("End"));
    s.tecla(QStringLiteral("Home"));
    s.digita(QStringLiteral("1"));
    ASSERT_TRUE(ProgramRun::waitFor([&] { return s.texto(caixa) == QStringLiteral("1900"); }, 60000)) << s.texto(caixa).toStdString();
    s.tecla(QStringLiteral("ctrl+a"));
    s.digita(QStringLiteral("25"));
    ASSERT_TRUE(ProgramRun::waitFor([&] { return s.texto(caixa) == QStringLiteral("25"); }, 60000)) << s.texto(caixa).toStdString();
    EXPECT_EQ(s.foco(), caixa) << "the player moved the focus";
    EXPECT_TRUE(tavro::test::openFilesOf(run.pid(), kArquivosVinhetasDemo).isEmpty()) << "a cart button fired";

    // Saved as typed.
    ASSERT_TRUE(s.clicaWidget(QStringLiteral("BGravarMixagens")));
    QStringList valor;
    EXPECT_TRUE(ProgramRun::waitFor([&] {
        valor = columnOnStation(pasta, QStringLiteral("SELECT CFG_MIXCOMERCIAIS FROM TB_CONFIGURACAO"));
        return valor == QStringList{QStringLiteral("25")};
    }, 60000)) << valor.join(u',').toStdString();
    EXPECT_TRUE(tavro::test::openFilesOf(run.pid(), kArquivosVinhetasDemo).isEmpty());
    EXPECT_TRUE(run.running());
    run.stop();
}

} // namespace
