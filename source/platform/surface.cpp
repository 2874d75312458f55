// Memory surfaces over toolkit images: creation, limits and pixel access.
#include "platform/surface.h"

#include "platform/surface_qt.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace platform {

namespace {

// Backs Surface with a QImage that is either null or within the size limits tested here, the area
// being computed in 64 bits so that it cannot overflow. The format picks the access path: Argb32
// goes through row as 32-bit pixels, the other formats through row8 as one byte per pixel, and
// each accessor returns null for the other kind. Pixel access and fills branch on that format, and
// colours are turned into stored values by pixelForFormat.
bool sizeAllowed(int width, int height)
{
    return width > 0 && height > 0 && width <= kMaxSurfaceSide && height <= kMaxSurfaceSide
        && static_cast<long long>(width) * height <= kMaxSurfacePixels;
}

// The weights add up to 1000, so a grey of 128 is just bright. Pure green reaches 149685 and
// passes; pure red, at 76245, does not.
bool isBright(ColorRef c)
{
    // Rec. 601 weights, as mask conversions of colours are about brightness.
    return getR(c) * 299 + getG(c) * 587 + getB(c) * 114 >= 128 * 1000;
}

}  // namespace

Surface::Surface() : d_(std::make_unique<Impl>()) {}

Surface::Surface(int width, int height, SurfaceFormat format) : d_(std::make_unique<Impl>())
{
    d_->format = format;
    // A refused size leaves a null surface that still reports the requested format.
    if (!sizeAllowed(width, height))
        return;
    d_->image = QImage(width, height, qtFormatFor(format));
    if (d_->image.isNull())
        return;
    // A new QImage has undefined contents. Colour surfaces start opaque black, which fillBytes(0)
    // would not give, as it clears alpha too.
    if (format == SurfaceFormat::Argb32)
        fill(0xFF000000u);
    else
        fillBytes(0);
}

Surface::~Surface() = default;
// A moved-from surface stays usable as a null surface.
Surface::Surface(Surface&& o) noexcept : d_(std::exchange(o.d_, std::make_unique<Impl>())) {}

Surface& Surface::operator=(Surface&& o) noexcept
{
    // After the swap the old image is released at once; o becomes null but takes over this
    // surface's former format.
    std::swap(d_, o.d_);
    o.d_->image = QImage();
    return *this;
}

Surface surfaceFromImage(QImage image, SurfaceFormat format)
{
    Surface s;
    if (image.isNull() || !sizeAllowed(image.width(), image.height()))
        return s;
    // The row accessors cast the raw lines, so the image must have exactly the layout that belongs
    // to the format.
    if (image.format() != qtFormatFor(format))
        image.convertTo(qtFormatFor(format));
    s.impl()->image = std::move(image);
    s.impl()->format = format;
    return s;
}

Surface Surface::clone() const
{
    Surface s;
    s.d_->format = d_->format;
    // A deep copy, so the two surfaces share no pixel memory.
    s.d_->image = d_->image.copy();
    return s;
}

bool Surface::isNull() const { return d_->image.isNull(); }
int Surface::width() const { return d_->image.width(); }
int Surface::height() const { return d_->image.height(); }
Size Surface::size() const { return {width(), height()}; }
SurfaceFormat Surface::format() const { return d_->format; }
int Surface::bytesPerLine() const { return static_cast<int>(d_->image.bytesPerLine()); }

Pixel* Surface::row(int y)
{
    if (d_->format != SurfaceFormat::Argb32 || y < 0 || y >= height())
        return nullptr;
    // scanLine first detaches an image that shares its data, so writing here leaves other holders
    // of that data unchanged.
    return reinterpret_cast<Pixel*>(d_->image.scanLine(y));
}

const Pixel* Surface::row(int y) const
{
    if (d_->format != SurfaceFormat::Argb32 || y < 0 || y >= height())
        return nullptr;
    return reinterpret_cast<const Pixel*>(d_->image.constScanLine(y));
}

std::uint8_t* Surface::row8(int y)
{
    if (d_->format == SurfaceFormat::Argb32 || y < 0 || y >= height())
        return nullptr;
    return d_->image.scanLine(y);
}

const std::uint8_t* Surface::row8(int y) const
{
    if (d_->format == SurfaceFormat::Argb32 || y < 0 || y >= height())
        return nullptr;
    return d_->image.constScanLine(y);
}

Pixel Surface::pixelAt(int x, int y) const
{
    // Outside the surface the answer is 0, which a stored pixel can also be; colorAt returns
    // kInvalidColor instead.
    if (x < 0 || x >= width() || y < 0 || y >= height())
        return 0;
    if (d_->format == SurfaceFormat::Argb32)
        return row(y)[x];
    const Pixel b = row8(y)[x];
    // The byte is repeated in all four channels: 0x80 reads as 0x80808080. setPixelAt keeps the
    // low byte, so a value read here can be written back unchanged.
    return b * 0x01010101u;
}

void Surface::setPixelAt(int x, int y, Pixel p)
{
    if (x < 0 || x >= width() || y < 0 || y >= height())
        return;
    if (d_->format == SurfaceFormat::Argb32)
        row(y)[x] = p;
    else
        row8(y)[x] = static_cast<std::uint8_t>(p & 0xFF);
}

ColorRef Surface::colorAt(int x, int y) const
{
    if (x < 0 || x >= width() || y < 0 || y >= height())
        return kInvalidColor;
    if (d_->format == SurfaceFormat::Argb32)
        return colorFromPixel(row(y)[x]);
    const int b = row8(y)[x];
    // Any non-zero mask byte counts as white, not just 0xFF.
    if (d_->format == SurfaceFormat::Mono)
        return b != 0 ? rgb(255, 255, 255) : rgb(0, 0, 0);
    return rgb(b, b, b);
}

bool Surface::setColorAt(int x, int y, ColorRef c)
{
    if (x < 0 || x >= width() || y < 0 || y >= height())
        return false;
    setPixelAt(x, y, pixelForFormat(c, d_->format));
    return true;
}

void Surface::fill(Pixel p)
{
    if (isNull())
        return;
    // fill and fillBytes pass to each other on opposite format tests, so a call is handed on at
    // most once.
    if (d_->format != SurfaceFormat::Argb32) {
        fillBytes(static_cast<std::uint8_t>(p & 0xFF));
        return;
    }
    for (int y = 0; y < height(); ++y) {
        Pixel* r = row(y);
        std::fill(r, r + width(), p);
    }
}

void Surface::fillBytes(std::uint8_t value)
{
    if (isNull())
        return;
    if (d_->format == SurfaceFormat::Argb32) {
        fill(value * 0x01010101u);
        return;
    }
    // Done line by line because QImage pads lines to four bytes: a width of 5 takes 8, and the
    // padding is left alone.
    for (int y = 0; y < height(); ++y)
        std::memset(row8(y), value, static_cast<std::size_t>(width()));
}

Pixel pixelForFormat(ColorRef c, SurfaceFormat format)
{
    switch (format) {
    case SurfaceFormat::Argb32:
        return pixelFromColor(c);
    case SurfaceFormat::Mono:
        return isBright(c) ? 0xFFFFFFFFu : 0u;
    case SurfaceFormat::Gray8: {
        // Adding 500 rounds to the nearest level: pure red gives 76745 / 1000 = 76, stored as
        // 0x4C4C4C4C.
        const Pixel g = static_cast<Pixel>((getR(c) * 299 + getG(c) * 587 + getB(c) * 114 + 500) / 1000);
        return g * 0x01010101u;
    }
    }
    return 0;
}

}  // namespace platform
