// Line features: roads, railways, rivers, canals, wadis, escarpments and the fortified line, run
// from the centre to the midpoints of the mask's sides at one width and colour, so they join
// their neighbours'. Damaged bridges break the line at the centre.
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <vector>

#include "art_families.h"
#include "terrain_style.h"

namespace {

// The centre lines of a mask: one curve for two sides, otherwise a spoke per side; a lone hex
// (mask 64) gets a short stub.
std::vector<QPainterPath> strands(const HexShape& shape, int mask, double overrun, bool straight)
{
    std::vector<QPainterPath> out;
    // Sides are the six low bits. Mask 64 sets none of them, so the lone hex counts zero sides and
    // takes the stub below.
    int sides = 0;
    for (int k = 0; k < 6; ++k)
        sides += (mask >> k) & 1;
    if (mask == 64 || sides == 0) {
        // The stub lies level across the centre, 0.12 of the box width to either side, and so
        // stays clear of the hex's edges.
        const HexPoint c = hexCentre(shape);
        QPainterPath stub;
        stub.moveTo(c.x - shape.boxWidth * 0.12, c.y);
        stub.lineTo(c.x + shape.boxWidth * 0.12, c.y);
        out.push_back(stub);
    } else if (sides == 2 && !straight) {
        out.push_back(edgePath(shape, mask, {}, overrun));
    } else {
        // One path per set bit. A canal with two sides also comes here, so it turns at an angle in
        // the centre instead of curving.
        for (int k = 0; k < 6; ++k)
            if (mask & (1 << k))
                out.push_back(edgePath(shape, 1 << k, {}, overrun));
    }
    return out;
}

// A strand flattened once into a polyline, walked by length: Qt's own length queries walk the
// whole curve for every point asked.
struct Walk {
    std::vector<QPointF> points;
    std::vector<double> lengths;  // from the start to each point

