#include "cli/OutputFiles.h"

#include "cli/CliOptions.h"
#include "toolkit/StopCheck.h"

#include <QBuffer>

namespace cli {
namespace {

[[noreturn]] void Fail(const std::string& option, const toolkit::OutputFile& file) {
    const std::string target = file.Path() == "-" ? "standard output" : "'" + file.Path() + "'";
    throw UsageError(option + ": cannot write " + target + ": " + file.Error());
}

} // namespace

void OutputFiles::Add(const std::string& option, const std::string& path, QByteArray content) {
    outputs_.push_back({option, path == "-" ? toolkit::OutputFile::StandardOutput(std::move(content))
                                            : toolkit::OutputFile(path, std::move(content))});
}

void OutputFiles::AddText(const std::string& option, const std::string& path, const std::string& text) {
    Add(option, path, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
}

void OutputFiles::AddPng(const std::string& option, const std::string& path, const QImage& image) {
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        throw UsageError(option + ": the image could not be encoded as PNG");
    Add(option, path, std::move(png));
}

void OutputFiles::WriteAll() {
    for (Output& output : outputs_) {
        toolkit::ThrowIfStopRequested(); // the staged files go with the outputs
        if (!output.file.Stage()) Fail(output.option, output.file);
    }
    toolkit::ThrowIfStopRequested();
    // A write in place cannot be taken back, a rename hardly fails: writes in place go first.
    for (const bool inPlace : {true, false})
        for (Output& output : outputs_)
            if (output.file.WritesInPlace() == inPlace && !output.file.Commit())
                Fail(output.option, output.file);
}

} // namespace cli
