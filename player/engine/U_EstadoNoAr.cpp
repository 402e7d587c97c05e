/*
 * Keeps the on-air mark with its tick count, and shows notices: a single-shot 4 s clock timer
 * hides a temporary notice and emits Mudou.
 */
#include "player/engine/U_EstadoNoAr.h"

TEstadoNoAr::TEstadoNoAr(tavro::clock::Clock& relogio, QObject* parent)
    : QObject(parent), timerAviso_(relogio.createTimer(this))
{
    timerAviso_->setInterval(4000);
    timerAviso_->setSingleShot(true);
    connect(timerAviso_, &tavro::clock::Timer::timeout, this, [this] {
        AvisoVisivel = false;
        emit Mudou();
    });
}

void TEstadoNoAr::AnimaNoAr()
{
    NoAr = true;
    // Counts every tick since the mark came on; only ParaAnimacaoNoAr sets it back to 0.
    ++PassoAnimacao;
}

void TEstadoNoAr::ParaAnimacaoNoAr()
{
    NoAr = false;
    PassoAnimacao = 0;
}

void TEstadoNoAr::MostraAviso(const QString& texto, bool temporario, bool firme)
{
    Aviso = texto;
    AvisoVisivel = true;
    // Start restarts the 4 s on each temporary notice.
    if (temporario)
        timerAviso_->start();
    else if (firme)
        timerAviso_->stop();
}
