// The mini-map's pictures: each hex as 2 by 2 pixels blended from the microtile sheets, the boxes
// and arrows around them, the view rectangle, and the redraws that keep it in step with the map.
#include "mapview/microview_drawing.h"

#include "options/player_options.h"
#include "engine/move_rules.h"
#include "fonts/font_table.h"
#include "graphics/bitmap_drawing.h"
#include "graphics/bitmap_sets.h"
#include "graphics/boxes.h"
#include "graphics/clip_scope.h"
#include "graphics/main_window_messages.h"
#include "mapview/map_hexes.h"
#include "graphics/map_geometry.h"
#include "mapview/map_markers.h"
#include "mapview/map_options.h"
#include "mapview/map_overlays.h"
#include "options/picture_options.h"
#include "graphics/presentation.h"
#include "graphics/screen_buffers.h"
#include "graphics/screen_text.h"
#include "graphics/standard_bitmaps.h"
#include "model/attack_order_queries.h"
#include "model/attack_orders.h"
#include "model/formation_record.h"
#include "model/hex_map.h"
#include "model/play_state.h"
#include "model/player_prompts.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/unit_classes.h"
#include "model/unit_helpers.h"
#include "model/unit_table.h"
#include "platform/blits.h"
#include "platform/draw_context.h"
#include "platform/message_queue.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>

namespace {

// Pieces of "microtiles_misc" by the top-left pixel of their 2 by 2 cell.
struct MiscPiece {
    int x;
    int y;
};
constexpr MiscPiece kMiscBase{0, 0};
constexpr MiscPiece kMiscRiver{0, 2};
constexpr MiscPiece kMiscRoads[4] = {{0, 4}, {0, 6}, {0, 8}, {0, 10}};  // road, improved road, rail, broken
constexpr MiscPiece kMiscVegetation{0, 10};
constexpr MiscPiece kMiscFlag{0, 12};
constexpr MiscPiece kMiscOffMap{0, 14};
constexpr MiscPiece kMiscHeavyWeather{4, 2};
constexpr MiscPiece kMiscLightWeather{4, 0};
constexpr int kUnitPieceX = 2;

// The arrow cells of the screen's "arrowheads" (10 by 10), by direction.
constexpr int kArrowSize = 10;
constexpr MiscPiece kArrowNorth{0, 0};
constexpr MiscPiece kArrowEast{0, 20};
constexpr MiscPiece kArrowSouth{0, 40};
constexpr MiscPiece kArrowWest{0, 60};

constexpr int kRingColourAir = 3;
constexpr int kRingColourAntiAircraft = 4;

// Puts a context where the text routines draw for a while.
class DrawTargetScope {
public:
    explicit DrawTargetScope(DrawContext* dc) : saved_(*currentDrawDc) { *currentDrawDc = dc; }
    ~DrawTargetScope() { *currentDrawDc = saved_; }
    DrawTargetScope(const DrawTargetScope&) = delete;
    DrawTargetScope& operator=(const DrawTargetScope&) = delete;

private:
    DrawContext* saved_;
};

bool weatherShown() { return gameOptions.option[kOptionEnvironment] != 0 && shellPreferences.simpleRules == 0; }

// What a hex's ground picture depends on: the feature bytes, the condition flags and, when drawn
// under the units, the precipitation bits. Read as the record's first five little-endian words
// (byte n is bits 8 * (n % 8) of word n / 8), each loaded on its own so the key stays in registers,
// with the bytes it does not depend on masked off.
struct GroundKey {
    std::uint64_t words[5];
    bool operator==(const GroundKey& o) const
    {
        return ((words[0] ^ o.words[0]) | (words[1] ^ o.words[1]) | (words[2] ^ o.words[2]) |
                (words[3] ^ o.words[3]) | (words[4] ^ o.words[4])) == 0;
    }
};

// Byte 0 (interdiction) is masked off every key, so no hex has this one: it marks an empty slot.
constexpr GroundKey kNoGround{{0xFF, 0, 0, 0, 0}};

// The mask of the last word: bytes 32..34 (features), 38 (condition flags) and, with weather
// drawn under the units, the precipitation bits of 39.
std::uint64_t lastGroundWordMask(bool weatherUnderUnits)
{
    static_assert(offsetof(TerrainTile, ownerAndWeather) == 39 && std::endian::native == std::endian::little);
    const std::uint64_t precipitation = weatherUnderUnits ? kHexHeavyPrecipitation | kHexLightPrecipitation : 0;
    return 0x0000'0000'00FF'FFFFull | (std::uint64_t{0xFF} << 48) | (precipitation << 56);
}

std::uint64_t recordWord(const TerrainTile& tile, int n)
{
    std::uint64_t w;
    std::memcpy(&w, reinterpret_cast<const unsigned char*>(&tile) + 8 * n, sizeof w);
    return w;
}

GroundKey groundKey(const TerrainTile& tile, std::uint64_t lastWordMask)
{
    return {{recordWord(tile, 0) & ~std::uint64_t{0xFF}, recordWord(tile, 1), recordWord(tile, 2),
             recordWord(tile, 3), recordWord(tile, 4) & lastWordMask}};
}

// The pixels of the target and of the microtile sheets, fetched once for a run of cells. A target
// with a clip or a transform, or a mask, gets each piece drawn as a picture instead.
class CellCanvas {
public:
    explicit CellCanvas(platform::DrawContext& dc) : dc_(dc)
    {
        const bool weather = weatherShown();
        weatherUnderUnits = weather && mapOptions.weather == 1;
        weatherOverUnits = weather && mapOptions.weather == 2;
        lastWordMask = lastGroundWordMask(weatherUnderUnits);
        surface_ = dc.target();
        if (surface_ == nullptr || surface_->isMask() || surface_->isNull() || dc.hasClip() ||
            !dc.transform().isIdentity())
            surface_ = nullptr;
        refresh();
    }

