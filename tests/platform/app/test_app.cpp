#include "platform/app/Application.h"
#include "platform/app/DateBox.h"
#include "platform/app/FileDialogs.h"
#include "platform/app/Legibility.h"
#include "platform/app/Messages.h"
#include "platform/app/Processes.h"
#include "platform/app/SingleInstance.h"
#include "MessageBoxReader.h"

#include <QDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUuid>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <memory>
#include <optional>

using namespace tavro::app;

namespace {

QString uniqueTitle() { return QStringLiteral("Teste ") + QUuid::createUuid().toString(); }

QString readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Answers the next modal box with the button whose text is `button`, and records what it showed.
struct BoxAnswer {
    QString title, text;
    QStringList buttons;
    void arm(const QString& button)
    {
        QTimer::singleShot(50, [this, button] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            text = box->text();
            for (auto* b : box->buttons())
                buttons << b->text();
            for (auto* b : box->buttons())
                if (b->text() == button)
                    b->click();
        });
    }
};

} // namespace

TEST(Messages, RecordedAndScoped)
{
    RecordedMessages rec;
    rec.answers = {false};
    {
        ScopedMessages scope(rec);
        messages().warning("aviso");
        EXPECT_FALSE(messages().confirm("Deseja sair?"));
        EXPECT_TRUE(messages().confirm("De novo?")); // default answer after the list
    }
    EXPECT_EQ(&messages() == &rec, false);
    EXPECT_EQ(rec.texts(), (QStringList{"aviso", "Deseja sair?", "De novo?"}));
    EXPECT_EQ(rec.shown.at(1).kind, MessageKind::Confirm);
}

TEST(Messages, RealBoxesInPortuguese)
{
    BoxMessages boxes;
    BoxAnswer a;
    a.arm(QStringLiteral("Não"));
    EXPECT_FALSE(boxes.confirm(QStringLiteral("Deseja excluir?"), nullptr));
    EXPECT_EQ(a.title, QStringLiteral("Confirmação"));
    EXPECT_EQ(a.text, QStringLiteral("Deseja excluir?"));
    EXPECT_TRUE(a.buttons.contains(QStringLiteral("Sim")));
    EXPECT_TRUE(a.buttons.contains(QStringLiteral("Não")));

    BoxAnswer b;
    b.arm(QStringLiteral("Sim"));
    EXPECT_TRUE(boxes.confirm(QStringLiteral("Confirma?"), nullptr));

    BoxAnswer c;
    c.arm(QStringLiteral("OK"));
    boxes.info(QStringLiteral("Gravado."));
    EXPECT_EQ(c.title, QStringLiteral("Teste"));
    EXPECT_EQ(c.buttons, QStringList{"OK"});

    // Qt's own texts come translated.
    EXPECT_EQ(QDialogButtonBox(QDialogButtonBox::Cancel).button(QDialogButtonBox::Cancel)->text().remove(u'&'),
              QStringLiteral("Cancelar"));
}

