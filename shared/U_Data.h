#pragma once
// TF_Data: the commemorative date of today in a small frameless pop-up on top of everything
// (black, yellow bold letters of 24 pixels). The first TB_DATAS row of today's "dd/MM" (by
// DAT_CODIGO) is shown, or "Nada consta..." when it says nothing. Escape or a click elsewhere
// closes it; closing frees it. The opener chooses its size (the player 649 x 65, the live-text
// panel 651 x 67) and shows it without waiting.
#include "platform/db/Dataset.h"

#include <QDate>
#include <QWidget>

class QLabel;

class TF_Data : public QWidget {
    Q_OBJECT
public:
    TF_Data(tavro::db::Database& db, const QDate& hoje, const QSize& tamanho, QWidget* parent = nullptr);

    tavro::db::Dataset Q_Datas;
    QLabel* PData;

    // What today's row says (the text FormShow shows).
    static QString Comemoracao(tavro::db::Dataset& datas, const QDate& hoje);

    void FormShow();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool event(QEvent* e) override;

private:
    QDate hoje_;
};
