// Tiles of the map view's ground, checked against the look of their hexes on every use.
#include "mapview/terrain_tiles.h"

#include "graphics/map_geometry.h"
#include "mapview/hex_terrain.h"
#include "mapview/map_hexes.h"
#include "graphics/bitmap_sets.h"
#include "model/hex_map.h"
#include "model/hex_weather.h"
#include "model/region_labels.h"
#include "platform/blits.h"
#include "platform/draw_context.h"
#include "platform/surface.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kSide = kTerrainTileSide;

int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// Everything the ground of one position is drawn from, apart from the look of the whole view.
// Compared byte for byte, so a tile is never taken for another map's or another moment's.
struct HexLook {
    std::uint8_t tile[40];  // the record up to the weather byte: features, shores, entrenchment, flags
    std::uint8_t onMap;
    std::uint8_t borderSides;
    std::uint8_t entrenchmentHidden;
    std::uint8_t frozen;        // the frozen state of a water hex
    std::uint8_t weatherLevelZero;
    std::uint8_t conditionMasks[3];  // the neighbours sharing frost, mud and snow
    std::uint16_t lake;
    std::uint16_t shore;
};
static_assert(sizeof(HexLook) == 52);

HexLook hexLook(int column, int row, int sideMarks)
{
    HexLook look{};
    if (!isOnMap(column, row))
        return look;
    const int index = hexIndex(column, row);
    const TerrainTile& t = terrainGrid[index];
    std::memcpy(look.tile, &t, sizeof look.tile);
    look.onMap = 1;
    look.borderSides = t.borderSides;
    // Only what the drawing reads: the secret of an entrenchment worth a mark, the labels of water.
    if (t.entrenchment >= 34)
        look.entrenchmentHidden = entrenchmentHidden(t, sideMarks) ? 1 : 0;
    const HexRef hex = makeHexRef(column, row);
    if (t.byteAt(kFeatureShallowWater) != 0)
        look.frozen = hex.isFrozen() ? 1 : 0;
    if (t.shallowShoreCode != 0)
        look.weatherLevelZero = hexWeatherLevel(column, row) == 0 ? 1 : 0;
    constexpr std::uint8_t kFrozenBit = 0x08;
    if ((t.ownerAndWeather & kFrozenBit) != 0)
        look.conditionMasks[0] = static_cast<std::uint8_t>(neighbourFlagMask(8, column, row));
    if ((t.conditionFlags & kHexMuddy) != 0)
        look.conditionMasks[1] = static_cast<std::uint8_t>(neighbourFlagMask(kHexMuddy, column, row));
    if ((t.conditionFlags & kHexSnowy) != 0)
        look.conditionMasks[2] = static_cast<std::uint8_t>(neighbourFlagMask(kHexSnowy, column, row));
    if (t.byteAt(kFeatureShallowWater) != 0 || t.byteAt(kFeatureDeepWater) != 0)
        look.lake = regionLabels[kLakeRegion][index];
    if (t.shallowShoreCode != 0 || t.deepShoreCode != 0)
        look.shore = regionLabels[kShoreCode][index];
    return look;
}

// The look of the whole view. The pictures are held weakly: the same owner means the very same
// loaded picture, never a later one at a reused address.
struct ViewLook {
    int view = -1;
    bool conditions = false;
    bool hillsOverlay = false;
    std::array<std::weak_ptr<platform::Surface>, 2 * kMapTileSheetCount> pictures;
    std::array<bool, kMapTileSheetCount> alpha{};

    static ViewLook now()
    {
        ViewLook look;
        look.view = mapViewMode();
        look.conditions = groundConditionsShown();
        look.hillsOverlay = hillsOverlayLoaded;
        for (int i = 0; i < kMapTileSheetCount; ++i) {
            const UberBitmapImage& image = mapTileSheet(i).current;
            look.pictures[2 * i] = image.image;
            look.pictures[2 * i + 1] = image.mask;
            look.alpha[i] = image.hasAlpha;
        }
        return look;
    }
    bool same(const ViewLook& o) const
    {
        if (view != o.view || conditions != o.conditions || hillsOverlay != o.hillsOverlay || alpha != o.alpha)
            return false;
        for (std::size_t i = 0; i < pictures.size(); ++i)
            if (pictures[i].owner_before(o.pictures[i]) || o.pictures[i].owner_before(pictures[i]))
                return false;
        return true;
    }
};

