// gtest main for tests on a real X display: a virtual one is started first, and the application
// is made on it.
#include "VirtualDisplay.h"
#include "platform/db/Database.h"

#include <QApplication>
#include <cstdio>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    tavro::test::VirtualDisplay display;
    if (!display.ok()) {
        fprintf(stderr, "no virtual display\n");
        return 1;
    }
    qputenv("DISPLAY", display.name().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "xcb");
    tavro::db::Database::prepareEngine();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
