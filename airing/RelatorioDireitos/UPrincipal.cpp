/*
 * Builds the played-songs report window: period dates, a start and end hour with input masks, and
 * an optional song picked from a grid that refilters as the user types. Relatorio turns these
 * choices into a Report, through TDM1::Q_ECAD for the statement and LayoutEcad for the layout. The
 * preview and save buttons pass it to the report preview or to the PDF writer.
 */
#include "airing/RelatorioDireitos/UPrincipal.h"

#include "shared/CabecalhoEmpresa.h"
#include "platform/app/DateBox.h"
#include "airing/Comum/Programa.h"
#include "airing/RelatorioDireitos/Relatorios.h"
#include "platform/app/Messages.h"
#include "platform/db/DatasetModel.h"
#include "platform/report/Preview.h"
#include "shared/DBGridCorvel.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFPrincipal::TFPrincipal(TDM1& dm, tavro::clock::Clock& clock, QString pastaPrograma, QWidget* parent)
    : QWidget(parent), dm_(dm), clock_(clock), pasta_(std::move(pastaPrograma))
{
    setObjectName(QStringLiteral("FPrincipal"));
    setWindowTitle(QStringLiteral("Relatório de músicas tocadas"));

    auto* periodo = new QGroupBox(QStringLiteral(" Período: "), this);
    // Makes a DateBox with a calendar popup, named so it can be found by object name; FormShow
    // sets both dates to today.
    auto data = [periodo](const QString& nome) {
        auto* d = new tavro::app::DateBox(periodo);
        d->setObjectName(nome);
        d->setCalendarPopup(true);
        return d;
    };
    MeDataInicial = data(QStringLiteral("MeDataInicial"));
    MeDataFinal = data(QStringLiteral("MeDataFinal"));
    auto* lp = new QHBoxLayout(periodo);
    lp->addWidget(new QLabel(QStringLiteral("De:"), periodo));
    lp->addWidget(MeDataInicial);
    lp->addWidget(new QLabel(QStringLiteral("a"), periodo));
    lp->addWidget(MeDataFinal);

    auto* faixa = new QGroupBox(QStringLiteral("Faixa Horária: "), this);
    auto hora = [faixa](const QString& nome, const QString& texto) {
        auto* e = new QLineEdit(faixa);
        e->setObjectName(nome);
        // The mask makes the first hour digit optional and the rest required, showing "_" for
        // blanks; Q_ECAD still validates the result.
        e->setInputMask(QStringLiteral("09:99;_"));
        e->setText(texto);
        return e;
    };
    // The default band, 00:00 to 23:59, covers the whole day, every second of the last minute
    // included.
    MEHoraInicial = hora(QStringLiteral("MEHoraInicial"), QStringLiteral("00:00"));
    MEHoraFinal = hora(QStringLiteral("MEHoraFinal"), QStringLiteral("23:59"));
    auto* lf = new QHBoxLayout(faixa);
    lf->addWidget(new QLabel(QStringLiteral("Das: "), faixa));
    lf->addWidget(MEHoraInicial);
    lf->addWidget(new QLabel(QStringLiteral("às"), faixa));
    lf->addWidget(MEHoraFinal);

    cbMusica = new QCheckBox(QStringLiteral("Música"), this);
    cbMusica->setObjectName(QStringLiteral("cbMusica"));
    GBMusica = new QGroupBox(this);
    // The song area stays disabled until cbMusicaClick enables it from the checkbox.
    GBMusica->setEnabled(false);
    MEBuscarMusica = new QLineEdit(GBMusica);
    MEBuscarMusica->setObjectName(QStringLiteral("MEBuscarMusica"));
    // The model is read-only, shows name and performer only, and is owned by the window.
    // MUS_CODIGO stays in the dataset for Relatorio to read.
    auto* modelo = new tavro::db::DatasetModel(dm.Q_Musicas, this);
    modelo->setColumns({QStringLiteral("MUS_NOME"), QStringLiteral("MUS_INTERPRETE")});
    modelo->setDisplayLabel(QStringLiteral("MUS_NOME"), QStringLiteral("Música"));
    modelo->setDisplayLabel(QStringLiteral("MUS_INTERPRETE"), QStringLiteral("Intérprete"));
    modelo->setReadOnly(true);
    DBGridMusicas = new TDBGridCorvel(GBMusica);
    DBGridMusicas->setObjectName(QStringLiteral("DBGridMusicas"));
    DBGridMusicas->setModel(modelo);
    DBGridMusicas->setColumnWidth(0, 265);
    DBGridMusicas->setColumnWidth(1, 229);
    auto* lm = new QVBoxLayout(GBMusica);
    lm->addWidget(MEBuscarMusica);
    lm->addWidget(DBGridMusicas);

    BImprimir = new QPushButton(QStringLiteral("Visualizar Impressão"), this);
    BImprimir->setObjectName(QStringLiteral("BImprimir"));
    BSalvar = new QPushButton(QStringLiteral("Salvar em Arquivo"), this);
    BSalvar->setObjectName(QStringLiteral("BSalvar"));
    BFechar = new QPushButton(QStringLiteral("Fechar"), this);
    BFechar->setObjectName(QStringLiteral("BFechar"));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    for (QPushButton* b : {BImprimir, BSalvar, BFechar})
        botoes->addWidget(b);
    auto* topo = new QHBoxLayout;
    topo->addWidget(periodo);
    topo->addWidget(faixa);
    auto* tudo = new QVBoxLayout(this);
    tudo->addLayout(topo);
    tudo->addWidget(cbMusica);
    tudo->addWidget(GBMusica, 1);
    tudo->addLayout(botoes);
    resize(560, 460);

    connect(cbMusica, &QCheckBox::clicked, this, &TFPrincipal::cbMusicaClick);
    // Set before the textChanged connection, so the search receives upper-case text.
    MaiusculasAoDigitar(MEBuscarMusica);
    connect(MEBuscarMusica, &QLineEdit::textChanged, this, &TFPrincipal::MEBuscarMusicaChange);
    connect(BImprimir, &QPushButton::clicked, this, &TFPrincipal::BImprimirClick);
    connect(BSalvar, &QPushButton::clicked, this, &TFPrincipal::BSalvarClick);
    connect(BFechar, &QPushButton::clicked, this, &TFPrincipal::BFecharClick);
    FormShow();
}

