#include "cli/OutputFiles.h"

#include "cli/CliOptions.h"

#include <QSaveFile>

namespace cli {

struct OutputFiles::Pending {
    std::string option;
    QSaveFile file;
};

OutputFiles::OutputFiles() = default;
OutputFiles::~OutputFiles() = default; // an uncommitted QSaveFile removes its temporary file

namespace {
[[noreturn]] void Fail(const std::string& option, const std::string& path, const QSaveFile& file) {
    throw UsageError(option + ": cannot write '" + path + "': " + file.errorString().toStdString());
}
} // namespace

void OutputFiles::AddText(const std::string& option, const std::string& path, const std::string& text) {
    auto p = std::make_unique<Pending>();
    p->option = option;
    p->file.setFileName(QString::fromStdString(path));
    if (!p->file.open(QIODevice::WriteOnly) ||
        p->file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()))
        Fail(option, path, p->file);
    pending_.push_back(std::move(p));
}

void OutputFiles::AddPng(const std::string& option, const std::string& path, const QImage& image) {
    auto p = std::make_unique<Pending>();
    p->option = option;
    p->file.setFileName(QString::fromStdString(path));
    if (!p->file.open(QIODevice::WriteOnly) || !image.save(&p->file, "PNG")) Fail(option, path, p->file);
    pending_.push_back(std::move(p));
}

void OutputFiles::CommitAll() {
    for (auto& p : pending_)
        if (!p->file.commit()) Fail(p->option, p->file.fileName().toStdString(), p->file);
}

} // namespace cli
