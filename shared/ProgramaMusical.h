#pragma once
// The day's music programme from the music-scheduling system, "Txt\Prm<ddMM>.txt" in the
// player folder: code page 1252, one song a line, read up to the first empty line. Fields are
// cut at fixed columns and kept as cut, blanks included, then cut to their column's width
// (the disc's ten characters to eight). It replaces TB_PROGRAMAMUSICAL.
#include "shared/Intercambio.h"

#include <QDate>
#include <QList>
#include <QString>

namespace tavro::db {
class Database;
}
class MediaPaths;

struct ItemProgramaMusical {
    QString bloco;        // PRM_BREAK        col 13, 5
    QString musica;       // PRM_MUSICA       col 23, 40
    QString interprete;   // PRM_INTERPRETE   col 65, 40
    QString disco;        // PRM_DISCO        col 107, 10 -> 8
    QString faixa;        // PRM_FAIXA        col 119, 5 -> 4
    QString local;        // PRM_LOCAL        col 127, 8
    QString numeroLocal;  // PRM_NUMEROLOCAL  col 136, 6 -> 5
    QString genero;       // PRM_GENERO       col 151, 15
};

ItemProgramaMusical LinhaProgramaMusical(const QString& linha);
QList<ItemProgramaMusical> LeProgramaMusical(const QByteArray& conteudo);

// Replaces TB_PROGRAMAMUSICAL with the programme file of `hoje` (found without regard to
// case), then deletes the file; keys from the table's trigger. No file: nothing changes, no
// message (a second press finds the file gone).
ImportacaoArquivo ImportaProgramaMusical(tavro::db::Database& db, const MediaPaths& paths, const QDate& hoje);
