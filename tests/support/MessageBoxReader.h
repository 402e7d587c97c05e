#pragma once
// Reads and answers the message boxes a test's code opens, as a person would: a timer looks
// among the top-level widgets for a shown QMessageBox, notes what it shows, then presses a
// button by its text, or Enter (the default button) when the answer is empty. Boxes are read
// in the order they open, one answer each; once the answers are used up the reader stops.
// Main thread only; the reader must outlive the boxes it answers.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>

namespace tavro::test {

struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QString defaultButton;
};

class MessageBoxReader {
public:
    explicit MessageBoxReader(QStringList answers) : answers_(std::move(answers))
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
        timer_.start(10);
    }
    QList<SeenBox> seen;

private:
    void look()
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box || !box->isVisible() || handled_.contains(box))
                continue;
            handled_ << box;
            SeenBox s{box->windowTitle(), box->text(), box->icon(), {}, {}};
            for (QAbstractButton* b : box->buttons())
                s.buttons << b->text();
            if (box->defaultButton())
                s.defaultButton = box->defaultButton()->text();
            seen << s;
            const QString answer = answers_.takeFirst();
            if (answers_.isEmpty())
                timer_.stop();
            if (answer.isEmpty()) {
                QTest::keyClick(box, Qt::Key_Return);
                return;
            }
            for (QAbstractButton* b : box->buttons())
                if (b->text() == answer) {
                    b->click();
                    return;
                }
            box->reject(); // no such button: the box must not stay open
            return;
        }
    }

    QStringList answers_;
    QList<QPointer<QMessageBox>> handled_;
    QTimer timer_;
};

} // namespace tavro::test
