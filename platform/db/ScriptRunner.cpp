/*
 * Runs an isql-style SQL script inside this process through the engine's C API. splitScript cuts
 * the text into statements, each tagged with the line of its first code; comments and quoted text
 * never end a statement, and SET TERM changes the terminator. run hands each statement to
 * Impl::runOne, which handles the client-side commands (SET TERM, SET SQL DIALECT, SET NAMES, SET
 * AUTODDL, CONNECT, CREATE DATABASE, COMMIT, ROLLBACK) itself and sends the rest to execute.
 * Engine errors are thrown as DatabaseError; run lets onError skip a statement, and otherwise
 * rolls back, detaches and reports the statement with its password hidden.
 */
#include "platform/db/ScriptRunner.h"

#include "platform/db/Bootstrap.h"
#include "platform/db/Database.h"
#include "platform/db/EngineSignals.h"
#include "platform/db/LockTable.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>
#include <ibase.h>
#include <optional>

namespace tavro::db {

namespace {

bool startsWithAt(const QString& s, qsizetype i, const QString& what)
{
    // Case-insensitive, so a terminator set as a word matches in any case; near the end the view
    // is shorter than `what` and never equal.
    return QStringView(s).mid(i, what.size()).compare(what, Qt::CaseInsensitive) == 0;
}

// The words and quoted strings of a statement; a quoted string keeps its quotes.
QStringList tokens(const QString& s)
{
    // "CONNECT 'a b.fdb' USER sysdba" gives CONNECT, 'a b.fdb', USER and sysdba. A doubled quote
    // stays inside its string, an unterminated string runs to the end, and punctuation such as
    // commas stays inside its word.
    QStringList out;
    qsizetype i = 0;
    while (i < s.size()) {
        const QChar c = s.at(i);
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            qsizetype j = i + 1;
            while (j < s.size()) {
                if (s.at(j) == c) {
                    if (j + 1 < s.size() && s.at(j + 1) == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            out << s.mid(i, j + 1 - i);
            i = j + 1;
        } else {
            qsizetype j = i;
            while (j < s.size() && !s.at(j).isSpace() && s.at(j) != QLatin1Char('\'') && s.at(j) != QLatin1Char('"'))
                ++j;
            out << s.mid(i, j - i);
            i = j;
        }
    }
    return out;
}

QString unquote(const QString& t)
{
    // "'O''Brien'" gives O'Brien; a token not wrapped in matching quotes comes back as it is.
    if (t.size() >= 2 && (t.front() == QLatin1Char('\'') || t.front() == QLatin1Char('"')) && t.back() == t.front()) {
        QString inner = t.mid(1, t.size() - 2);
        return inner.replace(QString(2, t.front()), QString(t.front()));
    }
    return t;
}

bool isDdl(const QStringList& w)
{
    static const QStringList ddl = {QStringLiteral("CREATE"), QStringLiteral("ALTER"),  QStringLiteral("DROP"),
                                    QStringLiteral("RECREATE"), QStringLiteral("DECLARE"), QStringLiteral("GRANT"),
                                    QStringLiteral("REVOKE"), QStringLiteral("COMMENT")};
    if (w.isEmpty())
        return false;
    // Decided by the first word in any case, plus SET GENERATOR and SET STATISTICS; such
    // statements get their own committed transaction when autoDdl is on.
    const QString first = w.at(0).toUpper();
    if (ddl.contains(first))
        return true;
    return first == QLatin1String("SET") && w.size() > 1
           && (w.at(1).toUpper() == QLatin1String("GENERATOR") || w.at(1).toUpper() == QLatin1String("STATISTICS"));
}

void appendDpb(QByteArray& dpb, char tag, const QByteArray& value)
{
    dpb.append(tag);
    // The layout is the tag, one length byte, then the value, which is cut to 255 bytes because
    // the length has only one byte.
    dpb.append(char(qMin<qsizetype>(value.size(), 255)));
    dpb.append(value.left(255));
}

} // namespace

QList<ScriptStatement> splitScript(const QString& script)
{
    QList<ScriptStatement> out;
    QString terminator = QStringLiteral(";");
    // Anchored at both ends: only a statement that is exactly SET TERM and one further word
    // changes the terminator.
    static const QRegularExpression setTerm(QStringLiteral("^SET\\s+TERM\\s+(\\S+)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    int line = 1;
    qsizetype codeStart = -1; // first character of the current statement that is not blank or comment
    int codeLine = 0;
    qsizetype i = 0;
    // Emits nothing when only blanks and comments came since the last terminator, so ";;" or a
    // trailing comment adds no statement. After "SET TERM ^ ;" the text "SET TERM ^" is emitted
    // and later text ends at "^"; "SET TERM ; ^" turns it back.
    auto finish = [&](qsizetype end) {
        if (codeStart >= 0) {
            const QString text = script.mid(codeStart, end - codeStart).trimmed();
            out << ScriptStatement{text, codeLine};
            const QRegularExpressionMatch m = setTerm.match(text);
            if (m.hasMatch())
                terminator = m.captured(1);
        }
        codeStart = -1;
    };
    while (i < script.size()) {
        const QChar c = script.at(i);
        // Comments are tested before the terminator, so a terminator inside a comment ends
        // nothing; a comment in the middle of a statement is still kept in its text.
        if (c == QLatin1Char('\n')) {
            ++line;
            ++i;
        } else if (c == QLatin1Char('-') && i + 1 < script.size() && script.at(i + 1) == QLatin1Char('-')) {
            // The newline itself is left for the branch above to count.
            while (i < script.size() && script.at(i) != QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('/') && i + 1 < script.size() && script.at(i + 1) == QLatin1Char('*')) {
            i += 2;
            while (i < script.size() && !(script.at(i) == QLatin1Char('*') && i + 1 < script.size()
                                          && script.at(i + 1) == QLatin1Char('/'))) {
                if (script.at(i) == QLatin1Char('\n'))
                    ++line;
                ++i;
            }
            i += 2;
        } else if (startsWithAt(script, i, terminator)) {
            finish(i);
            i += terminator.size();
        } else {
            if (codeStart < 0 && !c.isSpace()) {
                codeStart = i;
                codeLine = line;
            }
            // Inside quotes the terminator and comment markers are plain text; newlines are still
            // counted so later statements keep their right lines.
            if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
                ++i;
                while (i < script.size()) {
                    if (script.at(i) == QLatin1Char('\n'))
                        ++line;
                    if (script.at(i) == c) {
                        if (i + 1 < script.size() && script.at(i + 1) == c) {
                            i += 2;
                            continue;
                        }
                        break;
                    }
                    ++i;
                }
            }
            // Steps past the closing quote, or past the plain character.
            ++i;
        }
    }
    // A last statement with no terminator is still emitted.
    finish(script.size());
    return out;
}

QString hidePassword(const QString& statement)
{
    // The value after PASSWORD is replaced by '***' at every occurrence. That value is a quoted
    // string (doubled quotes included, unterminated too) or else the next word: "PASSWORD 'p''w'"
    // gives "PASSWORD '***'".
    static const QRegularExpression re(QStringLiteral("(PASSWORD\\s+)('(?:[^']|'')*'?|\"(?:[^\"]|\"\")*\"?|\\S+)"),
                                       QRegularExpression::CaseInsensitiveOption);
    QString out = statement;
    return out.replace(re, QStringLiteral("\\1'***'"));
}

// Holds the state of one runner: the connection and its open transaction (0 when none), the
// script's settings, which run resets, and the counts it reports.
struct ScriptRunner::Impl {
    QString programFolder;
    std::function<QString(const QString&)> resolve;
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    int dialect = 1;
    QString names = QStringLiteral("WIN1252");
    bool autoDdl = true;
    int pending = 0; // statements in the open transaction
    // Statements made durable so far in this run: each autoDdl DDL statement adds one, and a
    // commit adds the pending count.
    int committed = 0;
    QString password; // of the current connection, to keep it out of error texts

    // Any character set name other than UTF8 (any case) is encoded and decoded as windows-1252.
    bool utf8() const { return names.compare(QLatin1String("UTF8"), Qt::CaseInsensitive) == 0; }

    QByteArray encode(const QString& s) const
    {
        if (utf8())
            return s.toUtf8();
        QStringEncoder e("windows-1252");
        return e.encode(s);
    }

    QString statusText(const ISC_STATUS* status) const
    {
        QStringList parts;
        char buffer[1024];
        const ISC_STATUS* p = status;
        // fb_interpret moves `p` along the status vector and fills one message per call until none
        // is left.
        while (fb_interpret(buffer, sizeof buffer, &p)) {
            QStringDecoder d(utf8() ? "UTF-8" : "windows-1252");
            parts << d.decode(QByteArray(buffer));
        }
        QString text = QStringLiteral("SQLCODE %1: ").arg(isc_sqlcode(status)) + parts.join(QLatin1Char('\n'));
        // The current password is masked wherever it appears, such as in a message that quotes the
        // connection.
        if (!password.isEmpty())
            text.replace(password, QStringLiteral("***"));
        return text;
    }

    // Throws the status as a DatabaseError when it holds an error.
    void check(const ISC_STATUS* status) const
    {
        // An error vector starts with 1 followed by a nonzero error code.
        if (status[0] == 1 && status[1] != 0)
            throw DatabaseError(statusText(status));
    }

    void startTransaction(isc_tr_handle& handle)
    {
        // Read-write, read committed with record versions, waiting on lock conflicts instead of
        // failing at once.
        static const char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version,
                                   isc_tpb_wait};
        ISC_STATUS_ARRAY status;
        isc_start_transaction(status, &handle, 1, &db, short(sizeof tpb), tpb);
        check(status);
    }

    // When the commit fails, check throws before `tr` is cleared and `pending` is moved. The
    // caller's rollback then still finds the transaction, and the failed work is not counted.
    void commit()
    {
        if (tr) {
            ISC_STATUS_ARRAY status;
            isc_commit_transaction(status, &tr);
            check(status);
            tr = 0;
        }
        committed += pending;
        pending = 0;
    }

    // Errors are ignored, and the pending statements are dropped from the count.
    void rollback()
    {
        if (tr) {
            ISC_STATUS_ARRAY status;
            isc_rollback_transaction(status, &tr);
            tr = 0;
        }
        pending = 0;
    }

    void detach()
    {
        if (db) {
            ISC_STATUS_ARRAY status;
            isc_detach_database(status, &db);
            db = 0;
        }
        password.clear();
    }

    QString databaseName(const QString& given) const
    {
        return resolveDatabaseName(given, programFolder, resolve);
    }

    void connect(const QStringList& w)
    {
        // Work of the previous connection is committed before switching, so statements before a
        // CONNECT stay even if a later one fails.
        commit();
        detach();
        if (w.size() < 2)
            throw DatabaseError(QStringLiteral("CONNECT sem o nome da base de dados"));
        const Credentials defaults = Credentials::fromSettings(programFolder);
        QString user = defaults.user, pass = defaults.password, role;
        // Options are read as word pairs after the name, so "USER 'u' PASSWORD 'p' ROLE r" sets
        // all three. An unknown key skips its pair, and missing ones keep the settings' defaults.
        for (qsizetype k = 2; k + 1 < w.size(); k += 2) {
            const QString key = w.at(k).toUpper();
            if (key == QLatin1String("USER"))
                user = unquote(w.at(k + 1));
            else if (key == QLatin1String("PASSWORD"))
                pass = unquote(w.at(k + 1));
            else if (key == QLatin1String("ROLE"))
                role = unquote(w.at(k + 1));
        }
        // Kept before attaching so an attach error never shows it.
        password = pass;
        const QString name = databaseName(unquote(w.at(1)));
        // Never beside an engine with another lock table (as every program's connection).
        if (name.startsWith(QLatin1Char('/'))) {
            const QList<qint64> foreign = lastingForeignEngines(name, engineLockFolder());
            if (!foreign.isEmpty())
                throw DatabaseError(foreignEngineMessage(name, foreign));
        }
        const QByteArray path = encode(name);
        QByteArray dpb;
        dpb.append(char(isc_dpb_version1));
        appendDpb(dpb, isc_dpb_user_name, user.toUtf8());
        appendDpb(dpb, isc_dpb_password, pass.toUtf8());
        appendDpb(dpb, isc_dpb_lc_ctype, names.toLatin1());
        if (!role.isEmpty())
            appendDpb(dpb, isc_dpb_sql_role_name, role.toUtf8());
        // The dialect goes as tag, length 1, value.
        dpb.append(char(isc_dpb_sql_dialect));
        dpb.append(char(1));
        dpb.append(char(dialect));
        ISC_STATUS_ARRAY status;
        {
            const EngineSignalsKept guarda;
            isc_attach_database(status, short(path.size()), path.constData(), &db, short(dpb.size()), dpb.constData());
        }
        // On failure the handle is reset, so later statements report no connection instead of
        // using it.
        if (status[0] == 1 && status[1] != 0) {
            db = 0;
            check(status);
        }
    }

    void createDatabase(const QString& text, const QStringList& w)
    {
        commit();
        detach();
        // The name in the statement is replaced by the resolved one.
        const qsizetype at = text.indexOf(w.at(2));
        const QString resolved = databaseName(unquote(w.at(2)));
        QString statement = text.left(at) + QLatin1Char('\'') + QString(resolved).replace(QLatin1Char('\''), QStringLiteral("''"))
                            + QLatin1Char('\'') + text.mid(at + w.at(2).size());
        // Unlike CONNECT, this looks at every word and takes the one after PASSWORD.
        for (qsizetype k = 3; k + 1 < w.size(); ++k)
            if (w.at(k).toUpper() == QLatin1String("PASSWORD"))
                password = unquote(w.at(k + 1));
        const QByteArray bytes = encode(statement);
        ISC_STATUS_ARRAY status;
        // No transaction handle is passed: CREATE DATABASE runs outside any transaction.
        isc_tr_handle none = 0;
        {
            const EngineSignalsKept guarda; // CREATE DATABASE attaches too
            isc_dsql_execute_immediate(status, &db, &none, 0, bytes.constData(), static_cast<unsigned short>(dialect),
                                       nullptr);
        }
        if (status[0] == 1 && status[1] != 0) {
            db = 0;
            check(status);
        }
    }

    void execute(const QString& text, bool ddl)
    {
        // Also reached after a failed CONNECT or CREATE DATABASE, whose handles were reset.
        if (!db)
            throw DatabaseError(QStringLiteral("Nenhuma base de dados conectada."));
        const QByteArray bytes = encode(text);
        ISC_STATUS_ARRAY status;
        if (ddl && autoDdl) {
            // Firebird cannot use a table created in the transaction still open: commit it at once.
            isc_tr_handle own = 0;
            startTransaction(own);
            isc_dsql_execute_immediate(status, &db, &own, 0, bytes.constData(), static_cast<unsigned short>(dialect),
                                       nullptr);
            // The own transaction is rolled back before the error is thrown, so nothing of it
            // stays open.
            if (status[0] == 1 && status[1] != 0) {
                ISC_STATUS_ARRAY ignored;
                isc_rollback_transaction(ignored, &own);
                check(status);
            }
            isc_commit_transaction(status, &own);
            check(status);
            // Counted as committed at once; the shared transaction, if open, is untouched.
            ++committed;
            return;
        }
        // Other statements share one transaction started on first need. It stays open until
        // COMMIT, CONNECT, CREATE DATABASE or the end of the run.
        if (!tr)
            startTransaction(tr);
        isc_dsql_execute_immediate(status, &db, &tr, 0, bytes.constData(), static_cast<unsigned short>(dialect),
                                   nullptr);
        // A failure here leaves the transaction open with its earlier statements, for run to skip
        // on or to roll back.
        check(status);
        ++pending;
    }

    void runOne(const QString& text)
    {
        const QStringList w = tokens(text);
        const QString a = w.value(0).toUpper(), b = w.value(1).toUpper();
        if (a == QLatin1String("SET") && b == QLatin1String("TERM"))
            return; // applied while splitting
        if (a == QLatin1String("SET") && b == QLatin1String("SQL") && w.value(2).toUpper() == QLatin1String("DIALECT")) {
            // Only 1 or 3 are taken: "SET SQL DIALECT 2" or a missing number (read as 0) throws.
            const int n = w.value(3).toInt();
            if (n != 1 && n != 3)
                throw DatabaseError(QStringLiteral("Dialeto SQL inválido: %1").arg(w.value(3)));
            dialect = n;
            return;
        }
        // Only with exactly one name; "SET NAMES" alone falls through to the engine.
        if (a == QLatin1String("SET") && b == QLatin1String("NAMES") && w.size() == 3) {
            names = unquote(w.at(2)).toUpper();
            return;
        }
        if (a == QLatin1String("SET") && b == QLatin1String("AUTODDL")) {
            const QString v = w.value(2).toUpper();
            // "SET AUTODDL" alone flips the setting; with a word, only ON turns it on.
            autoDdl = v.isEmpty() ? !autoDdl : v == QLatin1String("ON");
            return;
        }
        if (a == QLatin1String("CONNECT")) {
            connect(w);
            return;
        }
        // Needs a word after DATABASE or SCHEMA; without it the statement goes to the engine as
        // DDL.
        if (a == QLatin1String("CREATE") && (b == QLatin1String("DATABASE") || b == QLatin1String("SCHEMA"))
            && w.size() > 2) {
            createDatabase(text, w);
            return;
        }
        // Only bare or with WORK; "COMMIT RETAIN" and the like go to the engine.
        if ((a == QLatin1String("COMMIT") || a == QLatin1String("ROLLBACK"))
            && (w.size() == 1 || (w.size() == 2 && b == QLatin1String("WORK")))) {
            if (a == QLatin1String("COMMIT"))
                commit();
            else
                rollback();
            return;
        }
        execute(text, isDdl(w));
    }
};

// The folder and resolver are kept for the CONNECT and CREATE DATABASE names of every later run.
ScriptRunner::ScriptRunner(QString programFolder, std::function<QString(const QString&)> resolve)
    : d(std::make_unique<Impl>())
{
    d->programFolder = std::move(programFolder);
    d->resolve = std::move(resolve);
}

ScriptRunner::~ScriptRunner()
{
    // Anything left open is rolled back, never committed.
    d->rollback();
    d->detach();
}

ScriptRunner::Result ScriptRunner::run(const QString& script)
{
    Result r;
    // Every run starts from the same settings and zero counts, whatever an earlier script set.
    d->dialect = 1;
    d->names = QStringLiteral("WIN1252");
    d->autoDdl = true;
    d->committed = 0;
    d->pending = 0;
    // Each earlier return of run detached its connection, so a script needs its own CONNECT or
    // CREATE DATABASE before other statements.
    for (const ScriptStatement& s : splitScript(script)) {
        try {
            d->runOne(s.text);
            if (onStatement)
                onStatement(s, Outcome::Applied);
        } catch (const DatabaseError& e) {
            const QString shown = hidePassword(s.text);
            // onError returning true skips the statement and goes on; any open transaction keeps
            // its earlier statements.
            if (onError && onError(shown, e.message())) {
                if (onStatement)
                    onStatement(s, Outcome::Skipped);
                continue;
            }
            if (onStatement)
                onStatement(s, Outcome::Failed);
            // Uncommitted statements are lost; `committed` counts only what was made durable
            // before the failure.
            d->rollback();
            d->detach();
            r.committed = d->committed;
            // This is the line of the statement's first code, not of its terminator.
            r.failedLine = s.line;
            r.failedStatement = shown;
            r.error = e.message();
            return r;
        }
    }
    // What is still pending is committed at the end; a failure here reports the error without
    // setting a failing statement or line.
    try {
        d->commit();
    } catch (const DatabaseError& e) {
        d->rollback();
        d->detach();
        r.committed = d->committed;
        r.error = e.message();
        return r;
    }
    d->detach();
    // completed is set only after that final commit succeeds.
    r.completed = true;
    r.committed = d->committed;
    return r;
}

} // namespace tavro::db
