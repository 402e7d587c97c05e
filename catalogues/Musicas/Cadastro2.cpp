/*
 * Implements the data module. The constructor gives both datasets their starting SQL and installs
 * a pre-post hook. That hook rebuilds the full name and refuses an empty or taken song code by
 * showing a message and throwing. DataModuleCreate connects and then runs AbreDados, which reads
 * the configuration, loads the genres and reapplies the last search. Busca rebuilds the song query
 * from bound parameters, genre writes reload Q_Genero, and the bulk tools bind their ids in groups
 * of kLote inside a single transaction.
 */
#include "catalogues/Musicas/Cadastro2.h"

#include "platform/db/Like.h"
#include "platform/app/Messages.h"

#include <QFileInfo>
#include <QSqlQuery>

using tavro::db::Database;
using tavro::db::DatabaseError;

namespace {

// Exact name of the genre row that stands for every genre; looked up by name each time CodigoTodos
// runs.
const QString kTodos = QStringLiteral("<TODOS>");

// Ids go to the database in groups small enough for one statement each.
constexpr int kLote = 500;

// Builds the placeholder list for an IN clause: n=3, inicio=0 gives ":I0,:I1,:I2", and n=0 gives
// an empty list. The names must match the "I%1" keys the callers insert without the colon.
QString marcadores(int n, int inicio)
{
    QStringList m;
    for (int i = 0; i < n; ++i)
        m << QStringLiteral(":I%1").arg(inicio + i);
    return m.join(QLatin1Char(','));
}

} // namespace

// Built once on first call; the returned reference stays valid for the rest of the program.
const QStringList& CategoriasMusica()
{
    static const QStringList c{QStringLiteral("FLASH BACK"), QStringLiteral("MIDI BACK"), QStringLiteral("NOVA"),
                               QStringLiteral("TODAS")};
    return c;
}

const QStringList& DrivesMusica()
{
    // AlteraDrive accepts only these exact strings, so a drive missing here can never be written.
    static const QStringList d{QStringLiteral("C:"), QStringLiteral("D:"), QStringLiteral("E:"), QStringLiteral("F:"),
                               QStringLiteral("G:"), QStringLiteral("H:"), QStringLiteral("I:"), QStringLiteral("J:")};
    return d;
}

TDM::TDM(Database& db, const QString& pastaPrograma)
    : DataSet_Musicas(db, QStringLiteral("DataSet_Musicas")), Q_Genero(db, QStringLiteral("Q_Genero")), db_(db),
      pasta_(pastaPrograma), mapa_(pastaPrograma)
{
    // Starting query only; AbreDados ends with Busca, which replaces it.
    DataSet_Musicas.setSql(QStringList{QStringLiteral("select * from TB_MUSICAS"), QStringLiteral("order by Mus_Dispositivo")});
    DataSet_Musicas.setUpdateTable(QStringLiteral("TB_MUSICAS"), {QStringLiteral("MUS_CODIGO")});
    // Runs before every post. Example: MUS_NOME "A" and MUS_INTERPRETE "B" store "A - B" in
    // MUS_NOMECOMPLETO.
    DataSet_Musicas.beforePost = [this](tavro::db::Dataset& ds) {
        ds.setValue(QStringLiteral("MUS_NOMECOMPLETO"),
                    ds.asString(QStringLiteral("MUS_NOME")) + QStringLiteral(" - ") + ds.asString(QStringLiteral("MUS_INTERPRETE")));
        // The code check runs on the value being stored and refuses the post.
        const QString codigo = ds.asString(QStringLiteral("MUS_DISPOSITIVO"));
        // The row's own MUS_CODIGO is excluded, so saving a row again with its unchanged code
        // passes the check.
        if (codigo.isEmpty() || CodigoEmUso(codigo, ds.asInteger(QStringLiteral("MUS_CODIGO")))) {
            tavro::app::messages().tell({.title = QStringLiteral("Advertência!"), .icon = tavro::app::MessageIcon::Stop},
                                        tavro::app::MessageKind::Error,
                                        QStringLiteral("Já existe Música com este Dispositivo!\r\r   Cadastro não Permitido!"));
            // The message is already shown here, so callers that catch this need not show it
            // again; the throw aborts the post.
            throw CodigoMusicaRecusado(QStringLiteral("Já existe Música com este Dispositivo!"));
        }
    };
    Q_Genero.setSql(QStringList{QStringLiteral("Select * From TB_Genero"), QStringLiteral("Order by Gen_Nome")});
}

