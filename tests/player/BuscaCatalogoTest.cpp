// The catalogue searches on a real station database: category x genre x match position x text,
// code 0 and null names, an apostrophe, wildcards and SQL in the text, the order columns.
#include "TestDatabase.h"
#include "platform/db/Database.h"
#include "player/engine/U_BuscaCatalogo.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// Each test gets a fresh station database named "busca", seeded in SetUp with five songs and three
// jingles chosen so that every search rule below excludes or keeps a different row.
class BuscaCatalogo : public ::testing::Test {
protected:
    void SetUp() override
    {
        station = tavro::test::makeStation(QStringLiteral("busca"));
        // ASSERT_TRUE in SetUp ends only SetUp, and gtest then skips the test body, so no case
        // runs on a closed database.
        ASSERT_TRUE(db.open(station.database, {}));
        // One song row; a nullptr name or performer is stored as SQL NULL rather than as text.
        struct M {
            int codigo;
            const char* disp;
            const char* nome;
            const char* interprete;
            const char* categoria;
            int genero;
        };
        // Row 0 tests the code-0 rule, row 1 the apostrophe, row 2 a literal % and _, and row 4
        // NULL names; genres 2 and 3 and the categories NOVA, FLASH BACK and MIDI BACK feed the
        // filter cases.
        for (const M& m : {M{0, "00000", "ZERO", "NINGUEM", "NOVA", 2}, M{1, "00001", "AMOR", "D'ANGELO", "NOVA", 2},
                           M{2, "00002", "SOL 100%", "BANDA_X", "FLASH BACK", 3}, M{3, "00003", "LUA", "AMORIM", "NOVA", 3},
                           M{4, "00004", nullptr, nullptr, "MIDI BACK", 2}}) {
            // A null QString-typed QVariant binds as NULL, so the column is NULL and not an empty
            // string.
            const QVariant nome = m.nome ? QVariant(QString::fromLatin1(m.nome)) : QVariant(QMetaType(QMetaType::QString));
            const QVariant interprete =
                m.interprete ? QVariant(QString::fromLatin1(m.interprete)) : QVariant(QMetaType(QMetaType::QString));
            // MUS_NOMECOMPLETO is "name - performer", e.g. "AMOR - D'ANGELO", and is NULL whenever
            // the name is NULL.
            db.exec(QStringLiteral("INSERT INTO TB_MUSICAS (MUS_CODIGO, MUS_DISPOSITIVO, MUS_NOME, MUS_INTERPRETE, "
                                   "MUS_NOMECOMPLETO, MUS_CATEGORIA, GEN_CODIGO) VALUES (:C, :D, :N, :I, :NC, :CA, :G)"),
                    {{"C", m.codigo}, {"D", QString::fromLatin1(m.disp)}, {"N", nome}, {"I", interprete},
                     {"NC", m.nome ? QVariant(QString::fromLatin1(m.nome) + " - " + QString::fromLatin1(m.interprete))
                                   : QVariant(QMetaType(QMetaType::QString))},
                     {"CA", QString::fromLatin1(m.categoria)}, {"G", m.genero}});
        }
        // Jingle codes come from the GEN_VINHETAS generator; the device is the first five
        // characters of the name, e.g. "HORA " for "HORA CERTA".
        for (const char* v : {"HORA CERTA", "VINHETA 50%", "ABERTURA"})
            db.exec(QStringLiteral("INSERT INTO TB_VINHETAS (VIN_CODIGO, VIN_DISPOSITIVO, VIN_NOME) VALUES "
                                   "(GEN_ID(GEN_VINHETAS, 1), :D, :N)"),
                    {{"D", QString::fromLatin1(v).left(5)}, {"N", QString::fromLatin1(v)}});
    }
    // Runs a built query (its SQL parts joined by spaces, with its bound params) and collects one
    // column per row. Column 1 is the default, and the song expectations read it as
    // MUS_DISPOSITIVO; the jingle checks pass 2 and get names.
    QStringList codigos(const ConsultaCatalogo& c, int coluna = 1)
    {
        QStringList l;
        QSqlQuery q = db.exec(c.sql.join(u' '), c.params);
        while (q.next())
            l << q.value(coluna).toString();
        return l;
    }

    tavro::test::Station station;
    tavro::db::Database db{QStringLiteral("busca")};
};

