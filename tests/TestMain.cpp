// Entry point of every test program: the program's floating-point environment,
// a Qt application, and settings kept away from the user's real file. Tests of the
// simulation get a GUI application without widgets (images and fonts only); those
// of the windows and the renderer a widget application with the program's OpenGL format.
#include "foundation/FloatingPointEnvironment.h"

#include <QStandardPaths>
#include <gmock/gmock.h>

#ifdef EWALD_TEST_WIDGETS
#include "render/SurfaceFormat.h"

#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

int main(int argc, char** argv) {
    ::testing::InitGoogleMock(&argc, argv);
    foundation::SetFloatingPointEnvironment();
    QStandardPaths::setTestModeEnabled(true);
#ifdef EWALD_TEST_WIDGETS
    render::SetDefaultSurfaceFormat();
#endif
    TestApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
