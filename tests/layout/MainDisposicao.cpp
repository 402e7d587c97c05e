// gtest main of the layout check: the X server (or, without one, the offscreen screen) of the
// size asked for (--tela=<width>x<height>) is set up before the application object.
#include "Disposicao.h"
#include "platform/app/Application.h"
#include "platform/db/Database.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    disposicao::preparaTela(argc, argv);
    tavro::db::Database::prepareEngine();
    QApplication app(argc, argv);
    // As every program starts: its locale, translations and colours.
    tavro::app::initApplication(app, QStringLiteral("Verificação de disposição"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
