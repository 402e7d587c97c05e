// The "Pausas" sub-tab of the settings: the station's pauses (TB_PAUSAS) listed, inserted,
// changed, deleted and saved after their checks, and today's pauses beside them.
#include "player/ui/TavroPlayPausas.h"

#include "platform/app/Messages.h"
#include "platform/db/DatasetModel.h"
#include "platform/db/FieldLink.h"
#include "player/ui/EditorRegistro.h"
#include "player/ui/TavroPlay.h"
#include "shared/DBGridCorvel.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTime>
#include <QVBoxLayout>

using tavro::db::DatasetState;

namespace {
// Each weekday's TB_PAUSAS field paired with its short label, Sunday first; the checkboxes are
// built in this order and each is named after its field.
const char* const kDias[7][2] = {{"PAU_DOMINGO", "Dom"}, {"PAU_SEGUNDA", "Seg"}, {"PAU_TERCA", "Ter"},
                                 {"PAU_QUARTA", "Qua"},  {"PAU_QUINTA", "Qui"},  {"PAU_SEXTA", "Sex"},
                                 {"PAU_SABADO", "Sáb"}};

// Builds a read-only model that shows only the listed fields, in the listed order, each headed by
// its UTF-8 label. `dono` becomes the model's Qt parent and so owns it.
tavro::db::DatasetModel* listaPausas(Dataset& ds, const QList<std::pair<const char*, const char*>>& colunas, QObject* dono)
{
    auto* m = new tavro::db::DatasetModel(ds, dono);
    QStringList campos;
    for (const auto& [campo, rotulo] : colunas)
        campos << QLatin1String(campo);
    m->setColumns(campos);
    for (const auto& [campo, rotulo] : colunas)
        m->setDisplayLabel(QLatin1String(campo), QString::fromUtf8(rotulo));
    m->setReadOnly(true);
    return m;
}

// True while a record is being changed or a new one appended, the two states in which post or
// cancel apply. Saving does nothing outside them, and "Inserir" cancels only inside them.
bool editando(const Dataset& ds)
{
    return ds.state() == DatasetState::Edit || ds.state() == DatasetState::Insert;
}
} // namespace

// The trimmed text must parse as a two-digit hour and minute. "08:30" passes, while "25:10" and a
// blank mask such as "  :  " fail. On failure the message is shown over `pai`.
bool ValidaHora(const QString& texto, QWidget* pai)
{
    if (QTime::fromString(texto.trimmed(), QStringLiteral("HH:mm")).isValid())
        return true;
    tavro::app::messages().error(QStringLiteral("É necessário informar uma Hora válida!"), pai);
    return false;
}

