#pragma once
// What several benchmarks share: the CPU time of the calling thread, and ffmpeg run quietly to
// make their audio files.
#include <QProcess>
#include <QStringList>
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
