// Clip regions over the toolkit's pixel regions.
#include "platform/region.h"

#include "platform/region_qt.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Holds clip areas as a QRegion inside an Impl that each Region owns, and builds a new Region for
// every union, intersection or shift. Rect's right and bottom edges lie outside the rectangle
// while QRect's lie inside, so conversions both ways go through position and size.
QRect toQRect(const Rect& r) { return QRect(r.left, r.top, r.width(), r.height()); }

}  // namespace

Region::Region() : d_(std::make_unique<Impl>()) {}
Region::Region(const Rect& r) : d_(std::make_unique<Impl>())
{
    if (!r.isEmpty())
        d_->region = QRegion(toQRect(r));
}
Region::~Region() = default;
Region::Region(const Region& o) : d_(std::make_unique<Impl>(*o.d_)) {}
Region& Region::operator=(const Region& o)
{
    if (this != &o)
        *d_ = *o.d_;
    return *this;
}
// The contents move, not the pointer, so the source keeps an Impl and can still be queried or
// assigned.
Region::Region(Region&& o) noexcept : d_(std::make_unique<Impl>(std::move(*o.d_))) {}
Region& Region::operator=(Region&& o) noexcept
{
    if (this != &o)
        *d_ = std::move(*o.d_);
    return *this;
}

Region Region::roundRect(const Rect& r, int ellipseWidth, int ellipseHeight)
{
    Region out;
    if (r.isEmpty())
        return out;
    // The ellipse is held to the rectangle's size, so opposite corners can meet but not cross;
    // negative sizes count as 0.
    const int ew = std::min(std::max(ellipseWidth, 0), r.width());
    const int eh = std::min(std::max(ellipseHeight, 0), r.height());
    if (ew < 2 || eh < 2)
        return Region(r);
    const double rx = ew / 2.0;
    const double ry = eh / 2.0;
    const int band = eh / 2;
    // The rows between the corner bands keep the full width. When the bands take up the whole
    // height this rectangle is empty and adds nothing.
    QRegion q(QRect(r.left, r.top + band, r.width(), r.height() - 2 * band));
    // Each corner row keeps the span inside the corner ellipse, measured at the row's centre.
    for (int i = 0; i < band; ++i) {
        // For a 16 by 16 ellipse, row 0 has dy 7.5 and half about 2.78, so the inset is 5 pixels
        // on each side; by row 7 it is 0.
        const double dy = ry - (i + 0.5);
        const double half = rx * std::sqrt(std::max(0.0, 1.0 - (dy * dy) / (ry * ry)));
        const int inset = static_cast<int>(std::lround(rx - half));
        const int width = r.width() - 2 * inset;
        if (width <= 0)
            continue;
        q += QRect(r.left + inset, r.top + i, width, 1);
        // The same inset mirrored to the lower band; bottom is exclusive, so the last row is
        // bottom - 1.
        q += QRect(r.left + inset, r.bottom - 1 - i, width, 1);
    }
    out.d_->region = q;
    return out;
}

bool Region::isEmpty() const { return d_->region.isEmpty(); }
bool Region::contains(Point p) const { return d_->region.contains(QPoint(p.x, p.y)); }

Rect Region::boundingRect() const
{
    const QRect b = d_->region.boundingRect();
    return Rect::fromSize(b.x(), b.y(), b.width(), b.height());
}

std::vector<Rect> Region::rects() const
{
    std::vector<Rect> out;
    for (const QRect& q : d_->region)
        out.push_back(Rect::fromSize(q.x(), q.y(), q.width(), q.height()));
    return out;
}

Region Region::united(const Region& o) const
{
    Region r;
    r.d_->region = d_->region.united(o.d_->region);
    return r;
}

Region Region::intersected(const Region& o) const
{
    Region r;
    r.d_->region = d_->region.intersected(o.d_->region);
    return r;
}

Region Region::intersected(const Rect& rect) const
{
    Region r;
    if (!rect.isEmpty())
        r.d_->region = d_->region.intersected(toQRect(rect));
    return r;
}

Region Region::translated(int dx, int dy) const
{
    Region r;
    r.d_->region = d_->region.translated(dx, dy);
    return r;
}

}  // namespace platform
