// The embedded engine as the station's programs meet in it: two programs at once run by users
// who are not root (one user, two users of different groups), two programs that reach the engine
// folder by different paths, and a program kept out of a database that an engine with another
// lock table holds.
#include "TestDatabase.h"
#include "platform/db/LockTable.h"
#include "platform/db/ScriptRunner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Starts two helpers at once with `prefix(i)` before helper i's command line and `setup` on
// each one's environment, waits until both hold their connection, then lets them go.
void twoAtOnce(const QString& database, const QString& folder, const std::function<QStringList(int)>& prefix,
               const std::function<void(int, QProcessEnvironment&)>& setup)
{
    QProcess helpers[2];
    for (int i = 0; i < 2; ++i) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("FIREBIRD_LOCK")); // each finds its own, as a program started by hand
        setup(i, env);
        helpers[i].setProcessEnvironment(env);
        helpers[i].setProcessChannelMode(QProcess::MergedChannels);
        const QStringList command = prefix(i) + QStringList{QStringLiteral(ABRE_BASE), database, folder,
                                                         QStringLiteral("P%1").arg(i)};
        helpers[i].start(command.first(), command.mid(1));
        ASSERT_TRUE(helpers[i].waitForStarted(10000));
    }
    auto both = [&](const char* suffix) {
        return QFileInfo::exists(folder + QStringLiteral("/P0") + QLatin1String(suffix))
               && QFileInfo::exists(folder + QStringLiteral("/P1") + QLatin1String(suffix));
    };
    for (int i = 0; i < 600 && !both(".ok"); ++i) {
        if (helpers[0].state() == QProcess::NotRunning && helpers[1].state() == QProcess::NotRunning)
            break;
        QThread::msleep(50);
    }
    QString errors;
    for (const char* n : {"P0.erro", "P1.erro"}) {
        QFile f(folder + QLatin1Char('/') + QLatin1String(n));
        if (f.open(QIODevice::ReadOnly))
            errors += QString::fromUtf8(f.readAll()) + QLatin1Char('\n');
    }
    EXPECT_TRUE(both(".ok")) << "not both connected at once: " << errors.toStdString();
    QFile fim(folder + QStringLiteral("/fim"));
    ASSERT_TRUE(fim.open(QIODevice::WriteOnly));
    fim.close();
    for (QProcess& p : helpers) {
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAll().toStdString() << errors.toStdString();
    }
}

// Two users of a station, as setpriv makes them from root: a user and its primary group each,
// members of the station group.
struct StationUsers {
    const char* name;
    uid_t uids[2];
    gid_t gids[2];
};

class TwoUsers : public ::testing::TestWithParam<StationUsers> {};

// Each writes a row and reads the other's while both hold the database: one lock table, so both
// see both rows, and none is lost when they have closed.
TEST_P(TwoUsers, ShareOneLockTableAndSeeEachOthersRows)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "needs root to run the programs as other users (setpriv); this user is not root";
    const struct group* station = ::getgrnam("tavro");
    if (!station || QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
        GTEST_SKIP() << "no station group tavro (scripts/setup.sh makes it) or no setpriv on this machine";
    // Kept now: the engine looks its own group up by name, over getgrnam's record.
    const gid_t stationGid = station->gr_gid;
    const StationUsers users = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
    // The station folder and its database belong to the station group, as the README asks.
    const QString folder = dir.path() + QStringLiteral("/estacao");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString database = folder + QStringLiteral("/Corveldb.gdb");
    ASSERT_TRUE(QFile::copy(tavro::test::freshDatabaseFile(), database));
    ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), 0, stationGid), 0);
    ASSERT_EQ(::chown(QFile::encodeName(database).constData(), 0, stationGid), 0);
    ::chmod(QFile::encodeName(folder).constData(), 02770);
    ::chmod(QFile::encodeName(database).constData(), 0660);
    // This (root) process holds the database too, through the same lock table.
    tavro::db::Database db(QStringLiteral("raiz"));
    QString error;
    ASSERT_TRUE(db.open(database, tavro::db::Credentials{}, &error)) << error.toStdString();
    twoAtOnce(
        database, folder,
        [&](int i) {
            return QStringList{QStringLiteral("setpriv"), QStringLiteral("--reuid=%1").arg(users.uids[i]),
                               QStringLiteral("--regid=%1").arg(users.gids[i]),
                               QStringLiteral("--groups=%1").arg(stationGid)};
        },
        [](int, QProcessEnvironment& env) { env.insert(QStringLiteral("HOME"), QStringLiteral("/nonexistent")); });
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_BREAK")).toInt(), 2);
    // Both took their lock files from the engine folder's one lock folder, not one of their own.
    const QByteArray lock = QFile::encodeName(QFileInfo(QString::fromLocal8Bit(qgetenv("FIREBIRD"))).canonicalFilePath())
                            + "/lock";
    for (const char* n : {"/P0.ok", "/P1.ok"}) {
        QFile ok(folder + QLatin1String(n));
        ASSERT_TRUE(ok.open(QIODevice::ReadOnly)) << n;
        const QList<QByteArray> lines = ok.readAll().split('\n');
        ASSERT_GE(lines.size(), 2);
        EXPECT_EQ(lines.at(1), lock) << n;
    }
    db.close();
    tavro::db::Database again(QStringLiteral("depois"));
    ASSERT_TRUE(again.open(database, tavro::db::Credentials{}, &error)) << error.toStdString();
    EXPECT_EQ(again.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_BREAK")).toInt(), 2);
}