    // The layers drawn besides the ground, read once for a run of cells.
    bool weatherUnderUnits = false;
    bool weatherOverUnits = false;
    std::uint64_t lastWordMask = 0;

    platform::DrawContext& dc() const { return dc_; }
    bool direct() const { return pixels_ != nullptr; }

    platform::Pixel read(int x, int y) const
    {
        return inside(x, y) ? pixels_[static_cast<std::ptrdiff_t>(y) * stride_ + x] : 0;
    }
    void write(int x, int y, platform::Pixel p)
    {
        if (inside(x, y))
            pixels_[static_cast<std::ptrdiff_t>(y) * stride_ + x] = p;
    }
    // A cell's four pixels (top row, then bottom) when all of it lies on the target; false otherwise.
    bool writeWhole(int x, int y, const platform::Pixel (&p)[4])
    {
        if (x < 0 || y < 0 || x + 1 >= width_ || y + 1 >= height_)
            return false;
        platform::Pixel* top = pixels_ + static_cast<std::ptrdiff_t>(y) * stride_ + x;
        std::memcpy(top, p, 2 * sizeof(platform::Pixel));
        std::memcpy(top + stride_, p + 2, 2 * sizeof(platform::Pixel));
        return true;
    }

    // The sheet's pixels, or nullptr when it cannot be read directly.
    struct Sheet {
        const platform::Pixel* pixels = nullptr;
        std::ptrdiff_t stride = 0;
        int width = 0;
        int height = 0;
    };
    const Sheet& sheet(std::size_t index)
    {
        Sheet& s = sheets_[index];
        if (!loaded_[index]) {
            loaded_[index] = true;
            const platform::Surface* source = microtileSheets[index]->current.image.get();
            if (source != nullptr && !source->isMask() && !source->isNull()) {
                s.pixels = source->row(0);
                s.stride = source->bytesPerLine() / static_cast<int>(sizeof(platform::Pixel));
                s.width = source->width();
                s.height = source->height();
            }
        }
        return s;
    }

    // Ground pictures already blended in this run. Only opaque ones are kept: they do not depend
    // on the pixels beneath, so a hex with the same ground gets the same four pixels. A key may sit
    // in either slot of its pair, the one kept last first, so two grounds of one pair that take
    // turns down a column do not push each other out.
    struct alignas(64) Ground {
        GroundKey key = kNoGround;
        platform::Pixel pixels[4];
    };
    const Ground* findGround(const GroundKey& key) const
    {
        const std::array<Ground, 2>& pair = groundPair(key);
        if (pair[0].key == key)
            return &pair[0];
        if (pair[1].key == key)
            return &pair[1];
        return nullptr;
    }
    void keepGround(const GroundKey& key, const platform::Pixel (&pixels)[4])
    {
        std::array<Ground, 2>& pair = grounds_[pairIndex(key)];
        pair[1] = pair[0];
        pair[0].key = key;
        std::copy(std::begin(pixels), std::end(pixels), pair[0].pixels);
    }

