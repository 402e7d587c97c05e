#pragma once
// Plays a network stream address (the scheduled pauses' radio streams): http and https
// only, opened off the owner thread with a time-out, so a dead address never freezes
// the program. setUrl("") stops.
#include "platform/audio/Deck.h"

#include <QObject>
#include <QString>

namespace tavro::audio {

class Output;

class StreamPlayer : public QObject {
    Q_OBJECT
public:
    explicit StreamPlayer(Output* output, QObject* parent = nullptr);

    QString url() const { return url_; }
    // Starts the address (replacing what plays); "" stops. A refused or dead address
    // is reported by failed(), never thrown.
    void setUrl(const QString& url);
    void stop() { setUrl(QString()); }
    bool isPlaying() const;
    void setTimeoutMs(int ms) { timeoutMs_ = ms; }
    void setVolume(int cdB) { deck_.setVolume(cdB); }
    Deck& deck() { return deck_; }

signals:
    void started();
    void ended();
    void failed(const QString& reason);

private:
    Deck deck_;
    QString url_;
    int timeoutMs_ = 10000;
};

} // namespace tavro::audio
