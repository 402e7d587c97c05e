/*
 * Holds the block editor's shared data: the connection, eight datasets bound to it, and the hooks
 * the windows set. The constructor only configures each dataset's SQL and update table.
 * DataModuleCreate connects, and the after-connect callback runs AbreTabelas to open the datasets.
 * Opening the settings can switch on local mode, which then decides Caminhos. FiltraMusicas,
 * FiltraVinhetas and OrdenaVinhetas rebuild a pane's SQL and reopen it. Q_Break changes reach the
 * main window only through the PrincipalPronto and LBBreakClick hooks.
 */
#include "programming/EditorBlocos/U_DM.h"

#include "platform/db/Like.h"
#include "platform/text/BrFormat.h"

namespace {

const QString kPrograma = QStringLiteral("EditorBlocos");

// Sets the table, key and optional field list that edits are written to, and turns on cached
// updates for the dataset.
void cacheado(Dataset& ds, const QString& tabela, const QString& chave, const QStringList& campos = {})
{
    ds.setUpdateTable(tabela, {chave}, campos);
    ds.setCachedUpdates(true);
}

// The song pane's sort keys and the column each one orders by.
QString linhaOrdem(const QString& ordem)
{
    // Any key not listed, including the default "FAIXA", orders by Mus_Dispositivo. Only these
    // fixed strings ever reach the SQL.
    if (ordem == u"TEMPO")
        return QStringLiteral("ORDER BY Mus_Tempo");
    if (ordem == u"NOME")
        return QStringLiteral("ORDER BY Mus_NomeCompleto");
    if (ordem == u"INTERPRETE")
        return QStringLiteral("ORDER BY Mus_Interprete");
    return QStringLiteral("ORDER BY Mus_Dispositivo");
}

} // namespace

TDM::TDM(tavro::db::Database& db, QString programFolder, QObject* parent)
    : QObject(parent),
      DB_Corvel(db),
      TB_Configuracao(db, QStringLiteral("TB_Configuracao")),
      Q_Musicas(db, QStringLiteral("Q_Musicas")),
      Q_Vinhetas(db, QStringLiteral("Q_Vinhetas")),
      Q_Comercial(db, QStringLiteral("Q_Comercial")),
      Q_Break(db, QStringLiteral("Q_Break")),
      Q_Break2(db, QStringLiteral("Q_Break2")),
      Q_Empresa(db, QStringLiteral("Q_Empresa")),
      Q_Genero(db, QStringLiteral("Q_Genero")),
      programFolder_(std::move(programFolder)),
      mapa_(programFolder_)
{
    TB_Configuracao.setTable(QStringLiteral("TB_CONFIGURACAO"), {QStringLiteral("CFG_CODIGO")});
    connect(&TB_Configuracao, &Dataset::afterOpen, this, &TDM::TB_ConfiguracaoAfterOpen);

    Q_Musicas.setSql(QStringLiteral("select * from TB_Musicas order by mus_dispositivo"));
    cacheado(Q_Musicas, QStringLiteral("TB_MUSICAS"), QStringLiteral("MUS_CODIGO"));
    Q_Vinhetas.setSql({QStringLiteral("select * from TB_Vinhetas"), QStringLiteral("order by vin_dispositivo")});
    cacheado(Q_Vinhetas, QStringLiteral("TB_VINHETAS"), QStringLiteral("VIN_CODIGO"));
    Q_Comercial.setSql(QStringLiteral("Select * from TB_Comercial"));
    cacheado(Q_Comercial, QStringLiteral("TB_COMERCIAL"), QStringLiteral("COM_CODIGO"));
    Q_Comercial.setGeneratorField(QStringLiteral("COM_CODIGO"), QStringLiteral("GEN_COMERCIAL"));

    Q_Break.setSql(QStringLiteral("Select distinct break_break, break_duracao, break_codigo, break_data from Tb_Break "
                                  "order by break_break"));
    cacheado(Q_Break, QStringLiteral("TB_BREAK"), QStringLiteral("BREAK_CODIGO"),
             {QStringLiteral("BREAK_BREAK"), QStringLiteral("BREAK_DURACAO"), QStringLiteral("BREAK_CODIGO"),
              QStringLiteral("BREAK_DATA")});
    // The int that dataChange carries is dropped; any change is forwarded the same way.
    connect(&Q_Break, &Dataset::dataChange, this, [this](int) { DSQ_BreakDataChange(); });
    Q_Break2.setSql(QStringLiteral("Select distinct break_break, break_duracao, break_codigo from Tb_Break "
                                   "order by break_break"));
    cacheado(Q_Break2, QStringLiteral("TB_BREAK"), QStringLiteral("BREAK_CODIGO"),
             {QStringLiteral("BREAK_BREAK"), QStringLiteral("BREAK_DURACAO"), QStringLiteral("BREAK_CODIGO")});
    connect(&Q_Break2, &Dataset::afterOpen, this, &TDM::Q_Break2AfterOpen);

    Q_Empresa.setSql(QStringLiteral("select * from TB_EMPRESA"));
    Q_Genero.setSql(QStringLiteral("Select * from TB_Genero"));
}