    // How many cells from (x, y) down a column, two pixels apart, lie whole on a direct target.
    int wholeCellsDown(int x, int y, int count) const
    {
        if (pixels_ == nullptr || x < 0 || y < 0 || x + 1 >= width_ || y >= height_)
            return 0;
        return std::min((height_ - y) / 2, count);
    }
    // The top-left pixel of a cell that lies whole on the target.
    platform::Pixel* cellPixels(int x, int y) const { return pixels_ + static_cast<std::ptrdiff_t>(y) * stride_ + x; }
    std::ptrdiff_t stride() const { return stride_; }

    // Drawing through the context may have moved the target's pixels.
    void refresh()
    {
        pixels_ = surface_ != nullptr ? surface_->row(0) : nullptr;
        if (pixels_ == nullptr)
            return;
        stride_ = surface_->bytesPerLine() / static_cast<int>(sizeof(platform::Pixel));
        width_ = surface_->width();
        height_ = surface_->height();
    }

private:
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    platform::DrawContext& dc_;
    platform::Surface* surface_ = nullptr;
    platform::Pixel* pixels_ = nullptr;
    std::ptrdiff_t stride_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::array<Sheet, kMicrotileFeatureCount> sheets_{};
    std::array<bool, kMicrotileFeatureCount> loaded_{};
    static std::size_t pairIndex(const GroundKey& key)
    {
        const std::uint64_t* w = key.words;
        const std::uint64_t h = (w[0] ^ (w[1] << 1) ^ (w[2] << 2) ^ (w[3] << 3) ^ w[4]) * 0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(h >> 57);
    }
    const std::array<Ground, 2>& groundPair(const GroundKey& key) const { return grounds_[pairIndex(key)]; }

    std::array<std::array<Ground, 2>, 128> grounds_{};
};

// One hex's 2 by 2 pixels: its pieces blended ("over", premultiplied) in memory and written once.
class Cell {
public:
    // The target's pixels are read only under a piece that lets them show through: most grounds
    // are opaque, and a read of a pixel not yet in cache costs more than the blend.
    Cell(CellCanvas& canvas, int x, int y) : canvas_(canvas), x_(x), y_(y) {}
    ~Cell() { flush(); }
    Cell(const Cell&) = delete;
    Cell& operator=(const Cell&) = delete;

    void add(std::size_t sheetIndex, MiscPiece piece)
    {
        const CellCanvas::Sheet& source = canvas_.sheet(sheetIndex);
        if (!canvas_.direct() || source.pixels == nullptr || piece.x < 0 || piece.y < 0 ||
            piece.x + 2 > source.width || piece.y + 2 > source.height) {
            flush();  // the picture goes over what was blended so far
            alphaBlendTwoByTwo(canvas_.dc(), x_, y_, *microtileSheets[sheetIndex], piece.x, piece.y);
            canvas_.refresh();
            drawnAsPicture_ = true;
            return;
        }
        const platform::Pixel* top = source.pixels + static_cast<std::ptrdiff_t>(piece.y) * source.stride + piece.x;
        blend(0, top[0]);
        blend(1, top[1]);
        blend(2, top[source.stride]);
        blend(3, top[source.stride + 1]);
    }

    // Takes the ground of an earlier hex with the same key; false when there is none.
    bool takeGround(const GroundKey& key)
    {
        if (!canvas_.direct())
            return false;
        const CellCanvas::Ground* ground = canvas_.findGround(key);
        if (ground == nullptr)
            return false;
        std::copy(std::begin(ground->pixels), std::end(ground->pixels), pixels_);
        std::fill(std::begin(known_), std::end(known_), true);
        return true;
    }
    void keepGround(const GroundKey& key)
    {
        if (!canvas_.direct() || drawnAsPicture_ || !std::all_of(std::begin(opaque_), std::end(opaque_), [](bool o) { return o; }))
            return;
        canvas_.keepGround(key, pixels_);
    }

private:
    void flush()
    {
        if (!canvas_.direct())
            return;
        if (known_[0] && known_[1] && known_[2] && known_[3] && canvas_.writeWhole(x_, y_, pixels_)) {
            std::fill(std::begin(known_), std::end(known_), false);
            return;
        }
        for (int d = 0; d < 4; ++d)
                if (known_[d]) {
                    canvas_.write(x_ + d % 2, y_ + d / 2, pixels_[d]);
                    known_[d] = false;
                }
    }
    void blend(int d, platform::Pixel top)
    {
        if (top == 0)
            return;
        if ((top >> 24) == 0xFFu) {
            pixels_[d] = top;
            opaque_[d] = true;
            known_[d] = true;
            return;
        }
        if (!known_[d]) {
            pixels_[d] = canvas_.read(x_ + d % 2, y_ + d / 2);
            known_[d] = true;
        }
        pixels_[d] = over(top, pixels_[d]);
    }

