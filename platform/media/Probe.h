#pragma once
// The exact length of an audio file, as a deck will play it, and whether a file is audio at all.
// Any thread (each call decodes with its own decoder).
#include <QString>

namespace tavro::media {

// Seconds of audio the file decodes to (at 48 kHz); -1 when it is not audio.
double exactDuration(const QString& path);

// Whether the decoder opens the file as audio, gets sound out of its start and can read it to
// the length its header states: false for an empty file, a text under an audio name, a file cut
// before its first whole frame, a file cut short of what its header states (an MPEG file with
// fewer frames than its frame count header, a WAVE whose data chunk promises more than the file
// holds). A length guessed from the bit rate, or a WAVE written as a stream (its size left
// unknown), states nothing. `why` gets the reason (in Portuguese) when there is one.
bool decodesAsAudio(const QString& path, QString* why = nullptr);

} // namespace tavro::media
