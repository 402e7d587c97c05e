#include "registers/CalendarioDatas/Datas.h"

#include "platform/db/DatasetModel.h"
#include "shared/DBGridCorvel.h"

#include <QAbstractItemDelegate>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

TFormCalendarioDatas::TFormCalendarioDatas(TDM& dm, tavro::clock::Clock&, QWidget* parent)
    : QWidget(parent, Qt::Window), dm_(dm)
{
    setObjectName(QStringLiteral("FormCalendarioDatas"));
    setWindowTitle(QStringLiteral("CalendarioDatas"));
    DBGridCalendarioDatas = new TDBGridCorvel(this);
    DBGridCalendarioDatas->setObjectName(QStringLiteral("DBGridCalendarioDatas"));
    modelo_ = new tavro::db::DatasetModel(dm_.TB_Datas, this);
    auto* modelo = modelo_;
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

void TFormCalendarioDatas::EntregaEditor()
{
    // An editor still open in the grid hands its text over first, as when the cell is left.
    for (QWidget* editor : DBGridCalendarioDatas->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!editor->isVisible())
            continue; // a closed editor waiting to be deleted
        QMetaObject::invokeMethod(DBGridCalendarioDatas, "commitData", Q_ARG(QWidget*, editor));
        QMetaObject::invokeMethod(DBGridCalendarioDatas, "closeEditor", Q_ARG(QWidget*, editor),
                                  Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
    }
}

bool TFormCalendarioDatas::GravaEdicaoPendente()
{
    EntregaEditor();
    return modelo_->post();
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
    // What is typed in a cell is kept when it can be; a row still refused is given up, so
    // "Sair" always closes.
    EntregaEditor();
    if (dm_.TB_Datas.editing())
        dm_.TB_Datas.cancel();
    QWidget::closeEvent(event);
}
