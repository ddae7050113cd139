// Entry point of every test program: the program's floating-point environment,
// a Qt application, and settings kept away from the user's real file.
#include "core/FloatingPointEnvironment.h"
#include "scene/gl/SurfaceFormat.h"

#include <QApplication>
#include <QStandardPaths>
#include <gmock/gmock.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleMock(&argc, argv);
    core::SetFloatingPointEnvironment();
    QStandardPaths::setTestModeEnabled(true);
    scene::gl::SetDefaultSurfaceFormat();
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
