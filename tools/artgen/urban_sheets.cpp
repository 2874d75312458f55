// Town sheets: streets and yards that fill toward the mask's sides, and houses on them, red and
// slate roofs lit from the north-west. Cities are denser; ruins have broken roofs, rubble and
// scorch marks.
#include <QPainter>

#include <cmath>

#include "art_families.h"
#include "terrain_common.h"
#include "terrain_style.h"

namespace {

// The two flags are independent. dense changes the cover, block size, lots per row and roof mix,
// while ruined only changes the ground's colours and what is passed to drawHouse, so the layout of
// a ruin follows the same rules as that of its intact counterpart.
struct UrbanStyle {
    std::string_view name;
    bool dense;
    bool ruined;
};

constexpr UrbanStyle kStyles[] = {
    {"tiles_l_urban", false, false},
    {"tiles_h_urban", true, false},
    {"tiles_rl_urban", false, true},
    {"tiles_rh_urban", true, true},
};

constexpr Rgb kStreet = rgb(0xB8B0A0);
constexpr Rgb kRubble = rgb(0x8A7E70);
constexpr Rgb kScorch = rgb(0x3A3430);
constexpr Rgb kRedRoof = rgb(0xA85A48);
constexpr Rgb kSlateRoof = rgb(0x8A8A88);

// Paints the ground pixel by pixel first, then sets houses over it on the same canvas. Both steps
// derive the block grid from the map position, which keeps the houses off the streets.
void drawUrbanCell(ArtSheet& sheet, const UrbanStyle& style, int column, int row)
{
    const TerrainCell cell = terrainCell(sheet, column, row);
    CellCanvas canvas(sheet, column, row);
    const int detail = detailLevel(sheet.viewMode);
    const double sx = scaleX(sheet.shape), sy = scaleY(sheet.shape);
    // Ground and houses share this one measure, so houses stop where the ground thins out.
    auto cover = [&](double x, double y) { return areaCover(sheet.shape, cell, x, y, style.dense ? 0.62 : 0.55); };
    // Streets run on a grid of blocks that repeats exactly with the variant block; the blocks
    // are yards (gardens in towns, courts in cities) with houses along their streets.
    const double periodX = variantPeriodX(sheet.shape) / sx, periodY = variantPeriodY(sheet.shape) / sy;
    // Rounding to a whole number of blocks makes the grid meet itself at the period's end: a
    // period of 100 with a target of 21 gives 5 blocks of 20. The period must be at least half the
    // target, or the count rounds to zero.
    const double blockX = periodX / std::round(periodX / (style.dense ? 17 : 21));
    const double blockY = periodY / std::round(periodY / (style.dense ? 13 : 17));
    const double streetWidth = style.dense ? 2.6 : 3.0;
    paintHex(canvas.image, sheet.shape, cell, [&](double x, double y, double mx, double my) {
        const double hx = mx / sx, hy = my / sy;
        // floor, unlike fmod, keeps the remainder positive west and north of the origin: -3 in a
        // block of 20 gives 17.
        const double fx = hx - std::floor(hx / blockX) * blockX, fy = hy - std::floor(hy / blockY) * blockY;
        const bool street = detail >= 1 && (fx < streetWidth || fy < streetWidth);
        Rgb colour = kStreet;
        if (detail == 0)  // the tiny views: a clean blob of roofs
            return PixelColour{lighten(mix(kRedRoof, kSlateRoof, style.dense ? 0.5f : 0.2f),
                                       style.ruined ? -0.25f : sheet.groundNoise(7, mx, my, 12) * 0.05f),
                               cover(x, y)};
        if (!street) {
            const Rgb yard = style.dense ? rgb(0x9C968A) : rgb(0x8A9A5E);
            colour = mix(yard, kStreet, 0.2f + 0.2f * sheet.groundNoise(3, mx, my, 6));
        } else if (fx < 0.8 || fy < 0.8) {
            colour = lighten(kStreet, -0.12f);  // kerb shadow on the lit side's far edge
        }
        colour = lighten(colour, sheet.groundNoise(4, mx, my, 3) * 0.05f);
        if (style.ruined) {
            const float r = sheet.groundNoise(5, mx, my, 5);
            if (r > 0.25f)
                colour = mix(colour, kRubble, 0.75f);
            const float scorch = sheet.groundNoise(6, mx, my, 18);
            // Applied after the rubble so that soot darkens it too. The blend climbs from 0 at 0.3
            // to 0.6 at 0.5, and min stops it at full scorch.
            if (scorch > 0.3f)
                colour = mix(colour, kScorch, std::min(1.0f, (scorch - 0.3f) * 3));
        }
        return PixelColour{colour, cover(x, y)};
    });
    QPainter p(&canvas.image);
    p.setRenderHint(QPainter::Antialiasing);
    const bool slanted = isSlanted(sheet.viewMode);
    if (detail == 0) {
        // The tiny views: a few roofs as dots.
        for (const SpriteSpot& s : spriteSpots(sheet, cell, 30, 6, cover, 0.8f)) {
            p.setPen(Qt::NoPen);
            p.setBrush(toColor(unitFloat(hashMix(s.hash, 1)) < 0.5f ? kRedRoof : lighten(kSlateRoof, -0.2f)));
            p.drawRect(QRectF(s.x - 0.6, s.y - 0.6, 1.2, 1.2));
        }
        // The painter must release the image before finish works on it, on this early way out as
        // well as at the end.
        p.end();
        canvas.finish(true);
        return;
    }
    // Houses, two rows to a block facing the streets north and south of it, west to east.
    const double firstX = std::floor(cell.mapOrigin.x() / sx / blockX) * blockX;
    const double firstY = std::floor(cell.mapOrigin.y() / sy / blockY) * blockY;
    const int perRow = style.dense ? 3 : 2;
    // Starts a block early and runs a block past the cell, so lots of blocks cut by its edge are
    // considered too.
    for (double by = firstY - blockY; by < (cell.mapOrigin.y() + sheet.shape.rowHeight) / sy + blockY; by += blockY) {
        // North row before south row, so a later house covers the one behind it where they
        // overlap.
        for (int half = 0; half < 2; ++half) {
            for (double bx = firstX - blockX; bx < (cell.mapOrigin.x() + sheet.shape.boxWidth) / sx + blockX; bx += blockX) {
                const double inner = blockX - streetWidth;
                const double lotWidth = inner / perRow;
                for (int lot = 0; lot < perRow; ++lot) {
                    // Rounding to eighths hides the drift of repeated addition. half * 8 + lot
                    // stays unique while a row has at most 8 lots. Each later choice mixes its own
                    // number into h, so skipping a lot or adding a choice leaves the others
                    // unchanged.
                    const std::uint32_t h = hashMix(cell.seed, std::uint32_t(std::lround(bx * 8)),
                                                    std::uint32_t(std::lround(by * 8)), std::uint32_t(half * 8 + lot));
                    if (!style.dense && unitFloat(hashMix(h, 3)) < 0.3f)
                        continue;  // a garden
                    const double w = lotWidth * (0.72 + unitFloat(hashMix(h, 4)) * 0.2);
                    const double d = (blockY - streetWidth) * (style.dense ? 0.42 : 0.34);
                    const double hx = bx + streetWidth + lotWidth * (lot + 0.5);
                    // Each row stands 0.6 off its street. With a block of 17, a street of 3 and d
                    // = 4.76, the centres lie at 5.98 and 14.02, leaving 3.28 between the rows.
                    const double hy = by + streetWidth + (half == 0 ? d / 2 + 0.6 : blockY - streetWidth - d / 2 - 0.6);
                    const double x = hx * sx - cell.mapOrigin.x(), y = hy * sy - cell.mapOrigin.y();
                    const double margin = std::max(w * sx, d * sy) * 0.6;
                    // The margin is a little over half the longer side, which keeps the footprint
                    // within the hex.
                    if (!insideHexBy(sheet.shape, x, y, margin) || cover(x, y) < 0.8f)
                        continue;
                    // Slanted houses need room above their footprint: at a drawn width of 10 and
                    // depth of 6, a centre less than 7.5 below the cell's top is skipped.
                    if (slanted && y - d * sy * 0.5 - w * sx * 0.45 < 0)
                        continue;
                    const float slate = style.dense ? 0.55f : 0.25f;
                    const Rgb roof = lighten(unitFloat(hashMix(h, 6)) < slate ? kSlateRoof : kRedRoof,
                                             (unitFloat(hashMix(h, 7)) - 0.5f) * 0.16f);
                    const bool ruined = style.ruined && unitFloat(hashMix(h, 8)) < 0.75f;
                    // The minimum sizes keep houses visible at small scales.
                    drawHouse(p, sheet.viewMode, QPointF(x, y), std::max(1.5, w * sx), std::max(1.0, d * sx),
                              roof, true, ruined, h);
                }
            }
        }
    }
    p.end();
    canvas.finish(!slanted);
}

}  // namespace

void drawUrbanSheet(ArtSheet& sheet) { drawSheetInStyle(sheet, kStyles, drawUrbanCell); }
