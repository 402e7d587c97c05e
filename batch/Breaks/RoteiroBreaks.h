#pragma once
// The traffic system's files read by Breaks and MontadorBreaks.
//
// Day break list "txt/ddMM.txt" (day and month of the day it describes, no year): code page
// 1252, one block per line, read up to the end or the first empty line. Fields by 1-based
// position, trimmed of blanks:
//   1-5   block time "HH:MM"        -> BREAK_BREAK
//   6-12  not read
//   13-17 planned duration "MM:SS"  -> BREAK_DURACAO = "00:" + the text
//   18-   not read
// "Txt/DataRoteiro.txt": its whole text, trimmed, is the day to import as "dd/MM/yyyy".
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct LinhaBreak {
    QString bloco;   // "HH:MM"
    QString duracao; // "00:MM:SS", or "00:" when the line has no duration
};

// A whole day file, read and checked; `erro` says what is wrong when `ok` is false.
struct ArquivoBreaks {
    bool ok = false;
    QList<LinhaBreak> linhas;
    QString erro;
};

// "1503.txt" for 15 March.
QString NomeArquivoBreaks(const QDate& dia);

// The largest files read: a day file has at most a line per minute of the day; the date file
// holds one date.
inline constexpr qint64 kMaxArquivoBreaks = 1024 * 1024;
inline constexpr qint64 kMaxDataRoteiro = 4096;

// The lines of a day file, already decoded: stops at the first empty line; every line before
// it must hold a valid block time and, when present, a valid duration, and there must be at
// least one (an empty file is refused, never taken for a day without blocks). `nome` names
// the file in the message.
ArquivoBreaks InterpretaArquivoBreaks(const QStringList& linhas, const QString& nome);
// Reads the file (code page 1252; a regular file of at most kMaxArquivoBreaks bytes) and
// checks it as above.
ArquivoBreaks LeArquivoBreaks(const QString& caminho);

// The text of DataRoteiro.txt: exactly "dd/MM/yyyy" once trimmed, and a real date.
std::optional<QDate> InterpretaDataRoteiro(const QString& texto);

// The cut-off of Breaks for `dia` at `agora`, compared as text with the block times:
//   a future day          "00:00" (every block of the day is replaced)
//   today or a past day   the time one hour after now, "HH:MM"; from 23:00 on "24:00", which
//                         keeps every block of the day rather than wrapping to "00:xx"
QString HorarioCorte(const QDate& dia, const QDateTime& agora);

// The cut-off of MontadorBreaks: every block of the day.
inline const QString CorteDiaInteiro = QStringLiteral("00:00");
