/*
 * Builds the fixed-size Breaks dialog with a single progress bar. On the first show, a zero-delay
 * timer runs ImportaRoteiroComercial with the time from agora_. Around the import, the bar's range
 * is 0..0, which shows it as busy. Any message in the result is then shown, as an error for
 * Recusado and as a warning otherwise, before the window closes.
 */
#include "batch/Breaks/UBreaks.h"

#include "platform/app/Messages.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

TFBreaks::TFBreaks(TDMBreaks& dm, QString pasta, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint
                          | Qt::MSWindowsFixedSizeDialogHint),
      dm_(dm), pasta_(std::move(pasta)), agora_([] { return QDateTime::currentDateTime(); })
{
    setObjectName(QStringLiteral("FBreaks"));
    setWindowTitle(QStringLiteral("Enviando Roteiro Comercial"));
    setFixedSize(288, 67);
    Animate1 = new QProgressBar(this);
    Animate1->setObjectName(QStringLiteral("Animate1"));
    Animate1->setTextVisible(false);
    Animate1->setRange(0, 1); // still until the work starts
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Animate1);
}

void TFBreaks::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The flag makes a second show do nothing, so the import runs once.
    if (iniciado_)
        return;
    iniciado_ = true;
    // Once the window is on screen: the work, then the end of the program.
    QTimer::singleShot(0, this, &TFBreaks::FormShow);
}

void TFBreaks::FormShow()
{
    Animate1->setRange(0, 0);
    // Lets the busy bar appear before the import blocks the thread.
    QCoreApplication::processEvents();
    resultado_ = ImportaRoteiroComercial(dm_, pasta_, agora_());
    Animate1->setRange(0, 1);
    if (!resultado_.mensagem.isEmpty())
        tavro::app::messages().show(resultado_.desfecho == DesfechoBreaks::Recusado ? tavro::app::MessageKind::Error
                                                                                    : tavro::app::MessageKind::Warning,
                                    resultado_.mensagem, this);
    close();
}
