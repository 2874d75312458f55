// Lines, polylines and paths: one-pixel pens drawn literally (last pixel left out, styled runs with
// opaque gaps), wider pens through the toolkit painter.
#include "platform/draw_context.h"

#include "platform/draw_context_qt.h"

#include <QPainterPath>
#include <QPen>
#include <QPolygon>

#include <cstdlib>
#include <span>

namespace platform {

namespace {

// Run lengths in pixels of the styled one-pixel pens: on, off, on, off ...
struct Dashes {
    // On and off alternate from index 0, so count must be even for the parity to survive the wrap
    // back to the first run. Entries from count onwards are not read.
    int runs[6];
    int count;
};

constexpr Dashes kDash{{18, 6}, 2};
constexpr Dashes kDot{{3, 3}, 2};
constexpr Dashes kDashDot{{9, 6, 3, 6}, 4};
constexpr Dashes kDashDotDot{{9, 3, 3, 3, 3, 3}, 6};

// The null result for other styles, solid among them, makes PixelLine plot every pixel as on.
const Dashes* dashesFor(PenStyle s)
{
    switch (s) {
    case PenStyle::Dash: return &kDash;
    case PenStyle::Dot: return &kDot;
    case PenStyle::DashDot: return &kDashDot;
    case PenStyle::DashDotDot: return &kDashDotDot;
    default: return nullptr;
    }
}

// Plots the pixels of one-pixel lines onto a surface of any format, keeping the style position
// from one segment to the next as a polyline does.
class PixelLine {
public:
    // The target must not be null, since its format is read here; drawPolyline checks that first.
    // Colours are converted once, not for each pixel.
    explicit PixelLine(const DrawContext& dc)
        : surface_(dc.target()), clip_(effectiveQtClip(dc)), dashes_(dashesFor(dc.pen().style))
    {
        const SurfaceFormat f = surface_->format();
        on_ = pixelForFormat(dc.pen().color, f);
        off_ = pixelForFormat(dc.backgroundColor(), f);
        drawGaps_ = dc.backgroundMode() == BackgroundMode::Opaque;
        bounds_ = clip_.boundingRect();
    }

    // Bresenham's walk in whole pixels, stopping before b, so equal points plot nothing. From
    // (0,0) to (3,1), err starts at 3 - 1 = 2 and the pixels are (0,0), (1,0) and (2,1).
    void segment(Point a, Point b)
    {
        const int dx = std::abs(b.x - a.x);
        const int dy = -std::abs(b.y - a.y);
        const int sx = a.x < b.x ? 1 : -1;
        const int sy = a.y < b.y ? 1 : -1;
        int err = dx + dy;
        int x = a.x;
        int y = a.y;
        while (x != b.x || y != b.y) {
            plot(x, y);
            // Both tests use the error from before this step, so x and y can advance together for
            // a diagonal move.
            const int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y += sy;
            }
        }
    }

private:
    void plot(int x, int y)
    {
        bool on = true;
        // The style advances before any clipping test, so hidden pixels count too and the pattern
        // does not shift with the clip. With kDot, pixels 0 to 2 are on, 3 to 5 are a gap, and 6
        // starts again.
        if (dashes_ != nullptr) {
            on = (run_ % 2) == 0;
            if (++runPos_ >= dashes_->runs[run_]) {
                runPos_ = 0;
                run_ = (run_ + 1) % dashes_->count;
            }
        }
        if (!on && !drawGaps_)
            return;
        // The bounding rectangle is a cheap first test that spares most outside pixels the region
        // lookup.
        if (!bounds_.contains(x, y) || !clip_.contains(QPoint(x, y)))
            return;
        surface_->setPixelAt(x, y, on ? on_ : off_);
    }

