#include "app/MainWindow.h"

#include <QMenuBar>

namespace app {

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("EwaldLab — Single-Crystal Diffraction Simulator"));
    resize(1333, 791);
    BuildMenu();
}

void TForm1::BuildMenu() {
    QMenu* tools = menuBar()->addMenu(QStringLiteral("Tools"));
    tools->addAction(QStringLiteral("Options"))->setObjectName(QStringLiteral("M_XRaySource"));
    tools->addAction(QStringLiteral("Define Crystal"))->setObjectName(QStringLiteral("M_Crystal"));
    tools->addAction(QStringLiteral("Automate Sweep"))->setObjectName(QStringLiteral("M_Strategy"));
    QMenu* help = menuBar()->addMenu(QStringLiteral("Help"));
    help->addAction(QStringLiteral("About"))->setObjectName(QStringLiteral("M_About"));
}

} // namespace app