TEST(Messages, EachBoxShowsItsTitleIconButtonsAndLineBreaks)
{
    // What a person sees in the real box, for messages and questions with and without a look of
    // their own; every line-break form (the stations' bare CR included) shows as a line break.
    struct Case {
        const char* name;
        MessageKind kind;
        BoxLook look;
        QString text;
        QString answer; // button pressed; empty: Enter
        QString title;
        QMessageBox::Icon icon;
        QStringList buttons;
        QString defaultButton;
        QString shownText;
        bool answeredYes;
    };
    const QString ok = QStringLiteral("OK"), sim = QStringLiteral("Sim"), nao = QStringLiteral("Não");
    const Case cases[] = {
        {"plain info", MessageKind::Info, {}, QStringLiteral("Gravado."), ok, QStringLiteral("Teste"),
         QMessageBox::NoIcon, {ok}, ok, QStringLiteral("Gravado."), false},
        {"plain warning, CR LF", MessageKind::Warning, {}, QStringLiteral("Um\r\nDois"), ok, QStringLiteral("Teste"),
         QMessageBox::Warning, {ok}, ok, QStringLiteral("Um\nDois"), false},
        {"plain error, LF", MessageKind::Error, {}, QStringLiteral("Um\nDois"), ok, QStringLiteral("Teste"),
         QMessageBox::Critical, {ok}, ok, QStringLiteral("Um\nDois"), false},
        {"warning titled, stop sign, bare CRs", MessageKind::Error,
         {QStringLiteral("Advertência!"), MessageIcon::Stop, false},
         QStringLiteral("Já existe!\r\r   Cadastro não Permitido!"), ok, QStringLiteral("Advertência!"),
         QMessageBox::Critical, {ok}, ok, QStringLiteral("Já existe!\n\n   Cadastro não Permitido!"), false},
        {"warning titled, no icon", MessageKind::Warning, {QStringLiteral("Advertência!"), MessageIcon::None, false},
         QStringLiteral("Há campos."), ok, QStringLiteral("Advertência!"), QMessageBox::NoIcon, {ok}, ok,
         QStringLiteral("Há campos."), false},
        {"info with its icon, markup-like text", MessageKind::Info, {{}, MessageIcon::Information, false},
         QStringLiteral("Gênero <TODOS>\rfim"), ok, QStringLiteral("Teste"), QMessageBox::Information, {ok}, ok,
         QStringLiteral("Gênero <TODOS>\nfim"), false},
        {"plain question", MessageKind::Confirm, {}, QStringLiteral("Confirma?"), QString(),
         QStringLiteral("Confirmação"), QMessageBox::Question, {sim, nao}, sim, QStringLiteral("Confirma?"), true},
        {"titled question, bare CRs", MessageKind::Confirm, {QStringLiteral("Confirmar"), MessageIcon::Question, false},
         QStringLiteral("Serão alteradas\r\r Deseja realmente alterar?"), sim, QStringLiteral("Confirmar"),
         QMessageBox::Question, {sim, nao}, sim, QStringLiteral("Serão alteradas\n\n Deseja realmente alterar?"), true},
        {"stop-sign question, No by default", MessageKind::Confirm,
         {QStringLiteral("Advertência!"), MessageIcon::Stop, true}, QStringLiteral("Excluir?"), QString(),
         QStringLiteral("Advertência!"), QMessageBox::Critical, {sim, nao}, nao, QStringLiteral("Excluir?"), false},
        {"question without an icon", MessageKind::Confirm, {QStringLiteral("Atenção!"), MessageIcon::None, true},
         QStringLiteral("Remover?"), sim, QStringLiteral("Atenção!"), QMessageBox::NoIcon, {sim, nao}, nao,
         QStringLiteral("Remover?"), true},
    };
    BoxMessages boxes;
    for (const Case& c : cases) {
        tavro::test::MessageBoxReader reader({c.answer});
        bool yes = false;
        if (c.kind == MessageKind::Confirm)
            yes = boxes.ask(c.look, c.text, nullptr);
        else
            boxes.tell(c.look, c.kind, c.text, nullptr);
        ASSERT_EQ(reader.seen.size(), 1) << c.name;
        const tavro::test::SeenBox& b = reader.seen.first();
        EXPECT_EQ(b.title, c.title) << c.name;
        EXPECT_EQ(b.icon, c.icon) << c.name;
        QStringList buttons = b.buttons;
        buttons.sort();
        QStringList expected = c.buttons;
        expected.sort();
        EXPECT_EQ(buttons, expected) << c.name;
        EXPECT_EQ(b.defaultButton, c.defaultButton) << c.name;
        EXPECT_EQ(b.text, c.shownText) << c.name;
        EXPECT_EQ(yes, c.answeredYes) << c.name;
    }

    // The three-way question keeps its look: "Confirmação", the question mark, Enter on its default.
    tavro::test::MessageBoxReader reader({QString()});
    EXPECT_EQ(boxes.askYesNoCancel(QStringLiteral("Salvar?\rAgora"), Answer::No, nullptr), Answer::No);
    ASSERT_EQ(reader.seen.size(), 1);
    EXPECT_EQ(reader.seen[0].title, QStringLiteral("Confirmação"));
    EXPECT_EQ(reader.seen[0].icon, QMessageBox::Question);
    EXPECT_EQ(reader.seen[0].text, QStringLiteral("Salvar?\nAgora"));
    EXPECT_EQ(reader.seen[0].buttons.size(), 3);

    // A test's recorded messages keep the look they were given.
    RecordedMessages rec;
    rec.tell({QStringLiteral("Advertência!"), MessageIcon::Stop, false}, MessageKind::Error, QStringLiteral("x"));
    rec.answers = {false};
    EXPECT_FALSE(rec.confirmTitled(QStringLiteral("Confirmar"), QStringLiteral("y")));
    ASSERT_EQ(rec.shown.size(), 2);
    EXPECT_EQ(rec.shown[0].look.title, QStringLiteral("Advertência!"));
    EXPECT_EQ(rec.shown[0].look.icon, MessageIcon::Stop);
    EXPECT_EQ(rec.shown[1].look.title, QStringLiteral("Confirmar"));
    EXPECT_EQ(rec.shown[1].kind, MessageKind::Confirm);
}

