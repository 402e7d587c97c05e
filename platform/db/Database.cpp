#include "platform/db/Database.h"
#include "platform/db/Like.h"
#include "platform/db/Dataset.h"
#include "platform/db/Charset.h"
#include "platform/db/EngineSignals.h"

#include "platform/db/LockTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QSqlError>
#include <QSqlRecord>

#include <sys/stat.h>
#include <unistd.h>

namespace tavro::db {

Credentials Credentials::fromSettings(const QString& programFolder)
{
    Credentials c;
    const QString file = QDir(programFolder).filePath(QStringLiteral("Tavro.ini"));
    if (QFileInfo::exists(file)) {
        QSettings s(file, QSettings::IniFormat);
        c.user = s.value(QStringLiteral("Banco/Usuario"), c.user).toString();
        c.password = s.value(QStringLiteral("Banco/Senha"), c.password).toString();
    }
    return c;
}

bool isIdentifier(const QString& name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]{0,62}$"));
    return re.match(name).hasMatch();
}

QVariant toStorage(const QVariant& value)
{
    if (value.typeId() == QMetaType::QString && value.toString().isEmpty())
        return QVariant(QMetaType(QMetaType::QString));
    return value;
}

QString likeEscape(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size() + 2);
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return escaped;
}

namespace {
// Room for a pattern of any text the searched columns hold (the widest holds 100 characters),
// each character escaped, with its wildcards.
constexpr int kLikeRoom = 1024;
} // namespace

QString likeParameter(const QString& name)
{
    return QStringLiteral("CAST(:%1 AS VARCHAR(%2))").arg(name).arg(kLikeRoom);
}

QString likePattern(const QString& pattern)
{
    return pattern.size() > kLikeRoom ? QString() : pattern;
}

QString likeContains(const QString& text)
{
    return likePattern(QLatin1Char('%') + likeEscape(text) + QLatin1Char('%'));
}

void bindNamed(QSqlQuery& query, const QVariantMap& params)
{
    for (auto it = params.cbegin(); it != params.cend(); ++it) {
        const QString placeholder = QLatin1Char(':') + it.key();
        query.bindValue(placeholder, toStorage(it.value()));
    }
}

Database::Database(const QString& connectionName) : name_(connectionName) {}

Database::~Database()
{
    close();
}

namespace {

// The engine folder to use: FIREBIRD when set, else the build's, else one beside the program.
QString engineFolder()
{
    const QString set = qEnvironmentVariable("FIREBIRD");
    if (!set.isEmpty())
        return set;
#ifdef TAVRO_FIREBIRD_DIR
    if (QFileInfo::exists(QStringLiteral(TAVRO_FIREBIRD_DIR "/firebird.conf")))
        return QStringLiteral(TAVRO_FIREBIRD_DIR);
#endif
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/firebird");
    if (QFileInfo::exists(beside + QStringLiteral("/firebird.conf")))
        return beside;
    return {};
}

} // namespace

QString Database::lockFolderFor(const QString& engine)
{
    if (engine.isEmpty())
        return {};
    // One folder for every user: the engine names each database's lock table after the file,
    // so one folder serves every station, and a folder per user or group would give one
    // database several lock tables. The build lays it out with the station group's rights;
    // one made here (an engine folder beside an installed program) keeps its group for new files.
    const QString folder = engine + QStringLiteral("/lock");
    if (!QFileInfo(folder).isDir()) {
        const QByteArray path = QFile::encodeName(folder);
        if (::mkdir(path.constData(), 0770) == 0)
            ::chmod(path.constData(), 02770);
    }
    return QFileInfo(folder).isDir() ? folder : QString();
}

void Database::prepareEngine()
{
    QString engine = engineFolder();
    if (engine.isEmpty())
        return;
    // Its real path: the engine keys its shared state by the folder's name, so a process that
    // came in through a symbolic link would not find the character sets of the others.
    const QString real = QFileInfo(engine).canonicalFilePath();
    if (!real.isEmpty())
        engine = real;
    if (qEnvironmentVariable("FIREBIRD") != engine)
        qputenv("FIREBIRD", QFile::encodeName(engine));
    // A lock folder left in the environment (a shell of the administrator's, another tool's)
    // would give this process a lock table of its own: the engine folder's wins.
    const QString lock = lockFolderFor(engine);
    if (!lock.isEmpty() && qEnvironmentVariable("FIREBIRD_LOCK") != lock)
        qputenv("FIREBIRD_LOCK", QFile::encodeName(lock));
}

namespace {

// The database file of a connection string opened embedded: a local absolute path ("host:path"
// and "host/port:path" go to a server, which keeps its own lock table).
QString embeddedFile(const QString& connectionString)
{
    return connectionString.startsWith(QLatin1Char('/')) ? connectionString : QString();
}

} // namespace

