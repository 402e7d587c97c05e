#pragma once
// The block editor's data module: the connection, the datasets every window of the editor
// shares, the local-mode flag with the folders it gives, and the song pane's query.
//
// Owned by the program's main function and used on the GUI thread only. The main window
// reaches in through its public datasets and fields; the module calls back into the window
// only through the two hooks below.
#include "platform/db/Bootstrap.h"
#include "platform/db/Database.h"
#include "platform/db/Dataset.h"
#include "platform/fs/PathMap.h"
#include "shared/MediaPaths.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

using tavro::db::Dataset;

class TDM : public QObject {
    Q_OBJECT
public:
    TDM(tavro::db::Database& db, QString programFolder, QObject* parent = nullptr);

    tavro::db::Database& DB_Corvel;

    Dataset TB_Configuracao;  // settings row
    Dataset Q_Musicas;        // song pane, rebuilt by FiltraMusicas
    Dataset Q_Vinhetas;       // jingle pane
    Dataset Q_Comercial;      // rows of the open block (cached, COM_CODIGO from GEN_COMERCIAL)
    Dataset Q_Break;          // blocks of the programming date (cached)
    Dataset Q_Break2;         // second block list of the dialogs (every row fetched when opened)
    Dataset Q_Empresa;        // the station, for report headers
    Dataset Q_Genero;         // genre box of the song pane

    // Public fields the main window sets and reads.
    bool ModoLocal = false;
    QString CategoriaFiltro = QStringLiteral("TODAS");
    QString GeneroFiltro = QStringLiteral("<TODOS>");
    int CodigoGeneroFiltro = 0;
    QString OrdemFiltro = QStringLiteral("FAIXA");

    // The main window's side of DSQ_BreakDataChange: its PrincipalPronto and its LBBreakClick.
    std::function<bool()> PrincipalPronto;
    std::function<void()> LBBreakClick;
    // The programmed-time dialog's period while that dialog exists (Q_EmpresaCalcFields).
    std::function<std::optional<std::pair<QDate, QDate>>()> PeriodoProgramacao;

    // Connects through Base.ini (this program's variant) and opens the datasets; the result
    // says what to show. A failure leaves every dataset closed.
    tavro::db::BootstrapResult DataModuleCreate(const std::function<QString(const QString&)>& resolve = {});
    void DB_CorvelAfterConnect();
    void AbreTabelas();
    void TB_ConfiguracaoAfterOpen();
    void Q_Break2AfterOpen();
    void DSQ_BreakDataChange();

    struct CamposEmpresa {
        QString Endereco, RAD_INICIO, RAD_FIM;
    };
    // The three calculated fields of Q_Empresa's current row; empty without the dialog.
    CamposEmpresa Q_EmpresaCalcFields() const;

    // Rebuilds and reopens the song pane by category, genre, sort key and the search text.
    // The text, the category and the genre are bound values; the sort comes from a fixed list.
    void FiltraMusicas(const QString& texto);
    // The jingle pane: names holding the text; or every jingle ordered by one of its columns
    // (a column outside the table's own leaves the order alone).
    void FiltraVinhetas(const QString& texto);
    void OrdenaVinhetas(const QString& campo);

    // Makes room after `ordem` in a block: the rows of that date and block placed after it
    // move up by one.
    void SP_AlteraOrdemComercial(double ordem, const QDateTime& data, const QString& bloco);

    // A settings value ("" when the settings are not open).
    QString Configuracao(const QString& campo) const;
    // The on-air host's folders: local or through its shares, by ModoLocal and CFG_TRANSMISSAO.
    MediaPaths Caminhos() const;
    const tavro::fs::PathMap& Mapa() const { return mapa_; }
    const QString& PastaPrograma() const { return programFolder_; }

private:
    QString programFolder_;
    tavro::fs::PathMap mapa_;
};