TEST(Messages, ALineBreaksOnlyWhereTheTextBreaksIt)
{
    // The box is as wide as its longest line, to the fraction of a pixel: these lines are
    // 471.3, 543.2 and 447.1 pixels wide in the suite's font, and broke before their last word
    // in a box made a pixel too narrow ("...Tavro Play" / "(Comercial)").
    struct Case {
        MessageKind kind;
        BoxLook look;
        QString text;
    };
    const Case cases[] = {
        {MessageKind::Info, {}, QStringLiteral("Este Programa somente pode ser executado através do Tavro Play (Comercial)")},
        {MessageKind::Info, {}, QStringLiteral("Este programa somente pode ser executado através do Tavro Play (Comercial).")},
        {MessageKind::Error, {},
         QStringLiteral("É necessário informar a Data ou o(s) dia(s) da semana que deverá ser executada a Pausa!")},
        {MessageKind::Confirm, {QStringLiteral("Advertência!"), MessageIcon::Stop, true},
         QStringLiteral("Todas as músicas deste Gênero serão alteradas para o Gênero <TODOS>!\r\r"
                        "Deseja realmente excluir este Gênero Musical?")},
        {MessageKind::Warning, {}, QStringLiteral("Gravado.")},
    };
    for (const Case& c : cases) {
        std::unique_ptr<QMessageBox> box(messageBox(c.look, c.kind, c.text));
        box->show();
        QCoreApplication::processEvents();
        auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(label, nullptr);
        // The label's own layout of the text at the width it was given, against no limit.
        EXPECT_EQ(label->heightForWidth(label->width()), label->heightForWidth(4000))
            << c.text.toStdString() << ": " << label->width() << " px";
    }
}

TEST(Messages, AutoAnswerAndLogFromTheEnvironment)
{
    QTemporaryDir dir;
    const QString log = dir.filePath("mensagens.log");
    qputenv("TAVRO_MESSAGE_LOG", log.toUtf8());
    BoxMessages boxes;
    qputenv("TAVRO_AUTO_ANSWER", "no");
    EXPECT_FALSE(boxes.confirm(QStringLiteral("Sair?"), nullptr));
    qputenv("TAVRO_AUTO_ANSWER", "yes");
    EXPECT_TRUE(boxes.confirm(QStringLiteral("Sair?"), nullptr));
    boxes.error(QStringLiteral("Linha 1\r\nLinha 2"));
    // A box of its own look logs the same line; a bare CR is a line break there too.
    boxes.tell({QStringLiteral("Advertência!"), MessageIcon::Stop, false}, MessageKind::Error, QStringLiteral("Um\r\rDois"));
    qunsetenv("TAVRO_AUTO_ANSWER");
    qunsetenv("TAVRO_MESSAGE_LOG");
    EXPECT_EQ(readAll(log), QStringLiteral("confirm: Sair?\nconfirm: Sair?\nerror: Linha 1\\nLinha 2\nerror: Um\\n\\nDois\n"));
}

