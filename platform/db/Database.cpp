#include "platform/db/Database.h"
#include "platform/db/Dataset.h"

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

QString likeContains(const QString& text)
{
    return QLatin1Char('%') + likeEscape(text) + QLatin1Char('%');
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
    const QString base = engine + QStringLiteral("/lock");
    if (engine.isEmpty() || !QFileInfo(base).isDir())
        return {};
    // One folder per group: the engine makes its lock files readable by their group only, so
    // the programs of a station (users of one group) share one, and root's are kept apart.
    const QString folder = base + QLatin1Char('/') + QString::number(::getegid());
    if (!QFileInfo(folder).isDir()) {
        const QByteArray path = QFile::encodeName(folder);
        if (::mkdir(path.constData(), 0770) == 0)
            ::chmod(path.constData(), 02770);   // new files keep the group of the folder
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
    if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK")) {
        const QString lock = lockFolderFor(engine);
        if (!lock.isEmpty())
            qputenv("FIREBIRD_LOCK", QFile::encodeName(lock));
    }
}

bool Database::open(const QString& connectionString, const Credentials& credentials, QString* error)
{
    close();
    prepareEngine();
    connectionString_ = connectionString;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), name_);
    // The whole text goes to the engine: "host:path" reaches a server, a plain path opens the
    // file embedded.
    db.setDatabaseName(connectionString);
    db.setUserName(credentials.user);
    db.setPassword(credentials.password);
    db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
    if (!db.open()) {
        if (error)
            *error = db.lastError().text();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
        return false;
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
        throw DatabaseError(q.lastError().text());
    bindNamed(q, params);
    if (!q.exec())
        throw DatabaseError(q.lastError().text());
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
        throw DatabaseError(q.lastError().text());
    for (int i = 0; i < arguments.size(); ++i)
        q.bindValue(i, arguments.at(i));
    if (!q.exec())
        throw DatabaseError(q.lastError().text());
}

void Database::begin()
{
    if (transactionDepth_++ > 0)
        return;
    if (!handle().transaction()) {
        transactionDepth_ = 0;
        throw DatabaseError(handle().lastError().text());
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
        throw DatabaseError(error);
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