    Surface* surface_;
    QRegion clip_;
    QRect bounds_;
    const Dashes* dashes_;
    Pixel on_ = 0;
    Pixel off_ = 0;
    bool drawGaps_ = false;
    int run_ = 0;
    int runPos_ = 0;
};

bool isWidePen(const Pen& p) { return p.width > 1; }

QPen widePen(const Pen& p)
{
    // As GDI's geometric pens from CreatePen: round ends and joins; styles fall back to solid.
    return QPen(QBrush(qtColor(p.color)), p.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// False means no usable surface or fewer than two points. A null pen or an empty clip counts as
// success with nothing drawn.
bool drawPolyline(const DrawContext& dc, std::span<const Point> points)
{
    Surface* s = dc.target();
    if (s == nullptr || s->isNull() || points.size() < 2)
        return false;
    const Pen pen = dc.pen();
    if (pen.style == PenStyle::Null)
        return true;
    if (isWidePen(pen) && s->format() == SurfaceFormat::Argb32) {
        QPainter p;
        if (!beginPainter(dc, p))
            return true;
        p.setPen(widePen(pen));
        QPolygon poly;
        for (const Point& pt : points)
            poly << QPoint(pt.x, pt.y);
        p.drawPolyline(poly);
        return true;
    }
    if (effectiveQtClip(dc).isEmpty())
        return true;
    // One PixelLine serves all segments, so the dash position runs on through the corners. Each
    // segment leaves out its end, which the next one plots as its start, so a corner is plotted
    // once.
    PixelLine line(dc);
    const Transform t = dc.transform();
    Point prev = t.map(points[0]);
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Point next = t.map(points[i]);
        line.segment(prev, next);
        prev = next;
    }
    return true;
}

}  // namespace

// Returns the old position. While a path is recorded, the point also opens a new subpath.
Point DrawContext::moveTo(Point p)
{
    const Point previous = impl()->position;
    impl()->position = p;
    if (impl()->recordingPath)
        impl()->path.push_back({p});
    return previous;
}

Point DrawContext::currentPosition() const { return impl()->position; }

// The position moves to p even when nothing can be drawn.
bool DrawContext::lineTo(Point p)
{
    Impl& d = *impl();
    const Point from = d.position;
    d.position = p;
    if (d.recordingPath) {
        // A path begun without moveTo starts from the position held before this call.
        if (d.path.empty())
            d.path.push_back({from});
        d.path.back().push_back(p);
        return true;
    }
    const Point pts[2] = {from, p};
    return drawPolyline(*this, pts);
}

// The current position is neither used nor changed. While recording, the points become a subpath
// of their own, and a single point is accepted.
bool DrawContext::polyline(std::span<const Point> points)
{
    Impl& d = *impl();
    if (d.recordingPath) {
        if (points.empty())
            return false;
        d.path.emplace_back(points.begin(), points.end());
        return true;
    }
    return drawPolyline(*this, points);
}

void DrawContext::beginPath()
{
    impl()->path.clear();
    impl()->recordingPath = true;
}

// Keeps the recorded points, ready for one strokePath or fillPath; either one empties the path.
void DrawContext::endPath() { impl()->recordingPath = false; }

void DrawContext::abortPath()
{
    impl()->path.clear();
    impl()->recordingPath = false;
}

bool DrawContext::strokePath()
{
    Impl& d = *impl();
    if (d.recordingPath)
        return false;
    bool ok = true;
    // The call stands left of && so that the remaining subpaths are still drawn after one fails.
    // Subpaths with a lone point are skipped and do not count as failures.
    for (const auto& sub : d.path)
        if (sub.size() >= 2)
            ok = drawPolyline(*this, sub) && ok;
    d.path.clear();
    return ok;
}

bool DrawContext::fillPath()
{
    Impl& d = *impl();
    if (d.recordingPath)
        return false;
    // A null brush still uses up the path, as a real fill does.
    if (d.brush.style == BrushStyle::Null) {
        d.path.clear();
        return true;
    }
    QPainter p;
    if (beginPainter(*this, p)) {
        p.setPen(Qt::NoPen);
        p.setBrush(qtColor(d.brush.color));
        QPainterPath qp;
        qp.setFillRule(Qt::OddEvenFill);
        // Fewer than three points enclose no area. The rest join one path, so under the odd-even
        // rule a subpath inside another cuts a hole.
        for (const auto& sub : d.path) {
            if (sub.size() < 3)
                continue;
            QPolygon poly;
            for (const Point& pt : sub)
                poly << QPoint(pt.x, pt.y);
            qp.addPolygon(poly);
            qp.closeSubpath();
        }
        p.drawPath(qp);
    }
    d.path.clear();
    return true;
}

}  // namespace platform