    explicit Walk(const QPainterPath& path)
    {
        // Subpaths are run together into one polyline, so a jump between two of them would count
        // as length; the strands here are expected to be unbroken.
        for (const QPolygonF& polygon : path.toSubpathPolygons())
            for (const QPointF& p : polygon) {
                // A repeated point would make a segment of no length, which has no direction to
                // take a normal from.
                if (!points.empty() && p == points.back())
                    continue;
                lengths.push_back(points.empty() ? 0.0 : lengths.back() + std::hypot(p.x() - points.back().x(), p.y() - points.back().y()));
                points.push_back(p);
            }
    }
    double length() const { return lengths.empty() ? 0.0 : lengths.back(); }
    // The point at length `l` and the unit direction there.
    void at(double l, QPointF& point, QPointF& direction) const
    {
        // With fewer than two points there is no segment to measure, so callers get a fixed
        // rightward direction instead of a division by zero.
        if (points.size() < 2) {
            point = points.empty() ? QPointF() : points[0];
            direction = QPointF(1, 0);
            return;
        }
        // Finds the first point beyond `l`; the segment ends there. With lengths 0, 3, 7 and l = 4
        // that is index 2, and t = (4 - 3) / 4 = 0.25. At the full length nothing lies beyond, so
        // the clamp picks the last segment, while its lower bound of 1 keeps points[i - 1] valid.
        size_t i = size_t(std::upper_bound(lengths.begin(), lengths.end(), l) - lengths.begin());
        i = std::clamp<size_t>(i, 1, points.size() - 1);
        const QPointF a = points[i - 1], b = points[i];
        const double span = lengths[i] - lengths[i - 1];
        const double t = span > 0 ? std::clamp((l - lengths[i - 1]) / span, 0.0, 1.0) : 0.0;
        point = a + (b - a) * t;
        direction = span > 0 ? (b - a) / span : QPointF(1, 0);
    }
};

// Points along a strand every `step` pixels, with the unit normal there (the direction turned
// a quarter to the right on the screen) and the length so far.
template <typename Visit>
void alongStrand(const QPainterPath& path, double step, double offset, Visit visit)
{
    const Walk walk(path);
    const double length = walk.length();
    // The end itself is not visited, and an empty path gets no visits. `step` must be above zero
    // or the loop would not finish.
    for (double l = offset; l < length; l += step) {
        QPointF at, d;
        walk.at(l, at, d);
        visit(at, QPointF(-d.y(), d.x()), l);
    }
}

// A strand bent into a gentle S between its ends: the offset and its slope are zero at the
// midpoints (and at the centre), so it still meets its neighbours' lines straight on.
QPainterPath wiggled(const QPainterPath& path, double amplitude, double startFlat, double endFlat)
{
    const Walk walk(path);
    const double length = walk.length();
    // The first `startFlat` and last `endFlat` pixels stay unbent. If they use up the whole
    // length, no point passes the test below and (b - a) is never a divisor.
    const double a = startFlat, b = length - endFlat;
    QPainterPath out;
    // About one point per 1.5 pixels, with at least eight pieces so that a short strand still
    // shows its bend.
    const int steps = std::max(8, int(length / 1.5));
    for (int i = 0; i <= steps; ++i) {
        const double l = length * i / steps;
        QPointF at, d;
        walk.at(l, at, d);
        if (l > a && l < b) {
            const double u = (l - a) / (b - a);
            const QPointF n(-d.y(), d.x());
            // The squared sine flattens both ends and the full sine wave changes sign halfway. The
            // swing peaks at about 0.65 of `amplitude`, at a third of the bent part to one side
            // and at two thirds to the other.
            at += n * (amplitude * std::sin(3.14159265 * u) * std::sin(3.14159265 * u) * std::sin(6.2831853 * u));
        }
        i == 0 ? out.moveTo(at) : out.lineTo(at);
    }
    return out;
}

// What the drawing functions below share for one mask cell. It refers to the painter and sheet
// without owning them, so both must outlive it. Widths are given in Huge pixels and multiplied by
// `u`.
struct LineCtx {
    QPainter& p;
    const ArtSheet& sheet;
    int mask;
    double u;  // one Huge pixel in this view
    int detail;
    std::vector<QPainterPath> paths;
    // Strokes the whole set of paths in one layer. Calling it from the widest layer to the
    // narrowest lets the spokes merge at a junction, since no spoke's rim is painted over
    // another's surface. The width never falls below one pixel, and a caller passing 1.0 / u gets
    // exactly one because `u` cancels out.
    void stroke(Rgb colour, double hugeWidth, float alpha = 1.0f, Qt::PenStyle style = Qt::SolidLine)
    {
        QPen pen(toColor(colour, alpha), std::max(1.0, hugeWidth * u), style, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        for (const QPainterPath& path : paths)
            p.drawPath(path);
    }
};

// Layers run from wide to narrow, and what shows of each is half the difference. On an improved
// road 9, 7.2 and 6 leave 0.9 of verge and 0.6 of dark edge on either side. `snow` affects just
// the tone of the ruts, so it does nothing on improved roads or at lower detail.
void road(LineCtx& c, Rgb surface, bool improved, bool snow)
{
    if (c.detail == 0) {
        c.stroke(improved ? rgb(0x3E3E42) : lighten(surface, -0.2f), 1.0 / c.u);
        return;
    }
    if (improved) {
        c.stroke(rgb(0xC8C0A8), 9, 0.9f);  // verges
        c.stroke(rgb(0x3A3A3C), 7.2);
        c.stroke(surface, 6);
        if (c.detail >= 2)
            c.stroke(rgb(0xE6DCB0), 0.8, 0.8f, Qt::DashLine);
        return;
    }
    c.stroke(lighten(surface, -0.35f), 7, 0.8f);
    c.stroke(surface, 5.4);
    if (c.detail >= 2) {
        // Wheel ruts.
        QPen rut(toColor(lighten(surface, snow ? -0.25f : -0.18f), 0.7f), std::max(0.5, 0.7 * c.u));
        c.p.setPen(rut);
        for (const QPainterPath& path : c.paths)
            for (int side = -1; side <= 1; side += 2) {
                // Dots 1.5 units apart, 1.4 units to either side of the centre line, follow the
                // curve through its normals.
                alongStrand(path, 1.5 * c.u, 0, [&](QPointF at, QPointF n, double) {
                    c.p.drawPoint(at + n * (side * 1.4 * c.u));
                });
            }
    }
}

// Damage repeats every 26 units of length: the rails are whole up to 17, splay outwards from 17 to
// 20 and are missing from 20 to 26, while sleepers are left out beyond 18. Ballast goes down
// first, then sleepers, then rails, so that the rails lie on top.
void railway(LineCtx& c, bool damaged)
{
    if (c.detail == 0) {
        c.stroke(rgb(0x2E2A2A), 1.0 / c.u, 1.0f, damaged ? Qt::DashLine : Qt::SolidLine);
        return;
    }
    c.stroke(rgb(0x8E887C), 7.5, 0.9f);  // ballast
    const double step = std::max(2.0, 4.2 * c.u);
    for (const QPainterPath& path : c.paths) {
        // Starting half a step in keeps a sleeper off the very start of the strand, where several
        // spokes may meet.
        alongStrand(path, step, step / 2, [&](QPointF at, QPointF n, double l) {
            if (damaged && std::fmod(l / c.u, 26.0) > 18.0)
                return;
            c.p.setPen(QPen(toColor(rgb(0x5A4632)), std::max(0.8, 1.6 * c.u), Qt::SolidLine, Qt::FlatCap));
            c.p.drawLine(at - n * (4.5 * c.u), at + n * (4.5 * c.u));
        });
        // The two rails.
        for (int side = -1; side <= 1; side += 2) {
            QPainterPath rail;
            bool open = false;
            alongStrand(path, std::max(0.5, 0.5 * c.u), 0, [&](QPointF at, QPointF n, double l) {
                const bool gap = damaged && std::fmod(l / c.u, 26.0) > 20.0;
                QPointF pt = at + n * (side * 2.2 * c.u);
                // The splay grows by 0.6 per unit, so just before the gap at 20 a rail stands
                // nearly 2.2 + 1.8 = 4 units from the centre line. Multiplying by `side` sends the
                // two rails apart.
                if (damaged && std::fmod(l / c.u, 26.0) > 17.0 && !gap)
                    pt += n * (side * (std::fmod(l / c.u, 26.0) - 17.0) * 0.6 * c.u);  // bent ends
                if (gap) {
                    open = false;
                    return;
                }
                // After a gap the rail restarts with a move; a line here would bridge the missing
                // piece.
                if (!open)
                    rail.moveTo(pt);
                else
                    rail.lineTo(pt);
                open = true;
            });
            c.p.setPen(QPen(toColor(rgb(0x34343A)), std::max(0.7, 1.2 * c.u)));
            c.p.setBrush(Qt::NoBrush);
            c.p.drawPath(rail);
        }
    }
}

// Bends the strands first, replacing them in the context, so that banks, water and glint all
// follow the same course. The smallest views skip the bend and draw a single line at half width.
void river(LineCtx& c, double width)
{
    const Rgb water = rgb(0x4A86AE);
    if (c.detail >= 1) {
        // Has to equal the overrun drawLineSheet gives to strands(), because this is the length
        // kept straight at a side; with a smaller value the bend would reach past the hex's edge
        // and miss the neighbour's line.
        const double overrun = 12 * c.u + 2;
        // Clearing the lowest set bit leaves something only when two or more are set: 5 & 4 = 4,
        // but 4 & 3 = 0. A two-sided curve leaves the hex at both ends and needs both kept flat; a
        // spoke needs it just at its outer end.
        const bool curve = c.paths.size() == 1 && c.mask != 64 && (c.mask & (c.mask - 1)) != 0;
        // Masks holding side 0 are odd and swing one way, the rest the other, so the bends vary
        // while a given mask always looks the same.
        for (QPainterPath& path : c.paths)
            path = wiggled(path, 3.0 * c.u * (c.mask % 2 ? 1 : -1), curve ? overrun : 0, overrun);
    }
    if (c.detail == 0) {
        c.stroke(water, std::max(1.0 / c.u, width * 0.5));
        return;
    }
    c.stroke(rgb(0x4C5E36), width + 4, 0.8f);  // dark banks
    c.stroke(rgb(0x3E6E8E), width + 1);
    c.stroke(water, width);
    if (c.detail >= 2)
        c.stroke(rgb(0x7AAEC8), width * 0.25, 0.6f, Qt::DashLine);  // a glint mid-stream
}

// Built up like the river, but with no bend, in keeping with the straight spokes strands() makes
// for canals.
void canal(LineCtx& c, double width)
{
    if (c.detail == 0) {
        c.stroke(rgb(0x4A86AE), std::max(1.0 / c.u, width * 0.5));
        return;
    }
    c.stroke(rgb(0xA49E90), width + 4);  // stone banks
    c.stroke(rgb(0x6E6A62), width + 1.2);
    c.stroke(rgb(0x4E8EB2), width);
}

void wadi(LineCtx& c)
{
    c.stroke(rgb(0xC8B48A), c.detail == 0 ? 1.0 / c.u : 8, 0.85f);
    if (c.detail == 0)
        return;
    c.stroke(rgb(0x8A7A5A), 2.2, 0.9f, Qt::DotLine);  // a dotted dry bed
}

void escarpment(LineCtx& c, bool major)
{
    const double width = major ? 3.6 : 2.4;
    c.stroke(rgb(0x5A4A3A), c.detail == 0 ? 1.0 / c.u : width);
    if (c.detail == 0)
        return;
    // Hachures falling to the south-east.
    const double step = (major ? 2.6 : 3.4) * c.u, length = (major ? 8.0 : 5.0) * c.u;
    c.p.setPen(QPen(toColor(rgb(0x5A4A3A), 0.85f), std::max(0.6, 1.1 * c.u), Qt::SolidLine, Qt::FlatCap));
    for (const QPainterPath& path : c.paths)
        alongStrand(path, std::max(1.5, step), 0, [&](QPointF at, QPointF n, double) {
            // The normal depends on which way the strand happens to run, so it is turned round
            // when it points up and left. A line running left has the normal (0, -1), whose sum is
            // negative, and its strokes still fall downwards.
            if (n.x() + n.y() < 0)
                n = -n;
            c.p.drawLine(at, at + n * length);
        });
}

// Collects the trench and the wire in one walk, then paints the spoil wide and the trench at half
// that width over the same zigzag, leaving a pale rim. The wire runs 6.5 units off, on the side of
// the strand's normal.
void fortifiedLine(LineCtx& c)
{
    if (c.detail == 0) {
        c.stroke(rgb(0x4A3A2A), 1.0 / c.u);
        return;
    }
    for (const QPainterPath& path : c.paths) {
        QPainterPath zigzag, wire;
        // Counts visits: the first one opens both paths, and odd and even ones fall on opposite
        // sides, giving a full zigzag every 7 units.
        int i = 0;
        alongStrand(path, 3.5 * c.u, 0, [&](QPointF at, QPointF n, double) {
            const QPointF z = at + n * ((i % 2 ? 2.6 : -2.6) * c.u);
            const QPointF w = at + n * (6.5 * c.u);
            i == 0 ? zigzag.moveTo(z) : zigzag.lineTo(z);
            i == 0 ? wire.moveTo(w) : wire.lineTo(w);
            ++i;
        });
        c.p.setBrush(Qt::NoBrush);
        c.p.setPen(QPen(toColor(rgb(0xB09A78), 0.8f), std::max(1.0, 3.6 * c.u), Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
        c.p.drawPath(zigzag);  // thrown-up spoil
        c.p.setPen(QPen(toColor(rgb(0x3A2E22)), std::max(0.8, 1.8 * c.u), Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
        c.p.drawPath(zigzag);
        if (c.detail >= 2) {
            c.p.setPen(QPen(toColor(rgb(0x5A5A5E), 0.9f), std::max(0.5, 0.6 * c.u)));
            c.p.drawPath(wire);
            // The barbs are spaced along the finished wire itself, not the strand, so they stay
            // even where the two differ in length round a bend.
            alongStrand(wire, 3 * c.u, 0, [&](QPointF at, QPointF, double) {
                c.p.drawLine(at + QPointF(-1, -1) * c.u, at + QPointF(1, 1) * c.u);
                c.p.drawLine(at + QPointF(-1, 1) * c.u, at + QPointF(1, -1) * c.u);
            });
        }
    }
}

enum class Kind { Road, ImprovedRoad, RoadSnow, Railroad, DamagedRailroad, River, MajorRiver, Canal, MajorCanal, Wadi,
                  Escarpment, MajorEscarpment, Fortified };

struct LineStyle {
    std::string_view name;
    Kind kind;
    bool brokenBridge;
};

constexpr LineStyle kStyles[] = {
    {"tiles_road", Kind::Road, false},
    {"tiles_improvedroad", Kind::ImprovedRoad, false},
    {"tiles_road_snow", Kind::RoadSnow, false},
    {"tiles_railroad", Kind::Railroad, false},
    {"tiles_damaged_railroad", Kind::DamagedRailroad, false},
    {"tiles_road_damaged_bridge", Kind::Road, true},
    {"tiles_improvedroad_damaged_bridge", Kind::ImprovedRoad, true},
    {"tiles_railroad_damaged_bridge", Kind::Railroad, true},
    {"tiles_damaged_railroad_damaged_bridge", Kind::DamagedRailroad, true},
    {"tiles_river", Kind::River, false},
    {"tiles_major_river", Kind::MajorRiver, false},
    {"tiles_canal", Kind::Canal, false},
    {"tiles_major_canal", Kind::MajorCanal, false},
    {"tiles_dry_river", Kind::Wadi, false},
    {"tiles_escarpment", Kind::Escarpment, false},
    {"tiles_major_escarpment", Kind::MajorEscarpment, false},
    {"tiles_fortifiedline", Kind::Fortified, false},
};

// Sets the colours and Huge widths for each kind. There is no default case, so a kind added to the
// enum draws nothing until it has a case here.
void drawKind(LineCtx& c, Kind kind)
{
    switch (kind) {
    case Kind::Road: road(c, rgb(0xA88A5A), false, false); break;
    case Kind::ImprovedRoad: road(c, rgb(0x5A5A5E), true, false); break;
    case Kind::RoadSnow: road(c, rgb(0xD8D6D0), false, true); break;
    case Kind::Railroad: railway(c, false); break;
    case Kind::DamagedRailroad: railway(c, true); break;
    case Kind::River: river(c, 6); break;
    case Kind::MajorRiver: river(c, 12); break;
    case Kind::Canal: canal(c, 6); break;
    case Kind::MajorCanal: canal(c, 11); break;
    case Kind::Wadi: wadi(c); break;
    case Kind::Escarpment: escarpment(c, false); break;
    case Kind::MajorEscarpment: escarpment(c, true); break;
    case Kind::Fortified: fortifiedLine(c); break;
    }
}

// The broken span: the line stops short of the centre, the deck's stubs end in jagged edges
// and debris lies in the gap.
void drawBrokenBridge(QPainter& p, const ArtSheet& sheet, double u, int detail)
{
    const HexPoint c = hexCentre(sheet.shape);
    const QPointF centre(c.x, c.y);
    const double gap = std::max(1.5, 7 * u);
    // Clear mode wipes the line already drawn back to transparent; the brush colour is irrelevant,
    // it only has to be solid. This must therefore run after drawKind, and the normal mode must
    // return before the debris is painted.
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(centre, gap, gap * scaleY(sheet.shape) / scaleX(sheet.shape));
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (detail == 0)
        return;
    p.setBrush(toColor(rgb(0x6A645C)));
    // Fixed angles and radii give the same debris in each cell. The radii run from 0.3 to 0.78 of
    // the gap, so the pieces start inside the hole.
    for (int i = 0; i < 5; ++i) {
        const double a = i * 1.3 + 0.4, r = gap * (0.3 + 0.12 * i);
        p.drawRect(QRectF(centre + QPointF(std::cos(a) * r, std::sin(a) * r * 0.6), QSizeF(1.6 * u, 1.2 * u)));
    }
    p.setPen(QPen(toColor(rgb(0x2A2622)), std::max(0.8, 1.4 * u)));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, gap * 1.05, gap * 1.05 * scaleY(sheet.shape) / scaleX(sheet.shape));
}

}  // namespace

// Looks up the style by the sheet's base name, then draws masks 1 to 64, each on a canvas of its
// own. An unknown name throws before any cell is touched.
void drawLineSheet(ArtSheet& sheet)
{
    const LineStyle* style = nullptr;
    for (const LineStyle& s : kStyles)
        if (s.name == sheet.layout.baseName)
            style = &s;
    if (style == nullptr)
        throw ArtError(sheet.fileName + ": no line style");
    // The smaller of the two scales sets the line width, with the vertical one eased by 1.3:
    // scales of 0.6 and 0.4 give min(0.6, 0.52) = 0.52. The floor of 0.2 keeps 1.0 / u finite and
    // the walking steps above zero.
    const double u = std::max(0.2, std::min(scaleX(sheet.shape), scaleY(sheet.shape) * 1.3));
    const bool straight = style->kind == Kind::Canal || style->kind == Kind::MajorCanal;
    for (int mask = 1; mask <= 64; ++mask) {
        // Masks start at 1 and cells at 0, hence the subtraction: mask 10 goes to cell (1, 1) and
        // mask 64 to (7, 7).
        CellCanvas canvas(sheet, (mask - 1) / 8, (mask - 1) % 8);
        QPainter p(&canvas.image);
        // The tiny views get crisp one-pixel lines.
        p.setRenderHint(QPainter::Antialiasing, detailLevel(sheet.viewMode) > 0);
        LineCtx c{p, sheet, mask, u, detailLevel(sheet.viewMode), strands(sheet.shape, mask, 12 * u + 2, straight)};
        drawKind(c, style->kind);
        if (style->brokenBridge)
            drawBrokenBridge(p, sheet, u, c.detail);
        // The painter has to let go of the canvas image before finish() works on it.
        p.end();
        canvas.finish(true);
    }
}
