// Entry point of every test program: the program's floating-point environment,
// a Qt application, and settings kept away from the user's real file.
#include "engine/FloatingPointEnvironment.h"
#include "render/SurfaceFormat.h"

#include <QApplication>
#include <QStandardPaths>
#include <gmock/gmock.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleMock(&argc, argv);
    engine::SetFloatingPointEnvironment();
    QStandardPaths::setTestModeEnabled(true);
    render::SetDefaultSurfaceFormat();
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
