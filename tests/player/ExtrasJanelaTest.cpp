// The player's side lists in the window, offscreen: the commercials list (search, daily colours,
// "Inserir", the permission and the materials file), the music programme tab, the date of the
// day and the listener requests' window and button.
#include "NucleoDeTeste.h"
#include "platform/app/Messages.h"
#include "player/ui/Frm_Ouvintes.h"
#include "player/ui/TavroPlay.h"
#include "player/ui/U_Materiais.h"
#include "shared/BtnMetal_old.h"
#include "shared/DBGridCorvel.h"
#include "shared/U_Data.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>

namespace {

// Each test gets a station at 10:00; the main window is built only when mostra is called, and
// messages are recorded rather than shown.
class ExtrasJanela : public NucleoDeTeste {
protected:
    void SetUp() override
    {
        inicia(QStringLiteral("extras"), QTime(10, 0));
        // The home folder stays set for the whole test and is unset in TearDown, after the base
        // teardown.
        qputenv("TAVRO_HOME", station.folder.toLocal8Bit());
        // Txt receives the materials and programme files, Pedidos the requests, and
        // drives/c/Textos the text materials' files.
        for (const char* d : {"Txt", "Pedidos", "drives/c/Textos", "drives/c/Textos Avulsos"})
            QDir().mkpath(station.folder + u'/' + QLatin1String(d));
    }
    void TearDown() override
    {
        // The window is destroyed first, because it was built on *nucleo, which the base teardown
        // releases.
        frm.reset();
        NucleoDeTeste::TearDown();
        qunsetenv("TAVRO_HOME");
    }
    void mostra()
    {
        // Built only here, so a test can seed tables and files before the window reads them.
        frm = std::make_unique<TfrmPrincipal>(*nucleo);
        frm->resize(1024, 768);
        frm->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frm.get()));
    }
    // Contract K9, client name Anunciante, rotation S, 00:30 wav, tail RB and track TR are the
    // fixed values the Inserir test reads back; tipo defaults to "C" and diario to "N".
    void material(int codigo, const QString& disp, const QString& cliente, const char* tipo = "C",
                  const char* diario = "N")
    {
        db.exec(QStringLiteral("INSERT INTO TB_MATERIAIS (MAT_CODIGO, MAT_DISPOSITIVO, MAT_CLIENTE, MAT_TEMPO, MAT_EXTENSAO, "
                               "MAT_TIPO, MAT_CONTRATO, MAT_NOMECLIENTE, MAT_ROTATIVIDADE, MAT_DIARIO, MAT_DISP_RABICHO, "
                               "MAT_DISP_TRILHA) VALUES (:C, :D, :CL, '00:30', 'wav', :T, 'K9', 'Anunciante', 'S', :DI, "
                               "'RB', 'TR')"),
                {{"C", codigo}, {"D", disp}, {"CL", cliente}, {"T", QString::fromLatin1(tipo)},
                 {"DI", QString::fromLatin1(diario)}});
    }
    // A file whose last change was `dias` days before today.
    void arquivoDatado(const QString& caminho, int dias)
    {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.flush();
        // The time is set after the write, because writing changes the modification time; the file
        // dates to 08:00, `dias` days before today.
        f.setFileTime(QDateTime(hoje().addDays(-dias), QTime(8, 0)), QFileDevice::FileModificationTime);
        f.close();
    }
    TFrmMateriais* abreMateriais()
    {
        // Returns null when the materials window does not open, as happens without permission.
        frm->AdicionarComercial1Click();
        QTest::qWait(10);
        return frm->FrmMateriais.data();
    }
    QStringList coluna(QAbstractItemView* g, int c)
    {
        QStringList l;
        // The model loads rows lazily, so every row is fetched before counting; cells are trimmed
        // so fixed-width values compare plainly.
        while (g->model()->canFetchMore({}))
            g->model()->fetchMore({});
        for (int r = 0; r < g->model()->rowCount(); ++r)
            l << g->model()->index(r, c).data().toString().trimmed();
        return l;
    }
    QColor fundo(TDBGridCorvel* g, int linha)
    {
        // Repaints, then reads the pixel 2 px inside the bottom-right corner of column 3 of the
        // row, away from its text, as the row's background colour.
        g->viewport()->update();
        QTest::qWait(10);
        const QImage img = g->viewport()->grab().toImage();
        const QRect r = g->visualRect(g->model()->index(linha, 3));
        return img.pixelColor(r.right() - 2, r.bottom() - 2);
    }

    // Declared before escopo, so the recorder is built first and outlives the scope that sends
    // messages to it.
    tavro::app::RecordedMessages mensagens;
    tavro::app::ScopedMessages escopo{mensagens};
    std::unique_ptr<TfrmPrincipal> frm;
};

