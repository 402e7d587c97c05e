/*
 * Stops and clears the deck before checking the file, so every return starts from an emptied deck.
 * Only a load that did not throw reaches run().
 */
#include "shared/U_Tocar.h"

#include "platform/audio/Deck.h"

#include <QFileInfo>

namespace tavro::shared {

bool AbreETocaAudio(const QString& arquivo, audio::Deck& deck)
{
    deck.stop();
    deck.clear();
    if (arquivo.isEmpty() || !QFileInfo(arquivo).isFile())
        return false;
    // With auto-start off, playback begins only at run(), after the load succeeded.
    deck.setAutoStart(false);
    try {
        deck.setFileName(arquivo);
    } catch (const audio::DeckOpenError&) {
        return false; // an unreadable file counts as not loaded
    }
    deck.run();
    return true;
}

} // namespace tavro::shared