    static platform::Pixel over(platform::Pixel top, platform::Pixel under)
    {
        const unsigned keep = 255u - (top >> 24);
        if (keep == 0)
            return top;
        if (top == 0)
            return under;
        platform::Pixel out = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            const unsigned t = (top >> shift) & 0xFFu;
            const unsigned u = (under >> shift) & 0xFFu;
            out |= static_cast<platform::Pixel>(std::min(255u, t + (u * keep + 127u) / 255u)) << shift;
        }
        return out;
    }

    CellCanvas& canvas_;
    int x_;
    int y_;
    platform::Pixel pixels_[4] = {};
    bool opaque_[4] = {};
    bool known_[4] = {};  // pixels_[d] holds what the target has there, or what covers it
    bool drawnAsPicture_ = false;
};

void misc(Cell& cell, MiscPiece piece) { cell.add(0, piece); }

// A feature's own sheet, at the cell of its hexside mask.
void maskCell(Cell& cell, const TerrainTile& tile, int feature)
{
    const int m = tile.byteAt(feature);
    if (m < 1 || m > 64)
        return;
    cell.add(static_cast<std::size_t>(feature), MiscPiece{2 * ((m - 1) / 8), 2 * ((m - 1) % 8)});
}

int firstPresent(const TerrainTile& tile, int from, int to)
{
    for (int f = from; f <= to; ++f)
        if (tile.has(f))
            return f;
    return 0;
}

void drawWeather(Cell& cell, const TerrainTile& tile)
{
    if ((tile.ownerAndWeather & kHexHeavyPrecipitation) != 0)
        misc(cell, kMiscHeavyWeather);
    else if ((tile.ownerAndWeather & kHexLightPrecipitation) != 0)
        misc(cell, kMiscLightWeather);
}

// An eliminated or divided unit left in a stack no longer counts, unless it still has equipment.
bool inPlay(const CUnitType* unit)
{
    const int status = unitStatus(unit);
    return (status != kStatusEliminated && status != kStatusDivided) || unitHasEquipment(unit);
}

// Whether the viewer may see the top unit (the guerrillas' cover included).
bool unitShown(const TerrainTile& tile, const CUnitType* top)
{
    const bool playing = programState == kStatePlay || programState == kStateMovePlanning;
    if (playing && scenarioVariables.scenarioIsOver == 0 && (tile.sideMarks & viewingSideMarks()) == 0)
        return false;
    const int viewer = viewingSide();
    bool spotted = !playing || scenarioVariables.scenarioIsOver != 0 || computerSides == 3;
    spotted = spotted || ((tile.sideMarks & 0x01) != 0 && viewer == 0) || ((tile.sideMarks & 0x02) != 0 && viewer == 1);
    return isStackShown(top, spotted);
}

void drawUnitCell(Cell& cell, int column, int row, const TerrainTile& tile)
{
    if (mapOptions.unitVisibility == 0)
        return;
    // The caller has the hex on the map: its stack's head is read directly.
    const CUnitType* top = unitAt(hexUnitHead[hexIndex(column, row)]);
    if (!isUnitInTable(top) || !inPlay(top) || !unitShown(tile, top))
        return;
    misc(cell, MiscPiece{kUnitPieceX, forceUnitDotRow(unitForce(top))});
}

void drawBackdrop(platform::DrawContext& dc, int x, int y, int width, int height)
{
    if (!frameBitmap.hasImage())
        return;
    drawFramedBackground(dc, x, y, width, height, innerPlaqueBitmap, FrameStyle::B);
}

void drawArrow(platform::DrawContext& dc, MiscPiece cell, int x, int y)
{
    drawStandardBitmap(dc, x, y, kArrowSize, kArrowSize, screenArrowheadsBitmap, cell.x, cell.y, false,
                       kSizeKindPlain);
}

