#pragma once
// The player's small side windows: the function-key help (TF_F1), the external-file browser
// (TFrm_AbrirMusica), the about box (TFrm_Sobre), the last played songs (TFrm10UltimasMus),
// the performer picker (TFrmInterpretes) and the audio file information viewer (TFrmInfAudio).
//
// Each is created when asked for and freed when it closes; it stays on top, centred on the
// screen, and closes on Esc or as soon as it loses the focus, while the main window goes on.
// The window that opened one reads `fechada` to give back what it took away (an action it
// disabled). GUI thread only.
#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QComboBox;
class QTimer;
class TDBGridCorvel;
class TNavegadorArquivos;
class PainelInfAudio;
namespace tavro::db {
class Dataset;
class DatasetModel;
class Database;
}
#include "platform/fs/PathMap.h"

class TJanelaLateral : public QDialog {
    Q_OBJECT
public:
    explicit TJanelaLateral(QWidget* parent, const QString& titulo, bool semBorda = false);
    // Shows it modeless, centred on the screen, and takes the focus.
    void Mostra();

signals:
    void fechada();

protected:
    bool event(QEvent* e) override;
    void done(int r) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool fechando_ = false;
};

// "Teclas de Função": the fixed table of the window's keys. F1 closes it too.
class TF_F1 : public TJanelaLateral {
    Q_OBJECT
public:
    explicit TF_F1(QWidget* parent);
    // The key and text pairs as shown, by group (the top group has an empty name).
    struct Linha {
        QString grupo, tecla, texto;
    };
    static QList<Linha> Linhas();

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

// "Sobre o Sistema": the product line, the credits, and a link that opens the station's
// support page in the browser, except in lock-down. Closes itself after 10 s.
class TFrm_Sobre : public TJanelaLateral {
    Q_OBJECT
public:
    // `exclusivo`: lock-down (the link does nothing).
    TFrm_Sobre(QWidget* parent, bool exclusivo);
    QLabel* LinkLabel = nullptr;
    QTimer* Timer1 = nullptr;
    static QString Endereco();
    // The link's click: opens the address unless in lock-down; true when it was opened.
    bool AbreLink();
    // The opener of addresses (QDesktopServices unless a test replaces it).
    std::function<bool(const QString&)> abreEndereco;

private:
    bool exclusivo_;
};

// "As últimas músicas executadas": TB_TOCADAS in the table's order, and the clear button,
// armed while the table has rows. F6 closes it too.
class TFrm10UltimasMus : public TJanelaLateral {
    Q_OBJECT
public:
    TFrm10UltimasMus(QWidget* parent, tavro::db::Dataset& tocadas);
    QPushButton* SBLimparTocadas = nullptr;
    TDBGridCorvel* DBGrid1 = nullptr;
    bool Armado() const { return armado_; }
    void SBLimparTocadasClick();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void arma(bool armado);
    tavro::db::Dataset& tocadas_;
    bool armado_ = false;
};

// "Relação de Intérpretes": every interpreter of the catalogue, narrowed by the search box;
// "&Confirmar" hands the chosen one to `confirma`.
class TFrmInterpretes : public TJanelaLateral {
    Q_OBJECT
public:
    TFrmInterpretes(QWidget* parent, tavro::db::Database& db, std::function<void(const QString&)> confirma);
    ~TFrmInterpretes() override;
    QLineEdit* MEBuscarInterpretes = nullptr;
    QListWidget* ListaInterpretes = nullptr;
    QPushButton* BConfirmar = nullptr;
    void MEBuscarInterpretesChange(const QString& texto);
    void BConfirmarClick();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    tavro::db::Database& db_;
    std::function<void(const QString&)> confirma_;
};

// "Inserir Arquivo Externo": a drive of the station, its folders, the audio files of the
// chosen type; "&Inserir" (also Enter and a double click) hands the selected files to
// `insere`, in list order. F5 shows or hides the folders.
class TFrm_AbrirMusica : public TJanelaLateral {
    Q_OBJECT
public:
    TFrm_AbrirMusica(QWidget* parent, tavro::fs::PathMap mapa, std::function<void(const QStringList&)> insere);
    TNavegadorArquivos* Navegador = nullptr;
    QComboBox* FilterComboBox1 = nullptr;
    QPushButton *BInserir = nullptr, *BFechar = nullptr;
    void BInserirClick();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    tavro::fs::PathMap mapa_;
    std::function<void(const QStringList&)> insere_;
};

// "Informações do Tag ID3" of the player: the audio facts and tags of the current row of the
// active list, read-only, with the four navigation buttons.
class TFrmInfAudio : public TJanelaLateral {
    Q_OBJECT
public:
    // `caminho` gives the Linux path of the list's current row (empty: nothing to show);
    // `lista` is the list's dataset (nullptr: no navigation).
    TFrmInfAudio(QWidget* parent, tavro::db::Dataset* lista, std::function<QString()> caminho);
    PainelInfAudio* Painel = nullptr;
    QPushButton *BPrimeiro = nullptr, *BAnterior = nullptr, *BProximo = nullptr, *BUltimo = nullptr,
                *BFechar = nullptr;
    void MostraItem();
    void Navega(int para);   // 0 first, -1 previous, +1 next, 2 last

private:
    tavro::db::Dataset* lista_;
    std::function<QString()> caminho_;
};
