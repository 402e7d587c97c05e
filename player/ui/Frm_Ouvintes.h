#pragma once
// TFrm_Ouvintes, "Pedidos do Ouvinte": the window of the listener requests. It shows today's
// pending requests (the data module's Q_Ouvintes), the listener and the dedication of the
// current one, and the request deck's buttons, counter, gauge and slider; everything it does is
// the engine's (TOuvintes, owned by the nucleus), which goes on playing and polling while the
// window is hidden. Listener texts are shown as plain text. Created by the main window when
// CFG_OUVINTE is "S" and kept until the end; hidden on "Fechar", Escape or any loss of focus.
#include "player/engine/UDM1.h"

#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QSlider;
class TBtnMetal_old;
class TDBGridCorvel;
class TOuvintes;
class TPainelSinal;
class TPintorGrades;
namespace tavro::db {
class DatasetModel;
}

class TFrm_Ouvintes : public QWidget, public OuvintesHooks {
    Q_OBJECT
public:
    // `pintor`: the main window's row painter (the song files' facts); `textura`: the grid's
    // background ("Texturas\FundoBotoneira.bmp"), null for none.
    TFrm_Ouvintes(TDM1& dm, TOuvintes& motor, TPintorGrades& pintor, const QImage& textura, QWidget* parent = nullptr);
    ~TFrm_Ouvintes() override;

    TDBGridCorvel* DBGridOuvintes;
    QLabel *LMusicaNaoEncontrada, *DBMusicaPedida;
    QGroupBox* GBOuvinte;
    QLabel *DBNome, *DBEstado, *DBCidade, *DBBairro, *DBFone;
    QGroupBox* GBOferece;
    QPlainTextEdit* DBOferece;
    TBtnMetal_old *BPlayOferece, *BStopOferece, *BFadeOferece;
    TBtnMetal_old *BPlay, *BStop, *BFade, *SBMixaArea, *BExcluir, *BAtualizar, *BFechar;
    QWidget *PContadorOuvinte, *PPorcentagemOuvinte;
    QLineEdit* MEOuvinte;
    TPainelSinal* PMaisMenos;
    QProgressBar* ProgressOuvinte;
    QSlider* TBProgressOuvinte;

    void FormShow();
    void BFecharClick();
    // The engine's state and the current request on the widgets.
    void Mostra();
    // A row's colour: black for a catalogue song whose file is there, else red.
    static bool LinhaVermelha(const QString& pedMusica, bool arquivoExiste);

    // OuvintesHooks.
    void MostraContadores(bool visiveis) override;
    void MostraOferecimento(bool visivel) override;

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void mostraPedido();
    TDM1& dm_;
    TOuvintes& motor_;
    TPintorGrades& pintor_;
    tavro::db::DatasetModel* modelo_;
};
