#pragma once
// The traffic system's list of unscheduled materials, "Txt\Materiais.txt" in the player folder:
// code page 1252, one material a line at fixed columns, each field cut and trimmed, read up to
// the first empty line; and TB_MATERIAIS, which the file replaces and the commercials list
// searches. The player calls these; the table is the only state.
#include "shared/Intercambio.h"

#include <QList>
#include <QString>

namespace tavro::db {
class Database;
class Dataset;
}
class MediaPaths;

struct Material {
    QString dispositivo;   // MAT_DISPOSITIVO  col 2, 11
    QString cliente;       // MAT_CLIENTE      col 16, 45
    QString extensao;      // MAT_EXTENSAO     col 78, 3
    QString rabicho;       // MAT_DISP_RABICHO col 85, 8
    QString trilha;        // MAT_DISP_TRILHA  col 97, 8
    QString tipo;          // MAT_TIPO         col 109, 1
    QString contrato;      // MAT_CONTRATO     col 113, 10
    QString nomeCliente;   // MAT_NOMECLIENTE  col 125, 45
    QString tempo;         // MAT_TEMPO        col 187, 5
    QString rotatividade;  // MAT_ROTATIVIDADE col 199, 1
    QString diario;        // MAT_DIARIO       col 204, 1
};

Material LinhaMaterial(const QString& linha);
QList<Material> LeMateriais(const QByteArray& conteudo);

// Replaces TB_MATERIAIS with Txt\Materiais.txt when there is one (found without regard to
// case), then deletes the file; keys from GEN_MATERIAIS. Nothing happens without a file.
ImportacaoArquivo ImportaMateriais(tavro::db::Database& db, const MediaPaths& paths);
// Removes every material (its own transaction).
void LimpaMateriais(tavro::db::Database& db);

// The commercials list's query: every material ("Select * from TB_Materiais"), reopened.
void ReabreMateriais(tavro::db::Dataset& q);
// The search on every change of the box: the materials whose title holds the typed text, in
// any case. The text is bound as a pattern (its "%", "_" and "\" stand for themselves) and
// upper-cased letter by letter as the database upper-cases the column, accents included.
void FiltraMateriais(tavro::db::Dataset& q, const QString& texto);
// The box's upper case: each letter to its capital when the code page has one ("é" -> "É"),
// never a letter to two ("ß" stays), as the column's UPPER does.
QString MaiusculasDoBanco(const QString& texto);
