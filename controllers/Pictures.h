#pragma once

#include "lab/Laboratory.h"
#include "toolkit/Services.h"

#include <QImage>

#include <functional>
#include <optional>
#include <string>

namespace controllers {

// Saves pictures as PNG files, each written whole or not at all: the frame as
// the frame window shows it, a picture of the main view, and one frame after
// another of the next sweep. A file that cannot be written is reported with
// the system's reason.
class Pictures {
public:
    // `framePicture` gives the frame as the frame window shows it.
    Pictures(std::function<QImage()> framePicture, lab::Laboratory& lab, toolkit::Services& services);
    Pictures(const Pictures&) = delete;
    Pictures& operator=(const Pictures&) = delete;

    // Each returns false, after reporting why, when the file could not be written.
    bool SaveFrameImage(const std::string& path);
    bool SaveImage(const QImage& picture, const std::string& path);

    // The frames of the next sweep go into `folder`, one file each.
    void RecordNextSweep(const std::string& folder);
    bool RecordingArmed() const { return folder_.has_value(); }
    // The name of a sweep frame's file: frame-0001.png for the first.
    static std::string SweepFrameName(int frame);

private:
    void OnPass();

    std::function<QImage()> framePicture_;
    const lab::Laboratory& lab_;
    toolkit::Services& services_;
    std::optional<std::string> folder_; // armed for the next sweep
    bool recording_ = false;            // that sweep is running
};

} // namespace controllers
