#pragma once
// A query or table with a current record, in the manner the programs use their datasets:
// SQL kept as lines, named parameters, open/close/refresh, a cursor with bof/eof, locate,
// edit/insert/append/post/cancel/delete, optional cached updates applied by key and committed
// at once, a generator-filled key field, and the events the programs hang their logic on.
// Rows are fetched lazily: opening a query over a large table reads only what is asked for.
//
// Editing contract (every program and the grid rely on it):
// - A record in edit or insert is posted only by post(), or by a move of the cursor to another
//   record (next, moveTo, locate ..., as the forms expect). Moving to the record the cursor is
//   already on is no move and posts nothing.
// - refresh() never posts: while a record is pending it waits, and runs once that record is
//   posted or cancelled (a timer, a minute task or another window's refresh cannot write a
//   half-typed row).
// - A refused post (beforePost throws, or the database refuses the row) throws and leaves the
//   record in edit or insert with what was typed; cancel() puts back the stored values (an
//   inserted record goes away). close() and open() drop a pending record unwritten.
// GUI thread only, like the connection it reads through.
#include "platform/db/Database.h"

#include <QDateTime>
#include <QObject>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace tavro::db {

enum class DatasetState { Inactive, Browse, Edit, Insert };

struct LocateOptions {
    bool caseInsensitive = false;
    bool partialKey = false;
};

class Dataset : public QObject {
    Q_OBJECT
public:
    explicit Dataset(Database& db, const QString& name = {}, QObject* parent = nullptr);
    ~Dataset() override;

    Database& database() const { return db_; }
    QString name() const { return objectName(); }

    // --- statement -------------------------------------------------------------------
    void setSql(const QStringList& lines);
    void setSql(const QString& text) { setSql(QStringList{text}); }
    void addSqlLine(const QString& line);
    void clearSql() { setSql(QStringList{}); }
    QStringList sql() const { return sql_; }
    // A table dataset: "SELECT * FROM table", written back by its key fields.
    void setTable(const QString& table, const QStringList& keyFields);
    void setParam(const QString& name, const QVariant& value);
    QVariant param(const QString& name) const;
    void clearParams() { params_.clear(); }
    QVariantMap params() const { return params_; }

    // --- writing back ----------------------------------------------------------------
    // Rows are written to `table`, located by the old values of `keyFields`. With no
    // `fields`, every field of the result is written.
    void setUpdateTable(const QString& table, const QStringList& keyFields, const QStringList& fields = {});
    QString updateTable() const { return table_; }
    QStringList keyFields() const { return keyFields_; }
    // Cached: post and delete keep the change until applyUpdates(). Not cached: written at once.
    void setCachedUpdates(bool cached) { cached_ = cached; }
    bool cachedUpdates() const { return cached_; }
    // The key field takes the generator's next value when a new record is started.
    void setGeneratorField(const QString& field, const QString& generator);
    void applyUpdates();
    bool hasPendingUpdates() const;
    void cancelUpdates();

    // --- life cycle ------------------------------------------------------------------
    void open();
    // Runs a statement that returns no rows (insert, update, delete) with the parameters set.
    void execSql();
    void close();
    bool isActive() const { return state_ != DatasetState::Inactive; }
    // Runs the statement again and puts the cursor back on the same key when it still exists.
    // With a record pending it waits for that record's post or cancel (see above).
    void refresh();
    // Opens the statement as set now (running it again when open; a pending record is dropped)
    // and stands on the first record whose `field` holds `value`, else on row `row` when there
    // is one, else on the first. The cursor's events come once, where it ends: the rows on the
    // way are no moves (a list whose moves load what they stand on loads nothing else).
    void openAt(const QString& field, const QVariant& value, int row = 0);
    bool refreshWaiting() const { return refreshWaiting_; }
    void fetchAll();
    bool canFetchMore() const { return query_ != nullptr; }
    int fetchMore(int count);

