#include "toolkit/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using toolkit::SettingsStore;

class SettingsStoreTest : public ::testing::Test {
protected:
    std::string PathOf(const char* name) const { return QDir(dir.path()).filePath(name).toStdString(); }
    void WriteFile(const QByteArray& content) {
        QFile file(QString::fromStdString(store.FilePath()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QByteArray FileContent() const {
        QFile file(QString::fromStdString(store.FilePath()));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    SettingsStore store{PathOf("ewaldlab.INI")};
};

TEST(SettingsStoreDefault, LivesInTheUsersConfigurationFolder) {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    EXPECT_EQ(SettingsStore::DefaultPath(), QDir(folder).filePath("ewaldlab.INI").toStdString());
}

TEST_F(SettingsStoreTest, MissingFileReadsAsEmpty) {
    EXPECT_EQ(store.Read("TUnitCellForm", "ea_Value"), std::nullopt);
}

TEST_F(SettingsStoreTest, WrittenEntriesReadBackWithoutRegardToCase) {
    ASSERT_TRUE(store.WriteSection("TUnitCellForm", {{"ea_Value", "5"}, {"e_ResLimit_Value", "1.2"}}));

    EXPECT_EQ(FileContent(), "[TUnitCellForm]\nea_Value=5\ne_ResLimit_Value=1.2\n");
    EXPECT_EQ(store.Read("TUnitCellForm", "ea_Value"), "5");
    EXPECT_EQ(store.Read("tunitcellform", "E_RESLIMIT_VALUE"), "1.2");
    EXPECT_EQ(store.Read("TUnitCellForm", "eb_Value"), std::nullopt);
    EXPECT_EQ(store.Read("Other", "ea_Value"), std::nullopt);
}

TEST_F(SettingsStoreTest, WritingKeepsOtherSectionsOtherKeysAndOtherLines) {
    WriteFile("; remembered by EwaldLab\n"
              "[TUnitCellForm]\n"
              "Left=120\n"
              "EA_VALUE=3\n"
              "\n"
              "[Other]\n"
              "ea_Value=1\n");

    ASSERT_TRUE(store.WriteSection("TUnitCellForm", {{"ea_Value", "5"}, {"eb_Value", "6"}}));

    EXPECT_EQ(FileContent(), "; remembered by EwaldLab\n"
                             "[TUnitCellForm]\n"
                             "Left=120\n"
                             "ea_Value=5\n"
                             "eb_Value=6\n"
                             "\n"
                             "[Other]\n"
                             "ea_Value=1\n");
}

TEST_F(SettingsStoreTest, NewSectionIsAppendedAfterABlankLine) {
    WriteFile("[Other]\nkey=1");

    ASSERT_TRUE(store.WriteSection("TUnitCellForm", {{"ea_Value", "5"}}));

    EXPECT_EQ(FileContent(), "[Other]\nkey=1\n\n[TUnitCellForm]\nea_Value=5\n");
}

TEST_F(SettingsStoreTest, LinesThatAreNeitherHeadingsNorEntriesAreSkipped) {
    WriteFile("garbage\n[broken\n=no key\n[TUnitCellForm]\r\n  ea_Value =  7.5 \r\nnonsense\n\xff\xfe\n");

    EXPECT_EQ(store.Read("TUnitCellForm", "ea_Value"), "7.5");
    EXPECT_EQ(store.Read("broken", "ea_Value"), std::nullopt);
}

TEST_F(SettingsStoreTest, MissingFoldersAreCreated) {
    SettingsStore nested(PathOf("a/b/ewaldlab.INI"));

    ASSERT_TRUE(nested.WriteSection("TUnitCellForm", {{"ea_Value", "5"}}));

    EXPECT_EQ(nested.Read("TUnitCellForm", "ea_Value"), "5");
}

TEST_F(SettingsStoreTest, UnwritableLocationFailsWithoutThrowing) {
    QFile blocker(QString::fromStdString(PathOf("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SettingsStore below(PathOf("file/ewaldlab.INI"));

    EXPECT_FALSE(below.WriteSection("TUnitCellForm", {{"ea_Value", "5"}}));
    EXPECT_EQ(below.Read("TUnitCellForm", "ea_Value"), std::nullopt);
}

TEST_F(SettingsStoreTest, UnreadableFileIsNeitherReadNorReplaced) {
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.INI"));
    SettingsStore folder(PathOf("folder.INI"));

    EXPECT_EQ(folder.Read("TUnitCellForm", "ea_Value"), std::nullopt);
    EXPECT_FALSE(folder.WriteSection("TUnitCellForm", {{"ea_Value", "5"}}));
    EXPECT_TRUE(QFileInfo(QString::fromStdString(PathOf("folder.INI"))).isDir());
}

} // namespace
