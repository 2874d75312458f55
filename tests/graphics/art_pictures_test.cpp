// The generated map pictures put together as the map puts them: hexes cover every pixel once,
// line features meet at the side midpoints, area features cover a shared side, and the block of
// full variants repeats without a seam.
#include <gtest/gtest.h>

#include <QImage>

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "graphics/hex_shape.h"
#include "graphics/hexside_bits.h"
#include "graphics/tile_cells.h"

#ifdef ZARVONNE_GRAPHICS_DIR

namespace {

QImage sheetOf(const std::string& base, int mode)
{
    return QImage(QString::fromStdString(std::string(ZARVONNE_GRAPHICS_DIR) + "/" +
                                         std::string(viewMetrics(mode).prefix) + base + ".png"))
        .convertToFormat(QImage::Format_ARGB32);
}

// The pixel (x, y) of a hex's cell as it lands on the map.
QRgb cellPixel(const QImage& sheet, int mode, TileCell cell, int x, int y)
{
    const ViewMetrics& v = viewMetrics(mode);
    if (x < 0 || y < 0 || x >= v.boxWidth || y >= v.boxHeight)
        return 0;
    return sheet.pixel(cell.column * v.boxWidth + x, cell.row * v.boxHeight + y);
}

// The opaque pixel nearest to (x, y) within one pixel, in a hex's own cell and owned by it.
bool opaqueNear(const QImage& sheet, int mode, TileCell cell, double x, double y, QRgb& found)
{
    const HexShape s = hexShapeFor(mode);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int px = int(x) + dx, py = int(y) + dy;
            if (!hexOwnsPixel(s, px, py))
                continue;
            const QRgb p = cellPixel(sheet, mode, cell, px, py);
            if (qAlpha(p) >= 128) {
                found = p;
                return true;
            }
        }
    return false;
}

}  // namespace

TEST(ArtPictures, BackgroundVariants_CoverEveryPixelOnce)
{
    for (int mode = 0; mode < viewModeCount; ++mode) {
        const QImage misc = sheetOf("tiles_misc", mode);
        ASSERT_FALSE(misc.isNull());
        const HexShape s = hexShapeFor(mode);
        const int width = 7 * s.columnSpacing + s.boxWidth, height = 8 * s.rowHeight;
        std::vector<int> covered(size_t(width) * height, 0);
        for (int column = 0; column < 8; ++column)
            for (int row = -1; row < 8; ++row) {
                const auto o = hexBoxOrigin(s, column, row);
                const TileCell cell = areaTileCell(63, column, row);
                for (int y = 0; y < s.boxHeight; ++y)
                    for (int x = 0; x < s.boxWidth; ++x) {
                        const int mx = o[0] + x, my = o[1] + y;
                        if (mx >= 0 && my >= 0 && mx < width && my < height &&
                            qAlpha(cellPixel(misc, mode, cell, x, y)) == 255)
                            ++covered[size_t(my) * width + mx];
                    }
            }
        int wrong = 0;
        for (int my = 2 * s.rowHeight; my < 7 * s.rowHeight; ++my)
            for (int mx = s.columnSpacing; mx < 7 * s.columnSpacing; ++mx)
                wrong += covered[size_t(my) * width + mx] != 1;
        EXPECT_EQ(wrong, 0) << viewMetrics(mode).name;
    }
}

// Where a line crosses a side: the samples along the side, half a pixel inside the hex, that
// are opaque; their count (the line's width there) and their mean colour.
struct Crossing {
    int opaque = 0;
    double red = 0, green = 0, blue = 0;
};
Crossing crossingOf(const QImage& sheet, int mode, TileCell cell, int side)
{
    const HexShape s = hexShapeFor(mode);
    const auto& a = s.corners[side];
    const auto& b = s.corners[(side + 1) % 6];
    const HexPoint c = hexCentre(s);
    Crossing out;
    for (int i = 0; i <= 200; ++i) {
        const double t = i / 200.0;
        double x = a[0] + (b[0] - a[0]) * t, y = a[1] + (b[1] - a[1]) * t;
        const double dx = c.x - x, dy = c.y - y, len = std::hypot(dx, dy);
        x += dx / len * 0.75;
        y += dy / len * 0.75;
        if (!hexOwnsPixel(s, int(x), int(y)))
            continue;
        const QRgb p = cellPixel(sheet, mode, cell, int(x), int(y));
        if (qAlpha(p) < 128)
            continue;
        ++out.opaque;
        out.red += qRed(p);
        out.green += qGreen(p);
        out.blue += qBlue(p);
    }
    if (out.opaque > 0) {
        out.red /= out.opaque;
        out.green /= out.opaque;
        out.blue /= out.opaque;
    }
    return out;
}

