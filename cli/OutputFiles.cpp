/*
 * Collects the run's outputs in memory, each beside the option that asked for it, and writes them
 * together at the end. The two vectors grow in step, so the index WriteAllOrNone gives for a
 * failed file also finds the option to name in the UsageError.
 */
#include "cli/OutputFiles.h"

#include "cli/CliOptions.h"
#include "cli/PngEncoding.h"

namespace cli {
namespace {

[[noreturn]] void Fail(const std::string& option, const foundation::OutputFile& file) {
    const std::string target = file.Path() == "-" ? "standard output" : "'" + file.Path() + "'";
    throw UsageError(option + ": cannot write " + target + ": " + file.Error());
}

} // namespace

void OutputFiles::Add(const std::string& option, const std::string& path, std::string content) {
    options_.push_back(option);
    files_.push_back(path == "-" ? foundation::OutputFile::StandardOutput(std::move(content))
                                 : foundation::OutputFile(path, std::move(content)));
}

void OutputFiles::AddText(const std::string& option, const std::string& path, const std::string& text) {
    Add(option, path, text);
}

void OutputFiles::AddPng(const std::string& option, const std::string& path,
                         const foundation::RgbImage& image) {
    std::optional<std::string> png = EncodePng(image);
    // An image that cannot be encoded throws before Add, so nothing is queued for it.
    if (!png) throw UsageError(option + ": the image could not be encoded as PNG");
    Add(option, path, std::move(*png));
}

void OutputFiles::WriteAll() {
    if (const auto failed = foundation::WriteAllOrNone(files_)) Fail(options_[*failed], files_[*failed]);
}

} // namespace cli
