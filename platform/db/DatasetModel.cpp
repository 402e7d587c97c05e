/*
 * Adapts a Dataset to a Qt table model. The constructor turns the dataset's row signals into the
 * model's insert, remove, reset and dataChanged notices, and `shown_` counts the fetched rows the
 * views have been told of. Edits from a view go through setData and insertRows into the dataset
 * and end in post. Any DatabaseError they raise goes to refuse, which queues a single
 * announcement. Views are found lazily: connectNotify queues linkViews, which ties each matching
 * selection model to the cursor in both directions. `changingRows_`, raised by a RowChange around
 * every row change, stops view moves made during those changes from reaching the cursor.
 */
#include "platform/db/DatasetModel.h"

#include "platform/db/Charset.h"

#include <QMetaMethod>

#include <algorithm>

namespace tavro::db {

namespace {

// Counts a change of the model's rows for its duration.
class RowChange {
public:
    // Each guard adds one and takes it back when it dies, so nested guards keep the count right;
    // the counter must outlive the guard.
    explicit RowChange(int& count) : count_(count) { ++count_; }
    ~RowChange() { --count_; }
    RowChange(const RowChange&) = delete;
    RowChange& operator=(const RowChange&) = delete;

private:
    int& count_;
};

} // namespace

DatasetModel::DatasetModel(Dataset& dataset, QObject* parent) : QAbstractTableModel(parent), ds_(dataset)
{
    connect(&ds_, &Dataset::rowsReset, this, &DatasetModel::resetFromDataset);
    // The first fetched row is ignored and the insert starts at `shown_`. For example, with
    // `shown_` 64 and last 127, rows 64..127 are announced and `shown_` becomes 128; a last below
    // `shown_` is already shown.
    connect(&ds_, &Dataset::rowsFetched, this, [this](int, int last) {
        if (last < shown_)
            return;
        const RowChange change(changingRows_);
        beginInsertRows({}, shown_, last);
        shown_ = last + 1;
        endInsertRows();
    });
    connect(&ds_, &Dataset::rowInserted, this, [this](int row) {
        {
            // The guard's scope closes before currentRowChanged, so the row change is over when
            // the views are told.
            const RowChange change(changingRows_);
            beginInsertRows({}, row, row);
            ++shown_;
            endInsertRows();
        }
        // The cursor stands on the new record: the view marks the row being typed.
        if (ds_.recNo() == row)
            emit currentRowChanged(row);
    });
    connect(&ds_, &Dataset::rowRemoved, this, [this](int row) {
        const RowChange change(changingRows_);
        beginRemoveRows({}, row, row);
        --shown_;
        endRemoveRows();
    });
    connect(&ds_, &Dataset::rowChanged, this, [this](int row) {
        // A changed record refreshes every column of its row.
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
    connect(&ds_, &Dataset::dataChange, this, [this](int column) {
        // Only the cursor's row is refreshed, and nothing happens with no current record or a
        // negative column.
        const int row = ds_.recNo();
        if (row < 0)
            return;
        if (column >= 0)
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
    connect(&ds_, &Dataset::afterScroll, this, [this] { emit currentRowChanged(ds_.recNo()); });
    // Picks up the fields and fetched rows of a dataset that is already open.
    resetFromDataset();
}

void DatasetModel::resetFromDataset()
{
    const RowChange change(changingRows_);
    beginResetModel();
    // Closed, the dataset has no fields: its columns stay for the next open.
    if (ds_.isActive())
        fields_ = ds_.fieldNames();
    // A closed dataset still resets the rows, so a close empties the grid under the kept columns.
    shown_ = ds_.fetchedCount();
    endResetModel();
}

void DatasetModel::connectNotify(const QMetaMethod&)
{
    // Many connections made while a view takes the model become one queued linkViews. The flag is
    // cleared before the call, so a later connection can queue again.
    if (linkQueued_)
        return;
    linkQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            linkQueued_ = false;
            linkViews();
        },
        Qt::QueuedConnection);
}

void DatasetModel::linkViews()
{
    // The views lie in the tree of objects the model's parent belongs to (its window).
    QObject* root = parent();
    if (!root)
        return;
    while (root->parent())
        root = root->parent();
    // Entries whose selection model was destroyed are null and are dropped before the duplicate
    // check.
    linked_.removeAll(nullptr);
    for (QItemSelectionModel* selection : root->findChildren<QItemSelectionModel*>()) {
        const QObject* view = selection->parent();
        // QHeaderView is itself an item view, so headers are skipped along with views that set
        // KeepsCursorProperty.
        if (selection->model() != this || linked_.contains(selection) || !view || !view->inherits("QAbstractItemView")
            || view->inherits("QHeaderView") || view->property(KeepsCursorProperty).toBool())
            continue;
        linked_ << selection;
        // View to cursor: a row the view makes current moves the dataset.
        connect(selection, &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
            if (current.isValid())
                setCurrentRow(current.row());
        });
        const QPointer<QItemSelectionModel> s(selection);
        // Cursor to view: a deleted selection, a row outside the shown rows, or a row already
        // current does nothing. Otherwise the row is selected whole, keeping the current column (0
        // when none).
        const auto mark = [this, s](int row) {
            if (!s || row < 0 || row >= shown_ || s->currentIndex().row() == row)
                return;
            s->setCurrentIndex(index(row, std::max(s->currentIndex().column(), 0)),
                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        };
        connect(this, &DatasetModel::currentRowChanged, selection, mark);
        // Marks the current record at once, without waiting for a cursor move.
        mark(ds_.recNo());
    }
}

void DatasetModel::setColumns(const QStringList& fields)
{
    const RowChange change(changingRows_);
    beginResetModel();
    columns_.clear();
    // Names are upper-cased, like the keys of `labels_` and `alignments_`.
    for (const QString& f : fields)
        columns_ << f.toUpper();
    endResetModel();
}

void DatasetModel::setDisplayLabel(const QString& field, const QString& label)
{
    labels_.insert(field.toUpper(), label);
    setFieldLabel(ds_, field, label); // a refused post names the field by the grid's title
}

QString DatasetModel::fieldAt(int column) const
{
    // A column out of range gives an empty name, the same as an unbound column.
    return fields().value(column);
}

int DatasetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : shown_;
}

int DatasetModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return int(fields().size());
}

QVariant DatasetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::TextAlignmentRole) {
        const auto a = alignments_.constFind(fieldAt(index.column()).toUpper());
        return a == alignments_.constEnd() ? QVariant() : QVariant(int(*a));
    }
    if ((role != Qt::DisplayRole && role != Qt::EditRole) || fieldAt(index.column()).isEmpty())
        return {};
    const int col = ds_.fieldIndex(fieldAt(index.column()));
    const QVariant v = ds_.valueAt(index.row(), col);
    if (role == Qt::DisplayRole && v.typeId() == QMetaType::QDateTime) {
        const QDateTime dt = v.toDateTime();
        // A value at midnight shows the date alone; any other time adds HH:mm:ss.
        return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd/MM/yyyy"))
                                        : dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    return v;
}