// The trimmed text must be a real day in "dd/MM/yyyy". A day that its month lacks fails, as does a
// blank mask.
bool ValidaData(const QString& texto, QWidget* pai)
{
    if (QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy")).isValid())
        return true;
    tavro::app::messages().error(QStringLiteral("É necessário informar uma Data válida!"), pai);
    return false;
}

// The shortfall is measured on the trimmed text, but the zeros go in front of the text as given.
// For example, "7" with a width of 3 gives falta = 2 and returns "007". Text already as long as
// the width, or longer, and any width of 0 or less, return the text unchanged.
QString CompletaZeros(const QString& texto, int largura)
{
    const int falta = largura - int(texto.trimmed().size());
    return falta > 0 ? QString(falta, u'0') + texto : texto;
}

void TfrmPrincipal::MontaEditorPausas()
{
    Dataset& t = DM1.TB_Pausas;
    // The upper grid lists TB_Pausas with its day rule (daily flag and date). The lower grid shows
    // Q_Pausas, which the heading calls today's pauses, without those columns.
    DBGridRelacaoPausas->setModel(listaPausas(
        t, {{"PAU_DIARIO", "Diário"}, {"PAU_DATA", "Data"}, {"PAU_NOME", "Descrição"}, {"PAU_HORA", "Hora"}, {"PAU_DURACAO", "Duração"}},
        this));
    DBGridPausas->setModel(
        listaPausas(DM1.Q_Pausas, {{"PAU_NOME", "Descrição"}, {"PAU_HORA", "Hora"}, {"PAU_DURACAO", "Duração"}}, this));
    // The short columns as wide as their titles and values, not the header's 100 pixels each:
    // the description gets the rest.
    DBGridRelacaoPausas->resizeColumnsToContents();
    DBGridPausas->resizeColumnsToContents();

    auto* cadastro = new QGroupBox(QStringLiteral(" Cadastro de Pausas: "), Pausas);
    auto* v = new QVBoxLayout(cadastro);
    auto* botoes = new QHBoxLayout;
    // `b` is a reference to the member pointer, so each call also fills in the window's field for
    // that button.
    auto botao = [&](QPushButton*& b, const char* nome, const char* texto, void (TfrmPrincipal::*acao)()) {
        b = new QPushButton(QString::fromUtf8(texto), cadastro);
        b->setObjectName(QLatin1String(nome));
        connect(b, &QPushButton::clicked, this, acao);
        botoes->addWidget(b);
    };
    botao(SBNovo, "SBNovo", "Inserir", &TfrmPrincipal::SBNovoClick);
    botao(PNGButton4, "PNGButton4", "Alterar", &TfrmPrincipal::PNGButton4Click);
    botao(SBCancelar, "SBCancelar", "Cancelar", &TfrmPrincipal::SBCancelarClick);
    botao(SBExcluir, "SBExcluir", "Excluir", &TfrmPrincipal::SBExcluirClick);
    botao(BGravarPausas, "BGravarPausas", "Gravar", &TfrmPrincipal::BGravarPausasClick);
    v->addLayout(botoes);

    // Every bound editor sits on this one panel, so enabling or disabling it opens or closes the
    // whole form at once.
    PFundoPausas = new QWidget(cadastro);
    PFundoPausas->setObjectName(QStringLiteral("PFundoPausas"));
    auto* f = new QFormLayout(PFundoPausas);
    EdNomePausa = new QLineEdit(PFundoPausas);
    EdNomePausa->setObjectName(QStringLiteral("EdNomePausa"));
    tavro::db::bindField(t, QStringLiteral("PAU_NOME"), EdNomePausa, 45);
    f->addRow(QStringLiteral("Descrição:"), EdNomePausa);
    EdDataPausa = new QLineEdit(PFundoPausas);
    EdDataPausa->setObjectName(QStringLiteral("EdDataPausa"));
    // The mask's digit positions match the "dd/MM/yyyy" format that ValidaData parses. Saving
    // strips the slashes to tell whether the mask was left blank.
    tavro::db::bindMaskedField(t, QStringLiteral("PAU_DATA"), EdDataPausa, QStringLiteral("99/99/9999"));
    f->addRow(QStringLiteral("Data:"), EdDataPausa);
    DBCheckBox18 = new QCheckBox(QStringLiteral("Diariamente:"), PFundoPausas);
    tavro::db::bindField(t, QStringLiteral("PAU_DIARIO"), DBCheckBox18);
    // `clicked` is emitted only by a user's click, not when the binding sets the box. That is why
    // this builder and "Inserir" call the handler themselves.
    connect(DBCheckBox18, &QCheckBox::clicked, this, &TfrmPrincipal::DBCheckBox18Click);
    GBDiasPausa = new QGroupBox(PFundoPausas);
    auto* dias = new QHBoxLayout(GBDiasPausa);
    // One checkbox per weekday, each bound to its own flag field.
    for (const auto& d : kDias) {
        auto* c = new QCheckBox(QString::fromUtf8(d[1]), GBDiasPausa);
        c->setObjectName(QLatin1String(d[0]));
        tavro::db::bindField(t, QLatin1String(d[0]), c);
        dias->addWidget(c);
    }
    f->addRow(DBCheckBox18, GBDiasPausa);
    EdHoraPausa = new QLineEdit(PFundoPausas);
    EdHoraPausa->setObjectName(QStringLiteral("EdHoraPausa"));
    tavro::db::bindMaskedField(t, QStringLiteral("PAU_HORA"), EdHoraPausa, QStringLiteral("99:99"));
    f->addRow(QStringLiteral("Hora:"), EdHoraPausa);
    EdDuracaoPausa = new QLineEdit(PFundoPausas);
    EdDuracaoPausa->setObjectName(QStringLiteral("EdDuracaoPausa"));
    tavro::db::bindField(t, QStringLiteral("PAU_DURACAO"), EdDuracaoPausa);
    f->addRow(QStringLiteral("Duração:"), EdDuracaoPausa);

    auto* linha = new QWidget(PFundoPausas);
    auto* hl = new QHBoxLayout(linha);
    // The buttons get ids 0 and 1 in label order, and these line up with the value list given to
    // bindField: "A" for opening the line, "F" for closing it.
    auto* grupoStatus = new QButtonGroup(linha);
    int id = 0;
    for (const char* rotulo : {"Abrir Linha", "Fechar Linha"}) {
        auto* r = new QRadioButton(QString::fromUtf8(rotulo), linha);
        grupoStatus->addButton(r, id++);
        hl->addWidget(r);
    }
    tavro::db::bindField(t, QStringLiteral("PAU_STATUSLINHA"), grupoStatus, {QStringLiteral("A"), QStringLiteral("F")});
    CBLinhaPausa = new QComboBox(linha);
    CBLinhaPausa->addItems({QStringLiteral("ENTRADA"), QStringLiteral("MICROFONE"), QStringLiteral("AUXILIAR")});
    tavro::db::bindField(t, QStringLiteral("PAU_LINHA"), CBLinhaPausa);
    hl->addWidget(CBLinhaPausa);
    f->addRow(QStringLiteral("Linha:"), linha);

    CBVinhetaPausa = new QComboBox(PFundoPausas);
    // The field stores the jingle's VIN_CODIGO from Q_VinPausa, while the combo shows its
    // VIN_NOME.
    tavro::db::bindLookup(t, QStringLiteral("PAU_VINHETA"), CBVinhetaPausa, DM1.Q_VinPausa, QStringLiteral("VIN_CODIGO"),
                          QStringLiteral("VIN_NOME"));
    f->addRow(QStringLiteral("Vinheta:"), CBVinhetaPausa);
    auto* inicioFim = new QWidget(PFundoPausas);
    auto* hv = new QHBoxLayout(inicioFim);
    for (const auto& [campo, rotulo] : {std::pair{"PAU_PLAYINICIO", "Tocar no Início"}, std::pair{"PAU_PLAYFIM", "Tocar no Fim"}}) {
        auto* c = new QCheckBox(QString::fromUtf8(rotulo), inicioFim);
        c->setObjectName(QLatin1String(campo));
        tavro::db::bindField(t, QLatin1String(campo), c);
        hv->addWidget(c);
    }
    f->addRow(QString(), inicioFim);
    auto* streaming = new QCheckBox(QStringLiteral("Executar Streaming de áudio durante a pausa: "), PFundoPausas);
    tavro::db::bindField(t, QStringLiteral("PAU_ISSTREAMING"), streaming);
    f->addRow(streaming);
    EdStreaming = new QLineEdit(PFundoPausas);
    tavro::db::bindField(t, QStringLiteral("PAU_STREAMING"), EdStreaming, 256);
    f->addRow(QStringLiteral("Endereço:"), EdStreaming);
    v->addWidget(PFundoPausas, 1);
    // Nothing is editable until "Inserir" or "Alterar" opens the form.
    PFundoPausas->setEnabled(false);
    EditorRegistro{t, PFundoPausas, EdNomePausa}.Acompanha();
    Pausas->layout()->addWidget(cadastro);
    // Run once so that the date field and the weekday boxes start matching the daily checkbox.
    DBCheckBox18Click();

    // Entering the grid gives up a pending edit.
    // Inside the sub-tab the window's keys are off, so the editor's keys fire no shortcut.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) {
        // Focusing the list of pauses discards an unsaved edit before the user can move to another
        // record.
        if (agora == DBGridRelacaoPausas)
            SBCancelarClick();
        // Whether teclasDesligadas_ is empty records whether the keys are currently off. The keys
        // are switched only when focus crosses the sub-tab's edge; moving between two editors
        // inside it does nothing.
        const bool dentro = agora && Pausas->isAncestorOf(agora);
        if (dentro && teclasDesligadas_.isEmpty())
            PausasEnter();
        else if (!dentro && !teclasDesligadas_.isEmpty())
            PausasExit();
    });
}

