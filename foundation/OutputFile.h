#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>

namespace foundation {

// A file written whole or not at all, in two steps, so that several files can
// all be written before any of them is put in place.
// - A new or regular file is written to a temporary file beside it by Stage
//   and renamed over the old one by Commit; until then the old file stays.
//   A link is followed, also one to a file that does not exist yet: the file
//   it leads to is written, and the link stays.
// - A file that exists and is not regular (a device, a FIFO) must not be
//   replaced, so Commit writes to it in place; so it does to standard output.
// Failures carry the system's reason ("No space left on device"). A signal that
// interrupts a write in place throws WorkStopped when a stop was asked for
// (foundation/StopCheck.h); otherwise the write goes on.
class OutputFile {
public:
    OutputFile(std::string path, std::string content);
    static OutputFile StandardOutput(std::string content);
    OutputFile(OutputFile&& other) noexcept;
    OutputFile& operator=(OutputFile&&) = delete;
    ~OutputFile(); // an uncommitted temporary file is removed

    // "-" for standard output.
    const std::string& Path() const { return path_; }
    // False, with Error() set, when the temporary file could not be written.
    bool Stage();
    // True once Stage has found that Commit will write in place: such a write
    // cannot be taken back, so callers do it before renaming anything.
    bool WritesInPlace() const { return target_ != Target::Replaced; }
    // False, with Error() set, when the content could not be put in place.
    bool Commit();
    const std::string& Error() const { return error_; }

private:
    enum class Target { Replaced, InPlace, StandardOutput };
    bool Fail(const std::string& reason);
    bool FailWithErrno();

    std::string path_;
    std::string content_;
    Target target_ = Target::Replaced;
    std::string temporary_; // the staged file, while there is one
    std::string error_;
};

// Stages and commits one file; the reason when it could not be written.
std::optional<std::string> WriteWholeFile(const std::string& path, std::string content);

// Writes all of `files` or none: stages each, and only when all are staged
// commits them, those that write in place (which cannot be taken back) before
// the others are renamed into place. The index of the file that failed, whose
// Error() says why; throws WorkStopped when a stop is asked for before any is
// put in place.
std::optional<std::size_t> WriteAllOrNone(std::span<OutputFile> files);

} // namespace foundation
