/*
 * Checks the INI store against real files: sections and keys are found without regard to case, and
 * a write changes only the entries it is given, keeping the remaining lines. WriteSection returns
 * nothing on success and a reason on failure, so tests compare with nullopt or expect a value.
 * Reading never reports an error; an entry that cannot be had is simply not found. The fixture
 * writes and reads the file's bytes directly, so the store's view can be compared with what is on
 * disk.
 */
#include "toolkit/SettingsStore.h"

#include "support/FileSizeLimit.h"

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
        // Bypasses the store to plant exact bytes; opening with WriteOnly truncates, so earlier
        // content is gone.
        QFile file(QString::fromStdString(store.FilePath()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QByteArray FileContent() const {
        QFile file(QString::fromStdString(store.FilePath()));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Must stay declared before `store`, whose initialiser calls PathOf and so needs the folder to
    // exist already; members are built in order of declaration.
    QTemporaryDir dir;
    SettingsStore store{PathOf("ewaldlab.INI")};
};

TEST(SettingsStoreDefault, LivesInTheUsersConfigurationFolder) {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    EXPECT_EQ(SettingsStore::DefaultPath(), QDir(folder).filePath("ewaldlab.INI").toStdString());
}

TEST_F(SettingsStoreTest, MissingFileReadsAsEmpty) {
    EXPECT_EQ(store.ReadSection("TUnitCellForm").Find("ea_Value"), std::nullopt);
}

TEST_F(SettingsStoreTest, WrittenEntriesReadBackWithoutRegardToCase) {
    ASSERT_EQ(store.WriteSection("TUnitCellForm", {{"ea_Value", "5"}, {"e_ResLimit_Value", "1.2"}}),
              std::nullopt);

    // The file keeps the case and order the entries were given in; only lookup ignores case.
    EXPECT_EQ(FileContent(), "[TUnitCellForm]\nea_Value=5\ne_ResLimit_Value=1.2\n");
    EXPECT_EQ(store.ReadSection("TUnitCellForm").Find("ea_Value"), "5");
    EXPECT_EQ(store.ReadSection("tunitcellform").Find("E_RESLIMIT_VALUE"), "1.2");
    EXPECT_EQ(store.ReadSection("TUnitCellForm").Find("eb_Value"), std::nullopt);
    EXPECT_EQ(store.ReadSection("Other").Find("ea_Value"), std::nullopt);
}

TEST_F(SettingsStoreTest, WritingKeepsOtherSectionsOtherKeysAndOtherLines) {
    // EA_VALUE matches ea_Value, so its line is replaced where it stands and takes the new
    // spelling. The new eb_Value goes after the section's last entry, ahead of the blank line, and
    // the equal key under [Other] stays 1.
    WriteFile("; remembered by EwaldLab\n"
              "[TUnitCellForm]\n"
              "Left=120\n"
              "EA_VALUE=3\n"
              "\n"
              "[Other]\n"
              "ea_Value=1\n");

    ASSERT_EQ(store.WriteSection("TUnitCellForm", {{"ea_Value", "5"}, {"eb_Value", "6"}}), std::nullopt);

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
    // The last line has no line feed. The store must end it first, or the blank line and the
    // heading would run on from "key=1".
    WriteFile("[Other]\nkey=1");

    ASSERT_EQ(store.WriteSection("TUnitCellForm", {{"ea_Value", "5"}}), std::nullopt);

    EXPECT_EQ(FileContent(), "[Other]\nkey=1\n\n[TUnitCellForm]\nea_Value=5\n");
}

TEST_F(SettingsStoreTest, LinesThatAreNeitherHeadingsNorEntriesAreSkipped) {
    // "[broken" lacks its closing bracket and opens no section, "=no key" has nothing before the
    // sign, and the last line is not UTF-8. The good entry still reads as "7.5", without the
    // blanks around key and value or the carriage return.
    WriteFile("garbage\n[broken\n=no key\n[TUnitCellForm]\r\n  ea_Value =  7.5 \r\nnonsense\n\xff\xfe\n");

    EXPECT_EQ(store.ReadSection("TUnitCellForm").Find("ea_Value"), "7.5");
    EXPECT_EQ(store.ReadSection("broken").Find("ea_Value"), std::nullopt);
}

TEST_F(SettingsStoreTest, MissingFoldersAreCreated) {
    SettingsStore nested(PathOf("a/b/ewaldlab.INI"));

    ASSERT_EQ(nested.WriteSection("TUnitCellForm", {{"ea_Value", "5"}}), std::nullopt);

    EXPECT_EQ(nested.ReadSection("TUnitCellForm").Find("ea_Value"), "5");
}

TEST_F(SettingsStoreTest, UnwritableLocationFailsWithoutThrowing) {
    // A regular file stands where the store would need a folder, so the folder cannot be created,
    // whatever rights the user running the test has.
    QFile blocker(QString::fromStdString(PathOf("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SettingsStore below(PathOf("file/ewaldlab.INI"));

    EXPECT_TRUE(below.WriteSection("TUnitCellForm", {{"ea_Value", "5"}}));
    EXPECT_EQ(below.ReadSection("TUnitCellForm").Find("ea_Value"), std::nullopt);
}

TEST_F(SettingsStoreTest, UnreadableFileIsNeitherReadNorReplaced) {
    // A folder at the settings path exists but cannot be read as a file. Writing must fail too, as
    // the store cannot know which lines it would have to keep.
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.INI"));
    SettingsStore folder(PathOf("folder.INI"));

    EXPECT_EQ(folder.ReadSection("TUnitCellForm").Find("ea_Value"), std::nullopt);
    EXPECT_TRUE(folder.WriteSection("TUnitCellForm", {{"ea_Value", "5"}}));
    EXPECT_TRUE(QFileInfo(QString::fromStdString(PathOf("folder.INI"))).isDir());
}

// Files another editor wrote: the section must be found, read, and updated in place.
TEST_F(SettingsStoreTest, ByteOrderMarkAndUnusualLineEndsHideNoSection) {
    // In turn: a UTF-8 byte order mark before the first heading, lines ending in CR CR LF, and
    // lines ending in a lone CR.
    const QByteArray files[] = {
        "\xEF\xBB\xBF[TUnitCellForm]\r\nea_Value=7\r\n",
        "[Other]\r\r\nkey=1\r\r\n[TUnitCellForm]\r\r\nea_Value=7\r\r\n",
        "[Other]\rkey=1\r[TUnitCellForm]\rea_Value=7\r",
    };
    for (const QByteArray& content : files) {
        WriteFile(content);
        EXPECT_EQ(store.ReadSection("TUnitCellForm").Find("ea_Value"), "7") << content.toStdString();

        ASSERT_EQ(store.WriteSection("TUnitCellForm", {{"ea_Value", "8"}}), std::nullopt);

        // If the heading were missed, the write would append a second section of the same name; a
        // count of 1 shows the existing one was updated.
        EXPECT_EQ(FileContent().count("[TUnitCellForm]"), 1) << content.toStdString();
        EXPECT_EQ(store.ReadSection("TUnitCellForm").Find("ea_Value"), "8");
        EXPECT_EQ(store.ReadSection("Other").Find("key"),
                  content.contains("Other") ? std::optional<std::string>("1") : std::nullopt);
    }
}

TEST_F(SettingsStoreTest, AFailedWriteSaysWhyAndLeavesTheFileAsItWas) {
    const QByteArray before = "[Other]\nkey=1\n[TUnitCellForm]\nea_Value=7\n";
    WriteFile(before);
    std::optional<std::string> reason;
    {
        // The old content is 41 bytes, and replacing the digit 7 by 8 keeps that length, so a
        // limit of 40 stops the write at its very last byte. The scope lifts the limit before the
        // checks.
        testsupport::FileSizeLimit limit(before.size() - 1);
        reason = store.WriteSection("TUnitCellForm", {{"ea_Value", "8"}});
    }
    EXPECT_EQ(reason, "File too large");
    EXPECT_EQ(FileContent(), before);
}

} // namespace
