#include "database.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // The database drivers are plugins, which only an application loads.
    QCoreApplication application(argc, argv);
    testing::AddGlobalTestEnvironment(new torvik::DatabaseEnvironment);
    return RUN_ALL_TESTS();
}
