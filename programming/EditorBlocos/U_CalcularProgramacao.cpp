/*
 * Computes and prints programmed time for the block editor. SomaProgramacao adds the stored
 * durations of a period's blocks, and BlocosDoPeriodo reads those blocks from TB_Break.
 * RelatorioProgramacao describes the musical-programming report for a range of blocks on one date.
 * The dialog ties them together: its two date boxes reload the block lists through carregaLista,
 * "Calcular" runs BlocosDoPeriodo then SomaProgramacao, and "Imprimir" previews the report. While
 * the dialog exists, it lends its period to the data module through the PeriodoProgramacao hook.
 */
#include "programming/EditorBlocos/U_CalcularProgramacao.h"

#include "shared/CabecalhoEmpresa.h"
#include "platform/app/DateBox.h"
#include "platform/app/Messages.h"
#include "platform/db/Database.h"
#include "platform/report/Preview.h"
#include "programming/EditorBlocos/U_DM.h"

#include <QGridLayout>
#include <QLabel>
#include <QSqlQuery>
#include <QVBoxLayout>

using tavro::text::Duration;
using namespace tavro::report;

std::optional<Duration> SomaProgramacao(const QList<BlocoProgramado>& blocos, const QDate& ini, const QDate& fin,
                                        const QString& bi, const QString& bf, QString* erro)
{
    // An empty or unreadable bound (no block selected) gives an invalid QTime, which drops every
    // block of the first or last day, or of the whole day in a one-day period.
    const QTime tbi = QTime::fromString(bi, QStringLiteral("HH:mm"));
    const QTime tbf = QTime::fromString(bf, QStringLiteral("HH:mm"));
    Duration total;
    for (const BlocoProgramado& b : blocos) {
        const QDate d = b.data;
        const QTime t = QTime::fromString(b.bloco, QStringLiteral("HH:mm"));
        // Worked case: ini 01/03, fin 03/03, bi "08:00", bf "12:00" counts every block of 02/03,
        // blocks from 08:00 on of 01/03, and blocks up to 12:00 of 03/03. When ini is after fin,
        // no case matches and the sum has no blocks in it.
        const bool dentro = ini < d && d < fin;
        const bool umDia = d == ini && ini == fin && tbi.isValid() && tbf.isValid() && tbi <= t && t <= tbf;
        const bool primeiro = d == ini && ini < fin && tbi.isValid() && t >= tbi;
        const bool ultimo = ini < d && d == fin && tbf.isValid() && t <= tbf;
        // Days strictly inside the period count even if the block name cannot be read; the
        // edge-day cases need a readable time to compare.
        if (!(dentro || ((umDia || primeiro || ultimo) && t.isValid())))
            continue;
        const auto u = Duration::fromHhMmSs(b.duracao);
        // A single bad duration aborts the whole sum rather than skipping the row, so the caller
        // never shows a partial total.
        if (!u) {
            if (erro)
                *erro = QStringLiteral("O bloco %1 de %2 não tem uma duração válida (\"%3\")")
                            .arg(b.bloco, d.toString(QStringLiteral("dd/MM/yyyy")), b.duracao);
            return std::nullopt;
        }
        total += *u;
    }
    return total;
}

QList<BlocoProgramado> BlocosDoPeriodo(tavro::db::Database& db, const QDate& ini, const QDate& fin)
{
    // The bounds span from 00:00:00 of the first day to 23:59:59 of the last, so each whole day is
    // included even when Break_Data carries a time.
    QSqlQuery q = db.exec(QStringLiteral("Select Break_Duracao, Break_Data, Break_Break from TB_Break "
                                         "Where Break_Data >= :DataInicial AND Break_Data <= :DataFinal "
                                         "Order by Break_Data, Break_Break"),
                          {{QStringLiteral("DataInicial"), QDateTime(ini, QTime(0, 0))},
                           {QStringLiteral("DataFinal"), QDateTime(fin, QTime(23, 59, 59))}});
    QList<BlocoProgramado> blocos;
    while (q.next())
        blocos << BlocoProgramado{q.value(1).toDateTime().date(), q.value(2).toString(), q.value(0).toString()};
    return blocos;
}

