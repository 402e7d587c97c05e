#pragma once
// The data module of Irradiacao: the connection (the whole text of Base.ini), the lists the
// window chooses from, the record editor's search, and the report statements built clause by
// clause from the window's options. The program only reads, except through the record editor.
#include "platform/db/Bootstrap.h"
#include "platform/db/Database.h"
#include "platform/db/Dataset.h"

#include <QDate>
#include <QObject>
#include <QVariantMap>

// What the window's options say about one report.
struct OpcoesRelatorio {
    bool irradiados = true;
    bool bloco = false;
    bool cliente = false;
    bool porDispositivo = false;    // "Localizar por: " Dispositivo (else Contrato)
    QDate inicio, fim;
    QDate hoje;                     // for the not-aired list: only days before today
    QString break_;                 // the block selected
    QString contrato, nomeCliente;  // the client row selected
    QString dispositivo, nomeDispositivo; // the spot row selected
};

struct Consulta {
    QString sql;
    QVariantMap params;
};

class TDM1 : public QObject {
    Q_OBJECT
public:
    explicit TDM1(tavro::db::Database& db, QObject* parent = nullptr);

    tavro::db::Database& DB_Corvel;
    tavro::db::Dataset Q_Clientes;
    tavro::db::Dataset Q_Break;
    tavro::db::Dataset Q_ComClientes;
    tavro::db::Dataset Q_ComBreak;
    tavro::db::Dataset Q_Dispositivo;
    tavro::db::Dataset Q_Busca;

    tavro::db::BootstrapResult DataModuleCreate(const QString& pastaPrograma);
    // Opens the lists; `hoje` bounds the not-aired ones.
    void DB_CorvelAfterConnect(const QDate& hoje);

    // The lists as the search box leaves them ("" = every row).
    void BuscaClientes(const QString& texto);
    void BuscaComClientes(const QString& texto, const QDate& hoje);
    void BuscaDispositivos(const QString& texto);
    // The record editor's master: every day on which the spot (code and name) aired.
    void AbreBusca(const QString& dispositivo, const QString& nomeDispositivo);

    // The preview's statement (Q_Irradiacao or Q_Comercial) and the file's (no block clause).
    static Consulta ConsultaRelatorio(const OpcoesRelatorio& o);
    static Consulta ConsultaArquivo(const OpcoesRelatorio& o);
};
