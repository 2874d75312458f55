// Colour-keyed masks and masked drawing.
#include "platform/masks.h"

#include "platform/blit_geometry.h"
#include "platform/blits.h"

namespace platform {

// Produces one byte per pixel, and the inner test ignores the alpha byte: 0x80FF00FF matches a key
// of 0xFF00FF just as 0xFFFF00FF does. When the picture is not Argb32, the mask comes back as
// constructed, with no pixel written here.
Surface buildMonoMask(const Surface& image, ColorRef key)
{
    Surface mask(image.width(), image.height(), SurfaceFormat::Mono);
    if (mask.isNull() || image.format() != SurfaceFormat::Argb32)
        return mask;
    const Pixel k = rrggbbFromColor(key);
    for (int y = 0; y < image.height(); ++y) {
        const Pixel* in = image.row(y);
        std::uint8_t* out = mask.row8(y);
        for (int x = 0; x < image.width(); ++x)
            out[x] = (in[x] & 0xFFFFFFu) == k ? 0xFF : 0x00;
    }
    return mask;
}

namespace {

// Passes each matching pixel to replace with its alpha byte still in place and stores the result
// unaltered, so the callback decides what alpha remains. Pictures in other formats are left
// untouched.
template <typename F>
void forEachKeyed(Surface& image, ColorRef key, F replace)
{
    if (image.format() != SurfaceFormat::Argb32)
        return;
    const Pixel k = rrggbbFromColor(key);
    for (int y = 0; y < image.height(); ++y) {
        Pixel* row = image.row(y);
        for (int x = 0; x < image.width(); ++x)
            if ((row[x] & 0xFFFFFFu) == k)
                row[x] = replace(row[x]);
    }
}

}  // namespace

void blackenKey(Surface& image, ColorRef key)
{
    // Only the colour bits are cleared: 0x80FF00FF becomes 0x80000000. Zero colour bits add
    // nothing in the later OR.
    forEachKeyed(image, key, [](Pixel p) { return p & 0xFF000000u; });
}

void keyToTransparent(Surface& image, ColorRef key)
{
    forEachKeyed(image, key, [](Pixel) { return Pixel{0}; });
}

namespace {

// The mask pass (SRCAND) and the picture pass (SRCPAINT) of an unstretched draw in one sweep:
// the same pixels as the two blits, read and written once. False when the draw does not qualify.
bool drawMaskedInOnePass(DrawContext& dst, int x, int y, int width, int height, const Surface& image,
                         const Surface& mask, int sx, int sy)
{
    Surface* d = dst.target();
    // The target must differ from both sources because pixels are written while the sources are
    // still being read. Image and mask must match in size because one source row and column index
    // both. Every refusal comes before the first write, so the caller can still fall back to the
    // blits.
    if (d == nullptr || d->isNull() || d == &image || d == &mask || d->format() != SurfaceFormat::Argb32
        || image.format() != SurfaceFormat::Argb32 || mask.format() != SurfaceFormat::Mono
        || image.width() != mask.width() || image.height() != mask.height())
        return false;
    thread_local BlitGeometry g;
    if (!planBlit(dst, x, y, width, height, image, sx, sy, width, height, g) || g.stretched)
        return false;
    // Mask byte 0 stands for the text colour and any other value for the background colour, as in
    // the mono blit this replaces.
    const Pixel zero = pixelFromColor(dst.textColor());
    const Pixel one = pixelFromColor(dst.backgroundColor());
    for (const Rect& piece : g.pieces) {
        const int column = g.columnOf(piece.left);
        const int n = piece.width();
        for (int row = piece.top; row < piece.bottom; ++row) {
            const int sourceRow = g.rowOf(row);
            const Pixel* in = image.row(sourceRow) + column;
            const std::uint8_t* m = mask.row8(sourceRow) + column;
            Pixel* out = d->row(row) + piece.left;
            // The mask byte picks one or zero without a branch, so the row goes several pixels a step.
            for (int i = 0; i < n; ++i) {
                // The subtraction wraps to all ones for a set mask byte and stays 0 otherwise, so
                // keep becomes one or zero. With black text on white background, a set byte keeps
                // the target's colour and a clear byte leaves only the picture's.
                const Pixel pick = 0u - static_cast<Pixel>(m[i] != 0);
                const Pixel keep = zero ^ ((zero ^ one) & pick);
                // Alpha is forced to 0xFF, whatever the AND and OR left there.
                out[i] = ((in[i] | (keep & out[i])) & 0x00FFFFFFu) | 0xFF000000u;
            }
        }
    }
    return true;
}

}  // namespace

bool drawMasked(DrawContext& dst, int x, int y, int width, int height, const Surface& image, const Surface& mask,
                int sx, int sy, int sourceWidth, int sourceHeight, bool outline)
{
    if (!outline && width == sourceWidth && height == sourceHeight
        && drawMaskedInOnePass(dst, x, y, width, height, image, mask, sx, sy))
        return true;
    // The blits only read their sources; the contexts need a non-const target pointer.
    DrawContext imageDc(const_cast<Surface*>(&image));
    DrawContext maskDc(const_cast<Surface*>(&mask));
    bool ok = true;
    if (outline) {
        const int offsets[4][2] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
        // The offsets are in destination units, so stretching does not widen the rim. The blit
        // stands before "&& ok" so that all four passes run even after one has failed.
        for (const auto& o : offsets)
            ok = stretchBlt(dst, x + o[0], y + o[1], width, height, maskDc, sx, sy, sourceWidth, sourceHeight,
                            RasterOp::SrcAnd) && ok;
    } else {
        ok = stretchBlt(dst, x, y, width, height, maskDc, sx, sy, sourceWidth, sourceHeight, RasterOp::SrcAnd);
    }
    // The picture is drawn even if a mask pass failed; the result still reports that failure.
    return stretchBlt(dst, x, y, width, height, imageDc, sx, sy, sourceWidth, sourceHeight, RasterOp::SrcPaint)
        && ok;
}

}  // namespace platform
