#pragma once
// TF_TextoVivo: the announcer's live-text panel. It stands on one of the day's blocks and one
// text of it: the space bar logs the text shown as read, removes it from the block and shows the
// next one; a block with no text left hands over to the next block, importing its rundown file
// from the on-air computer's share first when one waits there. A second tab lists the loose texts.
//
// Rules kept here, beyond the screen's own:
// - a text is logged only when it was shown, and only by the program that removes its row
//   (the player may have aired it first);
// - the space bar counts on the texts tab only, outside any editable text, with a text shown;
// - a row whose text file is missing (or whose code is not a plain name) is passed over;
// - the day is taken from the clock's date at each tick, so a late tick cannot miss midnight.
// GUI thread only.
#include "platform/clock/Clock.h"
#include "platform/db/DatasetModel.h"
#include "platform/fs/PathMap.h"
#include "texts/PainelTextos/U_DMTextosLocutor.h"

#include <QDate>
#include <QPointer>
#include <QWidget>

class BotaoCor;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class TDBGridCorvel;
class TF_Data;

class TF_TextoVivo : public QWidget {
    Q_OBJECT
public:
    TF_TextoVivo(TDM1& dm, tavro::clock::Clock& relogio, const tavro::fs::PathMap& mapa, QWidget* parent = nullptr);
    ~TF_TextoVivo() override;

    QTabWidget* PageControl;
    QWidget* TabTextoVivo;
    QWidget* PTextoVivo;
    QListWidget* LBBreak;
    QLineEdit* DBEditPrograma;
    QLineEdit* DBEditLocutor;
    TDBGridCorvel* DBGridComercial;
    QPlainTextEdit* Textos;
    QLabel* dxfClock4;
    QLabel* MEDataExtenso;
    QProgressBar* AnimaComercial;
    QLineEdit* EditBreak;
    QPushButton* bAtivaBreak;
    BotaoCor* dxfCor1;
    BotaoCor* dxfColorButton1;
    BotaoCor* dxfColorButton2;
    BotaoCor* dxfCorFundoRelogio;
    BotaoCor* dxfCorFonteRelogio;
    QWidget* TabTextoAvulso;
    QListWidget* ListTextoAvulso;
    QWidget* PBotoesAvulso;
    QPlainTextEdit* RE_Textos;
    QWidget* PBotoesTexto;
    BotaoCor* dxfCorFundo;
    BotaoCor* dxfCorFonte;
    BotaoCor* dxfCorFundoTexto;
    BotaoCor* dxfCorFonteTexto;
    QPointer<TF_Data> F_Data;

    // The announcer last confirmed.
    QString LocutorConfirmado;

    void FormShow();
    void FormKeyPress();
    void dxfClock4SecondChange();
    void MEDataExtensoClick();
    void LBBreakClick(int linha);
    void bAtivaBreakClick();
    void DBGridComercialCellClick();
    void TabTextoAvulsoShow();
    void ListTextoAvulsoClick();
    void ListTextoAvulsoKeyDown();

    // The COM_CODIGO of the text shown in Textos; -1 when none is.
    int TextoMostrado() const { return mostrado_; }
    // The day whose blocks are listed.
    QDate DiaDaLista() const { return dia_; }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void montaTela();
    // Loads the current text row's file into Textos, passing over rows whose file is missing;
    // true when a text is shown.
    bool MostraTextoAtual();
    void ConfirmaLocutor();
    void AtualizaLocutores(const QString& bloco);
    // Imports the block's waiting rundown file; true when one was imported.
    bool ImportaRoteiroDoBloco(const QString& bloco);
    // Moves the block list to the block that follows (the first one after a new day's list);
    // false at the end.
    bool ProximoBloco();
    void PreencheBlocos();
    void MarcaBlocoAtual();
    bool espacoConta(QObject* alvo) const;

    TDM1& dm_;
    tavro::clock::Clock& relogio_;
    tavro::fs::PathMap mapa_;
    tavro::db::DatasetModel* modeloComercial_;
    tavro::clock::Timer* relogioTimer_;
    QDate dia_;
    int mostrado_ = -1;
    bool listaNova_ = false;
    bool mostrado1_ = false;
};
