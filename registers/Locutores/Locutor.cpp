/*
 * Window that assigns a programme, its announcer and a voice folder to a block on the ticked
 * weekdays. Block names are read from Q_Break. The combo reloads Q_Locutores with the rows of one
 * weekday, and DigitoDoDia turns combo rows into the weekday digits stored in the table. Applying
 * writes through the data module, then rereads the weekday and moves to its last row. The four
 * delete buttons go from one cached row deletion to SQL deletes by programme, by block, or of the
 * whole table.
 */
#include "registers/Locutores/Locutor.h"

#include "platform/app/Messages.h"
#include "platform/db/CharsetGuard.h"
#include "shared/DBGridCorvel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QStringList& NomesDias()
{
    // Monday first, so the same index serves the combo, the seven check boxes and DigitoDoDia.
    static const QStringList dias = {QStringLiteral("Segunda"), QStringLiteral("Terça"), QStringLiteral("Quarta"),
                                     QStringLiteral("Quinta"),  QStringLiteral("Sexta"), QStringLiteral("Sábado"),
                                     QStringLiteral("Domingo")};
    return dias;
}

// The voice folder is one folder below the announcers' folder, never a path.
bool PastaValida(const QString& pasta)
{
    // "Joao" passes, while "a/b", "..", "C:x" and "a\b" are refused.
    return !pasta.contains(QLatin1Char('\\')) && !pasta.contains(QLatin1Char('/')) && !pasta.contains(QStringLiteral(".."))
           && !pasta.contains(QLatin1Char(':'));
}

} // namespace

QString TFormLocutores::DigitoDoDia(int indice)
{
    // Index 0 (Segunda) gives (1 % 7) + 1 = "2", and 5 (Sábado) gives "7". Index 6 (Domingo) gives
    // (7 % 7) + 1 = "1", so Sunday is 1 and Monday 2.
    return QString::number((indice + 1) % 7 + 1);
}