// The top-left map pixel of a hex's box: columns apart by their spacing, even columns half a row lower.
LayoutPoint mapPixel(int column, int row)
{
    const int H = hexRowHeight();
    return LayoutPoint{column * hexColumnSpacing(), row * H + ((column & 1) != 0 ? 0 : H / 2)};
}

// The positions whose boxes meet a tile, in the pass order: columns left to right, each top to
// bottom; the rows of a column are a run.
struct TilePositions {
    int firstColumn, endColumn;

    explicit TilePositions(int tileX)
        : firstColumn(floorDiv(tileX * kSide - hexBoxWidth(), hexColumnSpacing()) + 1),
          endColumn(floorDiv(tileX * kSide + kSide - 1, hexColumnSpacing()) + 1)
    {
    }
    // The run of rows of a column: [first, end).
    static std::array<int, 2> rows(int tileY, int column)
    {
        const int H = hexRowHeight();
        const int shift = (column & 1) != 0 ? 0 : H / 2;
        const int y0 = tileY * kSide;
        return {floorDiv(y0 - hexBoxHeight() - shift, H) + 1, floorDiv(y0 + kSide - 1 - shift, H) + 1};
    }
};

template <typename Visit>
void forEachPositionMeeting(int tileX, int tileY, Visit&& visit)
{
    const TilePositions positions(tileX);
    for (int column = positions.firstColumn; column < positions.endColumn; ++column) {
        const auto [first, end] = TilePositions::rows(tileY, column);
        for (int row = first; row < end; ++row)
            visit(column, row, mapPixel(column, row));
    }
}

// A position whose look also reads the game's state beyond the map's bytes (the entrenchment's
// secret, the weather of water and shores): checked one by one even when the bytes are the same.
struct StateLook {
    std::int16_t column, row;
    std::uint32_t look;  // index into the tile's looks
};

// The bytes a tile's looks were worked out from: the records of its columns with a hex of margin
// for the neighbours, the region labels the looks read, and the map's bounds. While they are the
// same byte for byte, every look is the same but the state looks.
struct TileSource {
    int maxColumn = -1, maxRow = -1;
    int firstColumn = 0, endColumn = 0;  // records: columns [first, end), rows [firstRow, endRow)
    int firstRow = 0, endRow = 0;
    int labelFirstColumn = 0, labelEndColumn = 0;  // labels: those columns, the same rows
    std::vector<TerrainTile> records;
    std::vector<std::uint16_t> labels;  // the lake labels, then the shore labels
    std::vector<StateLook> stateLooks;
    bool valid = false;
};

struct Tile {
    int x = 0, y = 0;  // in tiles
    platform::Surface pixels;
    std::vector<HexLook> looks;
    TileSource source;
    std::uint64_t lastUse = 0;
};

// The ground of the whole view as the tiles gave it last: while the view shows the same map
// pixels and no tile was drawn since, a full pass copies it in one piece instead of tile by tile.
// Where a whole pass put the ground, and from which tiles.
struct GroundPlace {
    platform::Rect area;  // in the map buffer
    int dx = 0, dy = 0;   // map pixels to the buffer
    std::size_t drawnAt = 0;
    bool operator==(const GroundPlace&) const = default;
};

struct ComposedGround {
    platform::Surface pixels;
    GroundPlace place;
    bool valid = false;
    // The last whole pass, composed or not: the ground is kept composed only when a second one
    // comes to the same place, so a view that moves on each pass copies its ground once, not twice.
    GroundPlace lastWhole;
    bool lastWholeKnown = false;
};

struct Tiles {
    bool on = true;
    ViewLook look;
    std::vector<Tile> held;
    ComposedGround composed;
    std::uint64_t clock = 0;
    std::size_t drawn = 0;
};

Tiles& tiles()
{
    static Tiles t;
    return t;
}

// The tiles a pass shows, by their place among those held, kept between passes for their storage.
std::vector<std::size_t>& shownTiles()
{
    static std::vector<std::size_t> shown;
    return shown;
}

std::size_t limitFor(int width, int height)
{
    const std::size_t across = static_cast<std::size_t>(std::max(width, 0) / kSide + 2);
    const std::size_t down = static_cast<std::size_t>(std::max(height, 0) / kSide + 2);
    return 2 * across * down;
}

