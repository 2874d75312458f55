// Inside the platform layer only: the toolkit image behind a Surface.
#pragma once

#include "platform/surface.h"

#include <QImage>

namespace platform {

struct Surface::Impl {
    QImage image;
    SurfaceFormat format = SurfaceFormat::Argb32;
};

inline QImage::Format qtFormatFor(SurfaceFormat f)
{
    return f == SurfaceFormat::Argb32 ? QImage::Format_ARGB32_Premultiplied : QImage::Format_Grayscale8;
}

// Wraps an image already in one of our formats; a null surface when the image is null.
Surface surfaceFromImage(QImage image, SurfaceFormat format);

}  // namespace platform
