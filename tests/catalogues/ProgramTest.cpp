// Both catalogues started as the player starts them: Musicas refuses without the launch word,
// CatalogoVinhetas needs none; each opens on its station and stays until closed. The jingles'
// delete asks in its own box on the demo station, Musicas' batch import is driven with the
// keyboard, and Esc in a box of Musicas gives up a song's refused change, each on a display of
// its own.
#include "ProgramRun.h"
#include "SondaTela.h"
#include "TestDatabase.h"
#include "VirtualDisplay.h"
#include "tests/player/EstacaoDemo.h"
#include "platform/db/Bootstrap.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <gtest/gtest.h>

using tavro::test::ProgramRun;

TEST(CataloguePrograms, MusicasNeedsTheLaunchWordAndTheJinglesDoNot)
{
    const tavro::test::Station station = tavro::test::makeStation(QStringLiteral("catalogos"));
    {
        ProgramRun run(QStringLiteral(PROGRAMA_MUSICAS), station.folder, {});
        ASSERT_TRUE(run.start());
        ASSERT_TRUE(run.waitForEnd(30000));
        EXPECT_EQ(run.messages(),
                  QStringList{QStringLiteral("info: Este Programa somente pode ser executado através do Tavro Play (Comercial)")});
    }
    for (const auto& [programa, args] : {std::pair{PROGRAMA_MUSICAS, QStringList{QStringLiteral("Pardo")}},
                                         std::pair{PROGRAMA_VINHETAS, QStringList{}}}) {
        ProgramRun run(QString::fromLatin1(programa), station.folder, args);
        // On a display of its own, up once its window shows.
        const tavro::test::VirtualDisplay display;
        ASSERT_TRUE(display.ok());
        run.setDisplay(display.name());
        ASSERT_TRUE(run.start());
        EXPECT_TRUE(ProgramRun::waitFor([&] { return display.showsWindowOf(run.pid()) || !run.running(); }, 90000));
        EXPECT_TRUE(run.running()) << programa << run.output().toStdString();
        EXPECT_EQ(run.messages(), QStringList{}) << programa;
        run.stop();
    }
}

namespace {

int vinhetas(const QString& pasta)
{
    tavro::db::Database db(QStringLiteral("contagem"));
    if (!tavro::db::connectStation(db, tavro::db::bootstrapVariant(QStringLiteral("CatalogoVinhetas")), pasta).connected)
        return -1;
    QSqlQuery q = db.exec(QStringLiteral("SELECT COUNT(*) FROM TB_VINHETAS"));
    return q.next() ? q.value(0).toInt() : -1;
}

} // namespace

TEST(CataloguePrograms, TheJingleDeleteAsksUnderAtencaoAndEnterKeepsTheJingle)
{
    const QString estacao = EstacaoDemoDeTeste(QStringLiteral("vinhetas-atencao"));
    ASSERT_FALSE(HasFailure());
    const int antes = vinhetas(estacao);
    ASSERT_GT(antes, 0);

    const tavro::test::VirtualDisplay display;
    ASSERT_TRUE(display.ok());
    ProgramRun run(QStringLiteral(PROGRAMA_VINHETAS), estacao, {}, QString()); // boxes shown, not answered
    run.setDisplay(display.name());
    ASSERT_TRUE(run.start());
    const QString janela = display.waitForWindow(run.pid(), QStringLiteral("^Vinhetas - Trilhas"));
    ASSERT_FALSE(janela.isEmpty()) << run.output().toStdString();
    ASSERT_TRUE(display.xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), janela}));
    ASSERT_TRUE(display.xdotool({QStringLiteral("key"), QStringLiteral("alt+e")}));
    // The question in a window of its own titled "Atenção!"; Enter answers "Não".
    const QString caixa = display.waitForWindow(run.pid(), QStringLiteral("^Atenção!$"));
    ASSERT_FALSE(caixa.isEmpty()) << run.output().toStdString();
    ASSERT_TRUE(display.xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), caixa}));
    ASSERT_TRUE(display.xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    EXPECT_TRUE(ProgramRun::waitFor([&] { return display.windowOf(run.pid(), QStringLiteral("^Atenção!$")).isEmpty(); },
                                    60000));
    EXPECT_EQ(run.messages(), QStringList{QStringLiteral("confirm: Deseja realmente excluir esta vinheta?")});
    EXPECT_TRUE(run.running());
    run.stop();
    EXPECT_EQ(vinhetas(estacao), antes);
}

