// The announcer's edits of the music list and of a block through the nucleus, on a real station
// database: exact places for inserts after fractional orders and ties, moves of exactly one
// place, the totals, the permissions, and a busy block whose row on air is never deleted,
// moved or passed, played to its end on offline audio with each spot logged once.
#include "LinhaRoteiro.h"
#include "NucleoDeTeste.h"
#include "platform/text/Cp1252.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

class EdicaoListas : public NucleoDeTeste {
protected:
    void SetUp() override
    {
        MontagemNucleo m;
        m.pastas << QStringLiteral("drives/c/Textos");
        m.linha = false;
        m.semBlocoAutoFim = false;
        ASSERT_NO_FATAL_FAILURE(inicia(QStringLiteral("edicao"), QTime(8, 0, 0), m));
        ed = &nucleo->Edicao;
        // New rows get keys past the ones the tests write.
        for (const char* g : {"GEN_AREA", "GEN_COMERCIAL"})
            db.exec(QStringLiteral("SET GENERATOR %1 TO 1000").arg(QLatin1String(g)));
    }
    // Music-list rows named by their key, with the given orders.
    void area(const QList<std::pair<int, double>>& linhas)
    {
        for (const auto& [codigo, ordem] : linhas)
            db.exec(QStringLiteral("INSERT INTO TB_AREA (ARE_CODIGO, ARE_NOME, ARE_ORDEM, ARE_TIPO) VALUES (:C, :N, :O, 'M')"),
                    {{"C", codigo}, {"N", QString::number(codigo)}, {"O", ordem}});
    }
    // The music list's keys in display order.
    QList<int> ordemArea()
    {
        QList<int> l;
        QSqlQuery q = db.exec(QStringLiteral("SELECT ARE_CODIGO FROM TB_AREA ORDER BY ARE_ORDEM, ARE_CODIGO DESC"));
        while (q.next())
            l << q.value(0).toInt();
        return l;
    }
    QList<int> ordemBloco()
    {
        QList<int> l;
        QSqlQuery q = db.exec(QStringLiteral("SELECT COM_CODIGO FROM TB_COMERCIAL ORDER BY COM_ORDEM, COM_CODIGO DESC"));
        while (q.next())
            l << q.value(0).toInt();
        return l;
    }
    // A block "10:00" of today: rows (key, kind, code, duration), orders 10, 20, 30 ...
    void bloco(const QList<std::tuple<int, QString, QString, QString>>& itens, const QString& duracao)
    {
        db.exec(QStringLiteral("INSERT INTO TB_BREAK (BREAK_CODIGO, BREAK_BREAK, BREAK_DATA, BREAK_DURACAO) "
                               "VALUES (GEN_ID(GEN_BREAK, 1), '10:00', :D, :DU)"),
                {{"D", meiaNoite()}, {"DU", duracao}});
        double ordem = 10;
        for (const auto& [codigo, tipo, disp, tempo] : itens) {
            db.exec(QStringLiteral("INSERT INTO TB_COMERCIAL (COM_CODIGO, COM_BREAK, COM_DISPOSITIVO, COM_CLIENTE, COM_TEMPO, "
                                   "COM_EXTENSAO, COM_ORDEM, COM_TIPO, COM_DATA) VALUES (:C, '10:00', :DI, :CL, :TE, 'wav', "
                                   ":OR, :TI, :DA)"),
                    {{"C", codigo}, {"DI", disp}, {"CL", "Cliente " + disp}, {"TE", tempo}, {"OR", ordem}, {"TI", tipo},
                     {"DA", meiaNoite()}});
            ordem += 10;
        }
        seleciona(QStringLiteral("10:00"));
    }
    BlocoLista blocoLista() const { return BlocoLista::De(dm->Q_Comercial); }
    QString duracaoBreak() { return db.scalar(QStringLiteral("SELECT BREAK_DURACAO FROM TB_BREAK")).toString(); }
    static ItemCatalogo vinheta(const QString& disp, const QString& tempo = QStringLiteral("00:05"))
    {
        ItemCatalogo i;
        i.dispositivo = disp;
        i.nome = "Vinheta " + disp;
        i.tempo = tempo;
        i.extensao = QStringLiteral("wav");
        i.tipo = QStringLiteral("V");
        return i;
    }

    TEdicaoListas* ed = nullptr;
};

