#pragma once
// "Tempo total da Programação": the stored durations of the blocks of a period added up (from a
// block of a start date to a block of an end date), and the programmed items of a range of
// blocks of one date printed as "Relatório de Programação Musical".
//
// GUI thread only; a new dialog at each opening. Its block lists run on queries of their own,
// so the main window's block list never moves while the dialog is open.
#include "platform/clock/Clock.h"
#include "platform/report/Report.h"
#include "platform/text/Duration.h"
#include "shared/BtnMetal_old.h"

#include <QDate>
#include <QDateEdit>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <optional>

class TDM;
namespace tavro::db {
class Database;
}

// One row of TB_BREAK as the sum sees it.
struct BlocoProgramado {
    QDate data;
    QString bloco;     // "HH:MM"
    QString duracao;   // "HH:MM:SS"
};

// The sum over a period: every block of the days strictly inside it, the blocks from `bi` on
// of its first day and up to `bf` of its last (from `bi` to `bf` of a one-day period). A
// duration or block name that cannot be read gives nullopt with the row in `erro`.
std::optional<tavro::text::Duration> SomaProgramacao(const QList<BlocoProgramado>& blocos, const QDate& ini,
                                                     const QDate& fin, const QString& bi, const QString& bf,
                                                     QString* erro = nullptr);

// The blocks of the days `ini` to `fin` (each whole), by date and name.
QList<BlocoProgramado> BlocosDoPeriodo(tavro::db::Database& db, const QDate& ini, const QDate& fin);

// The report "Relatório de Programação Musical" of the blocks `de` to `ate` (names compared as
// text) of `dia`.
tavro::report::Report RelatorioProgramacao(TDM& dm, const QDate& dia, const QString& de, const QString& ate,
                                           const QDateTime& impressoEm);

class TFCalcularProgramacao : public QDialog {
    Q_OBJECT
public:
    enum class Modo { Calculo, Impressao };
    TFCalcularProgramacao(TDM& dm, tavro::clock::Clock& relogio, const QDate& dataProgramacao, Modo modo,
                          QWidget* parent = nullptr);
    ~TFCalcularProgramacao() override;

    QGroupBox* GBCalcular;
    QDateEdit* MEDataInicial;
    QDateEdit* MEDataFinal;
    QListWidget* LBBlocoInicial;
    QListWidget* LBBlocoFinal;
    QGroupBox* GBImprimir;
    QDateEdit* DTImprimir;
    QListWidget* DBLookupListBox1;
    QListWidget* DBLookupListBox2;
    TBtnMetal_old* SBCalculaProg;
    TBtnMetal_old* BImprimir;
    TBtnMetal_old* SBFechar;
    QLineEdit* EditResultado;

    void FormShow();
    void MEDataInicialCloseUp();
    void MEDataFinalCloseUp();
    void SBCalculaProgClick();
    void BImprimirClick();
    void SBFecharClick() { close(); }

private:
    // The block names of `dia` into the list (and its print twin); false when there are none.
    bool carregaLista(const QDate& dia, QListWidget* lista, QListWidget* gemea);
    TDM& dm_;
    tavro::clock::Clock& relogio_;
    QDate dataProgramacao_;
    Modo modo_;
};
