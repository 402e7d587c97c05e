/*
 * Holds one database connection and the named datasets over it, each given its statement, update
 * table, key and generator when the module is built. DataModuleCreate closes and reconnects, and
 * its after-connect callback opens the datasets and loads today's pauses, so setup must already
 * have given them their SQL. GeraCodigo draws keys from database generators. The remaining
 * handlers react to dataset events: they fill defaults on insert, adjust a configuration flag
 * before a post, write button edits at once, raise BreakSelecionado when the day's block list
 * moves, and update the listener window while its hooks are set.
 */
#include "player/engine/UDM1.h"

using tavro::db::Database;

namespace {
// This name selects the bootstrap variant when the station connects.
const QString kProgram = QStringLiteral("TavroPlayLocucao");

// Shared setup for an editable query: the update table and key are set, cached updates are
// switched on, and a generator is attached to the key only when one is named.
void cached(Dataset& ds, const QString& table, const QString& key, const QString& generator)
{
    ds.setUpdateTable(table, {key});
    ds.setCachedUpdates(true);
    if (!generator.isEmpty())
        ds.setGeneratorField(key, generator);
}
} // namespace

TDM1::TDM1(Database& db, QString programFolder, QObject* parent)
    : QObject(parent), DB_Corvel(db),
      Q_Comercial(db, QStringLiteral("Q_Comercial")), Q_ComercialRoteiro(db, QStringLiteral("Q_ComercialRoteiro")),
      Q_Texto(db, QStringLiteral("Q_Texto")), Q_Musicas(db, QStringLiteral("Q_Musicas")),
      Q_Vinhetas(db, QStringLiteral("Q_Vinhetas")), Q_Area(db, QStringLiteral("Q_Area")),
      Q_ProgAuto(db, QStringLiteral("Q_ProgAuto")), Q_Break(db, QStringLiteral("Q_Break")),
      Q_Break2(db, QStringLiteral("Q_Break2")), Q_BreakTexto(db, QStringLiteral("Q_BreakTexto")),
      Q_Datas(db, QStringLiteral("Q_Datas")),
      Q_Ouvintes(db, QStringLiteral("Q_Ouvintes")), Q_Pausas(db, QStringLiteral("Q_Pausas")),
      Q_VinPausa(db, QStringLiteral("Q_VinPausa")),
      Q_PerfilBotoes(db, QStringLiteral("Q_PerfilBotoes")), Q_Botoneira(db, QStringLiteral("Q_Botoneira")),
      Q_VinhetasBotoes(db, QStringLiteral("Q_VinhetasBotoes")), Q_Genero(db, QStringLiteral("Q_Genero")),
      Q_Materiais(db, QStringLiteral("Q_Materiais")), Q_ID(db, QStringLiteral("Q_ID")),
      TB_Configuracao(db, QStringLiteral("TB_Configuracao")), TB_Empresa(db, QStringLiteral("TB_Empresa")),
      TB_Tocadas(db, QStringLiteral("TB_Tocadas")), TB_ProgramaMusical(db, QStringLiteral("TB_ProgramaMusical")),
      TB_PerfilVinhetas(db, QStringLiteral("TB_PerfilVinhetas")), TB_Pausas(db, QStringLiteral("TB_Pausas")),
      programFolder_(std::move(programFolder))
{
    setup();
}

TDM1::~TDM1() = default;

