/*
 * Guards editors against text the database's character set cannot hold. A line edit, or a combo's
 * line edit, gets a StorableTextValidator that wraps the validator it already had. The validator
 * returns Invalid for bad input and collects the refused characters, and the editor's
 * inputRejected signal then queues a single warning. A plain-text edit is cleaned after each
 * change instead. Its handler strips the bad characters, puts the cursor back where it belongs,
 * re-emits textChanged and queues the warning. In both cases the warning names the field through
 * editorLabel.
 */
#include "platform/db/CharsetGuard.h"

#include "platform/app/Messages.h"
#include "platform/db/Charset.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <QValidator>

namespace tavro::db {

namespace {

void warn(QWidget* editor, const QString& fallbackLabel, const QString& characters)
{
    app::messages().warning(unstorableFieldMessage(editorLabel(editor, fallbackLabel), characters), editor->window());
}

// Refuses an edit whose text the database cannot hold, then lets the editor's own validator
// (if any) decide. The line edit undoes a refused edit itself; the warning is given once the
// undo is done, and only then: text put in by code stays in the editor and is not the user's.
class StorableTextValidator : public QValidator {
public:
    // inner_ is read here, before guardStorableText installs this validator, so it holds the
    // editor's previous validator.
    StorableTextValidator(QLineEdit* editor, const QString& fallbackLabel)
        : QValidator(editor), editor_(editor), fallback_(fallbackLabel), inner_(editor->validator())
    {
        connect(editor, &QLineEdit::inputRejected, this, [this] {
            // An empty refused_ means the inner validator did the rejecting, so no warning is due.
            // pending_ keeps a burst of rejections to one queued warning.
            if (refused_.isEmpty() || pending_)
                return;
            pending_ = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    pending_ = false;
                    const QString characters = std::exchange(refused_, QString());
                    // Because editor_ is a QPointer, an editor deleted before the queued call runs
                    // drops the warning.
                    if (editor_ && !characters.isEmpty() && isStorable(editor_->text()))
                        warn(editor_, fallback_, characters);
                },
                Qt::QueuedConnection);
        });
    }

    State validate(QString& input, int& pos) const override
    {
        const QString bad = unstorableCharacters(input);
        if (!bad.isEmpty()) {
            // Kept until the warning is given: keys typed before it are named together, each once.
            refused_ = unstorableCharacters(refused_ + bad);
            return Invalid;
        }
        // The inner validator only ever sees text that is storable.
        return inner_ ? inner_->validate(input, pos) : Acceptable;
    }
    void fixup(QString& input) const override
    {
        if (inner_)
            inner_->fixup(input);
    }

private:
    QPointer<QLineEdit> editor_;
    QString fallback_;
    QPointer<const QValidator> inner_;
    // It is mutable because validate is const but must record what it refused.
    mutable QString refused_;
    bool pending_ = false;
};

QString labelText(const QLabel* label)
{
    // For example, "&Nome:" becomes "Nome".
    QString t = label->text();
    t.remove(QLatin1Char('&'));
    t = t.trimmed();
    if (t.endsWith(QLatin1Char(':')))
        t.chop(1);
    return t.trimmed();
}

} // namespace

QString editorLabel(const QWidget* editor, const QString& fallbackLabel)
{
    // A combo's line edit is labelled through its combo.
    const QWidget* field = editor;
    if (auto* combo = qobject_cast<const QComboBox*>(editor->parentWidget()); combo && combo->lineEdit() == editor)
        field = combo;
    // The search climbs from the nearest ancestor up to the window, so a label found closer to the
    // field wins over one further out.
    for (const QWidget* w = field->parentWidget(); w; w = w->parentWidget()) {
        for (const QLabel* label : w->findChildren<QLabel*>())
            if (label->buddy() == field && !labelText(label).isEmpty())
                return labelText(label);
        if (w->isWindow())
            break;
    }
    if (!fallbackLabel.isEmpty())
        return fallbackLabel;
    return field->accessibleName();
}

void guardStorableText(QLineEdit* editor, const QString& fallbackLabel)
{
    // Without this check a second call would wrap the guard around itself.
    if (dynamic_cast<const StorableTextValidator*>(editor->validator()))
        return;
    editor->setValidator(new StorableTextValidator(editor, fallbackLabel));
}

void guardStorableText(QComboBox* editor, const QString& fallbackLabel)
{
    // A non-editable combo has no line edit, so nothing is guarded.
    if (editor->lineEdit())
        guardStorableText(editor->lineEdit(), fallbackLabel);
}

void guardStorableText(QPlainTextEdit* editor, const QString& fallbackLabel)
{
    QPointer<QPlainTextEdit> e(editor);
    QObject::connect(editor, &QPlainTextEdit::textChanged, editor, [e, fallbackLabel] {
        if (!e)
            return;
        const QString text = e->toPlainText();
        const QString bad = unstorableCharacters(text);
        if (bad.isEmpty())
            return;
        QString kept;
        // Positions are counted in UTF-16 units. A refused two-unit character that starts before a
        // cursor at 4 moves the cursor to 2; one starting at or after the cursor leaves it where
        // it is.
        int cursor = e->textCursor().position();
        const int before = cursor;
        int at = 0;
        for (const uint cp : text.toUcs4()) {
            const QString one = QString::fromUcs4(reinterpret_cast<const char32_t*>(&cp), 1);
            if (bad.contains(one)) {
                if (at < before)
                    cursor -= one.size();
            } else {
                kept += one;
            }
            at += one.size();
        }
        {
            const QSignalBlocker quiet(e);
            e->setPlainText(kept);
            QTextCursor c = e->textCursor();
            // The clamp keeps the cursor within the shorter kept text.
            c.setPosition(std::clamp(cursor, 0, static_cast<int>(kept.size())));
            e->setTextCursor(c);
        }
        emit e->textChanged(); // the editor's record takes what was kept
        // The warning is queued so it appears after this handler returns. The editor is checked
        // again in case it was deleted in the meantime.
        QMetaObject::invokeMethod(
            e, [e, fallbackLabel, bad] { if (e) warn(e, fallbackLabel, bad); }, Qt::QueuedConnection);
    });
}

} // namespace tavro::db
