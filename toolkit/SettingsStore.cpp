#include "toolkit/SettingsStore.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>
#include <cctype>
#include <string_view>

namespace toolkit {
namespace {

std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

bool SameName(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// The name of the section that a heading line opens.
std::optional<std::string_view> Heading(std::string_view line) {
    line = Trim(line);
    if (line.size() < 2 || line.front() != '[' || line.back() != ']') return std::nullopt;
    return Trim(line.substr(1, line.size() - 2));
}

struct EntryLine {
    std::string_view key, value;
};

std::optional<EntryLine> Entry(std::string_view line) {
    const auto eq = line.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    const std::string_view key = Trim(line.substr(0, eq));
    if (key.empty()) return std::nullopt;
    return EntryLine{key, Trim(line.substr(eq + 1))};
}

enum class Load { Missing, Read, Unreadable };

// The file's lines, without their line ends.
Load LoadLines(const std::string& path, std::vector<std::string>& lines) {
    QFile file(QString::fromStdString(path));
    if (!file.exists()) return Load::Missing;
    if (!file.open(QIODevice::ReadOnly)) return Load::Unreadable;
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError) return Load::Unreadable;
    std::string_view rest(data.constData(), static_cast<std::size_t>(data.size()));
    while (!rest.empty()) {
        const auto end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }
    return Load::Read;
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

std::optional<std::string> SettingsStore::Read(const std::string& section, const std::string& key) const {
    std::vector<std::string> lines;
    if (LoadLines(path_, lines) != Load::Read) return std::nullopt;
    bool inSection = false;
    for (const std::string& line : lines) {
        if (const auto name = Heading(line)) {
            inSection = SameName(*name, section);
        } else if (inSection) {
            const auto entry = Entry(line);
            if (entry && SameName(entry->key, key)) return std::string(entry->value);
        }
    }
    return std::nullopt;
}

bool SettingsStore::WriteSection(const std::string& section,
                                 const std::vector<std::pair<std::string, std::string>>& entries) {
    std::vector<std::string> lines;
    // An existing file that cannot be read must not be replaced by one that lacks its content.
    if (LoadLines(path_, lines) == Load::Unreadable) return false;

    // The section's body runs from its heading to the next heading.
    std::size_t begin = lines.size(), end = lines.size();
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
        if (!lines.empty() && !Trim(lines.back()).empty()) lines.emplace_back();
        lines.push_back("[" + section + "]");
        for (const auto& entry : entries)
            lines.push_back(EntryText(entry));
    } else {
        const auto first = lines.begin() + static_cast<std::ptrdiff_t>(begin) + 1;
        const auto last = lines.begin() + static_cast<std::ptrdiff_t>(end);
        std::vector<std::string> added;
        for (const auto& entry : entries) {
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
        while (at != first && Trim(*(at - 1)).empty())
            --at;
        lines.insert(at, added.begin(), added.end());
    }

    const QString path = QString::fromStdString(path_);
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    for (const std::string& line : lines) {
        file.write(line.data(), static_cast<qint64>(line.size()));
        file.write("\n", 1);
    }
    return file.commit();
}

} // namespace toolkit
