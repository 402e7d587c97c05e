// tavro-base: what the station's own scripts need to reach its database the way the programs do.
//
//   tavro-base <station folder>   prints, one a line: the engine folder (FIREBIRD), the lock
//                                 folder (FIREBIRD_LOCK), the database as Base.ini names it
//                                 (resolved by the station's drive map), the user and the password
//                                 of Tavro.ini (for a database on a server)
//   tavro-base --motor            prints the engine folder and the lock folder only
//
// Ends with 1 and a message on standard error when the station has no Base.ini, or when its
// database is held by an engine with another lock table (the programs refuse it likewise).
#include "platform/db/Bootstrap.h"
#include "platform/db/Database.h"
#include "platform/db/LockTable.h"
#include "platform/fs/PathMap.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace {

void line(const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stdout);
    std::fputc('\n', stdout);
}

int fail(const QString& text)
{
    std::fputs((text + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    tavro::db::Database::prepareEngine();
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 1)
        return fail(QStringLiteral("Uso: tavro-base <pasta da estação> | tavro-base --motor"));
    const QString engine = qEnvironmentVariable("FIREBIRD");
    const QString lock = tavro::db::engineLockFolder();
    if (engine.isEmpty())
        return fail(QStringLiteral("Pasta do motor do Firebird não encontrada: compile o sistema (scripts/build.sh)."));
    if (args.first() == QLatin1String("--motor")) {
        line(engine);
        line(lock);
        return 0;
    }
    const QString station = QFileInfo(args.first()).absoluteFilePath();
    if (!QFileInfo(station + QStringLiteral("/Base.ini")).isFile())
        return fail(QStringLiteral("A pasta \"%1\" não tem Base.ini: não é a pasta de uma estação.").arg(station));
    const tavro::fs::PathMap map(station);
    const QString database = tavro::db::connectionStringFor(
        tavro::db::bootstrapVariant(QStringLiteral("TavroPlayLocucao")), station, map.resolverOrAsWritten());
    if (database.startsWith(QLatin1Char('/')) && !QFileInfo(database).isFile())
        return fail(QStringLiteral("A base de dados \"%1\" da estação não existe.").arg(database));
    const QList<qint64> foreign = tavro::db::lastingForeignEngines(database, lock);
    if (!foreign.isEmpty())
        return fail(tavro::db::foreignEngineMessage(database, foreign));
    const tavro::db::Credentials credentials = tavro::db::Credentials::fromSettings(station);
    line(engine);
    line(lock);
    line(database);
    line(credentials.user);
    line(credentials.password);
    return 0;
}