TEST_F(ExtrasJanela, CommercialsSearchAsTheColumnUpperCases)
{
    cfg("CFG_PERMISSAOADDMATERIAL", "S");
    // The names carry an accent, an apostrophe, an underscore and a percent sign, so the search is
    // checked against quotes and LIKE wildcards.
    material(1, "A1", QStringLiteral("Café Brasil"));
    material(2, "A2", QStringLiteral("Cafeteria Sul"));
    material(3, "A3", QStringLiteral("Copo d'agua"));
    material(4, "A4", QStringLiteral("x_y Ltda"));
    material(5, "A5", QStringLiteral("xay Ltda"));
    material(6, "A6", QStringLiteral("100% Suco"));
    mostra();
    TFrmMateriais* m = abreMateriais();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->windowTitle(), QStringLiteral("Comerciais"));
    // The grid reads its rows as it needs them: every row read, however busy the machine.
    EXPECT_EQ(coluna(m->DBGridComerciais, 0).size(), 6);
    // "caf" finds both Café and Cafeteria, but "café" only the accented one; "x_y" skips "xay" and
    // "%" finds only "100% Suco", so both are matched literally; column 1 is the device.
    const QList<std::pair<QString, QStringList>> casos = {
        {"caf", {"A1", "A2"}}, {QStringLiteral("café"), {"A1"}}, {"d'a", {"A3"}},
        {"x_y", {"A4"}},       {"%", {"A6"}},                     {"zz", {}},
    };
    for (const auto& [texto, esperado] : casos) {
        SCOPED_TRACE(texto.toStdString());
        m->Edit1->clear();
        m->Edit1->insert(texto); // as typed
        // Typed text is shown upper-cased, yet "CAFÉ" still finds "Café Brasil".
        EXPECT_EQ(m->Edit1->text(), texto.toUpper());
        EXPECT_EQ(coluna(m->DBGridComerciais, 1), esperado);
    }
    // Nothing to insert from an empty list.
    const int antes = linhas("TB_COMERCIAL");
    // After "zz" the grid is empty, so Inserir returns false and adds no row.
    EXPECT_FALSE(m->BInserirClick());
    EXPECT_EQ(linhas("TB_COMERCIAL"), antes);
}

TEST_F(ExtrasJanela, DailyMaterialsNotRenewedTodayOnRedOrMaroon)
{
    cfg("CFG_PERMISSAOADDMATERIAL", "S");
    const QString com = station.folder + QStringLiteral("/drives/c/Comercial/");
    const QString txt = station.folder + QStringLiteral("/drives/c/Textos/");
    // ONTEM is daily with a file from yesterday; HOJE is renewed today; NAODIA is not daily; TEXTO
    // is a text material, with its .CVL file in Textos; FALTA has no file.
    material(1, "ONTEM", "Ontem", "C", "S");
    arquivoDatado(com + "ONTEM.wav", 1);
    material(2, "HOJE", "Hoje", "C", "S");
    arquivoDatado(com + "HOJE.wav", 0);
    material(3, "NAODIA", "Nao diario", "C", "N");
    arquivoDatado(com + "NAODIA.wav", 1);
    material(4, "TEXTO", "Texto", "T", "S");
    arquivoDatado(txt + "TEXTO.CVL", 1);
    material(5, "FALTA", "Sem arquivo", "C", "S");
    mostra();
    TFrmMateriais* m = abreMateriais();
    ASSERT_TRUE(m);
    m->resize(600, 400);
    TDBGridCorvel* g = m->DBGridComerciais;
    ASSERT_EQ(coluna(g, 1), (QStringList{"ONTEM", "HOJE", "NAODIA", "TEXTO", "FALTA"}));
    // Only ONTEM gets pure red and only TEXTO maroon; a renewed, non-daily or file-less material
    // is not red.
    const QColor vermelho(255, 0, 0), bordo(128, 0, 0);
    EXPECT_EQ(fundo(g, 0), vermelho);
    EXPECT_NE(fundo(g, 1), vermelho);
    EXPECT_NE(fundo(g, 2), vermelho);
    EXPECT_EQ(fundo(g, 3), bordo);
    EXPECT_NE(fundo(g, 4), vermelho);
}

