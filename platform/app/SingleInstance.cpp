/*
 * Keeps one copy of a program per title, user and program folder: a lock file in the temp folder
 * decides which copy holds the title, and that copy listens on a local socket whose name is hashed
 * from the same three. claim() takes the lock before opening the server, so only the lock holder
 * listens. Another copy connects and sends the line kRaise; the holder brings its window forward
 * and answers kDone. The static helpers need no claim and only talk to the socket.
 */
#include "platform/app/SingleInstance.h"

#include "platform/app/Application.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>

#include <unistd.h>

namespace tavro::app {

namespace {
const QByteArray kRaise = "raise\n";
const QByteArray kDone = "ok\n";
}

QString SingleInstance::serverName(const QString& title)
{
    // Per station too: players of two stations run side by side.
    const QString station = QFileInfo(programFolder()).canonicalFilePath();
    // Title, user id and folder are joined by newlines; the raw folder path is used when
    // canonicalFilePath() gives nothing, as for a folder that does not exist.
    const QByteArray key = title.toUtf8() + '\n' + QByteArray::number(qulonglong(::getuid())) + '\n'
                           + QFile::encodeName(station.isEmpty() ? programFolder() : station);
    // Only the first 20 hex digits of the SHA-1 are kept, giving a short fixed-length name with no
    // path characters in it.
    return QStringLiteral("tavro-")
        + QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(20));
}

SingleInstance::SingleInstance(const QString& title, QObject* parent)
    : QObject(parent), title_(title)
{
}

SingleInstance::~SingleInstance()
{
    if (server_)
        server_->close();
}

bool SingleInstance::claimOrRaiseRunning()
{
    if (claim())
        return true;
    raiseRunning(title_);
    return false;
}

bool SingleInstance::claim()
{
    if (server_)
        return true;
    const QString name = serverName(title_);
    lock_ = std::make_unique<QLockFile>(QDir(QDir::tempPath()).filePath(name + QStringLiteral(".lock")));
    // An age of 0 keeps the lock's age from ever making it stale, and tryLock(0) returns at once
    // instead of waiting.
    lock_->setStaleLockTime(0);
    if (!lock_->tryLock(0)) {
        lock_.reset();
        return false;
    }
    // The lock is ours, so any socket left with this name belongs to a copy that died.
    QLocalServer::removeServer(name);
    auto* server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    // On failure the lock is released as well, so claimed() stays false and another copy can try.
    if (!server->listen(name)) {
        delete server;
        lock_.reset();
        return false;
    }
    server_ = server;
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::onConnection);
    return true;
}

void SingleInstance::setWindow(QWidget* window) { window_ = window; }

void SingleInstance::onConnection()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        // Each connection deletes itself once the other side disconnects.
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // Only whole lines are read; a line other than kRaise is skipped, and every kRaise
            // gets its own kDone reply.
            while (socket->canReadLine()) {
                const QByteArray line = socket->readLine();
                if (line != kRaise)
                    continue;
                if (window_) {
                    // Hidden, minimised or behind others: back in its normal state, in front.
                    window_->hide();
                    window_->showNormal();
                    window_->raise();
                    window_->activateWindow();
                }
                emit raiseRequested();
                socket->write(kDone);
                socket->flush();
            }
        });
    }
}

bool SingleInstance::isRunning(const QString& title)
{
    QLocalSocket socket;
    socket.connectToServer(serverName(title));
    // A connection within one second means a copy is listening; abort() drops the link without
    // sending anything.
    const bool ok = socket.waitForConnected(1000);
    socket.abort();
    return ok;
}

bool SingleInstance::raiseRunning(const QString& title, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(serverName(title));
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(kRaise);
    // Each wait gets the full timeoutMs, so the whole exchange can take several times that long.
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    // The reply may arrive in pieces, so this waits until a whole line is buffered.
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(timeoutMs))
            return false;
    }
    const bool ok = socket.readLine() == kDone;
    socket.disconnectFromServer();
    return ok;
}

} // namespace tavro::app
