// The cue port: names reach devices only through the port map, and bytes written on the far
// side of a real pseudo-terminal arrive as reads of the port, split as the decoder's events were.
#include "platform/serial/CuePort.h"
#include "platform/serial/SerialCuePort.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <pty.h>
#include <unistd.h>

using namespace tavro::serial;

namespace {

// Each int is cut to a char, so bytes such as 0xE0 are written as numbers.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(char(v));
    return b;
}

// A pseudo-terminal: the test writes on the master, the port opens the slave.
struct Pty {
    // -1 means not open; the destructor closes only descriptors that are not negative.
    int master = -1;
    int slave = -1;
    QString slaveName;
    Pty()
    {
        char name[256];
        // openpty writes the slave's path into name; if it fails, slaveName stays empty, and the
        // tests check for that.
        if (::openpty(&master, &slave, name, nullptr, nullptr) == 0)
            slaveName = QString::fromLocal8Bit(name);
    }
    ~Pty()
    {
        if (slave >= 0)
            ::close(slave);
        if (master >= 0)
            ::close(master);
    }
    // The whole buffer must go out in one write; a short write fails the test.
    void write(const QByteArray& b) const { ASSERT_EQ(::write(master, b.constData(), size_t(b.size())), b.size()); }
};

// Runs the event loop until the reads add up to `total` bytes or waitMs pass.
QList<QByteArray> collect(CuePort& port, qsizetype total, auto&& send, int waitMs = 2000)
{
    QList<QByteArray> reads;
    qsizetype got = 0;
    // reads and got are captured by reference, so the connection is kept in c and dropped before
    // they go out of scope.
    auto c = QObject::connect(&port, &CuePort::received, [&](const QByteArray& b) {
        reads.append(b);
        got += b.size();
    });
    // Sent only after connecting, so no byte can arrive unheard.
    send();
    QDeadlineTimer deadline(waitMs);
    while (got < total && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // A little longer, so that bytes beyond the expected ones would show.
    QDeadlineTimer settle(100);
    while (!settle.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Without this, a later read would write into the dead locals of this call.
    QObject::disconnect(c);
    return reads;
}

} // namespace

TEST(CueBytes, OnlyTheFirstByteOfARead)
{
    const struct {
        QByteArray read;
        Cue cue;
    } cases[] = {
        {bytes({0xE0}), Cue::Start},       {bytes({0xF0}), Cue::Start},       {bytes({0xD0}), Cue::End},
        {bytes({0xE0, 0x41}), Cue::Start}, {bytes({0x41, 0xE0}), Cue::None},  {bytes({0x00, 0xD0}), Cue::None},
        {QByteArray(), Cue::None},         {bytes({0xD1}), Cue::None},        {bytes({0xD0, 0xE0}), Cue::End},
    };
    // Only the first byte decides: 0xE0 and 0xF0 mean Start and 0xD0 means End. Anything else,
    // including an empty read and 0xD1, is None, so 0x41 0xE0 is None.
    for (const auto& c : cases)
        EXPECT_EQ(decodeCue(c.read), c.cue) << c.read.toHex().toStdString();
}

TEST(PortNames, OnlyComOneToFiveReachADevice)
{
    QTemporaryDir station;
    QFile ini(station.filePath(QStringLiteral("Tavro.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // Keys vary in case and spacing. COM6 lies outside COM1 to COM5, and JOYSTICK is not a COM
    // name.
    ini.write("[Portas]\r\nCOM1=/dev/pts/7\r\ncom3 = /dev/ttyUSB0\r\nCOM6=/dev/sda\r\nJOYSTICK=/dev/input/js0\r\n");
    ini.close();
    const PortMap map = PortMap::fromProgramFolder(station.path());
    const struct {
        const char* name;
        const char* device;
    } cases[] = {
        {"COM1", "/dev/pts/7"}, {"com1", "/dev/pts/7"}, {" COM1   ", "/dev/pts/7"}, {"COM2", "/dev/ttyS1"},
        {"COM3", "/dev/ttyUSB0"}, {"COM5", "/dev/ttyS4"}, {"COM6", ""}, {"COM0", ""}, {"JOYSTICK", ""},
        {"", ""}, {"/dev/ttyS0", ""}, {"COM1/../x", ""},
    };
    // Names are trimmed and matched without regard to case. COM2 and COM5 have no entry and fall
    // back to /dev/ttyS1 and /dev/ttyS4. COM6 is refused even though it is listed, and so are
    // COM0, other names, bare device paths and "COM1/../x", all giving empty.
    for (const auto& c : cases)
        EXPECT_EQ(map.device(QString::fromLatin1(c.name)), QString::fromLatin1(c.device)) << c.name;
    // With no file, COM1 falls back to /dev/ttyS0.
    EXPECT_EQ(PortMap().device(QStringLiteral("COM1")), QStringLiteral("/dev/ttyS0"));
}

TEST(SerialPort, BytesOnThePseudoTerminalArriveAsReads)
{
    Pty pty;
    // Fails here if openpty failed.
    ASSERT_FALSE(pty.slaveName.isEmpty());
    PortMap map;
    // COM1 now points straight at the slave of this pseudo-terminal.
    map.set(QStringLiteral("COM1"), pty.slaveName);
    SerialCuePort port(map);
    // The pseudo-terminal refuses DTR; the port opens all the same.
    ASSERT_TRUE(port.open(QStringLiteral("COM1"))) << port.errorString().toStdString();
    EXPECT_TRUE(port.isOpen());

    const QByteArray startCue = bytes({0xE0, 0x41});
    auto reads = collect(port, 2, [&] { pty.write(startCue); });
    // Two bytes written together arrive as one read.
    ASSERT_EQ(reads.size(), 1);
    EXPECT_EQ(reads[0], startCue);
    EXPECT_EQ(decodeCue(reads[0]), Cue::Start);

    // A burst longer than one read comes in reads of at most ten bytes, nothing lost.
    QByteArray burst;
    // 25 bytes, starting at '0'.
    for (int i = 0; i < 25; ++i)
        burst.append(char(0x30 + i));
    reads = collect(port, burst.size(), [&] { pty.write(burst); });
    QByteArray joined;
    for (const QByteArray& r : reads) {
        EXPECT_LE(r.size(), CuePort::kReadSize);
        joined += r;
    }
    // The reads joined together equal the burst: nothing lost or reordered.
    EXPECT_EQ(joined, burst);

    // Closed, the port hears nothing.
    int losses = 0;
    // Connected to show that a deliberate close is not reported as a loss.
    QObject::connect(&port, &CuePort::lost, [&] { ++losses; });
    port.close();
    EXPECT_FALSE(port.isOpen());
    // A short 300 ms wait, since nothing is expected.
    reads = collect(port, 1, [&] { pty.write(bytes({0xD0})); }, 300);
    EXPECT_TRUE(reads.isEmpty());
    EXPECT_EQ(losses, 0);
}

TEST(SerialPort, APortWhoseDeviceGoesAwayClosesAndSaysSo)
{
    Pty pty;
    PortMap map;
    // Registered in upper case and opened in lower case; the lookup ignores case.
    map.set(QStringLiteral("COM3"), pty.slaveName);
    SerialCuePort port(map);
    ASSERT_TRUE(port.open(QStringLiteral("com3")));
    QString reason;
    QObject::connect(&port, &CuePort::lost, [&](const QString& r) { reason = r; });
    // The far side hangs up, as a pulled-out adapter does.
    ::close(pty.slave);
    // Set to -1 so the Pty destructor does not close it again.
    pty.slave = -1;
    ::close(pty.master);
    pty.master = -1;
    QDeadlineTimer deadline(2000);
    while (reason.isEmpty() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // The reason carries the name in upper case, though the port was opened as "com3".
    EXPECT_TRUE(reason.contains(QStringLiteral("COM3"))) << reason.toStdString();
    EXPECT_FALSE(port.isOpen());
}

TEST(SerialPort, RefusedNamesAndMissingDevicesDoNotOpen)
{
    QTemporaryDir dir;
    PortMap map;
    // COM2 is a valid name mapped to a path that does not exist.
    map.set(QStringLiteral("COM2"), dir.filePath(QStringLiteral("nao-existe")));
    SerialCuePort port(map);
    // JOYSTICK and COM9 are refused by name, "" is empty, and COM2 has no device; each must leave
    // a reason.
    for (const char* name : {"JOYSTICK", "COM9", "", "COM2"}) {
        EXPECT_FALSE(port.open(QString::fromLatin1(name))) << name;
        EXPECT_FALSE(port.isOpen());
        EXPECT_FALSE(port.errorString().isEmpty()) << name;
    }
    // The last error is COM2's, and it names the port.
    EXPECT_TRUE(port.errorString().contains(QStringLiteral("COM2")));
}

TEST(FakePort, SplitsReadsAndHearsNothingClosed)
{
    FakeCuePort port;
    QList<QByteArray> reads;
    QObject::connect(&port, &CuePort::received, [&](const QByteArray& b) { reads.append(b); });
    port.inject(bytes({0xE0}));
    // While closed, injected bytes are dropped.
    EXPECT_TRUE(reads.isEmpty());
    ASSERT_TRUE(port.open(QStringLiteral("COM1")));
    port.inject(QByteArray(23, 'x'));
    // 23 bytes are split into reads of 10, 10 and 3.
    ASSERT_EQ(reads.size(), 3);
    EXPECT_EQ(reads[0].size(), 10);
    EXPECT_EQ(reads[2].size(), 3);
    int losses = 0;
    QObject::connect(&port, &CuePort::lost, [&] { ++losses; });
    // Pulling the device out closes the port and emits lost once.
    port.pullOut();
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(losses, 1);
    port.inject(bytes({0xE0}));
    // After the pull-out, injected bytes are dropped again.
    EXPECT_EQ(reads.size(), 3);
    port.setRefuseOpen(true);
    EXPECT_FALSE(port.open(QStringLiteral("COM1")));
    EXPECT_FALSE(port.isOpen());
}

int main(int argc, char** argv)
{
    // The event loop and the signals the tests wait on need this application object before any
    // test runs.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
