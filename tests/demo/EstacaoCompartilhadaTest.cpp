// The demo station shared the way a station's staff shares it: the administrator writes a row
// with the station's isql script while the block editor and the on-air player run, and takes a
// backup with the station's backup script while the player plays, then restores it; a user
// outside the station's group is told to join it.
#include "ProgramRun.h"
#include "TestDatabase.h"
#include "VirtualDisplay.h"
#include "demo/CriaEstacao.h"
#include "platform/db/Bootstrap.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <QStandardPaths>

#include <csignal>
#include <grp.h>
#include <iostream>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using tavro::test::ProgramRun;

namespace {

QString demoStation(const QString& name)
{
    OpcoesEstacao o;
    o.pasta = tavro::test::scratchDir() + QLatin1Char('/') + name;
    o.rapida = true;
    o.musicas = 5;
    const QString error = CriaEstacaoDemo(o);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    return o.pasta;
}

// One of the station's scripts, as the administrator runs it: its exit code, and what it printed.
int script(const QString& name, const QStringList& args, const QByteArray& input, QString* said)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("BUILD_DIR"), QStringLiteral(TAVRO_BINARY_DIR));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("bash"), QStringList{QStringLiteral(TAVRO_SOURCE_DIR "/scripts/") + name} + args);
    if (!p.waitForStarted(10000))
        return -1;
    p.write(input);
    p.closeWriteChannel();
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        return -1;
    }
    *said = QString::fromUtf8(p.readAll());
    return p.exitCode();
}

struct Counts {
    int irradiacao = -1;
    int tocadas = -1;
    int comercial = -1;
    int isql = -1;
};

// What a program of the station reads, through a connection of its own (a station folder), or
// a database file.
Counts count(const QString& connection, const QString& station, const QString& file = {})
{
    Counts c;
    tavro::db::Database db(connection);
    if (file.isEmpty()) {
        const auto r = tavro::db::connectStation(db, tavro::db::bootstrapVariant(QStringLiteral("TavroPlayLocucao")), station);
        if (!r.connected) {
            ADD_FAILURE() << r.detail.toStdString();
            return c;
        }
    } else {
        QString error;
        if (!db.open(file, tavro::db::Credentials{}, &error)) {
            ADD_FAILURE() << error.toStdString();
            return c;
        }
    }
    c.irradiacao = db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_IRRADIACAO")).toInt();
    c.tocadas = db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_TOCADAS")).toInt();
    c.comercial = db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_COMERCIAL")).toInt();
    c.isql = db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_BREAK WHERE BREAK_BREAK = 'ISQL'")).toInt();
    return c;
}

// A program of the suite on `display`, the player at the given time of today.
std::unique_ptr<ProgramRun> startOn(const tavro::test::VirtualDisplay& display, const QString& program,
                                    const QString& station, const QTime& time = {})
{
    auto run = std::make_unique<ProgramRun>(program, station, QStringList{QStringLiteral("Pardo")});
    run->setDisplay(display.name());
    if (time.isValid()) {
        EXPECT_TRUE(run->setClock(QDateTime(QDate::currentDate(), time)));
    }
    EXPECT_TRUE(run->start());
    EXPECT_TRUE(ProgramRun::waitFor([&] { return display.showsWindowOf(run->pid()) || !run->running(); }, 90000));
    EXPECT_TRUE(run->running()) << run->output().toStdString();
    return run;
}

void stop(ProgramRun& run)
{
    ASSERT_EQ(::kill(pid_t(run.pid()), SIGTERM), 0);
    EXPECT_TRUE(run.waitForEnd(60000));
    EXPECT_TRUE(run.messages().isEmpty()) << run.messages().join(QLatin1Char('\n')).toStdString();
}

// The player airs the 12:30 block, ten seconds away, and then its music: waits for the block's
// spots in the log (what another program reads).
bool blockAired(const QString& station, ProgramRun& player, int before)
{
    return ProgramRun::waitFor([&] {
        return count(QStringLiteral("durante"), station).irradiacao >= before + 3 || !player.running();
    }, 90000) && player.running();
}

