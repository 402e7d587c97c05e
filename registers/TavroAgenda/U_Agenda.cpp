/*
 * Edits the station's contacts in TB_AGENDA. The constructor builds the editing fields and binds
 * each one to a column of Q_Agenda, then lays out the fields, the base form's buttons and a
 * read-only search grid. FormCreate connects DB_Agenda before the window is shown, because the
 * first show opens Q_Agenda on that connection. Each keystroke in the search box, and each change
 * of search column, rebuilds Q_Agenda's SQL and reopens it. Before that, any pending edit is
 * saved, discarded or kept. Posts and deletes are applied at once through the cached updates, and
 * the print button previews the rows listed at that moment.
 */
#include "registers/TavroAgenda/U_Agenda.h"

#include "platform/db/Like.h"
#include "platform/app/Messages.h"
#include "platform/db/Bootstrap.h"
#include "platform/db/FieldLink.h"
#include "platform/report/Preview.h"
#include "shared/DBGridCorvel.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Brazilian state abbreviations in alphabetical order, which DBUF offers after its empty item.
const QStringList& Estados()
{
    static const QStringList uf = {
        QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AM"), QStringLiteral("AP"), QStringLiteral("BA"),
        QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"), QStringLiteral("GO"), QStringLiteral("MA"),
        QStringLiteral("MG"), QStringLiteral("MS"), QStringLiteral("MT"), QStringLiteral("PA"), QStringLiteral("PB"),
        QStringLiteral("PE"), QStringLiteral("PI"), QStringLiteral("PR"), QStringLiteral("RJ"), QStringLiteral("RN"),
        QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("RS"), QStringLiteral("SC"), QStringLiteral("SE"),
        QStringLiteral("SP"), QStringLiteral("TO")};
    return uf;
}

// The columns "Localizar por:" searches, in the order of its buttons: only these reach the SQL.
const QStringList& ColunasBusca()
{
    // Indexes 0 to 3 match the button ids of RGLocalizar, and EdPesquisaChange clamps the checked
    // id into this range.
    static const QStringList c = {QStringLiteral("AGE_NOME"), QStringLiteral("AGE_CIDADE"), QStringLiteral("AGE_TELEFONE"),
                                  QStringLiteral("AGE_CELULAR")};
    return c;
}

// Builds a combo with an empty item followed by 1 to `ate`. With ate 12 it has 13 items, and index
// 0 stands for no value.
QComboBox* Numeros(QWidget* pai, int ate)
{
    auto* c = new QComboBox(pai);
    c->addItem(QString());
    for (int i = 1; i <= ate; ++i)
        c->addItem(QString::number(i));
    return c;
}

} // namespace