// The arrows reach into the image's edge rows and columns; they are kept off every pixel the cells
// may cover, so the quick scroll, which moves those pixels, still matches a full redraw.
void drawScrollArrows(platform::DrawContext& dc, const Microview& v)
{
    const platform::Rect frame = platform::Rect::fromSize(v.frameX, v.frameY, v.frameWidth, v.frameHeight);
    const platform::Rect cells{v.imageX, v.imageY - 2, v.imageX + 2 * v.columns, v.imageY + 2 * v.rows + 1};
    ClipScope clip(dc);
    dc.setClipRegion(
        platform::Region(platform::Rect{frame.left, frame.top, frame.right, cells.top})
            .united(platform::Region(platform::Rect{frame.left, cells.bottom, frame.right, frame.bottom}))
            .united(platform::Region(platform::Rect{frame.left, cells.top, cells.left, cells.bottom}))
            .united(platform::Region(platform::Rect{cells.right, cells.top, frame.right, cells.bottom}))
            .intersected(clip.callerClip()));
    if (canScrollMicroview(v, kMicroEast) || canScrollMicroview(v, kMicroWest)) {
        const int y = v.frameY + (v.frameHeight - kArrowSize) / 2;
        drawArrow(dc, kArrowEast, v.frameX + v.frameWidth - 18, y);
        drawArrow(dc, kArrowWest, v.frameX + 8, y);
    }
    if (canScrollMicroview(v, kMicroNorth) || canScrollMicroview(v, kMicroSouth)) {
        const int x = v.frameX + (v.frameWidth - kArrowSize) / 2;
        drawArrow(dc, kArrowNorth, x, v.frameY + 6);
        drawArrow(dc, kArrowSouth, x, v.frameY + v.frameHeight - 18);
    }
}

// The part of the image the view rectangle may be drawn on and the capture keeps.
platform::Rect keptArea(const Microview& v)
{
    return platform::Rect::fromSize(v.imageX, v.imageY - 1, 2 * v.columns - 1, 2 * v.rows);
}

platform::Rect imageArea(const Microview& v)
{
    return platform::Rect::fromSize(v.imageX, v.imageY, 2 * v.columns, 2 * v.rows);
}

// The cell of a hex, wherever it lies against the shown part.
MicroviewCell cellOfHex(const Microview& v, int column, int row)
{
    const int i = column - v.firstColumn;
    const int a = (i & 1) != 0 && (v.firstColumn & 1) != 0 ? 1 : 0;
    return microviewCell(v, i, row - v.firstRow + a);
}

bool playersSideMoves()
{
    const bool playing = programState == kStatePlay || programState == kStateMovePlanning;
    return !playing || !isComputerSide(currentSide, true);
}

void presentFrameBox(const Microview& v)
{
    presentRect(v.frameX, v.frameY, v.frameWidth, v.frameHeight, true);
}

}  // namespace

namespace {

// Everything beneath the units.
void drawGround(Cell& cell, const TerrainTile& tile, bool weatherUnderUnits)
{
    misc(cell, kMiscBase);
    for (int f = kFeatureArid; f <= kFeatureFloodedMarsh; ++f)
        if (tile.has(f))
            maskCell(cell, tile, f);
    if (firstPresent(tile, kFeatureCropland, kFeatureBocage) != 0)
        misc(cell, kMiscVegetation);
    if (firstPresent(tile, kFeatureEvergreenForest, kFeatureJungle) != 0)
        misc(cell, kMiscVegetation);
    if (const int urban = firstPresent(tile, kFeatureUrban, kFeatureDenseUrbanRuin); urban != 0)
        maskCell(cell, tile, urban);
    if (firstPresent(tile, kFeatureWadi, kFeatureSuezCanal) != 0)
        misc(cell, kMiscRiver);
    if (const int water = firstPresent(tile, kFeatureShallowWater, kFeatureDeepWater); water != 0)
        maskCell(cell, tile, water);
    for (int k = 0; k < 4; ++k)
        if (tile.has(kFeatureRoad + k))
            misc(cell, kMiscRoads[k]);
    for (std::uint8_t bit = 0x01; bit <= 0x10; bit = static_cast<std::uint8_t>(bit << 1))
        if ((tile.conditionFlags & bit) != 0)
            misc(cell, bit == kHexNonPlayable ? kMiscOffMap : kMiscFlag);
    if (weatherUnderUnits)
        drawWeather(cell, tile);
}

// How far ahead down a column the records are fetched: the hardware's own look-ahead stops at the
// end of a page, and a large map's records come from memory, not from the cache.
constexpr std::size_t kTileLookAhead = 32;

// Asks for the line at a distance past a record; the address may lie past the grid's end, so it
// is worked out as a number, never as a pointer into the grid.
void prefetchPast(const TerrainTile* tile, std::size_t bytes)
{
    __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(tile) + bytes));
}

