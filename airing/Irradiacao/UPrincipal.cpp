/*
 * Builds the search window for the proof of airing. It lays out the aired/not-aired choice, the
 * period, the optional block list and the optional client or device search, then wires each
 * control to a handler. Each mode has its own client and block models over TDM1's datasets, and
 * the radio handlers swap those models into the grid and the list and re-run the search. The
 * print, file and edit actions read the current choices and selected rows through Opcoes.
 * relatorio then joins a layout, a deferred query on DB_Corvel, the station header values and the
 * logo resolver into one Report.
 */
#include "airing/Irradiacao/UPrincipal.h"

#include "shared/CabecalhoEmpresa.h"
#include "platform/app/DateBox.h"
#include "airing/Comum/Programa.h"
#include "airing/Irradiacao/Relatorios.h"
#include "airing/Irradiacao/UEdicao.h"
#include "platform/app/Messages.h"
#include "platform/report/Preview.h"
#include "shared/DBGridCorvel.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedLayout>
#include <QVBoxLayout>

using tavro::db::DatasetModel;

namespace {

// Wraps a dataset in a read-only model that shows only `campos`, headed by the label at the same
// index. `rotulos` must be at least as long as `campos`, or rotulos.at(i) goes out of range. The
// model is parented to `dono`, which owns and deletes it.
DatasetModel* modelo(tavro::db::Dataset& ds, const QStringList& campos, const QStringList& rotulos, QObject* dono)
{
    auto* m = new DatasetModel(ds, dono);
    m->setColumns(campos);
    for (qsizetype i = 0; i < campos.size(); ++i)
        m->setDisplayLabel(campos.at(i), rotulos.at(i));
    m->setReadOnly(true);
    return m;
}

// Makes a DateBox with a calendar popup, named so it can be found by object name. Its date is set
// later by FormShow.
QDateEdit* caixaData(QWidget* pai, const QString& nome)
{
    auto* d = new tavro::app::DateBox(pai);
    d->setObjectName(nome);
    d->setCalendarPopup(true);
    return d;
}


} // namespace