tavro::db::BootstrapResult TDM::DataModuleCreate(const std::function<QString(const QString&)>& resolve)
{
    // Local mode is reset before connecting, so only the newly opened settings row can turn it
    // back on.
    ModoLocal = false;
    DB_Corvel.close();
    tavro::db::BootstrapResult r = tavro::db::connectStation(DB_Corvel, tavro::db::bootstrapVariant(kPrograma),
                                                             programFolder_, [this] { DB_CorvelAfterConnect(); }, resolve);
    // A connected result that still carries a message also closes everything.
    if (!r.connected || !r.message.isEmpty()) {
        // Half-opened datasets would let a later click reach a dead connection.
        for (Dataset* ds : {&TB_Configuracao, &Q_Musicas, &Q_Vinhetas, &Q_Comercial, &Q_Break, &Q_Break2, &Q_Empresa,
                            &Q_Genero})
            ds->close();
    }
    return r;
}

void TDM::DB_CorvelAfterConnect()
{
    AbreTabelas();
}

void TDM::AbreTabelas()
{
    for (Dataset* ds : {&TB_Configuracao, &Q_Musicas, &Q_Vinhetas, &Q_Comercial, &Q_Break, &Q_Break2})
        ds->open();
    // Closing first makes open rerun the genre query. Fetching every row and moving to the first
    // gives the genre box the full list from the top.
    Q_Genero.close();
    Q_Genero.open();
    Q_Genero.fetchAll();
    Q_Genero.first();
}

void TDM::TB_ConfiguracaoAfterOpen()
{
    // Only ever sets the flag to true; the reset to false happens in DataModuleCreate.
    if (!TB_Configuracao.isEmpty() && isLocalMode(TB_Configuracao.asString(QStringLiteral("CFG_TRANSMISSAO"))))
        ModoLocal = true;
}

void TDM::Q_Break2AfterOpen()
{
    Q_Break2.fetchAll();
    Q_Break2.first();
}

void TDM::DSQ_BreakDataChange()
{
    // Both hooks must be set and the main window must report ready, so changes during startup are
    // ignored.
    if (PrincipalPronto && PrincipalPronto() && LBBreakClick)
        LBBreakClick();
}

TDM::CamposEmpresa TDM::Q_EmpresaCalcFields() const
{
    CamposEmpresa c;
    // Returns empty fields when no dialog has installed the period, when the station row is
    // missing, or when the hook returns nullopt.
    if (!PeriodoProgramacao || !Q_Empresa.isActive() || Q_Empresa.isEmpty())
        return c;
    const auto periodo = PeriodoProgramacao();
    if (!periodo)
        return c;
    c.Endereco = Q_Empresa.asString(QStringLiteral("RAD_ENDERECO")) + QStringLiteral(" - ")
                 + Q_Empresa.asString(QStringLiteral("RAD_CIDADE"));
    c.RAD_INICIO = tavro::text::formatDate(periodo->first);
    c.RAD_FIM = tavro::text::formatDate(periodo->second);
    return c;
}