void TDM1::setup()
{
    const QString comercial = QStringLiteral("TB_COMERCIAL");
    // These three are separate cursors over TB_Comercial with the same key and generator, so each
    // list moves on its own.
    Q_Comercial.setSql({QStringLiteral("Select * from TB_Comercial")});
    cached(Q_Comercial, comercial, QStringLiteral("COM_CODIGO"), QStringLiteral("GEN_COMERCIAL"));
    Q_ComercialRoteiro.setSql({QStringLiteral("Select * from Tb_Comercial")});
    cached(Q_ComercialRoteiro, comercial, QStringLiteral("COM_CODIGO"), QStringLiteral("GEN_COMERCIAL"));
    Q_Texto.setSql({QStringLiteral("select * from tb_comercial")});
    cached(Q_Texto, comercial, QStringLiteral("COM_CODIGO"), QStringLiteral("GEN_COMERCIAL"));

    // Rows with code 0 are left out of the music list.
    Q_Musicas.setSql({QStringLiteral("select * from TB_Musicas "), QStringLiteral("where mus_codigo <> 0"),
                      QStringLiteral("order by Mus_Dispositivo")});
    cached(Q_Musicas, QStringLiteral("TB_MUSICAS"), QStringLiteral("MUS_CODIGO"), QStringLiteral("GEN_MUSICAS"));
    Q_Vinhetas.setSql({QStringLiteral("select * from TB_Vinhetas order by Vin_Dispositivo")});
    cached(Q_Vinhetas, QStringLiteral("TB_VINHETAS"), QStringLiteral("VIN_CODIGO"), QStringLiteral("GEN_VINHETAS"));
    // Ties on Are_Ordem come out with the highest code first.
    Q_Area.setSql({QStringLiteral("Select * from Tb_Area"), QStringLiteral("Order by Are_Ordem, Are_Codigo Desc")});
    cached(Q_Area, QStringLiteral("TB_AREA"), QStringLiteral("ARE_CODIGO"), QStringLiteral("GEN_AREA"));
    // Ordered by start date and hour, so the first row after opening is the earliest window, and
    // the readers of PRA_PLAYAREA use the current row.
    Q_ProgAuto.setSql({QStringLiteral("Select * from TB_ProgAuto"), QStringLiteral("order by Pra_DataInicial, Pra_HoraInicial")});
    cached(Q_ProgAuto, QStringLiteral("TB_PROGAUTO"), QStringLiteral("PRA_CODIGO"), QStringLiteral("GEN_PROGAUTO"));
    connect(&Q_ProgAuto, &Dataset::afterInsert, this, &TDM1::Q_ProgAutoAfterInsert);

    // Both block lists start with the same undated statement; TAgenda later replaces it with
    // today's, ordered by block time.
    const QString breaks = QStringLiteral("Select Distinct Break_Break, Break_Duracao, Break_Codigo, Break_Data from Tb_Break");
    for (Dataset* ds : {&Q_Break, &Q_Break2}) {
        ds->setSql({breaks});
        cached(*ds, QStringLiteral("TB_BREAK"), QStringLiteral("BREAK_CODIGO"), QStringLiteral("GEN_BREAK"));
    }
    // Only moves of Q_Break2 can raise BreakSelecionado; the int argument is ignored.
    connect(&Q_Break2, &Dataset::dataChange, this, [this](int) { DSQ_Break2DataChange(); });
    // This list has no update table, so it is read-only.
    Q_BreakTexto.setSql({QStringLiteral("Select DISTINCT Break_Break from Tb_Break")});

    Q_Datas.setSql({QStringLiteral("Select * from Tb_Datas")});
    // Lists listener requests that have not played yet (Ped_Tocou other than 'S'), joined to the
    // listener and the song, within the DataInicio to DataFim range, whose parameters must be set
    // before opening.
    Q_Ouvintes.setSql({QStringLiteral("SELECT"),
                       QStringLiteral("Ped.Ped_Codigo, Ped.Ped_Musica, Ped.Ped_Oferece, Ped.Ped_TpOferece, Ped.Ped_Tocou,"),
                       QStringLiteral("Ouv.Ouv_Nome, Ouv.Ouv_Cidade, Ouv.Ouv_Estado, Ouv.Ouv_Bairro, Ouv.Ouv_Fone,"),
                       QStringLiteral("Mus.Mus_Codigo, Mus.Mus_Dispositivo, Mus.Mus_Nome, Mus.Mus_Interprete, Mus.Mus_Compositor, "
                                      "Mus.Mus_Tempo, Mus.Mus_Extensao, Mus.Mus_Drive, Mus.Mus_NomeCompleto, Mus.Mus_Tipo"),
                       QStringLiteral("FROM"), QStringLiteral("TB_Pedidos Ped, TB_Ouvintes Ouv, TB_Musicas Mus"),
                       QStringLiteral("WHERE"),
                       QStringLiteral("Mus.Mus_Codigo = Ped.Mus_Codigo and Ouv.Ouv_Codigo = Ped.Ouv_Codigo and Ped.Ped_Tocou <> 'S' "),
                       QStringLiteral("and Ped.Ped_Data between :DataInicio and :DataFim"), QStringLiteral("ORDER BY"),
                       QStringLiteral("Ped.Ped_Codigo")});
    // Writes go only to TB_PEDIDOS and only to these five columns, so the joined listener and song
    // fields are never written back.
    Q_Ouvintes.setUpdateTable(QStringLiteral("TB_PEDIDOS"), {QStringLiteral("PED_CODIGO")},
                              {QStringLiteral("PED_CODIGO"), QStringLiteral("PED_MUSICA"), QStringLiteral("PED_OFERECE"),
                               QStringLiteral("PED_TPOFERECE"), QStringLiteral("PED_TOCOU")});
    Q_Ouvintes.setCachedUpdates(true);
    Q_Ouvintes.setGeneratorField(QStringLiteral("PED_CODIGO"), QStringLiteral("GEN_PEDIDOS"));
    connect(&Q_Ouvintes, &Dataset::afterScroll, this, &TDM1::Q_OuvintesAfterScroll);

    // This list has no update table, so it is read-only.
    Q_VinPausa.setSql({QStringLiteral("SELECT VIN_CODIGO, VIN_DISPOSITIVO, VIN_NOME, VIN_EXTENSAO, VIN_TEMPO FROM TB_VINHETAS")});

    Q_PerfilBotoes.setSql({QStringLiteral("SELECT * FROM TB_PERFILBOTOES"), QStringLiteral("ORDER BY PBO_CODIGO")});
    cached(Q_PerfilBotoes, QStringLiteral("TB_PERFILBOTOES"), QStringLiteral("PBO_CODIGO"), QStringLiteral("GEN_PERFILBOTOES"));
    // Both a post and a delete apply the cached updates at once, so button profile edits reach the
    // database without a separate save.
    connect(&Q_PerfilBotoes, &Dataset::afterPost, this, &TDM1::Q_PerfilBotoesAfterPost);
    connect(&Q_PerfilBotoes, &Dataset::afterDelete, this, &TDM1::Q_PerfilBotoesAfterPost);
    // The :PBO_CODIGO parameter limits the list to the buttons of one profile.
    Q_Botoneira.setSql({QStringLiteral("SELECT * FROM TB_BOTONEIRA"), QStringLiteral("WHERE PBO_CODIGO = :PBO_CODIGO"),
                        QStringLiteral("ORDER BY BT_CODIGO")});
    cached(Q_Botoneira, QStringLiteral("TB_BOTONEIRA"), QStringLiteral("BT_CODIGO"), QStringLiteral("GEN_BOTONEIRA"));
    connect(&Q_Botoneira, &Dataset::afterPost, this, &TDM1::Q_BotoneiraAfterPost);
    connect(&Q_Botoneira, &Dataset::afterDelete, this, &TDM1::Q_BotoneiraAfterPost);
    // Cached with a generator but no update statements: its changes are never written.
    Q_VinhetasBotoes.setSql({QStringLiteral("Select * From TB_Vinhetas")});
    Q_VinhetasBotoes.setCachedUpdates(true);
    Q_VinhetasBotoes.setGeneratorField(QStringLiteral("VIN_CODIGO"), QStringLiteral("GEN_VINHETAS"));
    Q_Genero.setSql({QStringLiteral("Select * from TB_Genero"), QStringLiteral("Order by Gen_Nome")});
    Q_Materiais.setSql({QStringLiteral("select * from tb_materiais")});
    cached(Q_Materiais, QStringLiteral("TB_MATERIAIS"), QStringLiteral("MAT_CODIGO"), QStringLiteral("GEN_MATERIAIS"));

    // Whole tables, opened by name with their key field.
    TB_Configuracao.setTable(QStringLiteral("TB_CONFIGURACAO"), {QStringLiteral("CFG_CODIGO")});
    TB_Configuracao.beforePost = [this](Dataset& ds) { TB_ConfiguracaoBeforePost(ds); };
    TB_Empresa.setTable(QStringLiteral("TB_EMPRESA"), {QStringLiteral("RAD_CODIGO")});
    TB_Tocadas.setTable(QStringLiteral("TB_TOCADAS"), {QStringLiteral("TOC_CODIGO")});
    TB_ProgramaMusical.setTable(QStringLiteral("TB_PROGRAMAMUSICAL"), {QStringLiteral("PRM_CODIGO")});
    TB_PerfilVinhetas.setTable(QStringLiteral("TB_PERFILVINHETAS"), {QStringLiteral("VIN_CODIGO")});
    TB_Pausas.setTable(QStringLiteral("TB_PAUSAS"), {QStringLiteral("PAU_CODIGO")});
    TB_Pausas.beforePost = [this](Dataset& ds) { TB_PausasBeforePost(ds); };
}

