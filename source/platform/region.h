// Clip regions in device pixels: rectangles, rounded rectangles and their unions and intersections.
#pragma once

#include "platform/geometry.h"

#include <memory>
#include <vector>

namespace platform {

class Region {
public:
    Region();
    explicit Region(const Rect& r);
    ~Region();
    Region(const Region&);
    Region& operator=(const Region&);
    Region(Region&&) noexcept;
    Region& operator=(Region&&) noexcept;

    // As CreateRoundRectRgn: the rectangle with its corners cut by quarter ellipses of the given
    // width and height (16 by 16 for dialog corners).
    static Region roundRect(const Rect& r, int ellipseWidth, int ellipseHeight);

    bool isEmpty() const;
    bool contains(Point p) const;
    Rect boundingRect() const;
    // The region as disjoint rectangles, top to bottom.
    std::vector<Rect> rects() const;

    Region united(const Region& o) const;
    Region intersected(const Region& o) const;
    Region intersected(const Rect& r) const;
    Region translated(int dx, int dy) const;

    struct Impl;
    const Impl* impl() const { return d_.get(); }

private:
    std::unique_ptr<Impl> d_;
};

}  // namespace platform