tavro::db::BootstrapResult TDM::DataModuleCreate(const std::function<QString(const QString&)>& resolve)
{
    // AbreDados is handed over as the step to run once the connection is up.
    return tavro::db::connectStation(db_, tavro::db::bootstrapVariant(QStringLiteral("Musicas")), pasta_,
                                     [this] { AbreDados(); }, resolve);
}

void TDM::AbreDados()
{
    // Order matters: the configuration comes first so that ModoLocal and Transmissao are set
    // before any path is built; then the genres; then the stored search (on first open, the
    // BuscaMusicas defaults).
    AbreConfiguracao();
    Q_Genero.open();
    Q_Genero.fetchAll();
    Busca(busca_);
}

void TDM::AbreConfiguracao()
{
    Transmissao = db_.scalar(QStringLiteral("SELECT FIRST 1 CFG_TRANSMISSAO FROM TB_CONFIGURACAO")).toString();
    ModoLocal = isLocalMode(Transmissao);
}

MediaPaths TDM::caminhos() const
{
    return MediaPaths::fromTransmissao(mapa_, Transmissao);
}

void TDM::Busca(const BuscaMusicas& busca)
{
    // The order index picks from this fixed list; value() falls back to the first entry for any
    // index outside 0..2, so ordem 5 sorts by Mus_Dispositivo.
    static const QStringList ordens{QStringLiteral("ORDER BY Mus_Dispositivo"), QStringLiteral("ORDER BY Mus_Nome"),
                                    QStringLiteral("ORDER BY Mus_Interprete")};
    busca_ = busca;
    DataSet_Musicas.close();
    QStringList sql{QStringLiteral("SELECT * FROM TB_Musicas"),
                    QStringLiteral("WHERE UPPER(Mus_NomeCompleto) LIKE %1 ESCAPE '\\'").arg(tavro::db::likeParameter(QStringLiteral("T")))};
    // Cleared first so that the C or G parameters of a previous search do not linger when this one
    // omits them.
    DataSet_Musicas.clearParams();
    DataSet_Musicas.setParam(QStringLiteral("T"), tavro::db::likeContains(busca.texto.toUpper()));
    // "TODAS" means no category filter, and a negative genre means no genre filter; each added
    // condition binds its own parameter.
    if (busca.categoria != QLatin1String("TODAS")) {
        sql << QStringLiteral("and Mus_Categoria = :C");
        DataSet_Musicas.setParam(QStringLiteral("C"), busca.categoria);
    }
    if (busca.genero >= 0) {
        sql << QStringLiteral("and Gen_Codigo = :G");
        DataSet_Musicas.setParam(QStringLiteral("G"), busca.genero);
    }
    sql << ordens.value(busca.ordem, ordens.first());
    DataSet_Musicas.setSql(sql);
    DataSet_Musicas.open();
}

std::optional<MediaPath> TDM::CaminhoArquivo(const QString& drive, const QString& dispositivo, const QString& extensao,
                                             bool remoto) const
{
    // With remoto false, the transmission setting is ignored and the local rule is always used.
    const MediaPaths p = remoto ? caminhos() : MediaPaths::local(mapa_);
    return p.song(drive, dispositivo, extensao);
}

std::optional<MediaPath> TDM::CaminhoMusicaAtual(bool remoto) const
{
    // nullopt when the list is closed or has no rows.
    if (!DataSet_Musicas.isActive() || DataSet_Musicas.isEmpty())
        return std::nullopt;
    return CaminhoArquivo(DataSet_Musicas.asString(QStringLiteral("MUS_DRIVE")),
                          DataSet_Musicas.asString(QStringLiteral("MUS_DISPOSITIVO")),
                          DataSet_Musicas.asString(QStringLiteral("MUS_EXTENSAO")), remoto);
}

void TDM::GravaMusicaAtual()
{
    if (DataSet_Musicas.isEmpty())
        return;
    // Read before posting, because close and open lose the position; locate uses it to return to
    // the same row.
    const int codigo = DataSet_Musicas.asInteger(QStringLiteral("MUS_CODIGO"));
    // Edit is called only when browsing; a row already in insert or edit state is posted as it
    // stands.
    if (DataSet_Musicas.state() == tavro::db::DatasetState::Browse)
        DataSet_Musicas.edit();
    // The hook may throw CodigoMusicaRecusado here, and then the reload and locate below are
    // skipped.
    DataSet_Musicas.post();
    DataSet_Musicas.close();
    DataSet_Musicas.open();
    DataSet_Musicas.locate(QStringLiteral("MUS_CODIGO"), codigo);
}

