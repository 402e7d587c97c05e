#pragma once
// The broadcast-log row of an aired block item (TB_IRRADIACAO), built from its TB_COMERCIAL
// row with every value cut to its column, so a long title or code never makes the insert fail.
// The player and the live-text panel log through these routines.
#include <QDateTime>
#include <QString>

namespace tavro::db {
class Database;
class Dataset;
} // namespace tavro::db

struct LinhaIrradiacao {
    QString contrato;         // IRR_CONTRATO        <- COM_CONTRATO     (10)
    QString bloco;            // IRR_BREAK           <- COM_BREAK        (5)
    QString dispositivo;      // IRR_DISPOSITIVO     <- COM_DISPOSITIVO  (11)
    QString nomeDispositivo;  // IRR_NOMEDISPOSITIVO <- COM_CLIENTE      (100)
    QString cliente;          // IRR_CLIENTE         <- COM_NOMECLIENTE  (45)
    QString tempo;            // IRR_TEMPO           <- COM_TEMPO        (5)
    QString tipo;             // IRR_TIPO            <- COM_TIPO         (1)
    QDate data;               // IRR_DATA: the day it aired, at midnight
    QString hora;             // IRR_HORA: "HH:MM:SS" when it aired
    int codigo = 0;           // IRR_CODIGO when drawn beforehand; 0: the database's trigger draws it
};

// The row of the dataset's current record, aired at `quando`.
LinhaIrradiacao LinhaIrradiacaoDe(const tavro::db::Dataset& comercial, const QDateTime& quando);

// Inserts the row (IRR_CODIGO its own when set, else from the database's trigger). Throws DatabaseError.
void GravaIrradiacao(tavro::db::Database& db, const LinhaIrradiacao& linha);

// Every value of the row in words, for the error log: block, code, title, kind, client, contract,
// length, and the day and time it aired.
QString DescreveIrradiacao(const LinhaIrradiacao& linha);

enum class ResultadoTextoLido { Registrado, JaRetirado };

// An item read off its block: in one transaction, its TB_COMERCIAL row (by COM_CODIGO) is
// deleted and, only when that delete removed the row, the log row is inserted. Another
// program that aired and removed the item first leaves nothing to log (JaRetirado).
// Throws DatabaseError, with nothing changed.
ResultadoTextoLido RegistraItemLido(tavro::db::Database& db, int codigoComercial, const LinhaIrradiacao& linha);
