// Review patches of map: per view a 12 x 10 hex piece of map assembled from the generated
// sheets by the map's own cell rule and layer order, with every feature, join, variant and mark.
#include "review_patch.h"

#include <QImage>
#include <QPainter>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "art_canvas.h"
#include "art_output.h"
#include "art_threads.h"
#include "graphics/hexside_bits.h"
#include "graphics/tile_cells.h"

namespace {

// Puts together one picture per view mode from tile sheets read from disk. patchMap lays the
// features out as grids keyed by sheet name, and renderPatch turns each marked hex into a sheet
// cell and draws the layers one over another, so the order of its calls decides what hides what.
// Area features work out their hexside masks while drawing, from their neighbours; line features
// have theirs stored beforehand by path. writeReviewPatches runs the modes in parallel, and each
// call of renderPatch has its own map, sheet cache and image.
constexpr int kColumns = 12;
constexpr int kRows = 10;

using Grid = std::array<std::array<int, kRows>, kColumns>;  // a mask per hex, 0 for none

// The two maps hold different things in the same Grid type: a plain 1 in area, finished hexside
// bits in lines. A sheet name also has to stand in one of the order lists below, or its grid is
// never drawn.
struct PatchMap {
    std::map<std::string, Grid> area;  // sheet name → hexes that have it (1)
    std::map<std::string, Grid> lines;  // sheet name → hexside masks
};

// Both corners are included, so 0, 0, 0, 9 marks ten hexes. Nothing is clipped: columns must stay
// within 0 to 11 and rows within 0 to 9. A second call for the same sheet adds to the first.
void fill(PatchMap& map, const std::string& sheet, int c0, int r0, int c1, int r1)
{
    // A name used for the first time gets a grid of zeros here, because the map value-initialises
    // what it inserts.
    Grid& g = map.area[sheet];
    for (int c = c0; c <= c1; ++c)
        for (int r = r0; r <= r1; ++r)
            g[c][r] = 1;
}

// A line through adjacent hexes, in order.
void path(PatchMap& map, const std::string& sheet, const std::vector<std::array<int, 2>>& hexes)
{
    Grid& g = map.lines[sheet];
    for (size_t i = 0; i < hexes.size(); ++i)
        for (int side = 0; side < kHexSideCount; ++side) {
            // Each hex gets the side it shares with the hex before it and the one after it, so
            // both hexes of a join carry that join and the ends of a line have one bit each. A
            // step between hexes that don't touch matches no side and leaves a gap.
            const auto n = neighbourAcross(hexes[i][0], hexes[i][1], side);
            const bool before = i > 0 && n == hexes[i - 1];
            const bool after = i + 1 < hexes.size() && n == hexes[i + 1];
            if (before || after)
                g[hexes[i][0]][hexes[i][1]] |= hexsideBit(side);
        }
}

// Areas may overlap, and the draw order settles which shows: hex 7, 7 is in both tiles_l_urban and
// tiles_h_urban, and the second is drawn later, on top.
PatchMap patchMap()
{
    PatchMap m;
    fill(m, "tiles_d_water", 0, 0, 0, 9);
    fill(m, "tiles_s_water", 1, 0, 1, 5);
    fill(m, "tiles_sl_water", 9, 1, 10, 1);
    fill(m, "tiles_d_forest", 3, 0, 5, 2);
    fill(m, "tiles_c_forest", 6, 0, 7, 1);
    fill(m, "tiles_m_forest", 8, 3, 8, 4);
    fill(m, "tiles_t_forest", 10, 8, 11, 9);
    fill(m, "tiles_hills_overlay", 4, 2, 6, 4);
    fill(m, "tiles_mountainous", 9, 4, 10, 6);
    fill(m, "tiles_impassable", 11, 4, 11, 6);
    fill(m, "tiles_l_urban", 6, 6, 7, 7);
    fill(m, "tiles_h_urban", 7, 7, 7, 7);
    fill(m, "tiles_rl_urban", 3, 8, 3, 8);
    fill(m, "tiles_rh_urban", 4, 8, 4, 8);
    fill(m, "tiles_marsh", 2, 6, 3, 7);
    fill(m, "tiles_floodedmarsh", 2, 8, 2, 9);
    fill(m, "tiles_l_cultivated", 4, 5, 5, 7);
    fill(m, "tiles_h_cultivated", 8, 7, 9, 9);
    fill(m, "tiles_sandy", 10, 0, 10, 0);
    fill(m, "tiles_r_sandy", 11, 0, 11, 1);
    fill(m, "tiles_arid", 8, 0, 9, 0);
    fill(m, "tiles_badlands", 11, 2, 11, 3);
    fill(m, "tiles_rocky", 8, 5, 8, 6);
    fill(m, "tiles_snow", 5, 9, 6, 9);
    fill(m, "tiles_mud", 7, 9, 7, 9);
    fill(m, "tiles_frozen", 1, 6, 1, 7);
    path(m, "tiles_river", {{1, 3}, {2, 3}, {3, 4}, {4, 4}, {5, 5}, {6, 5}, {7, 6}, {8, 6}});
    path(m, "tiles_major_river", {{1, 8}, {2, 7}, {3, 7}, {4, 7}});
    path(m, "tiles_road", {{2, 1}, {3, 2}, {4, 2}, {5, 3}, {6, 3}, {7, 4}, {7, 5}, {7, 6}, {7, 7}, {7, 8}, {7, 9}});
    path(m, "tiles_improvedroad", {{2, 9}, {3, 9}, {4, 9}, {5, 8}, {6, 7}, {7, 7}, {8, 6}, {9, 6}, {10, 5}, {11, 5}});
    path(m, "tiles_railroad", {{2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 4}, {7, 4}, {8, 3}, {9, 3}, {10, 2}});
    path(m, "tiles_damaged_railroad", {{10, 2}, {11, 2}});
    path(m, "tiles_canal", {{8, 8}, {9, 8}, {10, 7}, {11, 7}});
    path(m, "tiles_dry_river", {{9, 0}, {9, 1}, {10, 1}});
    path(m, "tiles_escarpment", {{2, 0}, {3, 1}, {4, 1}});
    path(m, "tiles_major_escarpment", {{8, 2}, {9, 2}, {9, 3}});
    path(m, "tiles_fortifiedline", {{5, 6}, {5, 7}, {5, 8}});
    return m;
}

// The map's layer order, lowest first.
const char* const kAreaOrder[] = {"tiles_arid", "tiles_sandy", "tiles_r_sandy", "tiles_badlands", "tiles_mountainous",
                                  "tiles_impassable", "tiles_marsh", "tiles_floodedmarsh", "tiles_l_cultivated",
                                  "tiles_h_cultivated", "tiles_d_forest", "tiles_c_forest", "tiles_m_forest",
                                  "tiles_t_forest", "tiles_hills_overlay", "tiles_l_urban", "tiles_h_urban",
                                  "tiles_rl_urban", "tiles_rh_urban", "tiles_rocky"};
const char* const kLineOrder1[] = {"tiles_escarpment", "tiles_major_escarpment"};
const char* const kAfterGround[] = {"tiles_snow", "tiles_mud", "tiles_frozen"};
const char* const kLineOrder2[] = {"tiles_fortifiedline", "tiles_dry_river", "tiles_river", "tiles_major_river",
                                   "tiles_canal"};
const char* const kWater[] = {"tiles_sl_water", "tiles_s_water", "tiles_d_water"};
const char* const kLineOrder3[] = {"tiles_road", "tiles_improvedroad", "tiles_railroad", "tiles_damaged_railroad"};

int areaMask(const Grid& g, int c, int r)
{
    int mask = 0;
    for (int side = 0; side < kHexSideCount; ++side) {
        const auto n = neighbourAcross(c, r, side);
        // Beyond the patch counts as the same, as beyond the map edge does.
        const bool outside = n[0] < 0 || n[1] < 0 || n[0] >= kColumns || n[1] >= kRows;
        // The test of outside has to come first, as it keeps an index such as -1 or 12 from
        // reaching the grid.
        if (outside || g[n[0]][n[1]])
            mask |= hexsideBit(side);
    }
    // tiles_h_urban covers hex 7, 7 alone, so no side matches, the mask stays 0 and areaTileCell
    // is given kMaskLoneHex instead.
    return mask == 0 ? kMaskLoneHex : mask;
}

QImage renderPatch(const std::string& artFolder, int mode)
{
    const ViewMetrics& view = viewMetrics(mode);
    const HexShape shape = hexShapeFor(mode);
    std::map<std::string, QImage> sheets;
    // Loads a sheet on first use and keeps it for the rest of this call. The reference stays good
    // while more sheets are added, since std::map doesn't move its elements. A file that can't be
    // read gives a null image, and drawing from that changes nothing.
    auto sheet = [&](const std::string& name) -> const QImage& {
        auto it = sheets.find(name);
        if (it == sheets.end())
            it = sheets.emplace(name, QImage(QString::fromStdString(artFolder + "/" + std::string(view.prefix) + name + ".png"))
                                          .convertToFormat(QImage::Format_ARGB32_Premultiplied))
                     .first;
        return it->second;
    };
    QImage patch((kColumns - 1) * shape.columnSpacing + shape.boxWidth, kRows * shape.rowHeight + shape.boxHeight,
                 QImage::Format_ARGB32_Premultiplied);
    patch.fill(QColor(40, 42, 44));
    QPainter p(&patch);
    auto draw = [&](const std::string& name, int c, int r, TileCell cell) {
        // A negative column stands for no tile, so the call ends before the sheet is even loaded.
        if (cell.column < 0)
            return;
        const auto o = hexBoxOrigin(shape, c, r);
        p.drawImage(QPoint(o[0], o[1]), sheet(name),
                    QRect(cell.column * view.boxWidth, cell.row * view.boxHeight, view.boxWidth, view.boxHeight));
    };
    const PatchMap m = patchMap();
    // The parameter is auto so that lists of different lengths can be passed as arrays. Names are
    // drawn in list order, each over the whole patch before the next one starts.
    auto areas = [&](const auto& names) {
        for (const char* name : names)
            if (auto it = m.area.find(name); it != m.area.end())
                for (int c = 0; c < kColumns; ++c)
                    for (int r = 0; r < kRows; ++r)
                        if (it->second[c][r])
                            draw(name, c, r, areaTileCell(areaMask(it->second, c, r), c, r));
    };
    auto lines = [&](const auto& names) {
        for (const char* name : names)
            if (auto it = m.lines.find(name); it != m.lines.end())
                for (int c = 0; c < kColumns; ++c)
                    for (int r = 0; r < kRows; ++r)
                        if (it->second[c][r])
                            draw(name, c, r, edgeTileCell(it->second[c][r]));
    };
    // Columns drawn west to east and each from the north, as the map does; layer by layer here,
    // which gives the same picture for flat sheets.
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r)
            draw("tiles_misc", c, r, areaTileCell(63, c, r));
    // From here on each call paints over the ones before. The river starts on hex 1, 3, which also
    // has tiles_s_water, and because kWater comes after kLineOrder2 the water lies over that end.
    // Roads and railways come later still, so they cross over rivers and water.
    areas(kAreaOrder);
    lines(kLineOrder1);
    areas(kAfterGround);
    // Hexes in columns 0 to 5 use the sheet's first column and those in 6 to 11 its second; the
    // sheet row is the side's index.
    for (int c = 0; c < kColumns; ++c)  // a possession border along row 5
        draw("borders", c, 5, {c < 6 ? 0 : 1, kSideS});
    lines(kLineOrder2);
    areas(kWater);
    lines(kLineOrder3);
    draw("tiles_road_damaged_bridge", 3, 4, edgeTileCell(0));  // nothing: the bridge pieces below
    draw("tiles_misc", 8, 1, {0, 2});   // airfield
    draw("tiles_misc", 10, 4, {0, 3});  // peak
    draw("tiles_misc", 2, 2, {0, 1});   // anchorage
    draw("tiles_misc", 6, 2, {3, 2});   // explosion
    draw("tiles_misc", 3, 6, {3, 6});   // entrenchment
    draw("tiles_misc", 9, 5, {1, 4});   // odds
    draw("tiles_misc", 5, 0, {2, 4});   // light rain
    draw("tiles_misc", 11, 9, {5, 6});  // exclusion zone
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r)
            draw("hexoutline", c, r, {0, 0});
    draw("brass_cursor", 5, 4, {0, 0});
    draw("steel_cursor", 6, 8, {0, 0});
    draw("movement_arrows", 8, 4, maskTileCell(0x08 | 0x01));
    draw("movement_arrows", 8, 5, {3, 3});  // arrowhead south
    // The image is returned or scaled next, so the painter must have let go of it by then.
    p.end();
    // Small views enlarged, so a person can see their pixels.
    const int scale = mode == 6 ? 8 : mode == 4 ? 4 : (mode == 1 || mode == 3) ? 2 : 1;
    // FastTransformation repeats pixels without blending them: in mode 6 each becomes a sharp
    // block of 8 x 8. A scale of 1 skips the copy.
    return scale == 1 ? patch : patch.scaled(patch.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

}  // namespace

void writeReviewPatches(const std::string& artFolder, const std::string& reviewFolder, int threads)
{
    parallelFor(viewModeCount, threads, [&](size_t mode) {
        const std::string_view prefix = viewMetrics(int(mode)).prefix;
        // The prefix loses its last character, and an empty one becomes "large". Prefixes must
        // differ between modes, or two threads would write the same file.
        const std::string name = prefix.empty() ? "large" : std::string(prefix.substr(0, prefix.size() - 1));
        writeFileAtomically(reviewFolder + "/patch-" + name + ".png", encodeQuickPng(renderPatch(artFolder, int(mode))));
    });
}