TEST_F(ExtrasJanela, InserirAddsOneRowWithTheMaterialsElevenValues)
{
    cfg("CFG_PERMISSAOADDMATERIAL", "S");
    // The block's one spot S1 is the first TB_COMERCIAL row, so R1 makes it 2.
    bloco(QStringLiteral("10:00"), {{QStringLiteral("S1"), 30}});
    seleciona(QStringLiteral("10:00"));
    material(1, "R1", "Rabicho", "R");
    arquivo(QStringLiteral("R1.wav"), 1);
    mostra();
    TFrmMateriais* m = abreMateriais();
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->BInserirClick());
    QSqlQuery q = db.exec(QStringLiteral(
        "SELECT COM_DISPOSITIVO, COM_CLIENTE, COM_TEMPO, COM_EXTENSAO, COM_TIPO, COM_DISP_RABICHO, COM_DISP_TRILHA, "
        "COM_CONTRATO, COM_NOMECLIENTE, COM_ROTATIVIDADE, COM_DIARIO FROM TB_COMERCIAL WHERE COM_DISPOSITIVO = 'R1'"));
    ASSERT_TRUE(q.next());
    // The eleven values in the SELECT's order, each copied from the material; the final "N" is the
    // default diario.
    const QStringList esperado = {"R1", "Rabicho", "00:30", "wav", "R", "RB", "TR", "K9", "Anunciante", "S", "N"};
    for (int i = 0; i < esperado.size(); ++i)
        EXPECT_EQ(q.value(i).toString(), esperado[i]) << i;
    EXPECT_FALSE(q.next());
    EXPECT_EQ(linhas("TB_COMERCIAL"), 2);
}

TEST_F(ExtrasJanela, PermissionAndTheMaterialsFile)
{
    const QString arquivoTxt = station.folder + QStringLiteral("/Txt/Materiais.txt");
    // Fixed-width 210-byte line with 0-based offsets: device NOVO1 at 1, client Novo at 15, type C
    // at 108, ended by CRLF.
    QByteArray linha(210, ' ');
    linha.replace(1, 5, "NOVO1");
    linha.replace(15, 4, "Novo");
    linha.replace(108, 1, "C");
    QFile f(arquivoTxt);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(linha + "\r\n");
    f.close();
    material(1, "VELHO", "Velho");
    mostra();
    // Permission is set after the window is built and is read when the button is pressed.
    cfg("CFG_PERMISSAOADDMATERIAL", "N");
    EXPECT_FALSE(abreMateriais());
    EXPECT_EQ(mensagens.texts(), QStringList{"Não há permissão para adicionar comerciais que não foram programados!"});
    // Refused, the file is left in place; allowed, it is consumed (435), and its single material
    // replaces VELHO (436).
    EXPECT_TRUE(QFile::exists(arquivoTxt));
    cfg("CFG_PERMISSAOADDMATERIAL", "S");
    TFrmMateriais* m = abreMateriais();
    ASSERT_TRUE(m);
    EXPECT_FALSE(QFile::exists(arquivoTxt));
    EXPECT_EQ(coluna(m->DBGridComerciais, 1), QStringList{"NOVO1"});
    // Reopened with no file: the same materials.
    m->close();
    m = abreMateriais();
    ASSERT_TRUE(m);
    EXPECT_EQ(coluna(m->DBGridComerciais, 2), QStringList{"Novo"});
}

