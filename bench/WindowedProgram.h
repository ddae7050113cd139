#pragma once

#include "render/SceneView.h"
#include "simulator/Simulator.h"
#include "ui/MainWindow.h"
#include "ui/QtServices.h"

#include <QEventLoop>

namespace bench {

// The program as it starts: the simulator with its real services and the main
// window, not yet shown.
struct WindowedProgram {
    ui::QtServices services;
    toolkit::SettingsStore settings{toolkit::SettingsStore::DefaultPath()};
    simulator::Simulator sim{services.services, settings};
    ui::MainWindow mainWindow{sim};

    // Shows the main window and returns when its view has drawn its first frame.
    void ShowAndDraw() {
        QEventLoop loop;
        auto* view = mainWindow.findChild<render::SceneView*>(QStringLiteral("mainView"));
        QObject::connect(view, &QOpenGLWidget::frameSwapped, &loop, &QEventLoop::quit);
        mainWindow.show();
        loop.exec();
    }
};

} // namespace bench
