// Lock-down of the on-air computer (CFG_EXCLUSIVO "S"): the window on top and full screen, the
// desktop's key combinations taken while the player's own keys work, the file dialogs kept to
// the toolkit's own in their folder; and the power-off that the close question leads to.
// Everything is the session's: nothing outlives the process.
#include "platform/app/Application.h"
#include "platform/app/FileDialogs.h"
#include "platform/app/Processes.h"
#include "player/ui/TavroPlay.h"
#include "shared/Lancamento.h"

void TfrmPrincipal::AplicaModoExclusivo(const QString& flag)
{
    const bool exclusivo = flag == QLatin1String("S");
    tavro::app::setRestrictedFileDialogs(exclusivo);
    if (exclusivo) {
        BloqueiaTeclas();
        return;
    }
    if (bloqueio_)
        bloqueio_->lift();
    bloqueio_.reset();
}

void TfrmPrincipal::MostraMaximizada()
{
    if (bloqueio_ && bloqueio_->isApplied())
        showFullScreen();
    else
        // The screen's area given first: without a window manager nothing else maximises it.
        tavro::app::showMaximizedOnScreen(*this);
}

void TfrmPrincipal::BloqueiaTeclas()
{
    if (!bloqueio_)
        bloqueio_ = std::make_unique<tavro::lockdown::Lockdown>(this);
    bloqueio_->apply();
}

// After "Sim" to the close question. The command itself runs only once the window is closed, its
// decks stopped and the database closed (ExecutaTavroPlay): a computer powered off under a
// connection still open could lose the last rows of the logs.
void TfrmPrincipal::DesligaComputador()
{
    desligarAoSair_ = true;
}

void DesligaAposFechar(tavro::db::Database& db, const QString& pastaPrograma)
{
    db.close();
    tavro::app::SystemProcesses processos;
    ExecutaDesligar(pastaPrograma, processos);
}