// Where an insert lands, whatever the orders around its row: right after it.
TEST_F(EdicaoListas, AnInsertLandsRightAfterItsRowWhateverTheOrders)
{
    struct Caso {
        const char* nome;
        QList<std::pair<int, double>> linhas;
        int depoisDe;
        QList<int> esperado; // 0 stands for the new row
    };
    const QList<Caso> casos = {
        {"after order 20", {{1, 10}, {2, 20}, {3, 30}}, 2, {1, 2, 0, 3}},
        {"after 1.99 (a row moved up)", {{1, 1}, {2, 1.99}, {3, 2}, {4, 3}}, 2, {1, 2, 0, 3, 4}},
        {"after 2.01 (a row moved down)", {{1, 1}, {2, 2.01}, {3, 3}}, 2, {1, 2, 0, 3}},
        {"after a row tied with the next", {{5, 1}, {4, 1}, {3, 2}}, 5, {5, 0, 4, 3}},
        {"after the last", {{1, 1}, {2, 2}}, 2, {1, 2, 0}},
        {"on an empty list", {}, 0, {0}},
    };
    for (const Caso& c : casos) {
        db.exec(QStringLiteral("DELETE FROM TB_AREA"));
        area(c.linhas);
        const int novo = ed->InsereItemArea(vinheta(QStringLiteral("V1")), c.depoisDe);
        QList<int> esperado = c.esperado;
        for (int& k : esperado)
            if (k == 0)
                k = novo;
        EXPECT_EQ(ordemArea(), esperado) << c.nome;
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT ARE_TIPO FROM TB_AREA WHERE ARE_CODIGO = :C"), {{"C", novo}}).toString(), "V")
            << c.nome;
    }
    // The stop row lands the same way.
    db.exec(QStringLiteral("DELETE FROM TB_AREA"));
    area({{1, 1}, {2, 1.5}, {3, 2}});
    const int pausa = ed->InsereMarcaPausa(1);
    EXPECT_EQ(ordemArea(), (QList<int>{1, pausa, 2, 3}));
}

// A move goes exactly one place; the ends stay; renumbering writes 1..n in display order.
TEST_F(EdicaoListas, AMoveGoesExactlyOnePlace)
{
    area({{1, 1}, {2, 2}, {3, 3}});
    EXPECT_FALSE(ed->MoveArea(1, -1));
    EXPECT_FALSE(ed->MoveArea(3, +1));
    EXPECT_TRUE(ed->MoveArea(3, -1));
    EXPECT_EQ(ordemArea(), (QList<int>{1, 3, 2}));
    // 1 down would land on 1.99 + 0.01 = 2.00, the order of row 2: one place only.
    EXPECT_TRUE(ed->MoveArea(1, +1));
    EXPECT_EQ(ordemArea(), (QList<int>{3, 1, 2}));
    EXPECT_TRUE(ed->MoveArea(2, -1));
    EXPECT_EQ(ordemArea(), (QList<int>{3, 2, 1}));
    // Rows tied with each other move too.
    db.exec(QStringLiteral("DELETE FROM TB_AREA"));
    area({{7, 5}, {6, 5}, {5, 5}});
    EXPECT_TRUE(ed->MoveArea(5, -1));
    EXPECT_EQ(ordemArea(), (QList<int>{7, 5, 6}));
    ed->ReordenaArea();
    QSqlQuery q = db.exec(QStringLiteral("SELECT ARE_ORDEM FROM TB_AREA ORDER BY ARE_ORDEM"));
    for (double o : {1.0, 2.0, 3.0}) {
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toDouble(), o);
    }
}

TEST_F(EdicaoListas, TheMusicListsRowOnAir)
{
    area({{1, 1}, {2, 2}, {3, 3}});
    nucleo->NoAr.AreaOciosa = false;
    nucleo->NoAr.CodigoAreaAtual = 2;
    EXPECT_FALSE(ed->ExcluiItemArea(2, false)) << "Delete leaves the row on air";
    EXPECT_EQ(ed->ExcluiItemArea(1, false), 2) << "the list then stands on the next row";
    ed->ExcluiTodosArea();
    EXPECT_EQ(ordemArea(), QList<int>{2});
    EXPECT_EQ(ed->ExcluiItemArea(2, true), 0) << "the popup's Excluir deletes it";
    // Idle, no row is on air whatever the last one was.
    area({{4, 1}});
    nucleo->NoAr.AreaOciosa = true;
    nucleo->NoAr.CodigoAreaAtual = 4;
    EXPECT_EQ(ed->ExcluiItemArea(4, false), 0);
}

