// Lock-down: the window set up as a kiosk, and on a real (virtual) X display the desktop's
// key combinations eaten while the program's own keys still arrive; nothing survives the
// process.
#include "platform/lockdown/Lockdown.h"

#include "ProgramRun.h"
#include "VirtualDisplay.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <gtest/gtest.h>

using namespace tavro::lockdown;

namespace {

// The test window in its own process on the display.
class WindowRun {
public:
    // Runs the window program in its own process on the given display; systemEnvironment would
    // pass on the offscreen platform main may set for this process, so xcb is put back explicitly.
    WindowRun(const QString& display, bool lock)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        p_.setProcessEnvironment(env);
        p_.setProcessChannelMode(QProcess::SeparateChannels);
        QStringList args;
        if (lock)
            args << QStringLiteral("--lock");
        // With lock the program is started with --lock and applies the lock-down itself.
        p_.start(QStringLiteral(LOCKDOWN_WINDOW), args);
    }
    // A window still running is killed, so a failed test leaves no process holding the display or
    // its grabs.
    ~WindowRun()
    {
        if (p_.state() != QProcess::NotRunning) {
            p_.kill();
            p_.waitForFinished(5000);
        }
    }
    // Waits for a line of the window's output.
    bool waitForLine(const QString& line, int ms = 10000)
    {
        // Polls in 50 ms steps until the line shows up, the deadline passes or the process ends;
        // the last check also catches a line read in the final step.
        QDeadlineTimer t(ms);
        while (!lines().contains(line) && !t.hasExpired() && p_.state() != QProcess::NotRunning)
            p_.waitForReadyRead(50);
        return lines().contains(line);
    }
    QStringList lines()
    {
        // readAllStandardOutput returns only what arrived since the last read, so out_ keeps
        // everything and earlier lines stay visible to later calls.
        out_ += QString::fromUtf8(p_.readAllStandardOutput());
        return out_.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    bool running() const { return p_.state() != QProcess::NotRunning; }
    bool waitForEnd(int ms) { return p_.waitForFinished(ms); }
    void kill()
    {
        p_.kill();
        p_.waitForFinished(5000);
    }

private:
    QProcess p_;
    QString out_;
};

// Types keys on the display as a keyboard would (through the server, so grabs apply).
void type(const QString& display, const QStringList& keys)
{
    // Keys go out 30 ms apart, and the test fails if xdotool does not finish within 10 s.
    ASSERT_TRUE(tavro::test::xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("30")} + keys,
                                     display, 10000));
}

QStringList keyLines(WindowRun& w)
{
    QStringList keys;
    // Keeps only key reports, drops the bare-modifier report, and strips the six-character "tecla
    // " prefix, so "tecla Ctrl+F9" becomes "Ctrl+F9".
    for (const QString& l : w.lines())
        if (l.startsWith(QStringLiteral("tecla ")) && l != QStringLiteral("tecla modificadora"))
            keys << l.mid(6);
    return keys;
}

} // namespace

TEST(Lockdown, KioskWindowAndBackOffscreen)
{
    QWidget w;
    w.resize(300, 200);
    w.show();
    const Qt::WindowFlags before = w.windowFlags();
    auto keys = std::make_unique<FakeKeyGrab>();
    // k is taken before the grab is moved into the lock-down, so its counts can still be read once
    // the lock-down has ended.
    const auto k = keys->counts();
    {
        Lockdown lockdown(&w, std::move(keys));
        lockdown.apply();
        // A second apply must not grab again: grabs stays at 1.
        lockdown.apply();
        EXPECT_TRUE(lockdown.isApplied());
        EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
        EXPECT_TRUE(w.windowState() & Qt::WindowFullScreen);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(k->grabs, 1);
        EXPECT_TRUE(lockdown.keysGrabbed());
    } // the end of the lock-down gives everything back
    // Leaving the scope released the keys once, restored the exact window flags without full
    // screen, and kept the window shown.
    EXPECT_EQ(k->releases, 1);
    EXPECT_EQ(w.windowFlags(), before);
    EXPECT_FALSE(w.windowState() & Qt::WindowFullScreen);
    EXPECT_TRUE(w.isVisible());

    // Off X11 the real grab takes nothing and says so.
    Lockdown offscreen(&w);
    offscreen.apply();
    EXPECT_FALSE(offscreen.keysGrabbed());
}

TEST(Lockdown, OnXTheDesktopKeysAreEatenAndTheProgramsKeysArrive)
{
    const tavro::test::VirtualDisplay display;
    ASSERT_TRUE(display.ok());
    {
        WindowRun locked(display.name(), true);
        ASSERT_TRUE(locked.waitForLine(QStringLiteral("pronto"))) << locked.lines().join('\n').toStdString();
        // The trailing space is the empty list of failed grabs after "sim".
        EXPECT_TRUE(locked.lines().contains(QStringLiteral("teclas presas: sim "))) << locked.lines().join('\n').toStdString();
        EXPECT_TRUE(locked.lines().contains(QStringLiteral("janela cheia tela-toda no-topo")))
            << locked.lines().join('\n').toStdString();

        type(display.name(), {QStringLiteral("alt+F4"), QStringLiteral("alt+Tab"), QStringLiteral("alt+shift+Tab"),
                              QStringLiteral("ctrl+Escape"), QStringLiteral("alt+Escape"), QStringLiteral("super"),
                              QStringLiteral("F9"), QStringLiteral("ctrl+F9")});
        // Ctrl+F9 is the last key typed; X delivers keys in order, so once it is reported every
        // earlier key has been handled.
        ASSERT_TRUE(locked.waitForLine(QStringLiteral("tecla Ctrl+F9"))) << locked.lines().join('\n').toStdString();
        // The window closes itself on Alt+F4, so still running means that combination never
        // reached it.
        EXPECT_TRUE(locked.running());
        // With Caps Lock on, the same.
        type(display.name(), {QStringLiteral("Caps_Lock"), QStringLiteral("alt+F4"), QStringLiteral("Caps_Lock"),
                              QStringLiteral("F8")});
        // X matches key grabs against the whole modifier state, Caps Lock included, so the Alt+F4
        // typed with it on is eaten only if the grab covers that state too; F8 marks the end of
        // these keys.
        ASSERT_TRUE(locked.waitForLine(QStringLiteral("tecla F8")));
        EXPECT_TRUE(locked.running());
        // Only the program's own keys got through; none of the desktop combinations appears.
        EXPECT_EQ(keyLines(locked), (QStringList{QStringLiteral("F9"), QStringLiteral("Ctrl+F9"), QStringLiteral("F8")}));
        // The process dies without a word: its grabs die with it.
        locked.kill();
    }
    // A window without lock-down on the same display, started after the locked process died, must
    // receive the keys the locked one lost.
    WindowRun free(display.name(), false);
    ASSERT_TRUE(free.waitForLine(QStringLiteral("pronto")));
    EXPECT_TRUE(free.lines().contains(QStringLiteral("janela normal parcial comum")));
    type(display.name(), {QStringLiteral("alt+Tab"), QStringLiteral("alt+F4")});
    // Alt+F4 reaching the window closes it, and with its only window closed the program exits.
    EXPECT_TRUE(free.waitForEnd(10000)) << "Alt+F4 did not reach the window";
    EXPECT_EQ(keyLines(free), (QStringList{QStringLiteral("Alt+Tab"), QStringLiteral("Alt+F4")}));
}

int main(int argc, char** argv)
{
    // Tests in this process run offscreen unless the environment picks a platform; only the child
    // windows use the X display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
