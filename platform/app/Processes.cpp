#include "platform/app/Processes.h"

#include "platform/app/SingleInstance.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include <csignal>
#include <sys/types.h>

namespace tavro::app {

bool SystemProcesses::startDetached(const QString& program, const QStringList& args, qint64* pid)
{
    return QProcess::startDetached(program, args, QFileInfo(program).absolutePath(), pid);
}

bool SystemProcesses::isRunning(const QString& title) { return SingleInstance::isRunning(title); }

bool SystemProcesses::raise(const QString& title) { return SingleInstance::raiseRunning(title); }

WaitResult runAndWait(const QString& program, const QStringList& args, int timeoutMs, int* exitCode)
{
    auto* process = new QProcess;
    process->setProgram(program);
    process->setArguments(args);
    process->setWorkingDirectory(QFileInfo(program).absolutePath());
    process->setProcessChannelMode(QProcess::ForwardedChannels);

    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool started = true;
    bool finished = false;
    QObject::connect(process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart) {
            started = false;
            loop.quit();
        }
    });
    QObject::connect(process, &QProcess::finished, &loop, [&](int code, QProcess::ExitStatus) {
        finished = true;
        if (exitCode)
            *exitCode = code;
        loop.quit();
    });
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    process->start();
    timer.start(timeoutMs);
    loop.exec();
    QObject::disconnect(process, nullptr, &loop, nullptr);

    if (!started) {
        delete process;
        return WaitResult::FailedToStart;
    }
    if (!finished) {
        // Left running: it is freed when it ends.
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        return WaitResult::TimedOut;
    }
    process->deleteLater();
    return WaitResult::Finished;
}

bool processAlive(qint64 pid, const QString& program)
{
    if (pid <= 0 || ::kill(pid_t(pid), 0) != 0)
        return false;
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (!cmdline.open(QIODevice::ReadOnly))
        return false;
    const QByteArray first = cmdline.readAll().split('\0').value(0);
    return QFile::decodeName(first) == program;
}

} // namespace tavro::app

#include <QDesktopServices>
#include <QUrl>

namespace tavro::app {
bool openUrl(const QString& address)
{
    return QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode));
}
} // namespace tavro::app
