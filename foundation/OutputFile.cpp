#include "foundation/OutputFile.h"

#include "foundation/StopCheck.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace foundation {
namespace {

// Writes all of `data` to `fd`; the reason when it could not.
std::optional<std::string> WriteAll(int fd, const std::string& data) {
    const char* next = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, left);
        if (written < 0) {
            if (errno == EINTR) {
                ThrowIfStopRequested(); // a reader that never reads must not hold a stop
                continue;
            }
            return std::strerror(errno);
        }
        next += written;
        left -= static_cast<std::size_t>(written);
    }
    return std::nullopt;
}

struct Existing {
    bool exists = false, regular = false;
    mode_t permissions = 0;
};

// Opens an existing file for writing in place; -1 with errno set when it cannot.
// Opening a FIFO waits for its reader, as long as no stop is asked for.
int OpenInPlace(const std::string& path) {
    while (true) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
        if (fd >= 0 || errno != EINTR) return fd;
        ThrowIfStopRequested();
    }
}

// Where a link leads, followed to its end even when that does not exist yet;
// `path` itself when it is no link. Empty for a loop of links.
std::string LinkTarget(const std::string& path) {
    namespace fs = std::filesystem;
    constexpr int MaxLinks = 40; // as the system follows them
    fs::path at = path;
    std::error_code error;
    for (int links = 0; links <= MaxLinks; ++links) {
        if (!fs::is_symlink(at, error)) return at.string();
        const fs::path target = fs::read_symlink(at, error);
        if (error) return at.string();
        at = target.is_absolute() ? target : at.parent_path() / target;
    }
    return {};
}

Existing Inspect(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return {};
    return {true, S_ISREG(status.st_mode), static_cast<mode_t>(status.st_mode & 07777)};
}

// What a new file gets: read and write for all, less the user's mask.
mode_t NewFilePermissions() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

OutputFile::OutputFile(std::string path, std::string content)
    : path_(std::move(path)), content_(std::move(content)) {}

OutputFile OutputFile::StandardOutput(std::string content) {
    OutputFile file("-", std::move(content));
    file.target_ = Target::StandardOutput;
    return file;
}

OutputFile::OutputFile(OutputFile&& other) noexcept
    : path_(std::move(other.path_)), content_(std::move(other.content_)), target_(other.target_),
      temporary_(std::exchange(other.temporary_, {})), error_(std::move(other.error_)) {}

OutputFile::~OutputFile() {
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

bool OutputFile::Fail(const std::string& reason) {
    error_ = reason;
    if (!temporary_.empty()) ::unlink(std::exchange(temporary_, {}).c_str());
    return false;
}

bool OutputFile::FailWithErrno() {
    return Fail(std::strerror(errno));
}

bool OutputFile::Stage() {
    if (target_ == Target::StandardOutput) return true;
    const Existing existing = Inspect(path_);
    if (existing.exists && !existing.regular) {
        target_ = Target::InPlace;
        return true;
    }
    // A link is followed, so that the file it leads to is the one replaced, or
    // written when it does not exist yet; the link stays.
    std::error_code ignored;
    if (existing.exists) {
        path_ = std::filesystem::canonical(path_, ignored).string();
    } else {
        const std::string target = LinkTarget(path_);
        if (target.empty()) return Fail(std::strerror(ELOOP));
        path_ = target;
    }
    std::string name = path_ + ".XXXXXX";
    const int fd = ::mkstemp(name.data());
    if (fd < 0) return FailWithErrno();
    temporary_ = name;
    std::optional<std::string> reason = WriteAll(fd, content_);
    if (!reason && ::fchmod(fd, existing.exists ? existing.permissions : NewFilePermissions()) != 0)
        reason = std::strerror(errno);
    // Space a write only reserved can still run out when the data reaches the disk.
    if (!reason && ::fsync(fd) != 0) reason = std::strerror(errno);
    if (::close(fd) != 0 && !reason) reason = std::strerror(errno);
    if (reason) return Fail(*reason);
    return true;
}

bool OutputFile::Commit() {
    switch (target_) {
    case Target::StandardOutput:
        if (const auto reason = WriteAll(STDOUT_FILENO, content_)) return Fail(*reason);
        return true;
    case Target::InPlace: {
        const int fd = OpenInPlace(path_);
        if (fd < 0) return FailWithErrno();
        std::optional<std::string> reason;
        try {
            reason = WriteAll(fd, content_);
        } catch (const WorkStopped&) {
            ::close(fd);
            throw;
        }
        if (::close(fd) != 0 && !reason) reason = std::strerror(errno);
        if (reason) return Fail(*reason);
        return true;
    }
    case Target::Replaced:
        if (temporary_.empty()) return Fail("the file was not written");
        if (::rename(temporary_.c_str(), path_.c_str()) != 0) return FailWithErrno();
        temporary_.clear();
        return true;
    }
    return false;
}

std::optional<std::string> WriteWholeFile(const std::string& path, std::string content) {
    OutputFile file(path, std::move(content));
    if (file.Stage() && file.Commit()) return std::nullopt;
    return file.Error();
}

std::optional<std::size_t> WriteAllOrNone(std::span<OutputFile> files) {
    for (std::size_t i = 0; i < files.size(); ++i) {
        ThrowIfStopRequested(); // the staged files go with the outputs
        if (!files[i].Stage()) return i;
    }
    ThrowIfStopRequested();
    for (const bool inPlace : {true, false})
        for (std::size_t i = 0; i < files.size(); ++i)
            if (files[i].WritesInPlace() == inPlace && !files[i].Commit()) return i;
    return std::nullopt;
}

} // namespace foundation
