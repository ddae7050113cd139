#pragma once

#include "foundation/OutputFile.h"
#include "foundation/RgbImage.h"

#include <string>
#include <vector>

namespace cli {

// The run's output files, written all or none: every file is written to a
// temporary file first, and only when all of them are written are they put
// in place, those that must be written in place (standard output, devices,
// FIFOs) before the others are renamed into place.
class OutputFiles {
public:
    // `path` "-" is standard output. The text may be any bytes.
    void AddText(const std::string& option, const std::string& path, const std::string& text);
    // Throws UsageError naming `option` when the image cannot be encoded.
    void AddPng(const std::string& option, const std::string& path, const foundation::RgbImage& image);
    // Throws UsageError naming the option and the file when one cannot be written,
    // and foundation::WorkStopped when a stop is asked for before any is put in place.
    void WriteAll();

private:
    void Add(const std::string& option, const std::string& path, std::string content);

    std::vector<std::string> options_; // the option of each file
    std::vector<foundation::OutputFile> files_;
};

} // namespace cli