// The first records of the next column, which the look-ahead down this one does not reach.
void prefetchColumnTop(const MicroviewCell& top)
{
    if (top.row < 0 || !isOnMap(top.column, top.row))
        return;
    for (std::size_t offset = 0; offset < kTileLookAhead * sizeof(TerrainTile); offset += 64)
        prefetchPast(&terrainGrid[hexIndex(top.column, top.row)], offset);
}

// Hexes down a column from row `first` of the part that have no unit and no weather drawn over
// them and whose ground was blended for an earlier hex get their four pixels at once. Most hexes
// of a large map go this way. Returns the first of them it could not draw so, or `count`.
int drawKeptGroundRun(CellCanvas& canvas, const MicroviewCell& top, int first, int count)
{
    // The rows that are on the map and whose cells lie whole on the target.
    const int row = top.row + first;
    if (row < 0 || !isOnMap(top.column, row))
        return first;
    const int lastRow = std::min(mapMaxRow, kLargestMapIndex);
    const int end = first + canvas.wholeCellsDown(top.x, top.y + 2 * first, std::min(count - first, lastRow - row + 1));
    if (end == first)
        return first;
    const int index = hexIndex(top.column, row);
    const TerrainTile* tile = &terrainGrid[index];
    const std::int16_t* head = &hexUnitHead[index];
    platform::Pixel* cell = canvas.cellPixels(top.x, top.y + 2 * first);
    const std::ptrdiff_t stride = canvas.stride();
    const bool unitsShown = mapOptions.unitVisibility != 0;
    const bool weatherOver = canvas.weatherOverUnits;
    const std::uint64_t lastWordMask = canvas.lastWordMask;
    for (int j = first; j < end; ++j, ++tile, ++head, cell += 2 * stride) {
        prefetchPast(tile, kTileLookAhead * sizeof(TerrainTile));
        if (weatherOver && (tile->ownerAndWeather & (kHexHeavyPrecipitation | kHexLightPrecipitation)) != 0)
            return j;
        if (unitsShown && isUnitInTable(unitAt(*head)))
            return j;
        const GroundKey key = groundKey(*tile, lastWordMask);
        const CellCanvas::Ground* ground = canvas.findGround(key);
        if (ground == nullptr)
            return j;
        std::memcpy(cell, ground->pixels, 2 * sizeof(platform::Pixel));
        std::memcpy(cell + stride, ground->pixels + 2, 2 * sizeof(platform::Pixel));
    }
    return end;
}

void drawHexCell(CellCanvas& canvas, int column, int row, int x, int y)
{
    Cell cell(canvas, x, y);
    if (!isOnMap(column, row)) {
        misc(cell, kMiscOffMap);
        return;
    }
    const TerrainTile& tile = terrainGrid[hexIndex(column, row)];
    const GroundKey key = groundKey(tile, canvas.lastWordMask);
    if (!cell.takeGround(key)) {
        drawGround(cell, tile, canvas.weatherUnderUnits);
        cell.keepGround(key);
    }
    drawUnitCell(cell, column, row, tile);
    if (canvas.weatherOverUnits)
        drawWeather(cell, tile);
}

}  // namespace

void drawMicroviewHex(const Microview& view, int column, int row, int x, int y)
{
    platform::DrawContext* dc = microviewDc(view);
    if (dc == nullptr)
        return;
    CellCanvas canvas(*dc);
    drawHexCell(canvas, column, row, x, y);
}

void drawMicroviewCells(Microview& view, int firstColumn, int firstRow, int imageX, int imageY, int columns, int rows)
{
    Microview part = view;
    part.firstColumn = firstColumn;
    part.firstRow = firstRow;
    part.imageX = imageX;
    part.imageY = imageY;
    if (platform::DrawContext* dc = microviewDc(view)) {
        CellCanvas canvas(*dc);
        // Column by column, as the map keeps its hexes; down a column the row grows by one and
        // the cell by two pixels. The hexes the runs leave get the full drawing.
        for (int i = 0; i < columns; ++i) {
            const MicroviewCell top = microviewCell(part, i, 0);
            prefetchColumnTop(microviewCell(part, i + 1, 0));
            for (int j = drawKeptGroundRun(canvas, top, 0, rows); j < rows; j = drawKeptGroundRun(canvas, top, j + 1, rows))
                drawHexCell(canvas, top.column, top.row + j, top.x, top.y + 2 * j);
        }
    }
    drawMicroviewObjectiveSlots(view);
}