    // --- cursor ----------------------------------------------------------------------
    void first();
    void next();
    void prior();
    void last();
    bool moveTo(int row);
    void moveBy(int delta);
    bool bof() const { return bof_; }
    bool eof() const { return eof_; }
    bool isEmpty() const;
    int recNo() const { return pos_; }        // 0-based; -1 when empty
    int fetchedCount() const { return static_cast<int>(rows_.size()); }
    int recordCount();                        // fetches every row
    bool locate(const QString& field, const QVariant& value, LocateOptions options = {});

    // --- fields ----------------------------------------------------------------------
    QStringList fieldNames() const { return fields_; }
    int fieldIndex(const QString& field) const;
    bool hasField(const QString& field) const { return fieldIndex(field) >= 0; }
    QVariant value(const QString& field) const;
    QVariant valueAt(int row, int column) const;
    QString asString(const QString& field) const;
    int asInteger(const QString& field) const;
    double asFloat(const QString& field) const;
    QDateTime asDateTime(const QString& field) const;
    bool isNull(const QString& field) const;
    void setValue(const QString& field, const QVariant& value);

    // --- editing ---------------------------------------------------------------------
    DatasetState state() const { return state_; }
    bool editing() const { return state_ == DatasetState::Edit || state_ == DatasetState::Insert; }
    // Whether the pending record differs from what it was when edit or insert began.
    bool isModified() const;
    // Grows with every change of the pending record and every start or end of one: two reads
    // of the same value saw the same record with nothing typed between them.
    quint64 revision() const { return revision_; }
    // Whether rows can be written back (an update table is set).
    bool canModify() const { return !table_.isEmpty(); }
    void edit();
    void insert();
    void append();
    void post();
    void cancel();
    void remove();

    // Runs before a record is written; may change the record or throw to refuse it.
    std::function<void(Dataset&)> beforePost;

signals:
    void afterOpen();
    void afterClose();
    void afterScroll();
    void afterInsert();
    void afterPost();
    void afterDelete();
    void dataChange(int column);             // -1: the whole record or the position changed
    // for the grid model
    void rowsReset();
    void rowsFetched(int first, int last);
    void rowInserted(int row);
    void rowRemoved(int row);
    void rowChanged(int row);

private:
    enum class RowStatus { Unchanged, Modified, Inserted };
    struct Row {
        QVariantList values;
        QVariantList original;
        RowStatus status = RowStatus::Unchanged;
    };

    QString statementText() const;
    void requireActive() const;
    void requireEditing(const char* what) const;
    // Posts a pending edit before the cursor moves, as the forms expect.
    void checkBrowseMode();
    // A refresh that waited for the pending record runs once nothing is left to write.
    void runWaitingRefresh();
    void startRecord(int at);
    std::unique_ptr<QSqlQuery> runStatement();
    bool fetchOne();
    void setPosition(int row);
    void writeRow(const Row& row);
    // With `q` already prepared for this kind of row (`prepared`), only binds and runs it.
    void writeRow(const Row& row, QSqlQuery& q, bool prepared);
    void deleteRow(const Row& row);
    QVariantList keyValues(const Row& row) const;
    QStringList updateFields() const;

    Database& db_;
    QStringList sql_;
    QVariantMap params_;
    QString table_;
    QStringList keyFields_;
    QStringList updateFieldList_;
    bool cached_ = false;
    QString generatorField_;
    QString generator_;

    std::unique_ptr<QSqlQuery> query_;
    QStringList fields_;
    std::vector<Row> rows_;
    std::vector<Row> deleted_;
    int pos_ = -1;
    bool bof_ = true;
    bool eof_ = true;
    DatasetState state_ = DatasetState::Inactive;
    Row editBuffer_;
    int insertedAt_ = -1;
    bool refreshWaiting_ = false;
    bool movesHeld_ = false; // openAt on its way: the cursor's events wait
    quint64 revision_ = 0;
};

} // namespace tavro::db
