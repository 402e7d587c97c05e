#pragma once
// FormCalendarioDatas: the table of commemorative dates edited in a grid; "Gravar" saves the
// current row (the first time, on an empty table, after creating the year's rows).
#include "platform/clock/Clock.h"
#include "registers/CalendarioDatas/Datas2.h"

#include <QWidget>

class QPushButton;
class TDBGridCorvel;
namespace tavro::db {
class DatasetModel;
}

class TFormCalendarioDatas : public QWidget {
    Q_OBJECT
public:
    TFormCalendarioDatas(TDM& dm, tavro::clock::Clock& relogio, QWidget* parent = nullptr);

    TDBGridCorvel* DBGridCalendarioDatas;
    QPushButton* bGravar;
    QPushButton* bSair;

    void bGravarClick();
    // Writes what is being typed in the grid; false when it is refused (the grid tells why).
    bool GravaEdicaoPendente();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void EntregaEditor();
    TDM& dm_;
    tavro::db::DatasetModel* modelo_ = nullptr;
};