TFrmAgenda::TFrmAgenda(const QString& pastaPrograma, QWidget* parent)
    : TFrmBaseFilha(parent), DB_Agenda(QStringLiteral("DB_Agenda")), Q_Agenda(DB_Agenda, QStringLiteral("Q_Agenda")),
      pasta_(pastaPrograma), mapa_(pastaPrograma)
{
    setObjectName(QStringLiteral("FrmAgenda"));
    setWindowTitle(QStringLiteral("Agenda"));
    setFixedSize(602, 477);

    // Every contact, ordered by name. EdPesquisaChange restores this same SQL when the search box
    // is emptied.
    Q_Agenda.setSql(QStringList{QStringLiteral("SELECT * FROM TB_AGENDA"), QStringLiteral("ORDER BY AGE_NOME")});
    // Changes stay in the dataset's cache until applyUpdates is called; the afterPost and
    // afterDelete connections below call it.
    Q_Agenda.setCachedUpdates(true);
    Q_Agenda.setUpdateTable(QStringLiteral("TB_AGENDA"), {QStringLiteral("AGE_CODIGO")});
    // A new row takes its AGE_CODIGO from the generator GEN_AGENDA, and updates find their row by
    // that key.
    Q_Agenda.setGeneratorField(QStringLiteral("AGE_CODIGO"), QStringLiteral("GEN_AGENDA"));
    // A contact without a name cannot be kept (the column requires one).
    Q_Agenda.beforePost = [](tavro::db::Dataset& ds) {
        // A name made only of spaces counts as empty. The throw stops the post, and Executa shows
        // the message.
        if (ds.asString(QStringLiteral("AGE_NOME")).trimmed().isEmpty())
            throw tavro::db::DatabaseError(QStringLiteral("Informe o nome."));
    };
    // Q_AgendaAfterPost: each change is applied and committed at once.
    connect(&Q_Agenda, &tavro::db::Dataset::afterPost, this, [this] { Q_Agenda.applyUpdates(); });
    // A delete is applied the same way, so a removed contact leaves the table at once.
    connect(&Q_Agenda, &tavro::db::Dataset::afterDelete, this, [this] { Q_Agenda.applyUpdates(); });

    // Each edit is a child of PFundo, which DataSource1StateChange enables only while a record is
    // in Edit or Insert.
    auto edita = [this](const char* nome) {
        auto* e = new QLineEdit(PFundo);
        e->setObjectName(QLatin1String(nome));
        return e;
    };
    DBNome = edita("DBNome");
    DBEndereco = edita("DBEndereco");
    DBBairro = edita("DBBairro");
    DBCidade = edita("DBCidade");
    DBUF = new QComboBox(PFundo);
    DBUF->setObjectName(QStringLiteral("DBUF"));
    // The empty first item lets a contact have no state.
    DBUF->addItem(QString());
    DBUF->addItems(Estados());
    DBCEP = edita("DBCEP");
    DBFone = edita("DBFone");
    DBEmail = edita("DBEmail");
    DBCelular = edita("DBCelular");
    DBFax = edita("DBFax");
    DBSite = edita("DBSite");
    DBMSN = edita("DBMSN");
    DBSkype = edita("DBSkype");
    // The birthday's day and month choices, each with a leading empty item for no value.
    DBDia = Numeros(PFundo, 31);
    DBDia->setObjectName(QStringLiteral("DBDia"));
    DBMes = Numeros(PFundo, 12);
    DBMes->setObjectName(QStringLiteral("DBMes"));
    DBMemo1 = new QPlainTextEdit(PFundo);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    // The form filters the memo's events so that leaving the notes can ask to save (see
    // eventFilter).
    DBMemo1->installEventFilter(this);
    // Three lines of notes in sight (it scrolls): the rest of the height is the search grid's.
    DBMemo1->setFixedHeight(DBMemo1->fontMetrics().lineSpacing() * 3 + 2 * DBMemo1->frameWidth() + 8);

    // The widths of the columns: what is typed always fits.
    const struct { QLineEdit* e; const char* campo; int largura; } ligacoes[] = {
        {DBNome, "AGE_NOME", 45},     {DBEndereco, "AGE_ENDERECO", 45}, {DBBairro, "AGE_BAIRRO", 20},
        {DBCidade, "AGE_CIDADE", 45}, {DBCEP, "AGE_CEP", 10},           {DBFone, "AGE_TELEFONE", 20},
        {DBEmail, "AGE_EMAIL", 45},   {DBCelular, "AGE_CELULAR", 20},   {DBFax, "AGE_FAX", 20},
        {DBSite, "AGE_WEB", 45},      {DBMSN, "AGE_MSN", 45},           {DBSkype, "AGE_SKYPE", 45}};
    // Each edit is bound to its column, with the width from the table above as its limit. UF,
    // birthday and notes are bound without one.
    for (const auto& l : ligacoes)
        tavro::db::bindField(Q_Agenda, QLatin1String(l.campo), l.e, l.largura);
    tavro::db::bindField(Q_Agenda, QStringLiteral("AGE_UF"), DBUF);
    tavro::db::bindField(Q_Agenda, QStringLiteral("AGE_DIAANIVERSARIO"), DBDia);
    tavro::db::bindField(Q_Agenda, QStringLiteral("AGE_MESANIVERSARIO"), DBMes);
    tavro::db::bindField(Q_Agenda, QStringLiteral("AGE_OBS"), DBMemo1);

    // The fixed 602 x 477 window holds the fields, the buttons and the search: the fields take
    // no more height than their boxes, so the search grid keeps its rows.
    auto* campos = new QGridLayout(PFundo);
    campos->setContentsMargins(2, 2, 2, 2);
    campos->setVerticalSpacing(2);
    auto rotulo = [this](const QString& t) { return new QLabel(t, PFundo); };
    // The grid has four columns: labels in 0 and 2, fields in 1 and 3. Name, address and notes
    // span columns 1 to 3.
    campos->addWidget(rotulo(QStringLiteral("Nome:")), 0, 0);
    campos->addWidget(DBNome, 0, 1, 1, 3);
    campos->addWidget(rotulo(QStringLiteral("Endereço:")), 1, 0);
    campos->addWidget(DBEndereco, 1, 1, 1, 3);
    campos->addWidget(rotulo(QStringLiteral("Bairro:")), 2, 0);
    campos->addWidget(DBBairro, 2, 1);
    campos->addWidget(rotulo(QStringLiteral("Cidade:")), 2, 2);
    campos->addWidget(DBCidade, 2, 3);
    campos->addWidget(rotulo(QStringLiteral("UF:")), 3, 0);
    campos->addWidget(DBUF, 3, 1);
    campos->addWidget(rotulo(QStringLiteral("CEP:")), 3, 2);
    campos->addWidget(DBCEP, 3, 3);
    campos->addWidget(rotulo(QStringLiteral("Fone:")), 4, 0);
    campos->addWidget(DBFone, 4, 1);
    campos->addWidget(rotulo(QStringLiteral("E-Mail:")), 4, 2);
    campos->addWidget(DBEmail, 4, 3);
    campos->addWidget(rotulo(QStringLiteral("Celular:")), 5, 0);
    campos->addWidget(DBCelular, 5, 1);
    campos->addWidget(rotulo(QStringLiteral("Fax: ")), 5, 2);
    campos->addWidget(DBFax, 5, 3);
    campos->addWidget(rotulo(QStringLiteral("Site:")), 6, 0);
    campos->addWidget(DBSite, 6, 1);
    campos->addWidget(rotulo(QStringLiteral("MSN:")), 6, 2);
    campos->addWidget(DBMSN, 6, 3);
    campos->addWidget(rotulo(QStringLiteral("Skype:")), 7, 0);
    campos->addWidget(DBSkype, 7, 1);
    auto* aniversario = new QGroupBox(QStringLiteral("Aniversário"), PFundo);
    auto* aniv = new QHBoxLayout(aniversario);
    aniv->setContentsMargins(4, 0, 4, 2);
    aniv->addWidget(new QLabel(QStringLiteral("Dia:"), aniversario));
    aniv->addWidget(DBDia);
    aniv->addWidget(new QLabel(QStringLiteral("Mês:"), aniversario));
    aniv->addWidget(DBMes);
    // The birthday box takes the right half of row 7, beside Skype.
    campos->addWidget(aniversario, 7, 2, 1, 2);
    campos->addWidget(rotulo(QStringLiteral("Observação:")), 8, 0);
    campos->addWidget(DBMemo1, 8, 1, 1, 3);

    DBGrid1 = new TDBGridCorvel(PBusca);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    modelo_ = new tavro::db::DatasetModel(Q_Agenda, this);
    // The grid shows only name, phone and mobile.
    modelo_->setColumns({QStringLiteral("AGE_NOME"), QStringLiteral("AGE_TELEFONE"), QStringLiteral("AGE_CELULAR")});
    modelo_->setDisplayLabel(QStringLiteral("AGE_NOME"), QStringLiteral("Nome"));
    modelo_->setDisplayLabel(QStringLiteral("AGE_TELEFONE"), QStringLiteral("Fone"));
    modelo_->setDisplayLabel(QStringLiteral("AGE_CELULAR"), QStringLiteral("Celular"));
    // Read-only, so every change goes through the bound fields and the navigator buttons, never
    // through the grid.
    modelo_->setReadOnly(true);
    DBGrid1->setModel(modelo_);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Widths in pixels: 270 + 99 + 76 = 445 for the three columns.
    DBGrid1->setColumnWidth(0, 270);
    DBGrid1->setColumnWidth(1, 99);
    DBGrid1->setColumnWidth(2, 76);
    EdPesquisa = new QLineEdit(PBusca);
    EdPesquisa->setObjectName(QStringLiteral("EdPesquisa"));
    auto* localizar = new QGroupBox(QStringLiteral("Localizar por: "), PBusca);
    auto* opcoes = new QHBoxLayout(localizar);
    RGLocalizar = new QButtonGroup(this);
    const QStringList nomes = {QStringLiteral("Nome"), QStringLiteral("Cidade"), QStringLiteral("Fone"), QStringLiteral("Celular")};
    for (int i = 0; i < nomes.size(); ++i) {
        auto* r = new QRadioButton(nomes.at(i), localizar);
        // Button ids 0 to 3 follow `nomes`, which is also the order of ColunasBusca.
        RGLocalizar->addButton(r, i);
        opcoes->addWidget(r);
    }
    // Search by name is the default.
    RGLocalizar->button(0)->setChecked(true);
    // The search's boxes under the grid: beside it they took the room the contacts' names need.
    auto* busca = new QVBoxLayout(PBusca);
    // Stretch 1 gives the grid all the height the search row leaves.
    busca->addWidget(DBGrid1, 1);
    auto* pesquisa = new QHBoxLayout;
    pesquisa->addWidget(new QLabel(QStringLiteral("Pesquisa:"), PBusca));
    pesquisa->addWidget(EdPesquisa, 1);
    pesquisa->addWidget(localizar);
    busca->addLayout(pesquisa);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(PFundo);
    layout->addWidget(PBotoes);
    // Only the search panel stretches, so PFundo and PBotoes keep their natural heights.
    layout->addWidget(PBusca, 1);

    // Upper-case input, and the search at every change.
    connect(EdPesquisa, &QLineEdit::textEdited, this, [this](const QString& t) {
        // setText does not emit textEdited, so this does not recurse. The cursor is saved and
        // restored because setText moves it to the end: typing in the middle of "abd" keeps it
        // where it was.
        if (t != t.toUpper()) {
            const int pos = EdPesquisa->cursorPosition();
            EdPesquisa->setText(t.toUpper());
            EdPesquisa->setCursorPosition(pos);
        }
        EdPesquisaChange();
    });
    // A change of column searches again with the same text.
    connect(RGLocalizar, &QButtonGroup::idClicked, this, [this](int) { EdPesquisaChange(); });
    // Binds the base buttons to Q_Agenda. This comes last because it sets the enabled state of the
    // buttons and PFundo at once.
    setDataSource(Q_Agenda);
}