TEST(ArtPictures, LinesMeetAtTheSideMidpoints)
{
    // Three hexes in a row, straight and bent: at each shared side the line crosses both hexes'
    // edges at the same width (within a pixel or so), and solid lines in the same colour.
    struct Case {
        const char* sheet;
        std::array<int, 2> sides;  // side from hex 0 to 1, then from 1 to 2
        bool solid;
    };
    const Case cases[] = {
        {"tiles_road", {kSideS, kSideS}, true},          {"tiles_road", {kSideSE, kSideNE}, true},
        {"tiles_river", {kSideSE, kSideSE}, true},       {"tiles_railroad", {kSideNE, kSideSE}, false},
        {"tiles_improvedroad", {kSideS, kSideSW}, false}, {"tiles_major_river", {kSideSW, kSideS}, true},
    };
    for (const Case& c : cases) {
        for (int mode = 0; mode < viewModeCount; ++mode) {
            const QImage sheet = sheetOf(c.sheet, mode);
            ASSERT_FALSE(sheet.isNull());
            const std::array<int, 3> masks{hexsideBit(c.sides[0]),
                                           hexsideBit(oppositeSide(c.sides[0])) | hexsideBit(c.sides[1]),
                                           hexsideBit(oppositeSide(c.sides[1]))};
            for (int pair = 0; pair < 2; ++pair) {
                const int side = c.sides[pair];
                const Crossing from = crossingOf(sheet, mode, edgeTileCell(masks[pair]), side);
                const Crossing to = crossingOf(sheet, mode, edgeTileCell(masks[pair + 1]), oppositeSide(side));
                const std::string where = std::string(c.sheet) + " view " + std::to_string(mode) + " side " +
                                          std::to_string(side);
                ASSERT_GT(from.opaque, 0) << where;
                ASSERT_GT(to.opaque, 0) << where;
                // 200 samples along a side: a pixel is 200 / side length samples.
                const HexShape s = hexShapeFor(mode);
                const auto& a = s.corners[side];
                const auto& b = s.corners[(side + 1) % 6];
                const double perPixel = 200.0 / std::hypot(b[0] - a[0], b[1] - a[1]);
                EXPECT_LE(std::abs(from.opaque - to.opaque), 2.5 * perPixel) << where;
                if (c.solid) {
                    const double diff = std::abs(from.red - to.red) + std::abs(from.green - to.green) +
                                        std::abs(from.blue - to.blue);
                    EXPECT_LT(diff, 40) << where;
                }
            }
        }
    }
}

TEST(ArtPictures, ForestHexesSharingASide_CoverItOnBothSides)
{
    for (const char* forest : {"tiles_d_forest", "tiles_c_forest", "tiles_t_forest", "tiles_l_urban", "tiles_s_water"}) {
        for (int mode = 0; mode < viewModeCount; ++mode) {
            const QImage sheet = sheetOf(forest, mode);
            const HexShape s = hexShapeFor(mode);
            for (int side = 0; side < kHexSideCount; ++side) {
                const TileCell here = areaTileCell(hexsideBit(side), 0, 0);
                const TileCell there = areaTileCell(hexsideBit(oppositeSide(side)), 0, 0);
                const auto& a = s.corners[side];
                const auto& b = s.corners[(side + 1) % 6];
                const auto n = neighbourAcross(4, 4, side);
                const auto o0 = hexBoxOrigin(s, 4, 4), o1 = hexBoxOrigin(s, n[0], n[1]);
                int bare = 0;
                // Along the middle of the side, one pixel in on either side.
                for (double t = 0.2; t <= 0.8; t += 0.05) {
                    const double x = a[0] + (b[0] - a[0]) * t, y = a[1] + (b[1] - a[1]) * t;
                    QRgb p;
                    if (!opaqueNear(sheet, mode, here, x, y, p))
                        ++bare;
                    if (!opaqueNear(sheet, mode, there, x + o0[0] - o1[0], y + o0[1] - o1[1], p))
                        ++bare;
                }
                EXPECT_EQ(bare, 0) << forest << " view " << mode << " side " << side;
            }
        }
    }
}

TEST(ArtPictures, RepeatedVariantBlock_ShowsNoSeam)
{
    // Neighbouring pixels across a hex edge differ no more than neighbouring pixels inside a hex.
    // Flat sheets in the slanted view too; the slanted forest's trees stand out of their hexes
    // over the neighbours, so its edge is not flat ground to compare.
    for (const char* name : {"tiles_arid", "tiles_d_water", "tiles_d_forest", "tiles_h_cultivated", "tiles_r_sandy"}) {
        for (int mode : {0, 2, 5}) {
            if (mode == 2 && std::string(name) == "tiles_d_forest")
                continue;
            const QImage sheet = sheetOf(name, mode);
            const HexShape s = hexShapeFor(mode);
            const int width = 8 * s.columnSpacing, height = 8 * s.rowHeight;
            std::vector<QRgb> map(size_t(width) * height, 0);
            std::vector<int> owner(size_t(width) * height, -1);
            for (int column = 0; column < 9; ++column)
                for (int row = -1; row < 9; ++row) {
                    const auto o = hexBoxOrigin(s, column, row);
                    const TileCell cell = areaTileCell(63, column, row);
                    for (int y = 0; y < s.rowHeight; ++y)
                        for (int x = 0; x < s.boxWidth; ++x) {
                            const int mx = o[0] + x, my = o[1] + y;
                            if (mx < 0 || my < 0 || mx >= width || my >= height || !hexOwnsPixel(s, x, y))
                                continue;
                            map[size_t(my) * width + mx] = cellPixel(sheet, mode, cell, x, y);
                            owner[size_t(my) * width + mx] = column * 100 + row;
                        }
                }
            double across = 0, inside = 0;
            int acrossCount = 0, insideCount = 0;
            for (int my = 0; my < height; ++my)
                for (int mx = 0; mx + 1 < width; ++mx) {
                    const size_t i = size_t(my) * width + mx;
                    if (owner[i] < 0 || owner[i + 1] < 0)
                        continue;  // the patch's ragged edge
                    const QRgb p = map[i], q = map[i + 1];
                    const double d = std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
                    if (owner[i] != owner[i + 1]) {
                        across += d;
                        ++acrossCount;
                    } else {
                        inside += d;
                        ++insideCount;
                    }
                }
            ASSERT_GT(acrossCount, 0);
            EXPECT_LT(across / acrossCount, inside / insideCount * 1.6 + 3) << name << " view " << mode;
        }
    }
}

#endif
