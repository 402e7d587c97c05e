/*
 * Creates a new database file by writing a temporary isql script that runs CREATE DATABASE and
 * then INPUT of the schema file, and running isql-fb on it. The target must not exist and the lock
 * folder must be usable. On any isql failure the partly made file is removed, and `error` gets a
 * lock-folder message or the tool's output.
 */
#include "platform/db/Schema.h"

#include "platform/db/Database.h"
#include "platform/db/LockTable.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryFile>

namespace tavro::db {

QString schemaFile()
{
    // TAVRO_SOURCE_DIR is used only when its db/schema.sql exists; otherwise the build-time path
    // is used, else a path relative to the working directory.
    const QByteArray src = qgetenv("TAVRO_SOURCE_DIR");
    if (!src.isEmpty() && QFileInfo::exists(QString::fromLocal8Bit(src) + QStringLiteral("/db/schema.sql")))
        return QString::fromLocal8Bit(src) + QStringLiteral("/db/schema.sql");
#ifdef TAVRO_SCHEMA_FILE
    return QStringLiteral(TAVRO_SCHEMA_FILE);
#else
    return QStringLiteral("db/schema.sql");
#endif
}

namespace {
QString quoted(const QString& s)
{
    // O'Brien becomes 'O''Brien'.
    QString out = s;
    out.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + out + QLatin1Char('\'');
}
} // namespace

bool createDatabase(const QString& path, QString* error, const QString& schema)
{
    Database::prepareEngine();
    // Refusing an existing file means the removal on failure below only ever deletes a file this
    // call made.
    if (QFileInfo::exists(path)) {
        if (error)
            *error = QStringLiteral("O arquivo já existe: %1").arg(path);
        return false;
    }
    if (const QString m = lockFolderClosedMessage({}, engineLockFolder()); !m.isEmpty()) {
        if (error)
            *error = m;
        return false;
    }
    const Credentials cred;
    // The XXXXXX part is made unique, and the file is removed when `script` goes out of scope,
    // after isql has run.
    QTemporaryFile script(QDir::tempPath() + QStringLiteral("/tavro-schema-XXXXXX.sql"));
    if (!script.open()) {
        if (error)
            *error = QStringLiteral("Não foi possível criar um arquivo temporário");
        return false;
    }
    const QString text = QStringLiteral("SET SQL DIALECT 1;\nCREATE DATABASE %1 USER %2 PASSWORD %3 "
                                        "PAGE_SIZE 8192 DEFAULT CHARACTER SET WIN1252;\nINPUT %4;\n")
                             .arg(quoted(QFileInfo(path).absoluteFilePath()), quoted(cred.user),
                                  quoted(cred.password), quoted(QFileInfo(schema).absoluteFilePath()));
    script.write(text.toUtf8());
    // Flushed so isql reads the whole text while the file stays open here.
    script.flush();
    QProcess isql;
    isql.setProcessChannelMode(QProcess::MergedChannels);
    // -b makes isql stop at the first error with a nonzero exit code, and -ch UTF8 matches the
    // UTF-8 bytes written above.
    isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("-ch"),
                                           QStringLiteral("UTF8"), QStringLiteral("-i"), script.fileName()});
    const bool finished = isql.waitForFinished(120000) && isql.exitStatus() == QProcess::NormalExit;
    if (!finished || isql.exitCode() != 0) {
        const QString said = QString::fromLocal8Bit(isql.readAll()).trimmed();
        if (error) {
            const QString m = lockRefusalMessage(said, engineLockFolder());
            // The tool's own words; the process's state only when the tool did not end by itself.
            *error = !m.isEmpty() ? m : finished ? said : (said + QLatin1Char('\n') + isql.errorString()).trimmed();
        }
        // Without this, a retry would be refused as an existing file.
        QFile::remove(path);
        return false;
    }
    return true;
}

} // namespace tavro::db
