/*
 * Runs the jingle catalogue's data: one dataset over TB_VINHETAS, the checks made before a row is
 * saved, the searches, and every write to the table. A row is checked in beforePost against the
 * code and extension recorded when the cursor last settled or a save last went through. Searches
 * rebuild the dataset's SQL, and reabre later repeats whichever query was open. Other writes go
 * through the dataset or run as direct statements followed by a reopen or refresh. Files live at
 * caminhos().commercial(code, extension), and ImportaVinhetas runs each file's insert and copy or
 * move in one transaction.
 */
#include "catalogues/CatalogoVinhetas/U_DmVinhetas.h"

#include "platform/db/Like.h"
#include "platform/app/Messages.h"
#include "platform/db/Charset.h"
#include "platform/fs/AtomicFile.h"
#include "platform/fs/Names.h"
#include "platform/media/Probe.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>

using tavro::app::messages;
using tavro::db::DatabaseError;

namespace Vinhetas {

// The pattern is anchored at both ends. "0123" passes; "", " 12", "12a" and "123456789" (nine
// digits) all fail.
bool CodigoValido(const QString& codigo)
{
    static const QRegularExpression re(QStringLiteral("^[0-9]{1,8}$"));
    return re.match(codigo).hasMatch();
}

QString FormataCodigo(qint64 n)
{
    // Examples: 42 gives "0042", 6001 gives "6001", and 12345 gives "12345".
    return n < 10000 ? QString::number(n).rightJustified(4, QLatin1Char('0')) : QString::number(n);
}

} // namespace Vinhetas

TDMVinhetas::TDMVinhetas(tavro::db::Database& db, const QString& pastaPrograma)
    : DataSet_Vinhetas(db, QStringLiteral("DataSet_Vinhetas")), db_(db), pasta_(pastaPrograma), mapa_(pastaPrograma)
{
    // This is the default query. reabre tells it from a search by whether its second line holds
    // ":T".
    DataSet_Vinhetas.setSql(QStringList{QStringLiteral("select * from TB_VINHETAS"), QStringLiteral("order by VIN_Dispositivo")});
    DataSet_Vinhetas.setUpdateTable(QStringLiteral("TB_VINHETAS"), {QStringLiteral("VIN_CODIGO")});
    // VIN_CODIGO is the update key and is filled from GEN_VINHETAS. VIN_DISPOSITIVO is the
    // user-visible code that names the file.
    DataSet_Vinhetas.setGeneratorField(QStringLiteral("VIN_CODIGO"), QStringLiteral("GEN_VINHETAS"));
    DataSet_Vinhetas.beforePost = [this](tavro::db::Dataset& ds) {
        // Every save forces the type to "V", whatever the row held.
        ds.setValue(QStringLiteral("VIN_TIPO"), QStringLiteral("V"));
        // A row is checked for what was typed into it: a stored code or extension of other
        // times ("VIN00001", "wav") does not block the change of its description.
        const bool nova = ds.state() == tavro::db::DatasetState::Insert;
        const QString codigo = ds.asString(QStringLiteral("VIN_DISPOSITIVO"));
        const QString ext = ds.asString(QStringLiteral("VIN_EXTENSAO")).toUpper();
        // Example: an old row stored as "VIN00001" whose description alone is edited keeps codigo
        // == DispositivoAtual, so the digit check is skipped. A new row is always checked.
        if ((nova || codigo != DispositivoAtual) && !Vinhetas::CodigoValido(codigo)) {
            messages().warning(QStringLiteral("O código da vinheta deve ser um número."));
            // The edit is cancelled before the throw. The post is stopped, and the row returns to
            // its stored values.
            ds.cancel();
            throw DatabaseError(QStringLiteral("código inválido"));
        }
        // The row's own key is excluded, so saving a row with its own code is not counted as a
        // duplicate.
        if (codigo != DispositivoAtual && CodigoEmUso(codigo, ds.asInteger(QStringLiteral("VIN_CODIGO")))) {
            messages().warning(QStringLiteral("Número de dispositivo já utilizado!"));
            ds.cancel();
            throw DatabaseError(QStringLiteral("Número de dispositivo já utilizado!"));
        }
        static const QStringList extensoes{QStringLiteral("MP3"), QStringLiteral("WAV"), QStringLiteral("WMA")};
        // An empty extension passes. The comparison ignores case, so stored "wav" kept as "WAV"
        // counts as unchanged.
        if ((nova || ext != ExtensaoAtual.toUpper()) && !ext.isEmpty() && !extensoes.contains(ext)) {
            messages().warning(QStringLiteral("Extensão inválida: ") + ext);
            ds.cancel();
            throw DatabaseError(QStringLiteral("extensão inválida"));
        }
    };
    // The stored code and extension of the row in hand: what a save compares the typed ones with.
    const auto guarda = [this] {
        // On an empty dataset both references are cleared, so a later insert compares against
        // empty text.
        const bool vazio = DataSet_Vinhetas.isEmpty();
        DispositivoAtual = vazio ? QString() : DataSet_Vinhetas.asString(QStringLiteral("VIN_DISPOSITIVO"));
        ExtensaoAtual = vazio ? QString() : DataSet_Vinhetas.asString(QStringLiteral("VIN_EXTENSAO"));
    };
    // Both afterScroll and afterPost refresh the references. After a save, the newly stored code
    // becomes what the next save compares against.
    QObject::connect(&DataSet_Vinhetas, &tavro::db::Dataset::afterScroll, &DataSet_Vinhetas, guarda);
    QObject::connect(&DataSet_Vinhetas, &tavro::db::Dataset::afterPost, &DataSet_Vinhetas, guarda);
}

