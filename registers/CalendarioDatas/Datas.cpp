#include "registers/CalendarioDatas/Datas.h"

#include "platform/app/Messages.h"
#include "platform/db/DatasetModel.h"
#include "shared/DBGridCorvel.h"

#include <QAbstractItemDelegate>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The grid's rows; a refused "Dia/Mês" is said and the row stays in edit with what was typed.
class ModeloDatas : public tavro::db::DatasetModel {
public:
    using DatasetModel::DatasetModel;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        try {
            return DatasetModel::setData(index, value, role);
        } catch (const tavro::db::DatabaseError& e) {
            tavro::app::messages().warning(e.message());
            return false;
        }
    }
};

} // namespace

TFormCalendarioDatas::TFormCalendarioDatas(TDM& dm, tavro::clock::Clock&, QWidget* parent)
    : QWidget(parent, Qt::Window), dm_(dm)
{
    setObjectName(QStringLiteral("FormCalendarioDatas"));
    setWindowTitle(QStringLiteral("CalendarioDatas"));
    DBGridCalendarioDatas = new TDBGridCorvel(this);
    DBGridCalendarioDatas->setObjectName(QStringLiteral("DBGridCalendarioDatas"));
    auto* modelo = new ModeloDatas(dm_.TB_Datas, this);
    modelo->setColumns({QStringLiteral("DAT_DIAMES"), QStringLiteral("DAT_COMEMORA")});
    modelo->setDisplayLabel(QStringLiteral("DAT_DIAMES"), QStringLiteral("Dia/Mês"));
    modelo->setDisplayLabel(QStringLiteral("DAT_COMEMORA"), QStringLiteral("Comemoração"));
    DBGridCalendarioDatas->setModel(modelo);
    DBGridCalendarioDatas->setColumnWidth(0, 47);
    DBGridCalendarioDatas->setColumnWidth(1, 332);
    bGravar = new QPushButton(QStringLiteral("Gravar"), this);
    bGravar->setObjectName(QStringLiteral("bGravar"));
    bSair = new QPushButton(QStringLiteral("Sair"), this);
    bSair->setObjectName(QStringLiteral("bSair"));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(bGravar);
    botoes->addWidget(bSair);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGridCalendarioDatas);
    layout->addLayout(botoes);
    resize(460, 420);
    connect(bGravar, &QPushButton::clicked, this, &TFormCalendarioDatas::bGravarClick);
    connect(bSair, &QPushButton::clicked, this, &QWidget::close);
}

bool TFormCalendarioDatas::GravaEdicaoPendente()
{
    // An editor still open in the grid hands its text over first, as when the cell is left.
    for (QWidget* editor : DBGridCalendarioDatas->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!editor->isVisible())
            continue; // a closed editor waiting to be deleted
        QMetaObject::invokeMethod(DBGridCalendarioDatas, "commitData", Q_ARG(QWidget*, editor));
        QMetaObject::invokeMethod(DBGridCalendarioDatas, "closeEditor", Q_ARG(QWidget*, editor),
                                  Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
    }
    try {
        dm_.TB_Datas.post();
    } catch (const tavro::db::DatabaseError& e) {
        tavro::app::messages().warning(e.message(), this);
        return false;
    }
    return true;
}

void TFormCalendarioDatas::bGravarClick()
{
    if (!GravaEdicaoPendente())
        return;
    // Without a connection the grid is empty and there is nothing to write.
    if (!dm_.DB_Corvel.isOpen())
        return;
    if (dm_.PreencheAno())
        dm_.TB_Datas.refresh();
    if (dm_.TB_Datas.isEmpty())
        return;
    dm_.TB_Datas.edit();
    GravaEdicaoPendente();
}

void TFormCalendarioDatas::closeEvent(QCloseEvent* event)
{
    // Nothing typed is lost: a row that cannot be written keeps the window open.
    if (!GravaEdicaoPendente()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}
