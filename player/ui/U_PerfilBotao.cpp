/*
 * RecarregaPerfis reloads Q_PerfilBotoes and refills the profile combos of the main window and the
 * cart window. TFrmPerfilBotao edits that same dataset through a reference, so the dialog, its
 * grid and RecarregaPerfis share one cursor and one edit state. A description box and a size combo
 * are bound to the current row. "Gravar" and "Excluir" change the data, then reload the combos and
 * call MontaBotoneira to rebuild the wall. An application-wide event filter sends a plain space to
 * the main window's BarraEspacoExecute while the description box does not have focus.
 */
#include "player/ui/U_PerfilBotao.h"

#include "platform/app/Messages.h"
#include "platform/db/DatasetModel.h"
#include "platform/db/FieldLink.h"
#include "player/engine/U_Nucleo.h"
#include "player/ui/TavroPlay.h"
#include "player/ui/U_FrmBotoneira.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <algorithm>

using tavro::db::DatasetState;

// Closing, reopening and fetching all rows makes the combos list exactly the stored profiles. Each
// combo is cleared and refilled, with the description as text and PBO_CODIGO as item data.
void RecarregaPerfis(TfrmPrincipal& principal, int manter)
{
    Dataset& p = principal.DM1.Q_PerfilBotoes;
    p.close();
    p.open();
    p.fetchAll();
    p.first();
    QList<TDBLookupCombo*> combos{principal.CBPerfil};
    // The cart window gets the same list only when it exists.
    if (principal.FrmBotoneira)
        combos << static_cast<TFrmBotoneira*>(principal.FrmBotoneira.data())->CBPerfil;
    for (TDBLookupCombo* c : combos) {
        c->clear();
        for (int i = 0; i < p.fetchedCount(); ++i)
            c->addItem(p.valueAt(i, p.fieldIndex(QStringLiteral("PBO_DESCRICAO"))).toString(),
                       p.valueAt(i, p.fieldIndex(QStringLiteral("PBO_CODIGO"))));
        // Example: with `manter` = 5 and 5 in the list, 5 is chosen. If 5 is gone, the first item
        // is chosen. If the list is empty, the key is an invalid QVariant.
        QVariant chave = c->findData(manter) >= 0 ? QVariant(manter) : (c->count() ? c->itemData(0) : QVariant());
        c->SetKeyValue(chave);
    }
    // The dataset's cursor is moved to the profile the main combo now shows.
    if (principal.CBPerfil->KeyValue().isValid())
        p.locate(QStringLiteral("PBO_CODIGO"), principal.CBPerfil->KeyValue());
}

