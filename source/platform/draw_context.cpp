// Drawing context state: colours, modes, selections, clip, transform, fills and pixel access.
#include "platform/draw_context.h"

#include "platform/draw_context_qt.h"
#include "platform/region_qt.h"
#include "platform/surface_qt.h"

#include <algorithm>
#include <utility>

namespace platform {

// Holds the drawing state behind DrawContext and does the fills, frames and single-pixel access.
// Most setters return the old value, so a caller can put it back afterwards. Drawing coordinates
// pass through the world transform first and are then limited by effectiveClip, which works in
// device pixels. fillRect writes the surface rows itself while the transform is axis-aligned, and
// otherwise goes through a QPainter prepared by beginPainter.
DrawContext::DrawContext() : d_(std::make_unique<Impl>()) {}
DrawContext::DrawContext(Surface* target) : d_(std::make_unique<Impl>()) { d_->target = target; }
DrawContext::~DrawContext() = default;

Surface* DrawContext::target() const { return d_->target; }
Surface* DrawContext::selectTarget(Surface* surface) { return std::exchange(d_->target, surface); }

// Only the low 24 bits are kept, so 0x01FF8040 is stored as 0xFF8040.
ColorRef DrawContext::setTextColor(ColorRef c) { return std::exchange(d_->textColor, c & 0xFFFFFFu); }
ColorRef DrawContext::textColor() const { return d_->textColor; }
ColorRef DrawContext::setBackgroundColor(ColorRef c) { return std::exchange(d_->backgroundColor, c & 0xFFFFFFu); }
ColorRef DrawContext::backgroundColor() const { return d_->backgroundColor; }
BackgroundMode DrawContext::setBackgroundMode(BackgroundMode m) { return std::exchange(d_->backgroundMode, m); }
BackgroundMode DrawContext::backgroundMode() const { return d_->backgroundMode; }
StretchMode DrawContext::setStretchMode(StretchMode m) { return std::exchange(d_->stretchMode, m); }
StretchMode DrawContext::stretchMode() const { return d_->stretchMode; }
Point DrawContext::setBrushOrigin(Point p) { return std::exchange(d_->brushOrigin, p); }
Point DrawContext::brushOrigin() const { return d_->brushOrigin; }
Pen DrawContext::selectPen(const Pen& p) { return std::exchange(d_->pen, p); }
Pen DrawContext::pen() const { return d_->pen; }
Brush DrawContext::selectBrush(const Brush& b) { return std::exchange(d_->brush, b); }
Brush DrawContext::brush() const { return d_->brush; }
Font DrawContext::selectFont(const Font& f) { return std::exchange(d_->font, f); }
Font DrawContext::font() const { return d_->font; }
int DrawContext::setCharacterExtra(int extra) { return std::exchange(d_->charExtra, extra); }
int DrawContext::characterExtra() const { return d_->charExtra; }

void DrawContext::setClipRegion(const Region& r) { d_->clip = r; }

void DrawContext::intersectClipRect(const Rect& r)
{
    // Without a clip, clipRegion gives the surface bounds, so the first call cuts from the whole
    // surface. With no target either, the stored clip is empty and stays so until it is replaced
    // or cleared.
    d_->clip = clipRegion().intersected(r);
}

void DrawContext::clearClip() { d_->clip.reset(); }
bool DrawContext::hasClip() const { return d_->clip.has_value(); }

Region DrawContext::clipRegion() const
{
    // Returned as it was set, possibly reaching beyond the surface; effectiveClip is what cuts it
    // to the bounds.
    if (d_->clip)
        return *d_->clip;
    if (d_->target == nullptr)
        return Region();
    return Region(d_->target->bounds());
}

Region DrawContext::effectiveClip() const
{
    if (d_->target == nullptr || d_->target->isNull())
        return Region();
    Region bounds(d_->target->bounds());
    return d_->clip ? d_->clip->intersected(bounds) : bounds;
}

// Saves building a region when the clip is a single rectangle. True means out is the whole answer,
// and it may be empty; false means the clip has several rectangles, so the caller needs the full
// region and must not use out.
bool effectiveClipRect(const DrawContext& dc, Rect& out)
{
    const DrawContext::Impl& d = *dc.impl();
    out = Rect{};
    if (d.target == nullptr || d.target->isNull())
        return true;
    const Rect bounds = d.target->bounds();
    if (!d.clip) {
        out = bounds;
        return true;
    }
    const QRegion& clip = d.clip->impl()->region;
    if (clip.rectCount() > 1)
        return false;
    const QRect b = clip.boundingRect();
    out = Rect::fromSize(b.x(), b.y(), b.width(), b.height()).intersected(bounds);
    return true;
}

QRegion effectiveQtClip(const DrawContext& dc)
{
    const Region r = dc.effectiveClip();
    return r.impl()->region;
}

// False leaves the painter not begun. That covers an empty clip as well as a missing target or a
// format other than Argb32, so it does not always mean an error.
bool beginPainter(const DrawContext& dc, QPainter& painter)
{
    Surface* s = dc.target();
    if (s == nullptr || s->isNull() || s->format() != SurfaceFormat::Argb32)
        return false;
    const QRegion clip = effectiveQtClip(dc);
    if (clip.isEmpty())
        return false;
    if (!painter.begin(&s->impl()->image))
        return false;
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setClipRegion(clip);
    // The clip is in device pixels, so it is set before the world transform.
    painter.setTransform(qtTransform(dc.transform()));
    return true;
}

Transform DrawContext::setTransform(const Transform& t) { return std::exchange(d_->transform, t); }
Transform DrawContext::transform() const { return d_->transform; }

bool DrawContext::fillRect(const Rect& r, const Brush& b)
{
    Surface* s = d_->target;
    if (s == nullptr || s->isNull() || r.isEmpty())
        return false;
    // A null brush paints nothing but still counts as success, though only after the target and
    // rectangle checks.
    if (b.style == BrushStyle::Null)
        return true;
    // Once rotated or sheared, the rectangle no longer matches whole pixel rows, so the painter
    // fills it. This path works on Argb32 surfaces only, as beginPainter refuses others.
    if (!d_->transform.isAxisAligned()) {
        QPainter p;
        if (!beginPainter(*this, p))
            return false;
        p.fillRect(QRect(r.left, r.top, r.width(), r.height()), qtColor(b.color));
        return true;
    }
    const Rect device = d_->transform.mapRect(r);
    const Pixel value = pixelForFormat(b.color, s->format());
    // effectiveClip lies within the surface, so the row and column positions below need no further
    // bounds check. Right and bottom are exclusive.
    for (const Rect& c : effectiveClip().intersected(device).rects()) {
        for (int y = c.top; y < c.bottom; ++y) {
            if (s->format() == SurfaceFormat::Argb32) {
                Pixel* row = s->row(y);
                std::fill(row + c.left, row + c.right, value);
            } else {
                std::uint8_t* row = s->row8(y);
                std::fill(row + c.left, row + c.right, static_cast<std::uint8_t>(value & 0xFF));
            }
        }
    }
    return true;
}

// Draws up to four strips that do not overlap. For {0, 0, 4, 3} these are rows 0 and 2 in full,
// then the pixels (0, 1) and (3, 1). The size tests drop strips that would repeat pixels in a
// frame one pixel high or wide.
bool DrawContext::frameRect(const Rect& r, const Brush& b)
{
    if (r.isEmpty())
        return false;
    bool ok = fillRect({r.left, r.top, r.right, r.top + 1}, b);
    // fillRect stands before "&& ok" so that this strip is drawn even if an earlier one failed.
    if (r.height() > 1)
        ok = fillRect({r.left, r.bottom - 1, r.right, r.bottom}, b) && ok;
    if (r.height() > 2) {
        ok = fillRect({r.left, r.top + 1, r.left + 1, r.bottom - 1}, b) && ok;
        if (r.width() > 1)
            ok = fillRect({r.right - 1, r.top + 1, r.right, r.bottom - 1}, b) && ok;
    }
    return ok;
}

// Reading applies the transform but not the clip, so a pixel that setPixel would refuse can still
// be read.
ColorRef DrawContext::pixel(Point p) const
{
    if (d_->target == nullptr)
        return kInvalidColor;
    const Point dp = d_->transform.map(p);
    return d_->target->colorAt(dp.x, dp.y);
}

bool DrawContext::setPixel(Point p, ColorRef c)
{
    if (d_->target == nullptr)
        return false;
    const Point dp = d_->transform.map(p);
    // The clip is tested against the mapped point, since it is kept in device pixels. With a null
    // surface it is empty, so the call fails here.
    if (!effectiveClip().contains(dp))
        return false;
    return d_->target->setColorAt(dp.x, dp.y, c);
}

}  // namespace platform
