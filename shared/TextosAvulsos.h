#pragma once
// The loose texts of a station: the "*.cvl" files of "C:\Textos Avulsos" (the mask without
// regard to case), listed by name, read and deleted by the player's and the live-text panel's
// loose-texts tabs. Only a plain name listed from the folder is ever opened or deleted there:
// a name with a separator or ".." reaches no file.
#include "shared/MediaPaths.h"

#include <QString>
#include <QStringList>
#include <optional>

class TextosAvulsos {
public:
    explicit TextosAvulsos(MediaPaths caminhos) : caminhos_(std::move(caminhos)) {}

    // The folder's "*.cvl" names, by name without regard to case; nullopt when the folder is
    // missing or cannot be read.
    std::optional<QStringList> Lista() const;
    // The text of the file `nome` of the folder; nullopt when it cannot be read.
    std::optional<QString> Le(const QString& nome) const;
    // Deletes <folder>/<nome>; false when nothing was deleted.
    bool Exclui(const QString& nome) const;

private:
    MediaPaths caminhos_;
};
