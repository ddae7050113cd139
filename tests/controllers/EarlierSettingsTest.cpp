// A settings file as the builds before experiment files wrote it reads as it always did.
#include "simulator/Simulator.h"
#include "support/FakeServices.h"
#include "support/StructureFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(EarlierSettings, AFileOfAnEarlierBuildRestoresTheCrystalTheColoursAndTheStructure) {
    QTemporaryDir dir;
    const QString structure = QString::fromStdString(testsupport::RockSaltPath());
    const QString path = QDir(dir.path()).filePath("ewaldlab.INI");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Sections and keys in the order and the form those builds wrote them, with CRLF line ends
    // as a file edited on another system may have them.
    file.write("[Display]\r\nColourBlindSafe=1\r\n\r\n"
               "[TUnitCellForm]\r\nea_Value=5.64\r\neb_Value=5.64\r\nec_Value=5.64\r\neal_Value=90\r\n"
               "ebe_Value=90\r\nega_Value=90\r\ne_ResLimit_Value=0.85\r\ne_SpaceGroup_Text=F m -3 m\r\n"
               "Structure_FileName=" +
               structure.toUtf8() + "\r\n\r\n[WindowPlacement]\r\nmainWindow=10,20,1100,700\r\n");
    file.close();

    testsupport::FakeServices fakes;
    toolkit::SettingsStore settings{path.toStdString()};
    simulator::Simulator sim{fakes.services, settings, 1};
    controllers::CellDialogModel& dialog = sim.CellDialog();
    dialog.Show();

    EXPECT_TRUE(fakes.messages.shown.empty());
    EXPECT_TRUE(sim.Colours().colourBlindSafe.Checked());
    EXPECT_EQ(dialog.aField.Text(), "5.640");
    EXPECT_EQ(dialog.alphaField.Text(), "90.00");
    EXPECT_EQ(dialog.resolutionField.Text(), "0.85");
    EXPECT_EQ(dialog.spaceGroupField.Text(), "F m -3 m");
    ASSERT_NE(dialog.Structure(), nullptr);
    EXPECT_EQ(dialog.Structure()->FileName(), "rock-salt.cif");
    // The window places are the windows' own; the file keeps them for the next start.
    EXPECT_EQ(settings.ReadSection("WindowPlacement").Find("mainWindow"), "10,20,1100,700");
}

} // namespace