TEST(EstacaoCompartilhada, ARowWrittenWithTheStationsIsqlWhileTheEditorAndThePlayerRunIsSeenAndKept)
{
    const tavro::test::VirtualDisplay display;
    ASSERT_TRUE(display.ok());
    const QString station = demoStation(QStringLiteral("isql"));
    const int before = count(QStringLiteral("antes"), station).irradiacao;
    const auto player = startOn(display, QStringLiteral("player/TavroPlayLocucao"), station, QTime(12, 29, 50));
    const auto editor = startOn(display, QStringLiteral("programming/EditorBlocos/EditorBlocos"), station);
    ASSERT_TRUE(blockAired(station, *player, before)) << player->output().toStdString();

    // The administrator's row, and in the same session what the player wrote beside it.
    QString said;
    ASSERT_EQ(script(QStringLiteral("isql.sh"), {station, QStringLiteral("-q")},
                     "INSERT INTO TB_BREAK (BREAK_BREAK, BREAK_DURACAO) VALUES ('ISQL', '00:01:00');\n"
                     "COMMIT;\n"
                     "SELECT 'IRRADIADOS', COUNT(*) FROM TB_IRRADIACAO;\n",
                     &said), 0) << said.toStdString();
    const QRegularExpressionMatch seen = QRegularExpression(QStringLiteral("IRRADIADOS\\s+(\\d+)")).match(said);
    ASSERT_TRUE(seen.hasMatch()) << said.toStdString();
    EXPECT_GE(seen.captured(1).toInt(), before + 3) << "the script did not see the player's rows";
    // Every program of the station reads it at once, while the others hold the database.
    EXPECT_EQ(count(QStringLiteral("enquanto"), station).isql, 1);
    ASSERT_TRUE(player->running());
    ASSERT_TRUE(editor->running());

    stop(*editor);
    stop(*player);
    // Still there once all have closed, and the script reads it too.
    EXPECT_EQ(count(QStringLiteral("depois"), station).isql, 1);
    ASSERT_EQ(script(QStringLiteral("isql.sh"), {station, QStringLiteral("-q")},
                     "SELECT 'LINHAS', COUNT(*) FROM TB_BREAK WHERE BREAK_BREAK = 'ISQL';\n", &said), 0)
        << said.toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("LINHAS\\s+1\\b")).match(said).hasMatch()) << said.toStdString();
}

TEST(EstacaoCompartilhada, ABackupTakenWhileThePlayerPlaysRestoresEveryCommittedRow)
{
    const tavro::test::VirtualDisplay display;
    ASSERT_TRUE(display.ok());
    const QString station = demoStation(QStringLiteral("copia"));
    const int before = count(QStringLiteral("antes"), station).irradiacao;
    const auto player = startOn(display, QStringLiteral("player/TavroPlayLocucao"), station, QTime(12, 29, 50));
    ASSERT_TRUE(blockAired(station, *player, before)) << player->output().toStdString();

    const QString backup = tavro::test::scratchDir() + QStringLiteral("/copia.fbk");
    const QString restored = tavro::test::scratchDir() + QStringLiteral("/restaurada.gdb");
    const Counts committed = count(QStringLiteral("antes-da-copia"), station);
    QString said;
    ASSERT_EQ(script(QStringLiteral("backup.sh"), {QStringLiteral("copia"), station, backup}, {}, &said), 0)
        << said.toStdString();
    const Counts after = count(QStringLiteral("depois-da-copia"), station);
    ASSERT_TRUE(player->running()) << "the player stopped during the backup";
    ASSERT_EQ(script(QStringLiteral("backup.sh"), {QStringLiteral("restaura"), backup, restored}, {}, &said), 0)
        << said.toStdString();
    // Never over an existing database.
    QString refused;
    EXPECT_EQ(script(QStringLiteral("backup.sh"), {QStringLiteral("restaura"), backup, restored}, {}, &refused), 1);
    EXPECT_TRUE(refused.contains(QStringLiteral("já existe"))) << refused.toStdString();
    stop(*player);

    // The backup holds every row committed before it began, and none that was never committed.
    const Counts copy = count(QStringLiteral("restaurada"), {}, restored);
    std::cout << "TB_IRRADIACAO " << committed.irradiacao << " <= " << copy.irradiacao << " <= " << after.irradiacao
              << "; TB_TOCADAS " << committed.tocadas << " <= " << copy.tocadas << " <= " << after.tocadas
              << "; TB_COMERCIAL " << committed.comercial << " <= " << copy.comercial << " <= " << after.comercial
              << std::endl;
    EXPECT_GE(committed.irradiacao, before + 3);
    const std::pair<const char*, int Counts::*> tables[] = {
        {"TB_IRRADIACAO", &Counts::irradiacao}, {"TB_TOCADAS", &Counts::tocadas}, {"TB_COMERCIAL", &Counts::comercial}};
    for (const auto& [table, column] : tables) {
        SCOPED_TRACE(table);
        EXPECT_GE(copy.*column, committed.*column);
        EXPECT_LE(copy.*column, after.*column);
    }
}

