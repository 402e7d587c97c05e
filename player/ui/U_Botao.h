#pragma once
// The cart button editor ("Propriedades do Botão"): adds ("Inserir"), changes ("Alterar") or
// creates from a list item ("Criar") one row of Q_Botoneira, with the checks on its shortcut
// key: the player's own keys (one table with the key map), another button of the profile
// (bound query, the row's own code excluded) and a lone character are refused, each with its
// message, leaving the row in edit and the focus on the shortcut box. Closing without a save
// cancels the row. A successful save rebuilds the wall. Modal; GUI thread.
#include "platform/db/Dataset.h"

using tavro::db::Dataset;

#include <QDialog>
#include <functional>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TfrmPrincipal;
namespace tavro::app {
class ShortcutBox;
}

// A stored icon file (BT_ARQUIVOICONE) as a path of this machine: a Windows path through the
// drive map, or a file inside the program folder (its icon library); nothing else.
std::optional<QString> ResolveIconeBotao(const QString& pastaPrograma, const QString& guardado);
// BT_DESCRICAO of a chosen file: its name without the folder and the last four characters.
QString DescricaoDoArquivo(const QString& caminho);

class TFrmBotoes : public QDialog {
    Q_OBJECT
public:
    TFrmBotoes(TfrmPrincipal& principal, const QString& modo, QWidget* parent = nullptr);
    ~TFrmBotoes() override;

    QString ModoEdicao;
    QString ArquivoIcone;
    int IndiceIcone = 0;
    bool GravacaoRecusada = false;

    // The file the "..." dialog answers (tests set it); "" is a cancelled dialog.
    std::function<QString()> EscolheArquivo;
    // The icon index the picker answers (tests set it); -1 is a cancel.
    std::function<int(const QString& arquivo, int atual)> EscolheIcone;

    void FormShow();
    void FormActivate();
    void BNovoClick();
    void RGExternoClick();
    void BitBtn1Click();
    void BAlteraIconeClick();
    // Validates and saves; true when the row was written.
    bool BGravarClick();
    void BFecharClick();
    void MostraIconeBotao(const QString& arquivo, int indice);
    bool AtalhoEmUso(const QString& atalho);

    QLineEdit* EdDescricao;
    tavro::app::ShortcutBox* EdHotKey;
    QRadioButton *RBVinhetas, *RBExterno;
    QComboBox* CBVinheta;
    QLineEdit* EdArquivo;
    QPushButton *BitBtn1, *BAlteraIcone, *BNovo, *BGravar, *BFechar;
    QCheckBox* CBLoop;
    QLabel* ImagemIcone;

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    TfrmPrincipal& principal_;
    Dataset& q_;
    Dataset vinhetas_;
    bool ativado_ = false;
};
