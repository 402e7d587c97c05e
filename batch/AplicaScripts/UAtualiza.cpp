/*
 * Builds a fixed-size, borderless, always-on-top window with two centred red labels. On its first
 * show it defers the update chain through a zero-delay timer, so the chain runs from the event
 * loop after the window is on screen. The result is kept for resultado(), and the window closes
 * itself when the chain returns.
 */
#include "batch/AplicaScripts/UAtualiza.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

TFrmAtualiza::TFrmAtualiza(const tavro::fs::PathMap& mapa, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), mapa_(mapa)
{
    setObjectName(QStringLiteral("FrmAtualiza"));
    setWindowTitle(QStringLiteral("Atualização do Sistema Corvel"));
    setFixedSize(301, 99);
    auto* painel = new QFrame(this);
    painel->setFrameShape(QFrame::Panel);
    painel->setFrameShadow(QFrame::Raised);
    painel->setStyleSheet(QStringLiteral("QLabel { color: rgb(192, 0, 0); font-weight: bold; }"));
    auto* textos = new QVBoxLayout(painel);
    for (const QString& t : {QStringLiteral("Aguarde..."), QStringLiteral("Atualizando sistema Tavro Play")}) {
        auto* rotulo = new QLabel(t, painel);
        rotulo->setAlignment(Qt::AlignCenter);
        textos->addWidget(rotulo);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(painel);
}

void TFrmAtualiza::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // showEvent fires again whenever the window is shown again; the flag keeps the chain to a
    // single run.
    if (iniciado_)
        return;
    iniciado_ = true;
    QTimer::singleShot(0, this, &TFrmAtualiza::FormActivate);
}

void TFrmAtualiza::FormActivate()
{
    // The window is painted before the scripts take the thread.
    QCoreApplication::processEvents();
    // Runs synchronously on the GUI thread, so the window does not repaint until the chain
    // returns.
    resultado_ = AplicaAtualizacoes(mapa_);
    close();
}
