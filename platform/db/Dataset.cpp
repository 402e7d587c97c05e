/*
 * Runs a statement through a forward-only QSqlQuery and keeps its rows in rows_ as they are
 * fetched, with a cursor (pos_, bof_, eof_) and an edit buffer for the one pending record. Every
 * cursor move goes through checkBrowseMode, which posts a pending record first, and then through
 * setPosition, which emits the scroll events unless openAt is holding them. post and remove either
 * write at once through writeRow and deleteRow, or, with cached updates, mark rows and collect
 * deletions for applyUpdates to write in one transaction. Rows are matched in the table by the
 * original values of their key fields. A refresh asked for while a record is pending is deferred
 * through refreshWaiting_ and run from post, cancel, remove or applyUpdates.
 */
#include "platform/db/Dataset.h"

#include "platform/db/Charset.h"

#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QSqlError>
#include <QSqlRecord>
#include <algorithm>

namespace tavro::db {

namespace {

// Named placeholders of a statement, outside quoted text, in order of appearance.
QStringList placeholders(const QString& text)
{
    QStringList names;
    bool inQuote = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A quote toggles the quoted state, so ':X' inside a literal is skipped, and a doubled
        // quote inside a literal toggles twice and stays inside: "A = ':X' AND B = :Y" yields only
        // Y.
        if (c == QLatin1Char('\'')) {
            inQuote = !inQuote;
            continue;
        }
        if (inQuote || c != QLatin1Char(':'))
            continue;
        int j = i + 1;
        while (j < text.size() && (text.at(j).isLetterOrNumber() || text.at(j) == QLatin1Char('_')))
            ++j;
        // A name needs at least one character and must not start with a digit, so ":1" and a bare
        // ":" yield nothing.
        if (j > i + 1 && !text.at(i + 1).isDigit())
            names << text.mid(i + 1, j - i - 1);
        // Skips past the scanned name so its characters are not examined again.
        i = j - 1;
    }
    return names;
}

// Two nulls are equal and a null never equals a non-null; otherwise the values match by QVariant
// equality or by their text, so the integer 5 and the string "5" count as the same.
bool sameValue(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    return a == b || a.toString() == b.toString();
}

} // namespace

Dataset::Dataset(Database& db, const QString& name, QObject* parent) : QObject(parent), db_(db)
{
    setObjectName(name);
    // Each dataset registers itself with its database and is removed again by the destructor.
    db_.datasets_.push_back(this);
}

Dataset::~Dataset()
{
    std::erase(db_.datasets_, this);
}

void Dataset::setSql(const QStringList& lines)
{
    // Changing the statement closes an open dataset, dropping any pending record unwritten, so the
    // cached rows never belong to another statement.
    if (isActive())
        close();
    sql_ = lines;
}

void Dataset::addSqlLine(const QString& line)
{
    if (isActive())
        close();
    sql_ << line;
}

void Dataset::setTable(const QString& table, const QStringList& keyFields)
{
    // The table name is checked before it is joined into the SELECT text.
    if (!isIdentifier(table))
        throw DatabaseError(QStringLiteral("Nome de tabela inválido: %1").arg(table));
    setSql(QStringList{QStringLiteral("SELECT * FROM ") + table});
    setUpdateTable(table, keyFields);
}

void Dataset::setParam(const QString& name, const QVariant& value)
{
    // Names are kept upper-case, and runStatement looks placeholders up upper-cased, so
    // setParam("id") feeds ":Id".
    params_.insert(name.toUpper(), value);
}

QVariant Dataset::param(const QString& name) const
{
    return params_.value(name.toUpper());
}

void Dataset::setUpdateTable(const QString& table, const QStringList& keyFields, const QStringList& fields)
{
    // Every identifier is checked before any member changes, so a bad one throws and leaves the
    // previous settings in place.
    for (const QString& id : QStringList{table} + keyFields + fields)
        if (!isIdentifier(id))
            throw DatabaseError(QStringLiteral("Identificador inválido: %1").arg(id));
    // Upper-case to match fields_, which open stores upper-case.
    table_ = table.toUpper();
    keyFields_.clear();
    for (const QString& k : keyFields)
        keyFields_ << k.toUpper();
    updateFieldList_.clear();
    for (const QString& f : fields)
        updateFieldList_ << f.toUpper();
}

