// The joystick reader on a FIFO fed with js_event records, as the kernel writes them.
#include "platform/joystick/LinuxJoystick.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tavro::joystick;

namespace {

// The js_event type bits of the Linux joystick interface; Init is or-ed onto the records the
// kernel sends at open to report each control's starting state.
enum : quint8 { Button = 0x01, Axis = 0x02, Init = 0x80 };

// Builds one 8-byte js_event: a little-endian 32-bit time in ms, a little-endian signed 16-bit
// value, then the type byte and the control's number byte; for a button, value 1 is down and 0 is
// up.
QByteArray record(quint8 type, quint8 number, qint16 value, quint32 timeMs = 0)
{
    QByteArray r(8, '\0');
    auto* p = reinterpret_cast<uchar*>(r.data());
    qToLittleEndian<quint32>(timeMs, p);
    qToLittleEndian<qint16>(value, p + 4);
    p[6] = type;
    p[7] = number;
    return r;
}

// Pumps the event loop for the whole time, for checks that something did not happen; each pass
// waits at most 10 ms for events.
void runFor(int ms)
{
    QDeadlineTimer t(ms);
    while (!t.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Pumps the event loop until done() holds or ms pass, then asks done() once more so a condition
// met right at the deadline still counts.
bool runUntil(auto&& done, int ms = 2000)
{
    QDeadlineTimer t(ms);
    while (!done() && !t.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

// A named pipe in a temporary directory, opened by the reader as its device path, into which the
// test writes records.
struct Fifo {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("js0"));
    int writer = -1;
    Fifo() { EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); }
    ~Fifo() { closeWriter(); }
    // A write-only open of a FIFO with O_NONBLOCK fails unless a reader already has it open, so
    // this succeeds only after the LinuxJoystick has opened the path; on failure writer stays -1.
    void openWriter() { writer = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK); }
    void closeWriter()
    {
        if (writer >= 0)
            ::close(writer);
        writer = -1;
    }
    // A short write fails the test, but ASSERT here only returns from this function, so the
    // calling test goes on.
    void write(const QByteArray& b) const { ASSERT_EQ(::write(writer, b.constData(), size_t(b.size())), b.size()); }
};

// Records each press as "+n" and each release as "-n" in the order the signals come, so a test
// checks both how many changes there were and their order.
struct Log {
    QStringList events;
    explicit Log(Joystick& j)
    {
        QObject::connect(&j, &Joystick::pressed, [this](int b) { events << QStringLiteral("+%1").arg(b); });
        QObject::connect(&j, &Joystick::released, [this](int b) { events << QStringLiteral("-%1").arg(b); });
    }
};

} // namespace

TEST(LinuxJoystick, ButtonRecordsOnAFifoBecomePressesAndHeldState)
{
    Fifo fifo;
    LinuxJoystick js(fifo.path);
    ASSERT_TRUE(js.isOpen());
    Log log(js);
    // Opened only after the reader exists, as the FIFO requires.
    fifo.openWriter();
    ASSERT_GE(fifo.writer, 0);

    // The state the kernel reports at open: nothing held; an axis moves, which is no button.
    fifo.write(record(Button | Init, 0, 0) + record(Button | Init, 1, 0) + record(Axis | Init, 0, -32767));
    runFor(100);
    EXPECT_TRUE(log.events.isEmpty());

    // Button 2 (the kernel's 1) goes down and stays down for two seconds of records that
    // repeat its state: one press, held all along.
    fifo.write(record(Button, 1, 1, 1000));
    ASSERT_TRUE(runUntil([&] { return js.isHeld(2); }));
    // Twenty rounds, t = 1100 to 3000 in steps of 100, each repeating kernel button 1 as down
    // beside an axis move; an unchanged state must emit nothing, so the log stays at one "+2".
    for (int t = 1100; t <= 3000; t += 100)
        fifo.write(record(Button, 1, 1, quint32(t)) + record(Axis, 1, qint16(t)));
    runFor(150);
    EXPECT_TRUE(js.isHeld(2));
    EXPECT_FALSE(js.isHeld(1));
    EXPECT_EQ(log.events, QStringList{QStringLiteral("+2")});

    // A record cut in two by the writer still counts once whole.
    const QByteArray press1 = record(Button, 0, 1, 3100);
    // Three of the eight bytes: the reader has to keep them until the other five arrive, neither
    // dropping them nor reading them as a record.
    fifo.write(press1.left(3));
    runFor(50);
    EXPECT_FALSE(js.isHeld(1));
    fifo.write(press1.mid(3));
    ASSERT_TRUE(runUntil([&] { return js.isHeld(1); }));

    // Kernel button 1 up releases button 2, leaving only the one pressed by the split record.
    fifo.write(record(Button, 1, 0, 3200));
    ASSERT_TRUE(runUntil([&] { return !js.isHeld(2); }));
    EXPECT_EQ(js.heldButtons(), QSet<int>{1});
    EXPECT_EQ(log.events, (QStringList{QStringLiteral("+2"), QStringLiteral("+1"), QStringLiteral("-2")}));
}

TEST(LinuxJoystick, AGoneDeviceLetsGoOfItsButtonsAndIsFoundAgain)
{
    Fifo fifo;
    LinuxJoystick js(fifo.path);
    Log log(js);
    fifo.openWriter();
    // An Init record reporting a button already down counts as a press, unlike the all-up Init
    // records of the test above.
    fifo.write(record(Button | Init, 0, 1));
    ASSERT_TRUE(runUntil([&] { return js.isHeld(1); }));

    fifo.closeWriter();
    // With no writer left the reader meets end of file and has to let go of held buttons, which
    // emits "-1".
    ASSERT_TRUE(runUntil([&] { return !js.isHeld(1); }));
    // No spinning on the ended FIFO, and the reader is back on the path for the next writer.
    runFor(200);
    EXPECT_TRUE(js.isOpen());
    EXPECT_EQ(log.events, (QStringList{QStringLiteral("+1"), QStringLiteral("-1")}));
    // This open only succeeds if the reader has opened the path again, since a nonblocking
    // write-only open needs a reader.
    fifo.openWriter();
    ASSERT_GE(fifo.writer, 0);
    // Kernel button 2 is button 3 here, as buttons are counted from 1.
    fifo.write(record(Button, 2, 1));
    EXPECT_TRUE(runUntil([&] { return js.isHeld(3); }));
}

TEST(LinuxJoystick, AMissingDeviceIsLookedForEverySecond)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("js9"));
    LinuxJoystick js(path);
    EXPECT_FALSE(js.isOpen());
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    // 2500 ms leaves room for a retry a second after the failed open plus the time to see the
    // result.
    EXPECT_TRUE(runUntil([&] { return js.isOpen(); }, 2500));
}

TEST(LinuxJoystick, PathFromTavroIni)
{
    QTemporaryDir station;
    // With no Tavro.ini in the station directory the default device path is returned.
    EXPECT_EQ(LinuxJoystick::configuredPath(station.path()), QStringLiteral("/dev/input/js0"));
    QFile ini(station.filePath(QStringLiteral("Tavro.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // CRLF line ends and spaces around the equals sign, both of which the reading must accept.
    ini.write("[Joystick]\r\nDispositivo = /dev/input/js2\r\n");
    ini.close();
    EXPECT_EQ(LinuxJoystick::configuredPath(station.path()), QStringLiteral("/dev/input/js2"));
}

TEST(FakeJoystick, OneSignalPerChange)
{
    FakeJoystick js;
    Log log(js);
    js.press(1);
    // A second press of a held button and the release of a button never pressed emit nothing.
    js.press(1);
    js.release(2);
    js.release(1);
    EXPECT_EQ(log.events, (QStringList{QStringLiteral("+1"), QStringLiteral("-1")}));
    EXPECT_FALSE(js.isHeld(1));
}

int main(int argc, char** argv)
{
    // runFor and runUntil pump this application's event loop, so it has to exist before any test
    // runs.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
