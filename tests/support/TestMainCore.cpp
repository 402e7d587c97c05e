// gtest main for tests that need a Qt core application (events, timers, processes).
#include "platform/db/Database.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    tavro::db::Database::prepareEngine();
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
