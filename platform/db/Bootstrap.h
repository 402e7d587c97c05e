#pragma once
// How each program of the suite finds and opens the station database at start-up:
// where the connection string comes from, what it says when the connection fails, and
// whether it then goes on without data or ends.
#include "platform/db/Database.h"

#include <QString>
#include <functional>

namespace tavro::db {

enum class BaseIniSource {
    FirstLine,   // line 1 of Base.ini in the program folder, trimmed
    WholeText,   // the whole text of Base.ini in the program folder, trimmed
    FixedFile,   // line 1 of a fixed file, trimmed
    None,        // the program opens no connection
};

struct BootstrapVariant {
    QString program;
    BaseIniSource source = BaseIniSource::FirstLine;
    QString fixedFile;           // for FixedFile (a Windows path, resolved by the caller's resolver)
    QString failureMessage;
    bool endOnFailure = false;
};

// The database name used when no Base.ini is found.
QString designTimeDatabase();
// The variant of a program by its name ("TavroPlayLocucao", "Musicas", ...); throws for an unknown name.
const BootstrapVariant& bootstrapVariant(const QString& program);

// Reads the connection string the variant asks for. An empty or missing file gives the
// design-time name. `resolve` turns a Windows path into a local one (by default the drive map
// of the program folder, so that a station copied or moved keeps to its own drives); a
// relative local path is taken from the program folder.
QString connectionStringFor(const BootstrapVariant& variant, const QString& programFolder,
                            const std::function<QString(const QString&)>& resolve = {});

// A database name as Base.ini gives it, made ready to open: "host:path" as it is, a Windows
// path through `resolve`, a relative path from the program folder.
QString resolveDatabaseName(const QString& name, const QString& programFolder,
                            const std::function<QString(const QString&)>& resolve = {});

struct BootstrapResult {
    bool connected = false;
    QString connectionString;
    QString message;    // what to show the user; empty when all went well
    bool endProgram = false;
    QString detail;     // the database tried and the engine's own reason, for the error log
                        // (never shown, never holds the password)
};

// Connects and runs `afterConnect` inside the same guarded step: a failure in either gives the
// variant's message.
BootstrapResult connectStation(Database& db, const BootstrapVariant& variant, const QString& programFolder,
                               const std::function<void()>& afterConnect = {},
                               const std::function<QString(const QString&)>& resolve = {});

} // namespace tavro::db
