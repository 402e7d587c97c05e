/*
 * Holds the catalogue's side windows and the helpers they use. The songs-without-audio dialog runs
 * TDM::MusicasSemAudio, shows each hit as it arrives, and can then delete the hits or move them to
 * another drive. The genre dialog lists TB_Genero and writes through GravaGenero and ExcluiGenero,
 * tracking whether a new or an existing genre is being edited. The lyrics helpers build a page
 * address from a configurable site. MontaImpressao turns print options into SQL with bound
 * parameters, RelatorioMusicas lays out the report over that query, and TF_Impressao gathers the
 * options and opens the preview.
 */
#include "catalogues/Musicas/U_Ferramentas.h"

#include "platform/db/Like.h"
#include "platform/app/DateBox.h"
#include "platform/db/CharsetGuard.h"
#include "shared/CabecalhoEmpresa.h"
#include "catalogues/Musicas/U_FrmAutoCadMusica.h"
#include "platform/app/Messages.h"
#include "platform/app/Processes.h"
#include "platform/report/Preview.h"
#include "platform/text/IniFile.h"
#include "shared/U_Funcoes.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTableWidget>
#include <QUrlQuery>
#include <QVBoxLayout>

using tavro::app::messages;

namespace {

// The deletions are asked under a warning with the stop sign, "Não" first.
const tavro::app::BoxLook kAdvertencia{
    .title = QStringLiteral("Advertência!"), .icon = tavro::app::MessageIcon::Stop, .defaultNo = true};

} // namespace

// --- songs without audio -----------------------------------------------------------------

TFrm_SemAudio::TFrm_SemAudio(TDM& dm, QWidget* parent) : QDialog(parent), dm_(dm)
{
    setObjectName(QStringLiteral("Frm_SemAudio"));
    setWindowTitle(QStringLiteral("Músicas sem áudio"));
    auto* raiz = new QVBoxLayout(this);
    // The four columns match the order of the cells written by acrescenta.
    DBGrid2 = new QTableWidget(0, 4, this);
    DBGrid2->setHorizontalHeaderLabels({QStringLiteral("Dispositivo"), QStringLiteral("Música"), QStringLiteral("Intérprete"),
                                        QStringLiteral("Unidade")});
    DBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid2->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid2->verticalHeader()->hide();
    raiz->addWidget(DBGrid2, 1);
    auto* linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Concluído:"), this));
    Progresso = new QProgressBar(this);
    linha->addWidget(Progresso, 1);
    LCont = new QLabel(QStringLiteral("0"), this);
    linha->addWidget(LCont);
    raiz->addLayout(linha);
    auto* botoes = new QHBoxLayout;
    BBuscar = new QPushButton(QStringLiteral("Buscar músicas sem áudio"), this);
    BCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    // Enabled only while a search runs.
    BCancelar->setEnabled(false);
    BExcluirTudo = new QPushButton(QStringLiteral("Excluir tudo"), this);
    BExcluirSelecionada = new QPushButton(QStringLiteral("Excluir selecionada"), this);
    BSair = new QPushButton(QStringLiteral("Sair"), this);
    for (QPushButton* b : {BBuscar, BCancelar, BExcluirTudo, BExcluirSelecionada, BSair})
        botoes->addWidget(b);
    raiz->addLayout(botoes);
    auto* unidade = new QHBoxLayout;
    unidade->addWidget(new QLabel(QStringLiteral("Mudar unidade para:"), this));
    CBDrive = new QComboBox(this);
    CBDrive->addItems(DrivesMusica());
    unidade->addWidget(CBDrive);
    BProcessar = new QPushButton(QStringLiteral("Processar"), this);
    unidade->addWidget(BProcessar);
    raiz->addLayout(unidade);
    connect(BBuscar, &QPushButton::clicked, this, &TFrm_SemAudio::BuscarClick);
    // Sets the flag that the search callback reads, so the scan stops at the next song.
    connect(BCancelar, &QPushButton::clicked, this, [this] {
        Cancelado = true;
        BCancelar->setEnabled(false);
    });
    connect(BExcluirTudo, &QPushButton::clicked, this, &TFrm_SemAudio::ExcluirTudoClick);
    connect(BExcluirSelecionada, &QPushButton::clicked, this, &TFrm_SemAudio::ExcluirSelecionadaClick);
    connect(BProcessar, &QPushButton::clicked, this, &TFrm_SemAudio::ProcessarClick);
    connect(BSair, &QPushButton::clicked, this, &QDialog::accept);
    // Reads the transmission setting again so the search uses the current path rule.
    dm_.AbreConfiguracao();
}