tavro::db::BootstrapResult TDMVinhetas::DataModuleCreate(const std::function<QString(const QString&)>& resolve)
{
    // The lambda runs only once the station has connected. It opens the dataset before reading the
    // configuration.
    return tavro::db::connectStation(db_, tavro::db::bootstrapVariant(QStringLiteral("CatalogoVinhetas")), pasta_, [this] {
        DataSet_Vinhetas.open();
        AbreConfiguracao();
    }, resolve);
}

void TDMVinhetas::AbreConfiguracao()
{
    // Transmissao also feeds caminhos(), so it decides which folders jingle files are looked up
    // in.
    Transmissao = db_.scalar(QStringLiteral("SELECT FIRST 1 CFG_TRANSMISSAO FROM TB_CONFIGURACAO")).toString();
    ModoLocal = isLocalMode(Transmissao);
}

void TDMVinhetas::Busca(const QString& texto, const QString& ordem)
{
    static const QStringList colunas{QStringLiteral("VIN_DISPOSITIVO"), QStringLiteral("VIN_NOME"), QStringLiteral("VIN_TEMPO"),
                                     QStringLiteral("VIN_EXTENSAO")};
    texto_ = texto;
    // Only the four listed names, uppercased, ever reach the ORDER BY text; anything else leaves
    // the query unsorted.
    ordem_ = colunas.contains(ordem.toUpper()) ? ordem.toUpper() : QString();
    DataSet_Vinhetas.close();
    QStringList sql{QStringLiteral("SELECT * FROM TB_Vinhetas"), QStringLiteral("WHERE UPPER(Vin_Nome) LIKE %1 ESCAPE '\\'").arg(tavro::db::likeParameter(QStringLiteral("T")))};
    if (!ordem_.isEmpty())
        sql << QStringLiteral("ORDER BY ") + ordem_;
    DataSet_Vinhetas.setSql(sql);
    // Both the pattern and VIN_NOME are uppercased, so "abc" finds "Abertura ABC".
    DataSet_Vinhetas.setParam(QStringLiteral("T"), tavro::db::likeContains(texto.toUpper()));
    DataSet_Vinhetas.open();
}

void TDMVinhetas::reabre()
{
    // A search is repeated with its saved text and order; otherwise the plain query is closed and
    // opened again.
    if (DataSet_Vinhetas.sql().size() > 1 && DataSet_Vinhetas.sql().at(1).contains(QLatin1String(":T")))
        Busca(texto_, ordem_);
    else {
        DataSet_Vinhetas.close();
        DataSet_Vinhetas.open();
    }
}

std::optional<MediaPath> TDMVinhetas::CaminhoVinheta(const QString& dispositivo, const QString& extensao) const
{
    // Any plain file name: a stored code of other times still names its file.
    return caminhos().commercial(dispositivo, extensao);
}

std::optional<MediaPath> TDMVinhetas::CaminhoVinhetaAtual() const
{
    // With no row there is no path, and Play and ExcluiAtual then treat the file as absent.
    if (!DataSet_Vinhetas.isActive() || DataSet_Vinhetas.isEmpty())
        return std::nullopt;
    return CaminhoVinheta(DataSet_Vinhetas.asString(QStringLiteral("VIN_DISPOSITIVO")),
                          DataSet_Vinhetas.asString(QStringLiteral("VIN_EXTENSAO")));
}