bool Database::open(const QString& connectionString, const Credentials& credentials, QString* error)
{
    close();
    prepareEngine();
    refused_ = false;
    connectionString_ = connectionString;
    const QString file = embeddedFile(connectionString);
    const QString lockFolder = engineLockFolder();
    auto refuse = [&](const QList<qint64>& pids) {
        refused_ = true;
        if (error)
            *error = foreignEngineMessage(file, pids);
        return false;
    };
    // Never beside an engine with another lock table.
    if (const QList<qint64> foreign = lastingForeignEngines(file, lockFolder); !foreign.isEmpty())
        return refuse(foreign);
    // A user outside the station's group: said in words, not as the engine's lock file error.
    auto closed = [&](const QString& message) {
        refused_ = true;
        if (error)
            *error = message;
        return false;
    };
    if (!file.isEmpty()) {
        if (const QString m = lockFolderClosedMessage(file, lockFolder); !m.isEmpty())
            return closed(m);
        // Nor one who may not write the database file itself: the engine would say only "I/O
        // error ... Permission denied", and the programs "Não foi possível Conectar".
        if (const QString m = databaseFileClosedMessage(file); !m.isEmpty())
            return closed(m);
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), name_);
    // The whole text goes to the engine: "host:path" reaches a server, a plain path opens the
    // file embedded.
    db.setDatabaseName(connectionString);
    db.setUserName(credentials.user);
    db.setPassword(credentials.password);
    db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
    bool opened;
    {
        const EngineSignalsKept guarda;
        opened = db.open();
    }
    if (!opened) {
        const QString engine = db.lastError().text();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
        if (const QString m = lockRefusalMessage(engine, lockFolder); !m.isEmpty())
            return closed(m);
        if (error)
            *error = engine;
        return false;
    }
    // One that came in while this one was opening (both looked before either held the file):
    // leave before anything is written.
    if (const QList<qint64> foreign = lastingForeignEngines(file, lockFolder); !foreign.isEmpty()) {
        db = QSqlDatabase();
        close();
        return refuse(foreign);
    }
    return true;
}

void Database::close()
{
    if (!QSqlDatabase::contains(name_))
        return;
    for (Dataset* d : std::vector<Dataset*>(datasets_))
        d->close();
    {
        QSqlDatabase db = QSqlDatabase::database(name_, false);
        if (db.isOpen()) {
            if (transactionDepth_ > 0)
                db.rollback();
            db.close();
        }
    }
    transactionDepth_ = 0;
    QSqlDatabase::removeDatabase(name_);
}

bool Database::isOpen() const
{
    return QSqlDatabase::contains(name_) && QSqlDatabase::database(name_, false).isOpen();
}

QSqlDatabase Database::handle() const
{
    return QSqlDatabase::database(name_, false);
}

QSqlQuery Database::exec(const QString& sql, const QVariantMap& params)
{
    if (!isOpen())
        throw DatabaseError(QStringLiteral("Sem conexão com a base de dados"));
    QSqlQuery q(handle());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw DatabaseError(engineErrorText(q.lastError().text()));
    bindNamed(q, params);
    if (!q.exec())
        throw DatabaseError(engineErrorText(q.lastError().text()));
    return q;
}

QVariant Database::scalar(const QString& sql, const QVariantMap& params)
{
    QSqlQuery q = exec(sql, params);
    if (!q.next())
        return {};
    return q.value(0);
}

qint64 Database::generatorValue(const QString& generator, int step)
{
    if (!isIdentifier(generator))
        throw DatabaseError(QStringLiteral("Nome de gerador inválido: %1").arg(generator));
    const QString sql = QStringLiteral("SELECT GEN_ID(%1, %2) FROM RDB$DATABASE").arg(generator).arg(step);
    return scalar(sql).toLongLong();
}

void Database::executeProcedure(const QString& procedure, const QVariantList& arguments)
{
    if (!isIdentifier(procedure))
        throw DatabaseError(QStringLiteral("Nome de procedimento inválido: %1").arg(procedure));
    QStringList marks;
    for (int i = 0; i < arguments.size(); ++i)
        marks << QStringLiteral("?");
    QSqlQuery q(handle());
    const QString sql = QStringLiteral("EXECUTE PROCEDURE %1%2").arg(procedure,
        marks.isEmpty() ? QString() : QStringLiteral("(") + marks.join(QStringLiteral(", ")) + QStringLiteral(")"));
    if (!q.prepare(sql))
        throw DatabaseError(engineErrorText(q.lastError().text()));
    for (int i = 0; i < arguments.size(); ++i)
        q.bindValue(i, arguments.at(i));
    if (!q.exec())
        throw DatabaseError(engineErrorText(q.lastError().text()));
}

void Database::begin()
{
    if (transactionDepth_++ > 0)
        return;
    if (!handle().transaction()) {
        transactionDepth_ = 0;
        throw DatabaseError(engineErrorText(handle().lastError().text()));
    }
}

void Database::commit()
{
    if (transactionDepth_ == 0)
        return;
    if (--transactionDepth_ > 0)
        return;
    if (!handle().commit()) {
        // A commit that fails leaves nothing half done: roll the whole transaction back.
        const QString error = handle().lastError().text();
        handle().rollback();
        throw DatabaseError(engineErrorText(error));
    }
}

void Database::rollback()
{
    if (transactionDepth_ == 0)
        return;
    transactionDepth_ = 0;
    handle().rollback();
}

} // namespace tavro::db