void Dataset::setGeneratorField(const QString& field, const QString& generator)
{
    if (!isIdentifier(field) || !isIdentifier(generator))
        throw DatabaseError(QStringLiteral("Identificador inválido: %1/%2").arg(field, generator));
    generatorField_ = field.toUpper();
    generator_ = generator.toUpper();
}

QString Dataset::statementText() const
{
    return sql_.join(QLatin1Char('\n'));
}

void Dataset::requireActive() const
{
    if (!isActive())
        throw DatabaseError(QStringLiteral("%1: conjunto de dados fechado").arg(objectName()));
}

void Dataset::requireEditing(const char* what) const
{
    if (state_ != DatasetState::Edit && state_ != DatasetState::Insert)
        throw DatabaseError(QStringLiteral("%1: %2 fora de edição").arg(objectName(), QLatin1String(what)));
}

void Dataset::open()
{
    // Reopening closes first, so a pending record is dropped, not posted.
    if (isActive())
        close();
    // The statement runs before any state changes; if it throws, the dataset is left closed.
    auto q = runStatement();
    fields_.clear();
    const QSqlRecord rec = q->record();
    for (int i = 0; i < rec.count(); ++i)
        fields_ << rec.fieldName(i).toUpper();
    query_ = std::move(q);
    rows_.clear();
    deleted_.clear();
    state_ = DatasetState::Browse;
    refreshWaiting_ = false;
    // Only the first row is read; later rows come in as the cursor or a caller asks for them.
    fetchOne();
    pos_ = rows_.empty() ? -1 : 0;
    // bof is always true after open; eof only when the result has no row.
    bof_ = true;
    eof_ = rows_.empty();
    emit rowsReset();
    emit afterOpen();
    // Under openAt the scroll and data events are left to openAt, which emits them once where the
    // cursor ends.
    if (movesHeld_)
        return;
    emit afterScroll();
    emit dataChange(-1);
}

std::unique_ptr<QSqlQuery> Dataset::runStatement()
{
    const QString text = statementText();
    if (text.trimmed().isEmpty())
        throw DatabaseError(QStringLiteral("%1: sem comando SQL").arg(objectName()));
    if (!db_.isOpen())
        throw DatabaseError(QStringLiteral("Sem conexão com a base de dados"));
    auto q = std::make_unique<QSqlQuery>(db_.handle());
    // Forward-only because each row is read once and kept in rows_.
    q->setForwardOnly(true);
    if (!q->prepare(text))
        throw DatabaseError(QStringLiteral("%1: %2").arg(objectName(), engineErrorText(q->lastError().text())));
    // Each placeholder is bound, in order of appearance, from params_ by its upper-case name; a
    // name with no parameter set looks up a default-constructed QVariant.
    for (const QString& ph : placeholders(text))
        q->bindValue(QLatin1Char(':') + ph, toStorage(params_.value(ph.toUpper())));
    if (!q->exec())
        throw DatabaseError(QStringLiteral("%1: %2").arg(objectName(), engineErrorText(q->lastError().text())));
    return q;
}

void Dataset::execSql()
{
    // The returned query is destroyed at once; rows, cursor and state are untouched.
    runStatement();
}

void Dataset::close()
{
    // Closing never posts: a pending record is discarded together with the rows.
    if (!isActive())
        return;
    query_.reset();
    rows_.clear();
    deleted_.clear();
    fields_.clear();
    pos_ = -1;
    bof_ = eof_ = true;
    state_ = DatasetState::Inactive;
    refreshWaiting_ = false;
    emit rowsReset();
    emit afterClose();
}

bool Dataset::fetchOne()
{
    if (!query_)
        return false;
    // At the end of the result query_ becomes null, so canFetchMore turns false and later calls
    // return false at once.
    if (!query_->next()) {
        query_.reset(); // ends the read and releases its transaction
        return false;
    }
    Row row;
    row.values.reserve(fields_.size());
    for (int i = 0; i < fields_.size(); ++i)
        row.values << query_->value(i);
    // original keeps the fetched values; keyValues reads the key from it, so a row whose key is
    // edited is still found by its stored key.
    row.original = row.values;
    rows_.push_back(std::move(row));
    const int n = static_cast<int>(rows_.size()) - 1;
    // One new row, so first and last are the same index.
    emit rowsFetched(n, n);
    return true;
}