TEST(Messages, TheThreeWayQuestionIsAnsweredFromTheEnvironment)
{
    BoxMessages boxes;
    struct Case { const char* env; Answer esperado; };
    const Case cases[] = {{"yes", Answer::Yes}, {"no", Answer::No}, {"cancel", Answer::Cancel}, {"cancelar", Answer::Cancel}};
    for (const Case& c : cases) {
        qputenv("TAVRO_AUTO_ANSWER", c.env);
        EXPECT_EQ(boxes.askYesNoCancel(QStringLiteral("Salvar?"), Answer::No), c.esperado) << c.env;
    }
    // A Yes/No question takes "cancel" as "Não".
    qputenv("TAVRO_AUTO_ANSWER", "cancel");
    EXPECT_FALSE(boxes.confirm(QStringLiteral("Sair?"), nullptr));
    qunsetenv("TAVRO_AUTO_ANSWER");
    RecordedMessages gravadas;
    gravadas.choices = {Answer::Cancel};
    EXPECT_EQ(gravadas.askYesNoCancel(QStringLiteral("Salvar?"), Answer::No), Answer::Cancel);
    EXPECT_EQ(gravadas.askYesNoCancel(QStringLiteral("Salvar?"), Answer::No), Answer::Yes);
    EXPECT_EQ(gravadas.texts(), (QStringList{QStringLiteral("Salvar?"), QStringLiteral("Salvar?")}));
}

// The faces the windows name (the player's "Courier New", its counters' "MS Sans Serif") are
// drawn in the families chosen for them whatever other fonts the machine has: beside the URW
// fonts most desktops carry (which the test machine has too), "Courier New" became the thin
// "Nimbus Mono PS".
TEST(Faces, TheNamedFacesAreTheChosenFamiliesBesideTheDesktopsFonts)
{
    ASSERT_TRUE(QFontDatabase::hasFamily(QStringLiteral("Nimbus Mono PS")))
        << "the URW fonts (fonts-urw-base35, installed by scripts/setup.sh) are missing: the check would prove nothing";
    const struct {
        const char* face;
        const char* family;
    } casos[] = {{"Courier New", "DejaVu Sans Mono"}, {"MS Sans Serif", "DejaVu Sans"}};
    for (const auto& c : casos) {
        QFont f(QString::fromLatin1(c.face));
        f.setPointSize(8);
        EXPECT_EQ(QFontInfo(f).family().toStdString(), c.family) << c.face;
    }
}