Report RelatorioProgramacao(TDM& dm, const QDate& dia, const QString& de, const QString& ate,
                            const QDateTime& impressoEm)
{
    Report r;
    Layout& l = r.layout;
    l.name = QStringLiteral("RP_ProgramacaoMusical");
    l.caption = QStringLiteral("Relatório de Programação Musical");
    l.margins = QMarginsF(6.35, 6.35, 6.35, 6.35);
    l.title = BandaTitulo(QStringLiteral("Relatório de Programação Musical"));

    Group data;
    // The ISO date string is the group key, so rows of the same day stay in one group whatever
    // their time part.
    data.key = [](const Context& c) { return c.value(QStringLiteral("COM_DATA")).toDate().toString(Qt::ISODate); };
    data.keepTogether = true;
    data.header.height = 8;
    data.header.items << label(QRectF(0, 1, 15, 6), QStringLiteral("Data:"), 10, true)
                      << computed(QRectF(15, 1, 60, 6), [](const Context& c) {
                             return c.value(QStringLiteral("COM_DATA")).toDate().toString(QStringLiteral("dd/MM/yyyy"));
                         }, 10, true);
    Group bloco;
    // Nested under the date group: a new block header with column titles starts at each change of
    // COM_BREAK.
    bloco.keyFields = {QStringLiteral("COM_BREAK")};
    bloco.header.height = 13;
    bloco.header.items << label(QRectF(0, 1, 15, 5), QStringLiteral("Break:"), 9, true)
                       << field(QRectF(15, 1, 30, 5), QStringLiteral("COM_BREAK"), 9, true)
                       << label(QRectF(0, 7, 20, 5), QStringLiteral("Spot"), 8, true)
                       << label(QRectF(20, 7, 65, 5), QStringLiteral("Música"), 8, true)
                       << label(QRectF(85, 7, 45, 5), QStringLiteral("Intérprete"), 8, true)
                       << label(QRectF(130, 7, 45, 5), QStringLiteral("Compositor"), 8, true)
                       << label(QRectF(175, 7, 20, 5), QStringLiteral("Duração"), 8, true)
                       << line(0, 12.5, 195);
    l.groups = {data, bloco};
    l.detail.height = 5;
    l.detail.items << field(QRectF(0, 0, 20, 5), QStringLiteral("COM_DISPOSITIVO"), 8)
                   << field(QRectF(20, 0, 65, 5), QStringLiteral("COM_CLIENTE"), 8)
                   << field(QRectF(85, 0, 45, 5), QStringLiteral("COM_INTERPRETE"), 8)
                   << field(QRectF(130, 0, 45, 5), QStringLiteral("COM_COMPOSITOR"), 8)
                   << field(QRectF(175, 0, 20, 5), QStringLiteral("COM_TEMPO"), 8);
    l.pageFooter.height = 8;
    l.pageFooter.items << line(0, 1, 195) << label(QRectF(0, 2, 80, 5), QStringLiteral("Corvel - Musical"), 8)
                       << computed(QRectF(120, 2, 75, 5), [](const Context& c) {
                              return QStringLiteral("Página: ") + QString::number(c.pageNumber());
                          }, 8, false, Qt::AlignRight | Qt::AlignVCenter);
    // The CSV export carries the same seven columns as the query, each under its own field name.
    for (const char* c : {"COM_DATA", "COM_BREAK", "COM_DISPOSITIVO", "COM_CLIENTE", "COM_INTERPRETE", "COM_COMPOSITOR",
                          "COM_TEMPO"})
        l.csv << csvField(QString::fromLatin1(c), QString::fromLatin1(c));

    tavro::db::Database* db = &dm.DB_Corvel;
    const QVariantMap params{{QStringLiteral("DATA"), QDateTime(dia, QTime(0, 0))},
                             {QStringLiteral("BLOCOINICIAL"), de},
                             {QStringLiteral("BLOCOFINAL"), ate}};
    // The row source is deferred: the lambda captures the database pointer and the bound values by
    // copy, and it opens the query only when the report is rendered. The data module must
    // therefore outlive the report.
    r.rows = [db, params] {
        return std::make_unique<QueryRows>(
            *db,
            QStringLiteral("SELECT COM_DISPOSITIVO, COM_CLIENTE, COM_INTERPRETE, COM_COMPOSITOR, COM_TEMPO, COM_BREAK, COM_DATA\n"
                           "\nFROM TB_COMERCIAL\n"
                           "\nWHERE COM_DATA = :DATA AND COM_BREAK >= :BLOCOINICIAL AND COM_BREAK <= :BLOCOFINAL\n"
                           "\nORDER BY COM_DATA, COM_BREAK, COM_ORDEM"),
            params);
    };
    // The header's period is the printed date.
    r.values = LeEmpresa(dm.DB_Corvel, dia, dia);
    // The print time comes from the injected clock, not from the system time.
    r.printedAt = impressoEm;
    r.resolveImage = ResolveLogo(dm.PastaPrograma());
    return r;
}

