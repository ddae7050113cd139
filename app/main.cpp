#include "app/MainWindow.h"
#include "core/FloatingPointEnvironment.h"
#include "scene/gl/SurfaceFormat.h"

#include <QApplication>

int main(int argc, char** argv) {
    core::SetFloatingPointEnvironment();
    scene::gl::SetDefaultSurfaceFormat();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("EwaldLab"));
    app::TForm1 form1;
    form1.show();
    return QApplication::exec();
}
