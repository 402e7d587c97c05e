#include "platform/app/FileDialogs.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QScreen>
#include <QTreeView>
#include <QUrl>
#include <algorithm>
#include <memory>

namespace tavro::app {

namespace {
FileDialogs* g_dialogs = nullptr;
bool g_restricted = false;

QString takeAnswer(RecordedFileDialogs& r)
{
    return r.answers.isEmpty() ? QString() : r.answers.takeFirst();
}

QString saveSuffix(const FileQuestion& q)
{
    return q.defaultSuffix.isEmpty() ? QFileInfo(q.fileName).suffix() : q.defaultSuffix;
}

int takeFilter(RecordedFileDialogs& r, const FileQuestion& q)
{
    return r.filterAnswers.isEmpty() ? std::max(1, q.filterIndex) : r.filterAnswers.takeFirst();
}

// The entry (from 1) of the filter the dialog shows.
int shownFilter(const QFileDialog& d)
{
    return std::max<int>(0, int(d.nameFilters().indexOf(d.selectedNameFilter()))) + 1;
}

// The file list's sizes and dates as the program's locale writes them: the toolkit writes
// them in the system's, which on a station set up in English shows "15 Dec 2026".
class LocalDates : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files || (index.column() != 1 && index.column() != 3))
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        if (index.column() == 3)
            return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
        if (files->isDir(source))
            return QString();
        return QLocale().formattedDataSize(files->size(source));
    }
};

// Every file dialog of the suite: the toolkit's own (alike on every desktop, in Portuguese by the
// program's translations), sizes and dates as pt-BR writes them, the size, type and date columns
// as wide as what they show and the name taking the rest.
void makeReadable(QFileDialog& d)
{
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setProxyModel(new LocalDates(&d));
    // Room for a folder's whole path and for the columns: three quarters of the screen, at most
    // 900 pixels, when the dialog asks for less.
    if (const QScreen* tela = d.screen()) {
        const int largura = std::min(900, tela->availableGeometry().width() * 3 / 4);
        if (d.width() < largura)
            d.resize(largura, std::max(d.height(), std::min(500, tela->availableGeometry().height() * 3 / 4)));
    }
    // The name takes the room left by the size, type and date, each as wide as what it shows.
    if (auto* lista = d.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* h = lista->header();
        h->setStretchLastSection(false);
        h->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int c = 1; c < h->count(); ++c)
            h->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    }
}

// A dialog set up as the question asks.
void prepare(QFileDialog& d, const FileQuestion& q)
{
    d.setWindowTitle(q.caption);
    makeReadable(d);
    if (g_restricted) {
        d.setSidebarUrls(q.folder.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl::fromLocalFile(q.folder)});
    }
    d.setNameFilter(qtFilter(q.filter));
    if (!q.folder.isEmpty())
        d.setDirectory(q.folder);
    if (!q.fileName.isEmpty())
        d.selectFile(q.fileName);
    d.setDefaultSuffix(saveSuffix(q));
    const QStringList filtros = d.nameFilters();
    if (q.filterIndex > 0 && q.filterIndex <= filtros.size())
        d.selectNameFilter(filtros.at(q.filterIndex - 1));
}

// The TAVRO_SAVE_AS answer to a save question (see the header).
QString environmentAnswer(const FileQuestion& q)
{
    const QString given = qEnvironmentVariable("TAVRO_SAVE_AS");
    if (given.isEmpty() || !QFileInfo(given).isDir())
        return given;
    // A folder with no name proposed names no file: nothing can be saved there.
    const QString name = QFileInfo(q.fileName).fileName();
    return name.isEmpty() ? QString() : QDir(given).filePath(name);
}
} // namespace

QString withSaveSuffix(const QString& chosen, const FileQuestion& q)
{
    const QString suffix = saveSuffix(q);
    if (chosen.isEmpty() || suffix.isEmpty() || !QFileInfo(chosen).suffix().isEmpty())
        return chosen;
    return chosen + QLatin1Char('.') + suffix;
}

QString qtFilter(const QString& windowsFilter)
{
    const QStringList parts = windowsFilter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // The description already shows patterns in brackets; Qt reads the last brackets.
        QString desc = parts[i];
        const int cut = desc.lastIndexOf(QLatin1Char('('));
        if (cut > 0)
            desc = desc.left(cut).trimmed();
        out << QStringLiteral("%1 (%2)").arg(desc, patterns);
    }
    return out.join(QStringLiteral(";;"));
}

