/*
 * Edits, in a dialog, the aired-log rows that carry one spot code. The master fields come from the
 * current row of the data module's Q_Busca and are shown read-only. Q_Autera holds the rows with
 * that code and writes back to TB_IRRADIACAO keyed on IRR_CODIGO. The toolbar actions drive the
 * dataset's states; mostraLinha copies the current row into the block, date and time editors on
 * each scroll or open, and GravarClick copies the editors back and posts.
 */
#include "airing/Irradiacao/UEdicao.h"

#include "platform/app/Messages.h"
#include "platform/app/DateBox.h"
#include "platform/db/DatasetModel.h"
#include "shared/DBGridCorvel.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLineEdit>
#include <QRegularExpression>
#include <QToolBar>
#include <QVBoxLayout>

using tavro::db::DatasetState;

namespace {

// A read-only grey box holding one master value, set once when the dialog is built.
QLineEdit* caixaMestre(QWidget* pai, const QString& nome, const QString& valor)
{
    auto* e = new QLineEdit(valor, pai);
    e->setObjectName(nome);
    e->setReadOnly(true);
    e->setStyleSheet(QStringLiteral("background: #c0c0c0;"));
    return e;
}

// "HH:MM:SS" (the first digit may be left blank) as a valid time of day, zero-padded; empty when
// the text is not one.
QString horaValida(const QString& texto)
{
    // Accepts one optional leading space, then one or two hour digits. " 9:05:07" gives
    // "09:05:07"; "25:00:00" matches the pattern but QTime rejects it, so the result is empty.
    static const QRegularExpression forma(QStringLiteral("^\\s?(\\d{1,2}):(\\d{2}):(\\d{2})$"));
    const QRegularExpressionMatch m = forma.match(texto);
    if (!m.hasMatch())
        return {};
    const QTime t(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    return t.isValid() ? t.toString(QStringLiteral("HH:mm:ss")) : QString();
}

} // namespace

TFEdicao::TFEdicao(TDM1& dm, tavro::clock::Clock& clock, QWidget* parent)
    : QDialog(parent), Q_Autera(dm.DB_Corvel, QStringLiteral("Q_Autera")), dm_(dm), clock_(clock)
{
    setObjectName(QStringLiteral("FEdicao"));
    setWindowTitle(QStringLiteral("Edição de Comprovante de Irradiação"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Only the code is a parameter. Rows whose contract is '0' or empty are left out.
    Q_Autera.setSql({QStringLiteral("Select IRR_CODIGO, IRR_BREAK,  IRR_CONTRATO, IRR_CLIENTE, IRR_DISPOSITIVO, "
                                    "IRR_NOMEDISPOSITIVO, IRR_DATA, IRR_HORA, IRR_TIPO"),
                     QStringLiteral("FROM TB_IRRADIACAO"),
                     QStringLiteral("WHERE IRR_CONTRATO <> '0' AND IRR_CONTRATO <> '' AND IRR_DISPOSITIVO = :IRR_DISPOSITIVO"),
                     QStringLiteral("ORDER BY IRR_DATA")});
    // All nine fields are writable and the key is IRR_CODIGO; new rows take that key from
    // GEN_IRRADIACAO.
    Q_Autera.setUpdateTable(QStringLiteral("TB_IRRADIACAO"), {QStringLiteral("IRR_CODIGO")},
                            {QStringLiteral("IRR_CODIGO"), QStringLiteral("IRR_BREAK"), QStringLiteral("IRR_CONTRATO"),
                             QStringLiteral("IRR_CLIENTE"), QStringLiteral("IRR_DISPOSITIVO"),
                             QStringLiteral("IRR_NOMEDISPOSITIVO"), QStringLiteral("IRR_DATA"), QStringLiteral("IRR_HORA"),
                             QStringLiteral("IRR_TIPO")});
    Q_Autera.setGeneratorField(QStringLiteral("IRR_CODIGO"), QStringLiteral("GEN_IRRADIACAO"));

    tavro::db::Dataset& m = dm_.Q_Busca;
    // Reads a field of Q_Busca's current row, or returns empty when Q_Busca is closed or has no
    // rows.
    auto mestre = [&m](const char* campo) { return m.isActive() && !m.isEmpty() ? m.asString(QString::fromLatin1(campo)) : QString(); };
    DBEContrato = caixaMestre(this, QStringLiteral("DBEContrato"), mestre("IRR_CONTRATO"));
    DBECliente = caixaMestre(this, QStringLiteral("DBECliente"), mestre("IRR_CLIENTE"));
    DBEDispositivo = caixaMestre(this, QStringLiteral("DBEDispositivo"), mestre("IRR_DISPOSITIVO"));
    DBENomeDispositivo = caixaMestre(this, QStringLiteral("DBENomeDispositivo"), mestre("IRR_NOMEDISPOSITIVO"));

    auto* barra = new QToolBar(this);
    Adicionar = barra->addAction(QStringLiteral("Adicionar"), this, &TFEdicao::AdicionarClick);
    Alterar = barra->addAction(QStringLiteral("Alterar"), this, &TFEdicao::AlterarClick);
    Cancelar = barra->addAction(QStringLiteral("Cancelar"), this, &TFEdicao::CancelarClick);
    Excluir = barra->addAction(QStringLiteral("Excluir"), this, &TFEdicao::ExcluirClick);
    Gravar = barra->addAction(QStringLiteral("Gravar"), this, [this] { GravarClick(); });
    Fechar = barra->addAction(QStringLiteral("Fechar"), this, &QDialog::accept);

    DBLBreak = new QComboBox(this);
    DBLBreak->setObjectName(QStringLiteral("DBLBreak"));
    // Q_Break is refreshed before filling so that blocks added since it opened are offered. If it
    // is not open the combo starts empty, and mostraLinha adds blocks as rows show them.
    if (dm_.Q_Break.isActive()) {
        dm_.Q_Break.refresh();
        for (int i = 0; i < dm_.Q_Break.recordCount(); ++i)
            DBLBreak->addItem(dm_.Q_Break.valueAt(i, 0).toString());
    }
    DTPData = new tavro::app::DateBox(this);
    DTPData->setObjectName(QStringLiteral("DTPData"));
    DTPData->setCalendarPopup(true);
    MEHora = new QLineEdit(this);
    MEHora->setObjectName(QStringLiteral("MEHora"));
    // The mask lets the first hour digit stay blank, which is why horaValida accepts a leading
    // space.
    MEHora->setInputMask(QStringLiteral("09:99:99;_"));

    auto* modelo = new tavro::db::DatasetModel(Q_Autera, this);
    modelo->setColumns({QStringLiteral("IRR_BREAK"), QStringLiteral("IRR_DISPOSITIVO"), QStringLiteral("IRR_NOMEDISPOSITIVO"),
                        QStringLiteral("IRR_DATA"), QStringLiteral("IRR_HORA")});
    modelo->setDisplayLabel(QStringLiteral("IRR_BREAK"), QStringLiteral("Break"));
    modelo->setDisplayLabel(QStringLiteral("IRR_DISPOSITIVO"), QStringLiteral("Spot"));
    modelo->setDisplayLabel(QStringLiteral("IRR_NOMEDISPOSITIVO"), QStringLiteral("Nome"));
    modelo->setDisplayLabel(QStringLiteral("IRR_DATA"), QStringLiteral("Data"));
    modelo->setDisplayLabel(QStringLiteral("IRR_HORA"), QStringLiteral("Hora"));
    // The grid only shows rows; all changes go through the editors above it.
    modelo->setReadOnly(true);
    DBGrid = new TDBGridCorvel(this);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->setModel(modelo);

    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Contrato"), DBEContrato);
    campos->addRow(QStringLiteral("Cliente"), DBECliente);
    campos->addRow(QStringLiteral("Dispositivo"), DBEDispositivo);
    campos->addRow(QStringLiteral("Nome do Dispositivo "), DBENomeDispositivo);
    campos->addRow(QStringLiteral("Bloco"), DBLBreak);
    campos->addRow(QStringLiteral("Data"), DTPData);
    campos->addRow(QStringLiteral("Hora"), MEHora);
    auto* tudo = new QVBoxLayout(this);
    tudo->addWidget(barra);
    tudo->addLayout(campos);
    tudo->addWidget(DBGrid, 1);
    resize(620, 480);

    connect(&Q_Autera, &tavro::db::Dataset::afterScroll, this, &TFEdicao::mostraLinha);
    connect(&Q_Autera, &tavro::db::Dataset::afterOpen, this, &TFEdicao::mostraLinha);
    // After append the dataset is in Insert, where mostraLinha does nothing, so the new row's
    // defaults are set here: a blank time, and today at midnight as the date.
    connect(&Q_Autera, &tavro::db::Dataset::afterInsert, this, [this] {
        MEHora->setText(QStringLiteral("  :  :  "));
        const QDate hoje = clock_.now().date();
        Q_Autera.setValue(QStringLiteral("IRR_DATA"), QDateTime(hoje, QTime(0, 0)));
        DTPData->setDate(hoje);
    });

    DTPData->setDate(clock_.now().date());
    // The filter is on the master's code only, so every row with that code appears, whichever name
    // it carries.
    Q_Autera.setParam(QStringLiteral("IRR_DISPOSITIVO"), mestre("IRR_DISPOSITIVO"));
    // Opening fires afterOpen, which puts the first row into the editors.
    Q_Autera.open();
}

void TFEdicao::mostraLinha()
{
    // Skipped while inserting so the new row's defaults are not overwritten, and skipped on an
    // empty set where there is no row to read.
    if (Q_Autera.state() == DatasetState::Insert || Q_Autera.isEmpty())
        return;
    const int i = DBLBreak->findText(Q_Autera.asString(QStringLiteral("IRR_BREAK")));
    // A block missing from the combo is added so the row's value can be selected. An empty block
    // gives index -1, which clears the selection.
    if (i < 0 && !Q_Autera.asString(QStringLiteral("IRR_BREAK")).isEmpty())
        DBLBreak->addItem(Q_Autera.asString(QStringLiteral("IRR_BREAK")));
    DBLBreak->setCurrentIndex(DBLBreak->findText(Q_Autera.asString(QStringLiteral("IRR_BREAK"))));
    DTPData->setDate(Q_Autera.asDateTime(QStringLiteral("IRR_DATA")).date());
    MEHora->setText(Q_Autera.asString(QStringLiteral("IRR_HORA")));
}

void TFEdicao::AdicionarClick()
{
    Q_Autera.append();
}

void TFEdicao::AlterarClick()
{
    if (!Q_Autera.isEmpty())
        Q_Autera.edit();
}

void TFEdicao::CancelarClick()
{
    // The row is shown again after cancel so the editors drop typed values and display the row
    // that is now current.
    Q_Autera.cancel();
    mostraLinha();
}

void TFEdicao::ExcluirClick()
{
    // There is nothing to delete on an empty set or on a row not yet posted.
    if (Q_Autera.isEmpty() || Q_Autera.state() == DatasetState::Insert)
        return;
    // The confirmation defaults to No.
    if (!tavro::app::messages().confirmDefaultNo(QStringLiteral("Deseja realmente excluir?"), this))
        return;
    try {
        Q_Autera.remove();   // written and committed at once
    } catch (const std::exception& e) {
        tavro::app::messages().error(QString::fromUtf8(e.what()), this);
    }
}

bool TFEdicao::GravarClick()
{
    if (!Q_Autera.isActive())
        return false;
    // The block and time are checked before the dataset is touched, so a refused save leaves the
    // dataset's state unchanged.
    const QString bloco = DBLBreak->currentText().trimmed();
    if (bloco.isEmpty()) {
        tavro::app::messages().warning(QStringLiteral("Informe o bloco."), this);
        return false;
    }
    const QString hora = horaValida(MEHora->text());
    if (hora.isEmpty()) {
        tavro::app::messages().warning(QStringLiteral("Hora inválida."), this);
        return false;
    }
    // In Browse, Gravar alone saves the editors into the current row by entering edit first. An
    // empty set has nothing to save.
    if (Q_Autera.state() == DatasetState::Browse) {
        if (Q_Autera.isEmpty())
            return false;
        Q_Autera.edit();
    }
    // Only a new row takes the master's client: an edited row keeps its own.
    if (Q_Autera.state() == DatasetState::Insert) {
        tavro::db::Dataset& m = dm_.Q_Busca;
        // These fields are copied from Q_Busca's current row, or set to empty strings when it has
        // none.
        for (const char* campo : {"IRR_CONTRATO", "IRR_CLIENTE", "IRR_DISPOSITIVO", "IRR_NOMEDISPOSITIVO", "IRR_TIPO"})
            Q_Autera.setValue(QString::fromLatin1(campo),
                              m.isActive() && !m.isEmpty() ? m.value(QString::fromLatin1(campo)) : QVariant(QString()));
    }
    Q_Autera.setValue(QStringLiteral("IRR_BREAK"), bloco);
    // The date is stored at midnight; the time is kept separately as text in IRR_HORA.
    Q_Autera.setValue(QStringLiteral("IRR_DATA"), QDateTime(DTPData->date(), QTime(0, 0)));
    Q_Autera.setValue(QStringLiteral("IRR_HORA"), hora);
    try {
        // A failed post is reported to the user and the method returns false.
        Q_Autera.post();
    } catch (const std::exception& e) {
        tavro::app::messages().error(QString::fromUtf8(e.what()), this);
        return false;
    }
    return true;
}
