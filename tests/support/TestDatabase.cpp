/*
 * Builds test databases by creating the schema once per test process in a scratch folder, then
 * copying that template for each caller, every copy in a folder of its own. Stations are folders
 * holding such a copy plus a Base.ini naming it. execOnStation and columnOnStation reach a station
 * through the player's bootstrap connection, as another program of the station would. Failures
 * here are reported to GoogleTest rather than thrown.
 */
#include "TestDatabase.h"

#include "platform/db/Bootstrap.h"
#include "platform/db/Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QUuid>
#include <gtest/gtest.h>

namespace tavro::test {

QString scratchDir()
{
    // Function-local static: made on the first call, shared by every later one, and removed with
    // its contents when the process ends.
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/tavro-test-XXXXXX"));
    return dir.path();
}

bool writeBaseIniWithoutDatabase(const QString& folder)
{
    QDir().mkpath(folder);
    QFile ini(folder + QStringLiteral("/Base.ini"));
    return ini.open(QIODevice::WriteOnly | QIODevice::Truncate) && ini.write("/nao/existe/Corveldb.gdb\r\n") > 0;
}

namespace {
QString templateDatabase()
{
    // Cached after the first success; a failed creation leaves it empty, so the next call tries
    // again.
    static QString path;
    if (path.isEmpty()) {
        const QString p = scratchDir() + QStringLiteral("/template.gdb");
        QString error;
        if (!tavro::db::createDatabase(p, &error)) {
            ADD_FAILURE() << "schema: " << error.toStdString();
            return {};
        }
        path = p;
    }
    return path;
}
} // namespace

QString freshDatabaseFile(const QString& name)
{
    const QString tmpl = templateDatabase();
    // A new uuid folder for each copy lets several copies share the same file name.
    const QString folder = scratchDir() + QLatin1Char('/') + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name;
    if (!QFile::copy(tmpl, path))
        ADD_FAILURE() << "could not copy the template database";
    // Owner and group may read and write, others nothing.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
    return path;
}

QString openFreshDatabase(tavro::db::Database& db)
{
    const QString path = freshDatabaseFile();
    QString error;
    if (!db.open(path, tavro::db::Credentials{}, &error))
        ADD_FAILURE() << "open: " << error.toStdString();
    return path;
}

QString secondEngineFolder(const QString& folder)
{
    // Empty when FIREBIRD is unset or names no existing path.
    const QString engine = QFileInfo(QString::fromLocal8Bit(qgetenv("FIREBIRD"))).canonicalFilePath();
    const QString second = folder + QStringLiteral("/motor2");
    if (engine.isEmpty() || !QDir().mkpath(second))
        return {};
    for (const QFileInfo& item : QDir(engine).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)) {
        // The lock folder is left out, so the second engine gets a lock folder of its own.
        if (item.fileName() == QLatin1String("lock"))
            continue;
        // The character sets as files (the engine refuses them through a link), the rest linked.
        const bool copy = item.fileName() == QLatin1String("intl") || item.fileName() == QLatin1String("firebird.conf");
        const int code = QProcess::execute(copy ? QStringLiteral("cp") : QStringLiteral("ln"),
                                           {copy ? QStringLiteral("-a") : QStringLiteral("-s"), item.filePath(),
                                            second + QLatin1Char('/') + item.fileName()});
        // Any failing cp or ln gives an empty result.
        if (code != 0)
            return {};
    }
    return second;
}

Station makeStation(const QString& name)
{
    Station s;
    // Eight characters of a uuid keep folders of the same name apart, as in "estudio-1a2b3c4d".
    s.folder = scratchDir() + QLatin1Char('/') + name + QLatin1Char('-')
               + QUuid::createUuid().toString(QUuid::WithoutBraces).left(8);
    QDir().mkpath(s.folder);
    s.database = s.folder + QStringLiteral("/Corveldb.gdb");
    QFile::copy(freshDatabaseFile(), s.database);
    QFile ini(s.folder + QStringLiteral("/Base.ini"));
    if (ini.open(QIODevice::WriteOnly))
        ini.write((s.database + QStringLiteral("\r\n")).toLocal8Bit());
    return s;
}

void execOnStation(const QString& folder, const QString& sql)
{
    tavro::db::Database db(QStringLiteral("ajuste"));
    const auto r = tavro::db::connectStation(db, tavro::db::bootstrapVariant(QStringLiteral("TavroPlayLocucao")), folder);
    // ASSERT_TRUE returns from this function on failure, so the statement is never run without a
    // connection.
    ASSERT_TRUE(r.connected) << r.detail.toStdString();
    db.exec(sql);
}

QStringList columnOnStation(const QString& folder, const QString& sql)
{
    tavro::db::Database db(QStringLiteral("leitura"));
    const auto r = tavro::db::connectStation(db, tavro::db::bootstrapVariant(QStringLiteral("TavroPlayLocucao")), folder);
    // EXPECT_TRUE records the failure and carries on, so the caller gets an empty list.
    EXPECT_TRUE(r.connected) << r.detail.toStdString();
    QStringList l;
    if (!r.connected)
        return l;
    QSqlQuery q = db.exec(sql);
    while (q.next())
        l << q.value(0).toString().trimmed();
    return l;
}

} // namespace tavro::test
