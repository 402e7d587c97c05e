#pragma once
// The grid's face of a Dataset: rows are the dataset's rows (fetched as the view scrolls),
// columns its fields. The grid's current row and the dataset's cursor move together.
#include "platform/db/Dataset.h"

#include <QAbstractTableModel>
#include <QHash>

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

    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }

public slots:
    // The view moved: move the dataset's cursor.
    void setCurrentRow(int row);

signals:
    // The dataset's cursor moved: the view follows.
    void currentRowChanged(int row);

private:
    void resetFromDataset();
    Dataset& ds_;
    QStringList columns_;
    QHash<QString, QString> labels_;
    QHash<QString, Qt::Alignment> alignments_;
    int shown_ = 0;
    bool readOnly_ = false;
};

} // namespace tavro::db