bool TFrmAgenda::FormCreate()
{
    // Closing first means a repeated call reconnects from scratch.
    DB_Agenda.close();
    // Connects with the TavroAgenda variant and the program folder, with paths passed through
    // mapa_'s resolver.
    const tavro::db::BootstrapResult r = tavro::db::connectStation(
        DB_Agenda, tavro::db::bootstrapVariant(QStringLiteral("TavroAgenda")), pasta_, {},
        mapa_.resolverOrAsWritten());
    if (!r.connected) {
        // The message is shown here, and the caller then ends the program with 1.
        tavro::app::messages().error(r.message);
        return false;
    }
    return true;
}

void TFrmAgenda::showEvent(QShowEvent* event)
{
    TFrmBaseFilha::showEvent(event);
    // showEvent runs on every show; mostrado_ limits FormShow to the first one.
    if (mostrado_)
        return;
    mostrado_ = true;
    FormShow();
}

void TFrmAgenda::FormShow()
{
    // Reopens Q_Agenda with its current SQL. A failure is shown by Executa, and the buttons then
    // follow whatever state the dataset is left in.
    Executa([this] {
        Q_Agenda.close();
        Q_Agenda.open();
    });
    // Focus starts in the search box so the user can type at once.
    EdPesquisa->setFocus();
}

