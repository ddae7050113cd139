#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace toolkit {

// A settings file of the INI kind: [Section] headings and key=value lines.
// Section and key names match without regard to case, as INI files do.
// Writing goes through a temporary file renamed over the old one, so the file
// is never half-written. Reading is defensive: an unreadable file reads as
// empty, and lines that are neither headings nor entries are skipped.
class SettingsStore {
public:
    explicit SettingsStore(std::string filePath);

    // ewaldlab.INI in the user's configuration folder.
    static std::string DefaultPath();
    const std::string& FilePath() const { return path_; }

    std::optional<std::string> Read(const std::string& section, const std::string& key) const;
    // Sets the entries in the section, creating it when absent; the section's
    // other keys, the other sections and any other lines are kept. False when
    // the file could not be written; the old file is then left as it was.
    bool WriteSection(const std::string& section,
                      const std::vector<std::pair<std::string, std::string>>& entries);

private:
    std::string path_;
};

} // namespace toolkit
