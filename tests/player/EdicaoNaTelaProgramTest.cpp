// The whole player on the demo station, on a virtual X display, driven with the mouse and the
// keyboard through xdotool as the announcer would, the database read back afterwards:
// - the jingle profile tab lists the profile and the catalogue; a row clicked is the row
//   "Excluir" deletes and a jingle clicked is the one "Aplicar" adds;
// - keys typed into a settings box are the box's, even the window's keys (Home, Ctrl+A) and a
//   cart button's key: the box holds what was typed and the player does none of its own;
// - the masked time boxes of an automatic window and of a pause, typed over from the start
//   and from the middle, take every digit and store them;
// - Esc in a box of an automatic window or of a pause, after "Gravar" refused the record, gives
//   the record up: the boxes show it as stored, a new one goes away, the editing panel goes off;
// - under the night skin the profile tab's "Abrir" dialog shows its file rows readable on the
//   screen (they were black on the dark panel).
#include "EstacaoDemo.h"
#include "QtPrint.h"
#include "SondaTela.h"
#include "TestDatabase.h"

#include "platform/app/Legibility.h"

#include <QImage>
#include <gtest/gtest.h>
#include <map>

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

// A probe's box once its text is `texto`; the text it holds at the end otherwise.
QString esperaTexto(const SondaTela& s, const QString& caixa, const QString& texto)
{
    QString t;
    ProgramRun::waitFor([&] { return (t = s.texto(caixa)) == texto; }, 60000);
    return t;
}

// Whether the probe shows the widget enabled (its line's last field).
bool habilitado(const SondaTela& s, const QString& nome)
{
    const auto l = s.linhas(QStringLiteral("W"), nome);
    return !l.isEmpty() && l.first().value(8) == QStringLiteral("1");
}

// The settings' sub-tab `aba`, with `botao` enabled there; the step that failed, or nothing.
QString abreConfiguracao(const SondaTela& s, const QString& aba, const QString& botao)
{
    if (!s.clicaAba(QStringLiteral("PageControl1"), QStringLiteral("&Configuração")))
        return QStringLiteral("aba Configuração");
    if (!s.clicaAba(QStringLiteral("PageConfiguracao"), aba))
        return aba;
    if (!ProgramRun::waitFor([&] { return habilitado(s, botao); }, 60000))
        return botao + QStringLiteral(" habilitado");
    return {};
}

// A row of grid `grade` clicked (the first whose cells contain `parte`), then `botao`, until
// `caixa` is enabled; the step that failed, or nothing.
QString clicaLinhaE(const SondaTela& s, const QString& grade, const QString& parte, const QString& botao,
                    const QString& caixa)
{
    std::optional<QRect> linha;
    ProgramRun::waitFor([&] {
        for (const auto& [n, texto] : s.linhasDe(grade))
            if (texto.contains(parte) && !linha)
                linha = s.linha(grade, n);
        return linha.has_value();
    }, 60000);
    if (!linha || !s.clica(*linha))
        return QStringLiteral("linha de ") + grade;
    if (!s.clicaWidget(botao))
        return botao;
    if (!ProgramRun::waitFor([&] { return habilitado(s, caixa); }, 60000))
        return caixa + QStringLiteral(" habilitada");
    return {};
}

// The automatic operation's window on the demo station: the mode set to "Automático" by a
// click, its row clicked and "Alterar" pressed.
QString alteraJanelaAutomatica(const SondaTela& s)
{
    QString erro = abreConfiguracao(s, QStringLiteral("Modo de Operação"), QStringLiteral("CFG_MODO_A"));
    if (!erro.isEmpty())
        return erro;
    // On the button's circle: a radio button takes clicks on its circle and text only.
    const auto radio = s.widget(QStringLiteral("CFG_MODO_A"));
    if (!radio || !s.clica(QRect(radio->topLeft(), QSize(12, radio->height())))
        || !ProgramRun::waitFor([&] { return habilitado(s, QStringLiteral("BAlterarModoOperacao")); }, 60000))
        return QStringLiteral("Automático: ") + s.linhas(QStringLiteral("W"), QStringLiteral("CFG_MODO_A")).value(0).join(u' ')
            + QStringLiteral(" / ") + s.linhas(QStringLiteral("W"), QStringLiteral("BAlterarModoOperacao")).value(0).join(u' ');
    return clicaLinhaE(s, QStringLiteral("DBGridProgAuto"), QStringLiteral("|"), QStringLiteral("BAlterarModoOperacao"),
                       QStringLiteral("MEHoraFinal"));
}

