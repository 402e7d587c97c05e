// Holds the window title given as argument: prints "ready", then "raised" each time it is
// asked to the front. Exits with 3 when another copy holds the title.
#include "platform/app/Application.h"
#include "platform/app/SingleInstance.h"

#include <QTimer>
#include <QWidget>
#include <cstdio>

int main(int argc, char** argv)
{
    tavro::app::Application app(argc, argv);
    tavro::app::initApplication(app, QStringLiteral("Ajudante"));
    if (argc < 2)
        return 2;
    tavro::app::SingleInstance instance(QString::fromUtf8(argv[1]));
    if (!instance.claim())
        return 3;
    QWidget window;
    window.setWindowTitle(QString::fromUtf8(argv[1]));
    window.showMinimized();
    instance.setWindow(&window);
    QObject::connect(&instance, &tavro::app::SingleInstance::raiseRequested, [&] {
        std::printf("raised %s\n", window.isMinimized() ? "minimized" : "normal");
        std::fflush(stdout);
    });
    std::printf("ready\n");
    std::fflush(stdout);
    QTimer::singleShot(30000, &app, &QCoreApplication::quit);
    return app.exec();
}
