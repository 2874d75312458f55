// Memory surfaces: 32-bit premultiplied ARGB pictures and 1-bit or 8-bit masks, with direct pixel access.
#pragma once

#include "platform/color.h"
#include "platform/geometry.h"

#include <cstdint>
#include <memory>

namespace platform {

enum class SurfaceFormat {
    Argb32,  // premultiplied ARGB, one Pixel per pixel
    Mono,    // a 1-bit mask: kept one byte per pixel, 0x00 black (0) and 0xFF white (1), so raster
             // operations work on whole bytes and NOT of white is black
    Gray8,   // an 8-bit mask (coverage or alpha), one byte per pixel
};

// Largest side and pixel count a surface may have; larger requests (hostile picture headers,
// runaway sizes) give a null surface instead of an attempt to allocate.
inline constexpr int kMaxSurfaceSide = 32768;
inline constexpr long long kMaxSurfacePixels = 1LL << 28;

class Surface {
public:
    Surface();
    // A new surface; colour surfaces start opaque black and masks start black, as new bitmaps do.
    // A size that is not positive or beyond the limits gives a null surface.
    Surface(int width, int height, SurfaceFormat format = SurfaceFormat::Argb32);
    ~Surface();
    // Moving leaves the source a null surface.
    Surface(Surface&&) noexcept;
    Surface& operator=(Surface&&) noexcept;
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    Surface clone() const;

    bool isNull() const;
    int width() const;
    int height() const;
    Size size() const;
    Rect bounds() const { return {0, 0, width(), height()}; }
    SurfaceFormat format() const;
    bool isMask() const { return format() != SurfaceFormat::Argb32; }

    // Rows for direct access: row() on colour surfaces, row8() on masks; nullptr on the wrong
    // format, on a null surface or outside 0..height-1. Rows run top to bottom.
    Pixel* row(int y);
    const Pixel* row(int y) const;
    std::uint8_t* row8(int y);
    const std::uint8_t* row8(int y) const;
    int bytesPerLine() const;

    // Single pixels, bounds-checked: reads outside return 0 and writes outside do nothing.
    // On masks a pixel is the mask byte in all four bytes (0xFFFFFFFF for white).
    Pixel pixelAt(int x, int y) const;
    void setPixelAt(int x, int y, Pixel p);

    // As GDI pixel reads and writes: colours; kInvalidColor outside. On a mono mask a colour is
    // white when it is brighter than middle grey, and reads give black or white.
    ColorRef colorAt(int x, int y) const;
    bool setColorAt(int x, int y, ColorRef c);

    void fill(Pixel p);
    void fillBytes(std::uint8_t value);

    struct Impl;
    Impl* impl() const { return d_.get(); }

private:
    std::unique_ptr<Impl> d_;
};

// Pixels of a colour when written to a surface of the given format.
Pixel pixelForFormat(ColorRef c, SurfaceFormat format);

}  // namespace platform