TFormLocutores::TFormLocutores(TDM& dm, tavro::clock::Clock& relogio, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint), dm_(dm), relogio_(relogio)
{
    setObjectName(QStringLiteral("FormLocutores"));
    setWindowTitle(QStringLiteral("Nome do Programa/Locutor"));

    auto edita = [this](const char* nome, int largura) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        e->setMaxLength(largura); // the column's width: nothing is cut when it is written
        // The window filters the edit's keys so that Enter moves to the next field (see
        // eventFilter).
        e->installEventFilter(this);
        tavro::db::guardStorableText(e); // named by its label below
        return e;
    };
    EdPrograma = edita("EdPrograma", 45);
    EdLocutor = edita("EdLocutor", 45);
    EdDiretorio = edita("EdDiretorio", 25);

    auto* dias = new QGroupBox(QStringLiteral("Dias de veiculação:"), this);
    auto* diasLayout = new QGridLayout(dias);
    // Pointers to the member pointers, so the loop assigns each check box to its own field.
    QCheckBox** caixas[] = {&cbSegunda, &cbTerca, &cbQuarta, &cbQuinta, &cbSexta, &cbSabado, &cbDomingo};
    const char* nomes[] = {"cbSegunda", "cbTerca", "cbQuarta", "cbQuinta", "cbSexta", "cbSabado", "cbDomingo"};
    for (int i = 0; i < 7; ++i) {
        *caixas[i] = new QCheckBox(NomesDias().at(i), dias);
        (*caixas[i])->setObjectName(QLatin1String(nomes[i]));
        // Four per row: Segunda to Quinta on row 0, Sexta to Domingo on row 1.
        diasLayout->addWidget(*caixas[i], i / 4, i % 4);
    }

    auto* programacao = new QGroupBox(QStringLiteral("Programação de:"), this);
    CBDiaSemana = new QComboBox(programacao);
    CBDiaSemana->setObjectName(QStringLiteral("CBDiaSemana"));
    CBDiaSemana->addItems(NomesDias());
    (new QVBoxLayout(programacao))->addWidget(CBDiaSemana);

    DBGridBreak = new TDBGridCorvel(this);
    DBGridBreak->setObjectName(QStringLiteral("DBGridBreak"));
    modeloBreak_ = new tavro::db::DatasetModel(dm_.Q_Break, this);
    modeloBreak_->setColumns({QStringLiteral("BREAK_BREAK")});
    modeloBreak_->setDisplayLabel(QStringLiteral("BREAK_BREAK"), QStringLiteral("Break"));
    // The block list only selects a block for bAplicarClick. It is never edited in the grid.
    modeloBreak_->setReadOnly(true);
    DBGridBreak->setModel(modeloBreak_);
    DBGridBreak->setSelectionBehavior(QAbstractItemView::SelectRows);

    DBGridLocutores = new TDBGridCorvel(this);
    DBGridLocutores->setObjectName(QStringLiteral("DBGridLocutores"));
    modeloLocutores_ = new tavro::db::DatasetModel(dm_.Q_Locutores, this);
    modeloLocutores_->setColumns({QStringLiteral("LOC_BREAK"), QStringLiteral("LOC_PROGRAMA"), QStringLiteral("LOC_LOCUTOR"),
                                  QStringLiteral("LOC_DIRETORIO")});
    const QStringList rotulos = {QStringLiteral("Break"), QStringLiteral("Programa"), QStringLiteral("Locutor"),
                                 QStringLiteral("Pasta")};
    for (int i = 0; i < rotulos.size(); ++i)
        modeloLocutores_->setDisplayLabel(modeloLocutores_->fieldAt(i), rotulos.at(i));
    // Rows change only through the buttons and the Delete key, never by typing in the grid.
    modeloLocutores_->setReadOnly(true);
    DBGridLocutores->setModel(modeloLocutores_);
    DBGridLocutores->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Filtered so that Delete in this grid removes the current row.
    DBGridLocutores->installEventFilter(this);

    auto botao = [this](const char* nome, const QString& texto) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QLatin1String(nome));
        return b;
    };
    bAplicar = botao("bAplicar", QStringLiteral("Aplicar"));
    bExcluiBreakSelecionado = botao("bExcluiBreakSelecionado", QStringLiteral("Todo o break selecionado"));
    bExcluiProgramaSelecionado = botao("bExcluiProgramaSelecionado", QStringLiteral("Todo o programa selecionado"));
    bExcluirSelecionado = botao("bExcluirSelecionado", QStringLiteral("Excluir selecionado"));
    bExcluirTudo = botao("bExcluirTudo", QStringLiteral("Excluir tudo"));
    bSair = botao("bSair", QStringLiteral("Sair"));

    auto* campos = new QGridLayout;
    int linhaCampo = 0;
    for (auto [rotulo, campo] : {std::pair{QStringLiteral("Programa:"), EdPrograma}, {QStringLiteral("Locutor:"), EdLocutor},
                                 {QStringLiteral("Pasta:"), EdDiretorio}}) {
        auto* l = new QLabel(rotulo, this);
        l->setBuddy(campo);
        campos->addWidget(l, linhaCampo, 0);
        campos->addWidget(campo, linhaCampo++, 1);
    }
    auto* esquerda = new QVBoxLayout;
    esquerda->addLayout(campos);
    esquerda->addWidget(dias);
    esquerda->addWidget(programacao);
    auto* topo = new QHBoxLayout;
    topo->addLayout(esquerda, 2);
    topo->addWidget(DBGridBreak, 1);
    topo->addWidget(bAplicar, 0, Qt::AlignBottom);
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {bExcluiBreakSelecionado, bExcluiProgramaSelecionado, bExcluirSelecionado, bExcluirTudo, bSair})
        botoes->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addWidget(DBGridLocutores, 1);
    layout->addLayout(botoes);
    resize(640, 480);
    // Never smaller than 640x480, but taller or wider if the layout needs it.
    setFixedSize(sizeHint().expandedTo(QSize(640, 480)));

    // Every weekday change rereads Q_Locutores for that weekday's digit.
    connect(CBDiaSemana, &QComboBox::currentIndexChanged, this, &TFormLocutores::CBDiaSemanaChange);
    connect(bAplicar, &QPushButton::clicked, this, &TFormLocutores::bAplicarClick);
    // Double-clicking a block applies it just as "Aplicar" does.
    connect(DBGridBreak, &QAbstractItemView::doubleClicked, this, &TFormLocutores::bAplicarClick);
    connect(bExcluirSelecionado, &QPushButton::clicked, this, &TFormLocutores::bExcluirSelecionadoClick);
    connect(bExcluiProgramaSelecionado, &QPushButton::clicked, this, &TFormLocutores::bExcluiProgramaSelecionadoClick);
    connect(bExcluiBreakSelecionado, &QPushButton::clicked, this, &TFormLocutores::bExcluiBreakSelecionadoClick);
    connect(bExcluirTudo, &QPushButton::clicked, this, &TFormLocutores::bExcluirTudoClick);
    connect(bSair, &QPushButton::clicked, this, &QWidget::close);
}

void TFormLocutores::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (mostrado_)
        return;
    mostrado_ = true;
    FormShow();
}

void TFormLocutores::FormShow()
{
    // Qt counts Monday as 1 ... Sunday as 7; the combo lists Segunda first.
    const int indice = relogio_.now().date().dayOfWeek() - 1;
    // After addItems the combo is already at row 0. On a Monday setCurrentIndex(0) would emit no
    // signal, so the reload is called directly instead.
    if (CBDiaSemana->currentIndex() == indice)
        CBDiaSemanaChange();
    else
        CBDiaSemana->setCurrentIndex(indice);
}