// The pause at `hora` clicked in the list of pauses and "Alterar" pressed.
QString alteraPausa(const SondaTela& s, const QString& hora)
{
    const QString erro = abreConfiguracao(s, QStringLiteral("Pausas"), QStringLiteral("PNGButton4"));
    if (!erro.isEmpty())
        return erro;
    return clicaLinhaE(s, QStringLiteral("DBGridRelacaoPausas"), u'|' + hora + u'|', QStringLiteral("PNGButton4"),
                       QStringLiteral("EdHoraPausa"));
}

} // namespace

TEST(EdicaoNaTela, MaskedTimeBoxesTypedOverFromTheStartOrTheMiddleTakeEveryDigit)
{
    tavro::test::VirtualDisplay display;
    ASSERT_TRUE(display.ok());
    const QString pasta = EstacaoDemoDeTeste(QStringLiteral("horas_na_tela"));
    execOnStation(pasta, QStringLiteral("UPDATE TB_CONFIGURACAO SET CFG_MODO = 'M'"));
    ProgramRun run(kPlayer, pasta, {}, QStringLiteral("yes"));
    SondaTela s(run, display);
    ASSERT_TRUE(sobe(run, display)) << run.output().toStdString();

    struct Caso {
        QString caixa, gravar, inicial;
        QString inicio, final; // typed from Home, then from the second place
        QString consulta;
    };
    const Caso casos[] = {
        {QStringLiteral("MEHoraFinal"), QStringLiteral("BGravarModoOperacao"), QStringLiteral("23:59"), QStringLiteral("2200"),
         QStringLiteral("045"), QStringLiteral("SELECT PRA_HORAFINAL FROM TB_PROGAUTO")},
        {QStringLiteral("EdHoraPausa"), QStringLiteral("BGravarPausas"), QStringLiteral("19:00"), QStringLiteral("2030"),
         QStringLiteral("115"), QStringLiteral("SELECT PAU_HORA FROM TB_PAUSAS WHERE PAU_NOME = 'Jornal da Rede'")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caixa.toStdString());
        ASSERT_EQ(c.caixa == QStringLiteral("MEHoraFinal") ? alteraJanelaAutomatica(s) : alteraPausa(s, c.inicial), QString());
        ASSERT_EQ(esperaTexto(s, c.caixa, c.inicial), c.inicial);
        ASSERT_TRUE(s.clicaWidget(c.caixa));
        ASSERT_TRUE(ProgramRun::waitFor([&] { return s.foco() == c.caixa; }, 60000));
        s.tecla(QStringLiteral("Home"));
        s.digita(c.inicio);
        const QString depoisDoInicio = c.inicio.left(2) + u':' + c.inicio.mid(2);
        EXPECT_EQ(esperaTexto(s, c.caixa, depoisDoInicio), depoisDoInicio);
        s.tecla(QStringLiteral("Home"));
        s.tecla(QStringLiteral("Right"));
        s.digita(c.final);
        const QString esperado = c.inicio.left(1) + c.final.left(1) + u':' + c.final.mid(1);
        EXPECT_EQ(esperaTexto(s, c.caixa, esperado), esperado);
        ASSERT_TRUE(s.clicaWidget(c.gravar));
        QStringList gravado;
        EXPECT_TRUE(ProgramRun::waitFor([&] { return (gravado = columnOnStation(pasta, c.consulta)) == QStringList{esperado}; },
                                        60000))
            << gravado.join(u',').toStdString();
    }
    EXPECT_TRUE(run.running());
    run.stop();
    EXPECT_EQ(run.messages(), QStringList{});
}

