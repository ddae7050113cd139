#include "ewaldlab/Product.h"
#include "foundation/FloatingPointEnvironment.h"
#include "render/SurfaceFormat.h"
#include "simulator/Simulator.h"
#include "toolkit/SettingsStore.h"
#include "ui/MainWindow.h"
#include "ui/QtServices.h"

#include <QApplication>
#include <QIcon>

#include <cstring>
#include <iostream>

int main(int argc, char** argv) {
    // Answered before Qt looks for a display, so it works on a machine without one.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::cout << "ewaldlab " << ewaldlab::Version << "\n";
        return std::cout.flush() ? 0 : 1;
    }
    foundation::SetFloatingPointEnvironment();
    render::SetDefaultSurfaceFormat();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("EwaldLab"));
    QApplication::setApplicationVersion(QString::fromLatin1(ewaldlab::Version));
    QApplication::setDesktopFileName(QString::fromLatin1(ewaldlab::ApplicationId));
    QApplication::setWindowIcon(QIcon::fromTheme(QString::fromLatin1(ewaldlab::ApplicationId)));

    ui::QtServices services;
    toolkit::SettingsStore settings(toolkit::SettingsStore::DefaultPath());
    simulator::Simulator sim(services.services, settings);
    ui::MainWindow mainWindow(sim);
    mainWindow.show();
    return QApplication::exec();
}
