#pragma once
// Message boxes and "Confirmação" questions, in Portuguese.
//
// A box has a default look: a message is titled with the program's title and carries the icon
// of its kind (none for info, the warning sign, the stop sign for an error); a question is titled
// "Confirmação" with the question mark. A window whose box looks otherwise ("Advertência!" with
// the stop sign) says so with a BoxLook. Texts break their lines with "\r\n", "\n" or a bare "\r"
// (as the stations' own texts do); every form shows as a line break.
//
// Main thread only: a box is modal on the GUI thread, and the installed messages are a plain
// pointer read there.
//
// Every program shows its messages through messages(), so that tests can answer them:
// a test installs its own Messages (RecordedMessages below), and a whole program run by a
// test answers by environment:
//   TAVRO_AUTO_ANSWER=yes|no|cancel  no box is shown; questions get that answer (a Yes/No
//                             question takes "cancel" as no), messages are taken as read
//   TAVRO_MESSAGE_LOG=<file>  every message shown is appended to the file (UTF-8, one line each:
//                             "<kind>: <text>", kind info|warning|error|confirm, line breaks as "\n")
#include <QList>
#include <QString>
#include <optional>

class QMessageBox;
class QWidget;

namespace tavro::app {

enum class MessageKind { Info, Warning, Error, Confirm };

// The answer to a "Sim" / "Não" / "Cancelar" question.
enum class Answer { Yes, No, Cancel };

// The icon of a box; Stop is the red stop sign of errors.
enum class MessageIcon { None, Information, Warning, Stop, Question };

// A box's own look; what is left unset keeps the default look (above).
struct BoxLook {
    QString title;
    std::optional<MessageIcon> icon;
    // For a question: Enter presses "Não" (destructive actions).
    bool defaultNo = false;
};

class Messages {
public:
    virtual ~Messages() = default;
    // A plain box with an OK button.
    virtual void show(MessageKind kind, const QString& text, QWidget* parent) = 0;
    // Yes/No box titled "Confirmação" with the buttons "Sim" and "Não"; true for "Sim".
    virtual bool confirm(const QString& text, QWidget* parent = nullptr) = 0;
    // The same question with "Não" as the default button (destructive actions).
    virtual bool confirmDefaultNo(const QString& text, QWidget* parent = nullptr) { return confirm(text, parent); }
    // The same Yes/No question under a title of its own ("Confirmar substituição de arquivo").
    bool confirmTitled(const QString& title, const QString& text, QWidget* parent = nullptr)
    {
        return ask(BoxLook{title, {}, false}, text, parent);
    }
    // A message, or a Yes/No question (true for "Sim"), in a box of its own look. Where nobody
    // reads a look (the console, the unattended programs' log) the plain ones stand in.
    virtual void tell(const BoxLook& /*look*/, MessageKind kind, const QString& text, QWidget* parent = nullptr)
    {
        show(kind, text, parent);
    }
    virtual bool ask(const BoxLook& look, const QString& text, QWidget* parent = nullptr)
    {
        return look.defaultNo ? confirmDefaultNo(text, parent) : confirm(text, parent);
    }
    // A box titled "Confirmação" with "Sim", "Não" and "Cancelar"; `defaultButton` is the one
    // Enter presses. Closing the box counts as "Cancelar".
    virtual Answer askYesNoCancel(const QString& text, Answer defaultButton, QWidget* parent = nullptr) = 0;

    void info(const QString& text, QWidget* parent = nullptr) { show(MessageKind::Info, text, parent); }
    void warning(const QString& text, QWidget* parent = nullptr) { show(MessageKind::Warning, text, parent); }
    void error(const QString& text, QWidget* parent = nullptr) { show(MessageKind::Error, text, parent); }
};

// The boxes themselves, honouring TAVRO_AUTO_ANSWER and TAVRO_MESSAGE_LOG.
class BoxMessages : public Messages {
public:
    void show(MessageKind kind, const QString& text, QWidget* parent) override;
    bool confirm(const QString& text, QWidget* parent = nullptr) override;
    bool confirmDefaultNo(const QString& text, QWidget* parent = nullptr) override;
    Answer askYesNoCancel(const QString& text, Answer defaultButton, QWidget* parent = nullptr) override;
    void tell(const BoxLook& look, MessageKind kind, const QString& text, QWidget* parent = nullptr) override;
    bool ask(const BoxLook& look, const QString& text, QWidget* parent = nullptr) override;
};

// For a program run without a display (from cron, a service, a terminal without X): each
// message is written as a line to standard error, and to TAVRO_MESSAGE_LOG; questions get
// TAVRO_AUTO_ANSWER, else "Não". Nothing waits for a user.
class ConsoleMessages : public Messages {
public:
    void show(MessageKind kind, const QString& text, QWidget* parent) override;
    bool confirm(const QString& text, QWidget* parent = nullptr) override;
    // Nobody to ask: the automatic answer, else "Cancelar" (nothing done).
    Answer askYesNoCancel(const QString& text, Answer defaultButton, QWidget* parent = nullptr) override;
};

// Writes "<program>: <text>" to standard error (line breaks kept), for a user at a terminal.
void printToStandardError(const QString& text);

// Records what was shown (with its look, when it had one of its own) and answers questions
// from a list (then `defaultAnswer`).
class RecordedMessages : public Messages {
public:
    struct Entry {
        MessageKind kind;
        QString text;
        BoxLook look = {};
    };
    QList<Entry> shown;
    QList<bool> answers;
    bool defaultAnswer = true;
    // Answers of the three-way questions, in order; then "Sim" or "Não" after `defaultAnswer`.
    QList<Answer> choices;

    void show(MessageKind kind, const QString& text, QWidget* parent) override;
    bool confirm(const QString& text, QWidget* parent = nullptr) override;
    Answer askYesNoCancel(const QString& text, Answer defaultButton, QWidget* parent = nullptr) override;
    void tell(const BoxLook& look, MessageKind kind, const QString& text, QWidget* parent = nullptr) override;
    bool ask(const BoxLook& look, const QString& text, QWidget* parent = nullptr) override;
    QStringList texts() const;
};

// The installed messages (BoxMessages unless replaced).
Messages& messages();
// Installs `m` (not owned); nullptr restores the boxes.
void setMessages(Messages* m);

// Installs messages for the life of a scope, then puts the previous ones back.
class ScopedMessages {
public:
    explicit ScopedMessages(Messages& m);
    ~ScopedMessages();
    ScopedMessages(const ScopedMessages&) = delete;
    ScopedMessages& operator=(const ScopedMessages&) = delete;

private:
    Messages* previous_;
};

// The box BoxMessages shows for a message (a question: "Sim" and "Não"), made but not shown, for
// the caller to own: whoever looks at the boxes without answering them.
QMessageBox* messageBox(const BoxLook& look, MessageKind kind, const QString& text, QWidget* parent = nullptr);

// The line written to TAVRO_MESSAGE_LOG for one message.
QString messageLogLine(MessageKind kind, const QString& text);

} // namespace tavro::app
