#include "ProgramRun.h"

#include "TestDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QThread>
#include <QUuid>

namespace tavro::test {

QString programPath(const QString& relative)
{
    return QDir(QStringLiteral(TAVRO_BINARY_DIR)).filePath(relative);
}

ProgramRun::ProgramRun(const QString& program, const QString& stationFolder, const QStringList& args,
                       const QString& autoAnswer)
    : program_(QDir::isAbsolutePath(program) ? program : programPath(program)), args_(args)
{
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces).left(8);
    tmp_ = scratchDir() + QStringLiteral("/run-") + id;
    QDir().mkpath(tmp_);
    log_ = tmp_ + QStringLiteral("/mensagens.log");
    env_ = QProcessEnvironment::systemEnvironment();
    env_.insert(QStringLiteral("TAVRO_HOME"), stationFolder);
    env_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env_.insert(QStringLiteral("TAVRO_MESSAGE_LOG"), log_);
    env_.insert(QStringLiteral("TMPDIR"), tmp_);
    // The programs play to a null output asked for: silent on any machine, and no missing sound
    // card to report (a test of the device scan sets TAVRO_AUDIO empty).
    if (!env_.contains(QStringLiteral("TAVRO_AUDIO")))
        env_.insert(QStringLiteral("TAVRO_AUDIO"), QStringLiteral("null"));
    if (!autoAnswer.isEmpty())
        env_.insert(QStringLiteral("TAVRO_AUTO_ANSWER"), autoAnswer);
}

ProgramRun::~ProgramRun()
{
    stop();
}

bool ProgramRun::setClock(const QDateTime& when, bool movable)
{
    // The library itself, not the faketime command: the command keeps a semaphore named after its
    // own process number, which a killed run leaves behind and a later run with that number meets.
    static const QString biblioteca = QStringLiteral("/usr/lib/x86_64-linux-gnu/faketime/libfaketimeMT.so.1");
    if (!QFile::exists(biblioteca))
        return false;
    env_.insert(QStringLiteral("LD_PRELOAD"), biblioteca);
    env_.insert(QStringLiteral("FAKETIME_DONT_FAKE_MONOTONIC"), QStringLiteral("1"));
    if (!movable) {
        env_.insert(QStringLiteral("FAKETIME"), QStringLiteral("@") + when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        return true;
    }
    // A movable clock is an offset from the machine's clock in a file that the library reads
    // again every second (the variable FAKETIME would take precedence over the file).
    env_.remove(QStringLiteral("FAKETIME"));
    clockFile_ = tmp_ + QStringLiteral("/relogio.rc");
    env_.insert(QStringLiteral("FAKETIME_TIMESTAMP_FILE"), clockFile_);
    env_.insert(QStringLiteral("FAKETIME_CACHE_DURATION"), QStringLiteral("1"));
    return moveClock(when);
}

bool ProgramRun::moveClock(const QDateTime& when)
{
    if (clockFile_.isEmpty())
        return false;
    const qint64 offset = QDateTime::currentDateTime().secsTo(when);
    // Written aside and renamed over: the library never reads a half-written setting, nor finds
    // none (it would show the machine's time for a moment).
    QSaveFile f(clockFile_);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write((offset < 0 ? QByteArray() : QByteArrayLiteral("+")) + QByteArray::number(offset) + '\n');
    return f.commit();
}

bool ProgramRun::start()
{
    process_.setProcessEnvironment(env_);
    process_.setProcessChannelMode(QProcess::MergedChannels);
    if (argBytes_.isEmpty()) {
        process_.start(program_, args_);
    } else {
        // QProcess passes only text: a shell hands the program each argument's bytes, written as
        // octal escapes, and becomes the program (same process).
        QString script = QStringLiteral("exec \"$0\"");
        for (const QByteArray& a : argBytes_) {
            script += QStringLiteral(" \"$(printf '");
            for (const char c : a)
                script += QStringLiteral("\\%1").arg(uint(uchar(c)), 3, 8, QLatin1Char('0'));
            script += QStringLiteral("')\"");
        }
        process_.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script, program_});
    }
    return process_.waitForStarted(10000);
}

bool ProgramRun::waitForEnd(int ms)
{
    return process_.waitForFinished(ms);
}

bool ProgramRun::waitFor(const std::function<bool()>& done, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(20);
    }
    return true;
}

void ProgramRun::stop()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.terminate();
    if (!process_.waitForFinished(5000)) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

QString ProgramRun::output()
{
    out_ += QString::fromLocal8Bit(process_.readAll());
    return out_;
}

QStringList ProgramRun::messages() const
{
    QFile f(log_);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return lines;
}

QStringList openFilesOf(qint64 pid, const QString& part)
{
    QStringList l;
    const QString fd = QStringLiteral("/proc/%1/fd").arg(pid);
    for (const QString& n : QDir(fd).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const QString alvo = QFile::symLinkTarget(fd + u'/' + n);
        if (alvo.contains(part, Qt::CaseInsensitive))
            l << QFileInfo(alvo).fileName();
    }
    return l;
}

bool xdotool(const QStringList& args, const QString& display, int ms, QByteArray* saida)
{
    QProcess p;
    if (!display.isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display);
        p.setProcessEnvironment(env);
    }
    p.start(QStringLiteral("xdotool"), args);
    const bool ok = p.waitForFinished(ms) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (saida)
        *saida = p.readAllStandardOutput();
    return ok;
}

bool xdotoolServingEvents(const QStringList& args, int ms, QByteArray* erro)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    QElapsedTimer t;
    t.start();
    while (p.state() != QProcess::NotRunning && t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        p.waitForFinished(10);
    }
    if (erro)
        *erro = p.readAllStandardError();
    return p.state() == QProcess::NotRunning && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

QString windowOfProcess(qint64 pid, const QString& title, const QString& display)
{
    QByteArray ids;
    if (!xdotool({QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                  QString::number(pid), QStringLiteral("--name"), title},
                 display, 10000, &ids))
        return {};
    return QString::fromLatin1(ids).split(u'\n', Qt::SkipEmptyParts).value(0).trimmed();
}

QString waitForWindowOf(const ProgramRun& run, const QString& title, int ms)
{
    QString id;
    ProgramRun::waitFor(
        [&] {
            id = windowOfProcess(run.pid(), title);
            return !id.isEmpty() || !run.running();
        },
        ms);
    return id;
}

} // namespace tavro::test