// Appends one result row and makes it current, so the latest hit stays in view.
void TFrm_SemAudio::acrescenta(const Musica& m)
{
    const int linha = DBGrid2->rowCount();
    DBGrid2->insertRow(linha);
    const QString celulas[4] = {m.dispositivo, m.nome, m.interprete, m.drive};
    for (int c = 0; c < 4; ++c)
        DBGrid2->setItem(linha, c, new QTableWidgetItem(celulas[c]));
    DBGrid2->setCurrentCell(linha, 0);
}

// Rebuilds the table from resultado_, so table row i is always resultado_[i];
// ExcluirSelecionadaClick relies on that.
void TFrm_SemAudio::mostra()
{
    DBGrid2->setRowCount(0);
    for (const Musica& m : resultado_)
        acrescenta(m);
}

// Covers the Sair button and closing the window alike; the flag makes the running callback return
// false.
void TFrm_SemAudio::done(int r)
{
    // Closed while a search runs: the search stops there, with no final message.
    Cancelado = true;
    QDialog::done(r);
}

void TFrm_SemAudio::BuscarClick()
{
    // The window lives through the search: a second search, a deletion or a change of drive
    // started from it would work on a result still being built.
    const QList<QPushButton*> parados{BBuscar, BExcluirTudo, BExcluirSelecionada, BProcessar};
    for (QPushButton* b : parados)
        b->setEnabled(false);
    // Runs on every exit, including the early return after a cancel and an exception.
    const auto reabilita = qScopeGuard([&] {
        for (QPushButton* b : parados)
            b->setEnabled(true);
    });
    Cancelado = false;
    BCancelar->setEnabled(true);
    Progresso->setValue(0);
    LCont->setText(QStringLiteral("0"));
    // The table is emptied before the scan, so the callback's row count starts at 0.
    resultado_.clear();
    mostra();
    resultado_ = dm_.MusicasSemAudio([this](int feitos, int total, const QList<Musica>& achadas) {
        Progresso->setMaximum(total);
        Progresso->setValue(feitos);
        // Each song found shows at once, the last one current; the window stays alive every
        // few hundred songs and at every hit.
        const bool novas = achadas.size() > DBGrid2->rowCount();
        // Only the new hits are appended: with 3 rows shown and 5 found, rows 3 and 4 are added.
        for (qsizetype i = DBGrid2->rowCount(); i < achadas.size(); ++i)
            acrescenta(achadas.at(i));
        LCont->setText(QString::number(achadas.size()));
        // Letting events through is what allows the Cancelar click or a close to reach the window
        // during the scan.
        if (novas || feitos % 256 == 0)
            QApplication::processEvents();
        return !Cancelado;
    });
    // Makes the table match the returned list when the callback did not see the final state.
    if (DBGrid2->rowCount() != resultado_.size())
        mostra();
    BCancelar->setEnabled(false);
    // A cancelled or closed search ends without a summary message.
    if (Cancelado)
        return;
    if (resultado_.isEmpty())
        messages().info(QStringLiteral("Não há músicas sem áudio!"), this);
    else
        messages().info(QString::number(resultado_.size()) + QStringLiteral(" músicas não possuem áudio!"), this);
}

void TFrm_SemAudio::ExcluirSelecionadaClick()
{
    const int linha = DBGrid2->currentRow();
    // The current row must also be inside resultado_, because table rows index that list.
    if (resultado_.isEmpty() || linha < 0 || linha >= resultado_.size()) {
        messages().info(QStringLiteral("Nenhuma música foi selecionada."), this);
        return;
    }
    if (!messages().ask(kAdvertencia, QStringLiteral("Deseja realmente excluir esta música?"), this))
        return;
    dm_.ExcluiMusicas({resultado_.at(linha).codigo});
    resultado_.removeAt(linha);
    mostra();
}

