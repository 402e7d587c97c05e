#pragma once
// Runs one of the suite's programs as a user runs it: a station folder, the launch word if
// any, the offscreen platform, message boxes answered and logged to a file the test reads.
#include <QDateTime>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace tavro::test {

class ProgramRun {
public:
    // `program`: path of the executable in the build tree (TAVRO_BINARY_DIR relative or absolute).
    ProgramRun(const QString& program, const QString& stationFolder, const QStringList& args = {},
               const QString& autoAnswer = QStringLiteral("yes"));
    ~ProgramRun();

    void setEnv(const QString& name, const QString& value) { env_.insert(name, value); }
    // Arguments given as bytes and passed on unchanged, also those that are not UTF-8 (a file
    // name from a share mounted without that character set); they replace the ones given above.
    void setArgumentBytes(const QList<QByteArray>& args) { argBytes_ = args; }
    void unsetEnv(const QString& name) { env_.remove(name); }
    // Runs it on the X display `display` (":N", a VirtualDisplay's name) instead of offscreen.
    void setDisplay(const QString& display)
    {
        setEnv(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        setEnv(QStringLiteral("DISPLAY"), display);
    }
    // Runs the program with its date and time of day starting at `when` and running on
    // (libfaketime preloaded into the program itself, so that a stop reaches the program); the
    // monotonic clock stays the machine's, so timers and audio keep their pace. The `faketime`
    // command is not used: killed, it leaves its child running and its semaphore behind, and a
    // later one that gets the same process id fails at once. False when libfaketime is missing.
    // `movable`: the clock can be moved on while the program runs (moveClock), so that a test
    // reaches a later hour without waiting for it.
    bool setClock(const QDateTime& when, bool movable = false);
    // Moves the running program's clock to `when`, from where it runs on; the program sees it
    // within about a second. Only after setClock(..., true); false otherwise.
    bool moveClock(const QDateTime& when);
    // Asks the program to stop (SIGTERM) without waiting.
    void terminate() { process_.terminate(); }
    // Whether it ended by itself (not killed by a signal).
    bool endedNormally() const { return process_.exitStatus() == QProcess::NormalExit; }
    bool start();
    // Waits for the program to end (false on time-out).
    bool waitForEnd(int ms = 60000);
    // Waits until `done` holds, pumping events; false on time-out.
    static bool waitFor(const std::function<bool()>& done, int ms = 30000);
    bool running() const { return process_.state() != QProcess::NotRunning; }
    void stop();
    int exitCode() const { return process_.exitCode(); }
    // Crashed (ended by a signal) or ended by itself.
    QProcess::ExitStatus exitStatus() const { return process_.exitStatus(); }
    qint64 pid() const { return process_.processId(); }
    QString output();
    // Lines the program showed in message boxes ("<kind>: <text>").
    QStringList messages() const;
    QString messageLog() const { return log_; }
    // A private temporary folder: single-instance locks of one test never meet another's.
    QString tempDir() const { return tmp_; }

private:
    QString program_;
    QStringList args_;
    QList<QByteArray> argBytes_;
    QProcessEnvironment env_;
    QProcess process_;
    QString log_;
    QString tmp_;
    QString out_;
    QString clockFile_; // the movable clock's setting, read by libfaketime
};

// The names of the files process `pid` holds open whose paths contain `part` (case aside): a
// program's audio file open is a deck playing it.
QStringList openFilesOf(qint64 pid, const QString& part);

// The build tree's path of a program.
QString programPath(const QString& relative);

// xdotool run with `args` on the X display `display` (this process's own DISPLAY when empty),
// waited for up to `ms`; true when it ran and succeeded. `saida`, when given, takes what it printed.
bool xdotool(const QStringList& args, const QString& display = {}, int ms = 30000, QByteArray* saida = nullptr);
// xdotool on this process's own display while this process goes on handling its events, for a
// test whose windows live in its own process and must answer the X server meanwhile; true when
// it ended within `ms` and succeeded. `erro` takes what it wrote to its error output.
bool xdotoolServingEvents(const QStringList& args, int ms = 60000, QByteArray* erro = nullptr);
// The first visible window of process `pid` on `display` (this process's own when empty) whose
// title matches `title` (a regular expression, as xdotool takes it); empty when there is none.
QString windowOfProcess(qint64 pid, const QString& title, const QString& display = {});
// The id of a visible window of the running program whose title matches `title` (a regular
// expression, as xdotool takes it), waited for up to `ms`; empty when none came or the program
// ended. For a test on the program's own display (test_main_display).
QString waitForWindowOf(const ProgramRun& run, const QString& title, int ms = 90000);

} // namespace tavro::test
