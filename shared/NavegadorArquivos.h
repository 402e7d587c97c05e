#pragma once
// TNavegadorArquivos: a drive box, the folders of the current folder and its files matching a
// mask (several selectable), with a name filter, as the batch imports browse for audio.
// Drives are those of the station's drive map (drives.ini, "C:" to "J:" by default); folders are Linux folders below
// the drive's root. The filter keeps the mask: only audio files are ever listed.
// FechaAoPerderFoco: the batch import windows' closing when they lose the focus.
// GUI thread only.
#include <QObject>
#include <QStringList>
#include <QWidget>

namespace tavro::fs {
class PathMap;
}
class QComboBox;
class QListWidget;
class QLineEdit;
class QLabel;

class TNavegadorArquivos : public QWidget {
    Q_OBJECT
public:
    TNavegadorArquivos(const tavro::fs::PathMap& mapa, QWidget* parent = nullptr);

    // "*.MP3;*.WAV;*.WMA" (any case matches).
    void setMascara(const QString& mascara);
    void MudaDrive(QChar letra);
    void MudaPasta(const QString& pastaLocal);
    QString pasta() const { return pasta_; }
    // Name filter: files whose name contains the text.
    void Filtra(const QString& texto);
    // With a name typed, list every entry of the folder whose name contains it, of any type
    // (the player's external-file browser); by default the mask still holds.
    void setBuscaTodosOsTipos(bool todos) { buscaTodos_ = todos; }
    // Reads the folder again.
    void Atualiza();

    // The files listed, in list order, and the selected ones (full Linux paths).
    QStringList arquivos() const;
    QStringList selecionados() const;
    void selecionaTodos();
    // Shows or hides the folder list (F5 of the imports).
    void AlternaPastas();

    QComboBox* DriveComboBox1 = nullptr;
    QListWidget* DirectoryListBox1 = nullptr;
    QListWidget* FileListBox1 = nullptr;
    QLineEdit* Edit1 = nullptr;

private:
    const tavro::fs::PathMap& mapa_;
    QString pasta_;
    QString raiz_;
    QStringList mascara_;
    QString filtro_;
    bool buscaTodos_ = false;
};

// The batch import windows close when they lose the focus (another window of the program, or
// of the desktop, taken in front), but never while an import runs or while a window of their
// own (the progress, a message) stands in front of them. Installed on the window, owned by it.
class FechaAoPerderFoco : public QObject {
    Q_OBJECT
public:
    explicit FechaAoPerderFoco(QWidget* janela);
    // While set, losing the focus closes nothing.
    void setOcupado(bool ocupado) { ocupado_ = ocupado; }

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    QWidget* janela_;
    bool ativada_ = false;   // only a window that once had the focus can lose it
    bool ocupado_ = false;
};
