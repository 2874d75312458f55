// "tiles_misc": open ground under every hex, the ground off the map, and the single marks a hex
// can carry (flags, odds, weather, explosions, entrenchments, battle marks, exclusion zones).
#include <QPainter>
#include <QPainterPath>

#include <cmath>

#include "art_families.h"
#include "digit_glyphs.h"
#include "terrain_common.h"

namespace {

// Fills the cells of one ArtSheet, with drawTilesMisc at the end deciding which painter gets which
// column and row. Ground surfaces go through paintHex, which is given a lambda returning a colour
// and opacity, on a CellCanvas that is closed with finish(). Symbols go through MarkPainter
// instead, which opens a painter on its cell when built and closes painter and canvas when it
// leaves scope. Symbol dimensions are mostly multiples of its unit(), with lower limits on line
// widths so that strokes survive in the smallest views. Random placement is hashed from sheet or
// cell seeds, so the same seeds repeat the same picture.
constexpr Rgb kMeadow = rgb(0x7E9A55);
constexpr Rgb kPatches = rgb(0x6E8A48);
constexpr Rgb kBlue = rgb(0x3A6FD0);
// Fills the chevrons as well as the second supply mark, so a change here shows in both.
constexpr Rgb kRed = rgb(0xC83A32);
constexpr Rgb kInk = rgb(0x26221E);

// The surface noise is seeded from the sheet, while the tone and the tufts take the cell's own
// seed; those last two are what the cell seed varies between variants.
void paintOpenGround(ArtSheet& sheet, int column, int row)
{
    const TerrainCell cell = terrainCell(sheet, column, row);
    CellCanvas canvas(sheet, column, row);
    const int detail = detailLevel(sheet.viewMode);
    const float amp = detail == 0 ? 0.03f : 0.07f;
    // The lower limits stop the noise from shrinking to sub-pixel grain: at scaleX 0.1 the sizes
    // are 3 and 1.5 rather than 3 and 0.5.
    const double large = std::max(3.0, 30 * scaleX(sheet.shape));
    const double small = std::max(1.5, 5 * scaleX(sheet.shape));
    // Each variant a shade apart (±3 %) so neighbouring hexes read apart.
    const float tone = (unitFloat(hashMix(cell.seed, 3)) * 2 - 1) * 0.03f;
    paintHex(canvas.image, sheet.shape, cell, [&](double, double, double mx, double my) {
        const float n = paintNoise(sheet, sheet.seed(), mx, my, large, small);
        const float patch = valueNoise(sheet.seed() + 11, mx, my, large * 1.3, variantPeriodX(sheet.shape),
                                       variantPeriodY(sheet.shape));
        // Patch noise at or below 0 leaves plain meadow, 0.25 gives a weight of 0.5, and 0.5 or
        // more is full patch colour.
        Rgb c = mix(kMeadow, kPatches, std::clamp(patch * 2.0f, 0.0f, 1.0f));
        return PixelColour{lighten(c, n * amp + tone), 1.0f};
    });
    // The low detail levels stop at the noise, and this early way out has to finish the canvas
    // itself.
    if (detail < 2) {
        canvas.finish();
        return;
    }
    // Grass tufts: short strokes, lit tip, darker root.
    QPainter p(&canvas.image);
    p.setRenderHint(QPainter::Antialiasing);
    const int tufts = detail == 3 ? 22 : 9;
    for (int i = 0; i < tufts; ++i) {
        const std::uint32_t h = hashMix(cell.seed, 100 + i);
        const double x = unitFloat(h) * cell.box.width(), y = unitFloat(hashMix(h, 1)) * cell.box.height();
        // Positions are drawn over the whole cell rectangle, and those not inside the hex by the
        // margin of 2 are dropped without a replacement. The 22 or 9 is therefore an upper limit,
        // not the number of tufts seen.
        if (!insideHexBy(sheet.shape, x, y, 2))
            continue;
        const QPointF at(x, y);
        const double s = detail == 3 ? 2.2 : 1.3;
        p.setPen(QPen(toColor(lighten(kPatches, -0.25f), 0.8f), 0.8));
        p.drawLine(at, at + QPointF(-s * 0.6, -s));
        p.drawLine(at, at + QPointF(s * 0.5, -s * 1.1));
        p.setPen(QPen(toColor(lighten(kMeadow, 0.2f), 0.7f), 0.7));
        p.drawLine(at + QPointF(0.3, 0), at + QPointF(0.1, -s * 1.2));
    }
    // The painter lets go of the image before finish() works on the canvas.
    p.end();
    canvas.finish();
}

// A single cell with no tone shift and no tufts, so the ground off the map stays even and dark.
void paintOffMap(ArtSheet& sheet)
{
    const TerrainCell cell = terrainCell(sheet, 1, 1);
    CellCanvas canvas(sheet, 1, 1);
    const Rgb slate = rgb(0x2E3338);
    paintHex(canvas.image, sheet.shape, cell, [&](double, double, double mx, double my) {
        const float n = valueNoise(sheet.seed() + 5, mx, my, std::max(2.0, 8 * scaleX(sheet.shape)));
        return PixelColour{lighten(slate, n * 0.05f), 1.0f};
    });
    canvas.finish();
}

// Ties a painter to one cell for as long as the object lives. Members are initialised in the order
// they are declared, and box and p both read canvas.image, so canvas must stay ahead of them. The
// sheet is held by reference and has to outlive the object.
struct MarkPainter {
    ArtSheet& sheet;
    CellCanvas canvas;
    QRect box;  // the cell, in its own coordinates
    QPainter p;
    QPointF centre;
    double sx;  // size unit: one Huge pixel in this view
    double sy;

