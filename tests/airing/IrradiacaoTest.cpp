// Irradiacao's window and record editor as the staff use them: options clicked, rows chosen,
// the reports read back from their PDF and CSV, the log read back from the database.
#include "AiringFixture.h"
#include "airing/Irradiacao/UEdicao.h"
#include "airing/Irradiacao/UPrincipal.h"
#include "shared/DBGridCorvel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace airing_test;

namespace {

// Fills the station with a company row and sixteen airings, five rows still in the blocks, then
// builds the window on a connection of its own. Every row goes in before DataModuleCreate so the
// window's datasets read them when they open.
class Irradiacao : public Estacao {
public:
    Irradiacao() : Estacao(QStringLiteral("irr"))
    {
        empresa();
        // 11 airings of Padaria on 01/03 (block 10:00), 3 on 02/03 (block 23:00, the last at 23:59:59).
        for (int i = 0; i < 11; ++i)
            irradiacao(QStringLiteral("CT1"), QStringLiteral("Padaria D'Ávila"), QStringLiteral("10:00"), QStringLiteral("PAD01"),
                       QStringLiteral("Pão quente"), dia(1, 3), QStringLiteral("10:%1:00").arg(i, 2, 10, QLatin1Char('0')));
        // The last time, 23:59:59 on the period's final day, shows whether the whole end day is
        // taken in.
        for (const char* h : {"23:00:10", "23:30:00", "23:59:59"})
            irradiacao(QStringLiteral("CT1"), QStringLiteral("Padaria D'Ávila"), QStringLiteral("23:00"), QStringLiteral("PAD01"),
                       QStringLiteral("Pão quente"), dia(2, 3), QString::fromLatin1(h));
        // Client names with a digit first and a '%' in them test both the order of the lists and
        // that search text is not read as a LIKE pattern.
        irradiacao(QStringLiteral("CT2"), QStringLiteral("100% Som"), QStringLiteral("10:00"), QStringLiteral("SOM01"),
                   QStringLiteral("Som total"), dia(1, 3), QStringLiteral("10:30:00"));
        // This airing falls on 03/03, outside the period set below, so a report on 01/03 to 02/03
        // must leave it out.
        irradiacao(QStringLiteral("CT3"), QStringLiteral("1000 Coisas Show"), QStringLiteral("12:00"), QStringLiteral("MIL01"),
                   QStringLiteral("Mil coisas"), dia(3, 3), QStringLiteral("08:00:00"));
        // Left in the blocks: yesterday's spot and text, yesterday's song, today's spot still to air.
        comercial(QStringLiteral("CT9"), QStringLiteral("Loja Nova"), QStringLiteral("09:00"), QStringLiteral("LOJ01"),
                  QStringLiteral("Liquidação"), dia(2, 3));
        // A text ("T") and, below, a song ("M") left in the blocks; the not-aired report keeps the
        // text and drops the song.
        comercial(QStringLiteral("CT9"), QStringLiteral("Loja Nova"), QStringLiteral("11:00"), QStringLiteral("LOJ02"),
                  QStringLiteral("Texto da loja"), dia(2, 3), QStringLiteral("T"));
        comercial(QStringLiteral("CT9"), QStringLiteral("Loja Nova"), QStringLiteral("09:00"), QStringLiteral("00042"),
                  QStringLiteral("Uma música"), dia(2, 3), QStringLiteral("M"));
        // Today's spot in the 15:00 block, later than the clock's 10:00, so it is not yet counted
        // as not aired.
        comercial(QStringLiteral("CT9"), QStringLiteral("Loja Nova"), QStringLiteral("15:00"), QStringLiteral("LOJ01"),
                  QStringLiteral("Liquidação"), dia(3, 3));
        comercial(QStringLiteral("CT8"), QStringLiteral("Outra Loja"), QStringLiteral("09:00"), QStringLiteral("OUT01"),
                  QStringLiteral("Outra"), dia(2, 3));
        // The window's connection ("programa") is not the fixture's db ("teste"), so what the
        // window writes is checked through another connection.
        base = std::make_unique<tavro::db::Database>(QStringLiteral("programa"));
        dm = std::make_unique<TDM1>(*base);
        const tavro::db::BootstrapResult r = dm->DataModuleCreate(station.folder);
        EXPECT_TRUE(r.connected) << r.message.toStdString();
        dm->DB_CorvelAfterConnect(relogio.now().date());
        janela = std::make_unique<TFPrincipal>(*dm, relogio, station.folder);
        // Period 01/03 to 02/03: fifteen of the sixteen airings fall in it.
        janela->MeDataInicial->setDate(QDate(2026, 3, 1));
        janela->MeDataFinal->setDate(QDate(2026, 3, 2));
    }

