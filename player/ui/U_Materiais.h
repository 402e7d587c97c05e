#pragma once
// TFrmMateriais, "Comerciais": the unscheduled materials (the data module's Q_Materiais) the
// announcer may add to the block on air. A search by title on every change of the box (typed
// text upper-cased as the column is, bound as a pattern); daily materials whose file was not
// renewed today on red (audio) or maroon (texts), then the player's row rule. A drag carries
// "MATERIAIS" and the material's key; "Inserir" and a double-click hand the current material to
// the block grid's drop (`insere`), none from an empty list. Modeless, on top, freed on close.
#include "player/engine/UDM1.h"

#include <QImage>
#include <QWidget>
#include <functional>

class QLineEdit;
class TBtnMetal_old;
class TDBGridCorvel;
class TPintorGrades;
namespace tavro::db {
class DatasetModel;
}

class TFrmMateriais : public QWidget {
    Q_OBJECT
public:
    // `insere(chave)`: the block grid's drop of material `chave`. `textura`: the grid's
    // background ("Texturas\FundoGridComercial.bmp"), null for none.
    TFrmMateriais(TDM1& dm, TPintorGrades& pintor, std::function<bool(int chave)> insere, const QImage& textura,
                  QWidget* parent = nullptr);

    QLineEdit* Edit1;
    TDBGridCorvel* DBGridComerciais;
    TBtnMetal_old *BInserir, *BFechar;

    void FormShow();
    void Edit1Change(const QString& texto);
    // True when a material went into the block.
    bool BInserirClick();
    void BFecharClick();
    // The key of the current material, 0 for none.
    int MaterialAtual() const;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    TDM1& dm_;
    std::function<bool(int)> insere_;
    QImage textura_;
    tavro::db::DatasetModel* modelo_;
};