void TfrmPrincipal::PausasEnter()
{
    // Only actions that are enabled and have a shortcut are turned off and remembered. Actions
    // already disabled are left alone, so leaving the sub-tab does not wrongly enable them.
    for (QAction* a : actions())
        if (a->isEnabled() && !a->shortcuts().isEmpty()) {
            a->setEnabled(false);
            teclasDesligadas_ << a;
        }
}

void TfrmPrincipal::PausasExit()
{
    for (QAction* a : std::as_const(teclasDesligadas_))
        if (a)
            a->setEnabled(true);
    // Emptying the list marks the keys as on again, so the next entry into the sub-tab disables
    // afresh.
    teclasDesligadas_.clear();
}

void TfrmPrincipal::SBNovoClick()
{
    Dataset& t = DM1.TB_Pausas;
    // A pending change is discarded, not saved, before the new record starts.
    if (editando(t))
        t.cancel();
    t.append();
    PFundoPausas->setEnabled(true); // after the cancel, which turns it off
    EdNomePausa->setFocus();
    // Applies the daily toggle to the new record, which may differ from the previous one.
    DBCheckBox18Click();
}

void TfrmPrincipal::PNGButton4Click() { EditorRegistro{DM1.TB_Pausas, PFundoPausas, EdNomePausa}.Altera(); }