void drawMicroviewObjectiveSlots(Microview& view)
{
    if ((programState != kStateDeploymentEditor && programState != kStateMovePlanning) || selectedFormation == nullptr ||
        currentSide < 0 || currentSide > 1)
        return;
    const int track = forceVariables.currentTrack[currentSide];
    if (track < 0 || track >= kObjectiveTracks)
        return;
    platform::DrawContext* dc = microviewDc(view);
    if (dc == nullptr)
        return;
    DrawTargetScope target(dc);
    for (int k = 0; k < kObjectivesPerTrack; ++k) {
        const Objective& objective = selectedFormation->objectives[track][k];
        if (!microviewShowsHex(view, objective.column, objective.row))
            continue;
        const MicroviewCell cell = cellOfHex(view, objective.column, objective.row);
        const int x = std::min(cell.x, view.imageX + 2 * view.columns - 8);
        const int y = std::clamp(cell.y, view.imageY + 1, view.imageY + 2 * view.rows - 8);
        renderText(2, std::to_string(k + 1), x, y, ObjectiveFont);
    }
}

void drawMicroview(Microview& view)
{
    if (microviewHidden(view))
        return;
    platform::DrawContext* dcp = microviewDc(view);
    if (dcp == nullptr)
        return;
    platform::DrawContext& dc = *dcp;
    computeMicroviewExtent(view);
    drawBackdrop(dc, view.frameX, view.frameY, view.frameWidth, view.frameHeight);
    drawBackdrop(dc, view.imageX - 4, view.imageY - 4, 2 * view.columns + 8, 2 * view.rows + 8);
    drawScrollArrows(dc, view);
    drawMicroviewCells(view, view.firstColumn, view.firstRow, view.imageX, view.imageY, view.columns, view.rows);
    drawMicroviewCropCircles(view);
    drawMicroviewFrame(view);
}

void drawMicroviewFrame(Microview& view)
{
    if (microviewHidden(view)) {
        view.viewRectShown = 0;
        return;
    }
    const float scale = screenLayout.layoutScale;
    view.viewWidth = static_cast<int>(static_cast<float>(mapAreaRect.width) * 2.0f * scale /
                                      static_cast<float>(hexColumnSpacing())) + 2;
    view.viewHeight =
        static_cast<int>(static_cast<float>(mapAreaRect.height) * 2.0f * scale / static_cast<float>(hexRowHeight())) + 2;
    view.viewX = view.imageX + 2 * (mapScrollOrigin.column - view.firstColumn);
    view.viewY = view.imageY + 2 * (mapScrollOrigin.row - view.firstRow);
    view.viewRectShown = 1;
    if (screenLayout.frameworkPanelsOn != 0)
        return;  // the panel draws its rectangle from the record
    platform::DrawContext* dc = microviewDc(view);
    if (dc == nullptr || view.columns == 0 || view.rows == 0)
        return;
    const platform::Rect kept = keptArea(view);
    if (!captureSurface.isNull()) {
        platform::DrawContext capture(&captureSurface);
        platform::bitBlt(capture, 0, 0, kept.width(), kept.height(), *dc, kept.left, kept.top,
                         platform::RasterOp::SrcCopy);
    }
    ClipScope clip(*dc);
    dc->setClipRect(kept);
    dc->frameRect(platform::Rect::fromSize(view.viewX, view.viewY, view.viewWidth, view.viewHeight),
                  platform::solidBrush(platform::rgb(0, 0, 0)));
}

void eraseMicroviewViewRect(Microview& view)
{
    if (view.viewRectShown == 0)
        return;
    if (microviewHidden(view)) {
        view.viewRectShown = 0;
        return;
    }
    if (screenLayout.frameworkPanelsOn != 0)
        return;
    platform::DrawContext* dc = microviewDc(view);
    if (dc == nullptr || captureSurface.isNull())
        return;
    const platform::Rect kept = keptArea(view);
    ClipScope clip(*dc);
    dc->setClipRect(kept);
    platform::DrawContext capture(&captureSurface);
    platform::bitBlt(*dc, kept.left, kept.top, kept.width(), kept.height(), capture, 0, 0,
                     platform::RasterOp::SrcCopy);
}