tavro::db::BootstrapResult TDM1::DataModuleCreate(const std::function<QString(const QString&)>& resolve)
{
    // Closing first allows the connection to be made again on a second call.
    DB_Corvel.close();
    return tavro::db::connectStation(DB_Corvel, tavro::db::bootstrapVariant(kProgram), programFolder_,
                                     [this] { DB_CorvelAfterConnect(); }, resolve);
}

void TDM1::DB_CorvelAfterConnect()
{
    // Q_Pausas is not in this list: CarregaPausasDoDia opens it last, with today's filter.
    for (Dataset* ds : {&TB_PerfilVinhetas, &TB_Configuracao, &TB_Empresa, &TB_ProgramaMusical, &TB_Tocadas, &TB_Pausas,
                        &Q_Comercial, &Q_Musicas, &Q_Vinhetas, &Q_ComercialRoteiro, &Q_Break, &Q_Break2,
                        &Q_BreakTexto, &Q_Datas, &Q_Texto, &Q_Area, &Q_ProgAuto, &Q_VinPausa})
        ds->open();
    // All rows are fetched, then the cursor returns to the first row.
    Q_VinPausa.fetchAll();
    Q_VinPausa.first();
    // Closing first makes Q_Genero reload even when it is already open.
    Q_Genero.close();
    Q_Genero.open();
    Q_Genero.fetchAll();
    Q_Genero.first();
    CarregaPausasDoDia();
}

