#include "ui/MainMenu.h"

#include "controllers/RecordedReflections.h"
#include "simulator/Simulator.h"
#include "toolkit/OutputFile.h"

#include <QFileDialog>
#include <QMenuBar>

namespace ui {

MainMenu::MainMenu(simulator::Simulator& sim) : sim_(sim) {}

void MainMenu::Build(QMenuBar& bar) {
    const auto add = [](QMenu* menu, const char* caption, const char* name, auto handler) {
        QAction* action = menu->addAction(QString::fromUtf8(caption));
        action->setObjectName(QString::fromLatin1(name));
        QObject::connect(action, &QAction::triggered, menu, handler);
    };
    QMenu* file = bar.addMenu(QStringLiteral("File"));
    add(file, "Export Recorded Reflections…", "exportReflectionsAction",
        [this] { ExportRecordedReflections(); });
    QMenu* tools = bar.addMenu(QStringLiteral("Tools"));
    add(tools, "Options", "optionsAction", [this] { ShowOptions(); });
    add(tools, "Define Crystal", "defineCrystalAction", [this] { ShowCellDialog(); });
    add(tools, "Automate Sweep", "automateSweepAction", [this] { ShowSweepDialog(); });
    add(tools, "Drive to hkl…", "driveToHklAction", [this] { ShowDriveDialog(); });
    add(tools, "Completeness", "completenessAction", [this] { ShowCompletenessWindow(); });
    QMenu* help = bar.addMenu(QStringLiteral("Help"));
    add(help, "About", "aboutAction", [this] { ShowAbout(); });
}

void MainMenu::ShowOptions() {
    sim_.Options().window.Show();
}

void MainMenu::ShowCellDialog() {
    sim_.CellDialog().Show();
}

void MainMenu::ShowSweepDialog() {
    sim_.Sweep().window.Show();
}

void MainMenu::ShowDriveDialog() {
    sim_.Drive().window.Show();
}

void MainMenu::ShowCompletenessWindow() {
    sim_.Completeness().window.Show();
}

void MainMenu::ExportRecordedReflections() {
    const QString path =
        QFileDialog::getSaveFileName(nullptr, QStringLiteral("Export Recorded Reflections"),
                                     QStringLiteral("reflections.csv"), QStringLiteral("CSV files (*.csv)"));
    if (!path.isEmpty()) ExportRecordedReflectionsTo(path.toStdString());
}

void MainMenu::ExportRecordedReflectionsTo(const std::string& path) {
    const std::string csv = controllers::RecordedReflectionsCsv(
        sim_.Lattice(), sim_.Engine().LatticeSpheres(), sim_.Source().Wavelength());
    if (const auto error = toolkit::WriteWholeFile(path, QByteArray::fromStdString(csv)))
        sim_.Services().Messages.Show(toolkit::MessageKind::Warning, toolkit::ApplicationTitle,
                                      "The reflections could not be written to " + path + ": " + *error);
}

void MainMenu::ShowAbout() {
    sim_.Services().Messages.Show(toolkit::MessageKind::Information, toolkit::ApplicationTitle, AboutText());
}

std::string MainMenu::AboutText() {
    return std::string("Developed and maintained by ") + EWALD_AUTHOR_NAME + " (" + EWALD_AUTHOR_EMAIL +
           ")\nFor updates, please check " + EWALD_WEB_ADDRESS;
}

} // namespace ui
