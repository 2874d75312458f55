// Alpha blending of premultiplied pictures (AC_SRC_OVER), with constant alpha and stretching.
#include "platform/blits.h"

#include "platform/blit_geometry.h"
#include "platform/draw_context_qt.h"
#include "platform/surface_qt.h"

namespace platform {

namespace {

// Every byte of p times a / 255, rounded to the nearest integer: two bytes at a time in 16-bit
// lanes, exact for all byte values (a product plus rounding stays below 65536).
inline Pixel byteMul(Pixel p, std::uint32_t a)
{
    auto lanes = [a](std::uint32_t x) {
        std::uint32_t t = x * a + 0x00800080u;
        return ((t + ((t >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    };
    return lanes(p & 0x00FF00FFu) | (lanes((p >> 8) & 0x00FF00FFu) << 8);
}

// Bytewise sum clamped at 255, for sources that are not properly premultiplied.
inline Pixel saturatingAdd(Pixel a, Pixel b)
{
    auto lanes = [](std::uint32_t x, std::uint32_t y) {
        std::uint32_t t = x + y;
        t |= 0x01000100u - ((t >> 8) & 0x00010001u);
        return t & 0x00FF00FFu;
    };
    return lanes(a & 0x00FF00FFu, b & 0x00FF00FFu) | (lanes((a >> 8) & 0x00FF00FFu, (b >> 8) & 0x00FF00FFu) << 8);
}

// A source already scaled by the constant alpha over the destination.
inline Pixel over(Pixel s, Pixel d) { return saturatingAdd(s, byteMul(d, 255 - (s >> 24))); }

void blendRow(Pixel* out, const Pixel* in, int n, std::uint32_t ca, bool useSourceAlpha)
{
    if (ca == 255 && useSourceAlpha) {
        const auto one = [](Pixel s, Pixel& d) {
            if ((s >> 24) == 0xFF)
                d = s;
            else if (s != 0)
                d = over(s, d);
        };
        // Pictures are mostly runs of solid and of clear pixels: four at a time through those.
        int i = 0;
        for (; i + 4 <= n; i += 4) {
            const Pixel s0 = in[i], s1 = in[i + 1], s2 = in[i + 2], s3 = in[i + 3];
            if ((s0 & s1 & s2 & s3) >= 0xFF000000u) {
                out[i] = s0;
                out[i + 1] = s1;
                out[i + 2] = s2;
                out[i + 3] = s3;
            } else if ((s0 | s1 | s2 | s3) != 0) {
                one(s0, out[i]);
                one(s1, out[i + 1]);
                one(s2, out[i + 2]);
                one(s3, out[i + 3]);
            }
        }
        for (; i < n; ++i)
            one(in[i], out[i]);
        return;
    }
    if (ca == 255) {
        for (int i = 0; i < n; ++i)
            out[i] = in[i] | 0xFF000000u;
        return;
    }
    const Pixel opaque = useSourceAlpha ? 0 : 0xFF000000u;
    for (int i = 0; i < n; ++i)
        out[i] = over(byteMul(in[i] | opaque, ca), out[i]);
}

bool paintedBlend(DrawContext& dst, int x, int y, int width, int height, const Surface& src, int sx, int sy,
                  int sourceWidth, int sourceHeight, BlendFunction blend)
{
    QImage part = src.impl()->image.copy(sx, sy, sourceWidth, sourceHeight);
    if (!blend.useSourceAlpha)
        part = part.convertToFormat(QImage::Format_RGB32);
    QPainter p;
    if (!beginPainter(dst, p))
        return true;
    p.setOpacity(blend.constantAlpha / 255.0);
    p.drawImage(QRect(x, y, width, height), part);
    return true;
}

}  // namespace

bool alphaBlend(DrawContext& dst, int x, int y, int width, int height, const DrawContext& src, int sx, int sy,
                int sourceWidth, int sourceHeight, BlendFunction blend)
{
    Surface* d = dst.target();
    const Surface* s = src.target();
    if (d == nullptr || s == nullptr || d->isNull() || s->isNull())
        return false;
    if (d->format() != SurfaceFormat::Argb32 || s->format() != SurfaceFormat::Argb32)
        return false;
    if (width <= 0 || height <= 0 || sourceWidth <= 0 || sourceHeight <= 0)
        return false;
    if (sx < 0 || sy < 0 || sourceWidth > s->width() - sx || sourceHeight > s->height() - sy)
        return false;
    if (blend.constantAlpha == 0)
        return true;
    // Kept between calls: small blits by the thousand would otherwise allocate each time.
    thread_local BlitGeometry g;
    if (!planBlit(dst, x, y, width, height, *s, sx, sy, sourceWidth, sourceHeight, g))
        return paintedBlend(dst, x, y, width, height, *s, sx, sy, sourceWidth, sourceHeight, blend);
    if (g.pieces.empty())
        return true;

    const Surface* source = s;
    int offsetX = 0;
    int offsetY = 0;
    Surface snapshot;
    if (s == d) {
        snapshot = snapshotSource(*s, g, offsetX, offsetY);
        if (snapshot.isNull())
            return false;
        source = &snapshot;
    }
    thread_local std::vector<Pixel> row;
    for (const Rect& piece : g.pieces) {
        const int n = piece.width();
        if (g.stretched)
            row.resize(static_cast<std::size_t>(n));
        for (int y2 = piece.top; y2 < piece.bottom; ++y2) {
            const Pixel* in = source->row(g.rowOf(y2) - offsetY);
            const Pixel* from = in;
            if (g.stretched) {
                for (int i = 0; i < n; ++i)
                    row[static_cast<std::size_t>(i)] = in[g.columnOf(piece.left + i) - offsetX];
                from = row.data();
            } else {
                from = in + (g.columnOf(piece.left) - offsetX);
            }
            blendRow(d->row(y2) + piece.left, from, n, blend.constantAlpha, blend.useSourceAlpha);
        }
    }
    return true;
}

bool layOverWithToolkit(DrawContext& dst, int x, int y, const Surface& src)
{
    if (src.isNull() || src.format() != SurfaceFormat::Argb32)
        return false;
    QPainter p;
    if (!beginPainter(dst, p))
        return false;
    p.drawImage(QPoint(x, y), src.impl()->image);
    return true;
}

bool layOverWithToolkit(DrawContext& dst, std::span<const SurfacePlacement> placements)
{
    QPainter p;
    if (placements.empty() || !beginPainter(dst, p))
        return false;
    bool laid = false;
    for (const SurfacePlacement& placed : placements) {
        if (placed.surface == nullptr || placed.surface->isNull() || placed.surface->format() != SurfaceFormat::Argb32)
            continue;
        p.drawImage(QPoint(placed.x, placed.y), placed.surface->impl()->image);
        laid = true;
    }
    return laid;
}

}  // namespace platform
