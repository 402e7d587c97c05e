#include "platform/db/FieldLink.h"

#include "platform/db/Charset.h"
#include "platform/db/CharsetGuard.h"

#include "platform/text/BrFormat.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopeGuard>

#include <memory>

namespace tavro::db {

namespace {

bool editing(const Dataset& ds)
{
    return ds.state() == DatasetState::Edit || ds.state() == DatasetState::Insert;
}

// Whether a change may go into the record now; with autoEdit a browsing record is put
// into edit first.
bool canStore(Dataset& ds, bool autoEdit)
{
    if (editing(ds))
        return true;
    if (autoEdit && ds.state() == DatasetState::Browse && !ds.isEmpty()) {
        ds.edit();
        return true;
    }
    return false;
}

QString current(const Dataset& ds, const QString& field)
{
    if (!ds.isActive() || ds.isEmpty() || !ds.hasField(field))
        return {};
    return ds.asString(field);
}

// Esc in a bound editor, while the record is pending, cancels it; the key then goes no
// further (a dialog stays open, a window's Esc action waits for the next Esc).
class EscapeCancels : public QObject {
public:
    EscapeCancels(Dataset& ds, QObject* editor, std::function<void()> cancelled)
        : QObject(editor), ds_(&ds), cancelled_(std::move(cancelled))
    {
        editor->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier || !ds_ || !ds_->editing())
            return false;
        event->accept(); // an override taken: the key comes to the editor, not to a window action
        if (event->type() == QEvent::KeyPress) {
            ds_->cancel();
            if (cancelled_)
                cancelled_();
        }
        return true;
    }

private:
    QPointer<Dataset> ds_;
    std::function<void()> cancelled_;
};

void nameBinding(Dataset& ds, QObject* editor, const QString& field)
{
    editor->setProperty(BoundFieldProperty, field);
    editor->setProperty(BoundDatasetProperty, QVariant::fromValue(static_cast<QObject*>(&ds)));
}

// Calls `load` whenever the record shown may have changed, while `editor` lives.
template <class W, class F>
void follow(Dataset& ds, const QString& field, W* editor, F load)
{
    nameBinding(ds, editor, field);
    cancelOnEscape(ds, editor);
    for (auto signal : {&Dataset::afterOpen, &Dataset::afterClose, &Dataset::afterScroll, &Dataset::afterPost,
                        &Dataset::afterInsert, &Dataset::afterDelete})
        QObject::connect(&ds, signal, editor, load);
    QObject::connect(&ds, &Dataset::dataChange, editor, [load](int) { load(); });
    load();
}

} // namespace

void cancelOnEscape(Dataset& ds, QObject* editor, std::function<void()> cancelled)
{
    new EscapeCancels(ds, editor, std::move(cancelled));
}

void bindField(Dataset& ds, const QString& field, QLineEdit* editor, int maxLength, bool autoEdit)
{
    if (maxLength > 0)
        editor->setMaxLength(maxLength);
    guardStorableText(editor, fieldLabel(ds, field));
    QPointer<QLineEdit> e(editor);
    follow(ds, field, editor, [&ds, field, e] {
        const QString v = current(ds, field);
        if (e && e->text() != v)
            e->setText(v);
    });
    QObject::connect(editor, &QLineEdit::textEdited, editor, [&ds, field, autoEdit](const QString& t) {
        if (canStore(ds, autoEdit))
            ds.setValue(field, t);
    });
}

void bindField(Dataset& ds, const QString& field, QComboBox* editor, bool autoEdit)
{
    QPointer<QComboBox> e(editor);
    follow(ds, field, editor, [&ds, field, e] {
        if (!e)
            return;
        const QString v = current(ds, field);
        const QSignalBlocker quiet(e);
        if (e->isEditable())
            e->setEditText(v);
        else
            e->setCurrentIndex(e->findText(v));
    });
    auto store = [&ds, field, autoEdit](const QString& t) {
        if (!canStore(ds, autoEdit))
            return;
        if (t.isEmpty())
            ds.setValue(field, QVariant());
        else
            ds.setValue(field, t);
    };
    QObject::connect(editor, &QComboBox::textActivated, editor, store);
    if (editor->isEditable()) {
        guardStorableText(editor, fieldLabel(ds, field));
        QObject::connect(editor, &QComboBox::editTextChanged, editor, store);
    }
}

void bindField(Dataset& ds, const QString& field, QPlainTextEdit* editor)
{
    QPointer<QPlainTextEdit> e(editor);
    follow(ds, field, editor, [&ds, field, e] {
        const QString v = current(ds, field);
        if (e && e->toPlainText() != v) {
            const QSignalBlocker quiet(e);
            e->setPlainText(v);
        }
    });
    guardStorableText(editor, fieldLabel(ds, field)); // before the record takes the text
    QObject::connect(editor, &QPlainTextEdit::textChanged, editor, [&ds, field, e] {
        if (e && editing(ds))
            ds.setValue(field, e->toPlainText());
    });
}

