#pragma once
// The open, save and colour dialogs of every program, in one place so that tests answer them.
// Filters are given in the Windows form "Description|*.a;*.b|Other|*.c" and shown as Qt
// filters; a test installs RecordedFileDialogs, which records each question and answers
// from a list (an empty answer is a cancel; a save answer gets its extension as below).
//
// Whole programs run by tests (or unattended) answer the save question without a dialog:
//   TAVRO_SAVE_AS=<path>   the answer is <path>, or <path>/<proposed name> when it names a folder;
//                          set but empty: the user cancelled.
// A saved name the user typed without an extension gets the question's default suffix, or else
// the proposed name's ("Relatório.pdf" proposed, "saida" typed: "saida.pdf").
// The colour question of the colour buttons: a colour, or none when the user cancelled; a
// program run unattended (TAVRO_AUTO_ANSWER set) gets none without a dialog.
// GUI thread only.
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

class QFileDialog;
class QWidget;

namespace tavro::app {

struct FileQuestion {
    enum Kind { Open, OpenMany, Save } kind = Open;
    QString caption;
    QString folder;       // where the dialog starts
    QString fileName;     // the name it proposes
    QString filter;       // as given (Windows form)
    QString defaultSuffix; // empty: the proposed name's extension
    int filterIndex = 0;   // the filter entry shown first, counted from 1 (0: the first)
    bool restricted = false; // set by the dialogs when asked in restricted mode (see below)
    bool confirmOverwrite = true; // a save question asks before replacing an existing file
};

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // An existing file, or "" when cancelled.
    virtual QString openFile(const FileQuestion& q, QWidget* parent) = 0;
    // Existing files (several may be chosen), or none when cancelled.
    virtual QStringList openFiles(const FileQuestion& q, QWidget* parent) = 0;
    // A file to write (the dialog asks before overwriting unless the question says not), or ""
    // when cancelled.
    virtual QString saveFile(const FileQuestion& q, QWidget* parent) = 0;
    // A colour, starting from `initial`; an invalid colour when cancelled.
    virtual QColor chooseColor(const QColor& initial, QWidget* parent) = 0;
    // The filter entry (counted from 1) the user had chosen when the last question was
    // answered; some programs decide the kind of file by it.
    int chosenFilter() const { return chosenFilter_; }

protected:
    int chosenFilter_ = 0;
};

// The Qt dialogs; the save question is answered by TAVRO_SAVE_AS when it is set.
class QtFileDialogs : public FileDialogs {
public:
    QString openFile(const FileQuestion& q, QWidget* parent) override;
    QStringList openFiles(const FileQuestion& q, QWidget* parent) override;
    QString saveFile(const FileQuestion& q, QWidget* parent) override;
    QColor chooseColor(const QColor& initial, QWidget* parent) override;
};

// Records the questions and answers them in turn; with no answer left, a cancel.
class RecordedFileDialogs : public FileDialogs {
public:
    QList<FileQuestion> asked;
    QStringList answers;
    QList<int> filterAnswers;  // the entry chosen with each answer; none left: the one proposed
    QList<QColor> colorsAsked;  // the initial colour of each colour question
    QList<QColor> colorAnswers; // in turn; an invalid colour, or none left, is a cancel

    QString openFile(const FileQuestion& q, QWidget* parent) override;
    QStringList openFiles(const FileQuestion& q, QWidget* parent) override;
    QString saveFile(const FileQuestion& q, QWidget* parent) override;
    QColor chooseColor(const QColor& initial, QWidget* parent) override;
};

// The extension a saved name gets when it has none (see above): `chosen` as it stands when it has
// one or is empty (a cancel).
QString withSaveSuffix(const QString& chosen, const FileQuestion& q);

// "Wave Files (*.wav)|*.wav|All|*.*" as Qt's "Wave Files (*.wav);;All (*.*)".
QString qtFilter(const QString& windowsFilter);

// The dialog QtFileDialogs shows for `q`, made but not shown, for the caller to own: whoever
// looks at the dialogs without answering them.
QFileDialog* fileDialog(const FileQuestion& q, QWidget* parent);

// Restricted mode, for a computer locked down to one program: every dialog from then on is
// the toolkit's own (never the desktop's, which offers other programs and network places),
// its side bar holds only the folder it starts in, and the process's current folder is never
// changed. Recorded dialogs note the mode in each question they record.
void setRestrictedFileDialogs(bool on);
bool restrictedFileDialogs();

// The installed dialogs (the Qt ones unless replaced); nullptr restores them.
FileDialogs& fileDialogs();
void setFileDialogs(FileDialogs* d);

// Installs dialogs for the life of a scope, then puts the previous ones back.
class ScopedFileDialogs {
public:
    explicit ScopedFileDialogs(FileDialogs& d);
    ~ScopedFileDialogs();
    ScopedFileDialogs(const ScopedFileDialogs&) = delete;
    ScopedFileDialogs& operator=(const ScopedFileDialogs&) = delete;

private:
    FileDialogs* previous_;
};

} // namespace tavro::app
