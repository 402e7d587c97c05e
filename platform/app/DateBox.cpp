#include "platform/app/DateBox.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

namespace tavro::app {

namespace {

// The date nearest to "dd/MM/yyyy" digits that are not one: the month kept to 1..12, the day to
// the month's days, the year to the box's range; invalid when the text has no such parts.
QDate nearestDate(const QString& text, QDate minimum, QDate maximum)
{
    const QStringList parts = text.split(u'/');
    if (parts.size() != 3)
        return {};
    bool ok[3];
    const int day = parts[0].toInt(&ok[0]), month = parts[1].toInt(&ok[1]), year = parts[2].toInt(&ok[2]);
    if (!ok[0] || !ok[1] || !ok[2])
        return {};
    const int y = std::clamp(year, minimum.year(), maximum.year());
    const int m = std::clamp(month, 1, 12);
    const QDate d(y, m, std::clamp(day, 1, QDate(y, m, 1).daysInMonth()));
    return std::clamp(d, minimum, maximum);
}

} // namespace

DateBox::DateBox(QWidget* parent) : DateBox(QDate::currentDate(), parent) {}

DateBox::DateBox(QDate date, QWidget* parent) : QDateEdit(date, parent)
{
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
}

void DateBox::keyPressEvent(QKeyEvent* event)
{
    const QString digit = event->text();
    const Qt::KeyboardModifiers others = event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (isReadOnly() || others || digit.size() != 1 || !digit.at(0).isDigit()) {
        typed_.clear();
        QDateEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    QLineEdit* edit = lineEdit();
    // The digits go on from what was typed while the box still shows the date put in its place.
    if (date() != shownFor_)
        typed_.clear();
    QString text = typed_.isEmpty() ? edit->text() : typed_;
    qsizetype at = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    const auto overSeparators = [&] {
        while (at < text.size() && !text.at(at).isDigit())
            ++at;
    };
    overSeparators();
    if (at >= text.size())
        return; // every digit typed: nothing more goes in, as in a masked box
    text[at++] = digit.at(0);
    overSeparators();
    QDate typed = QDate::fromString(text, displayFormat());
    if (typed.isValid() && typed >= minimumDate() && typed <= maximumDate()) {
        typed_.clear();
    } else {
        typed_ = text;
        typed = nearestDate(text, minimumDate(), maximumDate());
        if (!typed.isValid())
            typed = date();
    }
    setDate(typed);
    shownFor_ = date();
    edit->setCursorPosition(int(at));
}

void DateBox::focusOutEvent(QFocusEvent* event)
{
    typed_.clear();
    QDateEdit::focusOutEvent(event);
}

} // namespace tavro::app
