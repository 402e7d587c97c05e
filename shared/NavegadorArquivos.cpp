/*
 * Shows the drives known to the drive map, the subfolders of the current folder and the files in
 * it that match the mask and the typed name filter, and returns the listed or selected files as
 * full paths. Every change of drive, folder, mask or filter stores its new state in a member and
 * then calls Atualiza, which clears both lists and reads the folder again. The first folder is
 * read only once the caller calls MudaDrive or MudaPasta. FechaAoPerderFoco watches a window's
 * activation changes and closes the window when the focus goes to a window that is not its own.
 */
#include "shared/NavegadorArquivos.h"

#include "platform/fs/PathMap.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

TNavegadorArquivos::TNavegadorArquivos(const tavro::fs::PathMap& mapa, QWidget* parent) : QWidget(parent), mapa_(mapa)
{
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    DriveComboBox1 = new QComboBox(this);
    DriveComboBox1->setObjectName(QStringLiteral("DriveComboBox1"));
    // Walks the letters A to Z and adds only those the map knows. The combo's signal is connected
    // only after this loop, so filling the combo opens no drive.
    for (QChar l = QLatin1Char('A'); l <= QLatin1Char('Z'); l = QChar(l.unicode() + 1))
        if (mapa_.isKnownDrive(l))
            DriveComboBox1->addItem(QString(l) + QLatin1Char(':'));
    auto* filtro = new QHBoxLayout;
    filtro->addWidget(new QLabel(QStringLiteral("Localizar Arquivo:"), this));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    filtro->addWidget(Edit1);
    auto* listas = new QHBoxLayout;
    DirectoryListBox1 = new QListWidget(this);
    DirectoryListBox1->setObjectName(QStringLiteral("DirectoryListBox1"));
    FileListBox1 = new QListWidget(this);
    FileListBox1->setObjectName(QStringLiteral("FileListBox1"));
    FileListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The files take two thirds of the width, however narrow the window: with the folders at
    // the width they ask for, a narrow window left the file names a few letters.
    listas->addWidget(DirectoryListBox1, 1);
    listas->addWidget(FileListBox1, 2);
    raiz->addWidget(DriveComboBox1);
    raiz->addLayout(listas);
    raiz->addLayout(filtro);
    setMascara(QStringLiteral("*.MP3;*.WAV;*.WMA"));

    connect(DriveComboBox1, &QComboBox::currentTextChanged, this,
            [this](const QString& d) { if (!d.isEmpty()) MudaDrive(d.at(0)); });
    connect(DirectoryListBox1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        const QString nome = item->text();
        // ".." goes to the folder's parent. For example, "/srv/c/audio" becomes "/srv/c".
        if (nome == QLatin1String(".."))
            MudaPasta(QFileInfo(pasta_).absolutePath());
        else
            MudaPasta(QDir(pasta_).filePath(nome));
    });
    connect(Edit1, &QLineEdit::textChanged, this, &TNavegadorArquivos::Filtra);
}

void TNavegadorArquivos::setMascara(const QString& mascara)
{
    // Empty pieces are dropped, so "*.MP3;;*.WAV" gives two patterns. The filter set in Atualiza
    // has no QDir::CaseSensitive flag, so the patterns match in any case.
    mascara_ = mascara.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    Atualiza();
}

void TNavegadorArquivos::MudaDrive(QChar letra)
{
    raiz_ = mapa_.driveRoot(letra.toUpper());
    const QString d = QString(letra.toUpper()) + QLatin1Char(':');
    // The combo is set with its signals blocked, so this change does not fire currentTextChanged
    // and call MudaDrive again.
    if (DriveComboBox1->currentText() != d) {
        const QSignalBlocker b(DriveComboBox1);
        DriveComboBox1->setCurrentText(d);
    }
    MudaPasta(raiz_);
}

void TNavegadorArquivos::MudaPasta(const QString& pastaLocal)
{
    // absolutePath resolves the path and removes "." and ".." parts, so Atualiza's text comparison
    // with raiz_ sees one spelling of the path.
    pasta_ = QDir(pastaLocal).absolutePath();
    Atualiza();
}

