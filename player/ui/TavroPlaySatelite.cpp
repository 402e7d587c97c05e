// The window's side of satellite mode and of the scheduled pauses: the "Satélite" button, the
// mode stored on coming back at start-up, and the screens switched off while a pause runs.
#include "platform/app/Messages.h"
#include "player/engine/U_Nucleo.h"
#include "player/ui/TavroPlay.h"
#include "shared/U_Funcoes.h"

#include <QIcon>
#include <QTabWidget>
#include <QToolButton>

void TfrmPrincipal::LigaSatelite()
{
    connect(SBSat, &QToolButton::clicked, this, &TfrmPrincipal::SBSatClick);
    // A pause switches the screens off when it starts and on when it ends; in between the
    // announcer may take them back (AcaoPermitida).
    connect(&Nucleo.Pausas, &TPausas::EstadoMudou, this, [this] {
        const bool pausa = Nucleo.NoAr.PausaAtiva;
        if (pausa != pausaMostrada_) {
            pausaMostrada_ = pausa;
            PageControl1->setEnabled(!pausa);
        }
    });
}

void TfrmPrincipal::SBSatClick()
{
    FocaGradeBloco();
    const QString erro = Nucleo.Satelite.SBSatClick();
    MostraSatelite();
    if (!erro.isEmpty())
        tavro::app::messages().error(erro, this);
}

// The button shows the mode on only while the port is open (or the joystick polled).
void TfrmPrincipal::MostraSatelite()
{
    if (Nucleo.Satelite.Ativo()) {
        SBSat->setIcon(QIcon(SBSat2->icon().pixmap(QSize(14, 14), QIcon::Active)));
        SBSat->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    } else {
        SBSat->setIcon(QIcon());
        SBSat->setToolButtonStyle(Qt::ToolButtonTextOnly);
    }
}

// Start-up: the stored mode comes back on; a port that does not open leaves it off, noted.
void TfrmPrincipal::AbrePortaSatelite(const QString&)
{
    const QString erro = Nucleo.Satelite.Reaplica();
    if (!erro.isEmpty())
        GravaErroLog(QStringLiteral("Tavro Play (Locução)"), QStringLiteral("Locutor"), erro, QStringLiteral("ComSat"),
                     QStringLiteral("Satélite"));
}

void TfrmPrincipal::InstalaLeJoystick()
{
    Nucleo.Satelite.Reaplica();
}

// The network's input line by the mixer's old identifiers.
void TfrmPrincipal::SelecionaLinhaEntrada(int linha)
{
    using tavro::mixerline::Line;
    if (linha == 0x40000)
        Nucleo.Satelite.SelecionaLinha(Line::Entrada);
    else if (linha == 0x30000)
        Nucleo.Satelite.SelecionaLinha(Line::Microfone);
    else if (linha == 0x70000)
        Nucleo.Satelite.SelecionaLinha(Line::Auxiliar);
}
