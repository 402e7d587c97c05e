#pragma once
// The player's play lists (.m3u): one audio file path per line, code page 1252, CR LF.
// Entries are kept as written (a Linux path, or a Windows path the drive map resolves);
// a file is taken as audio when it starts as a WAVE file or with a confirmed MPEG frame pair.
#include "platform/fs/PathMap.h"
#include "platform/media/MpegInfo.h"
#include "platform/media/WaveInfo.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace tavro::avulso {

enum class TipoAudio { Nenhum, Mpeg, Wave };

// What an audio file holds, read from its start only.
struct InfoAudio {
    TipoAudio tipo = TipoAudio::Nenhum;
    media::MpegFacts mpeg;
    media::WaveFacts wave;
};
InfoAudio LeInfoAudio(const QString& caminhoLocal);
inline bool EhAudio(const QString& caminhoLocal) { return LeInfoAudio(caminhoLocal).tipo != TipoAudio::Nenhum; }

// Where an entry lies on this machine ("" when a Windows path cannot be mapped).
QString CaminhoLocal(const QString& entrada, const fs::PathMap& mapa);
// The file name of an entry without its folder (either kind of separator).
QString NomeSemPasta(const QString& entrada);

// Appends the audio entries of the file to lista; a line naming a missing file is passed
// silently, one naming another kind of file with " is not a valid Audiofile". True when
// at least one entry was appended.
bool CarregarListaM3u(const QString& arquivo, QStringList& lista, const fs::PathMap& mapa, QWidget* pai = nullptr);
// Writes the list whole (beside the file, then renamed over it): on failure the old file stays.
bool GravarListaM3u(const QString& arquivo, const QStringList& lista);

} // namespace tavro::avulso