void TDM::FiltraMusicas(const QString& texto)
{
    Q_Musicas.close();
    Q_Musicas.clearSql();
    Q_Musicas.clearParams();
    Q_Musicas.addSqlLine(QStringLiteral("SELECT * FROM TB_Musicas"));
    const bool todasCategorias = CategoriaFiltro == u"TODAS";
    const bool todosGeneros = GeneroFiltro == u"<TODOS>";
    QString onde = QStringLiteral("WHERE ");
    if (!todasCategorias)
        onde += QStringLiteral("Mus_Categoria = :Categoria and ");
    if (!todosGeneros)
        onde += QStringLiteral("Gen_Codigo = :Genero and ");
    onde += QStringLiteral("UPPER(Mus_NomeCompleto) LIKE %1 ESCAPE '\\'").arg(tavro::db::likeParameter(QStringLiteral("Busca")));
    Q_Musicas.addSqlLine(onde);
    Q_Musicas.addSqlLine(linhaOrdem(OrdemFiltro));
    // Values are bound only for the placeholders actually written above.
    if (!todasCategorias)
        Q_Musicas.setParam(QStringLiteral("Categoria"), CategoriaFiltro);
    if (!todosGeneros)
        Q_Musicas.setParam(QStringLiteral("Genero"), CodigoGeneroFiltro);
    Q_Musicas.setParam(QStringLiteral("Busca"), tavro::db::likeContains(texto));
    Q_Musicas.open();
}

void TDM::FiltraVinhetas(const QString& texto)
{
    Q_Vinhetas.close();
    Q_Vinhetas.clearParams();
    // The new SQL has no ORDER BY, so any order chosen through OrdenaVinhetas is dropped while
    // filtering.
    Q_Vinhetas.setSql({QStringLiteral("SELECT * FROM TB_Vinhetas"),
                       QStringLiteral("WHERE Upper(Vin_Nome) LIKE %1 ESCAPE '\\'").arg(tavro::db::likeParameter(QStringLiteral("Busca")))});
    Q_Vinhetas.setParam(QStringLiteral("Busca"), tavro::db::likeContains(texto));
    Q_Vinhetas.open();
}

void TDM::OrdenaVinhetas(const QString& campo)
{
    static const QStringList colunas = {QStringLiteral("VIN_CODIGO"), QStringLiteral("VIN_DISPOSITIVO"),
                                        QStringLiteral("VIN_NOME"), QStringLiteral("VIN_TEMPO"),
                                        QStringLiteral("VIN_EXTENSAO"), QStringLiteral("VIN_TIPO")};
    // The column name is concatenated into the SQL, so it is checked against this fixed list after
    // uppercasing. An unknown name returns early with the dataset left as it was.
    const QString c = campo.toUpper();
    if (!colunas.contains(c))
        return;
    Q_Vinhetas.close();
    Q_Vinhetas.clearParams();
    // Sorting replaces the SQL without a WHERE, so it also clears any name filter.
    Q_Vinhetas.setSql(QStringLiteral("select * from TB_Vinhetas order by ") + c);
    Q_Vinhetas.open();
}

void TDM::SP_AlteraOrdemComercial(double ordem, const QDateTime& data, const QString& bloco)
{
    // The procedure receives its arguments by position: order, date, then block.
    DB_Corvel.executeProcedure(QStringLiteral("SP_ALTERAORDECOMERCIAL"), {ordem, data, bloco});
}

QString TDM::Configuracao(const QString& campo) const
{
    if (!TB_Configuracao.isActive() || TB_Configuracao.isEmpty())
        return {};
    return TB_Configuracao.asString(campo);
}

MediaPaths TDM::Caminhos() const
{
    // Remote paths also need CFG_TRANSMISSAO, which Configuracao returns empty while the settings
    // are closed.
    return ModoLocal ? MediaPaths::local(mapa_) : MediaPaths::remote(mapa_, Configuracao(QStringLiteral("CFG_TRANSMISSAO")));
}