bool TDM::ExcluiMusicaAtual()
{
    if (DataSet_Musicas.isEmpty())
        return true;
    // Taken before the delete, while the row being removed is still current.
    const std::optional<MediaPath> arquivo = CaminhoMusicaAtual();
    DataSet_Musicas.remove();   // written and committed at once
    // A missing file counts as success; false comes only from a failed file removal.
    if (arquivo && QFileInfo::exists(arquivo->path))
        return QFile::remove(arquivo->path);
    return true;
}

qint64 TDM::MaiorCodigo()
{
    // Codes are compared as numbers (a text MAX stops at "99999"); codes that are not numbers
    // (hand-made rows) take no part.
    const QVariant v = db_.scalar(QStringLiteral("SELECT MAX(CAST(MUS_DISPOSITIVO AS INTEGER)) FROM TB_MUSICAS "
                                                 "WHERE MUS_DISPOSITIVO SIMILAR TO '[0-9]{1,8}'"));
    // Only codes of 1 to 8 digits reach the CAST, so it stays within integer range. Example: codes
    // "12", "0099" and "AB" give 99. With no numeric code MAX is null, which gives 0.
    return v.isNull() ? 0 : v.toLongLong();
}

bool TDM::CodigoEmUso(const QString& dispositivo, int exceto)
{
    // True when the query yields a value, meaning some other row already uses this code.
    return db_.scalar(QStringLiteral("SELECT FIRST 1 MUS_CODIGO FROM TB_MUSICAS WHERE MUS_DISPOSITIVO = :D AND MUS_CODIGO <> :C"),
                      {{QStringLiteral("D"), dispositivo}, {QStringLiteral("C"), exceto}})
        .isValid();
}

bool TDM::MusicaExiste(const QString& nome, const QString& interprete)
{
    // An empty part is stored as null, so it is compared as such.
    return db_.scalar(QStringLiteral("SELECT FIRST 1 MUS_CODIGO FROM TB_MUSICAS WHERE "
                                     "MUS_NOME IS NOT DISTINCT FROM :N AND MUS_INTERPRETE IS NOT DISTINCT FROM :I"),
                      {{QStringLiteral("N"), tavro::db::toStorage(nome)}, {QStringLiteral("I"), tavro::db::toStorage(interprete)}})
        .isValid();
}

QString TDM::NomeGenero(int codigo)
{
    return db_.scalar(QStringLiteral("SELECT GEN_NOME FROM TB_GENERO WHERE GEN_CODIGO = :C"), {{QStringLiteral("C"), codigo}})
        .toString();
}

int TDM::CodigoTodos()
{
    const QVariant v = db_.scalar(QStringLiteral("SELECT GEN_CODIGO FROM TB_GENERO WHERE GEN_NOME = :N"), {{QStringLiteral("N"), kTodos}});
    return v.isValid() ? v.toInt() : -1;
}

bool TDM::ExcluiGenero(int codigo)
{
    const int todos = CodigoTodos();
    if (codigo == todos)
        return false;
    tavro::db::Transaction t(db_);
    db_.exec(QStringLiteral("UPDATE TB_MUSICAS SET GEN_CODIGO = :T WHERE GEN_CODIGO = :G"),
             {{QStringLiteral("T"), todos < 0 ? QVariant() : QVariant(todos)}, {QStringLiteral("G"), codigo}});
    db_.exec(QStringLiteral("DELETE FROM TB_GENERO WHERE GEN_CODIGO = :G"), {{QStringLiteral("G"), codigo}});
    // Both statements commit together here; the genre list is reloaded only after the commit
    // succeeds.
    t.commit();
    Q_Genero.close();
    Q_Genero.open();
    Q_Genero.fetchAll();
    return true;
}

