/*
 * Reads material lines at fixed columns and keeps TB_MATERIAIS in step with them. LinhaMaterial
 * cuts one line into fields. LeMateriais applies it to file content, and ImportaMateriais passes
 * the same cutting to SubstituiTabelaPorArquivo, which deletes the rows and inserts one per line.
 * The dataset functions reset and reopen the commercials query, either unfiltered or filtered by
 * client with matching upper case on both sides.
 */
#include "shared/Materiais.h"

#include "platform/db/Like.h"
#include "platform/db/Database.h"
#include "platform/db/Dataset.h"
#include "platform/text/Cp1252.h"
#include "platform/text/Fields.h"
#include "shared/MediaPaths.h"

using tavro::text::field;

Material LinhaMaterial(const QString& linha)
{
    Material m;
    // field takes a 1-based start column and a width; the columns between fields are skipped.
    m.dispositivo = field(linha, 2, 11);
    m.cliente = field(linha, 16, 45);
    m.extensao = field(linha, 78, 3);
    m.rabicho = field(linha, 85, 8);
    m.trilha = field(linha, 97, 8);
    m.tipo = field(linha, 109, 1);
    m.contrato = field(linha, 113, 10);
    m.nomeCliente = field(linha, 125, 45);
    m.tempo = field(linha, 187, 5);
    m.rotatividade = field(linha, 199, 1);
    m.diario = field(linha, 204, 1);
    return m;
}

QList<Material> LeMateriais(const QByteArray& conteudo)
{
    QList<Material> r;
    // Content that cannot be decoded gives an empty list, not an error.
    for (const QString& linha : LinhasAtePrimeiraVazia(conteudo).value_or(QStringList()))
        r << LinhaMaterial(linha);
    return r;
}

ImportacaoArquivo ImportaMateriais(tavro::db::Database& db, const MediaPaths& paths)
{
    return SubstituiTabelaPorArquivo(
        db, paths.playerFile(QStringLiteral("Txt"), QStringLiteral("Materiais.txt")), QStringLiteral("materiais"),
        QStringLiteral("DELETE FROM TB_MATERIAIS"),
        QStringLiteral("INSERT INTO TB_MATERIAIS (MAT_CODIGO, MAT_DISPOSITIVO, MAT_CLIENTE, MAT_EXTENSAO, MAT_DISP_RABICHO, "
                       "MAT_DISP_TRILHA, MAT_TIPO, MAT_CONTRATO, MAT_NOMECLIENTE, MAT_TEMPO, MAT_ROTATIVIDADE, MAT_DIARIO) "
                       "VALUES (GEN_ID(GEN_MATERIAIS, 1), :DI, :CL, :EX, :RA, :TR, :TI, :CO, :NC, :TE, :RO, :DR)"),
        [](const QString& linha) {
            // Uses LinhaMaterial so the import and LeMateriais agree on the columns.
            const Material m = LinhaMaterial(linha);
            // Each key names a bound parameter of the INSERT; keys come from GEN_MATERIAIS, not
            // from the file.
            return QVariantMap{{"DI", m.dispositivo}, {"CL", m.cliente}, {"EX", m.extensao}, {"RA", m.rabicho},
                               {"TR", m.trilha}, {"TI", m.tipo}, {"CO", m.contrato}, {"NC", m.nomeCliente},
                               {"TE", m.tempo}, {"RO", m.rotatividade}, {"DR", m.diario}};
        });
}

void LimpaMateriais(tavro::db::Database& db)
{
    db.exec(QStringLiteral("Delete from TB_Materiais"));
}

void ReabreMateriais(tavro::db::Dataset& q)
{
    // Parameters are cleared before the new SQL, so a filter's Busca is not left behind.
    q.close();
    q.clearParams();
    q.setSql({QStringLiteral("Select * from TB_Materiais")});
    q.open();
}

QString MaiusculasDoBanco(const QString& texto)
{
    QString r = texto;
    for (QChar& c : r) {
        // QChar::toUpper maps one character to one, so letters whose capital is two letters stay
        // as they are.
        const QChar maiuscula = c.toUpper();
        // A capital that toCp1252 turns into '?' has no place in the code page, so the letter is
        // kept; for example, 'é' becomes 'É'.
        if (maiuscula != c && !tavro::text::toCp1252(QString(maiuscula)).contains('?'))
            c = maiuscula;
    }
    return r;
}

void FiltraMateriais(tavro::db::Dataset& q, const QString& texto)
{
    q.close();
    q.clearParams();
    // Both sides are upper-cased: the column by Upper and the text by MaiusculasDoBanco. ESCAPE
    // '\' lets likeContains mark typed wildcards as literal.
    q.setSql({QStringLiteral("SELECT * FROM TB_Materiais"),
              QStringLiteral("WHERE Upper(Mat_Cliente) LIKE %1 ESCAPE '\\'").arg(tavro::db::likeParameter(QStringLiteral("Busca")))});
    q.setParam(QStringLiteral("Busca"), tavro::db::likeContains(MaiusculasDoBanco(texto)));
    q.open();
}
