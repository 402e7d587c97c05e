#pragma once
// The date box of every window: "dd/MM/yyyy" (day first, whatever the locale), typed over as a
// masked box is; a window that wants the calendar below it asks for it (setCalendarPopup).
//
// A digit typed replaces the digit at the cursor (or at the start of the selection) and the
// cursor goes on to the next one, over the slashes: from Home the whole date is typed over
// ("01032025"), from a click into a part that part alone. The date is taken as soon as the
// digits make one. Digits on their way to a date that are not one yet ("29/02/2026" on the way to
// "29/02/2024") show the nearest date (the month's last day) while the next digits go on from
// what was typed.
#include <QDate>
#include <QDateEdit>

namespace tavro::app {

class DateBox : public QDateEdit {
public:
    explicit DateBox(QWidget* parent = nullptr);
    explicit DateBox(QDate date, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString typed_;  // the digits typed so far, while they are not a date yet
    QDate shownFor_; // the date shown for them
};

} // namespace tavro::app