void TFrm_SemAudio::ExcluirTudoClick()
{
    if (resultado_.isEmpty()) {
        messages().info(QStringLiteral("É necessário buscar as músicas sem áudio primeiro para depois excluí-las."), this);
        return;
    }
    if (!messages().ask(
            kAdvertencia,
            QStringLiteral("Obs: Verifique se não foi movida a pasta das músicas, ou se não há problema com o "
                           "reconhecimento dos discos antes de efetuar tal operação!\r\rDeseja realmente excluir "
                           "todas as músicas que não possuem áudio?"),
            this))
        return;
    QList<int> codigos;
    for (const Musica& m : resultado_)
        codigos << m.codigo;
    // On failure the list and the table stay as they were; the deletes share one transaction in
    // ExcluiMusicas.
    int n = 0;
    try {
        n = dm_.ExcluiMusicas(codigos);
    } catch (const std::exception& e) {
        messages().error(QString::fromUtf8(e.what()), this);
        return;
    }
    resultado_.clear();
    mostra();
    Progresso->setValue(Progresso->maximum());
    LCont->setText(QString::number(n));
    if (n == 0)
        messages().info(QStringLiteral("Não houve músicas excluídas!"), this);
    else
        messages().info(QString::number(n) + QStringLiteral(" músicas foram excluídas com êxito!"), this);
}

void TFrm_SemAudio::ProcessarClick()
{
    if (resultado_.isEmpty()) {
        messages().info(QStringLiteral("É necessário buscar as músicas sem áudio primeiro para depois alterar a unidade delas."), this);
        return;
    }
    // The choices come from DrivesMusica, so AlteraDrive accepts the chosen drive.
    const QString drive = CBDrive->currentText();
    if (!messages().ask({.title = QStringLiteral("Confirmar"), .icon = tavro::app::MessageIcon::Question},
                        QStringLiteral("Todas as músicas sem áudio serão alteradas para a pasta \"Musicas\" da unidade \"")
                            + drive + QStringLiteral("\"\r\r Deseja realmente alterar?"),
                        this))
        return;
    QList<int> codigos;
    for (const Musica& m : resultado_)
        codigos << m.codigo;
    int n = 0;
    try {
        n = dm_.AlteraDrive(codigos, drive);
    } catch (const std::exception& e) {
        messages().error(QString::fromUtf8(e.what()), this);
        return;
    }
    // The drive shown is updated without a new scan.
    for (Musica& m : resultado_)
        m.drive = drive;
    mostra();
    if (n == 0)
        messages().info(QStringLiteral("Não houve músicas alteradas!"), this);
    else
        messages().info(QString::number(n) + QStringLiteral(" músicas foram alteradas com êxito!"), this);
}

// --- genre register ----------------------------------------------------------------------

TFrm_Genero::TFrm_Genero(TDM& dm, QWidget* parent) : QDialog(parent), dm_(dm)
{
    setObjectName(QStringLiteral("Frm_Genero"));
    setWindowTitle(QStringLiteral("Cadastro de Gênero Musical"));
    auto* raiz = new QVBoxLayout(this);
    Grade = new QListWidget(this);
    raiz->addWidget(Grade, 1);
    auto* form = new QFormLayout;
    DBNome = new QLineEdit(this);
    // The name is limited to 45 characters as typed.
    DBNome->setMaxLength(45);
    DBNome->setEnabled(false);
    tavro::db::guardStorableText(DBNome);
    form->addRow(QStringLiteral("Gênero Musical:"), DBNome);
    raiz->addLayout(form);
    auto* botoes = new QHBoxLayout;
    BNovo = new QPushButton(QStringLiteral("&Novo"), this);
    BGravar = new QPushButton(QStringLiteral("&Gravar"), this);
    BCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    BExcluir = new QPushButton(QStringLiteral("&Excluir"), this);
    BAlterar = new QPushButton(QStringLiteral("&Alterar"), this);
    BFechar = new QPushButton(QStringLiteral("Fechar"), this);
    for (QPushButton* b : {BNovo, BGravar, BCancelar, BExcluir, BAlterar, BFechar})
        botoes->addWidget(b);
    raiz->addLayout(botoes);
    connect(BNovo, &QPushButton::clicked, this, &TFrm_Genero::NovoClick);
    connect(BAlterar, &QPushButton::clicked, this, &TFrm_Genero::AlterarClick);
    connect(BGravar, &QPushButton::clicked, this, &TFrm_Genero::GravarClick);
    connect(BExcluir, &QPushButton::clicked, this, &TFrm_Genero::ExcluirClick);
    // editando_ -1 means no edit. The reload puts the selection back, which refills the name box
    // from the list.
    connect(BCancelar, &QPushButton::clicked, this, [this] {
        editando_ = -1;
        DBNome->setEnabled(false);
        recarrega();
    });
    connect(BFechar, &QPushButton::clicked, this, &QDialog::accept);
    // While editing (editando_ ≥ 0), moving through the list does not overwrite the name being
    // typed.
    connect(Grade, &QListWidget::currentRowChanged, this, [this] {
        if (editando_ < 0 && Grade->currentItem())
            DBNome->setText(Grade->currentItem()->text());
    });
    // textEdited fires only for user edits and not for setText, so upper-casing here does not call
    // itself again.
    connect(DBNome, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t != t.toUpper())
            DBNome->setText(t.toUpper());
    });
    recarrega();
}