TEST_F(ExtrasJanela, TheMusicProgrammeTab)
{
    // Two identical 170-byte lines: block at offset 12, song at 22, artist at 64, disc at 106; the
    // file name carries today's ddMM.
    QByteArray linha(170, ' ');
    linha.replace(12, 5, "10:00");
    linha.replace(22, 6, "Cancao");
    linha.replace(64, 5, "Banda");
    linha.replace(106, 10, "DISCO12345");
    QFile f(station.folder + QStringLiteral("/Txt/Prm%1.txt").arg(hoje().toString(QStringLiteral("ddMM"))));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(linha + "\r\n" + linha + "\r\n");
    f.close();
    mostra();
    TDBGridCorvel* g = frm->DBProgramaMusical;
    ASSERT_EQ(g->model()->columnCount(), 11);
    QStringList titulos;
    for (int c = 0; c < 11; ++c)
        titulos << g->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, (QStringList{"Bloco", "Música", "Intérprete", "Disco", "Faixa", "Local", "Nº", "Gênero", "Tocou",
                                    "Dispositivo", "Extensão"}));
    frm->SBProgramacaoMusical->click();
    EXPECT_EQ(coluna(g, 0), (QStringList{"10:00", "10:00"}));
    // The disc field is cut to 8 characters: "DISCO12345" becomes "DISCO123".
    EXPECT_EQ(g->model()->index(0, 3).data().toString(), QStringLiteral("DISCO123"));
    // The file is consumed on load, so a second press finds none, keeps the 2 rows and says
    // nothing.
    EXPECT_FALSE(f.exists());
    // A second press: nothing changes, nothing said.
    frm->SBProgramacaoMusical->click();
    EXPECT_EQ(linhas("TB_PROGRAMAMUSICAL"), 2);
    EXPECT_TRUE(mensagens.texts().isEmpty());
}

