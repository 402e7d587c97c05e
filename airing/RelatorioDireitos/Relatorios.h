#pragma once
// The played-songs layouts, in code: RPArquivo (written to PDF) and the two previews,
// RP_EcadData (the same list) and RP_EcadMusica (one song: its performer and composer on top,
// then per day the hours and lengths). They read ECA_MUSICA, ECA_INTERPRETE, ECA_COMPOSITOR,
// ECA_TEMPO, ECA_DATA, ECA_HORA and the station record.
#include "platform/report/Report.h"

tavro::report::Layout LayoutEcad(const QString& nome);
