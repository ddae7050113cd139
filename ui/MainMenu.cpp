#include "ui/MainMenu.h"

#include "controllers/ExampleStructures.h"
#include "simulator/Simulator.h"

#include <QMenuBar>

namespace ui {

MainMenu::MainMenu(simulator::Simulator& sim) : sim_(sim) {}

void MainMenu::Build(QMenuBar& bar) {
    const auto add = [](QMenu* menu, const char* caption, const char* name, auto handler) {
        QAction* action = menu->addAction(QString::fromUtf8(caption));
        action->setObjectName(QString::fromLatin1(name));
        QObject::connect(action, &QAction::triggered, menu, handler);
    };
    QMenu* tools = bar.addMenu(QStringLiteral("Tools"));
    add(tools, "Options", "optionsAction", [this] { ShowOptions(); });
    add(tools, "Define Crystal", "defineCrystalAction", [this] { ShowCellDialog(); });
    add(tools, "Automate Sweep", "automateSweepAction", [this] { ShowSweepDialog(); });
    QMenu* examples = tools->addMenu(QStringLiteral("Examples"));
    examples->setObjectName(QStringLiteral("examplesMenu"));
    for (const controllers::ExampleStructure& example : controllers::ExampleStructures()) {
        QAction* action = examples->addAction(QString::fromUtf8(example.caption));
        QObject::connect(action, &QAction::triggered, examples, [this, &example] { LoadExample(example); });
    }
    QMenu* help = bar.addMenu(QStringLiteral("Help"));
    add(help, "About", "aboutAction", [this] { ShowAbout(); });
}

void MainMenu::ShowOptions() {
    sim_.Options().window.Show();
}

void MainMenu::ShowCellDialog() {
    sim_.CellDialog().Show();
}

void MainMenu::LoadExample(const controllers::ExampleStructure& example) {
    // Shown first, so the values it restores do not overwrite the structure's.
    sim_.CellDialog().Show();
    sim_.CellDialog().LoadStructure(controllers::ExamplePath(example));
}

void MainMenu::ShowSweepDialog() {
    sim_.Sweep().window.Show();
}

void MainMenu::ShowAbout() {
    sim_.Services().Messages.Show(toolkit::MessageKind::Information, toolkit::ApplicationTitle, AboutText());
}

std::string MainMenu::AboutText() {
    return std::string("Developed and maintained by ") + EWALD_AUTHOR_NAME + " (" + EWALD_AUTHOR_EMAIL +
           ")\nFor updates, please check " + EWALD_WEB_ADDRESS;
}

} // namespace ui
