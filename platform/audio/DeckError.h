#pragma once
// The error a deck raises when the file it was given cannot be opened. It names the deck,
// so that only the list that owns that deck moves on to its next item.
#include <QString>
#include <stdexcept>

namespace tavro::audio {

class DeckOpenError : public std::runtime_error {
public:
    DeckOpenError(QString deck, QString file, QString reason)
        : std::runtime_error(("OLE error 800A017C: " + reason).toStdString()),
          deck_(std::move(deck)), file_(std::move(file)), reason_(std::move(reason)) {}

    const QString& deck() const { return deck_; }
    const QString& file() const { return file_; }
    const QString& reason() const { return reason_; }

private:
    QString deck_;
    QString file_;
    QString reason_;
};

} // namespace tavro::audio
