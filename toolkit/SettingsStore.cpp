/*
 * Reads and rewrites named sections of an INI-style text file. ReadSection walks the raw bytes
 * line by line and copies the entries of one section. WriteSection loads all lines, changes only
 * those of its section, and writes the whole file back, so other sections and unrecognised lines
 * survive. Both use the same helpers for headings and entries, so they agree on what a section is:
 * the first heading of that name, up to the next heading. Nothing is cached between calls; the
 * file is read anew each time.
 */
#include "toolkit/SettingsStore.h"

#include "foundation/OutputFile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <cctype>
#include <string_view>

namespace toolkit {
namespace {

// Returns a view into the caller's text, empty when the line holds only spaces and tabs.
std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

bool SameName(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        // The casts matter because std::tolower is undefined for negative char values.
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// The name of the section that a heading line opens.
std::optional<std::string_view> Heading(std::string_view line) {
    line = Trim(line);
    // The size test also keeps front() and back() away from an empty line. A bare [] passes as a
    // heading with an empty name, so it still ends the section before it.
    if (line.size() < 2 || line.front() != '[' || line.back() != ']') return std::nullopt;
    return Trim(line.substr(1, line.size() - 2));
}

// Both views point into the line given to Entry and are valid only while that text lives, so
// ReadSection copies them into strings.
struct EntryLine {
    std::string_view key, value;
};

std::optional<EntryLine> Entry(std::string_view line) {
    // The first equals sign splits the line: a=b=c gives key a and value b=c. A line such as a= is
    // an entry with an empty value.
    const auto eq = line.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    const std::string_view key = Trim(line.substr(0, eq));
    if (key.empty()) return std::nullopt;
    return EntryLine{key, Trim(line.substr(eq + 1))};
}

// Missing and Unreadable are kept apart for WriteSection, which starts a new file for the first
// and refuses to write for the second.
enum class Load { Missing, Read, Unreadable };

Load ReadFile(const std::string& path, QByteArray& data) {
    QFile file(QString::fromStdString(path));
    if (!file.exists()) return Load::Missing;
    if (!file.open(QIODevice::ReadOnly)) return Load::Unreadable;
    data = file.readAll();
    // readAll() reports no failure itself, so the error state is checked to keep a partial read
    // from passing as the whole file.
    return file.error() == QFileDevice::NoError ? Load::Read : Load::Unreadable;
}

// Calls `visit` with each line of `data`, without its line end, while it returns true.
template <class Visit> void ForEachLine(const QByteArray& data, Visit&& visit) {
    std::string_view rest(data.constData(), static_cast<std::size_t>(data.size()));
    // A UTF-8 byte order mark left in place would keep a heading on the first line from being
    // recognised.
    if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);
    while (!rest.empty()) {
        const auto end = rest.find_first_of("\r\n");
        // The last line is visited even when no line end follows it.
        if (!visit(rest.substr(0, end)) || end == std::string_view::npos) return;
        // A line ends at a run of CRs, a LF, or a run of CRs followed by a LF.
        auto next = rest.find_first_not_of('\r', end);
        if (next == std::string_view::npos) return;
        // Steps over the LF that belongs to this line end only, so blank lines survive: a, LF, LF,
        // b gives three lines, the middle one empty.
        if (rest[next] == '\n' && (next == end || rest[end] == '\r')) ++next;
        rest.remove_prefix(next);
    }
}

// The file's lines, without their line ends.
Load LoadLines(const std::string& path, std::vector<std::string>& lines) {
    QByteArray data;
    const Load load = ReadFile(path, data);
    if (load == Load::Read)
        ForEachLine(data, [&lines](std::string_view line) {
            lines.emplace_back(line);
            return true;
        });
    return load;
}

std::string EntryText(const std::pair<std::string, std::string>& entry) {
    return entry.first + "=" + entry.second;
}

} // namespace

SettingsStore::SettingsStore(std::string filePath) : path_(std::move(filePath)) {}

std::string SettingsStore::DefaultPath() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(folder).filePath("ewaldlab.INI").toStdString();
}

std::optional<std::string> SettingsSection::Find(const std::string& key) const {
    // With duplicate keys the first one added wins.
    const auto found =
        std::ranges::find_if(entries_, [&key](const auto& entry) { return SameName(entry.first, key); });
    if (found == entries_.end()) return std::nullopt;
    return found->second;
}

void SettingsSection::Add(std::string key, std::string value) {
    entries_.emplace_back(std::move(key), std::move(value));
}

SettingsSection SettingsStore::ReadSection(const std::string& section) const {
    SettingsSection entries;
    QByteArray data;
    if (ReadFile(path_, data) != Load::Read) return entries;
    bool inSection = false;
    ForEachLine(data, [&](std::string_view line) {
        if (const auto name = Heading(line)) {
            if (inSection) return false; // the first section of that name counts
            inSection = SameName(*name, section);
        } else if (inSection) {
            if (const auto entry = Entry(line))
                entries.Add(std::string(entry->key), std::string(entry->value));
        }
        return true;
    });
    return entries;
}

std::optional<std::string>
SettingsStore::WriteSection(const std::string& section,
                            const std::vector<std::pair<std::string, std::string>>& entries) {
    std::vector<std::string> lines;
    // An existing file that cannot be read must not be replaced by one that lacks its content.
    if (LoadLines(path_, lines) == Load::Unreadable) return "the file could not be read";

    // The section's body runs from its heading to the next heading.
    std::size_t begin = lines.size(), end = lines.size();
    // begin equal to lines.size() means the heading has not been found yet; end keeps that value
    // when the section is the last one in the file.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto name = Heading(lines[i]);
        if (!name) continue;
        if (begin == lines.size()) {
            if (SameName(*name, section)) begin = i;
        } else {
            end = i;
            break;
        }
    }

    if (begin == lines.size()) {
        // Sets the new section off with a blank line, unless the file is empty or already ends in
        // one.
        if (!lines.empty() && !Trim(lines.back()).empty()) lines.emplace_back();
        lines.push_back("[" + section + "]");
        for (const auto& entry : entries)
            lines.push_back(EntryText(entry));
    } else {
        const auto first = lines.begin() + static_cast<std::ptrdiff_t>(begin) + 1;
        const auto last = lines.begin() + static_cast<std::ptrdiff_t>(end);
        // New lines are collected here and inserted after the loop, because inserting at once
        // would invalidate first and last.
        std::vector<std::string> added;
        for (const auto& entry : entries) {
            // Replaces the first line with this key, the one Find would return; the new line takes
            // the spelling of the key in `entries`.
            const auto found = std::find_if(first, last, [&](const std::string& line) {
                const auto e = Entry(line);
                return e && SameName(e->key, entry.first);
            });
            if (found != last)
                *found = EntryText(entry);
            else
                added.push_back(EntryText(entry));
        }
        // New keys follow the section's last line that is not blank.
        auto at = last;
        // Blank lines before the next heading stay there: a body of a=1 and one blank line takes
        // b=2 between them. A blank body takes it right under the heading.
        while (at != first && Trim(*(at - 1)).empty())
            --at;
        lines.insert(at, added.begin(), added.end());
    }

    const QString folder = QFileInfo(QString::fromStdString(path_)).absolutePath();
    if (!QDir().mkpath(folder)) return "the folder " + folder.toStdString() + " could not be made";
    std::string content;
    // Each line gets a plain LF, whatever line end it was read with.
    for (const std::string& line : lines) {
        content += line;
        content += '\n';
    }
    return foundation::WriteWholeFile(path_, std::move(content));
}

} // namespace toolkit