// A row colour on the background it is drawn on: kept when it reads, else moved in lightness
// only, away from the background, to the nearest shade that reaches 4.5:1.
TEST(Legibility, RowColoursReadOnTheirBackground)
{
    using tavro::app::contrastRatio;
    using tavro::app::legibleOn;
    EXPECT_NEAR(contrastRatio(Qt::black, Qt::white), 21.0, 0.01);
    const QColor selecao(0x1f, 0x5f, 0xa0), creme(248, 242, 232), escuro(18, 22, 30);
    const struct {
        QColor texto;
        QList<QColor> fundo;
        bool muda;
    } casos[] = {
        {QColor(0, 0, 128), {Qt::white}, false},                   // navy on white reads as it is
        {QColor(255, 128, 0), {creme, creme.darker(104)}, true},   // orange on a light tile: darker
        {QColor(234, 117, 0), {Qt::white}, true},                  // dark orange on white: darker
        {QColor(0, 0, 0), {selecao}, true},                        // black on the selection: lighter
        {QColor(0, 0, 128), {selecao}, true},                      // navy on the selection: lighter
        {QColor(235, 235, 210), {QColor(0xef, 0xef, 0xef)}, true}, // a skin's light text on grey
        {QColor(235, 235, 210), {escuro}, false},                  // ... on the skin's own dark
        {QColor(128, 0, 128), {QColor(255, 0, 0)}, true},          // purple on the on-air red
    };
    for (const auto& c : casos) {
        const QColor r = legibleOn(c.texto, c.fundo);
        SCOPED_TRACE(c.texto.name().toStdString() + " on " + c.fundo.first().name().toStdString());
        for (const QColor& f : c.fundo)
            EXPECT_GE(contrastRatio(r, f), 4.5);
        EXPECT_EQ(r != c.texto, c.muda);
        if (c.muda && c.texto.hslSaturation() > 0 && r != QColor(Qt::black) && r != QColor(Qt::white)) {
            EXPECT_NEAR(r.hslHue(), c.texto.hslHue(), 2);
            // The nearest shade: one step back towards the row colour no longer reads.
            const bool maisEscura = r.lightness() < c.texto.lightness();
            const QColor antes = QColor::fromHsl(r.hslHue(), r.hslSaturation(),
                                                 r.lightness() + (maisEscura ? 4 : -4));
            double pior = 21;
            for (const QColor& f : c.fundo)
                pior = std::min(pior, contrastRatio(antes, f));
            EXPECT_LT(pior, 4.5);
        }
    }
    EXPECT_EQ(legibleOn(QColor(255, 128, 0), {}), QColor(255, 128, 0));
    EXPECT_EQ(legibleOn(QColor(), {Qt::white}), QColor());
}

// Nothing places a window but the program when no window manager runs: one it left unplaced
// opens centred on the window it belongs to, or on the screen; one it placed keeps its place.
TEST(Windows, AWindowLeftUnplacedOpensCentredOnItsOwnerOrTheScreen)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget dono;
    dono.setGeometry(area.left() + 40, area.top() + 30, 400, 300);
    dono.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dono));

    struct Caso {
        const char* nome;
        QWidget* pai;
        Qt::WindowFlags tipo;
        QSize tamanho;
        std::optional<QPoint> posto; // placed by the program before it shows
    };
    const QList<Caso> casos{
        {"tool window on its owner", &dono, Qt::Tool | Qt::WindowStaysOnTopHint, {200, 100}, {}},
        {"window on its owner", &dono, Qt::Window, {120, 80}, {}},
        {"window larger than its owner", &dono, Qt::Window, {area.width() - 20, 200}, {}},
        {"window of its own", nullptr, Qt::Window, {300, 200}, {}},
        {"window placed by the program", nullptr, Qt::Window, {300, 200}, QPoint(area.left() + 5, area.top() + 7)},
        // Qt's own place for a dialog is 10 px left of and 40 px above the centre.
        {"dialog on its owner", &dono, Qt::Dialog, {150, 90}, {}},
        {"dialog of its own", nullptr, Qt::Dialog, {150, 90}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        std::unique_ptr<QWidget> janela(c.tipo == Qt::Dialog ? new QDialog(c.pai) : new QWidget(c.pai, c.tipo));
        QWidget& w = *janela;
        w.resize(c.tamanho);
        if (c.posto)
            w.move(*c.posto);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        QRect esperado(QPoint(), c.tamanho);
        if (c.posto)
            esperado.moveTopLeft(*c.posto);
        else {
            esperado.moveCenter(c.pai ? dono.frameGeometry().center() : area.center());
            esperado.moveLeft(std::clamp(esperado.left(), area.left(), area.right() + 1 - esperado.width()));
        }
        // (A window's place is where its frame begins.)
        EXPECT_EQ(QRect(w.pos(), w.size()), esperado);
        // Shown again, it keeps the place it has.
        w.hide();
        w.move(w.pos() + QPoint(3, 4));
        w.show();
        EXPECT_EQ(w.pos(), esperado.topLeft() + QPoint(3, 4));
    }
}