bool TFrmAgenda::ResolveEdicao()
{
    const auto estado = Q_Agenda.state();
    // Outside Edit and Insert nothing is pending, so the search or the close may go ahead.
    if (estado != tavro::db::DatasetState::Edit && estado != tavro::db::DatasetState::Insert)
        return true;
    // No is the default answer.
    switch (tavro::app::messages().askYesNoCancel(QStringLiteral("Deseja salvar as alterações?"), tavro::app::Answer::No,
                                                  this)) {
    case tavro::app::Answer::Cancel:
        return false;
    case tavro::app::Answer::Yes:
        // Saving through the button runs SBSalvarClick's name check. The caller may go on only if
        // the post brought the dataset back to Browse.
        SBSalvar->click();
        return Q_Agenda.state() == tavro::db::DatasetState::Browse;
    case tavro::app::Answer::No:
        // Discarding cancels the edit and lets the caller proceed.
        SBCancelar->click();
        return true;
    }
    return true;
}

void TFrmAgenda::EdPesquisaChange()
{
    // What is being typed into a contact is never dropped by a search.
    if (!ResolveEdicao())
        return;
    const QString texto = EdPesquisa->text();
    // checkedId is -1 when no button is checked, and the clamp turns it into 0, the name column,
    // so `at` never goes out of range.
    const int coluna = std::clamp(RGLocalizar->checkedId(), 0, int(ColunasBusca().size()) - 1);
    Executa([this, texto, coluna] {
        Q_Agenda.close();
        if (texto.isEmpty()) {
            // An empty search goes back to the full listing.
            Q_Agenda.setSql(QStringList{QStringLiteral("SELECT * FROM TB_AGENDA"), QStringLiteral("ORDER BY AGE_NOME")});
        } else {
            // Only a column name from ColunasBusca enters the SQL text. The typed text travels as
            // the parameter Pesquisa, built by likeContains. For example, typing "ana" with Cidade
            // checked becomes ANA in the box and filters Upper(AGE_CIDADE), with backslash as the
            // escape character.
            Q_Agenda.setSql(QStringList{QStringLiteral("Select * from tb_Agenda where "),
                                        QStringLiteral("Upper(%1) LIKE %2 ESCAPE '\\'")
                                            .arg(ColunasBusca().at(coluna), tavro::db::likeParameter(QStringLiteral("Pesquisa"))),
                                        QStringLiteral("ORDER BY AGE_NOME")});
            Q_Agenda.setParam(QStringLiteral("Pesquisa"), tavro::db::likeContains(texto));
        }
        Q_Agenda.open();
    });
}

