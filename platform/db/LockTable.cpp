/*
 * Finds processes that hold a database file through a lock table outside our lock folder, and
 * builds the Portuguese messages shown when the database may not be opened. foreignEngines stats
 * the database and looks up its holders in the map lockHolders builds from /proc/locks. It then
 * drops this process and every holder that also holds the lock file lockTableFile names, or any
 * other fb_lock_* file of the folder. lastingForeignEngines repeats that look while any holder
 * remains, and the permission messages rest on access() checks of the folder, the table file and
 * the database file.
 */
#include "platform/db/LockTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>

#include <pwd.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace tavro::db {

namespace {

// A file as /proc/locks names it: "<major>:<minor>:<inode>", major and minor in hex.
QString lockKey(const struct stat& st)
{
    // Major 8, minor 17 and inode 5000 give "08:11:5000": major and minor are padded to two hex
    // digits, while the inode stays decimal.
    return QStringLiteral("%1:%2:%3")
        .arg(major(st.st_dev), 2, 16, QLatin1Char('0'))
        .arg(minor(st.st_dev), 2, 16, QLatin1Char('0'))
        .arg(qulonglong(st.st_ino));
}

bool statKey(const QString& path, QString* key)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    *key = lockKey(st);
    return true;
}

// Holder process ids of every locked file, by file. A waiter ("->") holds nothing yet.
QHash<QString, QSet<qint64>> lockHolders()
{
    QHash<QString, QSet<qint64>> holders;
    QFile f(QStringLiteral("/proc/locks"));
    // An unreadable /proc/locks gives an empty map, so foreignEngines then sees no holder and
    // refuses nothing.
    if (!f.open(QIODevice::ReadOnly))
        return holders;
    const QList<QByteArray> lines = f.readAll().split('\n');
    for (const QByteArray& line : lines) {
        if (line.contains("->"))
            continue;
        // In "1: POSIX ADVISORY READ 4321 08:01:5000 0 EOF" the first field with exactly two
        // colons is the file key and the field before it is the pid, so 4321 is filed under
        // "08:01:5000"; the leading "1:" has one colon and is passed over.
        const QList<QByteArray> fields = line.simplified().split(' ');
        for (int i = 1; i < fields.size(); ++i) {
            if (fields.at(i).count(':') != 2)
                continue;
            bool ok = false;
            const qint64 pid = fields.at(i - 1).toLongLong(&ok);
            if (ok && pid > 0)
                holders[QString::fromLatin1(fields.at(i))].insert(pid);
            // Only the first key-like field of a line counts, even when its pid does not parse; a
            // process with several locks on one file is kept once by the set.
            break;
        }
    }
    return holders;
}

} // namespace

QString lockTableFile(const QString& databaseFile, const QString& lockFolder)
{
    struct stat st {};
    if (::stat(QFile::encodeName(databaseFile).constData(), &st) != 0)
        return {};
    // The engine's name for it: the file's device and inode numbers, each as eight bytes in
    // memory order, in hex.
    auto hex = [](quint64 value) {
        QString text;
        for (int i = 0; i < 8; ++i, value >>= 8)
            text += QStringLiteral("%1").arg(uint(value & 0xff), 2, 16, QLatin1Char('0'));
        return text;
    };
    // Device 0x801 gives "0108000000000000", lowest byte first; the name is the prefix, then the
    // device's 16 hex digits and the inode's 16. It is empty when the database file cannot be
    // stat'ed.
    return lockFolder + QStringLiteral("/fb_lock_") + hex(quint64(st.st_dev)) + hex(quint64(st.st_ino));
}

QString engineLockFolder()
{
    // Unset and set-but-empty both fall back to /tmp/firebird.
    const QString set = qEnvironmentVariable("FIREBIRD_LOCK");
    return set.isEmpty() ? QStringLiteral("/tmp/firebird") : set;
}

QList<qint64> foreignEngines(const QString& databaseFile, const QString& lockFolder)
{
    QString database;
    // Empty for an empty path, a path that is not a regular file, or one stat cannot read; no
    // holder is looked for then.
    if (databaseFile.isEmpty() || !QFileInfo(databaseFile).isFile() || !statKey(databaseFile, &database))
        return {};
    const QHash<QString, QSet<qint64>> holders = lockHolders();
    QSet<qint64> others = holders.value(database);
    // This process may hold the database itself and is never counted as foreign.
    others.remove(::getpid());
    if (others.isEmpty())
        return {};
    // The processes of our lock table hold its file for this database; one that holds another
    // lock file of our folder uses our folder too (a process has one lock folder), which
    // covers an engine that names the file otherwise.
    auto dropOurs = [&](const QString& lockFile) {
        QString key;
        if (statKey(lockFile, &key))
            others.subtract(holders.value(key));
    };
    // The table file of this very database is tried first; the folder is listed only when some
    // holder is still unexplained.
    dropOurs(lockTableFile(databaseFile, lockFolder));
    if (!others.isEmpty()) {
        // Only files named fb_lock_* count; holders of no such file stay in the result.
        const QFileInfoList files = QDir(lockFolder).entryInfoList({QStringLiteral("fb_lock_*")}, QDir::Files);
        for (const QFileInfo& file : files)
            dropOurs(file.filePath());
    }
    QList<qint64> foreign(others.cbegin(), others.cend());
    std::sort(foreign.begin(), foreign.end());
    return foreign;
}

