#pragma once
// One connection to the station database (embedded file or "host:path" on a server).
// Every change is durable at once: statements run in their own short transaction unless
// the caller opens one with Transaction, for work that must land whole or not at all.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <stdexcept>
#include <vector>

namespace tavro::db {

class Dataset;

class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// User and password of the connection. They come from the station's settings file
// ("Tavro.ini", section [Banco], keys Usuario and Senha) and default to the historical
// administrator account; the password is never logged or shown.
struct Credentials {
    QString user = QStringLiteral("SYSDBA");
    QString password = QStringLiteral("lanternox");
    static Credentials fromSettings(const QString& programFolder);
};

// True for a plain SQL identifier (generator, table, column names that code puts into SQL).
bool isIdentifier(const QString& name);

class Database {
public:
    explicit Database(const QString& connectionName = QStringLiteral("tavro"));
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Points the embedded engine at the engine folder (FIREBIRD when set, else the project's,
    // in shared mode), by its real path, and at the engine folder's lock folder (FIREBIRD_LOCK,
    // replacing any other: one lock table per database, whoever opens it). Must run before the
    // first connection of the process.
    static void prepareEngine();
    // The lock folder of an engine folder: "<engine folder>/lock", the same for every user and
    // group (its group and access list let the station's users share it, see the README);
    // empty when the engine folder is empty.
    static QString lockFolderFor(const QString& engineFolder);

    // Opens the database. A local file that another engine holds through another lock table
    // is refused (refused() then holds, and `error` says so naming the database): nothing is
    // written to it. So is a local file when this user may not use the lock folder (outside
    // the station's group): `error` says so in words.
    bool open(const QString& connectionString, const Credentials& credentials, QString* error = nullptr);
    // Whether the last open() was refused because of an engine with another lock table, or
    // because this user may not use the lock folder; `error` then is the user's message.
    bool refused() const { return refused_; }
    void close();
    bool isOpen() const;
    QString connectionString() const { return connectionString_; }
    QSqlDatabase handle() const;

    // Runs one statement with named parameters (":NAME" in the text, "NAME" in the map).
    QSqlQuery exec(const QString& sql, const QVariantMap& params = {});
    // First column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QString& sql, const QVariantMap& params = {});
    // gen_id(name, step); the name must be a plain identifier.
    qint64 generatorValue(const QString& generator, int step = 1);
    void executeProcedure(const QString& procedure, const QVariantList& arguments);

    bool inTransaction() const { return transactionDepth_ > 0; }
    void begin();
    void commit();
    void rollback();

private:
    friend class Dataset;
    QString name_;
    QString connectionString_;
    int transactionDepth_ = 0;
    bool refused_ = false;
    // The datasets reading through this connection (they add and remove themselves), closed
    // with it: a read left open holds a transaction, and the engine does not let a connection
    // with one go.
    std::vector<Dataset*> datasets_;
};

// Scope guard: commits on commit(), rolls back when left without it.
class Transaction {
public:
    explicit Transaction(Database& db) : db_(db) { db_.begin(); }
    ~Transaction() { if (!done_) { try { db_.rollback(); } catch (...) {} } }
    void commit() { db_.commit(); done_ = true; }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
private:
    Database& db_;
    bool done_ = false;
};

// Binds every named parameter of the map that occurs in the prepared statement.
void bindNamed(QSqlQuery& query, const QVariantMap& params);
// Text written to the database: an empty text is stored as null.
QVariant toStorage(const QVariant& value);
// A bound LIKE pattern that finds `text` anywhere, for "... LIKE :p ESCAPE '\'": the
// wildcards "%" and "_" and the escape character "\" in the text stand for themselves.
QString likeContains(const QString& text);
// The text alone, escaped the same way, for patterns that start or end with it (append or prepend "%").
QString likeEscape(const QString& text);

} // namespace tavro::db