void TFrm_Genero::recarrega()
{
    // Keeps the row position, not the code, and clamps it: row 7 with 5 items becomes row 4, and
    // no selection becomes row 0.
    const int linha = std::max(0, Grade->currentRow());
    Grade->clear();
    QSqlQuery q = dm_.db().exec(QStringLiteral("Select GEN_CODIGO, GEN_NOME From TB_Genero Order by Gen_Nome"));
    while (q.next()) {
        auto* item = new QListWidgetItem(q.value(1).toString(), Grade);
        // The genre code rides on each item under Qt::UserRole.
        item->setData(Qt::UserRole, q.value(0));
    }
    if (Grade->count() > 0)
        Grade->setCurrentRow(std::min(linha, Grade->count() - 1));
}

int TFrm_Genero::codigoAtual() const
{
    // 0 with no item; AlterarClick would then set editando_ to 0, which GravaGenero treats as a
    // new genre.
    return Grade->currentItem() ? Grade->currentItem()->data(Qt::UserRole).toInt() : 0;
}

// editando_ states: -1 no edit, 0 a new genre, above 0 the code being renamed.
void TFrm_Genero::NovoClick()
{
    editando_ = 0;
    DBNome->clear();
    DBNome->setEnabled(true);
    DBNome->setFocus();
}

void TFrm_Genero::AlterarClick()
{
    if (DBNome->text().trimmed().isEmpty()) {
        messages().warning(QStringLiteral("É necessário informar o Gênero Musical!"), this);
        return;
    }
    // CodigoTodos gives -1 when the row is missing, so in that case nothing is blocked here.
    if (codigoAtual() == dm_.CodigoTodos()) {
        messages().warning(QStringLiteral("Este registro não pode ser alterado!"), this);
        return;
    }
    editando_ = codigoAtual();
    DBNome->setEnabled(true);
    DBNome->setFocus();
}

void TFrm_Genero::GravarClick()
{
    if (editando_ < 0)
        return;
    // GravaGenero shows its own warnings; whatever the result, the edit ends and the list is
    // reloaded.
    const TDM::ResultadoGenero r = dm_.GravaGenero(editando_, DBNome->text());
    editando_ = -1;
    DBNome->setEnabled(false);
    recarrega();
    if (r == TDM::ResultadoGenero::Gravado)
        for (int i = 0; i < Grade->count(); ++i)
            if (Grade->item(i)->text() == DBNome->text().trimmed().toUpper())
                Grade->setCurrentRow(i);
}

void TFrm_Genero::ExcluirClick()
{
    if (!Grade->currentItem())
        return;
    // The row that stands for every genre is refused before the question about its songs.
    if (codigoAtual() == dm_.CodigoTodos()) {
        messages().warning(QStringLiteral("Este registro não pode ser excluído!"), this);
        return;
    }
    if (!messages().ask(kAdvertencia,
                        QStringLiteral("Todas as músicas deste Gênero serão alteradas para o Gênero "
                                       "<TODOS>!\r\rDeseja realmente excluir este Gênero Musical?"),
                        this))
        return;
    if (!dm_.ExcluiGenero(codigoAtual())) {
        messages().warning(QStringLiteral("Este registro não pode ser excluído!"), this);
        return;
    }
    recarrega();
}

// --- lyrics page ---------------------------------------------------------------------------

QString EnderecoLetra(const QString& site, const QString& interprete, const QString& nome)
{
    // Spaces become hyphens after RetiraAcentos runs: "Ana Maria" becomes "Ana-Maria", which is
    // then percent-encoded.
    auto chave = [](const QString& t) { return RetiraAcentos(t).replace(QLatin1Char(' '), QLatin1Char('-')); };
    QUrl url(site.trimmed());
    // Any path in the configured site is replaced by /letra.asp.
    url.setPath(QStringLiteral("/letra.asp"));
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("interprete"), QString::fromLatin1(QUrl::toPercentEncoding(chave(interprete))));
    q.addQueryItem(QStringLiteral("musica"), QString::fromLatin1(QUrl::toPercentEncoding(chave(nome))));
    // The query is already encoded, and StrictMode sets it without decoding or encoding it again.
    url.setQuery(q.query(QUrl::FullyEncoded), QUrl::StrictMode);
    return url.toString(QUrl::FullyEncoded);
}