QList<qint64> lastingForeignEngines(const QString& databaseFile, const QString& lockFolder, int patienceMs)
{
    // Measured on the clock: on a loaded machine each look takes a while itself.
    QElapsedTimer t;
    t.start();
    QList<qint64> foreign = foreignEngines(databaseFile, lockFolder);
    // Looks about every 100 ms and returns the last look: empty at the first look that finds none,
    // else whatever is seen once patienceMs has passed. With patienceMs 0 or less it looks once.
    while (!foreign.isEmpty() && t.elapsed() < patienceMs) {
        QThread::msleep(100);
        foreign = foreignEngines(databaseFile, lockFolder);
    }
    return foreign;
}

QString foreignEngineMessage(const QString& databaseFile, const QList<qint64>& pids)
{
    QStringList ids;
    for (const qint64 pid : pids)
        ids << QString::number(pid);
    // The path with native separators fills the first slot, and the pids joined by ", " fill the
    // second.
    return QStringLiteral("A base de dados \"%1\" já está aberta por outro programa (processo %2) que usa outra "
                          "tabela de travas do Firebird. Abri-la ao mesmo tempo perderia gravações e poderia "
                          "corromper a base, por isso ela não foi aberta e nada foi gravado. Feche o outro "
                          "programa (por exemplo isql-fb ou gbak rodados sem os scripts da estação) e tente de novo.")
        .arg(QDir::toNativeSeparators(databaseFile), ids.join(QStringLiteral(", ")));
}

namespace {

QString userName()
{
    if (const struct passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    return QString::number(::geteuid());
}

QString closedMessage(const QString& lockFolder)
{
    const QString user = userName();
    return QStringLiteral("O usuário \"%1\" não tem acesso à pasta de travas do Firebird (%2), por isso a base de "
                          "dados não foi aberta. Todo usuário da estação precisa estar no grupo tavro: peça ao "
                          "administrador que o inclua (adduser %1 tavro) e entre de novo no sistema.")
        .arg(user, QDir::toNativeSeparators(lockFolder));
}

bool mayUse(const QString& path, int mode)
{
    return ::access(QFile::encodeName(path).constData(), mode) == 0;
}

} // namespace

QString lockFolderClosedMessage(const QString& databaseFile, const QString& lockFolder)
{
    if (lockFolder.isEmpty() || !QFileInfo(lockFolder).isDir())
        return {}; // the engine makes its folder, or says why it cannot
    // The folder needs read, write and search rights. The table file needs read and write, checked
    // only when a database is given and its table exists.
    if (!mayUse(lockFolder, R_OK | W_OK | X_OK))
        return closedMessage(lockFolder);
    const QString table = databaseFile.isEmpty() ? QString() : lockTableFile(databaseFile, lockFolder);
    if (!table.isEmpty() && QFileInfo::exists(table) && !mayUse(table, R_OK | W_OK))
        return closedMessage(lockFolder);
    return {};
}

QString databaseFileClosedMessage(const QString& databaseFile)
{
    // Only a present regular file that refuses reading or writing gets the message; no path, a
    // non-file, or full access gives empty.
    if (databaseFile.isEmpty() || !QFileInfo(databaseFile).isFile() || mayUse(databaseFile, R_OK | W_OK))
        return {};
    const QString user = userName();
    return QStringLiteral("O usuário \"%1\" não pode ler e gravar o arquivo da base de dados \"%2\", por isso a "
                          "base de dados não foi aberta. A pasta da estação e a base de dados precisam ser do grupo "
                          "tavro, com gravação para o grupo: peça ao administrador que as entregue ao grupo "
                          "(chgrp -R tavro, chmod -R g+rwX na pasta da estação) e que o inclua nele (adduser %1 tavro).")
        .arg(user, QDir::toNativeSeparators(databaseFile));
}

QString lockRefusalMessage(const QString& engineError, const QString& lockFolder)
{
    // Both must hold: "Permission denied" on some other file is not taken as a lock refusal unless
    // the text also says "lock" (any case) or names the lock folder.
    const bool denied = engineError.contains(QLatin1String("Permission denied"), Qt::CaseInsensitive);
    const bool onLock = engineError.contains(QLatin1String("lock"), Qt::CaseInsensitive)
                        || (!lockFolder.isEmpty() && engineError.contains(lockFolder));
    return denied && onLock ? closedMessage(lockFolder) : QString();
}

} // namespace tavro::db
