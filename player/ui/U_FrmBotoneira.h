#pragma once
// The separate cart window ("Botoneira"): carries the wall when CFG_EXPANDEBOTAO is "S", with
// its own profile bar. A resize lays the wall out again without rebuilding it; closing it
// closes the player after the question. GUI thread.
#include <QWidget>

class QFrame;
class QPushButton;
class TDBLookupCombo;
class TfrmPrincipal;
namespace tavro::app {
class KeyDispatcher;
}

class TFrmBotoneira : public QWidget {
    Q_OBJECT
public:
    explicit TFrmBotoneira(TfrmPrincipal& principal);

    QFrame *PanelBotoneira, *PPerfilBotao;
    TDBLookupCombo* CBPerfil;
    QPushButton* SpeedButton1;
    tavro::app::KeyDispatcher* Teclas;

    void FormResize();
    void CBPerfilClick();
    void SpeedButton1Click();
    // True when the window may close (the player then ends).
    bool FormClose();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    TfrmPrincipal& principal_;
};