// The block editor of another build of the suite (an engine folder, and so a lock folder, of its
// own) started while the player is on air: it is refused with the message naming the database,
// and the player goes on.
TEST(EstacaoCompartilhada, AProgramThroughASecondLockFolderIsRefusedWhileThePlayerRuns)
{
    const tavro::test::VirtualDisplay display;
    ASSERT_TRUE(display.ok());
    const QString station = demoStation(QStringLiteral("recusa"));
    const int before = count(QStringLiteral("antes"), station).irradiacao;
    const auto player = startOn(display, QStringLiteral("player/TavroPlayLocucao"), station, QTime(12, 29, 50));
    ASSERT_TRUE(blockAired(station, *player, before)) << player->output().toStdString();

    const QString second = tavro::test::secondEngineFolder(tavro::test::scratchDir() + QStringLiteral("/outra-build"));
    ASSERT_FALSE(second.isEmpty());
    ProgramRun editor(QStringLiteral("programming/EditorBlocos/EditorBlocos"), station, {QStringLiteral("Pardo")});
    editor.setDisplay(display.name());
    editor.setEnv(QStringLiteral("FIREBIRD"), second);
    ASSERT_TRUE(editor.start());
    ASSERT_TRUE(ProgramRun::waitFor([&] { return !editor.messages().isEmpty() || !editor.running(); }, 90000));
    const QString shown = editor.messages().join(QLatin1Char('\n'));
    EXPECT_TRUE(shown.contains(QStringLiteral("já está aberta por outro programa"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Corveldb.gdb\""))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QString::number(player->pid()))) << shown.toStdString();
    editor.stop();
    ASSERT_TRUE(player->running()) << player->output().toStdString();
    stop(*player);
}