void TFPrincipal::FormShow()
{
    const QDate hoje = clock_.now().date();
    MeDataInicial->setDate(hoje);
    MeDataFinal->setDate(hoje);
}

void TFPrincipal::cbMusicaClick()
{
    GBMusica->setEnabled(cbMusica->isChecked());
}

void TFPrincipal::MEBuscarMusicaChange()
{
    // textChanged can fire while the database is closed; the search is then skipped.
    if (!dm_.DB_Corvel.isOpen())
        return;
    try {
        dm_.BuscaMusicas(MEBuscarMusica->text());
    } catch (const std::exception& e) {
        tavro::app::messages().error(QString::fromUtf8(e.what()), this);
    }
}

std::optional<tavro::report::Report> TFPrincipal::Relatorio(const QString& layout)
{
    std::optional<int> codigo;
    // With the song box checked the report is always filtered by code. If no song row is current,
    // -1 is passed, which still adds the code condition.
    if (cbMusica->isChecked())
        codigo = dm_.Q_Musicas.isActive() && !dm_.Q_Musicas.isEmpty() ? dm_.Q_Musicas.asInteger(QStringLiteral("MUS_CODIGO")) : -1;
    const std::optional<ConsultaEcad> consulta =
        TDM1::Q_ECAD(MeDataInicial->date(), MeDataFinal->date(), MEHoraInicial->text(), MEHoraFinal->text(), codigo);
    // A malformed or reversed band stops here with a warning, and both buttons then do nothing.
    if (!consulta) {
        tavro::app::messages().warning(QStringLiteral("Faixa horária inválida."), this);
        return std::nullopt;
    }
    tavro::report::Report r;
    r.layout = LayoutEcad(layout);
    tavro::db::Database* db = &dm_.DB_Corvel;
    // The query is copied into the lambda, so each RowSource runs the statement as it was when the
    // report was built.
    const ConsultaEcad c = *consulta;
    r.rows = [db, c]() -> std::unique_ptr<tavro::report::RowSource> {
        return std::make_unique<tavro::report::QueryRows>(*db, c.sql, c.params);
    };
    // Header values come from the station record for the chosen period.
    r.values = LeEmpresa(dm_.DB_Corvel, MeDataInicial->date(), MeDataFinal->date());
    r.printedAt = clock_.now();
    r.resolveImage = ResolveLogo(pasta_);
    return r;
}

void TFPrincipal::BImprimirClick()
{
    try {
        // Preview uses the single-song layout when a song is chosen and the by-date list
        // otherwise; a refused band yields no report and no preview.
        if (auto r = Relatorio(cbMusica->isChecked() ? QStringLiteral("RP_EcadMusica") : QStringLiteral("RP_EcadData")))
            tavro::report::preview(*r, this);
    } catch (const std::exception& e) {
        tavro::app::messages().error(QString::fromUtf8(e.what()), this);
    }
}

void TFPrincipal::BSalvarClick()
{
    try {
        // The file always uses the five-column RPArquivo layout, with or without a chosen song.
        if (auto r = Relatorio(QStringLiteral("RPArquivo")))
            tavro::report::savePdfAs(*r, this);
    } catch (const std::exception& e) {
        tavro::app::messages().error(QString::fromUtf8(e.what()), this);
    }
}

void TFPrincipal::BFecharClick()
{
    close();
}