TEST(EdicaoNaTela, EscInABoxGivesUpARefusedRecord)
{
    tavro::test::VirtualDisplay display;
    ASSERT_TRUE(display.ok());
    const QString pasta = EstacaoDemoDeTeste(QStringLiteral("esc_na_tela"));
    execOnStation(pasta, QStringLiteral("UPDATE TB_CONFIGURACAO SET CFG_MODO = 'M'"));
    const QString fim = QStringLiteral("SELECT PRA_DATAFINAL FROM TB_PROGAUTO");
    const QString pausas = QStringLiteral("SELECT PAU_NOME FROM TB_PAUSAS ORDER BY PAU_CODIGO");
    const QStringList fimAntes = columnOnStation(pasta, fim), pausasAntes = columnOnStation(pasta, pausas);
    ASSERT_EQ(fimAntes.size(), 1);
    ASSERT_EQ(pausasAntes.size(), 2);
    ProgramRun run(kPlayer, pasta, {}, QStringLiteral("yes"));
    SondaTela s(run, display);
    ASSERT_TRUE(sobe(run, display)) << run.output().toStdString();

    // An automatic window's end changed to no date, refused by "Gravar", then Esc in the box:
    // the stored date is shown again and a second "Gravar" has nothing to refuse.
    ASSERT_EQ(alteraJanelaAutomatica(s), QString());
    const QString caixa = QStringLiteral("MEDataFinal");
    QString guardada;
    ASSERT_TRUE(ProgramRun::waitFor([&] { return (guardada = s.texto(caixa)).count(u'/') == 2 && guardada.trimmed().size() == 10; },
                                    60000))
        << guardada.toStdString();
    ASSERT_TRUE(s.clicaWidget(caixa));
    s.tecla(QStringLiteral("Home"));
    s.digita(QStringLiteral("99999999"));
    ASSERT_EQ(esperaTexto(s, caixa, QStringLiteral("99/99/9999")), QStringLiteral("99/99/9999"));
    ASSERT_TRUE(s.clicaWidget(QStringLiteral("BGravarModoOperacao")));
    const QString dataRecusada = QStringLiteral("error: É necessário informar uma Data válida!");
    ASSERT_TRUE(ProgramRun::waitFor([&] { return run.messages().size() == 1; }, 60000));
    ASSERT_TRUE(s.clicaWidget(caixa));
    s.tecla(QStringLiteral("Escape"));
    EXPECT_EQ(esperaTexto(s, caixa, guardada), guardada);
    EXPECT_TRUE(ProgramRun::waitFor([&] { return !habilitado(s, caixa); }, 60000)) << "the editing panel stays on";
    ASSERT_TRUE(s.clicaWidget(QStringLiteral("BGravarModoOperacao")));

    // A new pause refused by "Gravar" (no date, no day), then Esc in "Hora:": it goes away, the
    // list holds the two pauses again and the boxes show the current one.
    ASSERT_EQ(abreConfiguracao(s, QStringLiteral("Pausas"), QStringLiteral("SBNovo")), QString());
    ASSERT_TRUE(ProgramRun::waitFor([&] { return s.linhasDe(QStringLiteral("DBGridRelacaoPausas")).size() == 2; }, 60000));
    ASSERT_TRUE(s.clicaWidget(QStringLiteral("SBNovo")));
    ASSERT_TRUE(ProgramRun::waitFor([&] { return s.linhasDe(QStringLiteral("DBGridRelacaoPausas")).size() == 3; }, 60000));
    s.digita(QStringLiteral("Boletim"));
    const qsizetype ditas = run.messages().size();
    ASSERT_TRUE(s.clicaWidget(QStringLiteral("BGravarPausas")));
    ASSERT_TRUE(ProgramRun::waitFor([&] { return run.messages().size() == ditas + 1; }, 60000));
    ASSERT_TRUE(s.clicaWidget(QStringLiteral("EdHoraPausa")));
    s.tecla(QStringLiteral("Escape"));
    EXPECT_TRUE(ProgramRun::waitFor([&] { return s.linhasDe(QStringLiteral("DBGridRelacaoPausas")).size() == 2; }, 60000));
    EXPECT_TRUE(ProgramRun::waitFor([&] { return pausasAntes.contains(s.texto(QStringLiteral("EdNomePausa"))); }, 60000))
        << s.texto(QStringLiteral("EdNomePausa")).toStdString();
    EXPECT_TRUE(ProgramRun::waitFor([&] { return !habilitado(s, QStringLiteral("EdHoraPausa")); }, 60000));
    ASSERT_TRUE(s.clicaWidget(QStringLiteral("BGravarPausas")));

    EXPECT_TRUE(run.running());
    run.stop();
    EXPECT_EQ(run.messages(),
              (QStringList{dataRecusada, QStringLiteral("error: É necessário informar a Data ou o(s) dia(s) da semana que "
                                                        "deverá ser executada a Pausa!")}))
        << "a record given up is not refused again";
    EXPECT_EQ(columnOnStation(pasta, fim), fimAntes);
    EXPECT_EQ(columnOnStation(pasta, pausas), pausasAntes);
}

