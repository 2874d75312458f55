// Alpha blending of premultiplied pictures (AC_SRC_OVER), with constant alpha and stretching.
#include "platform/blits.h"

#include "platform/blit_geometry.h"
#include "platform/draw_context_qt.h"
#include "platform/surface_qt.h"

namespace platform {

namespace {

// x * a / 255 rounded to the nearest integer, exact for all bytes.
inline std::uint32_t mul255(std::uint32_t x, std::uint32_t a)
{
    const std::uint32_t t = x * a + 128;
    return (t + (t >> 8)) >> 8;
}

inline Pixel blendPixel(Pixel s, Pixel d, std::uint32_t ca, bool useSourceAlpha)
{
    std::uint32_t sa = useSourceAlpha ? (s >> 24) : 255;
    if (ca != 255) {
        sa = mul255(sa, ca);
        s = (mul255(s >> 16 & 0xFF, ca) << 16) | (mul255(s >> 8 & 0xFF, ca) << 8) | mul255(s & 0xFF, ca);
    } else {
        s &= 0xFFFFFFu;
    }
    const std::uint32_t inv = 255 - sa;
    auto channel = [&](int shift, std::uint32_t sc) {
        const std::uint32_t v = sc + mul255((d >> shift) & 0xFF, inv);
        return (v > 255 ? 255u : v) << shift;
    };
    return channel(24, sa) | channel(16, (s >> 16) & 0xFF) | channel(8, (s >> 8) & 0xFF) | channel(0, s & 0xFF);
}

void blendRow(Pixel* out, const Pixel* in, int n, std::uint32_t ca, bool useSourceAlpha)
{
    if (ca == 255 && useSourceAlpha) {
        for (int i = 0; i < n; ++i) {
            const Pixel s = in[i];
            if ((s >> 24) == 0xFF)
                out[i] = s;
            else if (s != 0)
                out[i] = blendPixel(s, out[i], 255, true);
        }
        return;
    }
    if (ca == 255) {
        for (int i = 0; i < n; ++i)
            out[i] = in[i] | 0xFF000000u;
        return;
    }
    for (int i = 0; i < n; ++i)
        out[i] = blendPixel(in[i], out[i], ca, useSourceAlpha);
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
    BlitGeometry g;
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
    std::vector<Pixel> row;
    for (const Rect& piece : g.pieces) {
        const int n = piece.width();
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

}  // namespace platform
