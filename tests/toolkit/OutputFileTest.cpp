#include "toolkit/OutputFile.h"

#include "support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using toolkit::OutputFile;

class OutputFileTest : public ::testing::Test {
protected:
    std::string PathOf(const char* name) const { return QDir(dir.path()).filePath(name).toStdString(); }
    static QByteArray Content(const std::string& path) {
        QFile file(QString::fromStdString(path));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }
    void Put(const std::string& path, const QByteArray& content) {
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QStringList Entries() const { return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot); }

    QTemporaryDir dir;
};

TEST_F(OutputFileTest, AFileReplacesTheOldOneOnlyWhenCommitted) {
    const std::string path = PathOf("r.json");
    Put(path, "old");
    {
        OutputFile dropped(path, "never");
        ASSERT_TRUE(dropped.Stage());
        EXPECT_EQ(Content(path), "old");
    }
    EXPECT_EQ(Entries(), QStringList{"r.json"});

    OutputFile file(path, "new");
    ASSERT_TRUE(file.Stage());
    EXPECT_FALSE(file.WritesInPlace());
    ASSERT_TRUE(file.Commit());
    EXPECT_EQ(Content(path), "new");
    EXPECT_EQ(Entries(), QStringList{"r.json"});
}

TEST_F(OutputFileTest, AFailedWriteIsReportedWithItsReasonAndLeavesTheOldFile) {
    const std::string path = PathOf("ewaldlab.INI");
    Put(path, "[Other]\nkey=1\n");
    std::optional<std::string> reason;
    {
        testsupport::FileSizeLimit limit(8);
        reason = toolkit::WriteWholeFile(path, QByteArray(4096, 'x'));
    }
    EXPECT_EQ(reason, "File too large");
    EXPECT_EQ(Content(path), "[Other]\nkey=1\n");
    EXPECT_EQ(Entries(), QStringList{"ewaldlab.INI"});

    EXPECT_TRUE(toolkit::WriteWholeFile(PathOf("no/folder/r.json"), "x").has_value());
}

TEST_F(OutputFileTest, ADeviceIsWrittenInPlaceAndItsErrorReported) {
    OutputFile full("/dev/full", "report");
    ASSERT_TRUE(full.Stage());
    EXPECT_TRUE(full.WritesInPlace());
    EXPECT_FALSE(full.Commit());
    EXPECT_EQ(full.Error(), "No space left on device");
    struct stat status {};
    ASSERT_EQ(stat("/dev/full", &status), 0);
    EXPECT_TRUE(S_ISCHR(status.st_mode));
}

TEST_F(OutputFileTest, AFifoStaysAFifoAndItsReaderGetsTheContent) {
    const std::string path = PathOf("pipe");
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    // The reading end is open first, so writing the small content cannot block.
    const int reader = open(path.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    OutputFile file(path, "through the pipe");
    EXPECT_TRUE(file.Stage() && file.Commit()) << file.Error();
    char received[64] = {};
    const ssize_t count = read(reader, received, sizeof received);
    close(reader);
    EXPECT_EQ(std::string(received, static_cast<std::size_t>(std::max<ssize_t>(count, 0))), "through the pipe");
    struct stat status {};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

} // namespace
