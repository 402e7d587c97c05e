// The demo station's cart wall in the whole player on a virtual X display, driven from outside
// as the desk would: Ctrl+1 typed with xdotool starts the first button of the morning profile
// (its jingle's file is then open in the player, and no other jingle's), and with
// CFG_EXPANDEBOTAO "S" the wall comes up in its own maximised window "Botoneira"; a profile
// without buttons gets its first one from the menu of its empty wall; in "Perfil de Botões" the
// profile clicked is the one the boxes show and "Excluir" deletes, with its buttons.
#include "EstacaoDemo.h"
#include "NaTelaVirtual.h"
#include "SondaTela.h"
#include "TestDatabase.h"

#include <QProcess>
#include <gtest/gtest.h>

using tavro::test::ProgramRun;
using tavro::test::columnOnStation;
using tavro::test::execOnStation;
using tavro::test::SondaTela;

namespace {

const QString kPlayer = QStringLiteral("player/TavroPlayLocucao");

QString x(const QString& display, const QString& programa, const QStringList& args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    p.setProcessEnvironment(env);
    p.start(programa, args);
    p.waitForFinished(10000);
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

TEST(BotoneiraPrograma, CtrlOneFiresTheFirstButtonAndTheCartWindowOpensMaximised)
{
    tavro::test::VirtualDisplay display;
    ASSERT_TRUE(display.ok());
    const QString pasta = EstacaoDemoDeTeste(QStringLiteral("botoneira_programa"));
    execOnStation(pasta, QStringLiteral("UPDATE TB_CONFIGURACAO SET CFG_MODO = 'M', CFG_EXPANDEBOTAO = 'N'"));
    {
        ProgramRun run(kPlayer, pasta, {}, QStringLiteral("no"));
        NaTelaVirtual(run, display);
        ASSERT_TRUE(run.start());
        // Up once its main window shows (the splash comes first).
        const QString janela = display.waitForWindow(run.pid(), QStringLiteral("^Tavro Play"));
        ASSERT_TRUE(run.running()) << run.output().toStdString();
        ASSERT_FALSE(janela.isEmpty());
        EXPECT_TRUE(tavro::test::openFilesOf(run.pid(), kArquivosVinhetasDemo).isEmpty());
        x(display.name(), QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), janela});
        x(display.name(), QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("ctrl+1")});
        QStringList tocando;
        ProgramRun::waitFor([&] {
            tocando = tavro::test::openFilesOf(run.pid(), kArquivosVinhetasDemo);
            return !tocando.isEmpty();
        }, 60000);
        EXPECT_EQ(tocando, QStringList{QStringLiteral("6001.mp3")});
        run.stop();
    }
    execOnStation(pasta, QStringLiteral("UPDATE TB_CONFIGURACAO SET CFG_EXPANDEBOTAO = 'S'"));
    {
        ProgramRun run(kPlayer, pasta, {}, QStringLiteral("no"));
        NaTelaVirtual(run, display);
        ASSERT_TRUE(run.start());
        QString botoneira;
        ProgramRun::waitFor([&] {
            botoneira = x(display.name(), QStringLiteral("xdotool"),
                          {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                           QStringLiteral("^Botoneira$")});
            return !run.running() || !botoneira.isEmpty();
        }, 90000);
        ASSERT_TRUE(run.running()) << run.output().toStdString();
        ASSERT_FALSE(botoneira.isEmpty());
        const QString estado = x(display.name(), QStringLiteral("xprop"),
                                 {QStringLiteral("-id"), botoneira.split(u'\n').value(0), QStringLiteral("_NET_WM_STATE")});
        EXPECT_TRUE(estado.contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_HORZ"))) << estado.toStdString();
        EXPECT_TRUE(estado.contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_VERT"))) << estado.toStdString();
        run.stop();
    }
}

// The morning profile emptied: a right click on its empty wall, "Adicionar Botão", a name typed
// and a jingle chosen in the editor, "Gravar": the profile has its button and the wall shows it.
TEST(BotoneiraPrograma, AnEmptyWallsMenuAddsTheProfilesFirstButton)
{
    tavro::test::VirtualDisplay display;
    ASSERT_TRUE(display.ok());
    const QString pasta = EstacaoDemoDeTeste(QStringLiteral("botoneira_vazia"));
    const QString manha = QStringLiteral("(SELECT PBO_CODIGO FROM TB_PERFILBOTOES WHERE PBO_DESCRICAO = 'MANHÃ')");
    execOnStation(pasta, QStringLiteral("UPDATE TB_CONFIGURACAO SET CFG_MODO = 'M', CFG_EXPANDEBOTAO = 'N'"));
    execOnStation(pasta, QStringLiteral("DELETE FROM TB_BOTONEIRA WHERE PBO_CODIGO = ") + manha);
    const QString botoes = QStringLiteral("SELECT BT_DESCRICAO || '|' || BT_TIPO || '|' || V.VIN_NOME FROM TB_BOTONEIRA B "
                                          "JOIN TB_VINHETAS V ON V.VIN_CODIGO = B.VIN_CODIGO WHERE B.PBO_CODIGO = ")
                           + manha;

    ProgramRun run(kPlayer, pasta, {}, QStringLiteral("no"));
    SondaTela s(run, display);
    run.setClock(QDateTime(QDate::currentDate(), QTime(3, 0)));
    ASSERT_TRUE(run.start());
    ASSERT_FALSE(display.waitForWindow(run.pid(), QStringLiteral("^Tavro Play")).isEmpty()) << run.output().toStdString();

    // The wall shown, empty: its box fills the panel below the profile bar (the probe does not
    // list the box itself, its viewport covers it whole).
    ASSERT_TRUE(s.clicaWidget(QStringLiteral("SBBotoes")));
    std::optional<QRect> painel, perfil;
    ASSERT_TRUE(ProgramRun::waitFor([&] {
        return (painel = s.widget(QStringLiteral("PanelBotoneira"))) && (perfil = s.widget(QStringLiteral("PPerfil")));
    }, 60000));
    EXPECT_FALSE(s.widget(QStringLiteral("Botao1")));
    const QRect parede(QPoint(painel->left(), perfil->bottom() + 1), painel->bottomRight());
    ASSERT_TRUE(s.clicaDireito(parede));
    std::optional<std::pair<QRect, bool>> adicionar;
    ASSERT_TRUE(ProgramRun::waitFor(
        [&] { return (adicionar = s.itemDeMenu(QStringLiteral("PopupMenu1"), QStringLiteral("Adicionar Botão"))).has_value(); },
        30000))
        << "no menu on the empty wall";
    EXPECT_TRUE(adicionar->second);
    for (const char* item : {"Excluir Botão", "Alterar Botão"}) {
        const auto i = s.itemDeMenu(QStringLiteral("PopupMenu1"), QString::fromUtf8(item));
        ASSERT_TRUE(i) << item;
        EXPECT_FALSE(i->second) << item << " is for a button";
    }
    ASSERT_TRUE(s.clica(adicionar->first));

    // The editor: the name, the catalogue's first jingle from the list, then "Gravar".
    ASSERT_FALSE(display.waitForWindow(run.pid(), QStringLiteral("^Propriedades do Botão$")).isEmpty());
    ASSERT_TRUE(ProgramRun::waitFor([&] { return s.foco() == QStringLiteral("EdDescricao"); }, 60000));
    s.digita(QStringLiteral("Primeiro"));
    ASSERT_TRUE(ProgramRun::waitFor([&] { return s.texto(QStringLiteral("EdDescricao")) == QStringLiteral("Primeiro"); }, 60000));
    ASSERT_TRUE(s.clicaWidget(QStringLiteral("CBVinheta")));
    // Its list open (a window of its own) before the keys go to it.
    ASSERT_TRUE(ProgramRun::waitFor([&] {
        for (const QStringList& j : s.linhas(QStringLiteral("J")))
            if (j.value(6) == QLatin1String("QComboBoxPrivateContainer"))
                return true;
        return false;
    }, 60000));
    s.tecla(QStringLiteral("Down"));
    s.tecla(QStringLiteral("Return"));
    ASSERT_TRUE(ProgramRun::waitFor([&] { return !s.texto(QStringLiteral("CBVinheta")).isEmpty(); }, 60000));
    const QString vinheta = s.texto(QStringLiteral("CBVinheta"));
    s.tecla(QStringLiteral("alt+g"));

    QStringList gravados;
    EXPECT_TRUE(ProgramRun::waitFor([&] { return !(gravados = columnOnStation(pasta, botoes)).isEmpty(); }, 60000));
    EXPECT_EQ(gravados, QStringList{QStringLiteral("Primeiro|V|") + vinheta});
    EXPECT_TRUE(ProgramRun::waitFor([&] { return s.widget(QStringLiteral("Botao1")).has_value(); }, 60000))
        << "the wall shows the new button";
    EXPECT_TRUE(run.running());
    run.stop();
}

// "Botões" -> "Editar Perfil", the afternoon profile clicked: the boxes show it, "Excluir" (the
// question answered yes) deletes it and its two buttons; the morning profile keeps its own, and
// the grid still shows only "Descrição" and "Tamanho".
TEST(BotoneiraPrograma, TheProfileClickedIsTheOneShownAndDeleted)
{
    tavro::test::VirtualDisplay display;
    ASSERT_TRUE(display.ok());
    const QString pasta = EstacaoDemoDeTeste(QStringLiteral("perfil_excluido"));
    execOnStation(pasta, QStringLiteral("UPDATE TB_CONFIGURACAO SET CFG_MODO = 'M', CFG_EXPANDEBOTAO = 'N'"));
    const QString porPerfil = QStringLiteral("SELECT P.PBO_DESCRICAO || '|' || P.PBO_TAMANHO || '|' || "
                                             "(SELECT COUNT(*) FROM TB_BOTONEIRA B WHERE B.PBO_CODIGO = P.PBO_CODIGO) "
                                             "FROM TB_PERFILBOTOES P ORDER BY P.PBO_CODIGO");
    const QStringList antes = columnOnStation(pasta, porPerfil);
    ASSERT_EQ(antes.size(), 2);
    ASSERT_TRUE(antes[0].startsWith(QStringLiteral("MANHÃ|100|"))) << antes[0].toStdString();
    ASSERT_EQ(antes[1], QStringLiteral("TARDE|140|2"));
    const QString botoesOrfaos = QStringLiteral("SELECT COUNT(*) FROM TB_BOTONEIRA B WHERE NOT EXISTS "
                                                "(SELECT 1 FROM TB_PERFILBOTOES P WHERE P.PBO_CODIGO = B.PBO_CODIGO)");

    ProgramRun run(kPlayer, pasta);
    SondaTela s(run, display);
    run.setClock(QDateTime(QDate::currentDate(), QTime(3, 0)));
    ASSERT_TRUE(run.start());
    ASSERT_FALSE(display.waitForWindow(run.pid(), QStringLiteral("^Tavro Play")).isEmpty()) << run.output().toStdString();
    ASSERT_TRUE(s.clicaWidget(QStringLiteral("SBBotoes")));
    ASSERT_TRUE(s.clicaWidget(QStringLiteral("SBEditarPerfil")));
    ASSERT_FALSE(display.waitForWindow(run.pid(), QStringLiteral("^Perfil de Botões$")).isEmpty());
    const auto linhas = [&] {
        QStringList l;
        for (const auto& [numero, texto] : s.linhasDe(QStringLiteral("Grade")))
            l << texto;
        return l;
    };
    QStringList vistas;
    ASSERT_TRUE(ProgramRun::waitFor([&] { return (vistas = linhas()).size() == 2; }, 60000)) << vistas.join(u' ').toStdString();
    EXPECT_EQ(vistas, (QStringList{QStringLiteral("MANHÃ|100"), QStringLiteral("TARDE|140")}));

    const auto tarde = s.linha(QStringLiteral("Grade"), 1);
    ASSERT_TRUE(tarde);
    ASSERT_TRUE(s.clica(*tarde));
    EXPECT_TRUE(ProgramRun::waitFor([&] {
        return s.texto(QStringLiteral("DBEdit1")) == QStringLiteral("TARDE") && s.texto(QStringLiteral("CBTamanho")) == QStringLiteral("140");
    }, 30000)) << "the boxes show " << s.texto(QStringLiteral("DBEdit1")).toStdString() << " / "
                << s.texto(QStringLiteral("CBTamanho")).toStdString();

    ASSERT_TRUE(s.tecla(QStringLiteral("alt+e")));
    QStringList ficaram;
    EXPECT_TRUE(ProgramRun::waitFor([&] { return (ficaram = columnOnStation(pasta, porPerfil)).size() == 1; }, 60000));
    EXPECT_EQ(ficaram, QStringList{antes[0]});
    EXPECT_EQ(columnOnStation(pasta, botoesOrfaos), QStringList{QStringLiteral("0")});
    EXPECT_TRUE(ProgramRun::waitFor([&] { return (vistas = linhas()).size() == 1; }, 30000));
    EXPECT_EQ(vistas, QStringList{QStringLiteral("MANHÃ|100")}) << "the grid shows only its two columns";
    EXPECT_TRUE(run.running());
    run.stop();
    EXPECT_EQ(run.messages(), QStringList{QStringLiteral("confirm: Todos os botões pertencentes a este perfil serão "
                                                         "excluidos!\\n\\nDeseja realmente excluir este Perfil?")});
}

} // namespace