TEST(EdicaoNaTela, TheProfileFileDialogsRowsReadUnderTheNightSkin)
{
    tavro::test::VirtualDisplay display(1024, 768);
    ASSERT_TRUE(display.ok());
    const QString pasta = EstacaoDemoDeTeste(QStringLiteral("perfil_noite"));
    ASSERT_TRUE(tavro::text::writeCp1252File(pasta + QStringLiteral("/Skin.ini"), QStringLiteral("[Skin]\r\nSkin=Noite\r\n")));
    ProgramRun run(kPlayer, pasta, {}, QStringLiteral("yes"));
    SondaTela s(run, display);
    ASSERT_TRUE(sobe(run, display)) << run.output().toStdString();

    ASSERT_TRUE(s.clicaAba(QStringLiteral("PageControl1"), QStringLiteral("Perfil de &Vinhetas")));
    ASSERT_TRUE(s.clicaWidget(QStringLiteral("SBAbrirPerfil")));
    // The dialog starts in the station's profile folder, its rows listed.
    std::optional<QRect> linha;
    ASSERT_TRUE(ProgramRun::waitFor([&] { return (linha = s.linha(QStringLiteral("treeView"), 0)).has_value(); }, 60000))
        << s.janelas().join(u',').toStdString();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 500);
    const QString png = run.tempDir() + QStringLiteral("/tela.png");
    ASSERT_TRUE(display.capture(png));
    const QImage tela = QImage(png).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(tela.isNull());
    // The right half of the row: size, type and date, text without the file's icon. The background
    // is its most frequent colour; the text the one standing out most from it.
    const QRect area = QRect(linha->x() + linha->width() / 2, linha->y(), linha->width() / 2, linha->height()).intersected(tela.rect());
    ASSERT_FALSE(area.isEmpty());
    std::map<QRgb, int> conta;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++conta[tela.pixel(x, y)];
    QRgb fundo = conta.begin()->first;
    for (const auto& [c, n] : conta)
        if (n > conta[fundo])
            fundo = c;
    double melhor = 1;
    QRgb texto = fundo;
    for (const auto& [c, n] : conta)
        if (const double r = tavro::app::contrastRatio(QColor(c), QColor(fundo)); r > melhor) {
            melhor = r;
            texto = c;
        }
    EXPECT_GE(melhor, 4.5) << QColor(texto).name().toStdString() << " sobre " << QColor(fundo).name().toStdString();
    s.tecla(QStringLiteral("Escape"));
    run.stop();
}

