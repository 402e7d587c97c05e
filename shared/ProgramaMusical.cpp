/*
 * Parses the music-scheduling system's programme lines into items and imports the day's file into
 * TB_PROGRAMAMUSICAL. Each field is cut at a fixed column and kept with its blanks. The same line
 * parser feeds both the item list and the named insert parameters.
 */
#include "shared/ProgramaMusical.h"

#include "platform/db/Database.h"
#include "platform/text/Fields.h"
#include "shared/MediaPaths.h"

namespace {

// Cut as read, then to the column's width; never trimmed.
QString corte(const QString& linha, int coluna, int lido, int largura)
{
    // The piece is read at its file width and then cut to its column width. For example, a disc
    // field "AB12345678" read with 10 characters becomes "AB123456".
    return tavro::text::field(linha, coluna, lido, tavro::text::Trim::None).left(largura);
}

} // namespace

ItemProgramaMusical LinhaProgramaMusical(const QString& linha)
{
    ItemProgramaMusical i;
    i.bloco = corte(linha, 13, 5, 5);
    i.musica = corte(linha, 23, 40, 40);
    i.interprete = corte(linha, 65, 40, 40);
    i.disco = corte(linha, 107, 10, 8);
    i.faixa = corte(linha, 119, 5, 4);
    i.local = corte(linha, 127, 8, 8);
    i.numeroLocal = corte(linha, 136, 6, 5);
    i.genero = corte(linha, 151, 15, 15);
    return i;
}

QList<ItemProgramaMusical> LeProgramaMusical(const QByteArray& conteudo)
{
    QList<ItemProgramaMusical> r;
    // When the content cannot be read as lines, the result is an empty list, not an error.
    for (const QString& linha : LinhasAtePrimeiraVazia(conteudo).value_or(QStringList()))
        r << LinhaProgramaMusical(linha);
    return r;
}

ImportacaoArquivo ImportaProgramaMusical(tavro::db::Database& db, const MediaPaths& paths, const QDate& hoje)
{
    return SubstituiTabelaPorArquivo(
        db, paths.musicProgrammeFile(hoje), QStringLiteral("programação musical"),
        QStringLiteral("DELETE FROM TB_PROGRAMAMUSICAL"),
        QStringLiteral("INSERT INTO TB_PROGRAMAMUSICAL (PRM_BREAK, PRM_MUSICA, PRM_INTERPRETE, PRM_DISCO, PRM_FAIXA, "
                       "PRM_LOCAL, PRM_NUMEROLOCAL, PRM_GENERO) VALUES (:BL, :MU, :IN, :DI, :FA, :LO, :NU, :GE)"),
        [](const QString& linha) {
            // Each line is mapped to named values whose keys match the placeholders of the INSERT.
            const ItemProgramaMusical i = LinhaProgramaMusical(linha);
            return QVariantMap{{"BL", i.bloco}, {"MU", i.musica}, {"IN", i.interprete}, {"DI", i.disco},
                               {"FA", i.faixa}, {"LO", i.local}, {"NU", i.numeroLocal}, {"GE", i.genero}};
        });
}
