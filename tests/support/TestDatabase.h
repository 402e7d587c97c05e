#pragma once
// Test databases: the schema is created once per test binary, then each test works on its own copy.
#include "QtPrint.h"
#include "platform/db/Database.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace tavro::test {

// A folder for the running test binary, removed when the process ends.
QString scratchDir();

// A fresh copy of the schema database, as a file path in its own folder.
QString freshDatabaseFile(const QString& name = QStringLiteral("Corveldb.gdb"));

// Opens a fresh copy on `db` (fails the test when it cannot).
QString openFreshDatabase(tavro::db::Database& db);

// A second engine folder in `folder`: the same engine as the tests' own, with a lock folder of
// its own (as another build of the suite has). Empty when it could not be laid out.
QString secondEngineFolder(const QString& folder);

// A station folder in the scratch dir with Base.ini pointing at a fresh database.
struct Station {
    QString folder;
    QString database;
};
Station makeStation(const QString& name);

// Writes Base.ini in `folder` (made when missing) naming a database that does not exist, for a
// program that must say it cannot connect. False when the file cannot be written.
bool writeBaseIniWithoutDatabase(const QString& folder);

// Runs `sql` on the database of the station in `folder` through a connection of its own, as
// another program of the station would (the player's bootstrap); fails the test when it cannot
// connect.
void execOnStation(const QString& folder, const QString& sql);
// The first column of every row `sql` reads there, trimmed; empty (and the test failed) when it
// cannot connect.
QStringList columnOnStation(const QString& folder, const QString& sql);

} // namespace tavro::test
