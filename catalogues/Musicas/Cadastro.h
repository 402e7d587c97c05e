/*
 * Declares the catalogue's main window, which works on the TDM data module it is given by
 * reference and on an audio output passed as a pointer. The window keeps that reference for its
 * whole life, so the TDM must outlive it. Its controls, timers and audio deck are public pointers
 * that the window's own code creates and connects.
 */
#pragma once
// TfrmMusicas, "Músicas": lists and searches the songs, edits them in place, saves (writing
// the tag), deletes, previews their audio and opens the side windows. GUI thread only.
#include "catalogues/Musicas/Cadastro2.h"

#include <QMainWindow>

namespace tavro::audio {
class Deck;
class Output;
}
namespace tavro::db {
class DatasetModel;
}
class TDBGridCorvel;
class TFrmInfAudio;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSlider;
class QTimer;

class TfrmMusicas : public QMainWindow {
    Q_OBJECT
public:
    TfrmMusicas(TDM& dm, tavro::audio::Output* saida, QWidget* parent = nullptr);
    ~TfrmMusicas() override;

    TDM& dm() { return dm_; }
    // Starts null; it is only usable after something assigns it.
    TFrmInfAudio* FrmInfAudio = nullptr;

    void FormShow();
    // The search; asks first when the current row holds unsaved changes.
    void MEBuscarMusicasChange();
    bool PerguntaSalvar();
    void GravarClick();
    void ExcluirClick();
    void CancelarClick();
    void Play();
    void Stop();
    void PauseClick();
    void TimerMusicaTimer();
    void TimerMessageTimer();
    void AdicionarMusicasClick();
    void SemAudioClick();
    void GeneroClick();
    void LetraClick();
    void ImprimirClick();
    void EditarTagClick();
    QString TextoMensagem() const { return textoMensagem_; }
    void setTextoMensagem(const QString& t) { textoMensagem_ = t; }

    TDBGridCorvel* DBMusicas = nullptr;
    QLineEdit* MEBuscarMusicas = nullptr;
    QComboBox* CBCategoria = nullptr;
    QComboBox* DBLGeneroBusca = nullptr;
    QRadioButton* RGOrganizar[3] = {};
    // These pointers have no default member initializer, so they hold no value until the
    // constructor assigns each one, and nothing may read them before that.
    QLineEdit *DBEditCodigo, *DBEditNome, *DBEditInterprete, *DBEditCompositor, *DBEditExtensao;
    QComboBox *CMBDrive, *DBCategoria, *DBLCGenero;
    QLineEdit* MEOperacao = nullptr;
    // Like the line-edit pointers above, these buttons are uninitialized until the constructor
    // sets every one of them.
    QPushButton *BGravar, *BExcluir, *BCancelar, *BFechar, *BPlay, *BStop, *BPause, *BImprimir, *BAdicionar,
        *BLetra, *BSemAudio, *BGenero, *BTag;
    QCheckBox* CBTransmissao = nullptr;
    QProgressBar* Gauge = nullptr;
    QSlider* Slider = nullptr;
    QLabel* LTempo = nullptr;
    QLabel* Display = nullptr;
    QTimer* TimerMusica = nullptr;
    QTimer* TimerMessage = nullptr;
    tavro::audio::Deck* AM_Musica = nullptr;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void mostraRegistro();
    void editaCampo(const QString& campo, const QString& valor);
    void recarregaGeneros();
    void aoAbrir(quint64 carga);
    // A reference member, so the window can neither be reassigned to another data module nor
    // outlive the one it was built with.
    TDM& dm_;
    tavro::db::DatasetModel* modelo_ = nullptr;
    QString textoMensagem_;
    int deslocamento_ = 0;
    int passo_ = 1;
    bool mostrando_ = false;
    bool elapsed_ = false;
    quint64 carga_ = 0;
};
