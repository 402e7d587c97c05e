/*
 * Builds the announcer's confirmation dialog and accepts it only when the typed text equals the
 * name the callback returns at that moment. The OK button and Enter in the edit both run the same
 * check. A close request is ignored until a match has been recorded.
 */
#include "texts/PainelTextos/U_DialogSenhaLocutor.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TDlgSenhaLocutor::TDlgSenhaLocutor(std::function<QString()> esperado, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      esperado_(std::move(esperado))
{
    setObjectName(QStringLiteral("DlgSenhaLocutor"));
    setWindowTitle(QStringLiteral("Locutor"));
    setModal(true);
    Label1 = new QLabel(QStringLiteral("Digite a senha:"), this);
    EditSenha = new QLineEdit(this);
    EditSenha->setObjectName(QStringLiteral("EditSenha"));
    Label1->setBuddy(EditSenha);
    dxfColorButton1 = new QPushButton(QStringLiteral("OK"), this);
    dxfColorButton1->setObjectName(QStringLiteral("dxfColorButton1"));
    // Not an auto-default button, so Enter in the edit reaches returnPressed rather than pressing
    // OK as a default button.
    dxfColorButton1->setAutoDefault(false);
    auto* l = new QVBoxLayout(this);
    l->addWidget(Label1);
    l->addWidget(EditSenha);
    l->addWidget(dxfColorButton1, 0, Qt::AlignHCenter);
    connect(dxfColorButton1, &QPushButton::clicked, this, &TDlgSenhaLocutor::dxfColorButton1Click);
    connect(EditSenha, &QLineEdit::returnPressed, this, &TDlgSenhaLocutor::EditSenhaKeyPress);
    EditSenha->setFocus();
}

void TDlgSenhaLocutor::dxfColorButton1Click()
{
    // With no callback, the expected name is empty, so only an empty entry matches.
    const QString nome = esperado_ ? esperado_() : QString();
    if (EditSenha->text() != nome)
        return;
    confirmado_ = nome;
    // This flag is what closeEvent checks before it lets a close through.
    confirmou_ = true;
    accept();
}

void TDlgSenhaLocutor::EditSenhaKeyPress()
{
    dxfColorButton1Click();
}

void TDlgSenhaLocutor::closeEvent(QCloseEvent* e)
{
    if (!confirmou_)
        e->ignore();
    else
        QDialog::closeEvent(e);
}