TFPrincipal::TFPrincipal(TDM1& dm, tavro::clock::Clock& clock, QString pastaPrograma, QWidget* parent)
    : QWidget(parent), dm_(dm), clock_(clock), pasta_(std::move(pastaPrograma))
{
    setObjectName(QStringLiteral("FPrincipal"));
    setWindowTitle(QStringLiteral("Pesquisa de Comerciais (Comprovante de Irradiação) - (Não irradiados)."));
    // Each mode has its own pair of models. Aired uses Q_Clientes and Q_Break, not aired uses
    // Q_ComClientes and Q_ComBreak. The radio handlers swap these into DBGridClientes and LBBreak
    // instead of building new models.
    mClientes_ = modelo(dm.Q_Clientes, {QStringLiteral("IRR_CONTRATO"), QStringLiteral("IRR_CLIENTE")},
                        {QStringLiteral("Contrato"), QStringLiteral("Cliente")}, this);
    mComClientes_ = modelo(dm.Q_ComClientes, {QStringLiteral("IRR_CONTRATO"), QStringLiteral("IRR_CLIENTE")},
                           {QStringLiteral("Contrato"), QStringLiteral("Cliente")}, this);
    mBreak_ = modelo(dm.Q_Break, {QStringLiteral("IRR_BREAK")}, {QStringLiteral("Bloco")}, this);
    mComBreak_ = modelo(dm.Q_ComBreak, {QStringLiteral("IRR_BREAK")}, {QStringLiteral("Bloco")}, this);
    mDispositivo_ = modelo(dm.Q_Dispositivo, {QStringLiteral("IRR_DISPOSITIVO"), QStringLiteral("IRR_NOMEDISPOSITIVO")},
                           {QStringLiteral("Dispositivo"), QStringLiteral("Nome do Dispositivo")}, this);

    auto* comerciais = new QGroupBox(QStringLiteral(" &Comerciais: "), this);
    rbIrradiados = new QRadioButton(QStringLiteral("Irradiados"), comerciais);
    rbIrradiados->setObjectName(QStringLiteral("rbIrradiados"));
    RBNotIrradiados = new QRadioButton(QStringLiteral("Não irradiados"), comerciais);
    RBNotIrradiados->setObjectName(QStringLiteral("RBNotIrradiados"));
    // Aired is the starting mode, matching mClientes_ and mBreak_, the models set on the grid and
    // the list below.
    rbIrradiados->setChecked(true);
    auto* lc = new QVBoxLayout(comerciais);
    lc->addWidget(rbIrradiados);
    lc->addWidget(RBNotIrradiados);

    auto* periodo = new QGroupBox(QStringLiteral(" &Período: "), this);
    MeDataInicial = caixaData(periodo, QStringLiteral("MeDataInicial"));
    MeDataFinal = caixaData(periodo, QStringLiteral("MeDataFinal"));
    auto* lp = new QHBoxLayout(periodo);
    lp->addWidget(new QLabel(QStringLiteral("De:"), periodo));
    lp->addWidget(MeDataInicial);
    lp->addWidget(new QLabel(QStringLiteral("a"), periodo));
    lp->addWidget(MeDataFinal);

    cbBloco = new QCheckBox(QStringLiteral("Bloco"), this);
    cbBloco->setObjectName(QStringLiteral("cbBloco"));
    LBBreak = new QListView(this);
    LBBreak->setObjectName(QStringLiteral("LBBreak"));
    // The block list stays disabled until cbBlocoClick enables it from the checkbox.
    LBBreak->setEnabled(false);
    LBBreak->setModel(mBreak_);

    cbCliente = new QCheckBox(QStringLiteral("Cliente"), this);
    cbCliente->setObjectName(QStringLiteral("cbCliente"));
    GBCliente = new QGroupBox(this);
    // The whole client area, with its locate choice, search box and both grids, is enabled only by
    // cbClienteClick.
    GBCliente->setEnabled(false);
    auto* localizar = new QGroupBox(QStringLiteral("Localizar por: "), GBCliente);
    rbContrato = new QRadioButton(QStringLiteral("Contrato"), localizar);
    rbContrato->setObjectName(QStringLiteral("rbContrato"));
    rbDispositivo = new QRadioButton(QStringLiteral("Dispositivo"), localizar);
    rbDispositivo->setObjectName(QStringLiteral("rbDispositivo"));
    rbContrato->setChecked(true);
    auto* ll = new QHBoxLayout(localizar);
    ll->addWidget(rbContrato);
    ll->addWidget(rbDispositivo);
    MEBuscarCliente = new QLineEdit(GBCliente);
    MEBuscarCliente->setObjectName(QStringLiteral("MEBuscarCliente"));
    DBGridClientes = new TDBGridCorvel(GBCliente);
    DBGridClientes->setObjectName(QStringLiteral("DBGridClientes"));
    DBGridClientes->setModel(mClientes_);
    DBGridDispositivo = new TDBGridCorvel(GBCliente);
    DBGridDispositivo->setObjectName(QStringLiteral("DBGridDispositivo"));
    DBGridDispositivo->setModel(mDispositivo_);
    DBGridDispositivo->setColumnWidth(0, 90);
    DBGridDispositivo->setColumnWidth(1, 295);
    // Both grids share one stacked area: clients first, devices second. RGLocalizarClick shows one
    // of them at a time, so the clients grid is visible at start, matching rbContrato being
    // checked.
    auto* grades = pilha_ = new QStackedLayout;
    grades->addWidget(DBGridClientes);
    grades->addWidget(DBGridDispositivo);
    auto* lg = new QVBoxLayout(GBCliente);
    lg->addWidget(localizar);
    lg->addWidget(MEBuscarCliente);
    lg->addLayout(grades);

    sbImprimir = new QPushButton(QStringLiteral("Visualizar impressão"), this);
    sbImprimir->setObjectName(QStringLiteral("sbImprimir"));
    BEditar = new QPushButton(QStringLiteral("&Editar"), this);
    BEditar->setObjectName(QStringLiteral("BEditar"));
    // Editing starts disabled and only RGLocalizarClick enables it, when searching by device, so
    // BEditarClick normally runs with the device grid in view.
    BEditar->setEnabled(false);
    SBArquivo = new QPushButton(QStringLiteral("&Gerar Arquivo"), this);
    SBArquivo->setObjectName(QStringLiteral("SBArquivo"));
    // File generation is tied to the client checkbox; cbClienteClick enables and disables it
    // together with GBCliente.
    SBArquivo->setEnabled(false);
    SpeedButton3 = new QPushButton(QStringLiteral("&Fechar"), this);
    SpeedButton3->setObjectName(QStringLiteral("SpeedButton3"));

    auto* esquerda = new QVBoxLayout;
    esquerda->addWidget(comerciais);
    esquerda->addWidget(periodo);
    esquerda->addWidget(cbBloco);
    esquerda->addWidget(LBBreak, 1);
    auto* direita = new QVBoxLayout;
    direita->addWidget(cbCliente);
    direita->addWidget(GBCliente, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    for (QPushButton* b : {sbImprimir, BEditar, SBArquivo, SpeedButton3})
        botoes->addWidget(b);
    auto* corpo = new QHBoxLayout;
    corpo->addLayout(esquerda);
    corpo->addLayout(direita, 1);
    auto* tudo = new QVBoxLayout(this);
    tudo->addLayout(corpo, 1);
    tudo->addLayout(botoes);
    resize(760, 520);

    connect(rbIrradiados, &QRadioButton::clicked, this, &TFPrincipal::rbIrradiadosClick);
    connect(RBNotIrradiados, &QRadioButton::clicked, this, &TFPrincipal::RBNotIrradiadosClick);
    connect(cbBloco, &QCheckBox::clicked, this, &TFPrincipal::cbBlocoClick);
    connect(cbCliente, &QCheckBox::clicked, this, &TFPrincipal::cbClienteClick);
    // Both locate radios share one handler, which reads which one is checked rather than which one
    // sent the click.
    connect(rbContrato, &QRadioButton::clicked, this, &TFPrincipal::RGLocalizarClick);
    connect(rbDispositivo, &QRadioButton::clicked, this, &TFPrincipal::RGLocalizarClick);
    // Set before the textChanged connection, so typed text reaches MEBuscarClienteChange already
    // in upper case.
    MaiusculasAoDigitar(MEBuscarCliente);
    connect(MEBuscarCliente, &QLineEdit::textChanged, this, &TFPrincipal::MEBuscarClienteChange);
    connect(sbImprimir, &QPushButton::clicked, this, &TFPrincipal::sbImprimirClick);
    connect(SBArquivo, &QPushButton::clicked, this, &TFPrincipal::SBArquivoClick);
    connect(BEditar, &QPushButton::clicked, this, &TFPrincipal::BEditarClick);
    connect(SpeedButton3, &QPushButton::clicked, this, &TFPrincipal::SpeedButton3Click);
    // Both period dates start on the clock's current day.
    FormShow();
}

void TFPrincipal::FormShow()
{
    const QDate hoje = clock_.now().date();
    MeDataInicial->setDate(hoje);
    MeDataFinal->setDate(hoje);
}

void TFPrincipal::rbIrradiadosClick()
{
    // Swap in the aired models, re-run the client search under the new mode, then reload the aired
    // block list.
    DBGridClientes->setModel(mClientes_);
    LBBreak->setModel(mBreak_);
    MEBuscarClienteChange();
    dm_.Q_Break.close();
    dm_.Q_Break.open();
}

void TFPrincipal::RBNotIrradiadosClick()
{
    DBGridClientes->setModel(mComClientes_);
    LBBreak->setModel(mComBreak_);
    // The search runs before Q_ComBreak is reopened; MEBuscarClienteChange reads RBNotIrradiados,
    // which is already checked, so it takes the not-aired branch.
    MEBuscarClienteChange();
    dm_.Q_ComBreak.close();
    // The not-aired block query is bound to the start of the clock's current day each time the
    // mode is chosen. This keeps it current if the window stays open past midnight.
    dm_.Q_ComBreak.setParam(QStringLiteral("HOJE"), InicioDoDia(clock_.now().date()));
    dm_.Q_ComBreak.open();
}

void TFPrincipal::cbBlocoClick()
{
    // Enablement follows the checkbox state after the click; the block selection itself is read
    // later, in Opcoes.
    LBBreak->setEnabled(cbBloco->isChecked());
}

void TFPrincipal::cbClienteClick()
{
    GBCliente->setEnabled(cbCliente->isChecked());
    // Unchecking the client box also disables file generation, because SBArquivoClick only makes
    // sense with a client or device chosen.
    SBArquivo->setEnabled(cbCliente->isChecked());
}

void TFPrincipal::RGLocalizarClick()
{
    // The cast gives the conditional a QWidget* type for setCurrentWidget. Contract shows the
    // clients grid, otherwise the device grid.
    pilha_->setCurrentWidget(rbContrato->isChecked() ? static_cast<QWidget*>(DBGridClientes) : DBGridDispositivo);
    BEditar->setEnabled(rbDispositivo->isChecked());
}

void TFPrincipal::MEBuscarClienteChange()
{
    // textChanged can fire while the database is closed; the search is then skipped instead of
    // failing.
    if (!dm_.DB_Corvel.isOpen())
        return;
    const QString t = MEBuscarCliente->text();
    try {
        // Device search wins over the mode. If it is off, not aired searches clients against
        // today's date and aired searches clients by text only.
        if (rbDispositivo->isChecked())
            dm_.BuscaDispositivos(t);
        else if (RBNotIrradiados->isChecked())
            dm_.BuscaComClientes(t, clock_.now().date());
        else
            dm_.BuscaClientes(t);
    } catch (const std::exception& e) {
        // A failed search is shown to the user and the window stays usable.
        tavro::app::messages().error(QString::fromUtf8(e.what()), this);
    }
}

OpcoesRelatorio TFPrincipal::Opcoes() const
{
    OpcoesRelatorio o;
    o.irradiados = rbIrradiados->isChecked();
    o.bloco = cbBloco->isChecked();
    o.cliente = cbCliente->isChecked();
    o.porDispositivo = rbDispositivo->isChecked();
    o.inicio = MeDataInicial->date();
    o.fim = MeDataFinal->date();
    o.hoje = clock_.now().date();
    // Reads a field from the dataset's current row, or an empty string when the dataset is closed
    // or has no rows. With nothing selected, the options still carry empty names.
    auto atual = [](tavro::db::Dataset& ds, const char* campo) {
        return ds.isActive() && !ds.isEmpty() ? ds.asString(QString::fromLatin1(campo)) : QString();
    };
    // Block and client values come from the datasets of the current mode, the same ones whose
    // models are on screen.
    tavro::db::Dataset& blocos = o.irradiados ? dm_.Q_Break : dm_.Q_ComBreak;
    tavro::db::Dataset& clientes = o.irradiados ? dm_.Q_Clientes : dm_.Q_ComClientes;
    o.break_ = atual(blocos, "IRR_BREAK");
    o.contrato = atual(clientes, "IRR_CONTRATO");
    o.nomeCliente = atual(clientes, "IRR_CLIENTE");
    // Device values always come from Q_Dispositivo, whatever the mode; they are empty only when
    // that dataset is closed or empty.
    o.dispositivo = atual(dm_.Q_Dispositivo, "IRR_DISPOSITIVO");
    o.nomeDispositivo = atual(dm_.Q_Dispositivo, "IRR_NOMEDISPOSITIVO");
    return o;
}

tavro::report::Report TFPrincipal::relatorio(const QString& layout, const Consulta& consulta) const
{
    tavro::report::Report r;
    r.layout = LayoutIrradiacao(layout);
    tavro::db::Database* db = &dm_.DB_Corvel;
    // Rows are produced on demand. The lambda holds a pointer to the database and its own copy of
    // the query, so each call opens a fresh QueryRows, and the Report can outlive this call.
    r.rows = [db, consulta]() -> std::unique_ptr<tavro::report::RowSource> {
        return std::make_unique<tavro::report::QueryRows>(*db, consulta.sql, consulta.params);
    };
    // Header values come from the station record for the chosen period.
    r.values = LeEmpresa(dm_.DB_Corvel, MeDataInicial->date(), MeDataFinal->date());
    r.printedAt = clock_.now();
    // Images named by the layout are looked up relative to the program folder.
    r.resolveImage = ResolveLogo(pasta_);
    return r;
}

tavro::report::Report TFPrincipal::RelatorioAtual() const
{
    const OpcoesRelatorio o = Opcoes();
    // The layout name comes from the four option flags, and the matching statement from TDM1, so
    // both always describe the same choices.
    return relatorio(NomeRelatorio(o.irradiados, o.cliente, o.bloco, o.porDispositivo), TDM1::ConsultaRelatorio(o));
}

void TFPrincipal::sbImprimirClick()
{
    try {
        tavro::report::preview(RelatorioAtual(), this);
    } catch (const std::exception& e) {
        tavro::app::messages().error(QString::fromUtf8(e.what()), this);
    }
}

void TFPrincipal::SBArquivoClick()
{
    // The file exists only for aired spots; in not-aired mode the user gets a notice and nothing
    // is written.
    if (RBNotIrradiados->isChecked()) {
        tavro::app::messages().info(QStringLiteral("A Opção de Gerar Arquivo é somente para Irradiados"), this);
        return;
    }
    const OpcoesRelatorio o = Opcoes();
    try {
        // The file layout depends only on whether the search is by device or by contract, and the
        // statement comes from ConsultaArquivo rather than ConsultaRelatorio.
        tavro::report::savePdfAs(relatorio(o.porDispositivo ? QStringLiteral("RPArquivoDisp") : QStringLiteral("RPArquivoCont"),
                                           TDM1::ConsultaArquivo(o)),
                                 this);
    } catch (const std::exception& e) {
        tavro::app::messages().error(QString::fromUtf8(e.what()), this);
    }
}

void TFPrincipal::BEditarClick()
{
    const OpcoesRelatorio o = Opcoes();
    try {
        // The selected device's record is loaded before the editor opens. If that fails, the error
        // is shown and the editor is not created.
        dm_.AbreBusca(o.dispositivo, o.nomeDispositivo);
    } catch (const std::exception& e) {
        tavro::app::messages().error(QString::fromUtf8(e.what()), this);
        return;
    }
    // The editor is modal and lives on the stack; exec blocks until it closes.
    TFEdicao editor(dm_, clock_, this);
    editor.exec();
}

void TFPrincipal::SpeedButton3Click()
{
    // Closing this top-level window ends the program's main window.
    close();
}