TFrmPerfilBotao::TFrmPerfilBotao(TfrmPrincipal& principal, QWidget* parent)
    : QDialog(parent), principal_(principal), q_(principal.DM1.Q_PerfilBotoes)
{
    setObjectName(QStringLiteral("FrmPerfilBotao"));
    setWindowTitle(QStringLiteral("Perfil de Botões"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setModal(true);
    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("Descrição: "), this), 0, 0);
    DBEdit1 = new QLineEdit(this);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    g->addWidget(DBEdit1, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Tamanho:"), this), 0, 2);
    CBTamanho = new QComboBox(this);
    CBTamanho->setObjectName(QStringLiteral("CBTamanho"));
    // The sizes offered are 80, 100, ..., 200, which is seven items.
    for (int t = 80; t <= 200; t += 20)
        CBTamanho->addItem(QString::number(t));
    g->addWidget(CBTamanho, 0, 3);
    Grade = new QTableView(this);
    Grade->setObjectName(QStringLiteral("Grade"));
    auto* modelo = new tavro::db::DatasetModel(q_, Grade);
    Grade->setModel(modelo);
    g->addWidget(Grade, 1, 0, 1, 4);
    auto* hb = new QHBoxLayout;
    SBNovo = new QPushButton(QStringLiteral("&Novo"), this);
    SBSalvar = new QPushButton(QStringLiteral("&Gravar"), this);
    SBCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    SBExcluir = new QPushButton(QStringLiteral("&Excluir"), this);
    SBSair = new QPushButton(QStringLiteral("Fechar"), this);
    for (QPushButton* b : {SBNovo, SBSalvar, SBCancelar, SBExcluir, SBSair}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        hb->addWidget(b);
    }
    g->addLayout(hb, 2, 0, 1, 4);

    if (!q_.isActive())
        q_.open();
    // The dataset is opened only when it is closed, then fully fetched, so the grid sees every
    // row.
    q_.fetchAll();
    // Typing a description or choosing a size changes the profile shown, for "Gravar" to keep.
    tavro::db::bindField(q_, QStringLiteral("PBO_DESCRICAO"), DBEdit1, 45, true);
    tavro::db::bindField(q_, QStringLiteral("PBO_TAMANHO"), CBTamanho, true);
    // Only the two columns, as "Descrição" and "Tamanho".
    for (int c = 0; c < modelo->columnCount(); ++c) {
        const QString campo = q_.fieldNames().value(c);
        Grade->setColumnHidden(c, campo != QLatin1String("PBO_DESCRICAO") && campo != QLatin1String("PBO_TAMANHO"));
        if (campo == QLatin1String("PBO_DESCRICAO")) {
            modelo->setDisplayLabel(campo, QStringLiteral("Descrição"));
            Grade->setColumnWidth(c, 268);
        } else if (campo == QLatin1String("PBO_TAMANHO")) {
            modelo->setDisplayLabel(campo, QStringLiteral("Tamanho"));
            modelo->setAlignment(campo, Qt::AlignCenter);
            // Wide enough for its title: the grid has the room.
            Grade->setColumnWidth(c, std::max(54, Grade->fontMetrics().horizontalAdvance(QStringLiteral("Tamanho")) + 12));
        }
    }
    connect(SBNovo, &QPushButton::clicked, this, &TFrmPerfilBotao::SBNovoClick);
    connect(SBSalvar, &QPushButton::clicked, this, [this] { SBSalvarClick(); });
    connect(SBCancelar, &QPushButton::clicked, this, &TFrmPerfilBotao::SBCancelarClick);
    connect(SBExcluir, &QPushButton::clicked, this, [this] { SBExcluirClick(); });
    connect(SBSair, &QPushButton::clicked, this, &TFrmPerfilBotao::SBSairClick);
    // The space bar goes to the main window unless the description is being typed.
    qApp->installEventFilter(this);
    atualizaBotoes();
}

void TFrmPerfilBotao::atualizaBotoes()
{
    // "Excluir" is enabled only when there is a row to delete.
    SBExcluir->setEnabled(q_.isActive() && !q_.isEmpty());
}

bool TFrmPerfilBotao::eventFilter(QObject* o, QEvent* e)
{
    // `repassaEspaco_` follows the focus of the description box. A key is taken only while this
    // dialog is active, the target is inside it and the key is a bare space. Returning true
    // swallows the key.
    if (e->type() == QEvent::FocusIn && o == DBEdit1)
        repassaEspaco_ = false;
    else if (e->type() == QEvent::FocusOut && o == DBEdit1)
        repassaEspaco_ = true;
    else if (e->type() == QEvent::KeyPress && isActiveWindow()) {
        auto* w = qobject_cast<QWidget*>(o);
        auto* k = static_cast<QKeyEvent*>(e);
        if (w && w->window() == this && k->key() == Qt::Key_Space && k->modifiers() == Qt::NoModifier
            && repassaEspaco_ && !DBEdit1->hasFocus()) {
            principal_.BarraEspacoExecute();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TFrmPerfilBotao::SBNovoClick()
{
    DBEdit1->setFocus();
    // `append` puts the dataset in Insert, and the new row starts with size 100.
    q_.append();
    q_.setValue(QStringLiteral("PBO_TAMANHO"), 100);
}

bool TFrmPerfilBotao::SBSalvarClick()
{
    // When nothing is being edited, an empty dataset has nothing to save. Otherwise the current
    // row is put into Edit, so "Gravar" always posts.
    if (q_.state() != DatasetState::Edit && q_.state() != DatasetState::Insert) {
        if (q_.isEmpty())
            return false;
        q_.edit();
    }
    // A blank or all-space description shows the message and then drops the pending insert or
    // edit.
    if (DBEdit1->text().trimmed().isEmpty()) {
        tavro::app::messages().info(QStringLiteral("É necessário informar uma descrição para o Perfil!"), this);
        SBCancelarClick();
        return false;
    }
    q_.setValue(QStringLiteral("USU_CODIGO"), 0);
    q_.post();
    // The key is read after the post. When no profile is chosen (0), the saved row is selected.
    // Example: saving profile 7 with none chosen makes the combos show 7.
    const int codigo = q_.asInteger(QStringLiteral("PBO_CODIGO"));
    RecarregaPerfis(principal_, principal_.PerfilAtual() > 0 ? principal_.PerfilAtual() : codigo);
    principal_.MontaBotoneira();
    atualizaBotoes();
    return true;
}

void TFrmPerfilBotao::SBCancelarClick()
{
    // Outside Edit and Insert there is nothing to cancel.
    if (q_.state() == DatasetState::Edit || q_.state() == DatasetState::Insert)
        q_.cancel();
}

bool TFrmPerfilBotao::SBExcluirClick()
{
    if (!q_.isActive() || q_.isEmpty())
        return false;
    if (!tavro::app::messages().confirm(QStringLiteral("Todos os botões pertencentes a este perfil serão excluidos!\n\n"
                                                       "Deseja realmente excluir este Perfil?"),
                                        this))
        return false;
    // Any unposted insert or edit is dropped before the key is read.
    SBCancelarClick();
    // The profile and its buttons together, as the question says; then the wall again.
    principal_.Nucleo.Botoneira.ExcluiPerfil(q_.asInteger(QStringLiteral("PBO_CODIGO")));
    // When the kept key is no longer among the rows, RecarregaPerfis chooses the first profile.
    RecarregaPerfis(principal_, principal_.PerfilAtual());
    principal_.MontaBotoneira();
    atualizaBotoes();
    return true;
}
