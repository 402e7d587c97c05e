/*
 * Reads and writes .m3u play lists and probes audio files. LeInfoAudio tries the WAVE header, then
 * the MPEG one. CaminhoLocal maps an entry through the drive map. CarregarListaM3u keeps only
 * lines whose mapped file exists and probes as audio, appending the line's text unchanged.
 */
#include "standalone-player/ListaM3u.h"

#include "platform/app/Messages.h"
#include "platform/text/Cp1252.h"

#include <QFileInfo>

namespace tavro::avulso {

InfoAudio LeInfoAudio(const QString& caminhoLocal)
{
    InfoAudio info;
    if (caminhoLocal.isEmpty() || !QFileInfo(caminhoLocal).isFile())
        return info;
    // A WAVE file first: its samples could hold what looks like an MPEG frame pair.
    info.wave = media::readWave(caminhoLocal);
    if (info.wave.valid) {
        info.tipo = TipoAudio::Wave;
        return info;
    }
    info.mpeg = media::readMpegHead(caminhoLocal);
    if (info.mpeg.valid)
        info.tipo = TipoAudio::Mpeg;
    return info;
}

QString CaminhoLocal(const QString& entrada, const fs::PathMap& mapa)
{
    if (entrada.isEmpty())
        return {};
    // An entry resolveFree cannot place becomes an empty path, which callers treat as a missing
    // file.
    return mapa.resolveFree(entrada).value_or(QString());
}

QString NomeSemPasta(const QString& entrada)
{
    // The later of the two separators wins, so "C:\Musica/a.mp3" gives "a.mp3". With no separator,
    // -1 + 1 keeps the whole entry.
    const int corte = std::max(entrada.lastIndexOf(QLatin1Char('/')), entrada.lastIndexOf(QLatin1Char('\\')));
    return entrada.mid(corte + 1);
}

bool CarregarListaM3u(const QString& arquivo, QStringList& lista, const fs::PathMap& mapa, QWidget* pai)
{
    if (arquivo.isEmpty() || !QFileInfo(arquivo).isFile())
        return false;
    const auto linhas = text::readCp1252Lines(arquivo);
    if (!linhas)
        return false;
    bool algum = false;
    for (const QString& linha : *linhas) {
        if (linha.isEmpty())
            continue;
        const QString local = CaminhoLocal(linha, mapa);
        if (local.isEmpty() || !QFileInfo(local).isFile())
            continue;
        if (!EhAudio(local)) {
            // Each non-audio line raises its own message, one per offending line.
            app::messages().error(linha + QStringLiteral(" is not a valid Audiofile"), pai);
            continue;
        }
        // The line as written is kept, not the local path, so a saved list holds the same text it
        // was read from.
        lista.append(linha);
        algum = true;
    }
    return algum;
}

bool GravarListaM3u(const QString& arquivo, const QStringList& lista)
{
    return !arquivo.isEmpty() && text::writeCp1252Lines(arquivo, lista);
}

} // namespace tavro::avulso