QString SiteLetras(const QString& pastaPrograma)
{
    // Read from the program folder's Tavro.ini, section Letras, key Site, with a built-in default.
    return tavro::text::IniFile::load(QDir(pastaPrograma).filePath(QStringLiteral("Tavro.ini")))
        .value(QStringLiteral("Letras"), QStringLiteral("Site"), QStringLiteral("https://www.letras.mus.br"));
}

void AbreLetraMusica(TDM& dm, const QString& interprete, const QString& nome)
{
    const QString endereco = EnderecoLetra(SiteLetras(dm.pastaPrograma()), interprete, nome);
    // When the address cannot be opened, the user gets it in the warning.
    if (!tavro::app::openUrl(endereco))
        messages().warning(QStringLiteral("Não foi possível abrir a página da letra: ") + endereco);
}

// --- print options -------------------------------------------------------------------------

ConsultaImpressao MontaImpressao(const OpcoesImpressao& op)
{
    // The appended filters are placed after each branch's WHERE line, so filtros must run after
    // that line. An empty interpreter or category, or a negative genre, adds nothing.
    ConsultaImpressao c;
    QStringList sql;
    auto filtros = [&] {
        if (!op.interprete.isEmpty()) {
            sql << QStringLiteral("and Mus.Mus_Interprete = :FI");
            c.params.insert(QStringLiteral("FI"), op.interprete);
        }
        if (op.genero >= 0) {
            sql << QStringLiteral("and Mus.Gen_Codigo = :FG");
            c.params.insert(QStringLiteral("FG"), op.genero);
        }
        if (!op.categoria.isEmpty()) {
            sql << QStringLiteral("and Mus.Mus_Categoria = :FC");
            c.params.insert(QStringLiteral("FC"), op.categoria);
        }
    };
    switch (op.tipo) {
    case OpcoesImpressao::Classificado: {
        static const QStringList titulos{QStringLiteral("RELATÓRIO DE MÚSICAS - INTÉRPRETE"),
                                         QStringLiteral("RELATÓRIO DE MÚSICAS - GÊNERO"),
                                         QStringLiteral("RELATÓRIO DE MÚSICAS - CATEGORIA")};
        static const QStringList grupos{QStringLiteral("Mus.Mus_Interprete"), QStringLiteral("Gen.Gen_Nome"),
                                        QStringLiteral("Mus.Mus_Categoria")};
        // Out-of-range choices are clamped: 7 picks the category report and -1 picks the
        // interpreter one.
        const int k = std::clamp(op.classificarPor, 0, 2);
        c.titulo = titulos.at(k);
        c.agrupado = true;
        // Every song counts once; the genre join is outer so a song without a genre still prints.
        sql << QStringLiteral("SELECT Mus.Mus_NomeCompleto, Mus.Mus_Dispositivo, Mus.Mus_Nome, Mus.Mus_Interprete, ")
                   + grupos.at(k) + QStringLiteral(" as Mus_Filtro, 1 AS TOTAL From TB_Musicas Mus "
                                                   "LEFT JOIN TB_Genero Gen ON Gen.Gen_Codigo = Mus.Gen_Codigo")
            << QStringLiteral("Where Mus.Mus_Codigo > 0 and UPPER(Mus.Mus_NomeCompleto) LIKE %1 ESCAPE '\\'").arg(tavro::db::likeParameter(QStringLiteral("T")));
        c.params.insert(QStringLiteral("T"), tavro::db::likeContains(op.busca.texto.toUpper()));
        if (op.busca.categoria != QLatin1String("TODAS")) {
            sql << QStringLiteral("and Mus.Mus_Categoria = :C");
            c.params.insert(QStringLiteral("C"), op.busca.categoria);
        }
        if (op.busca.genero >= 0) {
            sql << QStringLiteral("and Mus.Gen_Codigo = :G");
            c.params.insert(QStringLiteral("G"), op.busca.genero);
        }
        filtros();
        // Ordered by the group column, so each group prints together.
        sql << QStringLiteral("ORDER BY 5, 1");
        break;
    }
    case OpcoesImpressao::MaisTocadas:
        c.titulo = QStringLiteral("RELATÓRIO DAS ") + QString::number(op.quantidade) + QStringLiteral(" MÚSICAS MAIS TOCADAS");
        c.mostraTotal = true;
        // FIRST(:QTD) limits the rows to the chosen count. The inner joins leave out songs with no
        // play in the period or no genre, and COUNT counts the plays in TB_Ecad.
        sql << QStringLiteral("SELECT FIRST(:QTD) Mus.Mus_Dispositivo, Mus.Mus_Nome, Mus.Mus_Interprete, Mus.Mus_NomeCompleto, "
                              "Gen.Gen_Nome as Mus_Filtro, COUNT(Mus.MUS_NOME) AS TOTAL  FROM TB_Musicas Mus, TB_Genero Gen, TB_Ecad Eca")
            << QStringLiteral("WHERE Gen.Gen_Codigo = Mus.Gen_Codigo and Eca.Eca_DATA >= :DATAINICIO AND Eca.Eca_DATA <= :DATAFIM "
                              "and Mus.Mus_Codigo = Eca.Mus_Codigo");
        c.params.insert(QStringLiteral("QTD"), op.quantidade);
        // The start is at 00:00:00 and the end at 23:59:59, so both days count in full.
        c.params.insert(QStringLiteral("DATAINICIO"), QDateTime(op.inicio, QTime(0, 0, 0)));
        c.params.insert(QStringLiteral("DATAFIM"), QDateTime(op.fim, QTime(23, 59, 59)));
        filtros();
        // Grouped by the five song columns and sorted by play count, most played first.
        sql << QStringLiteral("GROUP by 1, 2, 3, 4, 5") << QStringLiteral("ORDER BY 6 DESC");
        break;
    case OpcoesImpressao::Geral:
        c.titulo = QStringLiteral("RELATÓRIO DE MÚSICAS - GERAL");
        // The inner join with TB_Genero leaves out songs without a genre; the song code fills the
        // TOTAL column.
        sql << QStringLiteral("SELECT Mus.Mus_Dispositivo, Mus.Mus_Nome, Mus.Mus_Interprete, Mus.Mus_NomeCompleto, "
                              "Gen.Gen_Nome as Mus_Filtro, Mus.Mus_Codigo as Total FROM TB_Musicas Mus, TB_Genero Gen")
            << QStringLiteral("WHERE Mus.Gen_Codigo = Gen.Gen_Codigo");
        if (op.acimaDe) {
            sql << QStringLiteral("and Mus.MUS_DISPOSITIVO > :ACIMA");
            c.params.insert(QStringLiteral("ACIMA"), CodigoMusica(op.dispositivoMinimo));
        }
        filtros();
        // Without the minimum-code option this query has no ORDER BY.
        if (op.acimaDe)
            sql << QStringLiteral("ORDER BY Mus.MUS_DISPOSITIVO");
        break;
    }
    c.sql = sql.join(QLatin1Char('\n'));
    return c;
}

