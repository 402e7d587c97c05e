#pragma once
// The parts of the printed reports that come from the station (airing programs, block editor,
// catalogues): its record (TB_EMPRESA, the first row) with the computed Endereco and the period,
// the title band with the logo, the page footer, and the period of days as the queries take it.
#include "platform/db/Database.h"
#include "platform/fs/PathMap.h"
#include "platform/report/Report.h"

#include <QDate>
#include <QDateTime>
#include <QVariantMap>

// RAD_* of the station record, Endereco (address " - " city, whole), RAD_INICIO and RAD_FIM
// ("dd/MM/yyyy"). Without a record the texts are empty.
QVariantMap LeEmpresa(tavro::db::Database& db, const QDate& inicio, const QDate& fim);

// The title band: logo, name, denomination, address, phone, registration, the heading,
// "Período de:" first day "a" last day and "Data:" with the printing time. 42 mm.
tavro::report::Band BandaTitulo(const QString& titulo);
// "Página:" with the page number and the suite's name and version.
tavro::report::Band RodapePagina();
// The logo's Windows path resolved through the station's drive map.
std::function<QString(const QString&)> ResolveLogo(const QString& pastaPrograma);

// The period from the start of the first day to the last second of the last day.
inline QDateTime InicioDoDia(const QDate& d) { return QDateTime(d, QTime(0, 0, 0)); }
inline QDateTime FimDoDia(const QDate& d) { return QDateTime(d, QTime(23, 59, 59)); }
