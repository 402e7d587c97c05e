/*
 * A small window that, once shown, builds the day's breaks with MontaBreaksDoDia, using the time
 * from agora_. It keeps the result, shows any message and closes.
 */
#include "batch/MontadorBreaks/UMontadorBreaks.h"

#include "platform/app/Messages.h"

#include <QTimer>

TForm1::TForm1(TDMBreaks& dm, QString pasta, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      dm_(dm), pasta_(std::move(pasta)), agora_([] { return QDateTime::currentDateTime(); })
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Finalizando processo..."));
    resize(248, 36);
}

void TForm1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Guards against a second show starting the import again.
    if (ativado_)
        return;
    ativado_ = true;
    // The work runs once, when the window has come up (whether or not the window manager
    // ever activates it).
    QTimer::singleShot(0, this, &TForm1::FormActivate);
}

void TForm1::FormActivate()
{
    resultado_ = MontaBreaksDoDia(dm_, pasta_, agora_());
    // A result with no message shows nothing. Recusado is shown as an error, any other outcome as
    // a warning.
    if (!resultado_.mensagem.isEmpty())
        tavro::app::messages().show(resultado_.desfecho == DesfechoBreaks::Recusado ? tavro::app::MessageKind::Error
                                                                                    : tavro::app::MessageKind::Warning,
                                    resultado_.mensagem, this);
    // Closes whatever the outcome, ending the program.
    close();
}