QString TDMVinhetas::ProximoCodigo()
{
    // Only numeric codes count: a hand-made code such as "VIN00001" raises no error.
    const QVariant v = db_.scalar(QStringLiteral("SELECT MAX(CAST(VIN_DISPOSITIVO AS INTEGER)) FROM TB_VINHETAS "
                                                 "WHERE VIN_DISPOSITIVO SIMILAR TO '[0-9]{1,8}'"));
    // With no all-digit code, MAX is null and the result is "6001". With a highest code of 42, the
    // result is "0043".
    return Vinhetas::FormataCodigo(v.isNull() ? 6001 : v.toLongLong() + 1);
}

bool TDMVinhetas::CodigoEmUso(const QString& codigo, int exceto)
{
    // Any row found gives a valid value. `exceto` leaves out the caller's own key, and the default
    // of 0 leaves out nothing.
    return db_.scalar(QStringLiteral("SELECT FIRST 1 VIN_CODIGO FROM TB_VINHETAS WHERE VIN_DISPOSITIVO = :D AND VIN_CODIGO <> :C"),
                      {{QStringLiteral("D"), codigo}, {QStringLiteral("C"), exceto}})
        .isValid();
}

bool TDMVinhetas::AdicionaHoraCerta()
{
    // The name must match exactly; a row named "Hora Certa" does not count.
    if (db_.scalar(QStringLiteral("SELECT VIN_NOME FROM TB_Vinhetas WHERE VIN_NOME = 'HORA CERTA'")).isValid()) {
        messages().info(QStringLiteral("Vinheta \"HORA CERTA\" já cadastrada!"));
        return false;
    }
    // This is a direct INSERT, so beforePost's checks do not run. The code comes from
    // ProximoCodigo and is therefore all digits.
    db_.exec(QStringLiteral("INSERT INTO TB_VINHETAS (VIN_DISPOSITIVO, VIN_NOME, VIN_EXTENSAO, VIN_TIPO) "
                            "VALUES (:D, 'HORA CERTA', 'MP3', 'V')"),
             {{QStringLiteral("D"), ProximoCodigo()}});
    // The dataset is reopened so the new row is in it before locate looks for it.
    reabre();
    DataSet_Vinhetas.locate(QStringLiteral("VIN_NOME"), QStringLiteral("HORA CERTA"));
    return true;
}

void TDMVinhetas::ExcluiAtual(bool removerArquivo)
{
    if (DataSet_Vinhetas.isEmpty())
        return;
    // The key is read before remove, because the cursor is on another row afterwards. The same
    // holds for the path on the next line.
    CodigoExcluido = DataSet_Vinhetas.asInteger(QStringLiteral("VIN_CODIGO"));
    const std::optional<MediaPath> arquivo = CaminhoVinhetaAtual();
    // The row goes first (committed at once); the file only after it.
    DataSet_Vinhetas.remove();
    if (removerArquivo && arquivo && QFileInfo::exists(arquivo->path))
        QFile::remove(arquivo->path);
    // The cursor goes to the key one below the deleted one when that key exists; deleting key 57
    // looks for 56.
    DataSet_Vinhetas.locate(QStringLiteral("VIN_CODIGO"), CodigoExcluido - 1);
}

void TDMVinhetas::GravaTempo(int codigo, double segundos)
{
    // Examples: 125.6 s rounds to 126 and shows as "02:06". A negative value becomes "00:00". From
    // 6000 s on, the minutes take three digits.
    const long long t = std::max(0LL, std::llround(segundos));
    const QString tempo = QString::number(t / 60).rightJustified(2, QLatin1Char('0')) + QLatin1Char(':')
                          + QString::number(t % 60).rightJustified(2, QLatin1Char('0'));
    // Any edit in progress of that row is saved with it.
    if (DataSet_Vinhetas.isActive() && DataSet_Vinhetas.state() == tavro::db::DatasetState::Edit
        && DataSet_Vinhetas.asInteger(QStringLiteral("VIN_CODIGO")) == codigo) {
        DataSet_Vinhetas.setValue(QStringLiteral("VIN_TEMPO"), tempo);
        DataSet_Vinhetas.post();
        return;
    }
    // Otherwise a direct UPDATE runs and the dataset is refreshed so the grid shows the new
    // length.
    db_.exec(QStringLiteral("UPDATE TB_VINHETAS SET VIN_TEMPO = :T WHERE VIN_CODIGO = :C"),
             {{QStringLiteral("T"), tempo}, {QStringLiteral("C"), codigo}});
    if (DataSet_Vinhetas.isActive())
        DataSet_Vinhetas.refresh();
}

