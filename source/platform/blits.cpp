// Copies and stretches between surfaces under raster operations, row by row, with GDI's format
// conversions between colour pictures and masks.
#include "platform/blits.h"

#include "platform/blit_geometry.h"
#include "platform/draw_context_qt.h"
#include "platform/surface_qt.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace platform {

bool planBlit(const DrawContext& dst, int x, int y, int width, int height, const Surface& src, int sx, int sy,
              int sourceWidth, int sourceHeight, BlitGeometry& out)
{
    if (width <= 0 || height <= 0 || sourceWidth <= 0 || sourceHeight <= 0)
        return false;
    const Transform t = dst.transform();
    if (!t.isAxisAligned())
        return false;
    const Rect logical = Rect::fromSize(x, y, width, height);
    out.device = t.isIdentity() ? logical : t.mapRect(logical);
    out.pieces.clear();
    out.srcColumn.clear();
    out.srcRow.clear();
    const int dw = out.device.width();
    const int dh = out.device.height();
    if (dw <= 0 || dh <= 0)
        return true;
    out.stretched = dw != sourceWidth || dh != sourceHeight;
    // Only the part that can be seen gets sampling maps, so a huge destination rectangle costs
    // no more than the surface it lands on. A clip of one rectangle (the usual case) builds no region.
    Rect clipRect;
    const bool rectangularClip = effectiveClipRect(dst, clipRect);
    const Region clip = rectangularClip ? Region() : dst.effectiveClip();
    out.mapped = (rectangularClip ? clipRect : clip.boundingRect()).intersected(out.device);
    if (out.mapped.isEmpty())
        return true;

    // Destination pixel i of the whole rectangle reads source start + i * sourceCount / count.
    auto build = [](std::vector<int>& map, int first, int end, int count, int start, int sourceCount, int limit,
                    int& lo, int& hi) {
        map.resize(static_cast<std::size_t>(end - first));
        if (count == sourceCount) {
            // One to one: no division, and the readable part is where start + i lies in the source.
            for (int i = first; i < end; ++i)
                map[static_cast<std::size_t>(i - first)] = start + i;
            lo = std::clamp(-start, first, end);
            hi = std::clamp(limit - start, lo, end);
            if (lo >= hi) {
                lo = end;
                hi = first;
            }
            return;
        }
        lo = end;
        hi = first;
        for (int i = first; i < end; ++i) {
            const int s = start + static_cast<int>((static_cast<long long>(i) * sourceCount) / count);
            map[static_cast<std::size_t>(i - first)] = s;
            if (s >= 0 && s < limit) {
                lo = std::min(lo, i);
                hi = i + 1;
            }
        }
    };
    int colLo = 0, colHi = 0, rowLo = 0, rowHi = 0;
    build(out.srcColumn, out.mapped.left - out.device.left, out.mapped.right - out.device.left, dw, sx, sourceWidth,
          src.width(), colLo, colHi);
    build(out.srcRow, out.mapped.top - out.device.top, out.mapped.bottom - out.device.top, dh, sy, sourceHeight,
          src.height(), rowLo, rowHi);
    if (colLo >= colHi || rowLo >= rowHi)
        return true;
    const Rect valid{out.device.left + colLo, out.device.top + rowLo, out.device.left + colHi, out.device.top + rowHi};
    if (rectangularClip) {
        const Rect piece = clipRect.intersected(valid);
        if (!piece.isEmpty())
            out.pieces.push_back(piece);
    } else {
        out.pieces = clip.intersected(valid).rects();
    }
    return true;
}

// A copy of the part of a surface a blit reads, for blits whose source and destination share
// a surface in a way rows cannot be ordered around.
Surface snapshotSource(const Surface& s, const BlitGeometry& g, int& offsetX, int& offsetY)
{
    int left = s.width(), right = 0, top = s.height(), bottom = 0;
    for (const Rect& p : g.pieces) {
        left = std::min(left, g.columnOf(p.left));
        right = std::max(right, g.columnOf(p.right - 1) + 1);
        top = std::min(top, g.rowOf(p.top));
        bottom = std::max(bottom, g.rowOf(p.bottom - 1) + 1);
    }
    offsetX = left;
    offsetY = top;
    Surface copy;
    if (left >= right || top >= bottom)
        return copy;
    copy = surfaceFromImage(s.impl()->image.copy(left, top, right - left, bottom - top), s.format());
    return copy;
}