TEST(TotalAlterado, TotalsOfTheBlock)
{
    struct Caso {
        const char* total;
        const char* tempo;
        int sinal;
        std::optional<QString> esperado;
    };
    const QList<Caso> casos = {
        {"00:15:00", "03:30", -1, QStringLiteral("00:11:30")},
        {"00:15:00", "03:30", +1, QStringLiteral("00:18:30")},
        {"00:00:00", "03:30", +1, std::nullopt},
        {"", "03:30", +1, std::nullopt},
        {"00:15:00", "75:00", +1, QStringLiteral("01:30:00")},
        {"00:15:00", "xx:yy", +1, QStringLiteral("00:15:00")},
        {"00:01:00", "03:30", -1, QStringLiteral("00:00:00")},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TotalAlterado(QString::fromLatin1(c.total), QString::fromLatin1(c.tempo), c.sinal), c.esperado)
            << c.total << " " << c.tempo;
}

TEST_F(EdicaoListas, TotalsAndPermissionsOfAnIdleBlock)
{
    cfg("CFG_PERMISSAOCOMERCIAL", "N");
    cfg("CFG_PERMISSAOORDEMCOMERCIAL", "N");
    bloco({{11, "C", "S1", "00:30"}, {12, "M", "M1", "03:30"}, {13, "C", "S2", "00:30"}}, QStringLiteral("00:15:00"));
    ASSERT_EQ(nucleo->NoAr.EdTempoTotal, "00:15:00");
    const BlocoLista b = blocoLista();
    EXPECT_FALSE(ed->ExcluiItemBloco(b, 11)) << "a spot without the right";
    EXPECT_FALSE(ed->MoveBloco(b, 13, -1));
    EXPECT_EQ(ed->ExcluiItemBloco(b, 12), 13);
    EXPECT_EQ(nucleo->NoAr.EdTempoTotal, "00:11:30");
    EXPECT_EQ(duracaoBreak(), "00:11:30");
    // Nothing is put in an empty place of the list, and a long item adds its real time.
    EXPECT_FALSE(ed->InsereItemLista(b, vinheta("V1"), 0, false));
    const auto v = ed->InsereItemLista(b, vinheta("V1", QStringLiteral("75:00")), 11, false);
    ASSERT_TRUE(v);
    EXPECT_EQ(ordemBloco(), (QList<int>{11, *v, 13}));
    EXPECT_EQ(duracaoBreak(), "01:26:30");
    // Home: the top of an idle block.
    const auto topo = ed->InsereItemLista(b, vinheta("V2", QString()), 13, true);
    ASSERT_TRUE(topo);
    EXPECT_EQ(ordemBloco().first(), *topo);
    EXPECT_EQ(nucleo->NoAr.EdTempoTotal, "01:26:30") << "an item without duration changes no total";
    EXPECT_TRUE(ed->MoveBloco(b, *v, +1)) << "a jingle always moves";
    cfg("CFG_PERMISSAOCOMERCIAL", "S");
    EXPECT_TRUE(ed->ExcluiItemBloco(b, 11));
    EXPECT_TRUE(ed->ReordenaBloco(b));
}