// Why programs cannot be run here as another user (root and setpriv are needed, and the lock
// folder must be the group's), or empty.
QString semOutroUsuario()
{
    if (::getuid() != 0)
        return QStringLiteral("needs root to run the programs as another user (setpriv); this user is not root");
    if (!::getgrnam("tavro") || QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
        return QStringLiteral("no station group tavro (scripts/setup.sh makes it) or no setpriv on this machine");
    const QString lock = QFileInfo(QString::fromLocal8Bit(qgetenv("FIREBIRD"))).canonicalFilePath() + QStringLiteral("/lock");
    struct stat st {};
    if (::stat(QFile::encodeName(lock).constData(), &st) != 0 || (st.st_mode & S_IRWXO))
        return QStringLiteral("the lock folder is open to every user (the build found no group tavro)");
    return {};
}

void abre(const QString& path, mode_t mode) { ::chmod(QFile::encodeName(path).constData(), mode); }

// What a program said, run as the user `como` (setpriv's options) on the station in `pasta`: its
// messages and its output, once it said something or ended.
QString ditoComo(const QStringList& como, const QString& pasta, const QStringList& args)
{
    ProgramRun run(QStandardPaths::findExecutable(QStringLiteral("setpriv")), pasta, como + args);
    abre(run.tempDir(), 0777);
    run.setEnv(QStringLiteral("HOME"), QStringLiteral("/nonexistent"));
    run.setEnv(QStringLiteral("XDG_RUNTIME_DIR"), run.tempDir());
    if (!run.start())
        return QStringLiteral("(not started)");
    EXPECT_TRUE(ProgramRun::waitFor([&] { return !run.messages().isEmpty() || !run.running(); }, 90000));
    const QString dito = run.messages().join(QLatin1Char('\n')) + run.output();
    run.stop();
    return dito;
}

// A user outside the group tavro runs a program of the station, or the demo builder: the lock
// folder is the group's, and the user is told, in words, to join it.
TEST(EstacaoCompartilhada, AUserOutsideTheStationGroupIsToldToJoinIt)
{
    if (const QString porque = semOutroUsuario(); !porque.isEmpty())
        GTEST_SKIP() << porque.toStdString();
    const QStringList comoNobody{QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                                 QStringLiteral("--clear-groups")};
    // Everything but the lock folder is open to the user.
    abre(tavro::test::scratchDir(), 0755);
    const tavro::test::Station station = tavro::test::makeStation(QStringLiteral("fora-do-grupo"));
    abre(station.folder, 0777);
    abre(station.database, 0666);
    const QString demos = tavro::test::scratchDir() + QStringLiteral("/demos");
    QDir().mkpath(demos);
    abre(demos, 0777);
    const QString demo = demos + QStringLiteral("/fora-do-grupo");
    struct Caso {
        const char* nome;
        QStringList args;
    };
    const Caso casos[] = {
        {"EditorBlocos", {tavro::test::programPath(QStringLiteral("programming/EditorBlocos/EditorBlocos")), QStringLiteral("Pardo")}},
        {"CriaEstacaoDemo", {tavro::test::programPath(QStringLiteral("demo/CriaEstacaoDemo")), demo, QStringLiteral("--rapida"),
                             QStringLiteral("--dia"), QStringLiteral("2026-12-14")}},
    };
    for (const Caso& c : casos) {
        const QString dito = ditoComo(comoNobody, station.folder, c.args);
        EXPECT_TRUE(dito.contains(QStringLiteral("O usuário \"nobody\" não tem acesso à pasta de travas")))
            << c.nome << ": " << dito.toStdString();
        EXPECT_TRUE(dito.contains(QStringLiteral("precisa estar no grupo tavro"))) << c.nome;
        for (const char* motor : {"Permission denied", "Unknown error"})
            EXPECT_FALSE(dito.contains(QLatin1String(motor))) << c.nome << ": " << dito.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(demo + QStringLiteral("/Corveldb.gdb")));
}

// A station made by root and not given to the group: a user of the group runs the on-air player
// or the block editor on it, and is told that the database file is not the group's and what the
// administrator does, not only that the database could not be reached (the engine's "Permission
// denied" on the file left the programs with "Não foi possível Conectar com a Base de Dados").
TEST(EstacaoCompartilhada, AUserOfTheGroupIsToldWhenTheDatabaseFileIsNotTheGroups)
{
    if (const QString porque = semOutroUsuario(); !porque.isEmpty())
        GTEST_SKIP() << porque.toStdString();
    const QStringList comoDoGrupo{QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                                  QStringLiteral("--groups=") + QString::number(::getgrnam("tavro")->gr_gid)};
    abre(tavro::test::scratchDir(), 0755);
    const tavro::test::Station station = tavro::test::makeStation(QStringLiteral("base-do-root"));
    abre(station.folder, 0777);
    abre(station.database, 0600);
    const char* programas[] = {"player/TavroPlayLocucao", "programming/EditorBlocos/EditorBlocos"};
    for (const char* programa : programas) {
        const QString dito = ditoComo(comoDoGrupo, station.folder,
                                      {tavro::test::programPath(QLatin1String(programa)), QStringLiteral("Pardo")});
        EXPECT_TRUE(dito.contains(QStringLiteral("O usuário \"nobody\" não pode ler e gravar o arquivo da base de dados \"") +
                                  station.database + u'"'))
            << programa << ": " << dito.toStdString();
        EXPECT_TRUE(dito.contains(QStringLiteral("chgrp -R tavro"))) << programa;
        EXPECT_FALSE(dito.contains(QLatin1String("Permission denied"))) << programa << ": " << dito.toStdString();
    }
}

} // namespace