int TDM1::GeraCodigo(const QString& generator)
{
    // The name is checked as a plain identifier before it reaches the statement.
    if (!tavro::db::isIdentifier(generator))
        throw tavro::db::DatabaseError(QStringLiteral("Nome de gerador inválido: %1").arg(generator));
    Q_ID.close();
    // gen_id with a step of 1 advances the generator and returns its new value, read from the
    // single-row RDB$DATABASE table.
    Q_ID.setSql({QStringLiteral("Select gen_id(") + generator + QStringLiteral(", 1) from RDB$DATABASE")});
    Q_ID.open();
    const int v = Q_ID.value(Q_ID.fieldNames().value(0)).toInt();
    Q_ID.close();
    // A result of 0 gives 1, so a newly created generator still yields a positive code; 7 stays 7.
    return v > 0 ? v : v + 1;
}

void TDM1::CarregaPausasDoDia()
{
    const QDateTime agora = now();
    // Each entry closes two parentheses, its own and the "((" of the line before. For a Friday the
    // full clause is "and ((Pau_Data = :DATA) or (Pau_Sexta = 'S'))".
    static const char* const weekdayLines[] = {
        "(Pau_Domingo = 'S'))", "(Pau_Segunda = 'S'))", "(Pau_Terca = 'S'))", "(Pau_Quarta = 'S'))",
        "(Pau_Quinta = 'S'))", "(Pau_Sexta = 'S'))", "(Pau_Sabado = 'S'))"};
    // Friday gives 5 % 7 = 5, which is Sexta, and Sunday gives 7 % 7 = 0, which is Domingo.
    const int d = agora.date().dayOfWeek() % 7; // Qt: Monday 1 .. Sunday 7; here Sunday first
    Q_Pausas.close();
    // Pau_Hora is compared as text, which matches time order only because both sides are
    // zero-padded: "09:05" < "10:00".
    Q_Pausas.setSql({QStringLiteral("Select Pau_Nome, Pau_Hora, Pau_Duracao, Pau_Linha, Pau_StatusLinha, Pau_Vinheta, "
                                    "Pau_PlayInicio, Pau_PlayFim, Pau_IsStreaming, Pau_Streaming from TB_Pausas"),
                     QStringLiteral("Where Pau_Hora >= :HORA"), QStringLiteral("and ((Pau_Data = :DATA) or "),
                     QString::fromLatin1(weekdayLines[d])});
    Q_Pausas.setParam(QStringLiteral("DATA"), QDateTime(agora.date(), QTime(0, 0)));
    // Always "HH:MM" with the leading zero, whatever the machine's time format.
    Q_Pausas.setParam(QStringLiteral("HORA"), agora.time().toString(QStringLiteral("HH:mm")));
    // Ordered by hour, the first row is the next pause due, which is the row the agenda's minute
    // task checks.
    Q_Pausas.addSqlLine(QStringLiteral("Order by Pau_Hora"));
    Q_Pausas.open();
    // An open TB_Pausas is refreshed so that it shows the same rows.
    if (TB_Pausas.isActive())
        TB_Pausas.refresh();
}