namespace {

// Converts source pixels to the destination's format.
struct SourceReader {
    const Surface* surface = nullptr;
    int offsetX = 0;  // subtracted from source coordinates (a snapshot of part of the source)
    int offsetY = 0;
    Pixel monoZero = 0;  // colour of 0 bits on a colour destination (its text colour)
    Pixel monoOne = 0;   // colour of 1 bits (its background colour)
    std::uint32_t colourKey = 0;  // source pixels of this colour become 1 on a mono destination

    // One destination row's source pixels, columns already relative to the source surface.
    void colourRow(int sy, const int* columns, int n, Pixel* out) const
    {
        const int y = sy - offsetY;
        if (surface->format() == SurfaceFormat::Argb32) {
            const Pixel* in = surface->row(y);
            for (int i = 0; i < n; ++i)
                out[i] = in[columns[i]];
            return;
        }
        const std::uint8_t* in = surface->row8(y);
        if (surface->format() == SurfaceFormat::Mono) {
            for (int i = 0; i < n; ++i)
                out[i] = in[columns[i]] != 0 ? monoOne : monoZero;
        } else {
            for (int i = 0; i < n; ++i)
                out[i] = 0xFF000000u | (in[columns[i]] * 0x010101u);
        }
    }

    void byteRow(int sy, const int* columns, int n, SurfaceFormat target, std::uint8_t* out) const
    {
        const int y = sy - offsetY;
        if (surface->format() == SurfaceFormat::Argb32) {
            const Pixel* in = surface->row(y);
            if (target == SurfaceFormat::Mono) {
                for (int i = 0; i < n; ++i)
                    out[i] = (in[columns[i]] & 0xFFFFFFu) == colourKey ? 0xFF : 0x00;
            } else {
                for (int i = 0; i < n; ++i)
                    out[i] = static_cast<std::uint8_t>(in[columns[i]] >> 24);
            }
            return;
        }
        const std::uint8_t* in = surface->row8(y);
        const bool threshold = target == SurfaceFormat::Mono && surface->format() == SurfaceFormat::Gray8;
        for (int i = 0; i < n; ++i)
            out[i] = threshold ? (in[columns[i]] >= 128 ? 0xFF : 0x00) : in[columns[i]];
    }
};

void runRows(Surface& d, const SourceReader* reader, const BlitGeometry& g, RasterOp op, Pixel pattern,
             bool bottomUp)
{
    // Kept between calls: small blits by the thousand would otherwise allocate each time.
    thread_local std::vector<int> columns;
    thread_local std::vector<Pixel> colourRow;
    thread_local std::vector<std::uint8_t> byteRow;
    const bool colourDst = d.format() == SurfaceFormat::Argb32;
    for (const Rect& piece : g.pieces) {
        const int n = piece.width();
        if (reader != nullptr) {
            columns.resize(static_cast<std::size_t>(n));
            for (int i = 0; i < n; ++i)
                columns[static_cast<std::size_t>(i)] = g.columnOf(piece.left + i) - reader->offsetX;
        }
        int previousSourceRow = -1;
        int previousRow = -1;
        for (int k = 0; k < piece.height(); ++k) {
            const int y = bottomUp ? piece.bottom - 1 - k : piece.top + k;
            if (reader == nullptr) {
                if (colourDst)
                    rasterOpRow(d.row(y) + piece.left, nullptr, n, op, pattern);
                else
                    rasterOpRow8(d.row8(y) + piece.left, nullptr, n, op, static_cast<std::uint8_t>(pattern));
                continue;
            }
            const int sy = g.rowOf(y);
            const Surface& s = *reader->surface;
            if (colourDst) {
                Pixel* out = d.row(y) + piece.left;
                if (!g.stretched && s.format() == SurfaceFormat::Argb32
                    && (op == RasterOp::SrcCopy || &s != &d)) {
                    // Straight from the source row; SrcCopy moves with memmove, so rows of one
                    // surface that overlap sideways are safe.
                    const Pixel* in = s.row(sy - reader->offsetY) + columns[0];
                    rasterOpRow(out, in, n, op, pattern);
                    continue;
                }
                if (op == RasterOp::SrcCopy && sy == previousSourceRow) {
                    // A stretched copy repeats the row it wrote from the same source row.
                    std::memcpy(out, d.row(previousRow) + piece.left, static_cast<std::size_t>(n) * sizeof(Pixel));
                    previousRow = y;
                    continue;
                }
                colourRow.resize(static_cast<std::size_t>(n));
                reader->colourRow(sy, columns.data(), n, colourRow.data());
                rasterOpRow(out, colourRow.data(), n, op, pattern);
            } else {
                std::uint8_t* out = d.row8(y) + piece.left;
                byteRow.resize(static_cast<std::size_t>(n));
                reader->byteRow(sy, columns.data(), n, d.format(), byteRow.data());
                rasterOpRow8(out, byteRow.data(), n, op, static_cast<std::uint8_t>(pattern));
            }
            previousSourceRow = sy;
            previousRow = y;
        }
    }
}

Pixel patternFor(const DrawContext& dst)
{
    const Brush b = dst.brush();
    if (b.style == BrushStyle::Null)
        return 0;
    return pixelForFormat(b.color, dst.target()->format());
}

// A turned world transform: the toolkit painter draws the copy.
bool paintedCopy(DrawContext& dst, int x, int y, int width, int height, const Surface& src, int sx, int sy,
                 int sourceWidth, int sourceHeight)
{
    if (src.format() != SurfaceFormat::Argb32 || width <= 0 || height <= 0)
        return false;
    const QImage part = src.impl()->image.copy(sx, sy, sourceWidth, sourceHeight);
    QPainter p;
    if (!beginPainter(dst, p))
        return dst.target() != nullptr && dst.target()->format() == SurfaceFormat::Argb32;
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QRect(x, y, width, height), part);
    return true;
}

