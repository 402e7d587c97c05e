/*
 * Wraps one Deck: setUrl() tears down what plays and opens the new address, and the deck's signals
 * become started(), ended() and failed() for the current load only.
 */
#include "platform/audio/StreamPlayer.h"

#include <QMetaObject>

namespace tavro::audio {

StreamPlayer::StreamPlayer(Output* output, QObject* parent)
    : QObject(parent), deck_(QStringLiteral("Streaming"), output, this)
{
    connect(&deck_, &Deck::stateChange, this, [this](quint64 id, int, int to) {
        // Signals carrying an older load id come from an address already replaced and are ignored.
        if (id == deck_.loadId() && to == Deck::Running)
            emit started();
    });
    connect(&deck_, &Deck::ended, this, [this](quint64 id) {
        if (id == deck_.loadId())
            emit ended();
    });
    connect(&deck_, &Deck::openFailed, this, [this](quint64 id, const QString& why) {
        if (id == deck_.loadId()) {
            url_.clear();
            emit failed(why);
        }
    });
}

void StreamPlayer::setUrl(const QString& url)
{
    deck_.stop();
    deck_.clear();
    url_ = url.trimmed();
    if (url_.isEmpty())
        return;
    try {
        deck_.openStream(url_, timeoutMs_);
    } catch (const DeckOpenError& e) {
        url_.clear();
        const QString why = e.reason();
        // Queued, so failed() reaches listeners after setUrl() has returned rather than during the
        // caller's call.
        QMetaObject::invokeMethod(this, [this, why] { emit failed(why); }, Qt::QueuedConnection);
    }
}

bool StreamPlayer::isPlaying() const { return !url_.isEmpty() && deck_.state() == Deck::Running; }

} // namespace tavro::audio
