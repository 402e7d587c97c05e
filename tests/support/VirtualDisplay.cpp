/*
 * Starts a private Xvfb server, learns its display number through a pipe given as descriptor 3,
 * and keeps it only once xdotool reaches it, over up to five tries; an empty name marks failure. A
 * window manager can then be started and waited for until it marks the root window, or else the
 * server is killed too. The window, size, stacking and screenshot queries run xdotool, xprop or
 * ffmpeg with DISPLAY set to this server.
 */
#include "VirtualDisplay.h"

#include "ProgramRun.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace tavro::test {

namespace {
// Running, not ended and waiting to be reaped.
bool vivo(qint64 pid)
{
    // The state letter sits two characters after the last ')', since the command name in
    // parentheses may hold spaces or parentheses. In "812 (a) b) S 1" it is the 'S'. A zombie's
    // 'Z', or an unreadable file, counts as not alive.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray linha = stat.readAll();
    const qsizetype fim = linha.lastIndexOf(')');
    return fim > 0 && linha.size() > fim + 2 && linha.at(fim + 2) != 'Z';
}
} // namespace

VirtualDisplay::VirtualDisplay(int width, int height, Gerenciador gerenciador)
{
    // Another server starting at the same moment, or a socket left by a killed one, can leave a
    // number that no client reaches: such a start is dropped and another one made.
    for (int tentativa = 0; tentativa < 5 && name_.isEmpty(); ++tentativa) {
        inicia(width, height);
        // A server that started but does not answer is killed and its name cleared, so the loop
        // tries again.
        if (!name_.isEmpty() && !atende()) {
            kill();
            name_.clear();
        }
    }
    // A manager that fails to come up takes the server down with it.
    if (!name_.isEmpty() && gerenciador != Gerenciador::Sem
        && !iniciaGerenciador(gerenciador == Gerenciador::Openbox ? QStringLiteral("openbox") : QStringLiteral("blackbox"))) {
        kill();
        name_.clear();
    }
}

bool VirtualDisplay::iniciaGerenciador(const QString& programa)
{
    // blackbox (small, with title bars, frames and its toolbar, and the desktop standard's
    // maximising) or openbox, with their own default settings; up once it has marked the root window as managed
    // (_NET_SUPPORTING_WM_CHECK), so the first window shown is already framed.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), name_);
    gerenciador_.setProcessEnvironment(env);
    gerenciador_.setStandardOutputFile(QProcess::nullDevice());
    gerenciador_.setStandardErrorFile(QProcess::nullDevice());
    gerenciador_.start(programa, {});
    if (!gerenciador_.waitForStarted(10000))
        return false;
    QElapsedTimer t;
    t.start();
    // Polls every 50 ms for up to 15 seconds, giving up early if the manager exits; xprop prints
    // "window id" only once the property is set.
    while (t.elapsed() < 15000 && gerenciador_.state() != QProcess::NotRunning) {
        QProcess xprop;
        xprop.setProcessEnvironment(env);
        xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
        if (xprop.waitForFinished(5000) && xprop.readAllStandardOutput().contains("window id"))
            return true;
        QThread::msleep(50);
    }
    gerenciador_.kill();
    gerenciador_.waitForFinished(5000);
    return false;
}

void VirtualDisplay::inicia(int width, int height)
{
    // Xvfb picks a free number and writes it on the descriptor given with -displayfd. Without
    // -noreset it starts itself over whenever its last client leaves (a program that ended, each
    // xdotool call), and a program connecting in that moment is turned away.
    int fds[2];
    if (::pipe(fds) != 0)
        return;
    ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
    xvfb_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Runs in the child before exec: the pipe's write end becomes descriptor 3, the one named by
    // -displayfd.
    xvfb_.setChildProcessModifier([w = fds[1]] { ::dup2(w, 3); });
    xvfb_.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("3"), QStringLiteral("-screen"),
                                         QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(width).arg(height),
                                         QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset")});
    ::close(fds[1]);
    QByteArray number;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 15000 && !number.endsWith('\n') && xvfb_.state() != QProcess::NotRunning) {
        char buf[16];
        const ssize_t n = ::read(fds[0], buf, sizeof buf);
        if (n > 0)
            number.append(buf, int(n));
        else
            QThread::msleep(20);
    }
    ::close(fds[0]);
    // Only a full line counts: "5\n" gives the name ":5". A time-out or an early exit leaves the
    // name empty.
    if (number.endsWith('\n'))
        name_ = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
}