void TFrmAgenda::SBSalvarClick()
{
    // Checked here as well so the user gets a warning and the focus goes back to DBNome, without
    // an error from the post.
    if (DBNome->text().trimmed().isEmpty()) {
        tavro::app::messages().warning(QStringLiteral("Informe o nome."), this);
        DBNome->setFocus();
        return;
    }
    TFrmBaseFilha::SBSalvarClick();
}

void TFrmAgenda::SBExcluirClick()
{
    // No is the default. Only a confirmed delete reaches the base, whose remove is then applied at
    // once by the afterDelete connection.
    if (!tavro::app::messages().confirmDefaultNo(QStringLiteral("Confirma a Exclusão?"), this))
        return;
    TFrmBaseFilha::SBExcluirClick();
}

void TFrmAgenda::SBNovoAfterAction()
{
    // Runs only after a successful append, and puts the cursor in the one required field.
    DBNome->setFocus();
}

void TFrmAgenda::DBMemo1Exit()
{
    // The question comes on each exit from the notes while the window is visible. Save is clicked
    // only when the user confirms and the button is enabled.
    if (tavro::app::messages().confirm(QStringLiteral("Gravar?"), this) && SBSalvar->isEnabled())
        SBSalvar->click();
}

bool TFrmAgenda::eventFilter(QObject* alvo, QEvent* evento)
{
    // isVisible keeps the question from appearing while the window is not shown.
    if (alvo == DBMemo1 && evento->type() == QEvent::FocusOut && isVisible())
        DBMemo1Exit();
    // The event is always passed on, so the memo still loses focus normally.
    return TFrmBaseFilha::eventFilter(alvo, evento);
}