INSTANTIATE_TEST_SUITE_P(Engine, TwoUsers,
                         ::testing::Values(StationUsers{"OneUserTwice", {65534, 65534}, {65534, 65534}},
                                           StationUsers{"TwoUsersOfDifferentGroups", {4101, 4102}, {4101, 4102}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Engine, TheEngineFolderThroughALinkIsTheSameEngine)
{
    const QString engine = QFileInfo(QString::fromLocal8Bit(qgetenv("FIREBIRD"))).canonicalFilePath();
    ASSERT_FALSE(engine.isEmpty());
    QTemporaryDir dir;
    const QString link = dir.path() + QStringLiteral("/motor");
    ASSERT_TRUE(QFile::link(engine, link));
    const QString database = dir.path() + QStringLiteral("/Corveldb.gdb");
    ASSERT_TRUE(QFile::copy(tavro::test::freshDatabaseFile(), database));
    twoAtOnce(database, dir.path(), [](int) { return QStringList{}; }, [&](int i, QProcessEnvironment& env) {
        env.insert(QStringLiteral("FIREBIRD"), i == 0 ? link : engine);
    });
    for (const char* n : {"/P0.ok", "/P1.ok"}) {
        QFile ok(dir.path() + QLatin1String(n));
        ASSERT_TRUE(ok.open(QIODevice::ReadOnly));
        EXPECT_EQ(ok.readLine().trimmed(), QFile::encodeName(engine)) << n;
    }
}

// The suite's helper opening `database` as program `name` with `env`, answers in `folder`: its
// exit code once ended (a helper let in finds "fim" there and ends at once).
int openOnce(const QString& database, const QString& folder, const QString& name,
             const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    QFile fim(folder + QStringLiteral("/fim"));
    if (!fim.exists() && fim.open(QIODevice::WriteOnly))
        fim.close();
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(ABRE_BASE), {database, folder, name});
    if (!p.waitForFinished(90000))
        return -1;
    return p.exitCode();
}

QString readText(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

int blocks(const QString& database)
{
    tavro::db::Database db(QStringLiteral("contagem"));
    QString error;
    if (!db.open(database, tavro::db::Credentials{}, &error)) {
        ADD_FAILURE() << error.toStdString();
        return -1;
    }
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_BREAK")).toInt();
}

// The bare isql-fb through a lock folder of its own (an administrator's shell, the system's
// default), holding the database open: the suite's programs and the scripts' helper are refused
// with a message naming the database, and nothing is written.
TEST(Engine, ABareIsqlWithAnotherLockTableKeepsTheProgramsOut)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString database = dir.path() + QStringLiteral("/Corveldb.gdb");
    ASSERT_TRUE(QFile::copy(tavro::test::freshDatabaseFile(), database));
    const QString ownLock = dir.path() + QStringLiteral("/outra-trava");
    ASSERT_TRUE(QDir().mkpath(ownLock));

    QProcess isql;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FIREBIRD_LOCK"), ownLock);
    isql.setProcessEnvironment(env);
    isql.setProcessChannelMode(QProcess::MergedChannels);
    isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q")});
    ASSERT_TRUE(isql.waitForStarted(10000));
    isql.write(QStringLiteral("CONNECT '%1' USER 'SYSDBA' PASSWORD 'x';\nSELECT 'CONECTADO' FROM RDB$DATABASE;\n")
                   .arg(database).toUtf8());
    QByteArray said;
    while (!said.contains("CONECTADO") && isql.state() == QProcess::Running && isql.waitForReadyRead(60000))
        said += isql.readAll();
    ASSERT_TRUE(said.contains("CONECTADO")) << said.toStdString();

    const QString folder = dir.path() + QStringLiteral("/programa");
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_EQ(openOnce(database, folder, QStringLiteral("P")), 1);
    const QString message = readText(folder + QStringLiteral("/P.erro"));
    EXPECT_TRUE(message.contains(QStringLiteral("A base de dados \"%1\" já está aberta por outro programa").arg(database)))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QString::number(isql.processId()))) << message.toStdString();

    // The scripts' helper (what isql.sh and backup.sh ask first) says the same and gives nothing.
    QFile ini(folder + QStringLiteral("/Base.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(QFile::encodeName(database) + "\r\n");
    ini.close();
    QProcess helper;
    helper.start(QStringLiteral(TAVRO_BASE), {folder});
    ASSERT_TRUE(helper.waitForFinished(90000));
    EXPECT_EQ(helper.exitCode(), 1);
    EXPECT_TRUE(helper.readAllStandardOutput().isEmpty());
    EXPECT_TRUE(QString::fromLocal8Bit(helper.readAllStandardError()).contains(database));

    // An update script (what AplicaScripts runs) stops at its CONNECT, with the same words.
    tavro::db::ScriptRunner runner(folder);
    runner.onError = [](const QString&, const QString&) { return false; };
    const tavro::db::ScriptRunner::Result applied = runner.run(
        QStringLiteral("CONNECT '%1' USER 'SYSDBA' PASSWORD 'x';\n"
                       "INSERT INTO TB_BREAK (BREAK_BREAK, BREAK_DURACAO) VALUES ('S', '00:01:00');\nCOMMIT;\n")
            .arg(database));
    EXPECT_FALSE(applied.completed);
    EXPECT_EQ(applied.failedLine, 1);
    EXPECT_TRUE(applied.error.contains(QStringLiteral("\"%1\" já está aberta").arg(database))) << applied.error.toStdString();

    isql.closeWriteChannel();
    ASSERT_TRUE(isql.waitForFinished(60000));
    // Once it is gone the program is let in, and it finds only its own row: the refused one wrote nothing.
    EXPECT_EQ(openOnce(database, folder, QStringLiteral("Q")), 3);
    EXPECT_EQ(blocks(database), 1);
}

// A program of the suite holds the station's database; another opens it through a second engine
// folder (another build, another lock folder) and is refused, writing nothing.
TEST(Engine, ASecondLockFolderIsRefusedWhileAProgramRuns)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString database = dir.path() + QStringLiteral("/Corveldb.gdb");
    ASSERT_TRUE(QFile::copy(tavro::test::freshDatabaseFile(), database));
    // The second engine folder: the same engine, a lock folder of its own (the programs make it).
    const QString second = tavro::test::secondEngineFolder(dir.path());
    ASSERT_FALSE(second.isEmpty());

    const QString running = dir.path() + QStringLiteral("/no-ar");
    ASSERT_TRUE(QDir().mkpath(running));
    QProcess holder;
    holder.setProcessChannelMode(QProcess::MergedChannels);
    holder.start(QStringLiteral(ABRE_BASE), {database, running, QStringLiteral("P0")});
    ASSERT_TRUE(holder.waitForStarted(10000));
    for (int i = 0; i < 1800 && !QFileInfo::exists(running + QStringLiteral("/P0.ok"))
                    && holder.state() != QProcess::NotRunning; ++i)
        QThread::msleep(50);
    ASSERT_TRUE(QFileInfo::exists(running + QStringLiteral("/P0.ok"))) << readText(running + QStringLiteral("/P0.erro")).toStdString();

    const QString other = dir.path() + QStringLiteral("/outro");
    ASSERT_TRUE(QDir().mkpath(other));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FIREBIRD"), second);
    EXPECT_EQ(openOnce(database, other, QStringLiteral("P1"), env), 1);
    const QString message = readText(other + QStringLiteral("/P1.erro"));
    EXPECT_TRUE(message.contains(QStringLiteral("\"%1\"").arg(database))) << message.toStdString();
    EXPECT_TRUE(message.contains(QString::number(holder.processId()))) << message.toStdString();

    QFile fim(running + QStringLiteral("/fim"));
    ASSERT_TRUE(fim.open(QIODevice::WriteOnly));
    fim.close();
    ASSERT_TRUE(holder.waitForFinished(60000));
    // The program that ran saw its own row only, and nothing else reached the file.
    EXPECT_EQ(holder.readAll().trimmed(), QByteArray("1"));
    EXPECT_EQ(blocks(database), 1);
}

// The engine's own words when this user may not use the lock folder (as it said them to a user
// outside the station's group) become the user's message; other refusals keep the engine's.
TEST(Engine, TheEnginesRefusalOnTheLockFolderIsToldInWords)
{
    const QString lock = QStringLiteral("/opt/tavro/firebird/lock");
    struct Caso {
        const char* motor;
        bool dasTravas;
    };
    const Caso casos[] = {
        {"operating system directive access failed - Permission denied - /opt/tavro/firebird/lock/ Error opening database", true},
        {"Can not access lock files directory /opt/tavro/firebird/lock/ - Permission denied", true},
        {"I/O error during \"open\" operation for file \"/estacao/Corveldb.gdb\" - Error while trying to open file - "
         "No such file or directory", false},
        {"Your user name and password are not defined. Ask your database administrator to set up a Firebird login.", false},
    };
    for (const Caso& c : casos) {
        const QString m = tavro::db::lockRefusalMessage(QString::fromUtf8(c.motor), lock);
        EXPECT_EQ(m.contains(QStringLiteral("precisa estar no grupo tavro")), c.dasTravas) << c.motor;
        if (c.dasTravas) {
            EXPECT_TRUE(m.contains(lock)) << m.toStdString();
        }
    }
}

} // namespace

