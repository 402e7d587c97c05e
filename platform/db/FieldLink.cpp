#include "platform/db/FieldLink.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>

namespace tavro::db {

namespace {

bool editing(const Dataset& ds)
{
    return ds.state() == DatasetState::Edit || ds.state() == DatasetState::Insert;
}

QString current(const Dataset& ds, const QString& field)
{
    if (!ds.isActive() || ds.isEmpty() || !ds.hasField(field))
        return {};
    return ds.asString(field);
}

// Calls `load` whenever the record shown may have changed, while `editor` lives.
template <class W, class F>
void follow(Dataset& ds, W* editor, F load)
{
    for (auto signal : {&Dataset::afterOpen, &Dataset::afterClose, &Dataset::afterScroll, &Dataset::afterPost,
                        &Dataset::afterInsert, &Dataset::afterDelete})
        QObject::connect(&ds, signal, editor, load);
    QObject::connect(&ds, &Dataset::dataChange, editor, [load](int) { load(); });
    load();
}

} // namespace

void bindField(Dataset& ds, const QString& field, QLineEdit* editor, int maxLength)
{
    if (maxLength > 0)
        editor->setMaxLength(maxLength);
    QPointer<QLineEdit> e(editor);
    follow(ds, editor, [&ds, field, e] {
        const QString v = current(ds, field);
        if (e && e->text() != v)
            e->setText(v);
    });
    QObject::connect(editor, &QLineEdit::textEdited, editor, [&ds, field](const QString& t) {
        if (editing(ds))
            ds.setValue(field, t);
    });
}

void bindField(Dataset& ds, const QString& field, QComboBox* editor)
{
    QPointer<QComboBox> e(editor);
    follow(ds, editor, [&ds, field, e] {
        if (!e)
            return;
        const QString v = current(ds, field);
        const QSignalBlocker quiet(e);
        if (e->isEditable())
            e->setEditText(v);
        else
            e->setCurrentIndex(e->findText(v));
    });
    auto store = [&ds, field](const QString& t) {
        if (!editing(ds))
            return;
        if (t.isEmpty())
            ds.setValue(field, QVariant());
        else
            ds.setValue(field, t);
    };
    QObject::connect(editor, &QComboBox::textActivated, editor, store);
    if (editor->isEditable())
        QObject::connect(editor, &QComboBox::editTextChanged, editor, store);
}

void bindField(Dataset& ds, const QString& field, QPlainTextEdit* editor)
{
    QPointer<QPlainTextEdit> e(editor);
    follow(ds, editor, [&ds, field, e] {
        const QString v = current(ds, field);
        if (e && e->toPlainText() != v) {
            const QSignalBlocker quiet(e);
            e->setPlainText(v);
        }
    });
    QObject::connect(editor, &QPlainTextEdit::textChanged, editor, [&ds, field, e] {
        if (e && editing(ds))
            ds.setValue(field, e->toPlainText());
    });
}

} // namespace tavro::db