bool TDMVinhetas::AlteraArquivo(const QString& arquivo)
{
    if (DataSet_Vinhetas.isEmpty())
        return false;
    const QString ext = QFileInfo(arquivo).suffix().toUpper();
    const QString codigo = DataSet_Vinhetas.asString(QStringLiteral("VIN_DISPOSITIVO"));
    // Only MP3 or WAV are accepted. The target keeps the chosen file's suffix case: for "x.wav"
    // the path ends in "wav", while "WAV" is stored.
    const std::optional<MediaPath> alvo = (ext == QLatin1String("MP3") || ext == QLatin1String("WAV"))
                                              ? CaminhoVinheta(codigo, QFileInfo(arquivo).suffix())
                                              : std::nullopt;
    // The copy runs first, and the row is updated only after it succeeds.
    if (!alvo || !tavro::fs::copyFileWhole(arquivo, alvo->path))
        return false;
    const int chave = DataSet_Vinhetas.asInteger(QStringLiteral("VIN_CODIGO"));
    db_.exec(QStringLiteral("UPDATE TB_VINHETAS SET VIN_EXTENSAO = :E WHERE VIN_CODIGO = :C"),
             {{QStringLiteral("E"), ext}, {QStringLiteral("C"), chave}});
    DataSet_Vinhetas.refresh();
    return true;
}

TDMVinhetas::Resultado TDMVinhetas::ImportaVinhetas(const QStringList& arquivos, bool maiusculas, bool manter,
                                                    const std::function<bool(int, int)>& progresso)
{
    Resultado r;
    for (int i = 0; i < arquivos.size(); ++i) {
        const QFileInfo info(arquivos.at(i));
        // A file the decoder cannot play would air as nothing: it takes no code and no row.
        QString nome = info.fileName();
        // Four characters are dropped, which fits a dot plus three letters: "ABERTURA.mp3" becomes
        // "ABERTURA". The result is then cut to 45 characters.
        nome.chop(std::min<qsizetype>(4, nome.size()));
        if (maiusculas)
            nome = nome.toUpper();
        nome = nome.left(45);
        // The checks run in order: unreadable audio, then a name the database cannot hold, then
        // the target path.
        if (!info.isFile() || !tavro::media::decodesAsAudio(info.filePath())) {
            r.falhas << info.fileName();
        } else if (!tavro::db::isStorable(nome)) {
            r.recusados << info.fileName(); // this one alone: the others go on
        } else {
            // The stored extension is the suffix uppercased and cut to three characters; "x.flac"
            // gives "FLA".
            const QString ext = info.suffix().toUpper().left(3);
            // The code is fetched anew for each file. A committed insert raises the maximum, so
            // the next file gets the next number, while a rolled-back one leaves its number free.
            const QString codigo = ProximoCodigo();
            const std::optional<MediaPath> alvo = caminhos().commercial(codigo, ext);
            if (!alvo) {
                r.falhas << info.fileName();
            } else if (QFileInfo::exists(alvo->path)) {
                messages().tell({.title = QStringLiteral("Advertência!"), .icon = tavro::app::MessageIcon::Stop},
                                tavro::app::MessageKind::Error,
                                QStringLiteral("      O Arquivo de áudio ") + codigo
                                    + QStringLiteral(" já existe!\r\rExclua o arquivo e tente novamente!"));
                r.interrompido = true;
                break;
            } else {
                tavro::db::Transaction t(db_);
                db_.exec(QStringLiteral("INSERT INTO TB_VINHETAS (VIN_DISPOSITIVO, VIN_NOME, VIN_EXTENSAO, VIN_TIPO) "
                                        "VALUES (:D, :N, :E, 'V')"),
                         {{QStringLiteral("D"), codigo}, {QStringLiteral("N"), tavro::db::toStorage(nome)}, {QStringLiteral("E"), ext}});
                // `manter` chooses a copy, which leaves the source in place, over a move.
                const bool ok = manter ? tavro::fs::copyFileWhole(info.filePath(), alvo->path)
                                       : tavro::fs::moveFileWhole(info.filePath(), alvo->path);
                if (ok) {
                    t.commit();
                    ++r.importados;
                } else {
                    r.falhas << info.fileName();   // the row is rolled back with the transaction
                }
            }
        }
        // Progress is reported after every file, successful or not. A false answer ends the loop,
        // but the reopen and the summary still run.
        if (progresso && !progresso(i + 1, arquivos.size()))
            break;
    }
    reabre();
    QStringList resumo;
    if (!r.falhas.isEmpty())
        resumo << QStringLiteral("Não foi possível adicionar os arquivos:\n") + r.falhas.join(QLatin1Char('\n'));
    if (!r.recusados.isEmpty())
        resumo << tavro::db::unstorableFilesMessage(r.recusados);
    // Both lists are shown together in one error box, even for a run that was interrupted or
    // cancelled.
    if (!resumo.isEmpty())
        messages().error(resumo.join(QStringLiteral("\n\n")));
    return r;
}
