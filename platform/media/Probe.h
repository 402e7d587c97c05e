#pragma once
// The exact length of an audio file, as a deck will play it, and whether a file is audio at all.
// Any thread (each call decodes with its own decoder).
#include <QString>

namespace tavro::media {

// Seconds of audio the file decodes to (at 48 kHz); -1 when it is not audio.
double exactDuration(const QString& path);

// Whether the decoder opens the file as audio and gets sound out of its start: false for an
// empty file, a text under an audio name, a file cut before its first whole frame, a WAVE whose
// header promises data the file does not hold. Only the start is decoded. `why` gets the
// decoder's reason (in Portuguese) when there is one.
bool decodesAsAudio(const QString& path, QString* why = nullptr);

} // namespace tavro::media
