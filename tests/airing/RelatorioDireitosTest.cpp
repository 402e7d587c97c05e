// RelatorioDireitos as the staff use it: the period, the hour band, one song or all, the report
// read back from its CSV and PDF.
#include "AiringFixture.h"
#include "airing/RelatorioDireitos/UPrincipal.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace airing_test;

namespace {

// Seeds two songs and four plays, three on one day and one on the next, then builds the data
// module and the report window on their own connection. The period is set to the single day
// 2026-04-05. Each test changes only the fields it needs before clicking.
class Relatorio : public Estacao {
public:
    Relatorio() : Estacao(QStringLiteral("ecad"))
    {
        empresa();
        musica(1, QStringLiteral("Maré Cheia"), QStringLiteral("Célia Mar"));
        musica(2, QStringLiteral("Estrada Velha"), QStringLiteral("Os Viajantes"));
        toca(1, dia(5, 4), QStringLiteral("10:15:00"));
        toca(2, dia(5, 4), QStringLiteral("10:40:00"));
        toca(2, dia(5, 4), QStringLiteral("23:59:10"));
        toca(1, dia(6, 4), QStringLiteral("08:00:00"));
        base = std::make_unique<tavro::db::Database>(QStringLiteral("programa"));
        dm = std::make_unique<TDM1>(*base);
        // EXPECT rather than stopping: a failed connection is recorded and construction goes on,
        // so the test still reaches its own checks.
        EXPECT_TRUE(dm->DataModuleCreate(station.folder).connected);
        dm->DB_CorvelAfterConnect();
        janela = std::make_unique<TFPrincipal>(*dm, relogio, station.folder);
        janela->MeDataInicial->setDate(QDate(2026, 4, 5));
        janela->MeDataFinal->setDate(QDate(2026, 4, 5));
    }
    void musica(int codigo, const QString& nome, const QString& interprete)
    {
        exec(QStringLiteral("INSERT INTO TB_MUSICAS (MUS_CODIGO, MUS_NOME, MUS_INTERPRETE, MUS_COMPOSITOR, MUS_TEMPO) "
                            "VALUES (:c, :n, :i, 'Compositor', '03:20')"),
             {{"c", codigo}, {"n", nome}, {"i", interprete}});
    }
    void toca(int codigo, const QDateTime& data, const QString& hora)
    {
        exec(QStringLiteral("INSERT INTO TB_ECAD (ECA_DATA, ECA_HORA, MUS_CODIGO) VALUES (:d, :h, :c)"),
             {{"d", data}, {"h", hora}, {"c", codigo}});
    }
    // Keeps the fifth ';' field of each CSV line. For RP_EcadData's "05/04/2026;Maré Cheia;Célia
    // Mar;03:20;10:15:00;Compositor" that is "10:15:00". In RP_EcadMusica the fifth field is the
    // performer, so this helper is only meaningful for RP_EcadData.
    QStringList horas(const QString& layout) const
    {
        QStringList out;
        for (const QString& l : csv(layout))
            out << l.section(QLatin1Char(';'), 4, 4);
        return out;
    }

    // Declared in build order, so destruction runs janela, dm, base: each object is destroyed
    // before the one it was constructed from.
    std::unique_ptr<tavro::db::Database> base;
    std::unique_ptr<TDM1> dm;
    std::unique_ptr<TFPrincipal> janela;
};

} // namespace