// A date typed over from Home, then another box typed: the date box keeps what was typed (the
// date made along the way, the day over the old month and year, never reaches the row), and
// "Gravar" refuses a date that does not exist, the stored row unchanged. In the automatic
// window's editor and in the pause editor.
TEST(EdicaoNaTela, ADateTypedOverIsTakenWholeOrRefused)
{
    tavro::test::VirtualDisplay display;
    ASSERT_TRUE(display.ok());
    const QString pasta = EstacaoDemoDeTeste(QStringLiteral("datas_na_tela"));
    execOnStation(pasta, QStringLiteral("UPDATE TB_CONFIGURACAO SET CFG_MODO = 'M'"));
    execOnStation(pasta, QStringLiteral("UPDATE TB_PROGAUTO SET PRA_DATAINICIAL = '2026-12-20'"));
    execOnStation(pasta, QStringLiteral("UPDATE TB_PAUSAS SET PAU_DIARIO = 'N', PAU_DATA = '2026-12-20' WHERE PAU_HORA = '19:00'"));
    const QString janela = QStringLiteral("SELECT PRA_DATAINICIAL || ' ' || PRA_DATAFINAL || ' ' || PRA_HORAINICIAL FROM TB_PROGAUTO");
    const QString pausa = QStringLiteral("SELECT PAU_DATA || ' ' || PAU_HORA FROM TB_PAUSAS WHERE PAU_HORA = '19:00'");
    const QStringList janelaAntes = columnOnStation(pasta, janela), pausaAntes = columnOnStation(pasta, pausa);
    ASSERT_EQ(janelaAntes.size(), 1);
    ASSERT_EQ(pausaAntes.size(), 1);
    ProgramRun run(kPlayer, pasta, {}, QStringLiteral("yes"));
    SondaTela s(run, display);
    ASSERT_TRUE(sobe(run, display)) << run.output().toStdString();

    struct Caso {
        QString data, outra, gravar, grade;
        QString digitosOutra;
    };
    const Caso casos[] = {
        {QStringLiteral("MEDataInicial"), QStringLiteral("MEDataFinal"), QStringLiteral("BGravarModoOperacao"),
         QStringLiteral("DBGridProgAuto"), QStringLiteral("01012027")},
        {QStringLiteral("EdDataPausa"), QStringLiteral("EdHoraPausa"), QStringLiteral("BGravarPausas"),
         QStringLiteral("DBGridRelacaoPausas"), QStringLiteral("2030")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.data.toStdString());
        ASSERT_EQ(c.data == QStringLiteral("MEDataInicial") ? alteraJanelaAutomatica(s) : alteraPausa(s, QStringLiteral("19:00")),
                  QString());
        ASSERT_EQ(esperaTexto(s, c.data, QStringLiteral("20/12/2026")), QStringLiteral("20/12/2026"));
        ASSERT_TRUE(s.clicaWidget(c.data));
        ASSERT_TRUE(ProgramRun::waitFor([&] { return s.foco() == c.data; }, 60000));
        s.tecla(QStringLiteral("Home"));
        s.digita(QStringLiteral("31022027"));
        EXPECT_EQ(esperaTexto(s, c.data, QStringLiteral("31/02/2027")), QStringLiteral("31/02/2027"));
        ASSERT_TRUE(s.clicaWidget(c.outra));
        ASSERT_TRUE(ProgramRun::waitFor([&] { return s.foco() == c.outra; }, 60000));
        s.tecla(QStringLiteral("Home"));
        s.digita(c.digitosOutra.left(1));
        s.digita(c.digitosOutra.mid(1));
        ProgramRun::waitFor([&] { return s.texto(c.outra).remove(u'/').remove(u':').startsWith(c.digitosOutra); }, 60000);
        EXPECT_EQ(s.texto(c.data), QStringLiteral("31/02/2027")) << "the box put back to the row's value";
        QStringList linhas;
        for (const auto& [n, texto] : s.linhasDe(c.grade))
            linhas << texto;
        EXPECT_FALSE(linhas.join(u'\n').contains(QStringLiteral("31/12/2026"))) << linhas.join(u'\n').toStdString();
        const qsizetype ditas = run.messages().size();
        ASSERT_TRUE(s.clicaWidget(c.gravar));
        EXPECT_TRUE(ProgramRun::waitFor([&] { return run.messages().size() == ditas + 1; }, 60000));
        EXPECT_EQ(run.messages().value(ditas), QStringLiteral("error: É necessário informar uma Data válida!"));
        ASSERT_TRUE(s.clicaWidget(c.data));
        s.tecla(QStringLiteral("Escape"));
        EXPECT_EQ(esperaTexto(s, c.data, QStringLiteral("20/12/2026")), QStringLiteral("20/12/2026"));
    }
    EXPECT_TRUE(run.running());
    run.stop();
    EXPECT_EQ(columnOnStation(pasta, janela), janelaAntes);
    EXPECT_EQ(columnOnStation(pasta, pausa), pausaAntes);
}
