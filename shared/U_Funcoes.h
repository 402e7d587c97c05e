#pragma once
// Small routines compiled into several programs: the error log Erros.log, the skin list,
// accent folding, caption wrapping, and the player's handler of exceptions nobody caught.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <exception>
#include <functional>

class QComboBox;

namespace tavro::app {
class Application;
}

// Where and when a record of Erros.log is written.
struct ErroLogContexto {
    QString pasta;   // folder of Erros.log (the program folder)
    QString titulo;  // application title, for the header of a new file
    QDateTime agora; // date and time of the record
};

// Appends one record to Erros.log in the program folder (code page 1252, CR LF), creating the
// file with its header when missing. Returns 0 when written, -1 on any failure; never throws.
int GravaErroLog(const QString& tela, const QString& usuario, const QString& descricao, const QString& processo,
                 const QString& tipoErro);
int GravaErroLog(const ErroLogContexto& contexto, const QString& tela, const QString& usuario,
                 const QString& descricao, const QString& processo, const QString& tipoErro);

// The clock GravaErroLog reads (the program's clock object); unset, the system time.
void DefineRelogioErroLog(std::function<QDateTime()> agora);

// The bytes of one record: the header first when `novo`, else the dashed separator.
QByteArray MontaRegistroErroLog(bool novo, const QString& titulo, const QDateTime& agora, const QString& tela,
                                const QString& usuario, const QString& descricao, const QString& processo,
                                const QString& tipoErro);

// Fills `combo` with the names (without ".skn") of the skins in `pasta`, sorted; an empty or
// missing folder leaves the combo empty.
void ListaSkins(const QString& pasta, QComboBox* combo);

// Folds the 28 Portuguese accented letters of code page 1252 to plain ones; nothing else changes.
QString RetiraAcentos(const QString& texto);

// Wraps a caption into lines of at most `n` characters, each ending with "..." and CR.
QString QuebraTexto(const QString& texto, int n);

// The class name of an exception ("std::runtime_error", "tavro::audio::DeckOpenError").
QString NomeTipoErro(const std::exception& e);

// The player's handler of exceptions that no other code catches.
struct TratamentoErros {
    QString tela = QStringLiteral("Tavro Play (Locução)");
    QString usuario = QStringLiteral("Locutor");
};

// Every exception becomes an Erros.log record (a deck's open failure too: the routine that
// loads a deck handles the failure itself, so one that escapes is only recorded). Nothing is
// shown.
void ApplicationEvents1Exception(std::exception_ptr erro, const TratamentoErros& tratamento);

// Makes ApplicationEvents1Exception the application's catch-all.
void InstalaTratamentoErros(tavro::app::Application& app, TratamentoErros tratamento);
