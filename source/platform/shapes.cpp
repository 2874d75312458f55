// Filled shapes: polygons, ellipses and rectangles with the context's pen and brush.
#include "platform/draw_context.h"

#include "platform/draw_context_qt.h"

#include <QPen>
#include <QPolygon>

namespace platform {

namespace {

QPen qtPen(const DrawContext& dc)
{
    const Pen p = dc.pen();
    if (p.style == PenStyle::Null)
        return QPen(Qt::NoPen);
    if (p.width > 1)
        return QPen(QBrush(qtColor(p.color)), p.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    QPen pen(qtColor(p.color));
    pen.setWidth(0);  // cosmetic: one pixel whatever the transform
    switch (p.style) {
    case PenStyle::Dash: pen.setDashPattern({18, 6}); break;
    case PenStyle::Dot: pen.setDashPattern({3, 3}); break;
    case PenStyle::DashDot: pen.setDashPattern({9, 6, 3, 6}); break;
    case PenStyle::DashDotDot: pen.setDashPattern({9, 3, 3, 3, 3, 3}); break;
    default: break;
    }
    return pen;
}

// Pen, brush and the opaque gaps of styled pens.
void applyPenAndBrush(const DrawContext& dc, QPainter& p)
{
    p.setPen(qtPen(dc));
    const Brush b = dc.brush();
    p.setBrush(b.style == BrushStyle::Null ? QBrush(Qt::NoBrush) : QBrush(qtColor(b.color)));
    // Only styled pens have gaps to fill; the toolkit's opaque mode also changes how solid
    // outlines are rasterised (a pixel smaller), so it is left off for them.
    const Pen pen = dc.pen();
    const bool styled = pen.width <= 1 && pen.style != PenStyle::Solid && pen.style != PenStyle::Null;
    if (styled && dc.backgroundMode() == BackgroundMode::Opaque) {
        p.setBackgroundMode(Qt::OpaqueMode);
        p.setBackground(QBrush(qtColor(dc.backgroundColor())));
    }
}

}  // namespace

bool DrawContext::polygon(std::span<const Point> points)
{
    if (points.size() < 2)
        return false;
    QPainter p;
    if (!beginPainter(*this, p))
        return target() != nullptr && target()->format() == SurfaceFormat::Argb32;
    applyPenAndBrush(*this, p);
    QPolygon poly;
    for (const Point& pt : points)
        poly << QPoint(pt.x, pt.y);
    p.drawPolygon(poly, Qt::OddEvenFill);
    return true;
}

bool DrawContext::ellipse(const Rect& box)
{
    if (box.isEmpty())
        return false;
    QPainter p;
    if (!beginPainter(*this, p))
        return target() != nullptr && target()->format() == SurfaceFormat::Argb32;
    applyPenAndBrush(*this, p);
    // An aliased one-pixel outline of the real rectangle (x, y, w - 1, h - 1) covers w by h
    // pixels, which is GDI's box without its right and bottom edges. (The integer QRect overload
    // comes out a pixel smaller.)
    p.drawEllipse(QRectF(box.left, box.top, box.width() - 1, box.height() - 1));
    return true;
}

bool DrawContext::rectangle(const Rect& box)
{
    if (box.isEmpty())
        return false;
    const Pen pen = this->pen();
    if (pen.style == PenStyle::Solid && pen.width <= 1) {
        // The common case drawn exactly: the frame on the outer pixels, the brush inside.
        bool ok = fillRect({box.left + 1, box.top + 1, box.right - 1, box.bottom - 1}, brush());
        ok = frameRect(box, solidBrush(pen.color)) || ok;
        return ok;
    }
    if (pen.style == PenStyle::Null)
        return fillRect({box.left, box.top, box.right - 1, box.bottom - 1}, brush());
    QPainter p;
    if (!beginPainter(*this, p))
        return false;
    applyPenAndBrush(*this, p);
    p.drawRect(QRect(box.left, box.top, box.width() - 1, box.height() - 1));
    return true;
}

}  // namespace platform
