/*
 * Lists, reads and deletes the loose-text files of the folder that MediaPaths names. Every path
 * comes from MediaPaths, so a name it refuses yields nullopt or false before any file is touched.
 */
#include "shared/TextosAvulsos.h"

#include "shared/TextoVivo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

std::optional<QStringList> TextosAvulsos::Lista() const
{
    const std::optional<MediaPath> pasta = caminhos_.looseTextsFolder();
    if (!pasta)
        return std::nullopt;
    const QFileInfo info(pasta->path);
    if (!info.isDir() || !info.isReadable())
        return std::nullopt;
    // QDir::Files keeps subfolders out of the list, and the case-blind sort puts "b.cvl" after
    // "A.cvl".
    return QDir(pasta->path).entryList({QStringLiteral("*.cvl")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

std::optional<QString> TextosAvulsos::Le(const QString& nome) const
{
    const std::optional<MediaPath> arquivo = caminhos_.looseText(nome);
    if (!arquivo)
        return std::nullopt;
    return LeTextoVivo(arquivo->path);
}

bool TextosAvulsos::Exclui(const QString& nome) const
{
    const std::optional<MediaPath> arquivo = caminhos_.looseText(nome);
    // A name that is a folder answers false without reaching QFile::remove.
    return arquivo && QFileInfo(arquivo->path).isFile() && QFile::remove(arquivo->path);
}
