#pragma once
// A virtual X display (Xvfb) for the length of a test, on a free display number, so that a
// program runs on a real display as on a station's desk; it can be killed mid-run.
#include <QProcess>
#include <QSize>
#include <QString>
#include <QStringList>

namespace tavro::test {

class VirtualDisplay {
public:
    VirtualDisplay(int width = 1280, int height = 1024);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool ok() const { return !name_.isEmpty(); }
    // ":N", for DISPLAY.
    QString name() const { return name_; }
    // Whether the process shows a window on the display.
    bool showsWindowOf(qint64 pid) const;
    // The id of a window the process shows whose title matches `title` (a regular expression,
    // as xdotool takes it), or an empty string: a program is up once its main window shows,
    // not its splash.
    QString windowOf(qint64 pid, const QString& title) const;
    // Waits for such a window, up to `ms` (sized for a loaded machine); empty when none came or
    // the process ended.
    QString waitForWindow(qint64 pid, const QString& title, int ms = 90000) const;
    // The size of window `window` (an id from windowOf) as the X server holds it; an empty size
    // when it cannot be read.
    QSize sizeOf(const QString& window) const;
    // Writes what the screen shows now, as the X server holds it, to the PNG file `png`
    // (ffmpeg's screen grabber); false when it could not.
    bool capture(const QString& png) const;
    // Runs xdotool on this display with `args` ("key", "type", "windowfocus" ...), waiting for
    // it; false when it failed.
    bool xdotool(const QStringList& args) const;
    // Takes the display away at once, as a crashed X server would.
    void kill();

private:
    void inicia(int width, int height);
    bool atende() const; // a client reaches the display, and it is this server's
    QProcess xvfb_;
    QString name_;
};

} // namespace tavro::test
