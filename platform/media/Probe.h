#pragma once
// The exact length of an audio file, as a deck will play it.
#include <QString>

namespace tavro::media {

// Seconds of audio the file decodes to (at 48 kHz); -1 when it is not audio.
double exactDuration(const QString& path);

} // namespace tavro::media
