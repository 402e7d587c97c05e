#pragma once
// The grid's face of a Dataset: rows are the dataset's rows (fetched as the view scrolls),
// columns its fields. The grid's current row and the dataset's cursor move together.
//
// Every view that shows the model and lies in the model's parent's tree of objects (its window)
// is kept in step with the cursor by the model, whatever view it is (a plain table or
// list view too): the row a click or a key makes current is the current record, and the row
// the cursor moves to is marked. The view is found once it has the model (the next turn of the
// event loop). A view that keeps the step itself says so with the property
// `KeepsCursorProperty` set true (the suite's data grid does), and is left alone.
// While the model inserts, removes or resets rows, the views' own moves of their current row
// do not reach the cursor: the model keeps its cursor through the change and announces it
// (currentRowChanged) after it.
//
// The columns stay through a close of the dataset: closed, it shows no rows under the same
// columns, and opened again with the same fields the views keep their columns as they were
// (hidden, widths); other fields make new columns.
//
// Editing through the view (the dataset's own contract is in Dataset.h):
// - The current record is the row the view marks, however it got there (mouse, keys, code).
// - A cell's new value goes into its record and the record is posted. A refused post keeps
//   the record in edit with what was typed; typing into it again posts again.
// - Moving off a pending record posts it first; refused, the view goes back to that record.
//   A new row nobody typed into is dropped instead of written when the view leaves it.
// - A refusal is told through refused(), after the event that caused it (the grid shows it in
//   the program's error box), and once: the same record refused again for the same reason with
//   nothing typed since (the cell left for "Gravar", then "Gravar") is not told twice.
// - revert() (Esc) cancels the pending record back to its stored values; insertRows() starts a
//   new record there (one row at the end appends).
// GUI thread only.
#include "platform/db/Dataset.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QItemSelectionModel>
#include <QPointer>

namespace tavro::db {

class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DatasetModel(Dataset& dataset, QObject* parent = nullptr);

    Dataset& dataset() const { return ds_; }
    // Header data role (horizontal) answering a column's field type as a QMetaType id; an
    // unbound column (an empty field name in setColumns, which the grid's owner draws, such as
    // an icon column) answers QMetaType::Void. The same role as TDBGridCorvel::TipoCampoRole.
    static constexpr int FieldTypeRole = Qt::UserRole + 40;
    static constexpr const char* KeepsCursorProperty = "keepsCursorInStep";

    // Columns shown, in order; empty = every field. An empty name is an unbound column.
    void setColumns(const QStringList& fields);
    void setDisplayLabel(const QString& field, const QString& label);
    // How a field's cells align their text (the view's default when not set).
    void setAlignment(const QString& field, Qt::Alignment alignment) { alignments_.insert(field.toUpper(), alignment); }
    QString fieldAt(int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // A column's title (horizontal, display or edit role) is its field's display label.
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    bool insertRows(int row, int count, const QModelIndex& parent = {}) override;

    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }

    // Posts the pending record, as a form's "Gravar" does; false when refused (told as above).
    bool post();

public slots:
    // The view moved: move the dataset's cursor.
    void setCurrentRow(int row);
    // Cancels the pending record; false when nothing was pending.
    bool cancelPending();
    void revert() override { cancelPending(); }

protected:
    // A view given the model connects to it: it is looked for (queued) to be kept in step.
    void connectNotify(const QMetaMethod& signal) override;

signals:
    // The dataset's cursor moved: the view follows.
    void currentRowChanged(int row);
    // A change was refused (beforePost or the database): the message for the user.
    void refused(const QString& message);

private:
    void resetFromDataset();
    const QStringList& fields() const { return columns_.isEmpty() ? fields_ : columns_; }
    // Keeps in step the views under the model's parent not yet kept (see above).
    void linkViews();
    bool linkQueued_ = false;
    QList<QPointer<QItemSelectionModel>> linked_;
    int changingRows_ = 0;       // row changes of the model under way
    QStringList fields_;         // the dataset's fields when last open
    // Tells a refusal once, after the current event, with the view back on the pending record.
    void refuse(const QString& message);
    // Drops a started record nobody typed into; true when it did.
    bool dropUntouchedInsert();
    bool refusalQueued_ = false;
    QString toldMessage_;        // the last refusal told, and the record's revision then
    quint64 toldRevision_ = 0;
    Dataset& ds_;
    QStringList columns_;
    QHash<QString, QString> labels_;
    QHash<QString, Qt::Alignment> alignments_;
    int shown_ = 0;
    bool readOnly_ = false;
};

} // namespace tavro::db
