// A window that writes each key it receives on its output, one a line. Alt+F4 closes it, as a
// desktop would close the focused window. With "--lock" it is in lock-down.
#include "platform/lockdown/Lockdown.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

// Flushes after each line, since stdout to a pipe is buffered and the test waits on each line as
// it comes.
void say(const QString& line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

class Window : public QWidget {
protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        // A modifier pressed alone gets a fixed line that the test filters out; combinations
        // arrive on the key they modify.
        if (e->key() == Qt::Key_Alt || e->key() == Qt::Key_Control || e->key() == Qt::Key_Shift
            || e->key() == Qt::Key_Meta || e->key() == Qt::Key_CapsLock || e->key() == Qt::Key_Super_L || e->key() == Qt::Key_Super_R) {
            say(QStringLiteral("tecla modificadora"));
            return;
        }
        // PortableText gives names such as "Ctrl+F9" or "Alt+F4", the form the test compares
        // against.
        const QString name = QKeySequence(e->keyCombination()).toString(QKeySequence::PortableText);
        say(QStringLiteral("tecla ") + name);
        if (e->key() == Qt::Key_F4 && (e->modifiers() & Qt::AltModifier))
            close();
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const bool lock = app.arguments().contains(QStringLiteral("--lock"));
    Window w;
    w.setWindowTitle(QStringLiteral("Janela de teste"));
    w.resize(400, 300);
    // Built in both runs, but apply is called only with --lock, so the plain run reports a normal
    // window.
    tavro::lockdown::Lockdown lockdown(&w);
    w.show();
    if (lock) {
        lockdown.apply();
        // "sim" or "não" for whether keys were grabbed, then any grab failures joined by commas.
        say(QStringLiteral("teclas presas: %1 %2")
                .arg(lockdown.keysGrabbed() ? QStringLiteral("sim") : QStringLiteral("não"),
                     lockdown.keyFailures().join(QLatin1Char(','))));
    }
    w.activateWindow();
    // Ready once the window has the focus (or after a few seconds without it).
    auto* poll = new QTimer(&w);
    int tries = 0;
    // Every 50 ms the window asks for focus again; tries reaches 100 on the hundredth tick, about
    // 5 s, and the state is reported anyway, so the test never waits forever for "pronto".
    QObject::connect(poll, &QTimer::timeout, [&] {
        if (!w.isActiveWindow() && ++tries < 100) {
            w.activateWindow();
            return;
        }
        poll->stop();
        const QRect screen = w.screen()->geometry();
        // Three words: full screen or not, geometry equal to the screen's or not, stays-on-top
        // flag or not.
        say(QStringLiteral("janela %1 %2 %3")
                .arg(w.isFullScreen() ? QStringLiteral("cheia") : QStringLiteral("normal"),
                     w.geometry() == screen ? QStringLiteral("tela-toda") : QStringLiteral("parcial"),
                     (w.windowFlags() & Qt::WindowStaysOnTopHint) ? QStringLiteral("no-topo")
                                                                   : QStringLiteral("comum")));
        say(QStringLiteral("pronto"));
    });
    poll->start(50);
    return app.exec();
}
