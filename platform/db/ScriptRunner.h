#pragma once
// Runs an SQL script of the kind isql reads, on the Firebird client library itself (not on the
// QtSql driver, which speaks dialect 3 only and cannot connect or create a database from a
// statement).
//
// The text is cut at the terminator (";", changed by SET TERM) outside quotes and comments. The
// runner itself handles SET TERM, SET SQL DIALECT (default 1), SET NAMES (default WIN1252),
// SET AUTODDL (default on: each DDL statement is committed at once, in a transaction of its own),
// CONNECT (the database name resolved as Base.ini's is), CREATE DATABASE, COMMIT and ROLLBACK.
// Every other statement runs in the script's transaction, committed at COMMIT and at the end of
// the script. A password given in CONNECT or CREATE DATABASE is never shown or logged: the texts
// this class hands out carry '***' in its place.
//
// One runner is used from one thread at a time.
#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace tavro::db {

struct ScriptStatement {
    QString text; // without its terminator, leading comments and blanks
    int line = 0; // 1-based line of its first character in the script
};

// Cuts `script` into statements, applying SET TERM as it goes (SET TERM statements are listed too).
QList<ScriptStatement> splitScript(const QString& script);

// The statement as it may be shown: every PASSWORD '...' becomes PASSWORD '***'.
QString hidePassword(const QString& statement);

class ScriptRunner {
public:
    enum class Outcome { Applied, Skipped, Failed };

    struct Result {
        bool completed = false;   // every statement ran or was skipped at the user's word
        int committed = 0;        // statements whose work reached the database
        int failedLine = 0;       // the statement the run stopped at (when not completed)
        QString failedStatement;  // its text, password hidden
        QString error;            // its error
    };

    // `programFolder` and `resolve` turn a CONNECT's database name into one to open, as Base.ini's.
    ScriptRunner(QString programFolder, std::function<QString(const QString&)> resolve = {});
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Asked when a statement fails (statement with the password hidden, error text): true goes
    // on with the next statement, false stops the script (its open transaction rolled back).
    std::function<bool(const QString& statement, const QString& error)> onError;
    // Told of every statement once it has run, been skipped after an error, or stopped the run.
    std::function<void(const ScriptStatement& statement, Outcome outcome)> onStatement;

    // Runs the whole script; the connection it opened is closed at the end.
    Result run(const QString& script);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace tavro::db