void drawMicroviewCropCircles(Microview& view)
{
    const int mode = mapView.rangeRingMode;
    if (mode == 0 || !overlaysAllowed())
        return;
    const auto rings = [&view](const CUnitType* unit) {
        if (isUnitInTable(unit) && unitHasEquipment(unit) && (isAirUnit(unit) || unitAirDefenceRange(unit) > 0))
            drawMicroviewRangeRing(view, unit);
    };
    if (mode == 1) {
        rings(selectedUnit);
        return;
    }
    if (currentSide < 0 || currentSide > 1)
        return;
    for (int i = currentSide * kUnitsPerForce; i < (currentSide + 1) * kUnitsPerForce; ++i) {
        const CUnitType* unit = unitAt(i);
        if (isUnitInTable(unit) && isOnMap(unit->column, unit->row))
            rings(unit);
    }
}

void drawMicroviewRangeRing(Microview& view, const CUnitType* unit)
{
    platform::DrawContext* dc = microviewDc(view);
    if (dc == nullptr || !isUnitInTable(unit))
        return;
    const bool air = isAirUnit(unit);
    const int range = air ? unitFireRange(unit) : unitAirDefenceRange(unit);
    const platform::ColorRef colour = shellFileOptions.circleColors[air ? kRingColourAir : kRingColourAntiAircraft] &
                                      0xFFFFFFu;
    const MicroviewCell cell = cellOfHex(view, unit->column, unit->row);
    const int r = 2 * std::max(0, range);
    ClipScope clip(*dc);
    dc->setClipRect(imageArea(view));
    const platform::Pen pen = dc->selectPen(platform::solidPen(colour));
    const platform::Brush brush = dc->selectBrush(platform::nullBrush());
    dc->ellipse(platform::Rect{cell.x - r, cell.y - r, cell.x + r + 2, cell.y + r + 2});
    dc->selectBrush(brush);
    dc->selectPen(pen);
}

void drawAndPresentMicroview(Microview& view)
{
    drawMicroview(view);
    presentFrameBox(view);
}

void refreshMicroviewHex(Microview& view, int column, int row, bool noPresent)
{
    if (microviewShowsHex(view, column, row)) {
        const bool ready = screenLayout.screenLayoutReady != 0;
        if (ready)
            eraseMicroviewViewRects();
        const MicroviewCell cell = cellOfHex(view, column, row);
        drawMicroviewHex(view, column, row, cell.x, cell.y);
        if (!noPresent)
            presentRect(cell.x, cell.y, 2, 2, false);
        if (ready)
            redrawMicroviewViewRect();
        platform::postMessage(mainWindow, kMsgPresent);
        return;
    }
    if (!playersSideMoves())
        return;
    centerMicroview(view, column, row);
    drawMicroview(view);
    if (!noPresent)
        presentFrameBox(view);
}

void refreshMicroviewsHex(int column, int row, bool noPresent)
{
    for (Microview* view : shownMicroviews())
        refreshMicroviewHex(*view, column, row, noPresent);
}

void refreshMicroview()
{
    for (Microview* view : shownMicroviews()) {
        if (view == &classicMicroview) {
            layOutClassicMicroview();
            drawAndPresentMicroview(*view);
        } else {
            drawMicroview(*view);
            presentPanelMicroview();
        }
    }
}

void redrawMicroviewViewRect()
{
    if (screenLayout.screenLayoutReady == 0)
        return;
    for (Microview* view : shownMicroviews())
        drawMicroviewFrame(*view);
    platform::postMessage(mainWindow, kMsgPresent);
}

void eraseMicroviewViewRects()
{
    if (screenLayout.screenLayoutReady == 0)
        return;
    for (Microview* view : shownMicroviews())
        eraseMicroviewViewRect(*view);
    platform::postMessage(mainWindow, kMsgPresent);
}

void chooseMicroviewIcons()
{
    const int answer =
        playerPrompts().askChoice("MICROVIEW ICONS", "Show which|force using|red icons?", {forceName(0), forceName(1)});
    forceVariables.microUnitIcon[0] = answer == 2 ? 0 : 4;
    forceVariables.microUnitIcon[1] = answer == 2 ? 4 : 0;
    if (programState == kStatePlay || programState == kStateDeploymentEditor || programState == kStateReplay ||
        programState == kStateMovePlanning) {
        layOutClassicMicroview();
        drawAndPresentMicroview(classicMicroview);
    }
}
