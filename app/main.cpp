#include "app/MainWindow.h"
#include "core/FloatingPointEnvironment.h"
#include "core/Simulator.h"
#include "platform/QtServices.h"
#include "platform/SettingsStore.h"
#include "scene/gl/SurfaceFormat.h"

#include <QApplication>

int main(int argc, char** argv) {
    core::SetFloatingPointEnvironment();
    scene::gl::SetDefaultSurfaceFormat();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("EwaldLab"));

    platform::QtServices services;
    platform::SettingsStore settings(platform::SettingsStore::DefaultPath());
    core::Simulator sim(services.services, settings);
    app::TForm1 form1(sim);
    form1.show();
    return QApplication::exec();
}
