#pragma once
// Builds a demo station folder: the database from the schema, a small catalogue of songs,
// jingles and spots with generated audio, the time-call voice files, today's break blocks
// with their rundown files, a music list, and Base.ini pointing at the embedded database.
#include <QDate>
#include <QString>
#include <functional>

struct OpcoesEstacao {
    QString pasta;                 // station folder (created)
    QDate dia = QDate::currentDate();
    bool rapida = false;           // short audio, for tests
    int musicas = 12;
    std::function<void(const QString&)> progresso;  // one line per step
};

// The file the builder leaves in every folder it makes: only such a folder may be replaced
// by a new demo station (scripts/station.sh); any other folder is a station of its own.
inline constexpr const char* kMarcaEstacaoDemo = ".estacao-demo";

// Returns an empty text on success, otherwise what went wrong. A folder that already holds
// files and was not made by the builder is refused untouched.
QString CriaEstacaoDemo(const OpcoesEstacao& opcoes);