tavro::report::Report RelatorioMusicas(TDM& dm, const OpcoesImpressao& op, const QDateTime& agora)
{
    using namespace tavro::report;
    const ConsultaImpressao c = MontaImpressao(op);
    Report r;
    r.layout.name = QStringLiteral("RP_Musicas");
    r.layout.caption = c.titulo;
    r.layout.title = BandaTitulo(c.titulo);
    // The catalogue's lists cover no period.
    r.layout.title.items.erase(std::remove_if(r.layout.title.items.begin(), r.layout.title.items.end(),
                                              [](const Item& i) { return i.rect.top() == 36 && i.rect.left() == 0; }),
                               r.layout.title.items.end());
    r.layout.pageHeader.height = 7;
    r.layout.pageHeader.items << label(QRectF(0, 0, 20, 6), QStringLiteral("Faixa"), 9, true)
                              << label(QRectF(22, 0, 80, 6), QStringLiteral("Música"), 9, true)
                              << label(QRectF(104, 0, 70, 6), QStringLiteral("Intérprete"), 9, true) << line(0, 6.5, 190);
    // Only the most-played report sets mostraTotal, so only it prints the count column.
    if (c.mostraTotal)
        r.layout.pageHeader.items << label(QRectF(176, 0, 14, 6), QStringLiteral("Qtd."), 9, true, Qt::AlignRight | Qt::AlignVCenter);
    r.layout.detail.height = 5;
    r.layout.detail.items << field(QRectF(0, 0, 20, 5), QStringLiteral("MUS_DISPOSITIVO"), 8)
                          << field(QRectF(22, 0, 80, 5), QStringLiteral("MUS_NOME"), 8)
                          << field(QRectF(104, 0, 70, 5), QStringLiteral("MUS_INTERPRETE"), 8);
    if (c.mostraTotal)
        r.layout.detail.items << field(QRectF(176, 0, 14, 5), QStringLiteral("TOTAL"), 8, false, Qt::AlignRight | Qt::AlignVCenter);
    // Only the classified report is grouped; each group footer counts that group's rows.
    if (c.agrupado) {
        Group g;
        g.keyFields = {QStringLiteral("MUS_FILTRO")};
        g.header.height = 7;
        g.header.items << field(QRectF(0, 1, 190, 6), QStringLiteral("MUS_FILTRO"), 10, true);
        g.footer.height = 6;
        g.footer.items << computed(QRectF(120, 0, 70, 5), [](const Context& k) {
            return QStringLiteral("Total: ") + QString::number(k.groupCount(0));
        }, 9, true, Qt::AlignRight | Qt::AlignVCenter);
        r.layout.groups << g;
    }
    r.layout.pageFooter = RodapePagina();
    // The CSV carries what the list prints: the group's name when it is grouped, the count
    // when it shows one.
    r.layout.csv << csvField(QStringLiteral("Faixa"), QStringLiteral("MUS_DISPOSITIVO"))
                 << csvField(QStringLiteral("Música"), QStringLiteral("MUS_NOME"))
                 << csvField(QStringLiteral("Intérprete"), QStringLiteral("MUS_INTERPRETE"));
    if (c.mostraTotal)
        r.layout.csv << csvField(QStringLiteral("Qtd."), QStringLiteral("TOTAL"));
    if (c.agrupado)
        r.layout.csv << csvField(QStringLiteral("Filtro"), QStringLiteral("MUS_FILTRO"));
    tavro::db::Database* db = &dm.db();
    // The lambda copies the query and the database pointer, so the report can run the query later;
    // the data module must outlive the report.
    r.rows = [db, c] { return std::make_unique<QueryRows>(*db, c.sql, c.params); };
    // The company data is read with today's date as both ends of the period.
    r.values = LeEmpresa(dm.db(), agora.date(), agora.date());
    r.printedAt = agora;
    r.resolveImage = ResolveLogo(dm.pastaPrograma());
    return r;
}