// For example, start position with "AMOR" keeps AMOR (row 1's name) and AMORIM (row 3's
// performer), and end position with "IM" keeps only AMORIM; each case is labelled so a failure
// names its rule.
TEST_F(BuscaCatalogo, SongsByCategoryGenrePositionAndText)
{
    struct Caso {
        const char* nome;
        FiltroMusicas f;
        const char* texto;
        QStringList esperado; // MUS_DISPOSITIVO, in order
    };
    // Builds a filter. Genre 0 means no genre filter in the cases below, and the order defaults to
    // "FAIXA".
    auto f = [](const char* cat, int gen, char modo, const char* ordem = "FAIXA") {
        FiltroMusicas x;
        x.categoria = QString::fromLatin1(cat);
        x.codigoGenero = gen;
        x.modo = QChar::fromLatin1(modo);
        x.ordem = QString::fromLatin1(ordem);
        return x;
    };
    // Performer order puts AMORIM (00003), then BANDA_X (00002), then D'ANGELO (00001). Name order
    // puts AMOR, then LUA, then "SOL 100%". Rows 0 and 4 never appear.
    const QList<Caso> casos = {
        {"everything, empty text: code 0 never, null names never match", f("TODAS", 0, 'M'), "",
         {"00001", "00002", "00003"}},
        {"middle finds name or performer", f("TODAS", 0, 'M'), "AMOR", {"00001", "00003"}},
        {"start", f("TODAS", 0, 'I'), "AMOR", {"00001", "00003"}},
        {"start: not inside", f("TODAS", 0, 'I'), "MOR", {}},
        {"end", f("TODAS", 0, 'F'), "IM", {"00003"}},
        {"apostrophe", f("TODAS", 0, 'M'), "D'ANGELO", {"00001"}},
        {"a % in the text is itself", f("TODAS", 0, 'M'), "100%", {"00002"}},
        {"a _ in the text is itself", f("TODAS", 0, 'M'), "A_X", {"00002"}},
        {"text holding SQL", f("TODAS", 0, 'M'), "' OR 1=1 --", {}},
        {"category, no text: the whole category", f("NOVA", 0, 'I'), "", {"00001", "00003"}},
        {"category and text", f("NOVA", 0, 'M'), "LUA", {"00003"}},
        {"genre", f("TODAS", 3, 'M'), "", {"00002", "00003"}},
        {"category and genre", f("NOVA", 2, 'M'), "", {"00001"}},
        {"category, genre and text", f("NOVA", 3, 'F'), "UA", {"00003"}},
        {"unknown position searches the middle", f("TODAS", 0, 'X'), "MOR", {"00001", "00003"}},
        {"order by name", f("TODAS", 0, 'M', "NOME"), "", {"00001", "00003", "00002"}},
        {"order by performer", f("TODAS", 0, 'M', "INTERPRETE"), "", {"00003", "00002", "00001"}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(codigos(ConsultaMusicas(c.f, QString::fromLatin1(c.texto))), c.esperado) << c.nome;

    // A clicked column orders once; a name that is not a column of the list orders as the state says.
    FiltroMusicas x;
    // A clicked column that is a real column of the list, MUS_INTERPRETE, orders this one query by
    // performer.
    EXPECT_EQ(codigos(ConsultaMusicas(x, QString(), true, QStringLiteral("MUS_INTERPRETE"))),
              (QStringList{"00003", "00002", "00001"}));
    // A name carrying extra SQL is not a column, so the query keeps the default filter's order,
    // and the whole string never reaches the SQL text.
    const ConsultaCatalogo m = ConsultaMusicas(x, QString(), true, QStringLiteral("MUS_NOME; DROP TABLE TB_MUSICAS"));
    EXPECT_EQ(m.sql.last(), "ORDER BY Mus_Dispositivo");
    // The middle match for the order items: whatever the position, also on an empty text.
    x.modo = u'I';
    x.categoria = QStringLiteral("NOVA");
    EXPECT_EQ(codigos(ConsultaMusicas(x, QStringLiteral("ANGELO"), true)), QStringList{"00001"});
}

TEST_F(BuscaCatalogo, MatchPositionFromTheSetting)
{
    EXPECT_EQ(ModoBuscaMusica("I"), u'I');
    EXPECT_EQ(ModoBuscaMusica(" f "), u'F');
    for (const char* v : {"M", "", "X", "IF"})
        EXPECT_EQ(ModoBuscaMusica(QString::fromLatin1(v)), u'M') << v;
}

TEST_F(BuscaCatalogo, Jingles)
{
    // With an empty text all three jingles come back in name order; the search is case-insensitive
    // ("certa"), a % in the text is literal, and a lowercase order column "vin_nome" is accepted.
    EXPECT_EQ(codigos(ConsultaVinhetas(false, QString(), QStringLiteral("VINHETA")), 2),
              (QStringList{"ABERTURA", "HORA CERTA", "VINHETA 50%"}));
    EXPECT_EQ(codigos(ConsultaVinhetas(false, QStringLiteral("50%"), QStringLiteral("SPOT")), 2), QStringList{"VINHETA 50%"});
    EXPECT_EQ(codigos(ConsultaVinhetas(false, QStringLiteral("certa"), QString()), 2), QStringList{"HORA CERTA"});
    EXPECT_EQ(codigos(ConsultaVinhetas(false, QString(), QString(), QStringLiteral("vin_nome")), 2),
              (QStringList{"ABERTURA", "HORA CERTA", "VINHETA 50%"}));
    // With the first argument true the query reads TB_PerfilVinhetas instead.
    EXPECT_EQ(ConsultaVinhetas(true, "X", QString()).sql.first(), "SELECT * FROM TB_PerfilVinhetas");
}

} // namespace