int Dataset::fetchMore(int count)
{
    // Returns how many rows were actually read: fewer than count when the result ends, none when
    // count is zero or less.
    int got = 0;
    while (got < count && fetchOne())
        ++got;
    return got;
}

void Dataset::fetchAll()
{
    while (fetchOne()) {
    }
}

void Dataset::refresh()
{
    requireActive();
    // A pending record is never posted here: the refresh is marked waiting and runs from
    // runWaitingRefresh.
    if (editing()) {
        refreshWaiting_ = true;
        return;
    }
    // The cursor is restored by key only with exactly one key field present in the result and a
    // current row. E.g. key ID, pos_ 3 holding ID 42: after reopening, ID 42 is located; failing
    // that, row 3 is tried, else the cursor stays on the first row.
    const int col = keyFields_.size() == 1 && pos_ >= 0 ? fieldIndex(keyFields_.first()) : -1;
    openAt(col >= 0 ? keyFields_.first() : QString(), col >= 0 ? rows_[pos_].values[col] : QVariant(), pos_);
}

void Dataset::openAt(const QString& field, const QVariant& value, int row)
{
    {
        // The first row the new read stands on, and any row on the way to the one it ends on,
        // are no moves of the cursor: whoever follows it sees one, where it ends.
        const QScopedValueRollback<bool> quieto(movesHeld_, true);
        open();
        // Locate is tried only with a valid value and a field name; the row fallback is used only
        // for row > 0, since open already stands on row 0.
        if (!(value.isValid() && !field.isEmpty() && locate(field, value)) && row > 0)
            moveTo(row);
    }
    // Reached only when open and the moves did not throw; the rollback has already cleared
    // movesHeld_.
    emit afterScroll();
    emit dataChange(-1);
}

void Dataset::runWaitingRefresh()
{
    // Cached changes not yet applied would be lost by the new read: the refresh waits for them too.
    if (refreshWaiting_ && state_ == DatasetState::Browse && !(cached_ && hasPendingUpdates()))
        refresh();
}

void Dataset::checkBrowseMode()
{
    requireActive();
    // A refused post throws here, so the move that called this never happens.
    if (state_ != DatasetState::Browse)
        post();
}

void Dataset::setPosition(int row)
{
    pos_ = row;
    // While openAt holds moves only pos_ changes; openAt emits the events once at the end.
    if (movesHeld_)
        return;
    emit afterScroll();
    emit dataChange(-1);
}

void Dataset::first()
{
    checkBrowseMode();
    bof_ = true;
    eof_ = rows_.empty();
    // On an empty dataset the position becomes -1 and eof stays true.
    setPosition(rows_.empty() ? -1 : 0);
}

void Dataset::next()
{
    checkBrowseMode();
    // Uses an already fetched row when there is one, else reads one more from the query.
    if (pos_ + 1 < static_cast<int>(rows_.size()) || fetchOne()) {
        bof_ = false;
        eof_ = false;
        setPosition(pos_ + 1);
    } else {
        // At the end the position and bof stay as they were and no event is emitted.
        eof_ = true;
    }
}

void Dataset::prior()
{
    checkBrowseMode();
    if (pos_ > 0) {
        bof_ = false;
        eof_ = false;
        setPosition(pos_ - 1);
    } else {
        // At the first row only bof is set; no event is emitted.
        bof_ = true;
    }
}

void Dataset::last()
{
    checkBrowseMode();
    // Reads every remaining row so the real last row is reached; on an empty result the position
    // is -1 with bof and eof true.
    fetchAll();
    eof_ = true;
    bof_ = rows_.empty();
    setPosition(static_cast<int>(rows_.size()) - 1);
}

bool Dataset::moveTo(int row)
{
    // Checked before checkBrowseMode so stepping onto the current record neither posts nor emits
    // anything.
    if (row == pos_ && row >= 0 && isActive())
        return true; // no move: a pending record stays pending
    checkBrowseMode();
    // Reads rows until the target exists or the query ends.
    while (row >= static_cast<int>(rows_.size()) && fetchOne()) {
    }
    // A row out of range returns false with the position unchanged, though a pending record was
    // already posted above.
    if (row < 0 || row >= static_cast<int>(rows_.size()))
        return false;
    bof_ = false;
    eof_ = false;
    if (row != pos_)
        setPosition(row);
    return true;
}