TEST_F(ExtrasJanela, TheDateOfTheDay)
{
    mostra();
    struct Caso {
        const char* nome;
        QStringList linhas; // DAT_DIAMES=DAT_COMEMORA of TB_DATAS, by key
        QString texto;
    };
    // Rows are keyed by today's dd/MM; for two rows the first by code wins, and an empty text
    // shows the same placeholder as no row.
    const QString dia = hoje().toString(QStringLiteral("dd/MM"));
    const QList<Caso> casos = {
        {"two rows: the first", {dia + "=Dia do Radialista", dia + "=Outro dia", "01/01=Ano Novo"}, "Dia do Radialista"},
        {"none for today", {"01/01=Ano Novo"}, "Nada consta..."},
        {"an empty text", {dia + "="}, "Nada consta..."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts from an empty table, and codes restart at 1 so "first" is code 1.
        db.exec(QStringLiteral("DELETE FROM TB_DATAS"));
        int k = 1;
        for (const QString& l : c.linhas)
            db.exec(QStringLiteral("INSERT INTO TB_DATAS (DAT_CODIGO, DAT_DIAMES, DAT_COMEMORA) VALUES (:C, :D, :T)"),
                    {{"C", k++}, {"D", l.section(u'=', 0, 0)}, {"T", l.section(u'=', 1)}});
        frm->MEDataExtensoClick();
        QPointer<TF_Data> f = frm->F_Data;
        ASSERT_TRUE(f);
        EXPECT_EQ(f->size(), QSize(649, 65));
        EXPECT_EQ(f->PData->text(), c.texto);
        // Losing activation closes and frees the window, which nulls the QPointer; the next case
        // opens a new one.
        QEvent saiu(QEvent::WindowDeactivate);
        QApplication::sendEvent(f, &saiu);
        QTest::qWait(10);
        EXPECT_FALSE(f) << "closed and freed on losing the focus";
    }
}

TEST_F(ExtrasJanela, ListenerRequestsWindowAndButton)
{
    cfg("CFG_OUVINTE", "S");
    cfg("CFG_MUSICAS", "S");
    // The HTML in the name and the dedication is shown as plain text (542 and 543).
    db.exec(QStringLiteral("INSERT INTO TB_OUVINTES (OUV_CODIGO, OUV_NOME, OUV_CIDADE) VALUES (1, '<b>Ana</b>', 'Pardo')"));
    db.exec(QStringLiteral("INSERT INTO TB_MUSICAS (MUS_CODIGO, MUS_NOME, MUS_NOMECOMPLETO) VALUES (0, '', '')"));
    musica(101, QStringLiteral("Primeira"), QStringLiteral("Banda"));
    db.exec(QStringLiteral("UPDATE TB_MUSICAS SET MUS_NOMECOMPLETO = 'Primeira - Banda' WHERE MUS_CODIGO = 101"));
    auto pedido = [this](int c, int mus, const char* titulo) {
        db.exec(QStringLiteral("INSERT INTO TB_PEDIDOS (PED_CODIGO, PED_TOCOU, PED_MUSICA, PED_DATA, OUV_CODIGO, MUS_CODIGO, "
                               "PED_OFERECE, PED_TPOFERECE) VALUES (:C, 'N', :T, :D, 1, :M, '<i>Para todos</i>', 'E')"),
                {{"C", c}, {"T", QString::fromLatin1(titulo)}, {"D", QDateTime(hoje(), QTime(9, 0))}, {"M", mus}});
    };
    // Request 1 points at catalogued song 101 with no title; request 2 points at code 0 with a
    // free title, so its song column is empty (535).
    pedido(1, 101, "");
    pedido(2, 0, "Fora do Catalogo");
    // One item in the music list gives the drop below a row to land on.
    listaArea({{201, "Na lista", "Banda Z"}});
    mostra();
    TFrm_Ouvintes* o = frm->Frm_Ouvintes.data();
    ASSERT_TRUE(o);
    ASSERT_TRUE(frm->BOuvintes->isVisible());
    EXPECT_TRUE(nucleo->Ouvintes.estado.Piscando);
    const int fase = frm->BOuvintes->property("Fase").toInt();
    // After 500 ms the button's Fase has changed, which shows that it blinks.
    clock->advance(500);
    EXPECT_NE(frm->BOuvintes->property("Fase").toInt(), fase);

    frm->BOuvintes->click();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(o));
    EXPECT_EQ(o->windowTitle(), QStringLiteral("Pedidos do Ouvinte"));
    // Opening the window stops the request polling; hiding it restarts the polling (566).
    EXPECT_FALSE(nucleo->Ouvintes.TimerBuscaPedido->isActive());
    EXPECT_EQ(coluna(o->DBGridOuvintes, 0), (QStringList{"Primeira - Banda", ""}));
    // The two columns fill the grid: the title has the room the time does not need.
    QTest::qWait(20);
    // The two columns fill the viewport exactly, and column 1 is at least as wide as the "Duração"
    // header.
    EXPECT_EQ(o->DBGridOuvintes->columnWidth(0) + o->DBGridOuvintes->columnWidth(1),
              o->DBGridOuvintes->viewport()->width());
    EXPECT_GE(o->DBGridOuvintes->columnWidth(1),
              o->DBGridOuvintes->horizontalHeader()->fontMetrics().horizontalAdvance(QStringLiteral("Duração")));
    EXPECT_EQ(o->DBNome->text(), QStringLiteral("<b>Ana</b>"));
    EXPECT_EQ(o->DBOferece->toPlainText(), QStringLiteral("<i>Para todos</i>"));
    EXPECT_FALSE(o->LMusicaNaoEncontrada->isVisible());
    // In these three cases the row is red whenever the second argument is false, whatever the
    // title; an empty title with true is not red.
    EXPECT_FALSE(TFrm_Ouvintes::LinhaVermelha(QString(), true));
    EXPECT_TRUE(TFrm_Ouvintes::LinhaVermelha(QStringLiteral("Fora do Catalogo"), false));
    EXPECT_TRUE(TFrm_Ouvintes::LinhaVermelha(QString(), false));
    // Moving the query to request 2 refreshes the detail: the not-found label appears, the free
    // title is shown and the counter stays hidden.
    ASSERT_TRUE(dm->Q_Ouvintes.locate(QStringLiteral("PED_CODIGO"), 2));
    QTest::qWait(10);
    EXPECT_TRUE(o->LMusicaNaoEncontrada->isVisible());
    EXPECT_EQ(o->DBMusicaPedida->text(), QStringLiteral("Fora do Catalogo"));
    EXPECT_FALSE(o->PContadorOuvinte->isVisible());

    // A request dropped on the music list: its song goes in, the request is played.
    std::unique_ptr<QMimeData> dados(TfrmPrincipal::DadosArraste(QStringLiteral("OUVINTES"), 1));
    const QPoint p = frm->DBGridArea->visualRect(frm->DBGridArea->model()->index(0, 1)).center();
    QDropEvent e(p, Qt::MoveAction | Qt::CopyAction, dados.get(), Qt::LeftButton, Qt::NoModifier);
    EXPECT_TRUE(frm->SoltaEvento(frm->DBGridArea, &e));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_AREA WHERE MUS_CODIGO = 101")).toInt(), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT PED_TOCOU FROM TB_PEDIDOS WHERE PED_CODIGO = 1")).toString(), "S");

    // Leaving the window hides it; the polling goes on.
    QEvent saiu(QEvent::WindowDeactivate);
    QApplication::sendEvent(o, &saiu);
    EXPECT_FALSE(o->isVisible());
    EXPECT_TRUE(nucleo->Ouvintes.TimerBuscaPedido->isActive());
}

} // namespace
