// Scenario marks of a hex: supply sources, possession, objectives, slot labels, debug labels.
#include "mapview/map_markers.h"

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "model/program_state.h"
#include "model/play_state.h"
#include "fonts/font_table.h"
#include "graphics/bitmap_drawing.h"
#include "graphics/flag_icons.h"
#include "graphics/hexside_bits.h"
#include "graphics/map_geometry.h"
#include "graphics/screen_buffers.h"
#include "graphics/screen_layout.h"
#include "graphics/screen_text.h"
#include "graphics/standard_bitmaps.h"
#include "graphics/view_metrics.h"
#include "model/formation_table.h"
#include "model/hex_marks.h"
#include "model/region_labels.h"
#include "model/scenario_state.h"
#include "model/supply_levels.h"
#include "mapview/view_hex_listing.h"
#include "text/game_text.h"

namespace {

constexpr int kFullHeight = 0;  // the font's configured height: the map fonts have a size per view
constexpr int kHugeView = 5;
constexpr int k3dLargeView = 2;

// The supply-net marks of byte 40.
constexpr std::uint8_t kNetMarkFirst = 0x10;
constexpr std::uint8_t kNetMarkSecond = 0x20;

int hexOwner(const HexRef& hex) { return hex.isOnMap() ? (hex.tile->ownerAndWeather & kHexOwnerForce2) : 0; }

// Its quarter picks the supply row; any value but 0 the red border column. Values from a file are
// held to the sheet's rows.
int supplyRowOfForce(int force) { return std::clamp(forceIconColour(force) / 4, 0, 1); }

std::string formatNumber(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

void drawCell(const UberBitmap& sheet, int x, int y, int width, int height, int column, int row, bool outline = false)
{
    if (platform::DrawContext* dc = currentDrawContext())
        drawStandardBitmap(*dc, x, y, width, height, sheet, column * width, row * height, outline, kSizeKindPlain);
}

// Text centred across [left, left + width) at y.
void drawCentred(int style, const std::string& text, int left, int width, int y, GameFont& font)
{
    const platform::Size size = measureText(text, font, kFullHeight);
    renderText(style, text, left + (width - size.width) / 2, y, font, kFullHeight);
}

// The force's supply ratio is a sweep over its units; one drawing pass asks for it on every hex,
// so it is taken once per pass.
int hexSupplyValueForDrawing(int column, int row, int force)
{
    struct Cached {
        unsigned pass = 0;
        bool valid = false;
        int ratio = 0;
    };
    static Cached cache[2];
    if (mapDrawNesting == 0)
        return hexSupplyPercent(column, row, force);
    Cached& c = cache[force];
    if (!c.valid || c.pass != mapDrawPassSerial) {
        c = {mapDrawPassSerial, true, forceTransportSupplyRatio(force, 2)};
    }
    return hexSupplyPercentGiven(column, row, force, c.ratio);
}

// Hexes holding an objective slot of any formation in the forces' current tracks. A drawing pass
// asks for every hex, so the slots are gathered once per pass.
template <typename Visit>
void forEachObjectiveSlot(Visit&& visit)
{
    for (int force = 0; force < 2; ++force) {
        const int track = forceVariables.currentTrack[force];
        if (track < 0 || track >= kObjectiveTracks)
            continue;
        for (const FormationRecord& formation : formationTable[force])
            for (const Objective& objective : formation.objectives[track])
                if (isOnMap(objective.column, objective.row))
                    visit(objective.column, objective.row);
    }
}

bool hexHoldsObjectiveSlot(int column, int row)
{
    static std::vector<int> hexes;  // hex indexes, sorted
    static unsigned pass = 0;
    static bool valid = false;
    if (mapDrawNesting == 0 || !valid || pass != mapDrawPassSerial) {
        hexes.clear();
        forEachObjectiveSlot([](int c, int r) { hexes.push_back(hexIndex(c, r)); });
        std::sort(hexes.begin(), hexes.end());
        pass = mapDrawPassSerial;
        valid = mapDrawNesting != 0;
    }
    return isOnMap(column, row) && std::binary_search(hexes.begin(), hexes.end(), hexIndex(column, row));
}

}  // namespace

int forceIconColour(int force) { return forceVariables.microUnitIcon[force == 1 ? 1 : 0]; }

int forceUnitDotRow(int force) { return forceIconColour(force) != 0 ? 8 : 0; }

int supplySourceRow(int sideMarks)
{
    const bool first = (sideMarks & kNetMarkFirst) != 0;
    const bool second = (sideMarks & kNetMarkSecond) != 0;
    if (first && second)
        return 2;
    if (first)
        return supplyRowOfForce(0);
    if (second)
        return supplyRowOfForce(1);
    return -1;
}

void drawSupplySourceMark(int column, int row, int x, int y, int side)
{
    const HexRef hex = makeHexRef(column, row);
    if (!hex.isPlayableHex() || hex.hexHasWater() || hexOwner(hex) != side)
        return;
    const int sheetRow = supplySourceRow(hex.tile->sideMarks);
    if (sheetRow < 0)
        return;
    const int view = mapViewMode();
    const ViewMetrics& m = viewMetrics(view);
    // Our "supply" sheet is cut in each view's own box size (2d Huge's is 102 x 88), so it is
    // drawn at its size everywhere; 3d Large puts the opaque sheet's mark two pixels in.
    if (view == kHugeView)
        drawCell(supplyTilesBitmap, x, y + 3, m.boxWidth, m.boxHeight, 0, sheetRow, true);
    else if (view == k3dLargeView && supplyTilesBitmap.current.hasAlpha)
        drawCell(supplyTilesBitmap, x - m.boxWidth / 4 + 2, y - 2, m.boxWidth, m.boxHeight, 0, sheetRow);
    else if (view == k3dLargeView)
        drawCell(supplyTilesBitmap, x + 2, y, m.boxWidth, m.boxHeight, 0, sheetRow);
    else
        drawCell(supplyTilesBitmap, x, y, m.boxWidth, m.boxHeight, 0, sheetRow);

    const int value = hexSupplyValueForDrawing(column, row, side);
    if (value == 0)
        return;
    GameFont& font = (view == 1 || view == 3) ? SmallSupplyFont : SupplyFont;
    const std::string text = formatNumber(value);
    const platform::Size size = measureText(text, font, kFullHeight);
    const int width = view == k3dLargeView ? m.boxWidth / 2 : m.boxWidth;
    const int ty = y + m.boxHeight / 2 - size.height / 4 - 4;
    if (value < kSupplyWarningThreshold) {
        // The font's alternate colour is its warning colour.
        const bool saved = font.useAlternateTextColor;
        font.useAlternateTextColor = true;
        drawCentred(0, text, x, width, ty, font);
        font.useAlternateTextColor = saved;
    } else {
        drawCentred(2, text, x, width, ty, font);
    }
}

namespace {

// What possession borders read of a neighbour: whether it is playable dry land (a border faces
// only such a hex) and its owner.
constexpr std::uint8_t kBorderFacing = 0x80;
constexpr std::uint8_t kBorderOwner = 0x01;

std::uint8_t borderByte(int column, int row)
{
    const HexRef hex = makeHexRef(column, row);
    if (!hex.isPlayableHex() || hex.hexHasWater())
        return 0;
    return static_cast<std::uint8_t>(kBorderFacing | (hexOwner(hex) != 0 ? kBorderOwner : 0));
}

struct PossessionHexes {
    int scopes = 0;
    int firstColumn = 0, firstRow = 0, columns = 0, rows = 0;
    std::vector<std::uint8_t> bytes;   // column by column
    std::vector<std::uint8_t> filled;  // a column is listed when a hex beside it first asks, so
                                       // it is read while the pass has its terrain at hand
};

PossessionHexes& possessionHexes()
{
    static PossessionHexes p;
    return p;
}

const std::uint8_t* listedColumn(PossessionHexes& p, int c)
{
    std::uint8_t* bytes = p.bytes.data() + static_cast<std::size_t>(c) * static_cast<std::size_t>(p.rows);
    if (p.filled[static_cast<std::size_t>(c)] == 0) {
        for (int r = 0; r < p.rows; ++r)
            bytes[r] = borderByte(p.firstColumn + c, p.firstRow + r);
        p.filled[static_cast<std::size_t>(c)] = 1;
    }
    return bytes;
}

// The sides of a hex that face a playable dry neighbour of another owner: from the listing when
// one is in force and holds the hex and its neighbours, else from the map.
int possessionBorderSides(int column, int row, std::uint8_t ownerBit)
{
    PossessionHexes& p = possessionHexes();
    const int c = column - p.firstColumn, r = row - p.firstRow;
    const bool listed = p.scopes > 0 && c >= 1 && r >= 2 && c < p.columns - 1 && r < p.rows - 2;
    const std::uint8_t* near[3] = {};
    if (listed)
        for (int k = 0; k < 3; ++k)
            near[k] = listedColumn(p, c - 1 + k);
    int sides = 0;
    for (int side = 0; side < kHexSideCount; ++side) {
        const auto [nc, nr] = neighbourAcross(column, row, side);
        const std::uint8_t b = listed ? near[nc - column + 1][nr - p.firstRow] : borderByte(nc, nr);
        // No branch: whether a side is lined is as good as random on a front line.
        const int facing = (b & kBorderFacing) != 0 ? 1 : 0;
        const int other = (b ^ ownerBit) & kBorderOwner;
        sides |= (facing & other) << side;
    }
    return sides;
}

}  // namespace

void listPossessionBorderHexesInColumn(ViewHexListing& listing, int column)
{
    PossessionHexes& p = possessionHexes();
    const int pc = column - p.firstColumn;
    const bool columnsListed = p.scopes > 0 && pc >= 1 && pc < p.columns - 1;
    const std::uint8_t* near[3] = {};
    if (columnsListed)
        for (int k = 0; k < 3; ++k)
            near[k] = listedColumn(p, pc - 1 + k);
    for (int r = 0; r < listing.rows(); ++r) {
        const int row = listing.firstRow() + r;
        const int pr = row - p.firstRow;
        if (columnsListed && pr >= 1 && pr < p.rows - 1) {
            // Every neighbour lies in the 3 x 3 block around the hex, whatever the column's
            // parity: a hex with no dry land of the other owner in it has no border.
            const std::uint8_t own = near[1][pr];
            if ((own & kBorderFacing) == 0)
                continue;
            int other = 0;
            for (int k = 0; k < 3; ++k)
                for (int d = -1; d <= 1; ++d) {
                    const std::uint8_t b = near[k][pr + d];
                    other |= (b >> 7) & (b ^ own) & kBorderOwner;
                }
            if (other != 0)
                listing.mark(column, row);
            continue;
        }
        // Only dry playable land carries a border.
        const std::uint8_t own = borderByte(column, row);
        if ((own & kBorderFacing) != 0 && possessionBorderSides(column, row, own & kBorderOwner) != 0)
            listing.mark(column, row);
    }
}

PossessionHexesScope::PossessionHexesScope(int firstColumn, int firstRow, int columns, int rows)
{
    PossessionHexes& p = possessionHexes();
    if (p.scopes++ > 0)
        return;
    p.firstColumn = firstColumn;
    p.firstRow = firstRow;
    p.columns = std::clamp(columns, 0, kMapSize + 2);
    p.rows = std::clamp(rows, 0, kMapSize + 2);
    p.bytes.resize(static_cast<std::size_t>(p.columns) * static_cast<std::size_t>(p.rows));
    p.filled.assign(static_cast<std::size_t>(p.columns), 0);
}

PossessionHexesScope::~PossessionHexesScope() { --possessionHexes().scopes; }

void drawPossessionBorders(int column, int row, int x, int y)
{
    const HexRef hex = makeHexRef(column, row);
    if (!hex.isOnMap())
        return;
    const int owner = hexOwner(hex);
    const std::uint8_t ownerBit = owner != 0 ? kBorderOwner : 0;
    // Most hexes share their owner with every neighbour: those sides are ruled out on the owner
    // alone, before anything of the view is looked up.
    const int sides = possessionBorderSides(column, row, ownerBit);
    if (sides == 0)
        return;
    const int sheetColumn = forceIconColour(owner) != 0 ? 1 : 0;
    const ViewMetrics& m = viewMetrics(mapViewMode());
    // Row k of "borders" lines side k of the hex; the neighbour lines its own opposite side.
    for (int side = 0; side < kHexSideCount; ++side)
        if ((sides & hexsideBit(side)) != 0)
            drawCell(bordersBitmap, x, y, m.boxWidth, m.boxHeight, sheetColumn, side);
}

void drawOwnerFlag(int column, int row, int x, int y)
{
    drawFlagIcon(forceNames[hexOwner(makeHexRef(column, row))].flag, x, y, true);
}

namespace {

struct SupplyPointHexes {
    int scopes = 0;
    std::vector<std::int64_t> hexes;  // sorted
    std::bitset<kMapSize> columns;    // the map columns holding one; most hexes are ruled out here
};

SupplyPointHexes& supplyPointHexes()
{
    static SupplyPointHexes s;
    return s;
}

std::int64_t supplyPointKey(int column, int row)
{
    return (static_cast<std::int64_t>(column) << 32) | static_cast<std::uint32_t>(row);
}

// False only when a listing is in force and no supply point lies on the hex.
bool mayHoldSupplyPoint(int column, int row)
{
    const SupplyPointHexes& s = supplyPointHexes();
    if (s.scopes == 0)
        return true;
    if (column >= 0 && column < kMapSize && !s.columns.test(static_cast<std::size_t>(column)))
        return false;
    return std::binary_search(s.hexes.begin(), s.hexes.end(), supplyPointKey(column, row));
}

}  // namespace

SupplyPointHexesScope::SupplyPointHexesScope()
{
    SupplyPointHexes& s = supplyPointHexes();
    if (s.scopes++ > 0)
        return;
    s.hexes.clear();
    s.columns.reset();
    for (const auto& force : supplyPoints)
        for (const SupplyPoint& point : force)
            if (point.column != kOffMap) {
                s.hexes.push_back(supplyPointKey(point.column, point.row));
                if (point.column >= 0 && point.column < kMapSize)
                    s.columns.set(static_cast<std::size_t>(point.column));
            }
    std::sort(s.hexes.begin(), s.hexes.end());
}

SupplyPointHexesScope::~SupplyPointHexesScope() { --supplyPointHexes().scopes; }

void listSupplyPointHexes(ViewHexListing& listing)
{
    for (const auto& force : supplyPoints)
        for (const SupplyPoint& point : force)
            if (point.column != kOffMap)
                listing.mark(point.column, point.row);
}

void drawSupplyPointMarks(int column, int row, int x, int y, int side)
{
    if (!mayHoldSupplyPoint(column, row))
        return;
    const bool first = isForceSupplyPoint(column, row, 0);
    const bool second = isForceSupplyPoint(column, row, 1);
    if (!first && !second)
        return;
    const int view = mapViewMode();
    const ViewMetrics& m = viewMetrics(view);
    const int sheetRow = first && second ? 2 : supplyRowOfForce(first ? 0 : 1);
    platform::DrawContext* dc = currentDrawContext();
    if (dc == nullptr)
        return;
    // 2d Huge takes the row of both forces like every other view.
    if (view == kHugeView)
        drawCell(supplyTilesBitmap, x, y + 3, m.boxWidth, m.boxHeight, 0, sheetRow, true);
    else if (isView3d(view))
        // The 3d sheets centre their mark in the left half; that half is drawn a quarter in.
        drawStandardBitmap(*dc, x + m.boxWidth / 4, y, m.boxWidth / 2, m.boxHeight, supplyTilesBitmap, 0,
                           sheetRow * m.boxHeight, false, kSizeKindPlain);
    else
        drawCell(supplyTilesBitmap, x, y, m.boxWidth, m.boxHeight, 0, sheetRow);

    if (gameOptions.option[kOptionNewSupplyRules] == 0 || side < 0 || side > 1)
        return;
    const int value = hexSupplyValueForDrawing(column, row, side);
    if (value == 0)
        return;
    GameFont& font = (view == 1 || view == 3) ? SmallMapFont : MapFont;
    const std::string text = formatNumber(value);
    const platform::Size size = measureText(text, font, kFullHeight);
    drawCentred(2, text, x, m.boxWidth, y + (m.boxHeight - size.height) / 2, font);
}

void listObjectiveSlotHexes(ViewHexListing& listing)
{
    forEachObjectiveSlot([&listing](int column, int row) { listing.mark(column, row); });
}

bool isObjectiveHex(const HexRef& hex)
{
    switch (programState) {
    case kStatePlay:
    case kStateMovePlanning:
        return hex.hexObjectiveValue() != 0;
    case kStateDeploymentEditor:
        return hexHoldsObjectiveSlot(hex.column, hex.row);
    default:
        return false;
    }
}

void drawObjectiveMark(int column, int row, int x, int y)
{
    const HexRef hex = makeHexRef(column, row);
    if (!isObjectiveHex(hex))
        return;
    const int view = mapViewMode();
    const ViewMetrics& m = viewMetrics(view);
    const int flag = forceNames[hexOwner(hex)].flag;
    if (view == kHugeView || view == 0 || view == k3dLargeView)
        drawFlagIcon(flag, x + (m.boxWidth - 25) / 2, y + (m.rowHeight - 15) / 2, false);
    else
        drawFlagIcon(flag, x + (m.boxWidth - 12) / 2, y + (m.rowHeight - 7) / 2, true);
    if (!isGameInPlay() || view == 4 || view == 6)
        return;
    const std::string text = formatNumber(hex.hexObjectiveValue());
    const platform::Size size = measureText(text, ObjectiveFont, kFullHeight);
    drawCentred(2, text, x, m.boxWidth, y + (m.boxHeight - size.height) / 2, ObjectiveFont);
}

void drawObjectiveSlotLabel(int x, int y, int column, int row)
{
    if (programState != kStateDeploymentEditor && programState != kStateMovePlanning)
        return;
    const int view = mapViewMode();
    if (view == 4 || view == 6)
        return;
    const int slot = objectiveIndexAt(selectedFormation, column, row, currentSide);
    if (slot < 0 || slot >= kNoObjective)
        return;
    char text[64];
    std::snprintf(text, sizeof text, "%s %d", OBJ_STRING, slot + 1);
    const ViewMetrics& m = viewMetrics(view);
    const platform::Size size = measureText(text, ObjectiveFont, kFullHeight);
    const int ty = y + (m.boxHeight - size.height) / 2 - (view == kHugeView ? 8 : 1);
    drawCentred(2, text, x, m.boxWidth, ty, ObjectiveFont);
}

WaterRegionValues waterRegionsAt(int column, int row)
{
    if (!isOnMap(column, row))
        return {};
    const int i = hexIndex(column, row);
    return {regionLabels[kNonPlayableRegion][i], regionLabels[kLandRegion][i], regionLabels[kSeaRegion][i],
            regionLabels[kLakeRegion][i], regionLabels[kShoreCode][i]};
}

std::string waterRegionDebugText(const WaterRegionValues& w, const TerrainTile& tile)
{
    char text[64] = "";
    // Each applicable label replaces the one before; the last one is shown.
    if (w.firstLabel != 0)
        std::snprintf(text, sizeof text, "U%d", w.firstLabel);
    if (w.secondLabel != 0)
        std::snprintf(text, sizeof text, "*%d", w.secondLabel);
    if (tile.has(kFeatureShallowWater))
        std::snprintf(text, sizeof text, "S%d%d", w.waterBody, tile.byteAt(kFeatureShallowWater));
    else if (tile.has(kFeatureDeepWater))
        std::snprintf(text, sizeof text, "D%d%d", w.waterBody, tile.byteAt(kFeatureDeepWater));
    if (w.lake != 0)
        std::snprintf(text, sizeof text, "L%d", w.lake);
    if (tile.shallowShoreCode != 0)
        std::snprintf(text, sizeof text, "FS%d", tile.shallowShoreCode);
    if (tile.deepShoreCode != 0)
        std::snprintf(text, sizeof text, "FD%d", tile.deepShoreCode);
    switch (w.kind) {
    case 1: std::snprintf(text, sizeof text, "SC%d", tile.shallowShoreCode); break;
    case 2: std::snprintf(text, sizeof text, "DC%d", tile.deepShoreCode); break;
    case 3: std::snprintf(text, sizeof text, "LC%d", tile.shallowShoreCode); break;
    default: break;  // a kind outside 1 to 3 adds nothing
    }
    return text;
}

void drawWaterRegionDebugLabel(int column, int row, int x, int y)
{
    const HexRef hex = makeHexRef(column, row);
    if (!hex.isOnMap())
        return;
    const std::string text = waterRegionDebugText(waterRegionsAt(column, row), *hex.tile);
    if (text.empty())
        return;
    GameFont& font = mapLabelFont();
    const ViewMetrics& m = viewMetrics(mapViewMode());
    const platform::Size size = measureText(text, font, kFullHeight);
    drawCentred(2, text, x, m.boxWidth, y + (m.boxHeight - size.height) / 2, font);
}

std::string hexRoundsLabel(int column, int row)
{
    const HexRef hex = makeHexRef(column, row);
    if (!hex.isPlayableHex() || hex.tile->roundsUsedTenths == 0)
        return {};
    char text[132];
    std::snprintf(text, sizeof text, "%s %d: ", ROUND_STRING, hex.roundsUsed());
    return text;
}