bool DatasetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (readOnly_ || !index.isValid() || role != Qt::EditRole)
        return false;
    try {
        // The cursor moves to the edited row first; post is outside the try because it reports its
        // own refusal.
        if (!ds_.moveTo(index.row()))
            return false;
        ds_.edit();
        ds_.setValue(fieldAt(index.column()), value);
    } catch (const DatabaseError& e) {
        refuse(e.message());
        return false;
    }
    post();
    return true; // the value is in the record, written or waiting in edit
}

bool DatasetModel::post()
{
    try {
        ds_.post();
        return true;
    } catch (const DatabaseError& e) {
        refuse(e.message());
        return false;
    }
}

void DatasetModel::refuse(const QString& message)
{
    // The same message at an unchanged revision counts as already told.
    const bool told = message == toldMessage_ && ds_.revision() == toldRevision_;
    toldMessage_ = message;
    toldRevision_ = ds_.revision();
    // Refusals within one event share one queued call, which carries the first message and its
    // told flag; later ones only update the remembered message and revision.
    if (refusalQueued_)
        return; // to be told already
    refusalQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this, message, told] {
            refusalQueued_ = false;
            // The view is sent back to the cursor's record before the message is shown.
            emit currentRowChanged(ds_.recNo());
            if (!told)
                emit refused(message);
        },
        Qt::QueuedConnection);
}

bool DatasetModel::dropUntouchedInsert()
{
    if (ds_.state() != DatasetState::Insert || ds_.isModified())
        return false;
    ds_.cancel();
    return true;
}

bool DatasetModel::cancelPending()
{
    if (!ds_.editing())
        return false;
    ds_.cancel();
    // Views re-mark the cursor's row after the cancel.
    emit currentRowChanged(ds_.recNo());
    return true;
}

bool DatasetModel::insertRows(int row, int count, const QModelIndex& parent)
{
    // Only one top-level row, from 0 to `shown_`, on an open dataset that allows changes.
    if (readOnly_ || parent.isValid() || count != 1 || row < 0 || row > shown_ || !ds_.isActive()
        || !ds_.canModify())
        return false;
    // A new row already started and untouched is the row asked for.
    if (ds_.state() == DatasetState::Insert && !ds_.isModified())
        return false;
    try {
        // At the end with nothing left to fetch, the row is appended; otherwise the new record
        // goes in at that row.
        if (row >= shown_ && !ds_.canFetchMore()) {
            ds_.append();
        } else {
            if (!ds_.moveTo(row))
                return false;
            ds_.insert();
        }
    } catch (const DatabaseError& e) {
        refuse(e.message());
        return false;
    }
    return true;
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Unbound columns answer Void; bound ones answer an empty value.
    if (role == FieldTypeRole && orientation == Qt::Horizontal && section >= 0 && section < columnCount())
        return fieldAt(section).isEmpty() ? QVariant(int(QMetaType::Void)) : QVariant();
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    const QString f = fieldAt(section);
    // Without a label the title is the field name.
    return labels_.value(f, f);
}

bool DatasetModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role)
{
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::EditRole) || section < 0
        || section >= columnCount() || fieldAt(section).isEmpty())
        return false;
    setDisplayLabel(fieldAt(section), value.toString());
    emit headerDataChanged(orientation, section, section);
    return true;
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (!readOnly_ && ds_.canModify())
        f |= Qt::ItemIsEditable;
    return f;
}

bool DatasetModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && ds_.canFetchMore();
}

void DatasetModel::fetchMore(const QModelIndex& parent)
{
    if (!parent.isValid())
        ds_.fetchMore(64);
}

void DatasetModel::setCurrentRow(int row)
{
    // A view moving its current row while the rows change chose no row: the cursor stays.
    if (row == ds_.recNo() || row < 0 || changingRows_ > 0)
        return;
    const int started = ds_.recNo();
    // For example, the cursor is on an untouched new row 5 and the view picks row 8: the new row
    // is dropped, rows below it move up, and the cursor goes to row 7.
    if (dropUntouchedInsert() && row > started)
        --row; // the rows below the dropped one moved up
    try {
        ds_.moveTo(row);
    } catch (const DatabaseError& e) {
        refuse(e.message());
        return;
    }
    // The cursor stopped elsewhere, so the view is sent back to where it is.
    if (ds_.recNo() != row)
        emit currentRowChanged(ds_.recNo());
}

} // namespace tavro::db
