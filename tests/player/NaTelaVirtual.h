#pragma once
// A player run on a virtual X display at three in the morning (faked when libfaketime is
// there), when nothing is scheduled to come in the way of what the test types.
#include "ProgramRun.h"
#include "VirtualDisplay.h"

#include <QDateTime>

inline void NaTelaVirtual(tavro::test::ProgramRun& run, const tavro::test::VirtualDisplay& display)
{
    run.setDisplay(display.name());
    run.setClock(QDateTime(QDate::currentDate(), QTime(3, 0)));
}