void TDM1::SP_AlteraOrdemArea(double ordem)
{
    DB_Corvel.executeProcedure(QStringLiteral("SP_ALTERAORDEMAREA"), {ordem});
}

void TDM1::SP_AlteraOrdemComercial(double ordem, const QDateTime& data, const QString& bloco)
{
    DB_Corvel.executeProcedure(QStringLiteral("SP_ALTERAORDECOMERCIAL"), {ordem, data, bloco});
}

// Before the post is written, PAU_CODIGO takes a new GEN_PAUSAS value.
void TDM1::TB_PausasBeforePost(Dataset& ds)
{
    ds.setValue(QStringLiteral("PAU_CODIGO"), GeraCodigo(QStringLiteral("GEN_PAUSAS")));
}

// While the current automatic window plays the music list, block-by-hour cannot be saved as 'N':
// it is turned into 'S'. Any other value is left as it is.
void TDM1::TB_ConfiguracaoBeforePost(Dataset& ds)
{
    if (Q_ProgAuto.isActive() && !Q_ProgAuto.isEmpty()
        && Q_ProgAuto.asString(QStringLiteral("PRA_PLAYAREA")) == QLatin1String("S")
        && ds.asString(QStringLiteral("CFG_BLOCOAUTOHORARIO")) == QLatin1String("N"))
        ds.setValue(QStringLiteral("CFG_BLOCOAUTOHORARIO"), QStringLiteral("S"));
}

void TDM1::Q_ProgAutoAfterInsert()
{
    // New automatic windows play the music list unless it is changed.
    Q_ProgAuto.setValue(QStringLiteral("PRA_PLAYAREA"), QStringLiteral("S"));
}

void TDM1::Q_PerfilBotoesAfterPost()
{
    Q_PerfilBotoes.applyUpdates();
}

void TDM1::Q_BotoneiraAfterPost()
{
    Q_Botoneira.applyUpdates();
}

void TDM1::DSQ_Break2DataChange()
{
    // Nothing is raised until the window sets PrincipalPronto, and nothing during 00:00, when the
    // agenda reloads the day's list.
    if (PrincipalPronto && now().time().toString(QStringLiteral("HH:mm")) != QLatin1String("00:00"))
        emit BreakSelecionado();
}

void TDM1::Q_OuvintesAfterScroll()
{
    // The hooks are set only while the listener window exists.
    if (!ouvintes || !Q_Ouvintes.isActive())
        return;
    // A song code of 0, or an empty list, hides the counters.
    const bool noCatalogo = !Q_Ouvintes.isEmpty() && Q_Ouvintes.asInteger(QStringLiteral("MUS_CODIGO")) != 0;
    ouvintes->MostraContadores(noCatalogo);
    ouvintes->MostraOferecimento(Q_Ouvintes.asString(QStringLiteral("PED_TPOFERECE")) != QLatin1String("G"));
}
