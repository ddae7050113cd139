#include "controllers/Pictures.h"

#include "foundation/OutputFile.h"

#include <QBuffer>

#include <cstdio>

namespace controllers {

Pictures::Pictures(std::function<QImage()> framePicture, lab::Laboratory& lab, toolkit::Services& services)
    : framePicture_(std::move(framePicture)), lab_(lab), services_(services) {
    lab.Engine().Passed().Connect([this] { OnPass(); });
}

bool Pictures::SaveImage(const QImage& picture, const std::string& path) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    std::optional<std::string> reason;
    if (!picture.save(&buffer, "PNG"))
        reason = "the picture could not be made into a PNG image";
    else
        reason = foundation::WriteWholeFile(path, png.toStdString());
    if (!reason) return true;
    services_.Messages.Show(toolkit::MessageKind::Warning, toolkit::ApplicationTitle,
                            "The picture could not be saved in " + path + ": " + *reason + ".");
    return false;
}

bool Pictures::SaveFrameImage(const std::string& path) {
    return SaveImage(framePicture_(), path);
}

void Pictures::RecordNextSweep(const std::string& folder) {
    folder_ = folder;
    recording_ = false;
}

std::string Pictures::SweepFrameName(int frame) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%04d.png", frame);
    return name;
}

void Pictures::OnPass() {
    if (!folder_) return;
    // Every pass of a running sweep is one of its frames; the first pass after
    // it ended ends the recording.
    if (!lab_.Sweeping()) {
        if (recording_) folder_.reset();
        return;
    }
    recording_ = true;
    const std::string path = *folder_ + "/" + SweepFrameName(lab_.Sweep().framesDone);
    // One report is enough: the rest of the sweep is not recorded.
    if (!SaveFrameImage(path) || lab_.Sweep().framesDone == lab_.Sweep().frames) folder_.reset();
}

} // namespace controllers
