#pragma once
// TDlgSenhaLocutor: the announcer confirms himself by typing the name the panel shows for the
// block (or "TODOS"). An acknowledgement that the right person is at the microphone, not a
// password: nothing secret is kept. It stays on top and cannot be left without the name.
#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

class TDlgSenhaLocutor : public QDialog {
    Q_OBJECT
public:
    // `esperado` gives the name to type, read at each try (the main form's DBEditLocutor).
    explicit TDlgSenhaLocutor(std::function<QString()> esperado, QWidget* parent = nullptr);

    QLabel* Label1;
    QLineEdit* EditSenha;
    QPushButton* dxfColorButton1;  // "OK"

    // The name confirmed (empty until then).
    QString Confirmado() const { return confirmado_; }

    void dxfColorButton1Click();
    void EditSenhaKeyPress();

public slots:
    // Escape and the window's close do nothing: only the right name closes it.
    void reject() override {}

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    std::function<QString()> esperado_;
    QString confirmado_;
    bool confirmou_ = false;
};
