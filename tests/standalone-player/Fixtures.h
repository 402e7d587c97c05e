#pragma once
// Audio files for the standalone player's tests: WAVE written here, MPEG made from it by
// the ffmpeg command line.
#include "../platform/audio/AudioFixtures.h"

#include <QDir>
#include <QTemporaryDir>

namespace avulso_fixtures {

// A WAVE tone of `seconds` at the rate and channels given.
inline QString wav(const QString& path, double seconds, int rate = 44100, int channels = 2)
{
    fixtures::WavSpec s;
    s.rate = rate;
    s.channels = channels;
    s.frames = qint64(seconds * rate);
    s.value = fixtures::tone(440, rate, 0.5f);
    return fixtures::writeWav(path, s);
}

// An MPEG file encoded from a tone: extra arguments choose codec, rate and channels.
inline QString mpeg(const QString& path, double seconds, const QStringList& codec)
{
    const QString src = path + QStringLiteral(".src.wav");
    wav(src, seconds);
    const QString out = fixtures::encode(src, path, codec);
    QFile::remove(src);
    return out;
}

inline QString mp3(const QString& path, double seconds)
{
    return mpeg(path, seconds, {"-c:a", "libmp3lame", "-b:a", "128k", "-ar", "44100", "-ac", "2"});
}

} // namespace avulso_fixtures
