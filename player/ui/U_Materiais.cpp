/*
 * Builds a modeless window that lists the rows of the data module's Q_Materiais in a grid, with a
 * search box above and "Inserir"/"Fechar" below. Every change in the box is upper-cased, written
 * back without re-triggering itself, and passed to FiltraMateriais on the same dataset the grid's
 * model reads. "Inserir" and a double-click both go through BInserirClick, which reads MAT_CODIGO
 * from the current row and hands it to the caller's `insere` callback. Escape and "Fechar" both
 * close the window, and the close also deletes it.
 */
#include "player/ui/U_Materiais.h"

#include "platform/db/DatasetModel.h"
#include "player/ui/ModeloLista.h"
#include "player/ui/PinturaGrade.h"
#include "player/ui/TavroPlay.h"
#include "shared/BtnMetal_old.h"
#include "shared/DBGridCorvel.h"
#include "shared/Materiais.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QVBoxLayout>

TFrmMateriais::TFrmMateriais(TDM1& dm, TPintorGrades& pintor, std::function<bool(int)> insere, const QImage& textura,
                             QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint),
      dm_(dm), insere_(std::move(insere)), textura_(textura)
{
    setObjectName(QStringLiteral("FrmMateriais"));
    setWindowTitle(QStringLiteral("Comerciais"));
    // Closing deletes the widget, so no caller may keep using the pointer once the window has
    // closed.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(560, 420);
    auto* v = new QVBoxLayout(this);
    auto* busca = new QHBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral("Localizar: "), this));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    busca->addWidget(Edit1, 1);
    v->addLayout(busca);

    DBGridComerciais = new TDBGridCorvel(this);
    DBGridComerciais->setObjectName(QStringLiteral("DBGridComerciais"));
    DBGridComerciais->SetColor(QColor::fromRgb(0xEC, 0xFF, 0xFF)); // 16777196, as BGR
    // Column 0 has no field and no title; it is the 17-pixel column sized below. Column 2 is
    // "Cliente", which gets 300 pixels.
    modelo_ = ModeloLista(dm_.Q_Materiais,
                          {{"", ""}, {"MAT_DISPOSITIVO", "Spot"}, {"MAT_CLIENTE", "Cliente"}, {"MAT_TEMPO", "Duração"}}, this);
    DBGridComerciais->setModel(modelo_);
    DBGridComerciais->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridComerciais->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridComerciais->horizontalHeader()->resizeSection(0, 17);
    DBGridComerciais->horizontalHeader()->resizeSection(2, 300);
    pintor.Liga(*DBGridComerciais, dm_.Q_Materiais, ListaGrade::Materiais, QStringLiteral("MAT"));
    v->addWidget(DBGridComerciais, 1);
    TfrmPrincipal::FonteArraste(DBGridComerciais, QStringLiteral("MATERIAIS"), dm_.Q_Materiais, "MAT_CODIGO");

    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    BInserir = new TBtnMetal_old(QStringLiteral("Inserir"), this);
    BInserir->setObjectName(QStringLiteral("BInserir"));
    BFechar = new TBtnMetal_old(QStringLiteral("Fechar"), this);
    BFechar->setObjectName(QStringLiteral("BFechar"));
    for (TBtnMetal_old* b : {BInserir, BFechar}) {
        b->setMinimumSize(80, 26);
        botoes->addWidget(b);
    }
    v->addLayout(botoes);

    connect(Edit1, &QLineEdit::textChanged, this, &TFrmMateriais::Edit1Change);
    // A lambda is used because BInserirClick returns a bool, which a click has no use for. The
    // button and the double-click share one path.
    connect(BInserir, &QPushButton::clicked, this, [this] { BInserirClick(); });
    connect(DBGridComerciais, &QAbstractItemView::doubleClicked, this, [this] { BInserirClick(); });
    connect(BFechar, &QPushButton::clicked, this, &TFrmMateriais::BFecharClick);
    // The window is centred on the primary screen's free area. With no primary screen it keeps its
    // default position.
    if (QScreen* tela = QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
}

void TFrmMateriais::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    FormShow();
}

void TFrmMateriais::FormShow()
{
    // The texture is set again on every show, not once. A null image leaves the grid's background
    // as it is.
    if (!textura_.isNull())
        DBGridComerciais->SetBGImage(textura_);
    Edit1->setFocus();
}

void TFrmMateriais::Edit1Change(const QString& texto)
{
    // The box shows what it searches: the column's upper case.
    const QString maiusculas = MaiusculasDoBanco(texto);
    // The text is rewritten only when upper-casing changed it. The blocker keeps setText from
    // calling Edit1Change again, and the cursor is put back because setText moves it to the end.
    if (maiusculas != texto) {
        const int pos = Edit1->cursorPosition();
        const QSignalBlocker b(Edit1);
        Edit1->setText(maiusculas);
        Edit1->setCursorPosition(pos);
    }
    try {
        FiltraMateriais(dm_.Q_Materiais, maiusculas);
    } catch (const std::exception&) {
        // The list stays as it was; the next keystroke searches again.
    }
}

int TFrmMateriais::MaterialAtual() const
{
    const Dataset& q = dm_.Q_Materiais;
    // An inactive or empty dataset gives 0, which BInserirClick treats as no material.
    if (!q.isActive() || q.isEmpty())
        return 0;
    return q.asInteger(QStringLiteral("MAT_CODIGO"));
}

bool TFrmMateriais::BInserirClick()
{
    const int chave = MaterialAtual();
    // Short-circuits: a zero key or an empty callback returns false without calling `insere`.
    // Otherwise the result is the callback's own.
    return chave != 0 && insere_ && insere_(chave);
}

void TFrmMateriais::BFecharClick()
{
    close();
}

void TFrmMateriais::keyPressEvent(QKeyEvent* e)
{
    // Escape closes through the same path as "Fechar", so it deletes the window too. Every other
    // key goes to QWidget.
    if (e->key() == Qt::Key_Escape) {
        BFecharClick();
        return;
    }
    QWidget::keyPressEvent(e);
}
