#pragma once
// The work of the two programs, apart from their windows.
//
// Both read and check the whole day file before the table is touched, replace the rows in one
// transaction, and delete the files only after it has been committed: a file that cannot be
// read or holds a bad line, a bad date or a failed write leaves TB_BREAK and the files as they
// were, with a message for the user.
#include "batch/Breaks/UDMBreaks.h"

#include <QDate>
#include <QDateTime>
#include <QLockFile>
#include <QString>

enum class DesfechoBreaks {
    Importado,   // the day's rows were replaced and the files deleted
    SemArquivo,  // nothing to import: no DataRoteiro.txt or no day file
    Recusado,    // nothing changed; `mensagem` says why
};

struct ResultadoBreaks {
    DesfechoBreaks desfecho = DesfechoBreaks::SemArquivo;
    QString mensagem;   // for the user; empty when all went well
    int inseridos = 0;
};

// The station's lock around reading, importing and deleting its day files: two importers
// started at once (Breaks or MontadorBreaks) run one after the other, never both on one file.
class TravaImportacaoBreaks {
public:
    explicit TravaImportacaoBreaks(const QString& pasta);
    // Waits for the lock (at most esperaMs, keeping the window alive); false when another
    // import still holds it or the program was asked to stop meanwhile.
    bool obtem();
    static int esperaMs;

private:
    QLockFile trava_;
};

// The day file of `dia` in the "txt" folder of `pasta` (folder and file found whatever their case).
QString CaminhoArquivoBreaks(const QString& pasta, const QDate& dia);
// "Txt/DataRoteiro.txt" of `pasta`.
QString CaminhoDataRoteiro(const QString& pasta);

// Breaks: the day named in DataRoteiro.txt. A valid date with no day file deletes
// DataRoteiro.txt and changes nothing else.
ResultadoBreaks ImportaRoteiroComercial(TDMBreaks& dm, const QString& pasta, const QDateTime& agora);

// Breaks' import of `dia`: its rows from the cut-off on (HorarioCorte) are replaced by the
// file's lines from the cut-off on; for today every earlier day is deleted too. The day file
// is deleted after the commit.
ResultadoBreaks ProcessaBreak(TDMBreaks& dm, const QString& pasta, const QDate& dia, const QDateTime& agora);

// MontadorBreaks: today's file replaces every row of today; other days stay.
ResultadoBreaks MontaBreaksDoDia(TDMBreaks& dm, const QString& pasta, const QDateTime& agora);