TFCalcularProgramacao::TFCalcularProgramacao(TDM& dm, tavro::clock::Clock& relogio, const QDate& dataProgramacao,
                                             Modo modo, QWidget* parent)
    : QDialog(parent), dm_(dm), relogio_(relogio), dataProgramacao_(dataProgramacao), modo_(modo)
{
    setObjectName(QStringLiteral("FCalcularProgramacao"));
    setWindowTitle(QStringLiteral("Tempo total da Programação"));
    setStyleSheet(QStringLiteral("QDialog { background: black; } QLabel, QGroupBox { color: white; }"));
    auto* l = new QVBoxLayout(this);
    // Each date box is created with its calendar popup on.
    auto data = [this] {
        auto* d = new tavro::app::DateBox(this);
        d->setCalendarPopup(true);
        return d;
    };
    GBCalcular = new QGroupBox(QStringLiteral(" Período: "), this);
    auto* gc = new QGridLayout(GBCalcular);
    MEDataInicial = data();
    MEDataFinal = data();
    LBBlocoInicial = new QListWidget(GBCalcular);
    LBBlocoFinal = new QListWidget(GBCalcular);
    gc->addWidget(new QLabel(QStringLiteral("Do dia"), GBCalcular), 0, 0);
    gc->addWidget(MEDataInicial, 0, 1);
    gc->addWidget(new QLabel(QStringLiteral("Bloco das"), GBCalcular), 0, 2);
    gc->addWidget(LBBlocoInicial, 0, 3);
    gc->addWidget(new QLabel(QStringLiteral("ao dia"), GBCalcular), 1, 0);
    gc->addWidget(MEDataFinal, 1, 1);
    gc->addWidget(new QLabel(QStringLiteral("Bloco das"), GBCalcular), 1, 2);
    gc->addWidget(LBBlocoFinal, 1, 3);
    l->addWidget(GBCalcular);
    GBImprimir = new QGroupBox(QStringLiteral(" Imprimir: "), this);
    auto* gi = new QGridLayout(GBImprimir);
    DTImprimir = data();
    DBLookupListBox1 = new QListWidget(GBImprimir);
    DBLookupListBox2 = new QListWidget(GBImprimir);
    gi->addWidget(new QLabel(QStringLiteral("Data:"), GBImprimir), 0, 0);
    gi->addWidget(DTImprimir, 0, 1);
    gi->addWidget(new QLabel(QStringLiteral("Bloco das"), GBImprimir), 0, 2);
    gi->addWidget(DBLookupListBox1, 0, 3);
    gi->addWidget(new QLabel(QStringLiteral("às"), GBImprimir), 0, 4);
    gi->addWidget(DBLookupListBox2, 0, 5);
    l->addWidget(GBImprimir);
    auto* botoes = new QHBoxLayout;
    SBCalculaProg = new TBtnMetal_old(QStringLiteral("&Calcular"), this);
    BImprimir = new TBtnMetal_old(QStringLiteral("&Imprimir"), this);
    SBFechar = new TBtnMetal_old(QStringLiteral("&Fechar"), this);
    EditResultado = new QLineEdit(QStringLiteral("00:00:00"), this);
    EditResultado->setReadOnly(true);
    botoes->addWidget(new QLabel(QStringLiteral("Resultado: "), this));
    botoes->addWidget(EditResultado);
    for (TBtnMetal_old* b : {SBCalculaProg, BImprimir, SBFechar}) {
        b->setMinimumSize(70, 26);
        botoes->addWidget(b);
    }
    l->addLayout(botoes);
    // Print mode hides the period group and the calculate button, leaving only the print range and
    // the result box.
    if (modo_ == Modo::Impressao) {
        GBCalcular->hide();
        SBCalculaProg->hide();
        resize(399, 230);
    } else {
        resize(399, 246);
    }
    // These connections exist before FormShow runs, which is why FormShow blocks the date signals
    // while it sets the initial dates.
    connect(MEDataInicial, &QDateEdit::dateChanged, this, [this] { MEDataInicialCloseUp(); });
    connect(MEDataFinal, &QDateEdit::dateChanged, this, [this] { MEDataFinalCloseUp(); });
    connect(SBCalculaProg, &QPushButton::clicked, this, &TFCalcularProgramacao::SBCalculaProgClick);
    connect(BImprimir, &QPushButton::clicked, this, &TFCalcularProgramacao::BImprimirClick);
    connect(SBFechar, &QPushButton::clicked, this, &TFCalcularProgramacao::SBFecharClick);
    FormShow();
    // The hook is installed only after FormShow, and it captures this. Q_EmpresaCalcFields reads
    // the report header period through it while the dialog lives.
    dm_.PeriodoProgramacao = [this] { return std::optional(std::pair(MEDataInicial->date(), MEDataFinal->date())); };
}

TFCalcularProgramacao::~TFCalcularProgramacao()
{
    // Clearing the hook keeps the data module from calling a lambda that holds a destroyed dialog.
    dm_.PeriodoProgramacao = nullptr;
}