namespace {

// A mask of the form "99/99/9999" (with or without its own storage flags) takes a date.
bool inputMaskIsDate(const QString& mask)
{
    return mask.section(QLatin1Char(';'), 0, 0) == QLatin1String("99/99/9999");
}

bool isDateField(const Dataset& ds, const QString& field)
{
    const QVariant v = ds.isActive() && !ds.isEmpty() && ds.hasField(field) ? ds.value(field) : QVariant();
    const auto t = v.metaType().id();
    return t == QMetaType::QDateTime || t == QMetaType::QDate;
}

} // namespace

namespace {

// What the save says of a masked text the record cannot take.
QString refusal(const Dataset& ds, const QString& field, bool date, const QString& mask)
{
    if (date)
        return QStringLiteral("É necessário informar uma Data válida!");
    if (mask.section(QLatin1Char(';'), 0, 0) == QLatin1String("99:99"))
        return QStringLiteral("É necessário informar uma Hora válida!");
    return QStringLiteral("O campo %1 não tem um valor válido.").arg(fieldLabel(ds, field));
}

// Leaving the box (focus out, Return or Enter) puts its text into the record.
class CommitOnLeave : public QObject {
public:
    CommitOnLeave(QLineEdit* editor, std::function<void()> commit) : QObject(editor), commit_(std::move(commit))
    {
        editor->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut)
            commit_();
        else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                commit_();
        }
        return false;
    }

private:
    std::function<void()> commit_;
};

} // namespace

void bindMaskedField(Dataset& ds, const QString& field, QLineEdit* editor, const QString& inputMask, bool autoEdit)
{
    editor->setInputMask(inputMask);
    const QString blank = [&] {
        const QSignalBlocker quiet(editor);
        editor->clear();
        return editor->text(); // the literals alone: nothing typed
    }();
    nameBinding(ds, editor, field);
    QPointer<QLineEdit> e(editor);
    // What is typed goes into the record when the box is left or the record posted, and only
    // when it is whole and valid: the dates made along the way (the day typed over the old month
    // and year) never reach it. A text it cannot take stays in the box as typed; the post refuses it.
    auto pending = std::make_shared<bool>(false);
    // While the box's own text goes into the record it is not loaded back.
    auto storing = std::make_shared<bool>(false);
    auto load = [&ds, field, e, storing, pending] {
        if (!e || *storing)
            return;
        *pending = false;
        QString v;
        if (isDateField(ds, field)) {
            const QDateTime d = ds.asDateTime(field);
            v = d.isValid() ? text::formatDate(d.date()) : QString();
        } else {
            v = current(ds, field);
        }
        const QSignalBlocker quiet(e);
        e->setText(v);
        e->setCursorPosition(0); // typing fills the mask from its start
    };
    cancelOnEscape(ds, editor);
    for (auto signal : {&Dataset::afterOpen, &Dataset::afterClose, &Dataset::afterScroll, &Dataset::afterPost,
                        &Dataset::afterInsert, &Dataset::afterDelete})
        QObject::connect(&ds, signal, editor, load);
    // Another field's change leaves a text being typed as it is.
    QObject::connect(&ds, &Dataset::dataChange, editor, [&ds, field, pending, load](int column) {
        if (column < 0 || column == ds.fieldIndex(field) || !*pending)
            load();
    });
    load();
    QObject::connect(editor, &QLineEdit::textEdited, editor, [&ds, autoEdit, pending] {
        if (canStore(ds, autoEdit))
            *pending = true;
    });
    // `refuse`: at a post, a text the record cannot take throws; on leaving it stays pending.
    auto commit = [&ds, field, e, blank, autoEdit, storing, pending](bool refuse) {
        if (!e || !*pending)
            return;
        if (!e->isEnabled() || !canStore(ds, autoEdit)) {
            *pending = false; // a box switched off, or a record no longer edited, gives nothing
            return;
        }
        const QString t = e->text();
        const bool empty = t == blank || t.trimmed().isEmpty();
        const bool date = isDateField(ds, field) || inputMaskIsDate(e->inputMask());
        std::optional<QVariant> v;
        if (empty)
            v = QVariant();
        else if (e->hasAcceptableInput()) {
            if (!date)
                v = t;
            else if (const auto d = text::parseDate(t))
                v = QDateTime(*d, QTime(0, 0));
        }
        if (!v) {
            if (refuse)
                throw DatabaseError(refusal(ds, field, date, e->inputMask()));
            return;
        }
        *storing = true;
        const auto done = qScopeGuard([storing] { *storing = false; });
        ds.setValue(field, *v);
        *pending = false;
    };
    new CommitOnLeave(editor, [commit] { commit(false); });
    // Every post takes the text still pending first, or is refused (before the handler the
    // dataset already has, which then sees the record whole).
    ds.beforePost = [commit, prior = std::move(ds.beforePost)](Dataset& d) {
        commit(true);
        if (prior)
            prior(d);
    };
}