QFileDialog* fileDialog(const FileQuestion& q, QWidget* parent)
{
    auto* d = new QFileDialog(parent);
    prepare(*d, q);
    d->setFileMode(q.kind == FileQuestion::Save       ? QFileDialog::AnyFile
                   : q.kind == FileQuestion::OpenMany ? QFileDialog::ExistingFiles
                                                      : QFileDialog::ExistingFile);
    d->setAcceptMode(q.kind == FileQuestion::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (!q.confirmOverwrite)
        d->setOption(QFileDialog::DontConfirmOverwrite);
    return d;
}

namespace {
// The dialog for `q` asked as a question of `kind`.
std::unique_ptr<QFileDialog> dialogFor(const FileQuestion& q, FileQuestion::Kind kind, QWidget* parent)
{
    FileQuestion k = q;
    k.kind = kind;
    return std::unique_ptr<QFileDialog>(fileDialog(k, parent));
}
} // namespace

QString QtFileDialogs::openFile(const FileQuestion& q, QWidget* parent)
{
    const auto d = dialogFor(q, FileQuestion::Open, parent);
    const bool ok = d->exec() == QDialog::Accepted && !d->selectedFiles().isEmpty();
    chosenFilter_ = shownFilter(*d);
    return ok ? d->selectedFiles().first() : QString();
}

QStringList QtFileDialogs::openFiles(const FileQuestion& q, QWidget* parent)
{
    const auto d = dialogFor(q, FileQuestion::OpenMany, parent);
    return d->exec() == QDialog::Accepted ? d->selectedFiles() : QStringList();
}

QString QtFileDialogs::saveFile(const FileQuestion& q, QWidget* parent)
{
    if (qEnvironmentVariableIsSet("TAVRO_SAVE_AS"))
        return withSaveSuffix(environmentAnswer(q), q);
    const auto d = dialogFor(q, FileQuestion::Save, parent);
    const bool chosen = d->exec() == QDialog::Accepted && !d->selectedFiles().isEmpty();
    chosenFilter_ = shownFilter(*d);
    return chosen ? withSaveSuffix(d->selectedFiles().first(), q) : QString();
}

QColor QtFileDialogs::chooseColor(const QColor& initial, QWidget* parent)
{
    if (!qEnvironmentVariableIsEmpty("TAVRO_AUTO_ANSWER"))
        return QColor();
    return QColorDialog::getColor(initial, parent);
}

QColor RecordedFileDialogs::chooseColor(const QColor& initial, QWidget*)
{
    colorsAsked.append(initial);
    return colorAnswers.isEmpty() ? QColor() : colorAnswers.takeFirst();
}

QString RecordedFileDialogs::openFile(const FileQuestion& q, QWidget*)
{
    asked.append(q);
    asked.last().kind = FileQuestion::Open;
    asked.last().restricted = g_restricted;
    chosenFilter_ = takeFilter(*this, q);
    return takeAnswer(*this);
}

QStringList RecordedFileDialogs::openFiles(const FileQuestion& q, QWidget*)
{
    asked.append(q);
    asked.last().kind = FileQuestion::OpenMany;
    asked.last().restricted = g_restricted;
    const QString a = takeAnswer(*this);
    return a.isEmpty() ? QStringList() : a.split(QLatin1Char('\n'));
}

QString RecordedFileDialogs::saveFile(const FileQuestion& q, QWidget*)
{
    asked.append(q);
    asked.last().kind = FileQuestion::Save;
    asked.last().restricted = g_restricted;
    chosenFilter_ = takeFilter(*this, q);
    // As the real dialog does with what the user typed.
    return withSaveSuffix(takeAnswer(*this), q);
}

FileDialogs& fileDialogs()
{
    static QtFileDialogs qt;
    return g_dialogs ? *g_dialogs : qt;
}

void setFileDialogs(FileDialogs* d) { g_dialogs = d; }

ScopedFileDialogs::ScopedFileDialogs(FileDialogs& d) : previous_(g_dialogs) { g_dialogs = &d; }

ScopedFileDialogs::~ScopedFileDialogs() { g_dialogs = previous_; }

void setRestrictedFileDialogs(bool on) { g_restricted = on; }

bool restrictedFileDialogs() { return g_restricted; }

} // namespace tavro::app
