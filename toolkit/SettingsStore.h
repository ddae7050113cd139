#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace toolkit {

// The entries of one section as read from the file; keys match without regard to case.
class SettingsSection {
public:
    std::optional<std::string> Find(const std::string& key) const;
    void Add(std::string key, std::string value);

private:
    std::vector<std::pair<std::string, std::string>> entries_;
};

// A settings file of the INI kind: [Section] headings and key=value lines.
// Section and key names match without regard to case, as INI files do.
// Writing goes through a temporary file renamed over the old one, so the file
// is never half-written. Reading is defensive: an unreadable file reads as
// empty, lines that are neither headings nor entries are skipped, and a
// byte-order mark or line ends of CR LF, CR CR LF or CR alone read as plain ones.
class SettingsStore {
public:
    explicit SettingsStore(std::string filePath);

    // ewaldlab.INI in the user's configuration folder.
    static std::string DefaultPath();
    const std::string& FilePath() const { return path_; }

    // Reads the file once; the first section of that name counts.
    SettingsSection ReadSection(const std::string& section) const;
    // Sets the entries in the section, creating it when absent; the section's
    // other keys, the other sections and any other lines are kept. When the
    // file could not be read or written it is left as it was, and the reason is returned.
    std::optional<std::string> WriteSection(const std::string& section,
                                            const std::vector<std::pair<std::string, std::string>>& entries);

private:
    std::string path_;
};

} // namespace toolkit
