#pragma once
// The fourteen report layouts of Irradiacao, in code under the names the station knows them by:
// the twelve previews (RP_IrrData ... RP_NotIrrBreakDispositivo) and the two proofs written to
// PDF (RPArquivoCont, RPArquivoDisp). Aired layouts read the fields of the aired statement
// (IRR_DATA, IRR_BREAK, IRR_CONTRATO, IRR_CLIENTE, IRR_HORA, IRR_NOMEDISPOSITIVO,
// IRR_DISPOSITIVO), not-aired ones those of the not-aired statement (COM_*), and every title
// band the station record (see shared/CabecalhoEmpresa).
#include "platform/report/Report.h"

#include <QString>

// The preview's layout for the window's options.
QString NomeRelatorio(bool irradiados, bool cliente, bool bloco, bool porDispositivo);
// A layout by name; an unknown name gives RP_IrrData.
tavro::report::Layout LayoutIrradiacao(const QString& nome);
