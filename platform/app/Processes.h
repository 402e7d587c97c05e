#pragma once
// Starting other programs: by absolute path with a list of arguments, never through a shell.
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace tavro::app {

class Processes {
public:
    virtual ~Processes() = default;
    // Starts `program` (absolute path) in its own folder without waiting; `pid` gets its id.
    // It inherits no descriptor of this program (database file, display, locks).
    virtual bool startDetached(const QString& program, const QStringList& args, qint64* pid = nullptr) = 0;
    // Whether a copy of our programs holding `title` runs / ask it to the front (SingleInstance).
    virtual bool isRunning(const QString& title) = 0;
    virtual bool raise(const QString& title) = 0;
};

class SystemProcesses : public Processes {
public:
    bool startDetached(const QString& program, const QStringList& args, qint64* pid = nullptr) override;
    bool isRunning(const QString& title) override;
    bool raise(const QString& title) override;
};

enum class WaitResult { Finished, FailedToStart, TimedOut };

// Runs `program` and waits for it to end, at most `timeoutMs`, keeping the event loop turning so
// the windows stay alive. On time-out the program is left running. `exitCode` gets its code.
WaitResult runAndWait(const QString& program, const QStringList& args, int timeoutMs, int* exitCode = nullptr);

// Whether process `pid` is alive and was started from `program` (guards against a reused id).
bool processAlive(qint64 pid, const QString& program);

} // namespace tavro::app

namespace tavro::app {
// Opens an address in the system's web browser; false when no browser took it.
bool openUrl(const QString& address);
} // namespace tavro::app
