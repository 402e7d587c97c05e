#include "platform/app/Messages.h"

#include "platform/app/Application.h"

#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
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

// A bare CR is a line break in the stations' texts; Qt and terminals take only LF.
QString withLineFeeds(const QString& text)
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    return t;
}

QMessageBox::Icon boxIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::None: return QMessageBox::NoIcon;
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Stop: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

MessageIcon kindIcon(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Info: return MessageIcon::None;
    case MessageKind::Warning: return MessageIcon::Warning;
    case MessageKind::Error: return MessageIcon::Stop;
    case MessageKind::Confirm: return MessageIcon::Question;
    }
    return MessageIcon::None;
}

// The box breaks a line wider than half the screen wherever a space falls ("...através do Tavro
// Play" / "(Comercial)"). The text's label is made as wide as its longest line, so that a line
// breaks only where the text breaks it, as far as the box may grow: the whole screen up to
// 1024 pixels wide, else the screen less 480 pixels, at most 1000 (beyond that the box itself
// cuts the width, and a longer line wraps).
void fitLongestLine(QMessageBox& box)
{
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!label || !box.layout())
        return;
    box.ensurePolished();
    label->ensurePolished();
    // The text is laid out at its fractional width: a line 471.3 pixels wide does not fit in 471.
    const QFontMetricsF metrics(label->font());
    int widest = 0;
    for (const QString& line : box.text().split(u'\n'))
        widest = std::max(widest, int(std::ceil(metrics.horizontalAdvance(line))));
    const QScreen* screen = box.parentWidget() ? box.parentWidget()->screen() : QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->availableGeometry().width() : 1024;
    const int limit = screenWidth <= 1024 ? screenWidth : std::min(screenWidth - 480, 1000);
    label->setMinimumWidth(0);
    const int rest = box.layout()->totalMinimumSize().width() - label->minimumSizeHint().width();
    label->setMinimumWidth(std::max(0, std::min(widest + 2 * label->margin() + 2 * label->frameWidth(), limit - rest)));
}

// A box comes above every window of its program. A window manager keeps a window that stays on
// top (the batch programs' "Aguarde..." window) above every other one: a box owned by no window
// opened behind it, a strip of its title showing. While such a window shows, the box stays on
// top too.
void aboveTheProgram(QMessageBox& box)
{
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w != &box && w->isVisible() && (w->windowFlags() & Qt::WindowStaysOnTopHint)) {
            box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
            return;
        }
}

// A box in the look given, the rest defaulted for `kind`. The texts are plain: "<TODOS>" is a
// genre's name, not markup.
void prepare(QMessageBox& box, const BoxLook& look, MessageKind kind, const QString& text)
{
    const bool question = kind == MessageKind::Confirm;
    box.setWindowTitle(!look.title.isEmpty() ? look.title
                       : question            ? QStringLiteral("Confirmação")
                                             : boxTitle());
    box.setTextFormat(Qt::PlainText);
    box.setText(withLineFeeds(text));
    box.setIcon(boxIcon(look.icon.value_or(kindIcon(kind))));
    fitLongestLine(box);
    aboveTheProgram(box);
}

} // namespace

QString messageLogLine(MessageKind kind, const QString& text)
{
    return QString::fromLatin1(kindName(kind)) + QStringLiteral(": ")
           + withLineFeeds(text).replace(u'\n', QStringLiteral("\\n"));
}

void BoxMessages::show(MessageKind kind, const QString& text, QWidget* parent)
{
    tell(BoxLook{}, kind, text, parent);
}

// Asked to stop by the system, the program is ending: no box is shown (nobody is asked, and what
// went wrong is the stop: a start-up cut short by it fails its connection), a question is
// answered no.
static bool stopping() { return terminationSignal() != 0; }

void BoxMessages::tell(const BoxLook& look, MessageKind kind, const QString& text, QWidget* parent)
{
    if (stopping())
        return;
    logMessage(kind, text);
    if (autoAnswer())
        return;
    std::unique_ptr<QMessageBox> box(messageBox(look, kind, text, parent));
    box->exec();
}

QMessageBox* messageBox(const BoxLook& look, MessageKind kind, const QString& text, QWidget* parent)
{
    auto* box = new QMessageBox(parent);
    prepare(*box, look, kind, text);
    if (kind == MessageKind::Confirm) {
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box->button(QMessageBox::Yes)->setText(QStringLiteral("Sim"));
        box->button(QMessageBox::No)->setText(QStringLiteral("Não"));
        box->setDefaultButton(look.defaultNo ? QMessageBox::No : QMessageBox::Yes);
    } else {
        box->setStandardButtons(QMessageBox::Ok);
        box->button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
        box->setDefaultButton(QMessageBox::Ok);
    }
    return box;
}

bool BoxMessages::confirm(const QString& text, QWidget* parent)
{
    return ask(BoxLook{}, text, parent);
}

bool BoxMessages::confirmDefaultNo(const QString& text, QWidget* parent)
{
    return ask(BoxLook{{}, {}, true}, text, parent);
}

bool BoxMessages::ask(const BoxLook& look, const QString& text, QWidget* parent)
{
    if (stopping())
        return false;
    logMessage(MessageKind::Confirm, text);
    if (auto a = autoAnswer())
        return *a;
    std::unique_ptr<QMessageBox> box(messageBox(look, MessageKind::Confirm, text, parent));
    return box->exec() == QMessageBox::Yes;
}

void printToStandardError(const QString& text)
{
    const QString who = boxTitle();
    const QByteArray line =
        ((who.isEmpty() ? QString() : who + QStringLiteral(": ")) + withLineFeeds(text) + u'\n').toLocal8Bit();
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
    if (stopping())
        return Answer::Cancel;
    logMessage(MessageKind::Confirm, text);
    if (auto a = autoChoice())
        return *a;
    QMessageBox box(parent);
    prepare(box, BoxLook{}, MessageKind::Confirm, text);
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

void RecordedMessages::tell(const BoxLook& look, MessageKind kind, const QString& text, QWidget*)
{
    shown.append({kind, text, look});
}

bool RecordedMessages::confirm(const QString& text, QWidget* parent)
{
    return ask(BoxLook{}, text, parent);
}

bool RecordedMessages::ask(const BoxLook& look, const QString& text, QWidget*)
{
    shown.append({MessageKind::Confirm, text, look});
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