void fillLooks(int tileX, int tileY, std::vector<HexLook>& looks)
{
    looks.clear();
    const int sideMarks = viewingSideMarks();
    forEachPositionMeeting(tileX, tileY,
                           [&](int column, int row, LayoutPoint) { looks.push_back(hexLook(column, row, sideMarks)); });
}

// Whether the looks the tile was drawn from still hold for every position whose box meets
// `shown` (map pixels inside the tile). The pixels there come from those positions alone, so
// the rest of the tile is checked when it is shown.
bool looksHold(const Tile& tile, const platform::Rect& shown)
{
    const int C = hexColumnSpacing(), H = hexRowHeight(), W = hexBoxWidth(), B = hexBoxHeight();
    const int sideMarks = viewingSideMarks();
    const TilePositions positions(tile.x);
    std::size_t i = 0;
    for (int column = positions.firstColumn; column < positions.endColumn; ++column) {
        const auto [first, end] = TilePositions::rows(tile.y, column);
        const std::size_t count = static_cast<std::size_t>(std::max(end - first, 0));
        if (i + count > tile.looks.size())
            return false;
        const int x = column * C;
        if (x < shown.right && x + W > shown.left) {
            const int shift = (column & 1) != 0 ? 0 : H / 2;
            for (int row = first; row < end; ++row) {
                const int y = row * H + shift;
                if (y >= shown.bottom)
                    break;
                if (y + B <= shown.top)
                    continue;
                const HexLook look = hexLook(column, row, sideMarks);
                if (std::memcmp(&look, &tile.looks[i + static_cast<std::size_t>(row - first)], sizeof look) != 0)
                    return false;
            }
        }
        i += count;
    }
    return i == tile.looks.size();
}

// The span of the grid [first, end) clamped to it.
std::array<int, 2> onGrid(int first, int end)
{
    return {std::clamp(first, 0, kMapSize), std::clamp(end, 0, kMapSize)};
}

// Runs visit(column, firstRow, count) for each column of the source's record block, then the
// label block; the rows of a column are contiguous in the grid and the labels.
template <typename Visit>
void forEachSourceColumn(const TileSource& s, int firstColumn, int endColumn, Visit&& visit)
{
    const std::size_t rows = static_cast<std::size_t>(s.endRow - s.firstRow);
    if (rows == 0)
        return;
    for (int column = firstColumn; column < endColumn; ++column)
        visit(hexIndex(column, s.firstRow), rows);
}

// Keeps the bytes the tile's looks come from; the looks must hold for the whole tile now.
void keepSource(Tile& tile)
{
    TileSource& s = tile.source;
    s.maxColumn = mapMaxColumn;
    s.maxRow = mapMaxRow;
    const TilePositions positions(tile.x);
    const auto evenRows = TilePositions::rows(tile.y, 0), oddRows = TilePositions::rows(tile.y, 1);
    const int firstRow = std::min(evenRows[0], oddRows[0]), endRow = std::max(evenRows[1], oddRows[1]);
    const auto columns = onGrid(positions.firstColumn - 1, positions.endColumn + 1);
    const auto rows = onGrid(firstRow - 1, endRow + 1);
    const auto labelColumns = onGrid(positions.firstColumn, positions.endColumn);
    s.firstColumn = columns[0];
    s.endColumn = std::max(columns[1], columns[0]);
    s.firstRow = rows[0];
    s.endRow = std::max(rows[1], rows[0]);
    s.labelFirstColumn = labelColumns[0];
    s.labelEndColumn = std::max(labelColumns[1], labelColumns[0]);
    s.records.clear();
    forEachSourceColumn(s, s.firstColumn, s.endColumn, [&](int index, std::size_t count) {
        s.records.insert(s.records.end(), terrainGrid + index, terrainGrid + index + count);
    });
    s.labels.clear();
    for (const int layer : {kLakeRegion, kShoreCode})
        forEachSourceColumn(s, s.labelFirstColumn, s.labelEndColumn, [&](int index, std::size_t count) {
            s.labels.insert(s.labels.end(), regionLabels[layer] + index, regionLabels[layer] + index + count);
        });
    s.stateLooks.clear();
    std::uint32_t i = 0;
    forEachPositionMeeting(tile.x, tile.y, [&](int column, int row, LayoutPoint) {
        const HexLook& look = tile.looks[i];
        if (look.tile[offsetof(TerrainTile, entrenchment)] >= 34 || look.tile[kFeatureShallowWater] != 0 ||
            look.tile[offsetof(TerrainTile, shallowShoreCode)] != 0)
            s.stateLooks.push_back(StateLook{static_cast<std::int16_t>(column), static_cast<std::int16_t>(row), i});
        ++i;
    });
    s.valid = i == tile.looks.size();
}