TEST(SingleInstance, OneCopyPerTitleRaisedFromAnotherProcess)
{
    const QString title = uniqueTitle();
    EXPECT_FALSE(SingleInstance::isRunning(title));
    EXPECT_FALSE(SingleInstance::raiseRunning(title, 500));

    QProcess first;
    first.start(INSTANCE_HELPER, {title});
    ASSERT_TRUE(first.waitForReadyRead(10000));
    EXPECT_EQ(first.readLine(), "ready\n");

    EXPECT_TRUE(SingleInstance::isRunning(title));
    SingleInstance here(title);
    EXPECT_FALSE(here.claim());

    QProcess second;
    second.start(INSTANCE_HELPER, {title});
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitCode(), 3);

    EXPECT_TRUE(SingleInstance::raiseRunning(title));
    ASSERT_TRUE(first.canReadLine() || first.waitForReadyRead(5000));
    EXPECT_EQ(first.readLine(), "raised normal\n"); // shown in its normal state again
    // A catalogue started again: it does not hold the title and brings the running copy up.
    SingleInstance again(title);
    EXPECT_FALSE(again.claimOrRaiseRunning());
    ASSERT_TRUE(first.canReadLine() || first.waitForReadyRead(5000));
    EXPECT_EQ(first.readLine(), "raised normal\n");

    // A copy that died leaves its lock behind: the title is free again all the same.
    first.kill();
    first.waitForFinished();
    EXPECT_FALSE(SingleInstance::isRunning(title));
    SingleInstance after(title);
    EXPECT_TRUE(after.claim());
    EXPECT_TRUE(SingleInstance::isRunning(title));
}

TEST(SingleInstance, OneCopyPerStationPlayersOfTwoStationsRunSideBySide)
{
    const QString title = uniqueTitle();
    QTemporaryDir a, b;
    auto start = [&](QProcess& p, const QString& station) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TAVRO_HOME"), station);
        p.setProcessEnvironment(env);
        p.start(INSTANCE_HELPER, {title});
    };
    QProcess first, other, same;
    start(first, a.path());
    ASSERT_TRUE(first.waitForReadyRead(10000));
    EXPECT_EQ(first.readLine(), "ready\n");
    start(other, b.path());
    ASSERT_TRUE(other.waitForReadyRead(10000)) << "a player of another station was refused";
    EXPECT_EQ(other.readLine(), "ready\n");
    // The same station reached through a link is the same station.
    const QString link = b.path() + QStringLiteral("/ligacao");
    ASSERT_TRUE(QFile::link(a.path(), link));
    start(same, link);
    ASSERT_TRUE(same.waitForFinished(10000));
    EXPECT_EQ(same.exitCode(), 3);
    first.kill();
    other.kill();
    first.waitForFinished();
    other.waitForFinished();
}

TEST(Processes, WaitWithTimeLimitKeepsTheLoopTurning)
{
    int code = -1;
    EXPECT_EQ(runAndWait("/bin/false", {}, 10000, &code), WaitResult::Finished);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(runAndWait("/nonexistent/program", {}, 10000), WaitResult::FailedToStart);

    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(10);
    EXPECT_EQ(runAndWait("/bin/sleep", {"3"}, 300), WaitResult::TimedOut);
    EXPECT_GT(ticks, 3);

    qint64 pid = 0;
    SystemProcesses sys;
    ASSERT_TRUE(sys.startDetached("/bin/sleep", {"5"}, &pid));
    EXPECT_TRUE(processAlive(pid, "/bin/sleep"));
    EXPECT_FALSE(processAlive(pid, "/bin/other"));
    ::kill(pid_t(pid), SIGKILL);
    QTest::qWait(200);
    EXPECT_FALSE(processAlive(pid, "/bin/sleep"));
}

