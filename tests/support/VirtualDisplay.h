#pragma once
// A virtual X display (Xvfb) for the length of a test, on a free display number, so that a
// program runs on a real display as on a station's desk; it can be killed mid-run. Stations run a
// window manager: asked for, a light one (blackbox, or openbox as many desks run) runs on the
// display for as long as it does, framing, placing and maximising windows as a desktop's would.
#include <QProcess>
#include <QSize>
#include <QString>
#include <QStringList>

namespace tavro::test {

class VirtualDisplay {
public:
    // Com: blackbox.
    enum class Gerenciador { Sem, Com, Openbox };
    VirtualDisplay(int width = 1280, int height = 1024, Gerenciador gerenciador = Gerenciador::Sem);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool ok() const { return !name_.isEmpty(); }
    // Whether a window manager runs on the display (asked for, and it came up).
    bool comGerenciador() const { return gerenciador_.state() != QProcess::NotRunning; }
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
    // The windows the window manager keeps (those of the programs, not its frames), from the
    // bottom of its stacking order up; empty without a window manager.
    QList<quint64> empilhadas() const;
    // Takes the display away at once, as a crashed X server would (its window manager first).
    void kill();

private:
    void inicia(int width, int height);
    bool atende() const; // a client reaches the display, and it is this server's
    bool iniciaGerenciador(const QString& programa);
    QProcess xvfb_;
    QProcess gerenciador_;
    QString name_;
};

} // namespace tavro::test
