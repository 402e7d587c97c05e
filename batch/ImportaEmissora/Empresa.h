#pragma once
// The station record file txt/Empresa.txt and its load into TB_EMPRESA, apart from the window.
//
// The whole file is read and cut into rows before the table is touched; the old rows are then
// deleted and the new ones inserted in one transaction. A file that is missing, unreadable or
// gives no row leaves the table as it was.
#include "platform/db/Database.h"

#include <QList>
#include <QString>
#include <QStringList>

// The seven columns in file order, each 45 characters at 1, 48, 95 ... 283.
const QStringList& ColunasEmpresa();

// The seven trimmed fields of one line; a short line gives empty fields where it does not reach.
QStringList CamposEmpresa(const QString& linha);

// txt/Empresa.txt of `pasta`, folder and file found whatever their case.
QString CaminhoEmpresa(const QString& pasta);

struct LeituraEmpresa {
    QList<QStringList> linhas; // the rows, in file order; empty when nothing can be loaded
    QString detalhe;           // why nothing can be loaded (for Erros.log), empty when read
};

// Reads the file up to its end or its first empty line.
LeituraEmpresa LeEmpresa(const QString& pasta);

// "Não foi possível ler o registro da emissora em txt\Empresa.txt."
QString MensagemSemEmpresa();

// Replaces every row of TB_EMPRESA by `linhas` in one transaction; throws tavro::db::DatabaseError.
void SubstituiEmpresa(tavro::db::Database& db, const QList<QStringList>& linhas);