void Dataset::moveBy(int delta)
{
    // Steps one row at a time, so every step posts and emits like next or prior; steps past either
    // end only set eof or bof.
    for (int i = 0; i < delta; ++i)
        next();
    for (int i = 0; i > delta; --i)
        prior();
}

bool Dataset::isEmpty() const
{
    return rows_.empty();
}

int Dataset::recordCount()
{
    if (!isActive())
        return 0;
    // Every remaining row is read first; cached inserts are counted and cached deletions are not,
    // since rows_ holds the former and not the latter.
    fetchAll();
    return static_cast<int>(rows_.size());
}

bool Dataset::locate(const QString& field, const QVariant& value, LocateOptions options)
{
    checkBrowseMode();
    const int col = fieldIndex(field);
    if (col < 0)
        throw DatabaseError(QStringLiteral("%1: campo desconhecido %2").arg(objectName(), field));
    const bool textual = value.typeId() == QMetaType::QString;
    const Qt::CaseSensitivity cs = options.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    // Searches from the first row, reading more as needed, so a value that is absent reads the
    // whole result; the position stays put when nothing matches.
    for (int i = 0;; ++i) {
        if (i >= static_cast<int>(rows_.size()) && !fetchOne())
            return false;
        const QVariant& v = rows_[i].values[col];
        bool match;
        if (textual) {
            const QString s = v.toString();
            const QString want = value.toString();
            // Text is compared whole, or as a prefix with partialKey, and case-insensitively on
            // request: "sil" finds "Silva" only with both options.
            match = options.partialKey ? s.startsWith(want, cs) : s.compare(want, cs) == 0;
        } else if (value.canConvert<double>() && v.canConvert<double>() && !v.isNull() && !value.isNull()
                   && value.typeId() != QMetaType::QDateTime && value.typeId() != QMetaType::QDate) {
            // Non-null numbers other than dates are compared as doubles, so the integer 7 matches
            // 7.0.
            match = v.toDouble() == value.toDouble();
        } else {
            match = sameValue(v, value);
        }
        if (match) {
            bof_ = false;
            eof_ = false;
            setPosition(i);
            return true;
        }
    }
}

int Dataset::fieldIndex(const QString& field) const
{
    // Asked for at every field read: a plain ASCII name is matched letter by letter without
    // building its upper-case copy (field names are kept upper-case).
    bool ascii = true;
    for (QChar c : field)
        ascii = ascii && c.unicode() < 0x80;
    if (!ascii)
        return fields_.indexOf(field.toUpper());
    for (int i = 0; i < fields_.size(); ++i) {
        const QString& f = fields_[i];
        if (f.size() != field.size())
            continue;
        bool same = true;
        for (qsizetype k = 0; same && k < f.size(); ++k) {
            const char16_t a = field[k].unicode();
            // Only a to z are upper-cased, by subtracting 32: "Nome" matches "NOME"; digits and
            // underscores compare unchanged.
            same = f[k].unicode() == (a >= u'a' && a <= u'z' ? char16_t(a - 32) : a);
        }
        if (same)
            return i;
    }
    return -1;
}

QVariant Dataset::value(const QString& field) const
{
    const int col = fieldIndex(field);
    if (col < 0)
        throw DatabaseError(QStringLiteral("%1: campo desconhecido %2").arg(objectName(), field));
    // While a record is pending, reads see the edit buffer, not the stored row.
    if (state_ == DatasetState::Edit || state_ == DatasetState::Insert)
        return editBuffer_.values[col];
    // No current row gives an invalid QVariant rather than an error; an unknown field does throw.
    if (pos_ < 0)
        return {};
    return rows_[pos_].values[col];
}

QVariant Dataset::valueAt(int row, int column) const
{
    if (row < 0 || row >= static_cast<int>(rows_.size()) || column < 0 || column >= fields_.size())
        return {};
    // The current row shows the edit buffer while editing, so a grid shows what was typed before
    // it is posted.
    if (row == pos_ && (state_ == DatasetState::Edit || state_ == DatasetState::Insert))
        return editBuffer_.values[column];
    return rows_[row].values[column];
}

