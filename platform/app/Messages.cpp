#include "platform/app/Messages.h"

#include "platform/app/Application.h"

#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <cstdio>
#include <optional>

namespace tavro::app {

namespace {

Messages* g_installed = nullptr;

const char* kindName(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Info: return "info";
    case MessageKind::Warning: return "warning";
    case MessageKind::Error: return "error";
    case MessageKind::Confirm: return "confirm";
    }
    return "info";
}

void logMessage(MessageKind kind, const QString& text)
{
    const QString path = qEnvironmentVariable("TAVRO_MESSAGE_LOG");
    if (path.isEmpty())
        return;
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Append))
        f.write((messageLogLine(kind, text) + u'\n').toUtf8());
}

// nullopt: no auto answer, show the box.
std::optional<Answer> autoChoice()
{
    const QString a = qEnvironmentVariable("TAVRO_AUTO_ANSWER").toLower();
    if (a == u"yes" || a == u"sim")
        return Answer::Yes;
    if (a == u"no" || a == u"nao" || a == u"não")
        return Answer::No;
    if (a == u"cancel" || a == u"cancelar")
        return Answer::Cancel;
    return std::nullopt;
}

std::optional<bool> autoAnswer()
{
    if (auto a = autoChoice())
        return *a == Answer::Yes;
    return std::nullopt;
}

QString boxTitle()
{
    const QString t = applicationTitle();
    return t.isEmpty() ? QCoreApplication::applicationName() : t;
}

} // namespace

QString messageLogLine(MessageKind kind, const QString& text)
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
    t.replace(u'\n', QStringLiteral("\\n"));
    t.replace(u'\r', QStringLiteral("\\n"));
    return QString::fromLatin1(kindName(kind)) + QStringLiteral(": ") + t;
}

void BoxMessages::show(MessageKind kind, const QString& text, QWidget* parent)
{
    logMessage(kind, text);
    if (autoAnswer())
        return;
    QMessageBox box(parent);
    box.setWindowTitle(boxTitle());
    box.setText(text);
    box.setIcon(kind == MessageKind::Warning ? QMessageBox::Warning
                : kind == MessageKind::Error ? QMessageBox::Critical
                                             : QMessageBox::NoIcon);
    box.setStandardButtons(QMessageBox::Ok);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    box.exec();
}

bool BoxMessages::confirm(const QString& text, QWidget* parent)
{
    return ask(text, parent, true);
}

bool BoxMessages::confirmDefaultNo(const QString& text, QWidget* parent)
{
    return ask(text, parent, false);
}

bool BoxMessages::confirmTitled(const QString& title, const QString& text, QWidget* parent)
{
    return ask(text, parent, true, title);
}

bool BoxMessages::ask(const QString& text, QWidget* parent, bool defaultYes, const QString& title)
{
    logMessage(MessageKind::Confirm, text);
    if (auto a = autoAnswer())
        return *a;
    QMessageBox box(parent);
    box.setWindowTitle(title);
    box.setText(text);
    box.setIcon(QMessageBox::Question);
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Sim"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Não"));
    box.setDefaultButton(defaultYes ? QMessageBox::Yes : QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void printToStandardError(const QString& text)
{
    const QString who = boxTitle();
    const QByteArray line = ((who.isEmpty() ? QString() : who + QStringLiteral(": ")) + text + u'\n').toLocal8Bit();
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
    std::fflush(stderr);
}

void ConsoleMessages::show(MessageKind kind, const QString& text, QWidget*)
{
    logMessage(kind, text);
    printToStandardError(text);
}

bool ConsoleMessages::confirm(const QString& text, QWidget*)
{
    logMessage(MessageKind::Confirm, text);
    const bool answer = autoAnswer().value_or(false);
    printToStandardError(text + (answer ? QStringLiteral(" Sim") : QStringLiteral(" Não")));
    return answer;
}

Answer ConsoleMessages::askYesNoCancel(const QString& text, Answer, QWidget*)
{
    logMessage(MessageKind::Confirm, text);
    const Answer answer = autoChoice().value_or(Answer::Cancel);
    printToStandardError(text + (answer == Answer::Yes  ? QStringLiteral(" Sim")
                                 : answer == Answer::No ? QStringLiteral(" Não")
                                                        : QStringLiteral(" Cancelar")));
    return answer;
}

Answer BoxMessages::askYesNoCancel(const QString& text, Answer defaultButton, QWidget* parent)
{
    logMessage(MessageKind::Confirm, text);
    if (auto a = autoChoice())
        return *a;
    QMessageBox box(parent);
    box.setWindowTitle(QStringLiteral("Confirmação"));
    box.setText(text);
    box.setIcon(QMessageBox::Question);
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Sim"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Não"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("Cancelar"));
    box.setEscapeButton(QMessageBox::Cancel);
    box.setDefaultButton(defaultButton == Answer::Yes ? QMessageBox::Yes
                         : defaultButton == Answer::No ? QMessageBox::No
                                                       : QMessageBox::Cancel);
    const int r = box.exec();
    return r == QMessageBox::Yes ? Answer::Yes : r == QMessageBox::No ? Answer::No : Answer::Cancel;
}

Answer RecordedMessages::askYesNoCancel(const QString& text, Answer, QWidget*)
{
    shown.append({MessageKind::Confirm, text});
    if (!choices.isEmpty())
        return choices.takeFirst();
    return defaultAnswer ? Answer::Yes : Answer::No;
}

void RecordedMessages::show(MessageKind kind, const QString& text, QWidget*)
{
    shown.append({kind, text});
}

bool RecordedMessages::confirm(const QString& text, QWidget*)
{
    shown.append({MessageKind::Confirm, text});
    return answers.isEmpty() ? defaultAnswer : answers.takeFirst();
}

QStringList RecordedMessages::texts() const
{
    QStringList out;
    for (const auto& e : shown)
        out.append(e.text);
    return out;
}

Messages& messages()
{
    static BoxMessages boxes;
    return g_installed ? *g_installed : boxes;
}

void setMessages(Messages* m) { g_installed = m; }

ScopedMessages::ScopedMessages(Messages& m)
    : previous_(g_installed)
{
    g_installed = &m;
}

ScopedMessages::~ScopedMessages() { g_installed = previous_; }

} // namespace tavro::app