TDM::ResultadoGenero TDM::GravaGenero(int codigo, const QString& nome)
{
    // The name is normalized before every check and the write: " rock " becomes "ROCK".
    const QString n = nome.trimmed().toUpper();
    if (n.isEmpty()) {
        tavro::app::messages().warning(QStringLiteral("É necessário informar o Gênero Musical!"));
        return ResultadoGenero::NomeVazio;
    }
    // Checked only for an existing genre; a new one (code 0) skips the lookup.
    if (codigo != 0 && codigo == CodigoTodos()) {
        tavro::app::messages().warning(QStringLiteral("Este registro não pode ser alterado!"));
        return ResultadoGenero::Protegido;
    }
    // An exact match on the normalized name, so renaming a genre to its own current name also
    // returns Duplicado.
    if (db_.scalar(QStringLiteral("Select Gen_Nome from TB_Genero Where Gen_Nome = :Genero"), {{QStringLiteral("Genero"), n}}).isValid()) {
        tavro::app::messages().warning(QStringLiteral("Este Gênero Musical já está cadastrado!"));
        return ResultadoGenero::Duplicado;
    }
    if (codigo == 0)
        db_.exec(QStringLiteral("INSERT INTO TB_GENERO (GEN_CODIGO, GEN_NOME) VALUES (GEN_ID(GEN_GENERO, 1), :N)"), {{QStringLiteral("N"), n}});
    else
        db_.exec(QStringLiteral("UPDATE TB_GENERO SET GEN_NOME = :N WHERE GEN_CODIGO = :C"), {{QStringLiteral("N"), n}, {QStringLiteral("C"), codigo}});
    Q_Genero.close();
    Q_Genero.open();
    Q_Genero.fetchAll();
    return ResultadoGenero::Gravado;
}

QList<Musica> TDM::MusicasSemAudio(const std::function<bool(int, int, const QList<Musica>&)>& continuar)
{
    QList<Musica> todas;
    // The row with code 0 is left out of the scan.
    QSqlQuery q = db_.exec(QStringLiteral("SELECT MUS_CODIGO, MUS_DISPOSITIVO, MUS_NOME, MUS_INTERPRETE, MUS_EXTENSAO, MUS_DRIVE "
                                          "FROM TB_MUSICAS WHERE MUS_CODIGO <> 0 ORDER BY MUS_CODIGO"));
    while (q.next())
        todas.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                      q.value(4).toString(), q.value(5).toString()});
    // Uses the transmission-dependent path rule, so the result follows the configuration read
    // last.
    const MediaPaths p = caminhos();
    QList<Musica> achadas;
    for (int i = 0; i < todas.size(); ++i) {
        const Musica& m = todas.at(i);
        const std::optional<MediaPath> c = p.song(m.drive, m.dispositivo, m.extensao);
        // A row with no usable path counts as having no audio.
        if (!c || !QFileInfo::exists(c->path))
            achadas.append(m);
        // Called after each song with its 1-based position. Returning false stops the scan and
        // keeps what was found: with 1000 songs cancelled at 300, the result holds only the hits
        // among the first 300.
        if (continuar && !continuar(i + 1, todas.size(), achadas))
            break;
    }
    return achadas;
}

int TDM::ExcluiMusicas(const QList<int>& codigos)
{
    tavro::db::Transaction t(db_);
    int feitos = 0;
    // Example: 1200 ids run as 500, 500 and 200. Each batch binds its placeholders from I0 again,
    // and an empty list runs no statement and returns 0.
    for (int i = 0; i < codigos.size(); i += kLote) {
        const int n = std::min<int>(kLote, codigos.size() - i);
        QVariantMap params;
        for (int k = 0; k < n; ++k)
            params.insert(QStringLiteral("I%1").arg(k), codigos.at(i + k));
        QSqlQuery q = db_.exec(QStringLiteral("DELETE FROM TB_MUSICAS WHERE MUS_CODIGO IN (%1)").arg(marcadores(n, 0)), params);
        // Ids that match no row add nothing to the count.
        feitos += q.numRowsAffected();
    }
    t.commit();
    return feitos;
}

int TDM::AlteraDrive(const QList<int>& codigos, const QString& drive)
{
    // A drive outside DrivesMusica returns 0 without touching the database.
    if (!DrivesMusica().contains(drive))
        return 0;
    tavro::db::Transaction t(db_);
    int feitos = 0;
    for (int i = 0; i < codigos.size(); i += kLote) {
        const int n = std::min<int>(kLote, codigos.size() - i);
        // DRIVE is bound again in every batch's parameter map.
        QVariantMap params{{QStringLiteral("DRIVE"), drive}};
        for (int k = 0; k < n; ++k)
            params.insert(QStringLiteral("I%1").arg(k), codigos.at(i + k));
        QSqlQuery q = db_.exec(
            QStringLiteral("UPDATE TB_MUSICAS SET MUS_DRIVE = :DRIVE WHERE MUS_CODIGO IN (%1)").arg(marcadores(n, 0)), params);
        feitos += q.numRowsAffected();
    }
    t.commit();
    return feitos;
}
