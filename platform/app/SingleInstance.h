#pragma once
// One copy of a program per window title, user and station (program folder): programs of two
// stations run side by side. The first copy holds a lock and listens on a local socket named
// after these; another program of the station (or a second copy) can ask whether it runs and
// ask it to come to the front.
#include <QLockFile>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class QLocalServer;
class QWidget;

namespace tavro::app {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& title, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this copy now holds the title; false when another copy already does.
    bool claim();
    // claim(), and when another copy holds the title, asks it to come to the front (this copy
    // then has nothing to do but end).
    bool claimOrRaiseRunning();
    bool claimed() const { return server_ != nullptr; }

    // The window shown in its normal state, raised and activated when asked.
    void setWindow(QWidget* window);

    // Whether a copy holding `title` runs (for the current user).
    static bool isRunning(const QString& title);
    // Asks the copy holding `title` to come to the front; false when none runs or it did not answer.
    static bool raiseRunning(const QString& title, int timeoutMs = 3000);

    // The local socket name for a title (for the current user and station).
    static QString serverName(const QString& title);

signals:
    void raiseRequested();

private:
    void onConnection();
    QString title_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer* server_ = nullptr;
    QPointer<QWidget> window_;
};

} // namespace tavro::app
