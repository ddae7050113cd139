/*
 * Builds the "Tools" and "Help" menus and routes each entry to a handler that shows a window or a
 * message through the simulator, which is held by reference and must outlive this object.
 */
#include "controls/MainMenu.h"

#include "core/Simulator.h"

#include <QMenuBar>

namespace controls {

MainMenu::MainMenu(core::Simulator& sim) : sim_(sim) {}

void MainMenu::Build(QMenuBar& bar) {
    const auto add = [](QMenu* menu, const char* caption, const char* name, auto handler) {
        // The action is created by the menu and belongs to it, so nothing here deletes it.
        QAction* action = menu->addAction(QString::fromUtf8(caption));
        action->setObjectName(QString::fromLatin1(name));
        // With the menu as context object the connection ends when the menu is destroyed. The
        // handlers capture `this`, so the MainMenu has to live as long as the menu can fire.
        QObject::connect(action, &QAction::triggered, menu, handler);
    };
    QMenu* tools = bar.addMenu(QStringLiteral("Tools"));
    add(tools, "Options", "M_XRaySource", [this] { M_XRaySourceClick(); });
    add(tools, "Define Crystal", "M_Crystal", [this] { M_CrystalClick(); });
    add(tools, "Automate Sweep", "M_Strategy", [this] { M_StrategyClick(); });
    QMenu* help = bar.addMenu(QStringLiteral("Help"));
    add(help, "About", "M_About", [this] { M_AboutClick(); });
}

void MainMenu::M_XRaySourceClick() {
    sim_.Options.Window.Show();
}

void MainMenu::M_CrystalClick() {
    sim_.CellForm.Show();
}

void MainMenu::M_StrategyClick() {
    sim_.Strategy.Window.Show();
}

void MainMenu::M_AboutClick() {
    sim_.Services.Messages.Show(platform::MessageKind::Information, platform::ApplicationTitle, AboutText());
}

std::string MainMenu::AboutText() {
    return std::string("Developed and maintained by ") + EWALD_AUTHOR_NAME + " (" + EWALD_AUTHOR_EMAIL +
           ")\nFor updates, please check " + EWALD_WEB_ADDRESS;
}

} // namespace controls
