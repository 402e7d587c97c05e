#pragma once
// Benchmarks run where there is no display: each one takes the offscreen platform before its
// application object exists, unless the user chose a platform.
#include <QByteArray>
#include <QtGlobal>

inline void benchOffscreen()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
}
