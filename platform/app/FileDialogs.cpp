#include "platform/app/FileDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <algorithm>

namespace tavro::app {

namespace {
FileDialogs* g_dialogs = nullptr;

QString takeAnswer(RecordedFileDialogs& r)
{
    return r.answers.isEmpty() ? QString() : r.answers.takeFirst();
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

// A dialog set up as the question asks.
void prepare(QFileDialog& d, const FileQuestion& q)
{
    d.setWindowTitle(q.caption);
    d.setNameFilter(qtFilter(q.filter));
    if (!q.folder.isEmpty())
        d.setDirectory(q.folder);
    if (!q.fileName.isEmpty())
        d.selectFile(q.fileName);
    d.setDefaultSuffix(q.defaultSuffix);
    const QStringList filtros = d.nameFilters();
    if (q.filterIndex > 0 && q.filterIndex <= filtros.size())
        d.selectNameFilter(filtros.at(q.filterIndex - 1));
}
} // namespace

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

QString QtFileDialogs::openFile(const FileQuestion& q, QWidget* parent)
{
    QFileDialog d(parent);
    prepare(d, q);
    d.setFileMode(QFileDialog::ExistingFile);
    d.setAcceptMode(QFileDialog::AcceptOpen);
    const bool ok = d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty();
    chosenFilter_ = shownFilter(d);
    return ok ? d.selectedFiles().first() : QString();
}

QStringList QtFileDialogs::openFiles(const FileQuestion& q, QWidget* parent)
{
    QFileDialog d(parent);
    prepare(d, q);
    d.setFileMode(QFileDialog::ExistingFiles);
    d.setAcceptMode(QFileDialog::AcceptOpen);
    return d.exec() == QDialog::Accepted ? d.selectedFiles() : QStringList();
}

QString QtFileDialogs::saveFile(const FileQuestion& q, QWidget* parent)
{
    QFileDialog d(parent);
    prepare(d, q);
    d.setFileMode(QFileDialog::AnyFile);
    d.setAcceptMode(QFileDialog::AcceptSave);
    const bool ok = d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty();
    chosenFilter_ = shownFilter(d);
    return ok ? d.selectedFiles().first() : QString();
}

QString RecordedFileDialogs::openFile(const FileQuestion& q, QWidget*)
{
    asked.append(q);
    asked.last().kind = FileQuestion::Open;
    chosenFilter_ = takeFilter(*this, q);
    return takeAnswer(*this);
}

QStringList RecordedFileDialogs::openFiles(const FileQuestion& q, QWidget*)
{
    asked.append(q);
    asked.last().kind = FileQuestion::OpenMany;
    const QString a = takeAnswer(*this);
    return a.isEmpty() ? QStringList() : a.split(QLatin1Char('\n'));
}

QString RecordedFileDialogs::saveFile(const FileQuestion& q, QWidget*)
{
    asked.append(q);
    asked.last().kind = FileQuestion::Save;
    chosenFilter_ = takeFilter(*this, q);
    return takeAnswer(*this);
}

FileDialogs& fileDialogs()
{
    static QtFileDialogs qt;
    return g_dialogs ? *g_dialogs : qt;
}

void setFileDialogs(FileDialogs* d) { g_dialogs = d; }

} // namespace tavro::app
