/*
 * Reads a named file whole into a string, or throws an InputFileError whose text is meant for the
 * user. The file is opened first and then judged through its descriptor: its kind, then its size,
 * and only then its bytes.
 */
#include "foundation/InputFileText.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace foundation {
namespace {

std::string OpenProblem(int error) {
    switch (error) {
    case ENOENT:
        return "there is no such file";
    case ENOTDIR:
        return "a folder on the path is not a folder";
    case ELOOP:
        return "the path is a loop of symbolic links";
    case EACCES:
        return "permission to read the file is denied";
    default:
        return std::string("the file cannot be read (") + std::strerror(error) + ")";
    }
}

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// Closes the descriptor however the reading ends.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    // A copy would close the same descriptor a second time.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        // A failed open leaves −1 here, with nothing to close.
        if (fd_ >= 0) ::close(fd_);
    }
    int Get() const { return fd_; }

private:
    int fd_;
};

} // namespace

std::string ReadInputFileText(const std::string& path, std::size_t maxBytes, const std::string& kind) {
    const std::string tooLarge = "the file is larger than " + std::to_string(maxBytes / 1000000) + " MB";
    if (path.empty()) throw InputFileError("no file was named");
    // Without O_NONBLOCK, opening a FIFO that no one writes to would wait for ever.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.Get() < 0) throw InputFileError(OpenProblem(errno));
    struct stat status {};
    // Asking the descriptor rather than the path ensures that the file checked is the one read,
    // even if the path is given to another file meanwhile.
    if (::fstat(file.Get(), &status) != 0) throw InputFileError(OpenProblem(errno));
    if (!S_ISREG(status.st_mode)) throw InputFileError("this is " + KindOf(status.st_mode) + ", not " + kind);
    if (static_cast<unsigned long long>(status.st_size) > maxBytes) throw InputFileError(tooLarge);

    // The size is read again as the file is read: a file that grows meanwhile stops at the limit.
    std::string text(static_cast<std::size_t>(status.st_size), '\0');
    std::size_t filled = 0;
    for (;;) {
        // A full buffer must grow even when the whole file has been read, because a read of zero
        // bytes returns 0 and would look like the end. A 100-byte file fills the buffer, which
        // grows to 4196, and the next read returns the real 0.
        if (filled == text.size()) {
            if (text.size() > maxBytes) throw InputFileError(tooLarge);
            text.resize(text.size() + 4096);
        }
        const ssize_t n = ::read(file.Get(), text.data() + filled, text.size() - filled);
        // A signal came before any byte was read, so the same read is simply tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0)
            throw InputFileError(std::string("the file cannot be read (") + std::strerror(errno) + ")");
        if (n == 0) break;
        filled += static_cast<std::size_t>(n);
    }
    // Cuts off the unused zero bytes, including those left when the file shrank after its size was
    // taken.
    text.resize(filled);
    return text;
}

} // namespace foundation