QString Dataset::asString(const QString& field) const
{
    const QVariant v = value(field);
    // A null value yields a null QString, not the text of the variant.
    return v.isNull() ? QString() : v.toString();
}

int Dataset::asInteger(const QString& field) const
{
    return value(field).toInt();
}

double Dataset::asFloat(const QString& field) const
{
    return value(field).toDouble();
}

QDateTime Dataset::asDateTime(const QString& field) const
{
    return value(field).toDateTime();
}

bool Dataset::isNull(const QString& field) const
{
    return value(field).isNull();
}

void Dataset::setValue(const QString& field, const QVariant& value)
{
    requireEditing("alteração de campo");
    const int col = fieldIndex(field);
    if (col < 0)
        throw DatabaseError(QStringLiteral("%1: campo desconhecido %2").arg(objectName(), field));
    editBuffer_.values[col] = value;
    // Each change grows revision_ and reports its column to dataChange.
    ++revision_;
    emit dataChange(col);
}

void Dataset::edit()
{
    requireActive();
    // Already editing or inserting: nothing changes and no error is raised.
    if (state_ != DatasetState::Browse)
        return;
    if (pos_ < 0)
        throw DatabaseError(QStringLiteral("%1: nenhum registro para editar").arg(objectName()));
    // The buffer copies the whole row, status and original included.
    editBuffer_ = rows_[pos_];
    state_ = DatasetState::Edit;
    ++revision_;
}

void Dataset::insert()
{
    checkBrowseMode();
    // The new row goes at the current position, or at 0 on an empty dataset; rows below shift
    // down.
    startRecord(std::max(pos_, 0));
}

void Dataset::append()
{
    checkBrowseMode();
    // Every row is read first, so the new row goes after the real last row, not after the last
    // fetched one.
    fetchAll();
    eof_ = false;
    startRecord(static_cast<int>(rows_.size()));
}

void Dataset::startRecord(int at)
{
    Row row;
    for (int i = 0; i < fields_.size(); ++i)
        row.values << QVariant();
    row.status = RowStatus::Inserted;
    // The generator value is taken when the record starts, so a cancelled insert has still asked
    // the database for it.
    if (!generatorField_.isEmpty() && fieldIndex(generatorField_) >= 0)
        row.values[fieldIndex(generatorField_)] = db_.generatorValue(generator_);
    // The row is placed in rows_ at once, all fields null, so the grid shows it; cancel removes it
    // again.
    rows_.insert(rows_.begin() + at, row);
    editBuffer_ = row;
    insertedAt_ = at;
    pos_ = at;
    state_ = DatasetState::Insert;
    ++revision_;
    emit rowInserted(at);
    emit afterInsert();
    emit dataChange(-1);
}

void Dataset::post()
{
    if (state_ != DatasetState::Edit && state_ != DatasetState::Insert)
        return;
    // beforePost may change the record or throw; a throw leaves the record in edit or insert.
    if (beforePost)
        beforePost(*this);
    // Text the database cannot hold is refused here, naming the field; the record stays in edit.
    requireStorableRecord(*this);
    Row row = editBuffer_;
    const Row& stored = rows_[pos_];
    // A row still marked Inserted, a cached insert edited again, stays Inserted so applyUpdates
    // inserts it instead of updating a row the table does not have.
    if (state_ == DatasetState::Insert || stored.status == RowStatus::Inserted)
        row.status = RowStatus::Inserted;
    else
        row.status = RowStatus::Modified;
    if (!cached_) {
        // A refused write throws before rows_ changes, so the record stays pending with what was
        // typed.
        writeRow(row);
        // After a direct write the written values become the original, so a later update finds the
        // row by its new key.
        row.original = row.values;
        row.status = RowStatus::Unchanged;
    }
    rows_[pos_] = row;
    state_ = DatasetState::Browse;
    ++revision_;
    emit rowChanged(pos_);
    emit afterPost();
    emit dataChange(-1);
    runWaitingRefresh();
}

bool Dataset::isModified() const
{
    // Compares the buffer with the stored row: a posted change followed by edit reports no change
    // until something else is typed.
    if (!editing() || pos_ < 0)
        return false;
    const QVariantList& before = rows_[pos_].values;
    for (int i = 0; i < editBuffer_.values.size(); ++i)
        if (!sameValue(editBuffer_.values[i], before.value(i)))
            return true;
    return false;
}