// Whether the tile's source bytes are unchanged and its state looks still hold: then every look
// of the tile holds.
bool sourceHolds(const Tile& tile)
{
    const TileSource& s = tile.source;
    if (!s.valid || s.maxColumn != mapMaxColumn || s.maxRow != mapMaxRow)
        return false;
    const TerrainTile* kept = s.records.data();
    bool same = true;
    forEachSourceColumn(s, s.firstColumn, s.endColumn, [&](int index, std::size_t count) {
        same = same && std::memcmp(kept, terrainGrid + index, count * sizeof(TerrainTile)) == 0;
        kept += count;
    });
    const std::uint16_t* keptLabels = s.labels.data();
    for (const int layer : {kLakeRegion, kShoreCode})
        forEachSourceColumn(s, s.labelFirstColumn, s.labelEndColumn, [&](int index, std::size_t count) {
            same = same && std::memcmp(keptLabels, regionLabels[layer] + index, count * sizeof(std::uint16_t)) == 0;
            keptLabels += count;
        });
    if (!same)
        return false;
    const int sideMarks = viewingSideMarks();
    for (const StateLook& p : s.stateLooks) {
        const HexLook look = hexLook(p.column, p.row, sideMarks);
        if (std::memcmp(&look, &tile.looks[p.look], sizeof look) != 0)
            return false;
    }
    return true;
}

void drawTile(Tile& tile)
{
    if (tile.pixels.isNull())
        tile.pixels = platform::Surface(kSide, kSide);
    platform::DrawContext dc(&tile.pixels);
    dc.fillRect(platform::Rect::fromSize(0, 0, kSide, kSide), platform::rgb(0, 0, 0));
    const int x0 = tile.x * kSide, y0 = tile.y * kSide;
    forEachPositionMeeting(tile.x, tile.y, [&](int column, int row, LayoutPoint p) {
        drawHexGround(dc, column, row, p.x - x0, p.y - y0);
    });
    ++tiles().drawn;
}

void redrawTile(Tile& tile)
{
    fillLooks(tile.x, tile.y, tile.looks);
    drawTile(tile);
    keepSource(tile);
}

platform::Rect wholeTile(int tileX, int tileY)
{
    return platform::Rect::fromSize(tileX * kSide, tileY * kSide, kSide, kSide);
}

Tile& tileAt(int x, int y, std::size_t limit)
{
    Tiles& t = tiles();
    for (Tile& tile : t.held)
        if (tile.x == x && tile.y == y)
            return tile;
    if (t.held.size() >= limit && !t.held.empty()) {
        // The least lately used gives its pixels to the new one.
        auto oldest = std::min_element(t.held.begin(), t.held.end(),
                                       [](const Tile& a, const Tile& b) { return a.lastUse < b.lastUse; });
        oldest->x = x;
        oldest->y = y;
        oldest->looks.clear();
        oldest->source.valid = false;
        oldest->lastUse = 0;
        return *oldest;
    }
    t.held.push_back(Tile{x, y, {}, {}, {}, 0});
    return t.held.back();
}

}  // namespace

void drawGroundFromTiles(platform::DrawContext& dc)
{
    drawGroundFromTiles(dc, platform::Rect::fromSize(mapBufferRect.x, mapBufferRect.y, mapBufferRect.width,
                                                     mapBufferRect.height));
}

