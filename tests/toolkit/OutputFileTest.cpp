/*
 * Checks how OutputFile puts content at a path: Stage prepares, Commit makes it take effect, and
 * an object destroyed between the two leaves the old file alone. Regular files are replaced as a
 * whole, while devices and FIFOs are written in place and keep their kind. Links are followed to
 * their target and stay links. The tests work on the real file system and need POSIX calls and
 * /dev/full.
 */
#include "foundation/OutputFile.h"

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

using foundation::OutputFile;

class OutputFileTest : public ::testing::Test {
protected:
    std::string PathOf(const char* name) const { return QDir(dir.path()).filePath(name).toStdString(); }
    static QByteArray Content(const std::string& path) {
        QFile file(QString::fromStdString(path));
        // The marker keeps a file that cannot be opened apart from one that is empty.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }
    void Put(const std::string& path, const QByteArray& content) {
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QStringList Entries() const {
        // Without QDir::System the list leaves out FIFOs and links that lead nowhere; the test of
        // looping links asks for them itself.
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }

    QTemporaryDir dir;
};

TEST_F(OutputFileTest, AFileReplacesTheOldOneOnlyWhenCommitted) {
    const std::string path = PathOf("r.json");
    Put(path, "old");
    {
        // Staged but never committed. The inner scope destroys it before the folder is listed, so
        // the listing shows what the destructor leaves behind.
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
        // 4096 bytes against a limit of 8 make the write fail with EFBIG. The limit holds for the
        // whole process, so the scope ends it before anything else is written.
        testsupport::FileSizeLimit limit(8);
        reason = foundation::WriteWholeFile(path, std::string(4096, 'x'));
    }
    EXPECT_EQ(reason, "File too large");
    EXPECT_EQ(Content(path), "[Other]\nkey=1\n");
    EXPECT_EQ(Entries(), QStringList{"ewaldlab.INI"});

    EXPECT_TRUE(foundation::WriteWholeFile(PathOf("no/folder/r.json"), "x").has_value());
}

TEST_F(OutputFileTest, ADeviceIsWrittenInPlaceAndItsErrorReported) {
    // /dev/full opens normally and fails each write with ENOSPC, so Stage succeeds and the error
    // first appears in Commit.
    OutputFile full("/dev/full", "report");
    ASSERT_TRUE(full.Stage());
    EXPECT_TRUE(full.WritesInPlace());
    EXPECT_FALSE(full.Commit());
    EXPECT_EQ(full.Error(), "No space left on device");
    struct stat status {};
    ASSERT_EQ(stat("/dev/full", &status), 0);
    // Had the content been renamed over the path, a regular file would now stand where the device
    // was.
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
    // read gives -1 on failure; cast straight to size_t that would ask for a huge string, so it is
    // clamped to 0 and the comparison fails instead.
    EXPECT_EQ(std::string(received, static_cast<std::size_t>(std::max<ssize_t>(count, 0))),
              "through the pipe");
    struct stat status {};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

// A link is written through, also when the file it leads to does not exist yet.
TEST_F(OutputFileTest, ALinkToAFileNotYetThereIsWrittenThroughAndStays) {
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
    // Relative targets count from the folder of the link, not from the working directory. For
    // "chain" the way is chain → middle → chained.json, and both links must be followed before the
    // file is created.
    const struct {
        const char* link;
        std::string target;  // as the link names it
        const char* written; // the file the content lands in
    } cases[] = {
        {"beside", "beside.json", "beside.json"},
        {"into", "sub/into.json", "sub/into.json"},
        {"absolute", PathOf("sub/absolute.json"), "sub/absolute.json"},
        {"chain", "middle", "chained.json"}, // a link to a link to a file not yet there
    };
    ASSERT_EQ(symlink("chained.json", PathOf("middle").c_str()), 0);
    for (const auto& c : cases) {
        ASSERT_EQ(symlink(c.target.c_str(), PathOf(c.link).c_str()), 0) << c.link;
        // The content is the link's own name, so a file written through the wrong link would be
        // noticed.
        OutputFile file(PathOf(c.link), c.link);
        EXPECT_TRUE(file.Stage() && file.Commit()) << c.link << ": " << file.Error();
        EXPECT_EQ(Content(PathOf(c.written)), c.link);
        struct stat status {};
        // lstat looks at the link itself; stat would follow it and report the regular file just
        // written.
        ASSERT_EQ(lstat(PathOf(c.link).c_str(), &status), 0) << c.link;
        EXPECT_TRUE(S_ISLNK(status.st_mode)) << c.link;
    }
    EXPECT_EQ(QDir(PathOf("sub").c_str()).entryList(QDir::Files),
              (QStringList{"absolute.json", "into.json"}));
}

TEST_F(OutputFileTest, ALoopOfLinksIsRefusedAndLeftAsItWas) {
    // a leads to b and b back to a, so following them never reaches a file and Stage must give up
    // with ELOOP.
    ASSERT_EQ(symlink("b", PathOf("a").c_str()), 0);
    ASSERT_EQ(symlink("a", PathOf("b").c_str()), 0);
    OutputFile file(PathOf("a"), "never");
    EXPECT_FALSE(file.Stage());
    EXPECT_EQ(file.Error(), "Too many levels of symbolic links");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
              (QStringList{"a", "b"})); // links that lead nowhere are "system" entries to QDir
}

} // namespace
