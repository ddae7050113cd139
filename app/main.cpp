/*
 * Starts the simulator: it answers the informational options, prepares process-wide settings,
 * checks the arguments and then runs Qt's event loop. It returns 2 for bad arguments, 1 when the
 * help or version text cannot be written, and otherwise the result of the event loop.
 */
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

namespace {

constexpr char Usage[] = "Usage: ewaldlab [FILE.ewx]\n"
                         "  or:  ewaldlab --help | --version\n"
                         "Runs the EwaldLab simulator; with FILE.ewx it opens the experiment saved there.\n"
                         "Qt's own options, such as -platform, are understood too.\n";

} // namespace

int main(int argc, char** argv) {
    // Answered before Qt looks for a display, so they work on a machine without one.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::cout << "ewaldlab " << ewaldlab::Version << "\n";
        // Flushing brings a write error to light here, so a full disk yields exit code 1.
        return std::cout.flush() ? 0 : 1;
    }
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::cout << Usage;
        return std::cout.flush() ? 0 : 1;
    }
    foundation::SetFloatingPointEnvironment();
    // Set before QApplication exists, since on some platforms a later default format comes too
    // late.
    render::SetDefaultSurfaceFormat();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("EwaldLab"));
    QApplication::setApplicationVersion(QString::fromLatin1(ewaldlab::Version));
    QApplication::setDesktopFileName(QString::fromLatin1(ewaldlab::ApplicationId));
    QApplication::setWindowIcon(QIcon::fromTheme(QString::fromLatin1(ewaldlab::ApplicationId)));
    // What Qt left: at most one experiment file, and no option of ours.
    QStringList files = QApplication::arguments().mid(1);
    // A single argument with a leading dash is refused too; a file named -a.ewx has to be given as
    // ./-a.ewx.
    if (files.size() > 1 || (!files.isEmpty() && files.front().startsWith(QLatin1Char('-')))) {
        std::cerr << "ewaldlab: " << files.join(QLatin1Char(' ')).toStdString()
                  << ": not one experiment file\n"
                  << Usage;
        return 2;
    }

    // Destruction runs in reverse, so the window goes before the simulator it refers to.
    ui::QtServices services;
    toolkit::SettingsStore settings(toolkit::SettingsStore::DefaultPath());
    simulator::Simulator sim(services.services, settings);
    ui::MainWindow mainWindow(sim);
    mainWindow.show();
    if (!files.isEmpty()) mainWindow.OpenExperimentFrom(files.front().toStdString());
    return QApplication::exec();
}