bool VirtualDisplay::atende() const
{
    if (xvfb_.state() == QProcess::NotRunning)
        return false;
    // Checked again because the server may have ended while xdotool was trying to reach it.
    return tavro::test::xdotool({QStringLiteral("getdisplaygeometry")}, name_, 5000) && xvfb_.state() != QProcess::NotRunning;
}

VirtualDisplay::~VirtualDisplay()
{
    kill();
}

void VirtualDisplay::kill()
{
    // The manager goes first, then the server; each kill waits up to five seconds for the process
    // to end.
    if (gerenciador_.state() != QProcess::NotRunning) {
        gerenciador_.kill();
        gerenciador_.waitForFinished(5000);
    }
    if (xvfb_.state() == QProcess::NotRunning)
        return;
    xvfb_.kill();
    xvfb_.waitForFinished(5000);
}

bool VirtualDisplay::xdotool(const QStringList& args) const
{
    return tavro::test::xdotool(args, name_);
}

QString VirtualDisplay::windowOf(qint64 pid, const QString& title) const
{
    return windowOfProcess(pid, title, name_);
}

QString VirtualDisplay::waitForWindow(qint64 pid, const QString& title, int ms) const
{
    QString janela;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        janela = windowOf(pid, title);
        // Polls every 100 ms, stopping early once the window shows or the process is no longer
        // alive, so an ended program does not hold the test for the whole `ms`.
        if (!janela.isEmpty() || !vivo(pid))
            break;
        QThread::msleep(100);
    }
    return janela;
}

QSize VirtualDisplay::sizeOf(const QString& window) const
{
    QByteArray saida;
    if (!tavro::test::xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window}, name_, 10000, &saida))
        return {};
    // Parses xdotool's shell-style lines such as "WIDTH=800"; a missing or non-positive value
    // gives an empty size.
    int largura = -1, altura = -1;
    for (const QByteArray& linha : saida.split('\n')) {
        if (linha.startsWith("WIDTH="))
            largura = linha.mid(6).toInt();
        else if (linha.startsWith("HEIGHT="))
            altura = linha.mid(7).toInt();
    }
    return largura > 0 && altura > 0 ? QSize(largura, altura) : QSize();
}

bool VirtualDisplay::capture(const QString& png) const
{
    QProcess p;
    // ffmpeg grabs one frame of this display into `png`, overwriting it; true only on a normal
    // exit with code 0 within 30 seconds.
    p.start(QStringLiteral("ffmpeg"), {QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-y"),
                                       QStringLiteral("-f"), QStringLiteral("x11grab"), QStringLiteral("-i"), name_,
                                       QStringLiteral("-frames:v"), QStringLiteral("1"), png});
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

QList<quint64> VirtualDisplay::empilhadas() const
{
    QProcess xprop;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), name_);
    xprop.setProcessEnvironment(env);
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    QList<quint64> ids;
    // An xprop that does not finish in ten seconds gives an empty list; otherwise every
    // hexadecimal id in its output is taken, in printed order.
    if (!xprop.waitForFinished(10000))
        return ids;
    static const QRegularExpression numero(QStringLiteral("0x[0-9a-fA-F]+"));
    for (auto it = numero.globalMatch(QString::fromLatin1(xprop.readAllStandardOutput())); it.hasNext();)
        ids << it.next().captured().toULongLong(nullptr, 16);
    return ids;
}

bool VirtualDisplay::showsWindowOf(qint64 pid) const
{
    // Goes by the search's exit status: true when xdotool finds a visible window of the process.
    return tavro::test::xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), QString::number(pid)},
                                name_, 10000);
}

} // namespace tavro::test