// A busy block: its first row is on air. It is never deleted or moved, nothing goes above it,
// and the block plays to its end with what the announcer left, each spot logged once.
TEST_F(EdicaoListas, TheBusyBlocksRowOnAirStaysFirst)
{
    cfg("CFG_PERMISSAOCOMERCIAL", "S");
    cfg("CFG_PERMISSAOORDEMCOMERCIAL", "S");
    cfg("CFG_BLOCOAUTOFIM", "N");
    cfg("CFG_GRAVARIRRADIACAO", "S");
    for (const char* s : {"S1.wav", "S2.wav", "S3.wav", "S4.wav", "V1.wav"})
        arquivo(QLatin1String(s), 2);
    bloco({{11, "C", "S1", "00:02"}, {12, "C", "S2", "00:02"}, {13, "C", "S3", "00:02"}, {14, "C", "S4", "00:02"}},
          QStringLiteral("00:00:08"));
    const BlocoLista b = blocoLista();
    nucleo->MotorBloco.SBPlayComercialClick();
    clock->advance(10);
    ASSERT_FALSE(nucleo->NoAr.BlocoOcioso);
    ASSERT_EQ(ed->LinhaNoAr(b), 11);

    EXPECT_FALSE(ed->ExcluiItemBloco(b, 11)) << "the row on air, however the list reached it";
    EXPECT_FALSE(ed->MoveBloco(b, 11, +1)) << "Ctrl+Down on the row on air";
    EXPECT_FALSE(ed->MoveBloco(b, 12, -1)) << "nothing moves above it";
    EXPECT_FALSE(ed->InsereItemLista(b, vinheta("V1"), 11, true)) << "nothing goes above it";
    EXPECT_FALSE(ed->ReordenaBloco(b));
    EXPECT_TRUE(ed->ExcluiItemBloco(b, 13));
    EXPECT_TRUE(ed->MoveBloco(b, 14, -1));
    const auto v = ed->InsereItemLista(b, vinheta("V1", QStringLiteral("00:02")), 11, false);
    ASSERT_TRUE(v);
    EXPECT_EQ(ordemBloco(), (QList<int>{11, *v, 14, 12}));

    ASSERT_TRUE(clock->advanceUntil([&] { return nucleo->NoAr.BlocoOcioso; }, 30000, 10));
    EXPECT_EQ(irradiados(), (QStringList{"S1", "S4", "S2"}));
    EXPECT_TRUE(ordemBloco().isEmpty());
}

