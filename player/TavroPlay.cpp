/*
 * Builds the main window as a centred label. The label shows the station's RAD_NOME from
 * TB_Empresa, or the window title when that table is closed or empty or the name is blank. The
 * window then registers itself as the data module's principal.
 */
#include "player/TavroPlay.h"

#include <QLabel>

TfrmPrincipal::TfrmPrincipal(TDM1& dm, QWidget* parent) : QMainWindow(parent), DM1(dm)
{
    setObjectName(QStringLiteral("frmPrincipal"));
    setWindowTitle(QStringLiteral("Tavro Play (Locução) - 2009"));
    auto* label = new QLabel(this);
    label->setAlignment(Qt::AlignCenter);
    QString station;
    if (DM1.TB_Empresa.isActive() && !DM1.TB_Empresa.isEmpty())
        station = DM1.TB_Empresa.asString(QStringLiteral("RAD_NOME"));
    label->setText(station.isEmpty() ? windowTitle() : station);
    setCentralWidget(label);
    DM1.principal = this;
}