TF_Impressao::TF_Impressao(TDM& dm, QWidget* parent) : QDialog(parent), dm_(dm)
{
    setObjectName(QStringLiteral("F_Impressao"));
    setWindowTitle(QStringLiteral("Opções de Impressão"));
    auto* raiz = new QVBoxLayout(this);
    auto* classificar = new QHBoxLayout;
    classificar->addWidget(new QLabel(QStringLiteral("Classificar por: "), this));
    const QStringList itens{QStringLiteral("Intérprete"), QStringLiteral("Gênero"), QStringLiteral("Categoria")};
    for (int i = 0; i < 3; ++i) {
        RGClassificar[i] = new QRadioButton(itens.at(i), this);
        classificar->addWidget(RGClassificar[i]);
    }
    // With these defaults, a plain Continuar gives the general report.
    RGClassificar[0]->setChecked(true);
    raiz->addLayout(classificar);
    CBNaoClassificar = new QCheckBox(QStringLiteral("Não Classificar"), this);
    CBNaoClassificar->setChecked(true);
    raiz->addWidget(CBNaoClassificar);
    auto* acima = new QHBoxLayout;
    CBAcima = new QCheckBox(QStringLiteral("Somente dispostivos acima de:"), this);
    SEAcima = new QSpinBox(this);
    SEAcima->setRange(0, 32500);
    acima->addWidget(CBAcima);
    acima->addWidget(SEAcima);
    raiz->addLayout(acima);
    auto* tocadas = new QHBoxLayout;
    CBTocadas = new QCheckBox(QStringLiteral("Músicas + tocadas:"), this);
    SEQtd = new QSpinBox(this);
    SEQtd->setRange(0, 32500);
    // Dates come from the data module's clock, so a test can fix them.
    const QDate hoje = dm.agora().date();
    DEInicio = new tavro::app::DateBox(hoje, this);
    DEFim = new tavro::app::DateBox(hoje, this);
    tocadas->addWidget(CBTocadas);
    tocadas->addWidget(SEQtd);
    tocadas->addWidget(new QLabel(QStringLiteral("Período:"), this));
    tocadas->addWidget(DEInicio);
    tocadas->addWidget(new QLabel(QStringLiteral("a"), this));
    tocadas->addWidget(DEFim);
    raiz->addLayout(tocadas);
    auto* filtro = new QFormLayout;
    CBInterprete = new QComboBox(this);
    CBGenero = new QComboBox(this);
    CBCategoria = new QComboBox(this);
    // The empty entry means no interpreter filter.
    CBInterprete->addItem(QString());
    QSqlQuery qi = dm.db().exec(QStringLiteral("Select Mus_Interprete from tb_musicas Group by Mus_Interprete"));
    while (qi.next())
        if (!qi.value(0).toString().isEmpty())
            CBInterprete->addItem(qi.value(0).toString());
    // The empty entry carries -1, meaning no genre filter.
    CBGenero->addItem(QString(), -1);
    QSqlQuery qg = dm.db().exec(QStringLiteral("Select GEN_CODIGO, GEN_NOME from TB_Genero Order by Gen_Nome"));
    while (qg.next())
        CBGenero->addItem(qg.value(1).toString(), qg.value(0));
    // No "TODAS" here; the empty entry means no category filter.
    CBCategoria->addItems({QString(), QStringLiteral("FLASH BACK"), QStringLiteral("MIDI BACK"), QStringLiteral("NOVA")});
    filtro->addRow(QStringLiteral("Intérprete: "), CBInterprete);
    filtro->addRow(QStringLiteral("Gênero:"), CBGenero);
    filtro->addRow(QStringLiteral("Categoria:"), CBCategoria);
    raiz->addWidget(new QLabel(QStringLiteral("Filtrar por: "), this));
    raiz->addLayout(filtro);
    auto* continuar = new QPushButton(QStringLiteral("Continuar"), this);
    raiz->addWidget(continuar);
    connect(continuar, &QPushButton::clicked, this, &TF_Impressao::ContinuarClick);
    for (QCheckBox* c : {CBNaoClassificar, CBAcima, CBTocadas})
        connect(c, &QCheckBox::clicked, this, &TF_Impressao::habilita);
    habilita();
}

