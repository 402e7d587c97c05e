#pragma once
// Playing a file on a chain of its own (the cart buttons' and the pre-listen's routine): the
// deck is stopped, loaded with the file and started from its beginning. A missing or
// unreadable file leaves the deck empty and silent and answers false; nothing is shown.
// The displays of the pre-listen (title, length, layer, mode, bit rate) are the caller's.
// GUI thread (the deck's owner thread).
#include <QString>

namespace tavro::audio {
class Deck;
}

namespace tavro::shared {

// `arquivo` is a path of this machine (resolved by the caller through the drive map).
bool AbreETocaAudio(const QString& arquivo, audio::Deck& deck);

} // namespace tavro::shared
