#pragma once
// Start-up shared by every program, and the application object that catches exceptions
// escaping event handlers so that no error box reaches the user unasked.
#include "platform/app/Title.h"

#include <QApplication>
#include <QString>
#include <exception>
#include <functional>

namespace tavro::app {

// The program folder (TAVRO_HOME, else the executable's folder): see tavro::fs::programFolder.
QString programFolder();

// Loads Qt's pt-BR translations (standard buttons and dialogs in Portuguese), makes pt-BR the
// default locale of the widgets, darkens the selection colour so that its white text reads
// (at least 4.5:1), records the program's title and ends the program on a stop by the system
// (quitOnTerminationSignals). Every main calls it first.
void initApplication(QApplication& app, const QString& title);

class Application;

// The program's error box for an exception no handler caught; the program goes on. An exception
// that is no std::exception shows `unknown` (nothing when empty).
void showUncaughtInErrorBox(Application& app, const QString& unknown = QString());

// A main window opens in the middle of the primary screen, wholly on it (see placeInside).
void centerOnPrimaryScreen(QWidget& window);

// Centres a top-level window on `area` (a screen's available area) and keeps it inside: a
// window larger than the area is first shrunk to it. A locked-down station has no window
// manager, so a window that opens beyond the screen's edge can never be moved back.
void placeInside(QWidget& window, const QRect& area);

// Shows a main window maximised on its screen. A window manager maximises it; without one the
// maximised state alone moves nothing, so the window is first given the screen's available area
// itself (and, should a manager come, its state still says maximised).
void showMaximizedOnScreen(QWidget& window);

// Sizes a top-level window to what its controls ask for (at least the size it was given, when it
// was given one), up to the available area of its screen, and places it inside that area. Qt's
// own sizing of a window stops at two thirds of the screen and squeezes its lists and boxes.
void fitToScreen(QWidget& window);

class Application : public QApplication {
public:
    using ExceptionHandler = std::function<void(std::exception_ptr)>;

    Application(int& argc, char** argv);

    // Called with every exception that escapes an event handler; the program goes on.
    // Without a handler the exception is written to standard error.
    void setExceptionHandler(ExceptionHandler handler);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    ExceptionHandler handler_;
};

} // namespace tavro::app

namespace tavro::app {

// Ends the event loop (and any dialog's loop, and every loop started after it) with exit code 0
// when the process is asked to stop (SIGTERM, SIGINT, SIGHUP), without the windows' close
// questions, so that the program closes its files and database cleanly. initApplication installs
// it, so that a stop at any moment of the start-up is taken; an attach to the embedded engine
// leaves it in place (tavro::db::EngineSignalsKept).
void quitOnTerminationSignals();
// The signal that asked the process to stop, 0 while none has.
int terminationSignal();

// Whether a graphical display is there to show windows on (X11 or Wayland).
bool hasDisplay();
// Before the application object: with no display and no platform chosen, the program runs on
// the offscreen platform instead of aborting. Returns true when there is no display.
bool useOffscreenWithoutDisplay();

} // namespace tavro::app

namespace tavro::app {

// While a guard lives, a process that ends through exit() from inside some library (the
// display's plugin does so when the display goes away) first runs `cleanup` on the GUI thread
// (close the database while its client library is still loaded), then ends at once with
// code 1, skipping the static destructors that would reach libraries already torn down.
// Create it after the database connection is open, so that it runs before the client
// library's own exit handlers; a normal return from main destroys it first and changes nothing.
// Called once the event loop has ended, with the code the program will return: should closing
// the database then stall inside the embedded engine (it does after a stop by the system), the
// process still ends `seconds` later with `code`. Everything was committed as it happened.
void endWithin(int seconds, int code);

// The end of every staff program's main: the event loop, then endWithin(3, its code).
int runThenEnd(QApplication& app);

class ExitGuard {
public:
    explicit ExitGuard(std::function<void()> cleanup);
    ~ExitGuard();
    ExitGuard(const ExitGuard&) = delete;
    ExitGuard& operator=(const ExitGuard&) = delete;
};

} // namespace tavro::app