void TfrmPrincipal::SBCancelarClick() { EditorRegistro{DM1.TB_Pausas, PFundoPausas, EdNomePausa}.Cancela(); }

void TfrmPrincipal::SBExcluirClick() { EditorRegistro{DM1.TB_Pausas, PFundoPausas, EdNomePausa}.Exclui(this); }

// A daily pause takes weekdays and no date, and otherwise it takes a date. While editing, a stored
// date is cleared when the pause is daily, so the record never holds both; the null check skips a
// needless write.
void TfrmPrincipal::DBCheckBox18Click()
{
    const bool diario = DBCheckBox18->isChecked();
    EdDataPausa->setEnabled(!diario);
    GBDiasPausa->setEnabled(diario);
    Dataset& t = DM1.TB_Pausas;
    if (diario && editando(t) && !t.isNull(QStringLiteral("PAU_DATA")))
        t.setValue(QStringLiteral("PAU_DATA"), QVariant());
}

void TfrmPrincipal::BGravarPausasClick()
{
    Dataset& t = DM1.TB_Pausas;
    PFundoPausas->setFocus();
    if (!editando(t))
        return;
    auto& mensagens = tavro::app::messages();
    // Removing the slashes lets a blank mask "  /  /    " count as empty. A daily pause needs no
    // date, but no ticked weekday is required either.
    if (EdDataPausa->text().remove(u'/').trimmed().isEmpty() && !DBCheckBox18->isChecked()) {
        mensagens.error(QStringLiteral("É necessário informar a Data ou o(s) dia(s) da semana que deverá ser executada a Pausa!"),
                        this);
        EdDataPausa->setFocus();
        return;
    }
    // A pause of no length would never end: it needs a minute at least.
    if (EdDuracaoPausa->text().trimmed().isEmpty() || EdDuracaoPausa->text().trimmed().toInt() < 1) {
        mensagens.error(QStringLiteral("É necessário informar a Duração da Pausa!"), this);
        EdDuracaoPausa->setFocus();
        return;
    }
    // The hour is checked last, and ValidaHora shows its own message.
    if (!ValidaHora(EdHoraPausa->text(), this))
        return;
    // post writes the record into the dataset and applyUpdates sends it to the database. If either
    // throws, the exception text is shown and the form stays open for another try.
    try {
        t.post();
        t.applyUpdates();
    } catch (const std::exception& e) {
        mensagens.error(QString::fromStdString(e.what()), this);
        return;
    }
    // The form closes only after a successful save.
    PFundoPausas->setEnabled(false);
}
