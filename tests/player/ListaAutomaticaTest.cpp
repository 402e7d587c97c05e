// The block's play list loaded into the music list, on a real station database.
#include "TestDatabase.h"
#include "platform/text/Cp1252.h"
#include "platform/clock/Clock.h"
#include "player/engine/U_ListaAutomatica.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QThread>
#include <gtest/gtest.h>

using tavro::db::Database;

namespace {

// A music item of the play list on D: as mp3, 03:00 long. Its musCodigo "7" must reach
// TB_AREA.MUS_CODIGO.
ItemPla musica(const char* codigo, const char* nome, const char* interprete, const char* ordem)
{
    ItemPla i;
    i.dispositivo = QString::fromLatin1(codigo);
    i.drive = QStringLiteral("D:");
    i.extensao = QStringLiteral("mp3");
    i.nome = QString::fromUtf8(nome);
    i.interprete = QString::fromUtf8(interprete);
    i.ordem = QString::fromLatin1(ordem);
    i.tempo = QStringLiteral("03:00");
    i.tipo = QStringLiteral("M");
    i.musCodigo = QStringLiteral("7");
    return i;
}

class ListaAutomaticaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        station = tavro::test::makeStation(QStringLiteral("listas"));
        // TAVRO_HOME points at the test station. TearDown removes the variable again.
        qputenv("TAVRO_HOME", station.folder.toLocal8Bit());
        QDir(station.folder).mkpath(QStringLiteral("Listas"));
        dm = std::make_unique<TDM1>(db, station.folder);
        // The data module reads the time from `now`, 14:10, so the 14:30 block is the next one and
        // the 14:10 list is this minute's.
        dm->setNow([this] { return now; });
        ASSERT_TRUE(dm->DataModuleCreate().connected);
        db.exec(QStringLiteral("INSERT INTO TB_BREAK (BREAK_BREAK, BREAK_DATA) VALUES ('14:30', :D)"),
                {{"D", QDateTime(now.date(), QTime(0, 0))}});
        // Q_Break2 is reopened over every block, so it holds the 14:30 block inserted above.
        dm->Q_Break2.close();
        dm->Q_Break2.setSql({QStringLiteral("Select * from Tb_Break")});
        dm->Q_Break2.open();
        // Two old rows, which a loaded list must replace.
        for (const char* n : {"VELHA1", "VELHA2"})
            db.exec(QStringLiteral("INSERT INTO TB_AREA (ARE_NOME, ARE_ORDEM) VALUES (:N, 1)"), {{"N", QString::fromLatin1(n)}});
        dm->Q_Area.refresh();
        lista = std::make_unique<TListaAutomatica>(*dm, noAr, station.folder);
        QObject::connect(lista.get(), &TListaAutomatica::ListaCarregada, [this] { ++carregadas; });
    }
    void TearDown() override { qunsetenv("TAVRO_HOME"); }
    void grava(const char* nome, const QByteArray& conteudo)
    {
        QFile f(station.folder + QStringLiteral("/Listas/") + QLatin1String(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(conteudo);
    }
    QStringList area()
    {
        // Rows in playing order. Equal orders are sorted with the highest code first.
        QSqlQuery q = db.exec(QStringLiteral("SELECT ARE_NOME FROM TB_AREA ORDER BY ARE_ORDEM, ARE_CODIGO DESC"));
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    // db is declared before dm, which is built on it, and lista after dm and noAr. Members are
    // destroyed in reverse order, so each object outlives the ones that use it.
    Database db{QStringLiteral("listas")};
    tavro::test::Station station;
    QDateTime now{QDate(2026, 12, 14), QTime(14, 10)};
    std::unique_ptr<TDM1> dm;
    tavro::clock::ManualClock relogio{QDateTime(QDate(2026, 12, 14), QTime(14, 10))};
    TEstadoNoAr noAr{relogio};
    std::unique_ptr<TListaAutomatica> lista;
    int carregadas = 0;
};

TEST_F(ListaAutomaticaTest, TheSelectedBlocksListReplacesTheIdleMusicList)
{
    // The file name holds the date and the block's time, 14122026-1430.
    grava("14122026-1430.pla", GravaPla({musica("00001", "Manhã", "Banda", "1"), musica("00002", "Tarde", "", "2")}));
    lista->CarregaListaAutomatica();
    // The name becomes "nome - interprete", or only the name when the performer is empty. Both old
    // rows are gone.
    EXPECT_EQ(area(), (QStringList{"Manhã - Banda", "Tarde"}));
    EXPECT_EQ(dm->Q_Area.recNo(), 0);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT MUS_CODIGO FROM TB_AREA WHERE ARE_NOME = 'Tarde'")).toInt(), 7);

    // Loaded once per file and change: the announcer's edits of the list stay.
    db.exec(QStringLiteral("DELETE FROM TB_AREA WHERE ARE_NOME = 'Tarde'"));
    lista->CarregaListaAutomatica();
    EXPECT_EQ(area(), QStringList{"Manhã - Banda"});
    // The rewrite gets a modification time 5 s ahead, so the change is seen even where file times
    // are coarse.
    QThread::msleep(20);
    grava("14122026-1430.pla", GravaPla({musica("00003", "Noite", "Trio", "1")}));
    {
        QFile changed(station.folder + QStringLiteral("/Listas/14122026-1430.pla"));
        ASSERT_TRUE(changed.open(QIODevice::ReadWrite));
        changed.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime);
    }
    lista->CarregaListaAutomatica();
    EXPECT_EQ(area(), QStringList{"Noite - Trio"});
}

TEST_F(ListaAutomaticaTest, WhileTheListPlaysOnlyTheMinuteListLoadsAndTheRowOnAirStays)
{
    grava("14122026-1430.pla", GravaPla({musica("00001", "Do bloco", "", "1")}));
    // The music list is playing, with VELHA2 on air.
    noAr.AreaOciosa = false;
    noAr.CodigoAreaAtual = db.scalar(QStringLiteral("SELECT ARE_CODIGO FROM TB_AREA WHERE ARE_NOME = 'VELHA2'")).toInt();
    lista->CarregaListaAutomatica();
    EXPECT_EQ(area().size(), 2); // the block's list waits for the music list to stop

    // The list named after the current minute, 14:10, loads even while the music list plays.
    grava("14122026-1410.pla", GravaPla({musica("00005", "Do minuto", "", "5")}));
    lista->CarregaListaAutomatica();
    // The row on air stays first and the file's items replace the rest.
    EXPECT_EQ(area(), (QStringList{"VELHA2", "Do minuto"}));
    EXPECT_EQ(carregadas, 1); // the music list hears of it (and lets its row on air go)
}

TEST_F(ListaAutomaticaTest, AnEmptyLineEndsTheFileAndABadFileKeepsTheList)
{
    // The blank line between the two items ends the reading, so only "Um" loads.
    grava("14122026-1430.pla", GravaPla({musica("00001", "Um", "", "1")}) + "\r\n" + GravaPla({musica("00002", "Dois", "", "2")}));
    lista->CarregaListaAutomatica();
    EXPECT_EQ(area(), QStringList{"Um"});

    // An item whose order is "x", which is not a number.
    ItemPla ruim = musica("00009", "Ruim", "", "x");
    const QString caminho = station.folder + QStringLiteral("/Listas/ruim.pla");
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(GravaPla({musica("00008", "Boa", "", "1"), ruim}));
    f.close();
    // LeLista returns a non-empty result for the bad file, the music list keeps "Um", and the
    // problem is logged to Erros.log.
    EXPECT_FALSE(lista->LeLista(caminho).isEmpty());
    EXPECT_EQ(area(), QStringList{"Um"});
    EXPECT_TRUE(QFile::exists(station.folder + QStringLiteral("/Erros.log")));

    grava("vazia.pla", QByteArray());
    // An empty file returns an empty result and empties the music list.
    EXPECT_TRUE(lista->LeLista(station.folder + QStringLiteral("/Listas/vazia.pla")).isEmpty());
    EXPECT_TRUE(area().isEmpty());
}

TEST_F(ListaAutomaticaTest, AFileThatIsNoPlayListKeepsTheListAndIsLogged)
{
    grava("14122026-1430.pla", GravaPla({musica("00001", "Um", "", "1")}));
    lista->CarregaListaAutomatica();
    ASSERT_EQ(area(), QStringList{"Um"});
    grava("lixo.pla", "not a play list\r\nfoo bar\r\n");
    EXPECT_FALSE(lista->LeLista(station.folder + QStringLiteral("/Listas/lixo.pla")).isEmpty());
    EXPECT_EQ(area(), QStringList{"Um"});
    QFile log(station.folder + QStringLiteral("/Erros.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The log is read as CP-1252. It names the file and the first line at which reading failed.
    EXPECT_TRUE(tavro::text::fromCp1252(log.readAll()).contains(QStringLiteral("lixo.pla não carregada (linha 1: sem a ordem")));
}

} // namespace
