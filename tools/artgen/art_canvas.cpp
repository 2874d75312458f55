// Drawing helpers shared by the art families.
#include "art_canvas.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

// Provides the colour arithmetic, repeatable noise, hex paths and cell drawing from which art
// sheets are made. A sheet takes its size and hex from the layout and view mode, and its seed from
// its file name, so the same sheet gets the same noise on every run. Ground noise passes from the
// sheet's seed through hashed lattice points to a smoothly blended value, with coordinates first
// brought to the Huge scale. A cell is drawn on its own transparent canvas, and reaches the sheet
// only when `finish` cuts it and lays it over.
Rgb mix(Rgb a, Rgb b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb lighten(Rgb c, float amount)
{
    // The two directions differ: 0.5 moves a channel of 100 halfway to white, 177.5, while -0.5
    // halves it to 50. An amount of -1 gives black.
    if (amount >= 0)
        return mix(c, {255, 255, 255}, amount);
    return {c.r * (1 + amount), c.g * (1 + amount), c.b * (1 + amount)};
}

namespace {
int channel(float v) { return std::clamp(int(std::lround(v)), 0, 255); }
}  // namespace

QRgb toArgb(Rgb c, float alpha)
{
    int r = channel(c.r), g = channel(c.g), b = channel(c.b);
    // The test comes after rounding, because a channel of 254.6 also becomes 255 and would
    // otherwise slip through as pure white.
    if (r == 255 && g == 255 && b == 255)
        b = 254;
    const int a = channel(alpha * 255.0f);
    // Premultiplied to match the pixel format of the sheet and cell images, so the value can be
    // written straight into a scan line. `toColor` does not premultiply, as `QPainter` does that
    // itself.
    return qPremultiply(qRgba(r, g, b, a));
}

QColor toColor(Rgb c, float alpha)
{
    int r = channel(c.r), g = channel(c.g), b = channel(c.b);
    if (r == 255 && g == 255 && b == 255)
        b = 254;
    return QColor(r, g, b, channel(alpha * 255.0f));
}

std::uint32_t hashMix(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d)
{
    // A small avalanche hash (after the murmur finaliser), fed four words.
    std::uint32_t h = 0x9E3779B9u;
    // The state runs on from word to word, so the order of the arguments matters and swapping a
    // and b gives another hash. Words left at their default 0 are still mixed in.
    for (std::uint32_t v : {a, b, c, d}) {
        h ^= v + 0x7F4A7C15u + (h << 6) + (h >> 2);
        h ^= h >> 16;
        h *= 0x85EBCA6Bu;
        h ^= h >> 13;
        h *= 0xC2B2AE35u;
        h ^= h >> 16;
    }
    return h;
}

std::uint32_t nameSeed(std::string_view name)
{
    std::uint32_t h = 2166136261u;  // FNV-1a
    // Read as unsigned so that bytes above 0x7F are not sign-extended, and a name gives the same
    // seed whether plain char is signed or not.
    for (unsigned char ch : name) {
        h ^= ch;
        h *= 16777619u;
    }
    return hashMix(h);
}

namespace {

// The lattice values: one multiply-xorshift round is plenty for noise and keeps it quick.
float lattice(std::uint32_t seed, int ix, int iy)
{
    // The casts to unsigned let negative lattice coordinates wrap by defined arithmetic.
    std::uint32_t h = seed ^ (std::uint32_t(ix) * 0x27D4EB2Du) ^ (std::uint32_t(iy) * 0x165667B1u);
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return unitFloat(h) * 2 - 1;
}

// The slope is zero at 0 and 1, so neighbouring cells join without a visible crease.
float smooth(float t) { return t * t * (3 - 2 * t); }

int wrap(int i, int n)
{
    if (n <= 0)
        return i;
    // The remainder keeps the sign of i: with n = 8, -1 gives -1 and is lifted to 7. Without that,
    // a table index could be negative.
    const int r = i % n;
    return r < 0 ? r + n : r;
}


}  // namespace

NoiseLayer::NoiseLayer(std::uint32_t seed, double cellX, double cellY, double periodX, double periodY, bool tabled)
    : seed_(seed), inverseX_(1.0 / cellX), inverseY_(1.0 / cellY), wrapX_(0), wrapY_(0)
{
    // With a period the lattice is stretched to a whole number of cells and wrapped.
    if (periodX > 0) {
        // A period of 100 with cells of 30 gives 3 cells of 33.3 pixels each. At least one cell
        // remains, however short the period; with exactly one, both neighbours are the same point
        // and the noise is constant along that axis.
        wrapX_ = std::max(1, int(std::lround(periodX / cellX)));
        inverseX_ = wrapX_ / periodX;
    }
    if (periodY > 0) {
        wrapY_ = std::max(1, int(std::lround(periodY / cellY)));
        inverseY_ = wrapY_ / periodY;
    }
    // A table needs both periods, and is limited to about a million floats, 4 MB. Without it, `at`
    // hashes the four corners on each call and gets the same values.
    if (tabled && wrapX_ > 0 && wrapY_ > 0 && wrapX_ * wrapY_ <= (1 << 20)) {
        table_.resize(size_t(wrapX_) * wrapY_);
        for (int y = 0; y < wrapY_; ++y)
            for (int x = 0; x < wrapX_; ++x)
                table_[size_t(y) * wrapX_ + x] = lattice(seed, x, y);
    }
}

namespace {
int floorInt(double v)
{
    // Conversion to int cuts toward zero, so -0.5 becomes 0 and needs the step down to -1. The
    // value has to fit an int.
    const int i = int(v);
    return v < i ? i - 1 : i;
}
}  // namespace

float NoiseLayer::at(double x, double y) const
{
    const double fx = x * inverseX_, fy = y * inverseY_;
    const int ix = floorInt(fx), iy = floorInt(fy);
    // The fractions are taken before the indices are wrapped, so wrapping changes only which
    // corners are blended, not the position between them.
    const float tx = smooth(float(fx - ix)), ty = smooth(float(fy - iy));
    const int x0 = wrap(ix, wrapX_), y0 = wrap(iy, wrapY_);
    // The last cell's right neighbour is column 0 again, which makes the repeat seamless: with 4
    // cells, x0 = 3 pairs with x1 = 0.
    const int x1 = wrapX_ > 0 && x0 + 1 == wrapX_ ? 0 : x0 + 1;
    const int y1 = wrapY_ > 0 && y0 + 1 == wrapY_ ? 0 : y0 + 1;
    float a, b, c, d;
    if (!table_.empty()) {
        const float* row0 = &table_[size_t(y0) * wrapX_];
        const float* row1 = &table_[size_t(y1) * wrapX_];
        a = row0[x0], b = row0[x1], c = row1[x0], d = row1[x1];
    } else {
        a = lattice(seed_, x0, y0), b = lattice(seed_, x1, y0);
        c = lattice(seed_, x0, y1), d = lattice(seed_, x1, y1);
    }
    const float top = a + (b - a) * tx;
    return top + ((c + (d - c) * tx) - top) * ty;
}

float valueNoise(std::uint32_t seed, double x, double y, double cell, double periodX, double periodY)
{
    // Builds a layer without a table for this one point; a fill over many pixels should keep a
    // `NoiseLayer` instead.
    return NoiseLayer(seed, cell, periodX, periodY).at(x, y);
}

int detailLevel(int viewMode)
{
    switch (viewMode) {
    case 5: return 3;
    case 0:
    case 2: return 2;
    case 1:
    case 3: return 1;
    default: return 0;
    }
}

double variantPeriodX(const HexShape& shape) { return 4.0 * shape.columnSpacing; }
double variantPeriodY(const HexShape& shape) { return 4.0 * shape.rowHeight; }

double stripePhase(const HexShape& shape, double mapX, double mapY, double hugeWaveX, double hugeWaveY)
{
    const double px = variantPeriodX(shape), py = variantPeriodY(shape);
    const double hugePx = px / scaleX(shape), hugePy = py / scaleY(shape);
    // A block of 300 Huge pixels with waves of 70 holds 4.29 waves, rounded to 4. Moving by one
    // block then changes the phase by a whole number, so the stripes meet at the seam. A wave more
    // than twice as long as the block rounds to 0, and the phase no longer changes that way.
    const double cx = hugeWaveX == 0 ? 0 : std::round(hugePx / hugeWaveX);
    const double cy = hugeWaveY == 0 ? 0 : std::round(hugePy / hugeWaveY);
    return cx * mapX / px + cy * mapY / py;
}

QPainterPath hexPath(const HexShape& shape, QPointF at)
{
    QPainterPath path;
    path.moveTo(at + QPointF(shape.corners[0][0], shape.corners[0][1]));
    for (int k = 1; k < 6; ++k)
        path.lineTo(at + QPointF(shape.corners[k][0], shape.corners[k][1]));
    path.closeSubpath();
    return path;
}

// Members are set in the order of their declaration, and `image` needs `geometry` first. `layout`
// is kept as a reference, so the caller's layout has to outlive the sheet.
ArtSheet::ArtSheet(const SheetLayout& l, int mode)
    : layout(l),
      viewMode(mode),
      geometry(sheetGeometry(l, mode)),
      shape(hexShapeFor(mode)),
      fileName(sheetFileName(l, mode)),
      image(geometry.picture.width, geometry.picture.height, QImage::Format_ARGB32_Premultiplied)
{
    image.fill(Qt::transparent);
    seed_ = nameSeed(fileName);
    scaleX_ = scaleX(shape);
    scaleY_ = scaleY(shape);
}

QRect ArtSheet::cell(int column, int row) const
{
    if (column < 0 || row < 0 || column >= layout.columns || row >= layout.rows)
        throw ArtError(fileName + ": cell (" + std::to_string(column) + ", " + std::to_string(row) +
                       ") is outside its " + std::to_string(layout.columns) + " x " + std::to_string(layout.rows) +
                       " sheet");
    const SheetGeometry& g = geometry;
    return {g.origin.width + column * g.cell.width, g.origin.height + row * g.cell.height, g.cell.width,
            g.cell.height};
}

void clipToHex(QImage& image, const QRect& box, const HexShape& shape)
{
    for (int y = 0; y < box.height(); ++y) {
        // The box must lie inside the image, as nothing checks it here. The hex test takes x and y
        // relative to the box, not to the image.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(box.y() + y)) + box.x();
        for (int x = 0; x < box.width(); ++x)
            if (!hexOwnsPixel(shape, x, y))
                line[x] = 0;
    }
}

QPainterPath edgePath(const HexShape& shape, int mask, QPointF at, double overrun)
{
    const HexPoint c = hexCentre(shape);
    const QPointF centre = at + QPointF(c.x, c.y);
    std::vector<int> sides;
    for (int k = 0; k < 6; ++k)
        if (mask & (1 << k))
            sides.push_back(k);
    auto ends = [&](int side) {
        const HexPoint m = hexSideMidpoint(shape, side);
        const QPointF mid = at + QPointF(m.x, m.y);
        QPointF dir = mid - centre;
        const double len = std::hypot(dir.x(), dir.y());
        // `dir` is `len` pixels long, so the factor overrun / len makes the extension exactly
        // `overrun` pixels. With dir (0, -44) and an overrun of 11, the end lies 11 pixels above
        // the midpoint.
        return std::pair{mid, mid + dir * (overrun / len)};
    };
    QPainterPath path;
    if (sides.size() == 2) {
        const auto [a, aOut] = ends(sides[0]);
        const auto [b, bOut] = ends(sides[1]);
        path.moveTo(aOut);
        path.lineTo(a);
        // The centre is the control point, so the curve leaves each midpoint in line with the
        // straight end there and has no kink at the join.
        path.quadTo(centre, b);
        path.lineTo(bOut);
        return path;
    }
    for (int side : sides) {
        const auto [m, out] = ends(side);
        path.moveTo(centre);
        path.lineTo(m);
        path.lineTo(out);
    }
    return path;
}

double scaleX(const HexShape& shape) { return shape.boxWidth / 102.0; }
double scaleY(const HexShape& shape) { return shape.rowHeight / 88.0; }
double spriteScale(int viewMode)
{
    const HexShape s = hexShapeFor(viewMode);
    // The slanted views squash the ground, not what stands on it.
    return viewMode == 2 || viewMode == 3 ? scaleX(s) * 0.8 : std::sqrt(scaleX(s) * scaleY(s));
}

CellCanvas::CellCanvas(ArtSheet& s, int column, int row)
    : sheet(s), box(s.cell(column, row)), image(box.size(), QImage::Format_ARGB32_Premultiplied)
{
    image.fill(Qt::transparent);
}

void CellCanvas::finish(bool cutToHex)
{
    if (cutToHex)
        clipToHex(image, image.rect(), sheet.shape);
    // Painting blends over what the sheet already holds, so transparent pixels leave it as it was,
    // and a second `finish` would lay half-transparent pixels on twice.
    QPainter p(&sheet.image);
    p.drawImage(box.topLeft(), image);
}

float ArtSheet::groundNoise(std::uint32_t salt, double mapX, double mapY, double hugeCellX, double hugeCellY) const
{
    const double sx = scaleX_, sy = scaleY_;
    // Layers are found by salt and exact cell sizes, so a fill should pass the same constants at
    // each pixel. A const call may add to `layers_`, so threads must not share a sheet here
    // without a lock.
    for (const KeptLayer& kept : layers_)
        if (kept.salt == salt && kept.hugeCellX == hugeCellX && kept.hugeCellY == hugeCellY)
            return kept.layer.at(mapX / sx, mapY / sy);
    // The periods are divided by the same scales as the coordinates, so the noise still repeats
    // over the variant block in the view's own pixels.
    layers_.push_back({salt, hugeCellX, hugeCellY,
                       NoiseLayer(seed_ + salt, hugeCellX, hugeCellY, variantPeriodX(shape) / sx, variantPeriodY(shape) / sy, true)});
    return layers_.back().layer.at(mapX / sx, mapY / sy);
}
