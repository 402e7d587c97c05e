/*
 * Runs a cleanup when the process calls exit while an ExitGuard lives, then ends it with code 1
 * and no further exit handlers; endWithin forces an end after a delay.
 */
#include "platform/app/Application.h"

#include <QCoreApplication>
#include <QThread>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <unistd.h>

namespace tavro::app {

namespace {
std::function<void()>* g_cleanup = nullptr;

void onExit()
{
    std::function<void()>* cleanup = g_cleanup;
    if (!cleanup)
        return; // a normal return from main
    g_cleanup = nullptr;
    QCoreApplication* app = QCoreApplication::instance();
    // The cleanup runs only on the application's thread; from another thread, or with no
    // application, the process just ends with code 1.
    if (app && QThread::currentThread() == app->thread()) {
        try {
            (*cleanup)();
        } catch (...) {
        }
    }
    ::_exit(1);
}
} // namespace

void endWithin(int seconds, int code)
{
    std::thread([seconds, code] {
        std::this_thread::sleep_for(std::chrono::seconds(seconds));
        // _Exit skips the atexit handlers, so no guard's cleanup runs here.
        std::_Exit(code);
    }).detach();
}

ExitGuard::ExitGuard(std::function<void()> cleanup)
{
    static bool registered = false;
    if (!registered) {
        registered = true;
        std::atexit(onExit);
    }
    delete g_cleanup;
    g_cleanup = new std::function<void()>(std::move(cleanup));
}

ExitGuard::~ExitGuard()
{
    delete g_cleanup;
    g_cleanup = nullptr;
}

} // namespace tavro::app