// Whole programs under test answer the save question by TAVRO_SAVE_AS, with no dialog; a name
// typed without an extension gets the question's default suffix, else the proposed name's.
TEST(FileDialogs, RestrictedModeShowsOnlyTheToolkitsDialogAndItsFolder)
{
    QTemporaryDir dir;
    const QString before = QDir::currentPath();
    setRestrictedFileDialogs(true);
    bool native = true;
    QList<QUrl> sidebar;
    QTimer::singleShot(50, [&] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        native = !d->testOption(QFileDialog::DontUseNativeDialog);
        sidebar = d->sidebarUrls();
        d->reject();
    });
    FileQuestion q;
    q.kind = FileQuestion::Open;
    q.caption = QStringLiteral("Abrir");
    q.folder = dir.path();
    q.filter = QStringLiteral("Listas|*.pla");
    EXPECT_EQ(fileDialogs().openFile(q, nullptr), QString());
    EXPECT_FALSE(native);
    EXPECT_EQ(sidebar, QList<QUrl>{QUrl::fromLocalFile(dir.path())});
    EXPECT_EQ(QDir::currentPath(), before);

    RecordedFileDialogs recorded;
    setFileDialogs(&recorded);
    fileDialogs().openFile(q, nullptr);
    setRestrictedFileDialogs(false);
    fileDialogs().saveFile(q, nullptr);
    setFileDialogs(nullptr);
    ASSERT_EQ(recorded.asked.size(), 2);
    EXPECT_TRUE(recorded.asked[0].restricted);
    EXPECT_FALSE(recorded.asked[1].restricted);
}

// Scoped dialogs nest: each scope's end puts back what was installed before it.
TEST(FileDialogs, ScopedDialogsPutThePreviousOnesBack)
{
    FileDialogs& qt = fileDialogs();
    RecordedFileDialogs a, b;
    {
        ScopedFileDialogs comA(a);
        EXPECT_EQ(&fileDialogs(), &a);
        {
            ScopedFileDialogs comB(b);
            EXPECT_EQ(&fileDialogs(), &b);
        }
        EXPECT_EQ(&fileDialogs(), &a);
    }
    EXPECT_EQ(&fileDialogs(), &qt);
}

