#pragma once
// "Editor de Lista": builds the player's list from a folder browser and from .m3u files,
// and saves it. It works on a copy (ListaEditor); the player takes the copy only when the
// editor ends with OK.
#include "platform/clock/Clock.h"
#include "platform/fs/PathMap.h"

#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace tavro::avulso {

class TPlaylistEditor : public QDialog {
    Q_OBJECT
public:
    // sorteio(n): a number from 0 to n - 1 (the shuffle's random source).
    TPlaylistEditor(const QStringList& lista, const QString& nome, const fs::PathMap& mapa, clock::Clock& relogio,
                    std::function<int(int)> sorteio, QWidget* parent = nullptr);
    ~TPlaylistEditor() override;

    QStringList ListaEditor;
    QString NomeLista;
    bool ListaAlterada = false;

    // Controls (named as the handlers know them).
    QListWidget* PlayListBox = nullptr;
    QListWidget* FileListBox = nullptr;
    QListWidget* DirectoryListBox1 = nullptr;
    QComboBox* DriveComboBox1 = nullptr;
    QLabel* InfoLabel = nullptr;
    QLabel* Marcador = nullptr;
    QPushButton* AddButton = nullptr;
    QPushButton* RemoveButton = nullptr;
    QPushButton* ClearButton = nullptr;
    QPushButton* RandomizeButton = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QAction* NewPlaylist1 = nullptr;
    QAction* OpenPlaylist1 = nullptr;
    QAction* SavePlaylist1 = nullptr;
    QAction* SavePlaylistAs1 = nullptr;
    QAction* AppendPlaylist1 = nullptr;
    QAction* Exit1 = nullptr;

    // The folder browser: a drive of the drive map and a folder below its root.
    void MudaDrive(QChar letra);
    void MudaPasta(const QString& pastaLocal);
    QString pastaAtual() const { return pasta_; }
    // The entry the browser gives for a file of the current folder ("D:\Musicas\a.mp3").
    QString EntradaDoNavegador(const QString& nomeArquivo) const;

    void FormShow();
    void AddButtonClick() { InsereArquivosSelecionados(-1); }
    void RemoveButtonClick() { RemoveSelecionados(); }
    void ClearButtonClick();
    void RandomizeButtonClick();
    void NewPlaylist1Click();
    void OpenPlaylist1Click();
    void SavePlaylist1Click();
    void SavePlaylistAs1Click();
    void AppendPlaylist1Click();
    void Exit1Click() { reject(); }

    void MostraInfoArquivo();
    void AtualizaBotoes();
    int PosicaoInsercao(const QPoint& p) const;
    void InsereArquivosSelecionados(int indice);
    void MoveSelecionados(int alvo);
    void RemoveSelecionados();
    void DesenhaMarcadorInsercao(int indice);

    // Dragging between the two lists (positions in the target list's viewport).
    // true when a drop there would be taken.
    bool ListDragOver(QListWidget* alvo, QListWidget* origem, const QPoint& p);
    void ListDragLeave();
    void ListDragDrop(QListWidget* alvo, QListWidget* origem, const QPoint& p);
    void ListEndDrag();
    // One step of the auto-scroll, with the pointer at a global position.
    void RolagemArraste(const QPoint& global);
    int cursorArraste() const { return cursor_; }
    bool rolagemAtiva() const;

    void done(int r) override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void preenche(int seguirLinha = -1);
    void atualizaTitulo();
    QString caminhoLocal(const QString& entrada) const;
    void selecionaDrive(QChar letra);

    const fs::PathMap& mapa_;
    clock::Clock& relogio_;
    std::function<int(int)> sorteio_;
    clock::Timer* rolagem_ = nullptr;
    QPointer<QListWidget> sobre_; // the list the drag entered last
    bool dentro_ = false;         // and whether it is still over it
    QListWidget* origemArraste_ = nullptr;
    QPoint inicioArraste_;
    bool arrastando_ = false;
    int marcador_ = -1;
    int cursor_ = 0;
    QChar drive_;
    QString pasta_;
};

} // namespace tavro::avulso
