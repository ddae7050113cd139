#pragma once

#include <QImage>

#include <memory>
#include <string>
#include <vector>

class QSaveFile;

namespace cli {

// Output files written through temporary files and committed together at the
// end, so a failed run leaves no half-written file behind.
class OutputFiles {
public:
    OutputFiles();
    ~OutputFiles();

    // Each throws UsageError naming `option` when the file cannot be written.
    void AddText(const std::string& option, const std::string& path, const std::string& text);
    void AddPng(const std::string& option, const std::string& path, const QImage& image);
    void CommitAll();

private:
    struct Pending;
    std::vector<std::unique_ptr<Pending>> pending_;
};

} // namespace cli
