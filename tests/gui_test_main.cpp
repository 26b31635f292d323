#include <QGuiApplication>

#include <gtest/gtest.h>

#include "canvas/Fonts.h"

// Drawing tests need Qt's font machinery but no window: they run on the
// offscreen platform.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    registerFaces();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
