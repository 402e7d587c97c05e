#pragma once
// What several benchmarks share: the CPU time of the calling thread, ffmpeg run quietly to
// make their audio files, and isql running a script as the yardstick of database work.
#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <cstdio>
#include <ctime>

inline double threadCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

inline bool ffmpeg(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral("ffmpeg"), QStringList{"-v", "error", "-y"} + args);
    return p.waitForFinished(600000) && p.exitCode() == 0;
}

// Runs an isql-fb script (UTF-8, stopping at the first error): the milliseconds it took, or -1
// when it failed (isql's output then goes to standard error).
inline double isqlScriptMs(const QString& script, int timeoutMs = 300000)
{
    QElapsedTimer t;
    t.start();
    QProcess p;
    p.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("-ch"),
                                        QStringLiteral("UTF8"), QStringLiteral("-i"), script});
    p.waitForFinished(timeoutMs);
    const double ms = t.nsecsElapsed() / 1e6;
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "isql: %s\n", p.readAll().constData());
        return -1;
    }
    return ms;
}

// A station folder for the benchmarks: an empty database made from the schema and the Base.ini
// that points the programs' data modules at it. False (and why on standard error) on failure.
#include "platform/db/Schema.h"

#include <QDir>
#include <QSaveFile>

inline bool estacaoDeBench(const QString& pasta)
{
    QDir().mkpath(pasta);
    const QString banco = pasta + QStringLiteral("/Corveldb.gdb");
    QString erro;
    if (!tavro::db::createDatabase(banco, &erro)) {
        std::fprintf(stderr, "%s\n", qPrintable(erro));
        return false;
    }
    QSaveFile ini(pasta + QStringLiteral("/Base.ini"));
    return ini.open(QIODevice::WriteOnly) && ini.write((banco + QStringLiteral("\r\n")).toLocal8Bit()) > 0 && ini.commit();
}