void bindField(Dataset& ds, const QString& field, QCheckBox* editor, bool autoEdit)
{
    QPointer<QCheckBox> e(editor);
    follow(ds, field, editor, [&ds, field, e] {
        if (!e)
            return;
        const QSignalBlocker quiet(e);
        e->setChecked(current(ds, field) == QLatin1String("S"));
    });
    QObject::connect(editor, &QCheckBox::clicked, editor, [&ds, field, e, autoEdit](bool on) {
        if (canStore(ds, autoEdit))
            ds.setValue(field, on ? QStringLiteral("S") : QStringLiteral("N"));
        else if (e) {
            const QSignalBlocker quiet(e);
            e->setChecked(current(ds, field) == QLatin1String("S")); // not editing: the record stands
        }
    });
}

void bindField(Dataset& ds, const QString& field, QButtonGroup* group, const QStringList& values, bool autoEdit)
{
    group->setExclusive(false); // so that a value outside the list can show no button at all
    QPointer<QButtonGroup> g(group);
    auto show = [&ds, field, g, values] {
        if (!g)
            return;
        const int id = values.indexOf(current(ds, field));
        for (QAbstractButton* b : g->buttons()) {
            const QSignalBlocker quiet(b);
            b->setChecked(g->id(b) == id && id >= 0);
        }
    };
    follow(ds, field, group, show);
    for (QAbstractButton* b : group->buttons()) {
        nameBinding(ds, b, field);
        cancelOnEscape(ds, b);
    }
    QObject::connect(group, &QButtonGroup::idClicked, group, [&ds, field, values, autoEdit, show](int id) {
        if (id >= 0 && id < values.size() && canStore(ds, autoEdit))
            ds.setValue(field, values.at(id));
        show();
    });
}

namespace {

// Fills the combo with listField of every row of `source`, keyField as each item's data.
void fillItems(Dataset& source, const QString& keyField, const QString& listField, QComboBox* e)
{
    const QSignalBlocker quiet(e);
    e->clear();
    if (!source.isActive() || !source.hasField(keyField) || !source.hasField(listField))
        return;
    const int key = source.fieldIndex(keyField), list = source.fieldIndex(listField);
    const int n = source.recordCount();
    for (int row = 0; row < n; ++row)
        e->addItem(source.valueAt(row, list).toString(), source.valueAt(row, key));
}

// Shows the item whose data is `v`; none when no item has it.
void selectItem(QComboBox* e, const QVariant& v)
{
    int at = -1;
    for (int i = 0; !v.isNull() && i < e->count(); ++i)
        if (e->itemData(i).toString() == v.toString()) {
            at = i;
            break;
        }
    const QSignalBlocker quiet(e);
    e->setCurrentIndex(at);
}

QVariant valueOf(const Dataset& ds, const QString& field)
{
    return ds.isActive() && !ds.isEmpty() && ds.hasField(field) ? ds.value(field) : QVariant();
}

} // namespace

void bindLookup(Dataset& ds, const QString& field, QComboBox* editor, Dataset& lookup, const QString& keyField,
                const QString& listField, bool autoEdit)
{
    QPointer<QComboBox> e(editor);
    auto select = [&ds, field, e] {
        if (e)
            selectItem(e, valueOf(ds, field));
    };
    auto fill = [&lookup, keyField, listField, e, select] {
        if (!e)
            return;
        fillItems(lookup, keyField, listField, e);
        select();
    };
    for (auto signal : {&Dataset::afterOpen, &Dataset::afterClose, &Dataset::afterPost, &Dataset::afterDelete})
        QObject::connect(&lookup, signal, editor, fill);
    follow(ds, field, editor, select);
    fill();
    QObject::connect(editor, &QComboBox::activated, editor, [&ds, field, e, autoEdit, select](int i) {
        if (e && i >= 0 && canStore(ds, autoEdit))
            ds.setValue(field, e->itemData(i));
        select();
    });
}

void bindCursor(Dataset& ds, QComboBox* editor, const QString& keyField, const QString& listField)
{
    QPointer<QComboBox> e(editor);
    auto select = [&ds, keyField, e] {
        if (e)
            selectItem(e, valueOf(ds, keyField));
    };
    auto fill = [&ds, keyField, listField, e, select] {
        if (!e)
            return;
        fillItems(ds, keyField, listField, e);
        select();
    };
    for (auto signal : {&Dataset::afterOpen, &Dataset::afterClose, &Dataset::afterPost, &Dataset::afterDelete})
        QObject::connect(&ds, signal, editor, fill);
    QObject::connect(&ds, &Dataset::afterScroll, editor, select);
    fill();
    QObject::connect(editor, &QComboBox::activated, editor, [&ds, keyField, e, select](int i) {
        if (e && i >= 0 && ds.isActive())
            ds.locate(keyField, e->itemData(i));
        select();
    });
}

} // namespace tavro::db