void TFrmAgenda::closeEvent(QCloseEvent* event)
{
    // A cancelled or failed save keeps the window open.
    if (!ResolveEdicao()) {
        event->ignore();
        return;
    }
    TFrmBaseFilha::closeEvent(event);
}

tavro::report::Report TFrmAgenda::RelatorioContatos()
{
    using namespace tavro::report;
    const QStringList campos = {QStringLiteral("AGE_NOME"), QStringLiteral("AGE_TELEFONE"), QStringLiteral("AGE_CELULAR"),
                                QStringLiteral("AGE_CIDADE"), QStringLiteral("AGE_UF"), QStringLiteral("AGE_EMAIL")};
    // The contacts as listed now, in the list's order.
    QList<QVariantList> linhas;
    // Only an open dataset contributes rows; otherwise the report is empty.
    if (Q_Agenda.isActive()) {
        // fetchAll brings in rows the grid has not fetched yet, so the report holds every row of
        // the current filter and order.
        Q_Agenda.fetchAll();
        for (int r = 0; r < Q_Agenda.fetchedCount(); ++r) {
            QVariantList l;
            for (const QString& c : campos)
                l << Q_Agenda.valueAt(r, Q_Agenda.fieldIndex(c));
            linhas << l;
        }
    }
    Report rep;
    Layout& lay = rep.layout;
    lay.name = QStringLiteral("RP_Agenda");
    lay.caption = QStringLiteral("Agenda");
    // The six boxes sit side by side, each starting where the previous one ends: 0+60=60,
    // 60+28=88, and so on up to 159+31=190, the width of the title and the rule.
    const QList<std::pair<QString, QRectF>> colunas = {
        {QStringLiteral("Nome"), QRectF(0, 0, 60, 5)},     {QStringLiteral("Fone"), QRectF(60, 0, 28, 5)},
        {QStringLiteral("Celular"), QRectF(88, 0, 28, 5)}, {QStringLiteral("Cidade"), QRectF(116, 0, 35, 5)},
        {QStringLiteral("UF"), QRectF(151, 0, 8, 5)},      {QStringLiteral("E-Mail"), QRectF(159, 0, 31, 5)}};
    // The header is 16 high: the title takes 0 to 7, the captions are moved down 9 to take 9 to
    // 14, and the rule is at 15.
    lay.pageHeader.height = 16;
    lay.pageHeader.items << label(QRectF(0, 0, 190, 7), QStringLiteral("Agenda"), 14, true, Qt::AlignCenter);
    lay.detail.height = 5;
    for (int i = 0; i < colunas.size(); ++i) {
        // Index i of colunas and campos refer to the same column, in the header, the detail and
        // the CSV alike.
        lay.pageHeader.items << label(colunas.at(i).second.translated(0, 9), colunas.at(i).first, 9, true);
        lay.detail.items << field(colunas.at(i).second, campos.at(i), 8);
        lay.csv << csvField(colunas.at(i).first, campos.at(i));
    }
    lay.pageHeader.items << line(0, 15, 190);
    lay.pageFooter.height = 6;
    lay.pageFooter.items << computed(QRectF(0, 0, 190, 5), [](const Context& c) {
        return QStringLiteral("Página %1").arg(c.pageNumber());
    }, 8, false, Qt::AlignRight | Qt::AlignVCenter);
    // The field names and rows are captured by value, so the report is a snapshot of the list at
    // this call.
    rep.rows = [campos, linhas] { return std::make_unique<ListRows>(campos, linhas); };
    rep.printedAt = QDateTime::currentDateTime();
    return rep;
}

void TFrmAgenda::SBImprimirClick()
{
    // Builds the report from the list as it stands and opens the preview.
    tavro::report::preview(RelatorioContatos(), this);
}