void TNavegadorArquivos::Filtra(const QString& texto)
{
    filtro_ = texto;
    Atualiza();
}

void TNavegadorArquivos::Atualiza()
{
    if (!DirectoryListBox1)
        return;
    DirectoryListBox1->clear();
    FileListBox1->clear();
    // Before any drive or folder is chosen, as during the constructor's setMascara, the lists stay
    // empty.
    if (pasta_.isEmpty())
        return;
    QDir dir(pasta_);
    // ".." is offered only below a known root. At the root itself, or when no root is known, it is
    // not listed.
    if (pasta_ != raiz_ && !raiz_.isEmpty())
        DirectoryListBox1->addItem(QStringLiteral(".."));
    // NoDotAndDotDot removes only "." and "..", so other names starting with a dot are skipped by
    // hand.
    for (const QString& d : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase))
        if (!d.startsWith(QLatin1Char('.')))
            DirectoryListBox1->addItem(d);
    // Every type is listed only when the option is on and a name is typed. With the option on and
    // an empty filter, the mask still applies.
    const bool todos = buscaTodos_ && !filtro_.isEmpty();
    if (!todos)
        dir.setNameFilters(mascara_);
    dir.setFilter(todos ? QDir::Files | QDir::Hidden | QDir::System : QDir::Files);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    for (const QString& f : dir.entryList()) {
        // Even in the every-type mode, which adds hidden and system files, names starting with a
        // dot are dropped.
        if (f.startsWith(QLatin1Char('.')))
            continue;
        // The filter is a case-insensitive substring, so "bom" keeps "Bom Dia.mp3".
        if (!filtro_.isEmpty() && !f.contains(filtro_, Qt::CaseInsensitive))
            continue;
        FileListBox1->addItem(f);
    }
}

QStringList TNavegadorArquivos::arquivos() const
{
    QStringList out;
    // Paths are built from the current pasta_, in the order the list shows.
    for (int i = 0; i < FileListBox1->count(); ++i)
        out << QDir(pasta_).filePath(FileListBox1->item(i)->text());
    return out;
}

QStringList TNavegadorArquivos::selecionados() const
{
    QStringList out;
    for (int i = 0; i < FileListBox1->count(); ++i)
        if (FileListBox1->item(i)->isSelected())
            out << QDir(pasta_).filePath(FileListBox1->item(i)->text());
    return out;
}

void TNavegadorArquivos::selecionaTodos()
{
    FileListBox1->selectAll();
}

void TNavegadorArquivos::AlternaPastas()
{
    DirectoryListBox1->setVisible(!DirectoryListBox1->isVisible());
}

// The window is the parent, so the filter object is destroyed together with the window.
FechaAoPerderFoco::FechaAoPerderFoco(QWidget* janela) : QObject(janela), janela_(janela)
{
    janela->installEventFilter(this);
}

bool FechaAoPerderFoco::eventFilter(QObject* alvo, QEvent* evento)
{
    if (alvo == janela_ && evento->type() == QEvent::ActivationChange) {
        // ativada_ records that the window has been active once. Because of this, the deactivation
        // before the window's first activation closes nothing.
        if (janela_->isActiveWindow()) {
            ativada_ = true;
        } else if (ativada_ && janela_->isVisible() && !ocupado_) {
            // A modal window in front (a message, the progress) is the window's own, not a loss.
            QWidget* frente = QApplication::activeModalWidget();
            // When no modal window is in front, or the modal window is this window itself, the
            // focus has gone elsewhere. A dialog is rejected, so its exec returns Rejected, and
            // any other widget is closed.
            if (!frente || frente == janela_) {
                if (auto* dialogo = qobject_cast<QDialog*>(janela_))
                    dialogo->reject();
                else
                    janela_->close();
            }
        }
    }
    // The event is always passed on and never consumed here.
    return QObject::eventFilter(alvo, evento);
}
