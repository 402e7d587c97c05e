#include "platform/app/Application.h"

#include "platform/fs/ProgramFolder.h"

#include "platform/app/Legibility.h"
#include "platform/app/Messages.h"

#include <QFont>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QTranslator>
#include <QWidget>
#include <algorithm>
#include <cstdio>

namespace tavro::app {

QString programFolder() { return fs::programFolder(); }

namespace {

// Shrinks a top-level window to `area` and puts its centre at `centro`, then moves it back
// wholly inside `area` (a minimum size larger than the area wins: the top-left corner stays on it).
void centraEm(QWidget& window, const QPoint& centro, const QRect& area)
{
    const QSize tamanho = window.size().boundedTo(area.size());
    if (tamanho != window.size())
        window.resize(tamanho);
    QRect r(QPoint(), window.size());
    r.moveCenter(centro);
    r.moveLeft(std::max(area.left(), std::min(r.left(), area.right() + 1 - r.width())));
    r.moveTop(std::max(area.top(), std::min(r.top(), area.bottom() + 1 - r.height())));
    window.move(r.topLeft());
}

// Maximised or full screen: the window takes its screen, it has no place nor edge of its own.
bool ocupaATela(const QWidget& w)
{
    return w.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
}

// A window that asks for no frame: nothing draws one round it.
bool semMoldura(const QWidget& w)
{
    return w.windowFlags() & Qt::FramelessWindowHint;
}

// A window manager places a window by its client area and adds its title bar and frame around
// it: a dialog placed near the screen's top edge (or as tall as the screen) got its title bar
// above the screen, where it can never be taken to move the window. Once a top-level window is
// shown framed, its frame is kept inside the available area of its screen.
class FrameInsideScreen : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::Show && e->type() != QEvent::Move && e->type() != QEvent::Resize &&
            e->type() != QEvent::Paint)
            return false;
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || !w->isWindow())
            return false;
        // A pop-up (a menu, a combo box's list, a date's calendar) is placed by its owner and
        // never framed by a window manager: it only gets the edge.
        if (w->windowType() == Qt::Popup) {
            if (e->type() == QEvent::Show)
                deixaBeira(*w);
            return e->type() == QEvent::Paint && pintaComBorda(*w, e);
        }
        if (w->windowType() != Qt::Window && w->windowType() != Qt::Dialog && w->windowType() != Qt::Tool)
            return false;
        if (e->type() == QEvent::Paint)
            return pintaComBorda(*w, e);
        if (e->type() == QEvent::Show) {
            deixaBeira(*w);
            colocaSemPosicao(*w);
        }
        // The manager's frame comes a moment after the window is mapped: looked at again then.
        for (int ms : {0, 150, 500})
            QTimer::singleShot(ms, this, [alvo = QPointer<QWidget>(w)] { mantemDentro(alvo); });
        return false;
    }

private:
    // Without a window manager nothing draws a frame: a box lay on a window of its own colour
    // with no edge to be seen (the night skin's box on its page read 1.2:1), and the style's
    // own edge of a menu or a combo box's list read 2.6:1 at best. A window nothing frames, and
    // that draws no border of its own, gets a line round its face that reads 3:1 on it, drawn
    // over what the window paints. A frameless window (the function-key help, the about box) is
    // framed by no window manager either: it gets the line too, with a manager or without.
    static bool pintaComBorda(QWidget& w, QEvent* e)
    {
        if (ocupaATela(w) || (!semMoldura(w) && w.frameGeometry() != w.geometry()))
            return false;
        static_cast<QObject&>(w).event(e);
        const QColor face = w.palette().color(w.backgroundRole());
        QPainter p(&w);
        p.setPen(legibleOn(face, {face}, 3.0));
        p.setBrush(Qt::NoBrush);
        p.drawRect(w.rect().adjusted(0, 0, -1, -1));
        return true;
    }

    // The line round the face is kept clear of the controls of a box, tool window or pop-up: one
    // laid out to its very edge (a menu bar, a status line, a calendar) keeps one pixel of its
    // face all round.
    static void deixaBeira(QWidget& w)
    {
        if ((w.windowType() == Qt::Window && !semMoldura(w)) || !w.layout() || w.contentsMargins() != QMargins() ||
            ocupaATela(w))
            return;
        w.setContentsMargins(1, 1, 1, 1);
    }

    // Without a window manager a window the program gave no place opens at the screen's top-left
    // corner, over the title and tabs of the window beneath. Such a window opens centred on the
    // window it belongs to, or on its screen when it belongs to none. The Show event comes before
    // the window is mapped, so it is mapped in its place. Qt's own place for a dialog allows
    // for a frame it guesses (10 px left of and 40 px above the centre, with a window manager
    // or without): a dialog the program did not place is centred here too. A window placed
    // once keeps its place when shown again. A box sizes itself to its text as it shows, after
    // this: once it has, it is centred again from the place given, unless something else has
    // moved it since.
    void colocaSemPosicao(QWidget& w)
    {
        if (w.testAttribute(Qt::WA_Moved) || ocupaATela(w))
            return;
        centra(w);
        QTimer::singleShot(0, this, [alvo = QPointer<QWidget>(&w), onde = w.pos(), tamanho = w.size()] {
            if (alvo && alvo->isVisible() && alvo->pos() == onde && alvo->size() != tamanho && !ocupaATela(*alvo))
                centra(*alvo);
        });
    }

    // On its owner, and wholly on the screen even when it is larger than the owner.
    static void centra(QWidget& w)
    {
        const QWidget* dono = w.parentWidget() ? w.parentWidget()->window() : nullptr;
        if (dono && !dono->isVisible())
            dono = nullptr;
        const QScreen* tela = dono && dono->screen() ? dono->screen()
                              : w.screen()          ? w.screen()
                                                    : QGuiApplication::primaryScreen();
        if (!tela)
            return;
        const QRect area = tela->availableGeometry();
        if (!area.isEmpty())
            centraEm(w, dono ? (dono->frameGeometry() & area).center() : area.center(), area);
    }

    static void mantemDentro(const QPointer<QWidget>& alvo)
    {
        if (!alvo || !alvo->isVisible() || alvo->isMaximized() || alvo->isFullScreen() || !alvo->screen())
            return;
        const QRect frame = alvo->frameGeometry();
        const QRect area = alvo->screen()->availableGeometry();
        // Only a framed window: without a window manager nothing is drawn around it.
        if (frame == alvo->geometry() || area.contains(frame))
            return;
        const QSize moldura = frame.size() - alvo->size();
        const QSize cabe = area.size() - moldura;
        if (alvo->width() > cabe.width() || alvo->height() > cabe.height())
            alvo->resize(alvo->size().boundedTo(cabe));
        QPoint p = frame.topLeft();
        p.setX(std::max(area.left(), std::min(p.x(), area.right() + 1 - (alvo->width() + moldura.width()))));
        p.setY(std::max(area.top(), std::min(p.y(), area.bottom() + 1 - (alvo->height() + moldura.height()))));
        if (p != frame.topLeft())
            alvo->move(p);
    }
};

} // namespace

