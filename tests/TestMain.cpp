// Entry point of every test program: the program's floating-point environment and,
// except for the core's tests, which link no Qt, a Qt application with settings kept
// away from the user's real file. Tests of the simulation get a GUI application
// without widgets (images and fonts only); those of the windows and the renderer a
// widget application with the program's OpenGL format.
#include "foundation/FloatingPointEnvironment.h"

#include <gmock/gmock.h>

#ifndef EWALD_TEST_CORE
#include <QStandardPaths>
#endif

#ifdef EWALD_TEST_WIDGETS
#include "render/SurfaceFormat.h"

#include <QApplication>
using TestApplication = QApplication;
#elif !defined(EWALD_TEST_CORE)
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

int main(int argc, char** argv) {
    ::testing::InitGoogleMock(&argc, argv);
    foundation::SetFloatingPointEnvironment();
#ifdef EWALD_TEST_CORE
    return RUN_ALL_TESTS();
#else
    QStandardPaths::setTestModeEnabled(true);
#ifdef EWALD_TEST_WIDGETS
    render::SetDefaultSurfaceFormat();
#endif
    TestApplication app(argc, argv);
    return RUN_ALL_TESTS();
#endif
}
