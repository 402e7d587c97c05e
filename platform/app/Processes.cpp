#include "platform/app/Processes.h"

#include "platform/app/SingleInstance.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <unistd.h>
#if __has_include(<linux/close_range.h>)
#include <linux/close_range.h>
#endif

namespace tavro::app {

namespace {

// No descriptor of this program (the database file the embedded engine keeps, the display's
// socket, the single-instance lock) is handed to a program that may outlive it: every one is
// marked close-on-exec. Done in this process (the toolkit runs no hook of ours in a detached
// child); it changes nothing here, as this program never replaces itself by another.
void descritoresNaoHerdados()
{
#ifdef CLOSE_RANGE_CLOEXEC
    if (::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) == 0)
        return;
#endif
    rlimit limite{};
    const int ultimo = ::getrlimit(RLIMIT_NOFILE, &limite) == 0 && limite.rlim_cur != RLIM_INFINITY
                           ? int(std::min<rlim_t>(limite.rlim_cur, 65536))
                           : 1024;
    for (int fd = 3; fd < ultimo; ++fd)
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
}

} // namespace

bool SystemProcesses::startDetached(const QString& program, const QStringList& args, qint64* pid)
{
    descritoresNaoHerdados();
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
