#include "player/Programa.h"

#include "player/TavroPlay.h"
#include "player/UDM1.h"
#include "player/USplash.h"

#include <QApplication>
#include <QMessageBox>

QString PastaDoPrograma()
{
    const QByteArray home = qgetenv("TAVRO_HOME");
    if (!home.isEmpty())
        return QString::fromLocal8Bit(home);
    return QCoreApplication::applicationDirPath();
}

int ExecutaTavroPlay(int argc, char** argv)
{
    tavro::db::Database::prepareEngine();
    QApplication app(argc, argv);

    auto* splash = new TFSplash;
    splash->show();
    splash->repaint();
    QCoreApplication::processEvents();

    QApplication::setApplicationName(QStringLiteral("Tavro Play (Locução)"));

    tavro::db::Database db;
    TDM1 dm(db, PastaDoPrograma());
    const tavro::db::BootstrapResult r = dm.DataModuleCreate();
    if (!r.message.isEmpty())
        QMessageBox::information(nullptr, QApplication::applicationName(), r.message);

    TfrmPrincipal frm(dm);
    frm.setWindowFlag(Qt::FramelessWindowHint);
    frm.showMaximized();
    frm.move(0, frm.y());
    splash->hide();
    delete splash;
    return app.exec();
}