void drawGroundFromTiles(platform::DrawContext& dc, const platform::Rect& within)
{
    Tiles& t = tiles();
    const ViewLook look = ViewLook::now();
    if (!look.same(t.look)) {
        t.held.clear();
        t.look = look;
    }
    // Map pixels to the buffer: the scroll origin only translates every hex alike.
    const LayoutPoint originScreen = hexToScreen(mapScrollOrigin.column, mapScrollOrigin.row);
    const LayoutPoint originMap = mapPixel(mapScrollOrigin.column, mapScrollOrigin.row);
    const int dx = originScreen.x - originMap.x, dy = originScreen.y - originMap.y;
    const platform::Rect area =
        within.intersected(platform::Rect::fromSize(mapBufferRect.x, mapBufferRect.y, mapBufferRect.width,
                                                    mapBufferRect.height));
    const int left = area.left - dx, top = area.top - dy;
    const int right = area.right - dx, bottom = area.bottom - dy;
    if (right <= left || bottom <= top)
        return;
    const std::size_t limit = terrainTileLimit();
    // A smaller view holds fewer: the least lately used go first.
    while (t.held.size() > limit)
        t.held.erase(std::min_element(t.held.begin(), t.held.end(),
                                      [](const Tile& a, const Tile& b) { return a.lastUse < b.lastUse; }));
    ++t.clock;
    // The whole view keeps its composed ground once drawn twice in one place; a part (a scroll band,
    // a hex) copies the tiles.
    const bool whole = area == platform::Rect::fromSize(mapBufferRect.x, mapBufferRect.y, mapBufferRect.width,
                                                        mapBufferRect.height);
    ComposedGround& composed = t.composed;
    std::vector<std::size_t>& inView = shownTiles();
    inView.clear();
    for (int ty = floorDiv(top, kSide); ty * kSide < bottom; ++ty)
        for (int tx = floorDiv(left, kSide); tx * kSide < right; ++tx) {
            Tile& tile = tileAt(tx, ty, limit);
            const int x0 = std::max(left, tx * kSide), y0 = std::max(top, ty * kSide);
            const int x1 = std::min(right, (tx + 1) * kSide), y1 = std::min(bottom, (ty + 1) * kSide);
            const platform::Rect shown{x0, y0, x1, y1};
            if (tile.pixels.isNull()) {
                redrawTile(tile);
            } else if (!sourceHolds(tile)) {
                if (!looksHold(tile, shown))
                    redrawTile(tile);
                else if (shown == wholeTile(tx, ty))
                    keepSource(tile);  // every look checked: the bytes of now vouch for them
            }
            tile.lastUse = t.clock;
            inView.push_back(static_cast<std::size_t>(&tile - t.held.data()));
        }
    const auto copyTiles = [&](platform::DrawContext& into, int intoX, int intoY) {
        for (const std::size_t i : inView) {
            Tile* tile = &t.held[i];
            const int x0 = std::max(left, tile->x * kSide), y0 = std::max(top, tile->y * kSide);
            const int x1 = std::min(right, (tile->x + 1) * kSide), y1 = std::min(bottom, (tile->y + 1) * kSide);
            platform::DrawContext source(&tile->pixels);
            platform::bitBlt(into, x0 + intoX, y0 + intoY, x1 - x0, y1 - y0, source, x0 - tile->x * kSide,
                             y0 - tile->y * kSide, platform::RasterOp::SrcCopy);
        }
    };
    if (!whole) {
        copyTiles(dc, dx, dy);
        return;
    }
    const GroundPlace place{area, dx, dy, t.drawn};
    if (!composed.valid || !(composed.place == place)) {
        const bool again = composed.lastWholeKnown && composed.lastWhole == place;
        composed.lastWhole = place;
        composed.lastWholeKnown = true;
        if (!again) {
            copyTiles(dc, dx, dy);
            return;
        }
        if (composed.pixels.isNull() || composed.pixels.width() != area.width() ||
            composed.pixels.height() != area.height())
            composed.pixels = platform::Surface(area.width(), area.height());
        platform::DrawContext into(&composed.pixels);
        copyTiles(into, -left, -top);
        composed.place = place;
        composed.valid = true;
    }
    platform::DrawContext source(&composed.pixels);
    platform::bitBlt(dc, area.left, area.top, area.width(), area.height(), source, 0, 0,
                     platform::RasterOp::SrcCopy);
}

bool terrainTilesOn() { return tiles().on; }

void setTerrainTilesOn(bool on) { tiles().on = on; }

void dropTerrainTiles()
{
    Tiles& t = tiles();
    t.held.clear();
    t.held.shrink_to_fit();
    t.composed = ComposedGround{};
    t.look = ViewLook{};
}

std::size_t terrainTilesHeld() { return tiles().held.size(); }

std::size_t terrainTileLimit() { return limitFor(mapBufferRect.width, mapBufferRect.height); }

std::size_t terrainTilesDrawn() { return tiles().drawn; }