void initApplication(QApplication& app, const QString& title)
{
    quitOnTerminationSignals();
    // The faces the windows name and Debian does not carry are DejaVu's (fonts-dejavu-core), not
    // whatever the machine's font configuration offers for them: beside the URW fonts most
    // desktops carry, "Courier New" became the thin "Nimbus Mono PS", and Liberation Mono, its
    // metric twin, reads no better on the player's metal buttons. DejaVu Sans Mono has Courier
    // New's advance (0.60 em); an installed Courier New is still drawn as itself.
    QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("DejaVu Sans Mono"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans"));
    app.installEventFilter(new FrameInsideScreen(&app));
    setApplicationTitle(title);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const char* catalogue : {"qtbase_pt_BR"}) {
        auto* tr = new QTranslator(&app);
        if (tr->load(QString::fromLatin1(catalogue), dir))
            QCoreApplication::installTranslator(tr);
        else
            delete tr;
    }
    // The style's own selection blue leaves white text at 3.7:1; this one gives it 6.5:1.
    QPalette cores = QApplication::palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
        cores.setColor(g, QPalette::Highlight, QColor(0x1f, 0x5f, 0xa0));
    // A disabled box still shows a record's values (a name, a phone, until "Alterar"): the
    // style's pale grey leaves them at 1.6:1. Each disabled text colour is taken, in its own hue,
    // to 7:1 on every disabled background it is drawn on, so that thin strokes, which smoothing
    // draws lighter, still read at 4.5:1.
    const QList<QColor> fundos{cores.color(QPalette::Disabled, QPalette::Base),
                               cores.color(QPalette::Disabled, QPalette::Window),
                               cores.color(QPalette::Disabled, QPalette::Button)};
    for (QPalette::ColorRole r : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        cores.setColor(QPalette::Disabled, r, legibleOn(cores.color(QPalette::Disabled, r), fundos, 7.0));
    QApplication::setPalette(cores);
}

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

void Application::setExceptionHandler(ExceptionHandler handler) { handler_ = std::move(handler); }

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        std::exception_ptr e = std::current_exception();
        if (handler_) {
            try {
                handler_(e);
            } catch (...) {
                std::fputs("tavro: the exception handler failed\n", stderr);
            }
        } else {
            try {
                std::rethrow_exception(e);
            } catch (const std::exception& ex) {
                std::fprintf(stderr, "tavro: unhandled exception: %s\n", ex.what());
            } catch (...) {
                std::fputs("tavro: unhandled exception\n", stderr);
            }
        }
        return false;
    }
}

void showUncaughtInErrorBox(Application& app, const QString& unknown)
{
    app.setExceptionHandler([unknown](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& x) {
            messages().error(QString::fromUtf8(x.what()));
        } catch (...) {
            if (!unknown.isEmpty())
                messages().error(unknown);
        }
    });
}

void centerOnPrimaryScreen(QWidget& window)
{
    if (QScreen* screen = QGuiApplication::primaryScreen())
        placeInside(window, screen->availableGeometry());
}

void placeInside(QWidget& window, const QRect& area)
{
    if (!area.isEmpty())
        centraEm(window, area.center(), area);
}

void showMaximizedOnScreen(QWidget& window)
{
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (screen)
        window.setGeometry(screen->availableGeometry());
    window.showMaximized();
}

void fitToScreen(QWidget& window)
{
    QSize tamanho = window.sizeHint();
    if (window.testAttribute(Qt::WA_Resized))
        tamanho = tamanho.expandedTo(window.size());
    window.resize(tamanho);
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (screen)
        placeInside(window, screen->availableGeometry());
}

int runThenEnd(QApplication& app)
{
    const int rc = app.exec();
    endWithin(3, rc);
    return rc;
}

} // namespace tavro::app