void Dataset::cancel()
{
    ++revision_;
    // A cancelled insert removes its row; the cursor stays at that index, or the new last row, or
    // -1 when none is left.
    if (state_ == DatasetState::Insert) {
        const int at = pos_;
        rows_.erase(rows_.begin() + at);
        state_ = DatasetState::Browse;
        emit rowRemoved(at);
        pos_ = std::min(at, static_cast<int>(rows_.size()) - 1);
        emit afterScroll();
        emit dataChange(-1);
    } else if (state_ == DatasetState::Edit) {
        // rows_ is never changed during an edit, so dropping the buffer restores the stored
        // values.
        state_ = DatasetState::Browse;
        emit rowChanged(pos_);
        emit dataChange(-1);
    }
    runWaitingRefresh();
}

void Dataset::remove()
{
    requireActive();
    if (state_ == DatasetState::Insert) {
        cancel();
        return;
    }
    if (state_ == DatasetState::Edit) {
        // The edit is dropped with the row; a waiting refresh runs after the delete.
        state_ = DatasetState::Browse;
        emit rowChanged(pos_);
    }
    // Throws on an empty dataset, after any edit state has already been dropped.
    if (pos_ < 0)
        throw DatabaseError(QStringLiteral("%1: nenhum registro para excluir").arg(objectName()));
    const Row row = rows_[pos_];
    if (!cached_) {
        // A row marked Inserted never reached the table, so there is nothing there to delete.
        if (row.status != RowStatus::Inserted)
            deleteRow(row);
    } else if (row.status != RowStatus::Inserted) {
        // Kept with its original values so applyUpdates can delete it by its stored key.
        deleted_.push_back(row);
    }
    const int at = pos_;
    rows_.erase(rows_.begin() + at);
    emit rowRemoved(at);
    // Deleting the last fetched row reads one more, so the cursor lands on the next real row
    // instead of stepping back: with 3 fetched rows and row 2 deleted, pos_ stays 2 if another row
    // exists, else becomes 1.
    if (at >= static_cast<int>(rows_.size()))
        fetchOne();
    pos_ = std::min(at, static_cast<int>(rows_.size()) - 1);
    eof_ = rows_.empty();
    bof_ = rows_.empty() || pos_ == 0;
    emit afterDelete();
    emit afterScroll();
    emit dataChange(-1);
    runWaitingRefresh();
}

bool Dataset::hasPendingUpdates() const
{
    if (!deleted_.empty())
        return true;
    return std::any_of(rows_.begin(), rows_.end(), [](const Row& r) { return r.status != RowStatus::Unchanged; });
}

void Dataset::applyUpdates()
{
    // A refused post throws here, before anything is written.
    if (state_ == DatasetState::Edit || state_ == DatasetState::Insert)
        post();
    if (!hasPendingUpdates())
        return;
    {
        // Deletions run first, then inserts and updates in row order; any failure throws out
        // before the commit and before statuses are reset, so the changes stay marked as pending.
        Transaction t(db_);
        for (const Row& r : deleted_)
            deleteRow(r);
        // Every changed row of one kind is the same statement: prepared once, run per row (a
        // rescan stores a whole block of measured rows in one go).
        QSqlQuery inserts(db_.handle()), updates(db_.handle());
        bool insertsReady = false, updatesReady = false;
        for (const Row& r : rows_) {
            if (r.status == RowStatus::Unchanged)
                continue;
            bool& ready = r.status == RowStatus::Inserted ? insertsReady : updatesReady;
            // Each kind is prepared on its first row and only bound afterwards: 100 modified rows
            // prepare UPDATE once and run it 100 times.
            writeRow(r, r.status == RowStatus::Inserted ? inserts : updates, ready);
            ready = true;
        }
        t.commit();
    }
    deleted_.clear();
    // After the commit the written values become the originals, so later updates match the new
    // keys.
    for (Row& r : rows_) {
        r.original = r.values;
        r.status = RowStatus::Unchanged;
    }
    runWaitingRefresh();
}