    std::unique_ptr<tavro::db::Database> base;
    std::unique_ptr<TDM1> dm;
    std::unique_ptr<TFPrincipal> janela;
};

// Field i of each semicolon-separated line; a line with fewer fields gives an empty string.
QStringList coluna(const QStringList& linhas, int i)
{
    QStringList out;
    for (const QString& l : linhas)
        out << l.split(QLatin1Char(';')).value(i);
    return out;
}

} // namespace

TEST(Irradiacao, EachSetOfOptionsPreviewsItsLayout)
{
    // Each case clicks only the options it changes; a check box is clicked only when its state
    // differs, since a click toggles it.
    Irradiacao t;
    struct Caso { bool irradiados, cliente, bloco, dispositivo; const char* layout; };
    const Caso casos[] = {
        {true, true, false, false, "RP_IrrCliente"},      {false, true, false, false, "RP_NotIrrCliente"},
        {true, true, false, true, "RP_IrrDispositivo"},   {false, true, false, true, "RP_NotIrrDispositivo"},
        {true, true, true, false, "RP_IrrBreakCliente"},  {false, true, true, false, "RP_NotIrrBreakCliente"},
        {true, true, true, true, "RP_IrrBreakDispositivo"}, {false, true, true, true, "RP_NotIrrBreakDispositivo"},
        {true, false, true, false, "RP_IrrBreak"},        {false, false, true, true, "RP_NotIrrBreak"},
        {true, false, false, true, "RP_IrrData"},         {false, false, false, false, "RP_NotIrrData"},
    };
    for (const Caso& c : casos) {
        (c.irradiados ? t.janela->rbIrradiados : t.janela->RBNotIrradiados)->click();
        if (t.janela->cbCliente->isChecked() != c.cliente)
            t.janela->cbCliente->click();
        if (t.janela->cbBloco->isChecked() != c.bloco)
            t.janela->cbBloco->click();
        (c.dispositivo ? t.janela->rbDispositivo : t.janela->rbContrato)->click();
        // A new folder per case, so exactly this layout's CSV and PDF are found.
        t.novaSaida();
        t.janela->sbImprimir->click();
        const QString nome = QString::fromLatin1(c.layout);
        EXPECT_EQ(t.arquivos(), (QStringList{nome + QStringLiteral(".csv"), nome + QStringLiteral(".pdf")})) << c.layout;
        const QString texto = t.texto(nome);
        EXPECT_TRUE(texto.contains(c.irradiados ? QStringLiteral("COMPROVANTE DE IRRADIAÇÃO") : QStringLiteral("COMERCIAIS NÃO IRRADIADOS")))
            << c.layout;
        // The whole address, city included, and the period day first.
        EXPECT_TRUE(texto.contains(QStringLiteral("Avenida das Palmeiras Imperiais, 1234 - São José do Rio Preto - SP")))
            << c.layout;
        EXPECT_TRUE(texto.contains(QStringLiteral("Período de: 01/03/2026 a 02/03/2026"))) << c.layout;
        // The print time is the manual clock's 03/03/2026 10:00.
        EXPECT_TRUE(texto.contains(QStringLiteral("Data: 03/03/2026 10:00:00"))) << c.layout;
    }
    // Twelve previews and not one message box.
    EXPECT_EQ(t.mensagens.texts(), QStringList{});
}

TEST(Irradiacao, AiredWithNoOptionListsBothDaysInDateAndTimeOrder)
{
    Irradiacao t;
    // No option changed: aired, no client, no block, by contract, which gives RP_IrrData.
    t.janela->sbImprimir->click();
    const QStringList linhas = t.csv(QStringLiteral("RP_IrrData"));
    // Eleven plus three Padaria rows plus the single 100% Som row; the 03/03 row stays out.
    ASSERT_EQ(linhas.size(), 15);
    EXPECT_EQ(linhas.first(), QStringLiteral("01/03/2026;10:00:00;10:00;CT1;Padaria D'Ávila;PAD01;Pão quente"));
    // Rows 10 and 11 are Padaria's last time, 10:10:00, then 100% Som's 10:30:00, so times sort
    // within the day across clients.
    EXPECT_EQ(coluna(linhas, 1).mid(10, 2), (QStringList{QStringLiteral("10:10:00"), QStringLiteral("10:30:00")}));
    EXPECT_EQ(linhas.last(), QStringLiteral("02/03/2026;23:59:59;23:00;CT1;Padaria D'Ávila;PAD01;Pão quente"));
    EXPECT_TRUE(t.texto(QStringLiteral("RP_IrrData")).contains(QStringLiteral("Total de Inserções: 15")));
}

