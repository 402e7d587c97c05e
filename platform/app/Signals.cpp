#include "platform/app/Application.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace tavro::app {

namespace {
int g_pipe[2] = {-1, -1};
volatile std::sig_atomic_t g_signal = 0;

void onSignal(int signal)
{
    g_signal = signal;
    const char c = 1;
    // Only async-signal-safe work here: the event loop reads the byte.
    [[maybe_unused]] const ssize_t n = ::write(g_pipe[0], &c, 1);
}

// exit(), not quit(): quit() asks every window to close, and a window may ask the user first (or
// refuse); a stop by the system asks nobody. exit() ends every loop running, a box's too; and a
// stop asked during the start-up, with a box of its own up, must not end only that box: the loop
// that starts next (the main window's) ends as it starts, and so on until main returns.
void endEveryLoop()
{
    QCoreApplication::exit(0);
    QTimer::singleShot(10, QCoreApplication::instance(), endEveryLoop);
}
} // namespace

void quitOnTerminationSignals()
{
    if (g_pipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM, 0, g_pipe) != 0)
        return;
    static QSocketNotifier* notifier = nullptr;
    if (!notifier) {
        notifier = new QSocketNotifier(g_pipe[1], QSocketNotifier::Read, QCoreApplication::instance());
        QObject::connect(notifier, &QSocketNotifier::activated, [] {
            char c;
            [[maybe_unused]] const ssize_t n = ::read(g_pipe[1], &c, 1);
            endEveryLoop();
        });
    }
    struct sigaction sa = {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int s : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(s, &sa, nullptr);
}

int terminationSignal() { return int(g_signal); }

bool hasDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

bool useOffscreenWithoutDisplay()
{
    if (hasDisplay())
        return false;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    return true;
}

} // namespace tavro::app
