#include "engine/FloatingPointEnvironment.h"
#include "render/SurfaceFormat.h"
#include "simulator/Simulator.h"
#include "toolkit/SettingsStore.h"
#include "ui/MainWindow.h"
#include "ui/QtServices.h"

#include <QApplication>

int main(int argc, char** argv) {
    engine::SetFloatingPointEnvironment();
    render::SetDefaultSurfaceFormat();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("EwaldLab"));

    ui::QtServices services;
    toolkit::SettingsStore settings(toolkit::SettingsStore::DefaultPath());
    simulator::Simulator sim(services.services, settings);
    ui::MainWindow mainWindow(sim);
    mainWindow.show();
    return QApplication::exec();
}
