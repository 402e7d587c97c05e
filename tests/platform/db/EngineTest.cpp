// The embedded engine as the station's programs meet in it: two programs at once as a user who
// is not root, and two programs that reach the engine folder by different paths.
#include "TestDatabase.h"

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

// Starts two helpers at once with `prefix` before the helper's command line and `setup` on
// each one's environment, waits until both hold their connection, then lets them go.
void twoAtOnce(const QString& database, const QString& folder, const QStringList& prefix,
               const std::function<void(int, QProcessEnvironment&)>& setup)
{
    QProcess helpers[2];
    for (int i = 0; i < 2; ++i) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("FIREBIRD_LOCK")); // each finds its own, as a program started by hand
        setup(i, env);
        helpers[i].setProcessEnvironment(env);
        helpers[i].setProcessChannelMode(QProcess::MergedChannels);
        const QStringList command = prefix + QStringList{QStringLiteral(ABRE_BASE), database, folder,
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

TEST(Engine, TwoProgramsAtOnceAsAUserWhoIsNotRoot)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "needs root to run the programs as the user nobody (setpriv); this user is not root";
    const struct passwd* nobody = ::getpwnam("nobody");
    const struct group* nogroup = ::getgrnam("nogroup");
    if (!nobody || !nogroup || QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
        GTEST_SKIP() << "no user nobody, group nogroup or setpriv on this machine";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
    const QString station = dir.path() + QStringLiteral("/estacao");
    ASSERT_TRUE(QDir().mkpath(station));
    const QString database = station + QStringLiteral("/Corveldb.gdb");
    ASSERT_TRUE(QFile::copy(tavro::test::freshDatabaseFile(), database));
    for (const QString& p : {station, database})
        ASSERT_EQ(::chown(QFile::encodeName(p).constData(), nobody->pw_uid, nogroup->gr_gid), 0);
    ::chmod(QFile::encodeName(database).constData(), 0660);
    twoAtOnce(database, station,
              {QStringLiteral("setpriv"), QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
               QStringLiteral("--clear-groups")},
              [](int, QProcessEnvironment& env) { env.insert(QStringLiteral("HOME"), QStringLiteral("/nonexistent")); });
    // Their lock files are in the engine folder's lock folder of their group, not the system's.
    QFile ok(station + QStringLiteral("/P0.ok"));
    ASSERT_TRUE(ok.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = ok.readAll().split('\n');
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines.at(1), QFile::encodeName(QFileInfo(QString::fromLocal8Bit(qgetenv("FIREBIRD"))).canonicalFilePath())
                               + "/lock/" + QByteArray::number(nogroup->gr_gid));
}

TEST(Engine, TheEngineFolderThroughALinkIsTheSameEngine)
{
    const QString engine = QFileInfo(QString::fromLocal8Bit(qgetenv("FIREBIRD"))).canonicalFilePath();
    ASSERT_FALSE(engine.isEmpty());
    QTemporaryDir dir;
    const QString link = dir.path() + QStringLiteral("/motor");
    ASSERT_TRUE(QFile::link(engine, link));
    const QString database = dir.path() + QStringLiteral("/Corveldb.gdb");
    ASSERT_TRUE(QFile::copy(tavro::test::freshDatabaseFile(), database));
    twoAtOnce(database, dir.path(), {}, [&](int i, QProcessEnvironment& env) {
        env.insert(QStringLiteral("FIREBIRD"), i == 0 ? link : engine);
    });
    for (const char* n : {"/P0.ok", "/P1.ok"}) {
        QFile ok(dir.path() + QLatin1String(n));
        ASSERT_TRUE(ok.open(QIODevice::ReadOnly));
        EXPECT_EQ(ok.readLine().trimmed(), QFile::encodeName(engine)) << n;
    }
}

} // namespace