// The band's end minute takes all its seconds: "00:00"-"23:59" includes 23:59:10, and
// "10:15"-"10:15" includes 10:15:00. A start of 10:16 drops 10:15:00.
TEST(RelatorioDireitos, TheHourBandHoldsEverySecondOfItsMinutes)
{
    Relatorio t;
    struct Caso { const char* das; const char* as; QStringList horas; };
    const Caso casos[] = {
        {"10:00", "11:00", {QStringLiteral("10:15:00"), QStringLiteral("10:40:00")}},
        {"10:16", "11:00", {QStringLiteral("10:40:00")}},
        {"00:00", "23:59", {QStringLiteral("10:15:00"), QStringLiteral("10:40:00"), QStringLiteral("23:59:10")}},
        {"10:15", "10:15", {QStringLiteral("10:15:00")}},
    };
    for (const Caso& c : casos) {
        t.novaSaida();
        t.janela->MEHoraInicial->setText(QString::fromLatin1(c.das));
        t.janela->MEHoraFinal->setText(QString::fromLatin1(c.as));
        t.janela->BImprimir->click();
        EXPECT_EQ(t.horas(QStringLiteral("RP_EcadData")), c.horas) << c.das << "-" << c.as;
    }
    // Read after the loop, so this is the report of the last case, 10:15 to 10:15.
    const QString texto = t.texto(QStringLiteral("RP_EcadData"));
    for (const char* s : {"RELATÓRIO DE MÚSICAS TOCADAS", "Data: 05/04/2026", "Maré Cheia", "Célia Mar", "Compositor", "Página: 1"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s;
    EXPECT_EQ(t.mensagens.texts(), QStringList{});
}

TEST(RelatorioDireitos, ABadBandIsRefusedWithoutAReport)
{
    Relatorio t;
    // Three refused bands: a start after the end, hours past 23, and a start field of spaces and
    // one digit.
    for (const auto& [das, as] : {std::pair{"11:00", "10:00"}, std::pair{"25:00", "26:00"}, std::pair{" 1:  ", "10:00"}}) {
        t.novaSaida();
        t.janela->MEHoraInicial->setText(QString::fromLatin1(das));
        t.janela->MEHoraFinal->setText(QString::fromLatin1(as));
        t.janela->BImprimir->click();
        EXPECT_EQ(t.arquivos(), QStringList{}) << das;
        EXPECT_EQ(t.mensagens.texts().value(0), QStringLiteral("Faixa horária inválida.")) << das;
        // Cleared so that value(0) in the next case is that case's own message.
        t.mensagens.shown.clear();
    }
}

TEST(RelatorioDireitos, OneSongGivesItsOwnLayoutAndOnlyItsPlays)
{
    Relatorio t;
    // Extended to 6 April so that the play on the second day falls inside the period.
    t.janela->MeDataFinal->setDate(QDate(2026, 4, 6));
    t.janela->cbMusica->click();
    QTest::keyClicks(t.janela->MEBuscarMusica, QStringLiteral("mar"));
    // The field upper-cases what is typed.
    EXPECT_EQ(t.janela->MEBuscarMusica->text(), QStringLiteral("MAR"));
    EXPECT_EQ(t.dm->Q_Musicas.recordCount(), 0);   // names are compared as stored
    t.janela->MEBuscarMusica->clear();
    QTest::keyClicks(t.janela->MEBuscarMusica, QStringLiteral("M"));
    // "M" matches only Maré Cheia, the one song whose plays are printed below.
    ASSERT_EQ(t.dm->Q_Musicas.recordCount(), 1);
    t.janela->BImprimir->click();
    // One-song mode writes its own layout. Its columns run date, hour, duration, name, performer,
    // composer, and it lists the song's plays on both days.
    EXPECT_EQ(t.arquivos(), (QStringList{QStringLiteral("RP_EcadMusica.csv"), QStringLiteral("RP_EcadMusica.pdf")}));
    EXPECT_EQ(t.csv(QStringLiteral("RP_EcadMusica")),
              (QStringList{QStringLiteral("05/04/2026;10:15:00;03:20;Maré Cheia;Célia Mar;Compositor"),
                           QStringLiteral("06/04/2026;08:00:00;03:20;Maré Cheia;Célia Mar;Compositor")}));

    // "Salvar em Arquivo": the list by date with its five headings.
    const QString pdf = t.saida + QStringLiteral("/tocadas.pdf");
    // The save target is given in TAVRO_SAVE_AS before the click that saves.
    qputenv("TAVRO_SAVE_AS", pdf.toUtf8());
    t.janela->BSalvar->click();
    const QString texto = tavro::test::pdfText(pdf);
    for (const char* s : {"Música", "Intérprete", "Duração", "Hora", "Compositor", "Data: 06/04/2026", "Período de: 05/04/2026 a 06/04/2026"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("Estrada Velha")));
}

// The added play carries 10:20 in its date value, yet the CSV still shows only the day. The row
// comes third, after 10:40:00, so the rows are not in hour order.
TEST(RelatorioDireitos, TheCsvCarriesTheDayAsThePdfPrintsItWhenTheLogHoldsATime)
{
    Relatorio t;
    t.toca(1, QDateTime(QDate(2026, 4, 5), QTime(10, 20, 0)), QStringLiteral("10:20:00"));
    t.janela->MEHoraInicial->setText(QStringLiteral("10:00"));
    t.janela->MEHoraFinal->setText(QStringLiteral("11:00"));
    t.janela->BImprimir->click();
    EXPECT_EQ(t.csv(QStringLiteral("RP_EcadData")),
              (QStringList{QStringLiteral("05/04/2026;Maré Cheia;Célia Mar;03:20;10:15:00;Compositor"),
                           QStringLiteral("05/04/2026;Estrada Velha;Os Viajantes;03:20;10:40:00;Compositor"),
                           QStringLiteral("05/04/2026;Maré Cheia;Célia Mar;03:20;10:20:00;Compositor")}));
    EXPECT_TRUE(t.texto(QStringLiteral("RP_EcadData")).contains(QStringLiteral("Data: 05/04/2026")));
}
