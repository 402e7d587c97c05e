/*
 * Builds a frameless tool pop-up with a single label filling it, centred on the primary screen,
 * that shows today's commemorative date. Each show runs FormShow, which runs the static
 * Comemoracao query through the Q_Datas dataset and puts its text in the label. The pop-up closes
 * itself on Escape or when it loses activation.
 */
#include "shared/U_Data.h"

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

TF_Data::TF_Data(tavro::db::Database& db, const QDate& hoje, const QSize& tamanho, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      Q_Datas(db, QStringLiteral("Q_Datas")), hoje_(hoje)
{
    setObjectName(QStringLiteral("F_Data"));
    // Every close path frees the widget, the deactivation one included, so the opener must not
    // keep the pointer after it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(tamanho);
    PData = new QLabel(this);
    PData->setObjectName(QStringLiteral("PData"));
    PData->setTextFormat(Qt::PlainText);
    PData->setAlignment(Qt::AlignCenter);
    PData->setFrameStyle(QFrame::Panel | QFrame::Raised);
    PData->setLineWidth(2);
    PData->setStyleSheet(QStringLiteral("QLabel { background: black; color: yellow; font-weight: bold; font-size: 24px; }"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(PData);
    if (QScreen* tela = QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
}

QString TF_Data::Comemoracao(tavro::db::Dataset& datas, const QDate& hoje)
{
    // The dataset is closed first so the same object can be reopened on each show with the SQL and
    // parameter set again.
    datas.close();
    datas.setSql(QStringList{QStringLiteral("Select * from Tb_Datas"), QStringLiteral("Where Dat_DiaMes = :DiaMes"),
                             QStringLiteral("Order by Dat_Codigo")});
    // Example: 7 September gives "07/09", matched as text against Dat_DiaMes.
    datas.setParam(QStringLiteral("DiaMes"), hoje.toString(QStringLiteral("dd/MM")));
    datas.open();
    const QString texto = datas.isEmpty() ? QString() : datas.asString(QStringLiteral("DAT_COMEMORA"));
    return texto.isEmpty() ? QStringLiteral("Nada consta...") : texto;
}

void TF_Data::FormShow()
{
    try {
        PData->setText(Comemoracao(Q_Datas, hoje_));
    } catch (const std::exception&) {
        PData->setText(QStringLiteral("Nada consta..."));
    }
}

void TF_Data::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    FormShow();
    // The window takes activation here, so that a later WindowDeactivate, when another window
    // gains focus, closes it.
    activateWindow();
}

void TF_Data::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

bool TF_Data::event(QEvent* e)
{
    if (e->type() == QEvent::WindowDeactivate)
        close();
    return QWidget::event(e);
}