void TFormLocutores::CBDiaSemanaChange()
{
    AtualizaDados();
}

void TFormLocutores::AtualizaDados()
{
    dm_.AtualizaDados(DigitoDoDia(CBDiaSemana->currentIndex()));
}

void TFormLocutores::bAplicarClick()
{
    // The block is taken from Q_Break's current row, and only when the grid has a current cell.
    const QString bloco = dm_.Q_Break.isEmpty() || !DBGridBreak->currentIndex().isValid()
                              ? QString()
                              : dm_.Q_Break.asString(QStringLiteral("BREAK_BREAK"));
    // All three texts and a block are required.
    if (EdPrograma->text().isEmpty() || EdLocutor->text().isEmpty() || EdDiretorio->text().isEmpty() || bloco.isEmpty()) {
        tavro::app::messages().tell({.title = QStringLiteral("Advertência!"), .icon = tavro::app::MessageIcon::None},
                                    tavro::app::MessageKind::Warning, QStringLiteral("Há campos que não foram informados!"),
                                    this);
        return;
    }
    if (!PastaValida(EdDiretorio->text())) {
        tavro::app::messages().warning(QStringLiteral("Informe em \"Pasta:\" apenas o nome de uma pasta."), this);
        return;
    }
    const QCheckBox* caixas[] = {cbSegunda, cbTerca, cbQuarta, cbQuinta, cbSexta, cbSabado, cbDomingo};
    QStringList dias;
    for (int i = 0; i < 7; ++i)
        if (caixas[i]->isChecked())
            dias << DigitoDoDia(i);
    // With no weekday ticked nothing is written, though the list is still reread below.
    dm_.AplicaProgramacao(bloco, EdPrograma->text(), EdLocutor->text(), EdDiretorio->text(), dias);
    AtualizaDados();
    // Moves to the last row of the reread weekday.
    dm_.Q_Locutores.last();
}

void TFormLocutores::bExcluirSelecionadoClick()
{
    tavro::db::Dataset& q = dm_.Q_Locutores;
    if (!q.isActive() || q.isEmpty())
        return;
    // Q_Locutores holds updates in cache, so the deletion only reaches the table at applyUpdates.
    q.remove();
    // The key of the row that became current after the removal is kept so that the cursor can
    // return to it.
    const QVariant chave = q.isEmpty() ? QVariant() : q.value(QStringLiteral("LOC_CODIGO"));
    q.applyUpdates();
    if (chave.isValid())
        q.locate(QStringLiteral("LOC_CODIGO"), chave);
}

namespace {
// Deletes with the hourglass showing, then the weekday's list is read again.
template <class F>
void ComAmpulheta(F&& f)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // The cursor is restored whether or not f throws, and the exception still propagates.
        f();
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
}
} // namespace

void TFormLocutores::bExcluiProgramaSelecionadoClick()
{
    if (!dm_.Q_Locutores.isActive() || dm_.Q_Locutores.isEmpty())
        return;
    ComAmpulheta([this] {
        // This deletes every row with that programme, on every weekday and block, not just the
        // current weekday.
        dm_.ExecutaExclusao(dm_.Q_DeletaPrograma, QStringLiteral("StrPrograma"),
                            dm_.Q_Locutores.value(QStringLiteral("LOC_PROGRAMA")));
        AtualizaDados();
    });
}

void TFormLocutores::bExcluiBreakSelecionadoClick()
{
    if (!dm_.Q_Locutores.isActive() || dm_.Q_Locutores.isEmpty())
        return;
    ComAmpulheta([this] {
        // This deletes every row of that block on every weekday.
        dm_.ExecutaExclusao(dm_.Q_DeletaBreak, QStringLiteral("StrBreak"), dm_.Q_Locutores.value(QStringLiteral("LOC_BREAK")));
        AtualizaDados();
    });
}

void TFormLocutores::bExcluirTudoClick()
{
    if (!dm_.Q_Locutores.isActive() || dm_.Q_Locutores.isEmpty())
        return;
    ComAmpulheta([this] {
        // No parameter is passed, and the whole table is emptied, every weekday included.
        dm_.ExecutaExclusao(dm_.Q_DeletaTudo);
        AtualizaDados();
    });
}

bool TFormLocutores::eventFilter(QObject* alvo, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        // Delete in the lower grid removes its current row.
        if (alvo == DBGridLocutores && tecla->key() == Qt::Key_Delete) {
            bExcluirSelecionadoClick();
            return true;
        }
        // Enter moves on as Tab does.
        if (alvo != DBGridLocutores && (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter)) {
            focusNextChild();
            return true;
        }
    }
    // Every other event, including Enter in the grids, keeps its usual handling.
    return QWidget::eventFilter(alvo, evento);
}