// The rundown tab's block: picked, loaded and its rundown file imported (the traffic rows of an
// earlier import replaced, the songs and jingles added by hand kept); edited with its own total;
// and refused whole while it is the block busy on air, also when it was picked while idle.
TEST_F(EdicaoListas, TheRundownTabsBlock)
{
    cfg("CFG_PERMISSAOCOMERCIAL", "N");
    for (const char* s : {"S1.wav", "S2.wav", "S3.wav"})
        arquivo(QLatin1String(s), 2);
    bloco({{11, "C", "S1", "00:02"}, {12, "M", "M1", "00:02"}, {13, "C", "S3", "00:02"}}, QStringLiteral("00:00:06"));
    // Block 11:00: a song added by hand, a spot of an earlier import, and a new rundown file.
    db.exec(QStringLiteral("INSERT INTO TB_BREAK (BREAK_CODIGO, BREAK_BREAK, BREAK_DATA, BREAK_DURACAO) "
                           "VALUES (GEN_ID(GEN_BREAK, 1), '11:00', :D, '00:01:00')"),
            {{"D", meiaNoite()}});
    for (const auto& [codigo, tipo, disp, ordem] : {std::tuple{21, "M", "MANUAL", 5.0}, std::tuple{22, "C", "VELHO", 1.0}})
        db.exec(QStringLiteral("INSERT INTO TB_COMERCIAL (COM_CODIGO, COM_BREAK, COM_DISPOSITIVO, COM_TEMPO, COM_ORDEM, "
                               "COM_TIPO, COM_DATA) VALUES (:C, '11:00', :DI, '00:30', :O, :T, :D)"),
                {{"C", codigo}, {"DI", QString::fromLatin1(disp)}, {"O", ordem}, {"T", QString::fromLatin1(tipo)},
                 {"D", meiaNoite()}});
    const QString arquivo = station.folder + QStringLiteral("/Txt/14121100.txt");
    QDir().mkpath(station.folder + QStringLiteral("/Txt"));
    ASSERT_TRUE(tavro::text::writeCp1252Lines(
        arquivo, {linhaRoteiro(QStringLiteral("11:00"), QStringLiteral("NOVO1"), QStringLiteral("Um"), QStringLiteral("C"),
                               QStringLiteral("1")),
                  linhaRoteiro(QStringLiteral("11:00"), QStringLiteral("NOVO2"), QStringLiteral("Dois"), QStringLiteral("C"),
                               QStringLiteral("9"))}));
    Dataset& r = dm->Q_ComercialRoteiro;
    auto linhas = [&r] {
        QStringList l;
        if (!r.isActive())
            return l;
        for (r.first(); !r.eof(); r.next())
            l << r.asString(QStringLiteral("COM_DISPOSITIVO"));
        return l;
    };
    auto duracao = [this](const char* bloco) {
        return db.scalar(QStringLiteral("SELECT BREAK_DURACAO FROM TB_BREAK WHERE BREAK_BREAK = :B"), {{"B", QString::fromLatin1(bloco)}})
            .toString();
    };
    EXPECT_EQ(nucleo->Blocos.LBBreakRoteiroClick(QStringLiteral("11:00")), QStringLiteral("00:01:00"));
    EXPECT_EQ(linhas(), (QStringList{"MANUAL", "NOVO1", "NOVO2"}));
    EXPECT_FALSE(QFile::exists(arquivo)) << "imported, the file goes";

    // Edits with the tab's own total, written into its block's duration.
    BlocoLista b = BlocoLista::Roteiro(r);
    ASSERT_EQ(b.bloco, "11:00");
    QString total = QStringLiteral("00:01:00");
    r.locate(QStringLiteral("COM_DISPOSITIVO"), QStringLiteral("MANUAL"));
    const auto v = ed->InsereItemLista(b, vinheta(QStringLiteral("V1"), QStringLiteral("00:10")), 21, false, &total);
    ASSERT_TRUE(v);
    EXPECT_EQ(total, "00:01:10");
    EXPECT_EQ(duracao("11:00"), "00:01:10");
    EXPECT_EQ(duracao("10:00"), "00:00:06") << "the on-air block's total is not touched";
    const int novo1 = db.scalar(QStringLiteral("SELECT COM_CODIGO FROM TB_COMERCIAL WHERE COM_DISPOSITIVO = 'NOVO1'")).toInt();
    EXPECT_FALSE(ed->ExcluiItemBloco(b, novo1, &total)) << "a spot without the right";
    EXPECT_TRUE(ed->ExcluiItemBloco(b, 21, &total));
    EXPECT_EQ(total, "00:00:40");
    EXPECT_TRUE(ed->ExcluiTipoBloco(b, QStringLiteral("V")));
    r.refresh();
    EXPECT_EQ(linhas(), (QStringList{"NOVO1", "NOVO2"}));
    EXPECT_EQ(duracao("11:00"), "00:00:40") << "the kind-wide deletes change no total";

    // The block on the on-air tab, picked here while idle, then gone on air.
    ASSERT_TRUE(nucleo->Blocos.LBBreakRoteiroClick(QStringLiteral("10:00")));
    const BlocoLista b10 = BlocoLista::Roteiro(r);
    nucleo->MotorBloco.SBPlayComercialClick();
    clock->advance(10);
    ASSERT_FALSE(nucleo->NoAr.BlocoOcioso);
    total = QStringLiteral("00:00:06");
    EXPECT_FALSE(ed->InsereItemLista(b10, vinheta(QStringLiteral("V1")), 12, false, &total));
    EXPECT_FALSE(ed->ExcluiItemBloco(b10, 13, &total));
    EXPECT_FALSE(ed->MoveBloco(b10, 13, -1));
    EXPECT_FALSE(ed->ExcluiTipoBloco(b10, QStringLiteral("M")));
    EXPECT_FALSE(ed->PodeArrastar(b10, 12));
    EXPECT_FALSE(ed->MoveBlocoApos(b10, 13, 11));
    EXPECT_EQ(total, "00:00:06");
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_COMERCIAL WHERE COM_BREAK = '10:00'")).toInt(), 3);
    EXPECT_TRUE(ed->MoveBloco(blocoLista(), 12, +1)) << "the on-air tab still edits below its row on air";
    // Picked again while busy, the tab keeps what it shows; another block is picked as ever.
    EXPECT_FALSE(nucleo->Blocos.LBBreakRoteiroClick(QStringLiteral("10:00")));
    EXPECT_EQ(nucleo->Blocos.LBBreakRoteiroClick(QStringLiteral("11:00")), QStringLiteral("00:00:40"));
    EXPECT_EQ(linhas(), (QStringList{"NOVO1", "NOVO2"}));
    // A text that is no block's name (a name holding SQL) reads nothing and changes nothing.
    EXPECT_FALSE(nucleo->Blocos.LBBreakRoteiroClick(QStringLiteral("1' OR '1'='1")));
    EXPECT_EQ(linhas(), (QStringList{"NOVO1", "NOVO2"}));
}

} // namespace