    MarkPainter(ArtSheet& s, int column, int row)
        : sheet(s), canvas(s, column, row), box(canvas.image.rect()), p(&canvas.image)
    {
        p.setRenderHint(QPainter::Antialiasing);
        const HexPoint c = hexCentre(s.shape);
        centre = QPointF(box.topLeft()) + QPointF(c.x, c.y);
        sx = scaleX(s.shape);
        sy = scaleY(s.shape);
    }
    // A unit square around the centre scaled to `size` Huge pixels (squashed in 3d).
    QPointF at(double x, double y) const { return centre + QPointF(x * sx, y * sy); }
    // One factor for both directions keeps symbols undistorted in squashed views. With sx 1 and sy
    // 0.6 it is 0.84, a compromise between the two scales; below 0.5 it stops shrinking.
    double unit() const { return std::max(0.5, std::min(sx, sy * 1.4)); }
    // Ending the painter comes first, because finish() must not run while the image is still being
    // painted on. A symbol is complete only once its MarkPainter has gone out of scope.
    ~MarkPainter()
    {
        p.end();
        canvas.finish();
    }
};

void fillHexTint(MarkPainter& m, QColor colour)
{
    m.p.setPen(Qt::NoPen);
    m.p.setBrush(colour);
    m.p.drawPath(hexPath(m.sheet.shape, m.box.topLeft()));
}

void hatchHex(MarkPainter& m, QColor colour, double spacing, double width)
{
    m.p.setPen(QPen(colour, width));
    const QRectF r = m.box;
    // Lines climb at 45 degrees from the bottom edge to the top. Starting one height to the left
    // covers the upper left corner too, since the line from -height ends exactly there. Spacing
    // must be above zero or the loop never ends; it is measured horizontally, so the gap across
    // the lines is about 0.7 of it.
    for (double d = -r.height(); d < r.width(); d += spacing)
        m.p.drawLine(QPointF(r.left() + d, r.bottom()), QPointF(r.left() + d + r.height(), r.top()));
}

void drawAnchor(MarkPainter& m)
{
    const double u = m.unit();
    m.p.setPen(QPen(toColor(rgb(0x1F3A5A)), std::max(1.0, 3 * u), Qt::SolidLine, Qt::RoundCap));
    m.p.setBrush(Qt::NoBrush);
    m.p.drawLine(m.centre + QPointF(0, -14 * u), m.centre + QPointF(0, 14 * u));
    m.p.drawLine(m.centre + QPointF(-7 * u, -8 * u), m.centre + QPointF(7 * u, -8 * u));
    // Qt counts arcs in sixteenths of a degree, counterclockwise from three o'clock, so 200 to 340
    // degrees is the lower bow. The rectangle ends at 14 units, level with the foot of the shank.
    m.p.drawArc(QRectF(m.centre + QPointF(-13 * u, -4 * u), QSizeF(26 * u, 18 * u)), 200 * 16, 140 * 16);
    m.p.drawEllipse(m.centre + QPointF(0, -17 * u), 3 * u, 3 * u);
}

void drawAirfield(MarkPainter& m)
{
    const double u = m.unit();
    // The strip is drawn level around the origin and the painter is turned instead. Without the
    // matching restore, later drawing on this cell would be shifted and tilted as well.
    m.p.save();
    m.p.translate(m.centre);
    m.p.rotate(-25);
    m.p.setPen(QPen(toColor(rgb(0x3E3C38)), std::max(0.6, 1.0 * u)));
    m.p.setBrush(toColor(rgb(0x6C6A64)));
    m.p.drawRect(QRectF(-30 * u, -5 * u, 60 * u, 10 * u));
    m.p.setPen(QPen(toColor(rgb(0xE6E2D6)), std::max(0.5, 1.2 * u), Qt::DashLine));
    m.p.drawLine(QPointF(-26 * u, 0), QPointF(26 * u, 0));
    m.p.restore();
}

void drawPeakMark(MarkPainter& m)
{
    const double u = m.unit();
    QPolygonF peak;
    peak << m.centre + QPointF(-12 * u, 8 * u) << m.centre + QPointF(0, -12 * u) << m.centre + QPointF(12 * u, 8 * u);
    m.p.setPen(QPen(toColor(kInk), std::max(0.8, 1.5 * u)));
    m.p.setBrush(toColor(rgb(0xB0A890)));
    m.p.drawPolygon(peak);
    QPolygonF shade;
    // Painted without a pen over the finished outline, so it covers the inner half of the ink line
    // on the right slope.
    shade << m.centre + QPointF(0, -12 * u) << m.centre + QPointF(12 * u, 8 * u) << m.centre + QPointF(2 * u, 8 * u);
    m.p.setPen(Qt::NoPen);
    m.p.setBrush(toColor(rgb(0x5E564A)));
    m.p.drawPolygon(shade);
}

void drawHazard(MarkPainter& m)
{
    const double u = m.unit();
    m.p.setPen(QPen(toColor(kInk), std::max(0.8, 1.5 * u)));
    m.p.setBrush(toColor(rgb(0xE0B828)));
    m.p.drawEllipse(m.centre, 14 * u, 14 * u);
    m.p.setBrush(toColor(kInk));
    m.p.setPen(Qt::NoPen);
    // The wedges are centred on 90, 210 and 330 degrees, 60 degrees wide each. The yellow disc
    // that follows cuts their tips off the middle before the ink dot goes in.
    for (int k = 0; k < 3; ++k)
        m.p.drawPie(QRectF(m.centre - QPointF(11 * u, 11 * u), QSizeF(22 * u, 22 * u)), (90 + k * 120 - 30) * 16, 60 * 16);
    m.p.setBrush(toColor(rgb(0xE0B828)));
    m.p.drawEllipse(m.centre, 3.5 * u, 3.5 * u);
    m.p.setBrush(toColor(kInk));
    m.p.drawEllipse(m.centre, 2.2 * u, 2.2 * u);
}

void drawGroundSpeckle(ArtSheet& sheet, int column, int row, Rgb base, Rgb fleck)
{
    const TerrainCell cell = terrainCell(sheet, column, row);
    CellCanvas canvas(sheet, column, row);
    paintHex(canvas.image, sheet.shape, cell, [&](double, double, double mx, double my) {
        // A noise size of 1.3 makes flecks of about a pixel. Values above 0.35 take the fleck
        // colour flat, and the rest shade the base slightly.
        const float n = valueNoise(cell.seed, mx, my, 1.3);
        return PixelColour{n > 0.35f ? fleck : lighten(base, n * 0.06f), 0.9f};
    });
    canvas.finish();
}

void drawChevrons(MarkPainter& m, int count)
{
    const double u = m.unit();
    m.p.setPen(QPen(toColor(rgb(0x5A1410)), std::max(0.6, 1.0 * u)));
    m.p.setBrush(toColor(kRed));
    const double step = 9 * u;
    // Centres the stack on the hex: three chevrons sit at -9, 0 and 9 units, and a single one at
    // 0. Each band is 5 units deep, so a step of 9 leaves 4 units between them.
    const double top = -(count - 1) * step / 2;
    for (int i = 0; i < count; ++i) {
        const double y = top + i * step;
        QPolygonF v;
        v << m.centre + QPointF(-12 * u, y - 3 * u) << m.centre + QPointF(0, y + 5 * u)
          << m.centre + QPointF(12 * u, y - 3 * u) << m.centre + QPointF(12 * u, y + 2 * u)
          << m.centre + QPointF(0, y + 10 * u) << m.centre + QPointF(-12 * u, y + 2 * u);
        m.p.drawPolygon(v);
    }
}

// Weather over the hex: heavy (rows 0-2) or light (3-5); snow in haze, rain in mist, streaks in
// clear air.
void drawPrecipitation(ArtSheet& sheet, int row)
{
    // The row encodes both choices: row 4 is light because it is not below 3, and 4 % 3 = 1 makes
    // it rain.
    const bool heavy = row < 3;
    const int kind = row % 3;
    MarkPainter m(sheet, 2, row);
    const QColor haze = kind == 0 ? toColor(rgb(0xD8DEE6), heavy ? 0.45f : 0.3f)
                        : kind == 1 ? toColor(rgb(0x9AA6B0), heavy ? 0.35f : 0.22f)
                                    : QColor(0, 0, 0, 0);
    // Streaks in clear air have a haze of zero alpha and get no tint.
    if (haze.alpha() > 0)
        fillHexTint(m, haze);
    // From detail level 2 on this gives 40 heavy or 19 light marks; below that just 6 or 3, so the
    // tiny views don't clog.
    const int count = (heavy ? 34 : 16) * (detailLevel(sheet.viewMode) >= 2 ? 1 : 0) + (heavy ? 6 : 3);
    const double u = m.unit();
    for (int i = 0; i < count; ++i) {
        // Mixing the row into the hash gives the six cells different scatterings.
        const std::uint32_t h = hashMix(sheet.seed(), 200 + row, i);
        const double x = m.box.x() + unitFloat(h) * m.box.width();
        const double y = m.box.y() + unitFloat(hashMix(h, 2)) * m.box.height();
        if (kind == 0) {
            m.p.setPen(Qt::NoPen);
            m.p.setBrush(toColor(rgb(0xF4F6FA), 0.95f));
            const double r = std::max(0.5, (heavy ? 1.6 : 1.2) * u);
            m.p.drawEllipse(QPointF(x, y), r, r);
        } else {
            m.p.setPen(QPen(kind == 1 ? toColor(rgb(0xC8D8E8), 0.8f) : toColor(rgb(0xA8C0DC), 0.9f),
                            std::max(0.5, 0.9 * u)));
            const double len = (kind == 2 ? 9 : 6) * u;
            // The end point lies lower and to the left, so rain and streaks slant the same way.
            m.p.drawLine(QPointF(x, y), QPointF(x - len * 0.35, y + len));
        }
    }
}

void drawIceFilm(ArtSheet& sheet)
{
    const TerrainCell cell = terrainCell(sheet, 2, 7);
    const Rgb ice = rgb(0xC8DCE8);
    CellCanvas canvas(sheet, 2, 7);
    paintHex(canvas.image, sheet.shape, cell, [&](double, double, double mx, double my) {
        const float n = valueNoise(cell.seed, mx, my, std::max(2.0, 10 * scaleX(sheet.shape)));
        // The absolute value is smallest where the noise crosses zero, and those crossings form
        // thin winding lines. The 0.04 threshold sets how wide they are, and the separate seed
        // keeps them independent of the surface shading.
        const float crack = std::abs(valueNoise(cell.seed + 1, mx, my, std::max(2.0, 16 * scaleX(sheet.shape))));
        const Rgb c = crack < 0.04f ? lighten(ice, -0.18f) : lighten(ice, n * 0.06f);
        // At 0.62 opacity whatever lies under the film still shows through.
        return PixelColour{c, 0.62f};
    });
    canvas.finish();
}

// The frame indexes two tables of six entries, so it must stay within 0 to 5.
void drawExplosion(ArtSheet& sheet, int frame)
{
    MarkPainter m(sheet, 3, frame);
    const double u = m.unit();
    // Grows to frame 2, then turns to smoke.
    const double grow[6] = {0.35, 0.7, 1.0, 1.05, 1.0, 0.9};
    const float fire[6] = {1.0f, 1.0f, 0.85f, 0.5f, 0.2f, 0.0f};
    // The radius runs from 9.1 units at frame 0 to 26 at frame 2 and 27.3 at frame 3, then shrinks
    // to 23.4 at frame 5.
    const double r = 26 * u * grow[frame];
    for (int i = 0; i < 9; ++i) {
        const std::uint32_t h = hashMix(sheet.seed(), 300 + frame, i);
        const double a = unitFloat(h) * 6.2832, d = unitFloat(hashMix(h, 1)) * r * 0.55;
        // The last term lifts the cloud by 2 units per frame, so the smoke rises as the fire
        // weight falls.
        const QPointF c = m.centre + QPointF(std::cos(a) * d, std::sin(a) * d * 0.8 - frame * 2 * u);
        const double pr = r * (0.35 + 0.3 * unitFloat(hashMix(h, 2)));
        QRadialGradient g(c - QPointF(pr * 0.3, pr * 0.3), pr * 1.2);
        const Rgb smoke = lighten(rgb(0x5A544E), -0.1f * float(i % 3));
        g.setColorAt(0, toColor(mix(smoke, rgb(0xFFE8A0), fire[frame]), 0.95f));
        g.setColorAt(0.6, toColor(mix(smoke, rgb(0xE86A20), fire[frame]), 0.9f));
        // Zero alpha at the edge lets the nine puffs melt into each other instead of showing as
        // discs. At frame 5 the fire weight is 0 and only the smoke tones remain.
        g.setColorAt(1, toColor(mix(smoke, rgb(0xA02810), fire[frame] * 0.8f), 0.0f));
        m.p.setPen(Qt::NoPen);
        m.p.setBrush(g);
        m.p.drawEllipse(c, pr, pr);
    }
}

void drawEntrenchment(ArtSheet& sheet, int row)
{
    MarkPainter m(sheet, 3, row);
    const double u = m.unit();
    const Rgb sand = rgb(0xB8A070);
    // Row 6 gets the sandbags and any other row the bunker ring.
    if (row == 6) {
        // Sandbags in an arc facing north.
        for (int i = 0; i < 7; ++i) {
            const double a = (200 + i * 20) * 3.14159 / 180;
            // Between 200 and 320 degrees the sine is negative, which is upward on screen. The
            // added 6 units bring the arc back toward the centre: its middle bag sits 10 units
            // above it.
            const QPointF c = m.centre + QPointF(std::cos(a) * 20 * u, std::sin(a) * 16 * u + 6 * u);
            m.p.setPen(QPen(toColor(lighten(sand, -0.4f)), std::max(0.5, 0.8 * u)));
            m.p.setBrush(toColor(lighten(sand, i % 2 ? 0.05f : -0.05f)));
            m.p.drawEllipse(c, 5 * u, 3.2 * u);
        }
    } else {
        // A bunker ring: concrete with a dark slit.
        m.p.setPen(QPen(toColor(rgb(0x4A4640)), std::max(0.8, 1.2 * u)));
        m.p.setBrush(toColor(rgb(0x9A968C)));
        m.p.drawEllipse(m.centre, 20 * u, 16 * u);
        m.p.setBrush(toColor(rgb(0x7A766E)));
        m.p.drawEllipse(m.centre, 12 * u, 9 * u);
        m.p.setPen(QPen(toColor(rgb(0x2A2622)), std::max(1.0, 2.5 * u)));
        // Uses the rectangle of the outer ellipse, so the slit from 60 to 120 degrees follows the
        // top of its rim.
        m.p.drawArc(QRectF(m.centre - QPointF(20 * u, 16 * u), QSizeF(40 * u, 32 * u)), 60 * 16, 60 * 16);
    }
}

// Takes rows 0 and 1 of column 4, the same cells as the first two count badges, so a sheet can
// carry one kind or the other.
void drawSupplyHexMark(ArtSheet& sheet, int row)
{
    MarkPainter m(sheet, 4, row);
    const Rgb colour = row == 0 ? kBlue : kRed;
    fillHexTint(m, toColor(colour, 0.18f));
    m.p.setPen(QPen(toColor(colour, 0.9f), std::max(1.0, 3 * m.sx)));
    m.p.setBrush(Qt::NoBrush);
    m.p.drawPath(hexPath(m.sheet.shape, m.box.topLeft()));
}

void drawCountBadge(ArtSheet& sheet, int row)
{
    MarkPainter m(sheet, 4, row);
    const int count = row + 2;
    const int scale = sheet.viewMode == 2 ? 2 : 1;
    const int gw = kDigitGlyphWidth * scale, gh = kDigitGlyphHeight * scale;
    // The 4 extra pixels are a margin of 2 on every side, matching the + 2 offsets where the digit
    // is placed.
    const double w = gw + 4, h = gh + 4;
    const HexShape& s = sheet.shape;
    const QRectF badge(s.columnSpacing - w + 1, s.rowHeight - h - 1, w, h);
    m.p.setPen(QPen(toColor(kInk), 1));
    m.p.setBrush(toColor(rgb(0xF0E6C8)));
    m.p.drawRoundedRect(badge.adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    // drawDigit gets the image itself, so the painter is closed around the call. It is opened
    // again because the MarkPainter destructor ends it; begin() resets the painter, so hints, pen
    // and brush must be set anew before drawing anything more here.
    m.p.end();
    drawDigit(m.canvas.image, int(badge.x()) + 2, int(badge.y()) + 2, count, scale, toArgb(kInk));
    m.p.begin(&m.canvas.image);
}

void drawStopwatch(MarkPainter& m)
{
    const double u = m.unit();
    m.p.setPen(QPen(toColor(kInk), std::max(0.8, 1.5 * u)));
    m.p.setBrush(toColor(rgb(0xE8E2D0)));
    m.p.drawEllipse(m.centre, 13 * u, 13 * u);
    m.p.drawRect(QRectF(m.centre + QPointF(-2.5 * u, -19 * u), QSizeF(5 * u, 5 * u)));
    m.p.drawLine(m.centre, m.centre + QPointF(0, -9 * u));
    m.p.drawLine(m.centre, m.centre + QPointF(6 * u, 3 * u));
}

void drawSwords(MarkPainter& m)
{
    const double u = m.unit();
    // The sign mirrors the second sword across the vertical axis.
    for (int s = -1; s <= 1; s += 2) {
        const QPointF a = m.centre + QPointF(-14 * u * s, 14 * u), b = m.centre + QPointF(14 * u * s, -14 * u);
        m.p.setPen(QPen(toColor(kInk), std::max(1.2, 4 * u), Qt::SolidLine, Qt::RoundCap));
        m.p.drawLine(a, b);
        // The narrower light stroke over the dark one leaves a rim of ink, which spares a separate
        // outline.
        m.p.setPen(QPen(toColor(rgb(0xD8DCE0)), std::max(0.6, 2 * u), Qt::SolidLine, Qt::RoundCap));
        m.p.drawLine(a, b);
        m.p.setPen(QPen(toColor(rgb(0x8A6A2A)), std::max(1.0, 3 * u), Qt::SolidLine, Qt::RoundCap));
        const QPointF guard = a + (b - a) * 0.22;
        // The offset is perpendicular to the blade for both signs, so the guard crosses each sword
        // squarely.
        m.p.drawLine(guard + QPointF(-5 * u, -5 * u * s), guard + QPointF(5 * u, 5 * u * s));
    }
}

void drawBurst(MarkPainter& m)
{
    const double u = m.unit();
    QPolygonF star;
    for (int i = 0; i < 16; ++i) {
        const double a = i * 3.14159 / 8;
        // Sixteen corners alternating between 18 and 8 units make a star of eight rays.
        const double r = (i % 2 ? 8 : 18) * u;
        star << m.centre + QPointF(std::cos(a) * r, std::sin(a) * r);
    }
    m.p.setPen(QPen(toColor(rgb(0x7A2A10)), std::max(0.6, 1.0 * u)));
    m.p.setBrush(toColor(rgb(0xF0A030)));
    m.p.drawPolygon(star);
    m.p.setBrush(toColor(rgb(0xFFE890)));
    m.p.setPen(Qt::NoPen);
    m.p.drawEllipse(m.centre, 5 * u, 5 * u);
}

}  // namespace

// Within one call no cell is painted twice, so a new mark needs a cell that is still free. The
// blocks and loop bodies keep just one MarkPainter alive at a time, and its cell is finished
// before the next begins.
void drawTilesMisc(ArtSheet& sheet)
{
    for (int column = 8; column < 10; ++column)
        for (int row = 0; row < 8; ++row)
            paintOpenGround(sheet, column, row);
    paintOffMap(sheet);
    {
        MarkPainter m(sheet, 0, 0);  // a destroyed bridge: kept for completeness, the map never shows it
        const double u = m.unit();
        m.p.setPen(QPen(toColor(rgb(0x5A5048)), std::max(1.0, 5 * u)));
        // The two stubs leave a gap from -6 to 6. They are placed through at(), so they follow the
        // squash of the view, unlike symbols sized by unit().
        m.p.drawLine(m.at(-30, 0), m.at(-6, 2));
        m.p.drawLine(m.at(6, -2), m.at(30, 0));
    }
    // The single symbols, each in its cell.
    const struct {
        int column, row;
        void (*draw)(MarkPainter&);
    } symbols[] = {{0, 1, drawAnchor},    {0, 2, drawAirfield}, {0, 3, drawPeakMark}, {0, 4, drawHazard},
                   {4, 5, drawStopwatch}, {4, 6, drawSwords},   {4, 7, drawBurst}};
    for (const auto& symbol : symbols) {
        MarkPainter m(sheet, symbol.column, symbol.row);
        symbol.draw(m);
    }
    {
        MarkPainter m(sheet, 0, 5);
        fillHexTint(m, toColor(rgb(0x2A2E34), 0.55f));
        hatchHex(m, toColor(rgb(0x14161A), 0.6f), std::max(2.0, 6 * m.sx), std::max(0.5, 1.2 * m.sx));
    }
    // The tiny views draw ground conditions from these two cells.
    drawGroundSpeckle(sheet, 0, 6, rgb(0x6A5238), rgb(0x54402A));
    drawGroundSpeckle(sheet, 0, 7, rgb(0xE8ECF0), rgb(0xD0D8E2));
    {
        MarkPainter m(sheet, 1, 2);  // extra distance: a dashed ring
        m.p.setPen(QPen(toColor(rgb(0xF0E8C8), 0.9f), std::max(0.8, 2 * m.unit()), Qt::DashLine));
        m.p.setBrush(Qt::NoBrush);
        // Separate radii for x and y turn the ring into an ellipse in squashed views, so it lies
        // on the ground.
        m.p.drawEllipse(m.centre, 24 * m.sx, 24 * m.sy);
    }
    for (int i = 0; i < 4; ++i) {
        MarkPainter m(sheet, 1, 3 + i);
        drawChevrons(m, i + 1);
    }
    for (int row = 0; row < 6; ++row)
        drawPrecipitation(sheet, row);
    drawIceFilm(sheet);
    for (int frame = 0; frame < 6; ++frame)
        drawExplosion(sheet, frame);
    drawEntrenchment(sheet, 6);
    drawEntrenchment(sheet, 7);
    // Decides what column 4 holds: five badges in slanted views, otherwise two supply marks, with
    // rows 2 to 4 not painted here.
    const bool slanted = sheet.viewMode == 2 || sheet.viewMode == 3;
    if (slanted) {
        // In the slanted views rows 0 to 4 of column 4 are the stack counts 2 to 6.
        for (int row = 0; row < 5; ++row)
            drawCountBadge(sheet, row);
    } else {
        drawSupplyHexMark(sheet, 0);
        drawSupplyHexMark(sheet, 1);
    }
    // The zones differ in hatch spacing as well as colour, 7 against 5 units, so they can be told
    // apart without relying on hue.
    for (int zone = 0; zone < 2; ++zone) {
        MarkPainter m(sheet, 5, 6 + zone);
        const Rgb tint = zone == 0 ? rgb(0xD07A20) : rgb(0x8A3CA0);
        fillHexTint(m, toColor(tint, 0.22f));
        hatchHex(m, toColor(tint, 0.6f), std::max(2.0, (zone == 0 ? 7 : 5) * m.sx), std::max(0.5, 1.5 * m.sx));
    }
}
