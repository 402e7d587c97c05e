#pragma once
// A player run on a virtual X display at three in the morning (faked when libfaketime is
// there), when nothing is scheduled to come in the way of what the test types.
#include "ProgramRun.h"
#include "VirtualDisplay.h"

#include <QDate>
#include <QFile>

inline void NaTelaVirtual(tavro::test::ProgramRun& run, const tavro::test::VirtualDisplay& display)
{
    const QString faketime = QStringLiteral("/usr/lib/x86_64-linux-gnu/faketime/libfaketimeMT.so.1");
    run.setEnv(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    run.setEnv(QStringLiteral("DISPLAY"), display.name());
    if (QFile::exists(faketime)) {
        run.setEnv(QStringLiteral("LD_PRELOAD"), faketime);
        run.setEnv(QStringLiteral("FAKETIME_DONT_FAKE_MONOTONIC"), QStringLiteral("1"));
        run.setEnv(QStringLiteral("FAKETIME"),
                   QStringLiteral("@") + QDate::currentDate().toString(Qt::ISODate) + QStringLiteral(" 03:00:00"));
    }
}