void Dataset::cancelUpdates()
{
    // A pending record is cancelled first.
    if (state_ != DatasetState::Browse)
        cancel();
    deleted_.clear();
    for (std::size_t i = 0; i < rows_.size();) {
        if (rows_[i].status == RowStatus::Inserted) {
            // The index is not advanced after an erase, so the row that moved into place is
            // checked next.
            rows_.erase(rows_.begin() + static_cast<long>(i));
            emit rowRemoved(static_cast<int>(i));
            continue;
        }
        // Changed rows get back their fetched values; clearing deleted_ means those deletions are
        // never written.
        rows_[i].values = rows_[i].original;
        rows_[i].status = RowStatus::Unchanged;
        ++i;
    }
    pos_ = std::min(pos_, static_cast<int>(rows_.size()) - 1);
    emit rowsReset();
}

QStringList Dataset::updateFields() const
{
    // With no list every result field; otherwise the listed fields in list order, skipping any the
    // result lacks.
    if (updateFieldList_.isEmpty())
        return fields_;
    QStringList out;
    for (const QString& f : updateFieldList_)
        if (fields_.contains(f))
            out << f;
    return out;
}

QVariantList Dataset::keyValues(const Row& row) const
{
    QVariantList out;
    for (const QString& k : keyFields_) {
        const int col = fieldIndex(k);
        // Keys come from original, so a row whose key was edited is still found by its stored key.
        out << (col >= 0 ? row.original.value(col) : QVariant());
    }
    return out;
}

void Dataset::writeRow(const Row& row)
{
    QSqlQuery q(db_.handle());
    writeRow(row, q, false);
}

// Values are bound by position: the fields of updateFields, then for updates the old key values.
// E.g. fields ID, NOME with key ID gives "UPDATE T SET ID = ?, NOME = ? WHERE ID = ?", bound to
// the new ID, the new NOME and the old ID.
void Dataset::writeRow(const Row& row, QSqlQuery& q, bool prepared)
{
    if (table_.isEmpty())
        throw DatabaseError(QStringLiteral("%1: somente leitura").arg(objectName()));
    const QStringList fields = updateFields();
    // With prepared set only binding and execution happen; the query must have been prepared for
    // the same kind of row and the same field list.
    if (!prepared) {
        QString sql;
        if (row.status == RowStatus::Inserted) {
            QStringList marks;
            for (int i = 0; i < fields.size(); ++i)
                marks << QStringLiteral("?");
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(table_, fields.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        } else {
            if (keyFields_.isEmpty())
                throw DatabaseError(QStringLiteral("%1: tabela sem chave").arg(objectName()));
            QStringList sets, where;
            for (const QString& f : fields)
                sets << f + QStringLiteral(" = ?");
            for (const QString& k : keyFields_)
                where << k + QStringLiteral(" = ?");
            sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                      .arg(table_, sets.join(QStringLiteral(", ")), where.join(QStringLiteral(" AND ")));
        }
        if (!q.prepare(sql))
            throw DatabaseError(QStringLiteral("%1: %2").arg(objectName(), engineErrorText(q.lastError().text())));
    }
    int n = 0;
    for (const QString& f : fields)
        q.bindValue(n++, toStorage(row.values[fieldIndex(f)]));
    if (row.status != RowStatus::Inserted)
        for (const QVariant& k : keyValues(row))
            q.bindValue(n++, k);
    if (!q.exec())
        throw DatabaseError(QStringLiteral("%1: %2").arg(objectName(), engineErrorText(q.lastError().text())));
}

void Dataset::deleteRow(const Row& row)
{
    // Deleting needs both a table and key fields, since rows are found only by their key.
    if (table_.isEmpty() || keyFields_.isEmpty())
        throw DatabaseError(QStringLiteral("%1: somente leitura").arg(objectName()));
    QStringList where;
    for (const QString& k : keyFields_)
        where << k + QStringLiteral(" = ?");
    QSqlQuery q(db_.handle());
    if (!q.prepare(QStringLiteral("DELETE FROM %1 WHERE %2").arg(table_, where.join(QStringLiteral(" AND ")))))
        throw DatabaseError(engineErrorText(q.lastError().text()));
    int n = 0;
    for (const QVariant& k : keyValues(row))
        q.bindValue(n++, k);
    if (!q.exec())
        throw DatabaseError(QStringLiteral("%1: %2").arg(objectName(), engineErrorText(q.lastError().text())));
}

} // namespace tavro::db
