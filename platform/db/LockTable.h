#pragma once
// Which lock table the embedded engines holding a database file use. Every embedded engine (and
// a Firebird server) holds a shared lock on the database file it has open and on the file of its
// lock table for that database ("fb_lock_..." in its lock folder); the kernel lists both, for
// every process of every user, in /proc/locks. A process that holds the database but no lock
// file of our lock folder works through another lock table: each engine then keeps its own page
// cache over one file, which loses writes and can corrupt the database, so nobody may join it.
// What cannot be seen: engines on other computers (a database on a network share) and engines
// in another system's process table (a container with its own /proc/locks).
// Free functions, any thread: they read /proc and the lock folder only.
#include <QList>
#include <QString>

namespace tavro::db {

// The lock folder the engine of this process uses: FIREBIRD_LOCK, else the system's default.
QString engineLockFolder();

// The file of the lock table of `databaseFile` in `lockFolder`, as the engine names it.
QString lockTableFile(const QString& databaseFile, const QString& lockFolder);

// The processes other than this one that hold `databaseFile` open through a lock table that is
// not in `lockFolder`. Empty when the file is not a local file.
QList<qint64> foreignEngines(const QString& databaseFile, const QString& lockFolder);

// The same, asked again for up to `patienceMs` while any is seen: an engine of our own lock
// table that is opening the file holds it for a moment before its lock file, and on a loaded
// machine that moment can last seconds (a program refused by mistake ends at once).
QList<qint64> lastingForeignEngines(const QString& databaseFile, const QString& lockFolder, int patienceMs = 15000);

// What the user is told when a program is refused (names the database and the processes).
QString foreignEngineMessage(const QString& databaseFile, const QList<qint64>& pids);

// The lock folder (and the lock table of `databaseFile` in it, when there is one) is shared by
// the station's group: a user outside it cannot write there, and the engine then fails with
// "Permission denied" on a lock file. What that user is told, in Portuguese, or empty when this
// process may use them. `databaseFile` may be empty (a database not yet made).
QString lockFolderClosedMessage(const QString& databaseFile, const QString& lockFolder);
// The same message when the engine's (or its tool's) error text is that refusal, else empty.
QString lockRefusalMessage(const QString& engineError, const QString& lockFolder);
// A database file this process may not both read and write (a station made by another user and
// not given to the group): what the user is told, in Portuguese, or empty when it may, or when
// there is no such file (the engine says why).
QString databaseFileClosedMessage(const QString& databaseFile);

} // namespace tavro::db