bool TFCalcularProgramacao::carregaLista(const QDate& dia, QListWidget* lista, QListWidget* gemea)
{
    QStringList nomes;
    // NULL block names are skipped. DISTINCT and ORDER BY give each name once, in text order.
    QSqlQuery q = dm_.DB_Corvel.exec(QStringLiteral("SELECT DISTINCT Break_Break FROM TB_Break WHERE Break_Data=:Data "
                                                    "ORDER BY Break_Break"),
                                     {{QStringLiteral("Data"), QDateTime(dia, QTime(0, 0))}});
    while (q.next())
        if (!q.value(0).isNull())
            nomes << q.value(0).toString();
    // The calculation list and its print twin are always refilled together, so the print range
    // follows the chosen date. An empty day disables both lists instead of leaving stale names.
    for (QListWidget* l : {lista, gemea}) {
        l->clear();
        l->addItems(nomes);
        l->setEnabled(!nomes.isEmpty());
        if (!nomes.isEmpty())
            l->setCurrentRow(0);
    }
    if (nomes.isEmpty())
        tavro::app::messages().info(QStringLiteral("Não há Programação para este dia!"), this);
    return !nomes.isEmpty();
}

void TFCalcularProgramacao::FormShow()
{
    {
        // Without the blockers, each setDate would fire dateChanged and reload both list pairs,
        // possibly showing the "no programming" message twice.
        const QSignalBlocker a(MEDataInicial), b(MEDataFinal);
        MEDataInicial->setDate(dataProgramacao_);
        MEDataFinal->setDate(dataProgramacao_);
        DTImprimir->setDate(dataProgramacao_);
    }
    // The start list holds the programming date's blocks without a second message.
    QSqlQuery q = dm_.DB_Corvel.exec(QStringLiteral("SELECT DISTINCT Break_Break FROM TB_Break WHERE Break_Data=:Data "
                                                    "ORDER BY Break_Break"),
                                     {{QStringLiteral("Data"), QDateTime(dataProgramacao_, QTime(0, 0))}});
    QStringList nomes;
    while (q.next())
        if (!q.value(0).isNull())
            nomes << q.value(0).toString();
    // FormShow is called once from the constructor while these lists are still empty, so it adds
    // items without clearing first.
    for (QListWidget* l : {LBBlocoInicial, DBLookupListBox1}) {
        l->addItems(nomes);
        if (!nomes.isEmpty())
            l->setCurrentRow(0);
    }
    // Only this call can show the "no programming" message, so an empty programming date reports
    // once.
    carregaLista(dataProgramacao_, LBBlocoFinal, DBLookupListBox2);
}

void TFCalcularProgramacao::MEDataInicialCloseUp()
{
    carregaLista(MEDataInicial->date(), LBBlocoInicial, DBLookupListBox1);
}

void TFCalcularProgramacao::MEDataFinalCloseUp()
{
    carregaLista(MEDataFinal->date(), LBBlocoFinal, DBLookupListBox2);
}

void TFCalcularProgramacao::SBCalculaProgClick()
{
    const QDate ini = MEDataInicial->date();
    const QDate fin = MEDataFinal->date();
    // Whole days are loaded, and SomaProgramacao then trims the first and last day by the selected
    // blocks.
    const QList<BlocoProgramado> blocos = BlocosDoPeriodo(dm_.DB_Corvel, ini, fin);
    if (blocos.isEmpty()) {
        tavro::app::messages().info(QStringLiteral("Não há nenhuma programação para este período!"), this);
        return;
    }
    // With nothing selected, an empty name is passed, which excludes that edge day's blocks from
    // the sum.
    auto escolhido = [](QListWidget* l) { return l->currentItem() ? l->currentItem()->text() : QString(); };
    QString erro;
    const auto total = SomaProgramacao(blocos, ini, fin, escolhido(LBBlocoInicial), escolhido(LBBlocoFinal), &erro);
    if (!total) {
        tavro::app::messages().error(erro, this);
        return;
    }
    // Past a day the hours go on ("25:00:00").
    EditResultado->setText(total->toHhMmSs());
}

void TFCalcularProgramacao::BImprimirClick()
{
    auto escolhido = [](QListWidget* l) { return l->currentItem() ? l->currentItem()->text() : QString(); };
    // Any std::exception from building or previewing the report is shown as an error, and the
    // dialog stays open.
    try {
        preview(RelatorioProgramacao(dm_, DTImprimir->date(), escolhido(DBLookupListBox1), escolhido(DBLookupListBox2),
                                     relogio_.now()),
                this);
    } catch (const std::exception& e) {
        tavro::app::messages().error(QString::fromUtf8(e.what()), this);
    }
}
