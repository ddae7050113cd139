#pragma once

#include "foundation/RgbImage.h"

#include <QImage>

namespace toolkit {

// The picture as a Qt image that shares its pixels: valid while `image` lives unchanged.
inline QImage SharedQtImage(const foundation::RgbImage& image) {
    return QImage(reinterpret_cast<const uchar*>(image.Data()), image.Width(), image.Height(),
                  static_cast<qsizetype>(image.Width()) * 4, QImage::Format_RGB32);
}

// The picture as a Qt image of its own.
inline QImage QtImage(const foundation::RgbImage& image) {
    return SharedQtImage(image).copy();
}

} // namespace toolkit