TEST(FileDialogs, SaveAnsweredByTheEnvironment)
{
    QTemporaryDir dir;
    const QString folder = dir.path();
    const QString pdfFilter = QStringLiteral("Arquivos PDF (*.pdf)|*.pdf");
    struct Case {
        QByteArray given;     // TAVRO_SAVE_AS
        QString proposed;     // the question's file name
        QString suffix;       // the question's default suffix
        QString expected;     // relative to the folder; "" a cancel
    } cases[] = {
        {"/saida.pdf", "Relatório.pdf", "", "/saida.pdf"},
        {"/saida", "Relatório.pdf", "", "/saida.pdf"},          // the proposed name's extension
        {"/lista", "", "m3u", "/lista.m3u"},                   // the default suffix
        {"/lista", "x.pdf", "m3u", "/lista.m3u"},              // the default suffix first
        {"/lista.txt", "", "m3u", "/lista.txt"},               // an extension typed stays
        {"", "Relatório.pdf", "", ""},                         // set but empty: cancelled
        {"/", "Relatório.pdf", "", "/Relatório.pdf"},          // a folder: the proposed name in it
        {"/", "", "m3u", ""},                                  // a folder and no name: nothing to save
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given.constData() + std::string(" / ") + c.proposed.toStdString());
        qputenv("TAVRO_SAVE_AS", c.given.isEmpty() ? QByteArray("") : folder.toUtf8() + c.given);
        const QString got = fileDialogs().saveFile(
            {FileQuestion::Save, QStringLiteral("Salvar"), QString(), c.proposed, pdfFilter, c.suffix}, nullptr);
        const QString expected = c.expected.isEmpty() ? QString() : QDir::cleanPath(folder + c.expected);
        EXPECT_EQ(QDir::cleanPath(got), expected);
    }
    qunsetenv("TAVRO_SAVE_AS");

    // A test's recorded dialogs answer instead, with the extension the dialog would add.
    RecordedFileDialogs recorded;
    recorded.answers << QStringLiteral("/tmp/a");
    setFileDialogs(&recorded);
    qputenv("TAVRO_SAVE_AS", folder.toUtf8());
    EXPECT_EQ(fileDialogs().saveFile({FileQuestion::Save, QString(), QString(), QStringLiteral("b.pdf"), pdfFilter, {}},
                                     nullptr),
              QStringLiteral("/tmp/a.pdf"));
    qunsetenv("TAVRO_SAVE_AS");
    setFileDialogs(nullptr);
    ASSERT_EQ(recorded.asked.size(), 1);
    EXPECT_EQ(recorded.asked[0].kind, FileQuestion::Save);
    EXPECT_EQ(qtFilter(pdfFilter), QStringLiteral("Arquivos PDF (*.pdf)"));
}

// The date box is typed over as a masked box is: from Home the whole date, from a click into a
// part that part alone, over the slashes; digits that are no date yet show the nearest one while
// the next digits go on from what was typed.
TEST(DateBox, TypedOverFromHomeOrFromAnyPart)
{
    const struct {
        const char* antes;
        int cursor;
        const char* teclas;
        const char* depois;
        const char* texto;
    } casos[] = {
        {"16/12/2026", 0, "01032025", "01/03/2025", "01/03/2025"},
        {"16/12/2026", 3, "07", "16/07/2026", "16/07/2026"},
        {"16/12/2026", 6, "2024", "16/12/2024", "16/12/2024"},
        {"16/12/2026", 2, "0", "16/02/2026", "16/02/2026"}, // at the slash: the month's first digit
        {"16/12/2026", 0, "29022024", "29/02/2024", "29/02/2024"}, // "29/02/2026" on the way
        {"31/01/2025", 3, "02", "28/02/2025", "28/02/2025"},          // the month's last day shown
        {"15/02/2025", 0, "31032025", "31/03/2025", "31/03/2025"},    // "35/02", "31/02" on the way
        {"16/12/2026", 0, "010320259", "01/03/2025", "01/03/2025"}, // a digit past the end
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.antes) + " @" + std::to_string(c.cursor) + " " + c.teclas);
        DateBox caixa(QDate::fromString(QLatin1String(c.antes), QStringLiteral("dd/MM/yyyy")));
        caixa.show();
        auto* campo = caixa.findChild<QLineEdit*>();
        ASSERT_TRUE(campo);
        caixa.setFocus();
        campo->setCursorPosition(c.cursor);
        QTest::keyClicks(&caixa, QLatin1String(c.teclas));
        EXPECT_EQ(caixa.date().toString(QStringLiteral("dd/MM/yyyy")).toStdString(), c.depois);
        EXPECT_EQ(campo->text().toStdString(), c.texto);
    }
    // A part selected (a double click on the month) is typed over the same way.
    DateBox caixa(QDate(2026, 12, 16));
    caixa.show();
    auto* campo = caixa.findChild<QLineEdit*>();
    campo->setSelection(3, 2);
    QTest::keyClicks(&caixa, QStringLiteral("05"));
    EXPECT_EQ(caixa.date(), QDate(2026, 5, 16));
}

int main(int argc, char** argv)
{
    Application app(argc, argv);
    initApplication(app, QStringLiteral("Teste"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