// Minimum code and most played exclude each other, and both need Não Classificar ticked: ticking
// Acima disables Tocadas, and the other way round.
void TF_Impressao::habilita()
{
    const bool nao = CBNaoClassificar->isChecked();
    for (QRadioButton* r : RGClassificar)
        r->setEnabled(!nao);
    CBAcima->setEnabled(nao && !CBTocadas->isChecked());
    CBTocadas->setEnabled(nao && !CBAcima->isChecked());
    SEAcima->setEnabled(CBAcima->isEnabled() && CBAcima->isChecked());
    SEQtd->setEnabled(CBTocadas->isEnabled() && CBTocadas->isChecked());
    DEInicio->setEnabled(SEQtd->isEnabled());
    DEFim->setEnabled(SEQtd->isEnabled());
}

OpcoesImpressao TF_Impressao::opcoes() const
{
    OpcoesImpressao op;
    // Unticking Não Classificar gives the classified report, limited by the main window's current
    // search. Otherwise, Tocadas ticked gives the most-played report, and with neither the report
    // type keeps its default.
    if (!CBNaoClassificar->isChecked()) {
        op.tipo = OpcoesImpressao::Classificado;
        for (int i = 0; i < 3; ++i)
            if (RGClassificar[i]->isChecked())
                op.classificarPor = i;
        op.busca = dm_.buscaAtual();
    } else if (CBTocadas->isChecked()) {
        op.tipo = OpcoesImpressao::MaisTocadas;
    }
    // The minimum code applies only to the general report.
    op.acimaDe = op.tipo == OpcoesImpressao::Geral && CBAcima->isChecked();
    op.dispositivoMinimo = SEAcima->value();
    op.quantidade = SEQtd->value();
    op.inicio = DEInicio->date();
    op.fim = DEFim->date();
    op.interprete = CBInterprete->currentText();
    const int g = CBGenero->currentData().toInt();
    op.genero = CBGenero->currentText() == QLatin1String("<TODOS>") ? -1 : g;
    op.categoria = CBCategoria->currentText();
    return op;
}

void TF_Impressao::ContinuarClick()
{
    try {
        // An error while building or previewing shows a message and keeps the dialog open; it
        // closes only on success.
        tavro::report::preview(RelatorioMusicas(dm_, opcoes(), dm_.agora()), this);
    } catch (const std::exception& e) {
        messages().error(QString::fromUtf8(e.what()), this);
        return;
    }
    accept();
}