// "Adicionar Músicas" over nine files, one of them named with an emoji the database cannot
// hold: done with the keyboard on the program's own display, as the staff do. The eight others
// are catalogued, the one left out is named in the message at the end.
TEST(CataloguePrograms, MusicasAddsEverySongButTheOneWhoseNameTheDatabaseCannotHold)
{
    const tavro::test::Station station = tavro::test::makeStation(QStringLiteral("musicas-emoji"));
    const QString pasta = station.folder + QStringLiteral("/drives/C/Musicas");
    ASSERT_TRUE(QDir().mkpath(pasta));
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                                            QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                            QStringLiteral("sine=f=440:sample_rate=22050:d=0.5"), QStringLiteral("-c:a"),
                                            QStringLiteral("libmp3lame"), QStringLiteral("-b:a"), QStringLiteral("64k"),
                                            QStringLiteral("-y"), pasta + QStringLiteral("/tom.mp3")});
    ASSERT_TRUE(ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0) << ffmpeg.readAllStandardError().toStdString();
    const QString emoji = QStringLiteral("Cantor - Musica 😀 Emoji.mp3");
    QStringList esperadas;
    for (int i = 1; i <= 8; ++i) {
        ASSERT_TRUE(QFile::copy(pasta + QStringLiteral("/tom.mp3"), pasta + QStringLiteral("/Cantor %1 - Musica %1.mp3").arg(i)));
        esperadas << QStringLiteral("MUSICA %1|CANTOR %1").arg(i);
    }
    ASSERT_TRUE(QFile::rename(pasta + QStringLiteral("/tom.mp3"), pasta + QLatin1Char('/') + emoji));

    ProgramRun run(QStringLiteral(PROGRAMA_MUSICAS), station.folder, {QStringLiteral("Pardo")});
    const tavro::test::VirtualDisplay display;
    ASSERT_TRUE(display.ok());
    run.setDisplay(display.name());
    ASSERT_TRUE(run.start());
    const QString janela = display.waitForWindow(run.pid(), QStringLiteral("^Músicas$"));
    ASSERT_FALSE(janela.isEmpty()) << run.output().toStdString();
    ASSERT_TRUE(display.xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), janela}));
    ASSERT_TRUE(display.xdotool({QStringLiteral("key"), QStringLiteral("alt+a")}));
    const QString adicionar = display.waitForWindow(run.pid(), QStringLiteral("^Adicionar Músicas$"));
    ASSERT_FALSE(adicionar.isEmpty()) << run.output().toStdString();
    // From the drive box to the file list, every file selected, then "&Adicionar".
    ASSERT_TRUE(display.xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), adicionar}));
    ASSERT_TRUE(display.xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("150"), QStringLiteral("Tab"),
                                 QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("ctrl+a"), QStringLiteral("alt+a")}));
    const QString recusa = QStringLiteral("error: Estes arquivos não foram adicionados: seus nomes contêm caracteres que o banco "
                                          "de dados não aceita:\\n")
                           + emoji;
    EXPECT_TRUE(ProgramRun::waitFor([&] { return !run.messages().isEmpty() || !run.running(); }, 120000));
    EXPECT_EQ(run.messages(), QStringList{recusa}) << run.output().toStdString();
    EXPECT_TRUE(run.running());
    run.stop();

    tavro::db::Database db(QStringLiteral("leitura"));
    ASSERT_TRUE(db.open(station.database, tavro::db::Credentials{}));
    QStringList catalogo;
    QSqlQuery q = db.exec(QStringLiteral("SELECT MUS_NOME || '|' || MUS_INTERPRETE FROM TB_MUSICAS ORDER BY MUS_NOME"));
    while (q.next())
        catalogo << q.value(0).toString();
    EXPECT_EQ(catalogo, esperadas);
    EXPECT_TRUE(QFile::exists(pasta + QLatin1Char('/') + emoji)) << "the file left out stays where it was";
}

// A song's new name refused by Enter (every song holds the same code), then Esc in the name
// box: the song's stored name and code are shown again and nothing was written.
TEST(CataloguePrograms, MusicasEscInTheNameBoxGivesUpARefusedChange)
{
    const QString estacao = EstacaoDemoDeTeste(QStringLiteral("musicas-esc"));
    tavro::test::execOnStation(estacao, QStringLiteral("UPDATE TB_MUSICAS SET MUS_DISPOSITIVO = '00001'"));
    const QString nomes = QStringLiteral("SELECT MUS_NOME FROM TB_MUSICAS ORDER BY MUS_CODIGO");
    const QStringList antes = tavro::test::columnOnStation(estacao, nomes);
    ASSERT_FALSE(antes.isEmpty());

    const tavro::test::VirtualDisplay display;
    ASSERT_TRUE(display.ok());
    ProgramRun run(QStringLiteral(PROGRAMA_MUSICAS), estacao, {QStringLiteral("Pardo")});
    tavro::test::SondaTela s(run, display);
    ASSERT_TRUE(run.start());
    ASSERT_FALSE(display.waitForWindow(run.pid(), QStringLiteral("^Músicas$")).isEmpty()) << run.output().toStdString();
    const QString nome = QStringLiteral("DBEditNome"), codigo = QStringLiteral("DBEditCodigo");
    QString guardado;
    ASSERT_TRUE(ProgramRun::waitFor([&] { return antes.contains(guardado = s.texto(nome)); }, 60000)) << guardado.toStdString();
    ASSERT_EQ(s.texto(codigo), QStringLiteral("00001"));

    ASSERT_TRUE(s.clicaWidget(nome));
    ASSERT_TRUE(ProgramRun::waitFor([&] { return s.foco() == nome; }, 60000));
    s.tecla(QStringLiteral("ctrl+a"));
    s.digita(QStringLiteral("NOME NOVO"));
    ASSERT_TRUE(ProgramRun::waitFor([&] { return s.texto(nome) == QStringLiteral("NOME NOVO"); }, 60000));
    s.tecla(QStringLiteral("Return"));
    ASSERT_TRUE(ProgramRun::waitFor([&] { return run.messages().size() == 1 && s.texto(codigo).isEmpty(); }, 60000))
        << run.messages().join(u'\n').toStdString();
    EXPECT_TRUE(run.messages().first().startsWith(QStringLiteral("error: Já existe Música com este Dispositivo!")));

    ASSERT_TRUE(s.clicaWidget(nome));
    ASSERT_TRUE(ProgramRun::waitFor([&] { return s.foco() == nome; }, 60000));
    s.tecla(QStringLiteral("Escape"));
    EXPECT_TRUE(ProgramRun::waitFor([&] { return s.texto(nome) == guardado && s.texto(codigo) == QStringLiteral("00001"); },
                                    60000))
        << s.texto(nome).toStdString() << " / " << s.texto(codigo).toStdString();
    EXPECT_TRUE(run.running());
    run.stop();
    EXPECT_EQ(run.messages().size(), 1);
    EXPECT_EQ(tavro::test::columnOnStation(estacao, nomes), antes);
}