TEST(Irradiacao, TheCsvCarriesTheDayAsThePdfPrintsItWhenTheLogHoldsATime)
{
    Irradiacao t;
    // A log row whose date carries its time, as a player writes it.
    t.irradiacao(QStringLiteral("CT4"), QStringLiteral("Relojoaria"), QStringLiteral("23:00"), QStringLiteral("REL01"),
                 QStringLiteral("Hora exata"), QDateTime(QDate(2026, 3, 2), QTime(23, 59, 59)), QStringLiteral("23:59:59"));
    // A spot left in the block on 02/03 whose date also carries a time, for the not-aired layout.
    t.comercial(QStringLiteral("CT4"), QStringLiteral("Relojoaria"), QStringLiteral("09:00"), QStringLiteral("REL02"),
                QStringLiteral("Ponteiros"), QDateTime(QDate(2026, 3, 2), QTime(9, 30)));
    struct Caso { bool irradiados; const char* layout; };
    for (const Caso& c : {Caso{true, "RP_IrrData"}, Caso{false, "RP_NotIrrData"}}) {
        (c.irradiados ? t.janela->rbIrradiados : t.janela->RBNotIrradiados)->click();
        t.novaSaida();
        t.janela->sbImprimir->click();
        const QString nome = QString::fromLatin1(c.layout);
        QFile f(t.saida + QLatin1Char('/') + nome + QStringLiteral(".csv"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.layout;
        // Only the heading line, split into its column names.
        const QStringList cabecalho = QString::fromUtf8(f.readAll().mid(3)).section(QStringLiteral("\r\n"), 0, 0).split(QLatin1Char(';'));
        ASSERT_EQ(cabecalho.value(0), QStringLiteral("Data")) << c.layout;
        // Every other column is one the PDF heads, and each day is written as the PDF prints it.
        const QString pdf = t.texto(nome);
        for (const QString& h : cabecalho.mid(1))
            EXPECT_TRUE(pdf.contains(h)) << c.layout << " " << h.toStdString();
        for (const QString& dia : coluna(t.csv(nome), 0)) {
            // Ten characters, dd/MM/yyyy, so the time the row's date holds is not written.
            EXPECT_EQ(dia.size(), 10) << c.layout << " " << dia.toStdString();
            EXPECT_TRUE(pdf.contains(QStringLiteral("Data: ") + dia)) << c.layout << " " << dia.toStdString();
        }
    }
    t.janela->rbIrradiados->click();
    t.novaSaida();
    t.janela->sbImprimir->click();
    // The 23:59:59 row dated with a time still falls within the end day 02/03 and sorts last.
    EXPECT_EQ(t.csv(QStringLiteral("RP_IrrData")).last(), QStringLiteral("02/03/2026;23:59:59;23:00;CT4;Relojoaria;REL01;Hora exata"));
}

TEST(Irradiacao, NotAiredListsOnlyPastSpotsAndTextsOfTheChosenClient)
{
    Irradiacao t;
    // Not aired, by client: the client list becomes Q_ComClientes.
    t.janela->RBNotIrradiados->click();
    t.janela->cbCliente->click();
    ASSERT_TRUE(t.dm->Q_ComClientes.locate(QStringLiteral("IRR_CLIENTE"), QStringLiteral("Loja Nova")));
    // The end date moves to today, 03/03, yet today's 15:00 spot is left out because the clock
    // reads 10:00.
    t.janela->MeDataFinal->setDate(QDate(2026, 3, 3));
    t.janela->sbImprimir->click();
    // Only Loja Nova's past spot and text; the song and Outra Loja's spot are not listed.
    EXPECT_EQ(t.csv(QStringLiteral("RP_NotIrrCliente")),
              (QStringList{QStringLiteral("02/03/2026;09:00;CT9;Loja Nova;LOJ01;Liquidação"),
                           QStringLiteral("02/03/2026;11:00;CT9;Loja Nova;LOJ02;Texto da loja")}));
    // The not-aired client list is the one the search box filters.
    QTest::keyClicks(t.janela->MEBuscarCliente, QStringLiteral("outra"));
    // The box turns typed letters to upper case.
    EXPECT_EQ(t.janela->MEBuscarCliente->text(), QStringLiteral("OUTRA"));
    EXPECT_EQ(t.dm->Q_ComClientes.recordCount(), 1);
    EXPECT_EQ(t.dm->Q_ComClientes.asString(QStringLiteral("IRR_CLIENTE")), QStringLiteral("Outra Loja"));
}

TEST(Irradiacao, SearchTextsAreMatchedAsTyped)
{
    Irradiacao t;
    // The checked client box keeps the search list on clients.
    t.janela->cbCliente->click();
    struct Caso { const char* digitado; bool dispositivo; QStringList achados; };
    const Caso casos[] = {
        {"d'ávila", false, {QStringLiteral("Padaria D'Ávila")}},
        {"100%", false, {QStringLiteral("100% Som")}},
        {"show", false, {QStringLiteral("1000 Coisas Show")}},
        {"_", false, {}},
        {"", false, {QStringLiteral("100% Som"), QStringLiteral("1000 Coisas Show"), QStringLiteral("Padaria D'Ávila")}},
        {"pão", true, {QStringLiteral("Pão quente")}},
    };
    for (const Caso& c : casos) {
        (c.dispositivo ? t.janela->rbDispositivo : t.janela->rbContrato)->click();
        t.janela->MEBuscarCliente->clear();
        // insert puts the whole text in at once, accents included.
        t.janela->MEBuscarCliente->insert(QString::fromUtf8(c.digitado));   // typed, accents included
        // Column 1 holds the client name in Q_Clientes and the spot name in Q_Dispositivo.
        tavro::db::Dataset& ds = c.dispositivo ? t.dm->Q_Dispositivo : t.dm->Q_Clientes;
        QStringList achados;
        for (int i = 0; i < ds.recordCount(); ++i)
            achados << ds.valueAt(i, 1).toString();
        // "100%" must not find "1000 Coisas Show", and "_" must find nothing, so neither is taken
        // as a wildcard; an empty box lists all three clients, 1000 Coisas Show included though it
        // aired only on 03/03.
        EXPECT_EQ(achados, c.achados) << c.digitado;
    }
    EXPECT_EQ(t.mensagens.texts(), QStringList{});
}

// Typed letter by letter as a user does, in each search box: a client or a spot's name as wide
// as its column is found by its whole name; one letter more, and a page of letters, find
// nothing, with no box on the way.
TEST(Irradiacao, ASearchLongerThanItsColumnFindsNothingAndSaysNothing)
{
    Irradiacao t;
    const QString cliente = QStringLiteral("Supermercado Central das Familias Unidas Ltda");   // 45
    // "Oferta" padded with 'x' to 100 characters.
    const QString spot = QStringLiteral("Oferta").leftJustified(100, QLatin1Char('x'));
    ASSERT_EQ(cliente.size(), 45);
    t.irradiacao(QStringLiteral("CT5"), cliente, QStringLiteral("10:00"), QStringLiteral("SUP01"), spot, dia(1, 3),
                 QStringLiteral("10:40:00"));
    // The same client left not aired on 02/03, so it also appears in the not-aired client list.
    t.comercial(QStringLiteral("CT6"), cliente, QStringLiteral("09:00"), QStringLiteral("SUP02"), QStringLiteral("Oferta"),
                dia(2, 3));
    t.janela->cbCliente->click();
    struct Caso { const char* caixa; QRadioButton* modo; QRadioButton* lista; QString inteiro; int coluna; };
    const Caso casos[] = {
        {"cliente", t.janela->rbContrato, t.janela->rbIrradiados, cliente, 1},
        {"cliente não irradiado", t.janela->rbContrato, t.janela->RBNotIrradiados, cliente, 1},
        {"spot", t.janela->rbDispositivo, t.janela->rbIrradiados, spot, 1},
    };
    for (const Caso& c : casos) {
        c.lista->click();
        c.modo->click();
        // Spot mode reads Q_Dispositivo; otherwise the aired or not-aired choice picks Q_Clientes
        // or Q_ComClientes.
        tavro::db::Dataset& ds = c.modo == t.janela->rbDispositivo ? t.dm->Q_Dispositivo
                                 : c.lista == t.janela->RBNotIrradiados ? t.dm->Q_ComClientes
                                                                        : t.dm->Q_Clientes;
        auto achados = [&] {
            QStringList l;
            // An inactive dataset counts as no rows found.
            for (int i = 0; ds.isActive() && i < ds.recordCount(); ++i)
                l << ds.valueAt(i, c.coluna).toString();
            return l;
        };
        t.janela->MEBuscarCliente->clear();
        QTest::keyClicks(t.janela->MEBuscarCliente, c.inteiro);
        EXPECT_EQ(achados(), QStringList{c.inteiro}) << c.caixa;
        // keyClicks appends, so the box now holds the whole name plus one letter.
        QTest::keyClicks(t.janela->MEBuscarCliente, QStringLiteral("a"));
        EXPECT_EQ(achados(), QStringList{}) << c.caixa;
        // Sixty more letters on top; still nothing found.
        QTest::keyClicks(t.janela->MEBuscarCliente, QString(60, u'b'));
        EXPECT_EQ(achados(), QStringList{}) << c.caixa;
        EXPECT_EQ(t.mensagens.texts(), QStringList{}) << c.caixa;
    }
}

TEST(Irradiacao, TheClientsProofFileFlowsTheHoursNineAcrossAndIgnoresTheBlock)
{
    Irradiacao t;
    t.janela->cbCliente->click();
    t.janela->cbBloco->click();
    // Block 10:00 is chosen, yet the file below also holds the three 23:00 times.
    ASSERT_TRUE(t.dm->Q_Break.locate(QStringLiteral("IRR_BREAK"), QStringLiteral("10:00")));
    ASSERT_TRUE(t.dm->Q_Clientes.locate(QStringLiteral("IRR_CONTRATO"), QStringLiteral("CT1")));
    const QString pdf = t.saida + QStringLiteral("/prova.pdf");
    // Where SBArquivo writes its PDF.
    qputenv("TAVRO_SAVE_AS", pdf.toUtf8());
    t.janela->SBArquivo->click();
    const QString texto = tavro::test::pdfText(pdf);
    // Eleven times of 01/03 on two lines, nine and two, then the three of 02/03: 14 in all.
    EXPECT_EQ(tavro::test::timesPerLine(texto), (QList<int>{9, 2, 3})) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Total de Inserções: 14")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Contrato:")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Padaria D'Ávila")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Página: 1")));
    // pdfInfo reports the page size as A4.
    EXPECT_TRUE(tavro::test::pdfInfo(pdf).contains(QStringLiteral("(A4)")));

    // Not aired: only the message, no file.
    QFile::remove(pdf);
    t.janela->RBNotIrradiados->click();
    t.janela->SBArquivo->click();
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(t.mensagens.texts().last(), QStringLiteral("A Opção de Gerar Arquivo é somente para Irradiados"));
}

TEST(IrradiacaoEdicao, TheSpotsRowsAreAddedChangedAndDeletedAtOnce)
{
    Irradiacao t;
    // The same code under another client must keep that client when edited.
    t.irradiacao(QStringLiteral("CT7"), QStringLiteral("Outro Cliente"), QStringLiteral("10:00"), QStringLiteral("SOM01"),
                 QStringLiteral("Som antigo"), dia(2, 3), QStringLiteral("11:30:00"));
    // Reopened so Q_Break is read again after the row inserted above.
    t.dm->Q_Break.close();
    t.dm->Q_Break.open();
    t.janela->cbCliente->click();
    t.janela->rbDispositivo->click();
    t.dm->BuscaDispositivos({});
    ASSERT_TRUE(t.dm->Q_Dispositivo.locate(QStringLiteral("IRR_NOMEDISPOSITIVO"), QStringLiteral("Som total")));
    t.dm->AbreBusca(QStringLiteral("SOM01"), QStringLiteral("Som total"));
    TFEdicao ed(*t.dm, t.relogio);
    EXPECT_EQ(ed.windowTitle(), QStringLiteral("Edição de Comprovante de Irradiação"));
    EXPECT_EQ(ed.DBECliente->text(), QStringLiteral("100% Som"));
    // Both rows with code SOM01 are listed, under either client, the 10:30:00 row of 01/03 first.
    ASSERT_EQ(ed.Q_Autera.recordCount(), 2);
    EXPECT_EQ(ed.Q_Autera.valueAt(0, ed.Q_Autera.fieldIndex(QStringLiteral("IRR_HORA"))).toString(), QStringLiteral("10:30:00"));
    // Grid column 3 shows the date day first.
    EXPECT_EQ(ed.DBGrid->model()->data(ed.DBGrid->model()->index(0, 3)).toString(), QStringLiteral("01/03/2026"));

    // A new row on 03/03 at 12:00:00 takes the master's values and a key of its own.
    ed.Adicionar->trigger();
    // The empty time box shows only its mask's separators.
    EXPECT_EQ(ed.MEHora->text(), QStringLiteral("::"));
    ed.DBLBreak->setCurrentText(QStringLiteral("12:00"));
    ed.DTPData->setDate(QDate(2026, 3, 3));
    ed.MEHora->setText(QStringLiteral("12:00:00"));
    ASSERT_TRUE(ed.GravarClick());
    QSqlQuery q = t.db.exec(QStringLiteral("SELECT IRR_CODIGO, IRR_CONTRATO, IRR_CLIENTE, IRR_NOMEDISPOSITIVO, IRR_TIPO, IRR_BREAK, "
                                           "IRR_DATA FROM TB_IRRADIACAO WHERE IRR_DISPOSITIVO = 'SOM01' AND IRR_HORA = '12:00:00'"));
    ASSERT_TRUE(q.next());
    // The fixture now holds 17 airings, so a key above 17 shows the row got one of its own.
    EXPECT_GT(q.value(0).toInt(), 17);
    // Contract, client, spot name and type are the located Som total row's; the block is the one
    // chosen.
    EXPECT_EQ(q.value(1).toString() + q.value(2).toString() + q.value(3).toString() + q.value(4).toString() + q.value(5).toString(),
              QStringLiteral("CT2100% SomSom totalC12:00"));
    // The date is stored at midnight of the chosen day.
    EXPECT_EQ(q.value(6).toDateTime(), dia(3, 3));

    // Edited: the other client's row keeps its client; only the time changes.
    ASSERT_TRUE(ed.Q_Autera.locate(QStringLiteral("IRR_CLIENTE"), QStringLiteral("Outro Cliente")));
    ed.Alterar->trigger();
    ed.MEHora->setText(QStringLiteral("11:45:00"));
    ASSERT_TRUE(ed.GravarClick());
    EXPECT_EQ(t.db.scalar(QStringLiteral("SELECT IRR_CLIENTE || IRR_CONTRATO || IRR_HORA FROM TB_IRRADIACAO WHERE IRR_NOMEDISPOSITIVO = 'Som antigo'")).toString(),
              QStringLiteral("Outro ClienteCT711:45:00"));

    // A bad time or no block: refused, the row stays in edit.
    ed.Alterar->trigger();
    // A partly typed time and an hour past 23 give the same refusal.
    for (const auto& [hora, mensagem] : {std::pair{" 1:  :  ", "Hora inválida."}, std::pair{"25:00:00", "Hora inválida."}}) {
        ed.MEHora->setText(QString::fromLatin1(hora));
        EXPECT_FALSE(ed.GravarClick());
        EXPECT_EQ(t.mensagens.texts().last(), QString::fromUtf8(mensagem));
        EXPECT_EQ(ed.Q_Autera.state(), tavro::db::DatasetState::Edit);
    }
    ed.MEHora->setText(QStringLiteral("11:45:00"));
    // An index of -1 leaves no block chosen.
    ed.DBLBreak->setCurrentIndex(-1);
    EXPECT_FALSE(ed.GravarClick());
    EXPECT_EQ(t.mensagens.texts().last(), QStringLiteral("Informe o bloco."));
    // Cancels the edit still open after the refusals.
    ed.Cancelar->trigger();

    // Delete: "Não" keeps the row; "Sim" removes it, seen at once by another connection.
    const int antes = t.db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_IRRADIACAO WHERE IRR_DISPOSITIVO = 'SOM01'")).toInt();
    // The queued answer to the confirm box: false is "Não".
    t.mensagens.answers = {false};
    ed.Excluir->trigger();
    EXPECT_EQ(t.mensagens.texts().last(), QStringLiteral("Deseja realmente excluir?"));
    EXPECT_EQ(t.db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_IRRADIACAO WHERE IRR_DISPOSITIVO = 'SOM01'")).toInt(), antes);
    t.mensagens.answers = {true};
    ed.Excluir->trigger();
    // Counted through the fixture's connection, not the window's.
    EXPECT_EQ(t.db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_IRRADIACAO WHERE IRR_DISPOSITIVO = 'SOM01'")).toInt(), antes - 1);

    // After the editor, proofs still print the period day first.
    t.janela->sbImprimir->click();
    // With client and spot chosen this prints RP_IrrDispositivo.
    EXPECT_TRUE(t.texto(QStringLiteral("RP_IrrDispositivo")).contains(QStringLiteral("Período de: 01/03/2026 a 02/03/2026")));
}