bool blit(DrawContext& dst, int x, int y, int width, int height, const DrawContext& src, int sx, int sy,
          int sourceWidth, int sourceHeight, RasterOp op)
{
    Surface* d = dst.target();
    const Surface* s = src.target();
    if (d == nullptr || d->isNull())
        return false;
    if (!ropUsesSource(op))
        return patBlt(dst, x, y, width, height, op);
    if (s == nullptr || s->isNull())
        return false;
    thread_local BlitGeometry g;
    if (!planBlit(dst, x, y, width, height, *s, sx, sy, sourceWidth, sourceHeight, g)) {
        if (!dst.transform().isAxisAligned() && op == RasterOp::SrcCopy && d->format() == SurfaceFormat::Argb32)
            return paintedCopy(dst, x, y, width, height, *s, sx, sy, sourceWidth, sourceHeight);
        return false;
    }
    if (g.pieces.empty())
        return true;

    SourceReader reader;
    reader.surface = s;
    reader.monoZero = pixelFromColor(dst.textColor());
    reader.monoOne = pixelFromColor(dst.backgroundColor());
    reader.colourKey = rrggbbFromColor(src.backgroundColor());

    bool bottomUp = false;
    Surface snapshot;
    if (s == d) {
        if (!g.stretched && g.pieces.size() == 1) {
            // One rectangle copied within its surface: going against the direction of the move
            // reads every source row before it is overwritten.
            bottomUp = g.rowOf(g.mapped.top) < g.mapped.top;
        } else {
            snapshot = snapshotSource(*s, g, reader.offsetX, reader.offsetY);
            if (snapshot.isNull())
                return false;
            reader.surface = &snapshot;
        }
    }
    runRows(*d, &reader, g, op, patternFor(dst), bottomUp);
    return true;
}

}  // namespace

bool bitBlt(DrawContext& dst, int x, int y, int width, int height, const DrawContext& src, int sx, int sy,
            RasterOp op)
{
    if (width == 0 || height == 0)
        return true;
    return blit(dst, x, y, width, height, src, sx, sy, width, height, op);
}

bool stretchBlt(DrawContext& dst, int x, int y, int width, int height, const DrawContext& src, int sx, int sy,
                int sourceWidth, int sourceHeight, RasterOp op)
{
    return blit(dst, x, y, width, height, src, sx, sy, sourceWidth, sourceHeight, op);
}

bool patBlt(DrawContext& dst, int x, int y, int width, int height, RasterOp op)
{
    Surface* d = dst.target();
    if (d == nullptr || d->isNull() || ropUsesSource(op))
        return false;
    if (width <= 0 || height <= 0)
        return width == 0 || height == 0;
    BlitGeometry g;
    // The destination itself serves as the geometry's source: every pixel maps onto itself.
    const Transform t = dst.transform();
    if (!t.isAxisAligned())
        return false;
    g.device = t.isIdentity() ? Rect::fromSize(x, y, width, height) : t.mapRect(Rect::fromSize(x, y, width, height));
    g.pieces = dst.effectiveClip().intersected(g.device).rects();
    runRows(*d, nullptr, g, op, patternFor(dst), false);
    return true;
}

}  // namespace platform
