#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// A settings file of the INI kind: [Section] headings and key=value lines.
// Writing replaces one section and keeps the rest, through a temporary file
// renamed over the old one, so the file is never half-written. Reading is
// defensive: an unreadable or malformed file reads as empty.
class SettingsStore {
public:
    explicit SettingsStore(std::string filePath);

    // ewaldlab.INI in the user's configuration folder.
    static std::string DefaultPath();
    const std::string& FilePath() const { return path_; }

    std::optional<std::string> Read(const std::string& section, const std::string& key) const;
    // Replaces the section's entries; false when the file could not be written.
    bool WriteSection(const std::string& section, const std::vector<std::pair<std::string, std::string>>& entries);

private:
    std::string path_;
};

} // namespace platform
