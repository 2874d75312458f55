// Place names on the map: label fonts and boxes, the per-hex pieces, and the index by column.
#include "mapview/place_labels.h"
#include "mapview/view_hex_listing.h"

#include <algorithm>
#include <cstdlib>
#include <array>
#include <cstring>
#include <optional>
#include <tuple>
#include <vector>

#include "fonts/font_table.h"
#include "graphics/bitmap_drawing.h"
#include "graphics/clip_scope.h"
#include "graphics/hex_shape.h"
#include "graphics/map_geometry.h"
#include "graphics/screen_buffers.h"
#include "graphics/screen_layout.h"
#include "graphics/screen_text.h"
#include "graphics/standard_bitmaps.h"
#include "graphics/view_metrics.h"
#include "model/hex_map.h"
#include "model/hex_texts.h"
#include "model/scenario_state.h"
#include "platform/region.h"

namespace {

constexpr int kFullHeight = 0;  // place-name fonts have a size of their own per view
constexpr int kNoColumn = 999;

// The nine fonts by family (ordinary, small, huge) and code (none, 1, 2, 3).
GameFont* const kPlaceFonts[3][4] = {
    {&PlaceNameFont, &PlaceNameFont1, &PlaceNameFont2, &PlaceNameFont3},
    {&SmallPlaceNameFont, &SmallPlaceNameFont1, &SmallPlaceNameFont2, &SmallPlaceNameFont3},
    {&HugePlaceNameFont, &HugePlaceNameFont1, &HugePlaceNameFont2, &HugePlaceNameFont3},
};

UberBitmap* const kPlaceSymbols[10] = {&mapOptional0Bitmap, &mapOptional1Bitmap, &mapOptional2Bitmap,
                                       &mapOptional3Bitmap, &mapOptional4Bitmap, &mapOptional5Bitmap,
                                       &mapOptional6Bitmap, &mapOptional7Bitmap, &mapOptional8Bitmap,
                                       &mapOptional9Bitmap};

bool isTinyView(int viewMode) { return viewMode == 4 || viewMode == 6; }

bool placeIsSet(const PlaceRecord& place) { return place.column != kNoColumn && !placeName(place).empty(); }

// The symbol numbers of a name's markup: a leading font code is passed over, then every symbol
// code in turn.
std::vector<int> placeSymbols(std::string_view name)
{
    std::vector<int> symbols;
    bool isSymbol = false;
    int number = -1;
    std::size_t length = parsePlaceNameCode(name, isSymbol, number);
    if (length != 0 && !isSymbol) {
        name.remove_prefix(length);
        length = parsePlaceNameCode(name, isSymbol, number);
    }
    while (length != 0 && isSymbol) {
        symbols.push_back(number);
        name.remove_prefix(length);
        length = parsePlaceNameCode(name, isSymbol, number);
    }
    return symbols;
}

// ---- The index ----
//
// A label can only reach a hex within a few columns and rows of its place, so the hexes of a
// pass look at the places of the nearby columns instead of all 4000 slots. The index keeps a copy
// of the place table, the view and the font settings it was built for, and is rebuilt once a pass
// finds any of them changed (a load, an editor change, an undo, a view switch, the fonts editor).

struct FontKey {
    std::string face;
    int height = 0;
    int weight = 0;
    bool italic = false;
    int spacing = 0;
    int heightOverride = 0;
    int widthOverride = 0;
    bool windowsFont = true;
    double lineHeight = 0;
    friend bool operator==(const FontKey&, const FontKey&) = default;
};

std::vector<FontKey> placeFontKeys()
{
    std::vector<FontKey> keys;
    for (const auto& family : kPlaceFonts)
        for (const GameFont* f : family)
            keys.push_back({f->logFont.face, f->logFont.height, f->logFont.weight, f->logFont.italic, f->Spacing,
                            f->HeightOverride, f->WidthOverride, f->isWindowsFont(), f->lineHeight});
    return keys;
}

struct PlaceIndex {
    bool built = false;
    unsigned pass = 0;
    int viewMode = -1;
    std::vector<PlaceRecord> places;
    std::vector<FontKey> fonts;
    std::array<std::vector<short>, kMapSize> byColumn;  // place indexes, rising
    int maxWidth = 0;
    int maxHeight = 0;
};

PlaceIndex placeIndex;
bool placeIndexEnabled = true;

bool sameAsIndexed(int viewMode)
{
    return placeIndex.built && placeIndex.viewMode == viewMode &&
           std::memcmp(placeIndex.places.data(), placeNames, sizeof placeNames) == 0 &&
           placeIndex.fonts == placeFontKeys();
}

void rebuildPlaceIndex(int viewMode)
{
    PlaceIndex& index = placeIndex;
    index.places.assign(std::begin(placeNames), std::end(placeNames));
    index.fonts = placeFontKeys();
    index.viewMode = viewMode;
    index.maxWidth = 0;
    index.maxHeight = 0;
    for (auto& column : index.byColumn)
        column.clear();
    for (int i = 0; i < kPlaceCount; ++i) {
        const PlaceRecord& place = placeNames[i];
        // Only places on the map have a label (placeLabelBox); the grid's columns hold every one
        // that can be on it, whatever the map's size at the time.
        if (!placeIsSet(place) || place.column < 0 || place.column >= kMapSize)
            continue;
        index.byColumn[place.column].push_back(static_cast<short>(i));
        const platform::Size size =
            measureText(skipTextCodes(placeName(place)), placeNameFont(i, viewMode), kFullHeight);
        index.maxWidth = std::max(index.maxWidth, size.width);
        index.maxHeight = std::max(index.maxHeight, size.height);
    }
    index.built = true;
}

// The index brought up to date: checked once per map drawing pass, and at every call outside one.
const PlaceIndex& currentPlaceIndex(int viewMode)
{
    const bool checkedThisPass = mapDrawNesting > 0 && placeIndex.pass == mapDrawPassSerial &&
                                 placeIndex.built && placeIndex.viewMode == viewMode;
    if (!checkedThisPass) {
        if (!sameAsIndexed(viewMode))
            rebuildPlaceIndex(viewMode);
        placeIndex.pass = mapDrawPassSerial;
    }
    return placeIndex;
}

// The places whose label may reach the hex, in slot order (the order labels are drawn in).
void nearbyPlaces(int column, int row, int viewMode, std::vector<int>& out)
{
    out.clear();
    const PlaceIndex& index = currentPlaceIndex(viewMode);
    const ViewMetrics& m = viewMetrics(viewMode);
    // A label w wide is centred on its hex; it reaches a box when the columns lie less than
    // (w + box) / 2 apart, rows likewise with the label at three quarters of the hex height.
    const int columnReach = (index.maxWidth + m.boxWidth) / (2 * m.columnSpacing) + 2;
    const int rowReach = (index.maxHeight + 2 * m.boxHeight) / (2 * m.rowHeight) + 3;
    const int first = std::max(0, column - columnReach);
    const int last = std::min(kMapSize - 1, column + columnReach);
    for (int c = first; c <= last; ++c)
        for (const short i : index.byColumn[c])
            if (std::abs(placeNames[i].row - row) <= rowReach)
                out.push_back(i);
    std::sort(out.begin(), out.end());
}

// The pixels of a view's box that belong to its hex, as a region at the box's origin. Terrain
// pictures cover exactly these, and neighbouring hexes share none of them.
const platform::Region& hexPixelRegion(int viewMode)
{
    static std::array<std::optional<platform::Region>, viewModeCount> regions;
    std::optional<platform::Region>& region = regions[viewMetrics(viewMode).mode];
    if (!region) {
        const HexShape shape = hexShapeFor(viewMode);
        platform::Region r;
        for (int y = 0; y < shape.boxHeight; ++y) {
            int x = 0;
            while (x < shape.boxWidth) {
                if (!hexOwnsPixel(shape, x, y)) {
                    ++x;
                    continue;
                }
                const int start = x;
                while (x < shape.boxWidth && hexOwnsPixel(shape, x, y))
                    ++x;
                r = r.united(platform::Region(platform::Rect{start, y, x, y + 1}));
            }
        }
        region = std::move(r);
    }
    return *region;
}

bool rectsOverlap(const platform::Rect& a, const platform::Rect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace

void drawPlaceNameSymbols(platform::DrawContext& dc, std::string_view name, int x, int y)
{
    for (const int number : placeSymbols(name)) {
        const UberBitmap& symbol = *kPlaceSymbols[number >= 1 && number <= 9 ? number : 0];
        drawStandardBitmap(dc, x, y, symbol.width(), symbol.height(), symbol, 0, 0, false, kSizeKindPlain);
    }
}

GameFont& placeNameFont(int place, int viewMode)
{
    if (place < 0 || place >= kPlaceCount)
        return PlaceNameFont;
    bool isSymbol = false;
    int number = -1;
    parsePlaceNameCode(placeName(placeNames[place]), isSymbol, number);
    if (isSymbol)
        return PlaceNameFont;
    const int family = viewMode == 1 ? 1 : viewMode == 5 ? 2 : 0;
    return *kPlaceFonts[family][number >= 1 && number <= 3 ? number : 0];
}

PlaceLabelBox placeLabelBox(int place, int viewMode)
{
    PlaceLabelBox box;
    if (place < 0 || place >= kPlaceCount || !placeIsSet(placeNames[place]))
        return box;
    const PlaceRecord& record = placeNames[place];
    // A place off the map (a hostile file, or a map made smaller) has nowhere to be shown.
    if (!isOnMap(record.column, record.row))
        return box;
    box.font = &placeNameFont(place, viewMode);
    box.text = std::string(skipTextCodes(placeName(record)));
    const std::vector<int> symbols = placeSymbols(placeName(record));
    box.symbol = symbols.empty() ? -1 : symbols.front();

    const ViewMetrics& m = viewMetrics(viewMode);
    const MapHex origin = mapScrollOrigin;
    // The columns and rows the view shows, widened by half the label: first for a label of
    // about one hex, so places far away are never measured, then for the label itself.
    auto visible = [&](int width) {
        const int half = (width + m.columnSpacing) / 2 / m.columnSpacing;
        return record.column >= origin.column - half &&
               record.column <= origin.column + mapBufferRect.width / m.columnSpacing + 2 * half + 2 &&
               record.row >= origin.row - 1 && record.row <= origin.row + mapBufferRect.height / m.rowHeight + 3;
    };
    if (!visible(20))
        return box;
    const platform::Size size = measureText(box.text, *box.font, kFullHeight);
    if (!visible(size.width))
        return box;
    // Centred on the hex across, at three quarters of its height down.
    const LayoutPoint at = hexToScreen(record.column, record.row);
    box.width = size.width;
    box.height = size.height;
    box.x = at.x + m.boxWidth / 2 - size.width / 2;
    box.y = at.y + 3 * m.rowHeight / 4 - size.height / 2;
    return box;
}

void drawPlaceLabel(int column, int row, int x, int y, int viewMode, int placeNamesOption)
{
    if (isTinyView(viewMode))
        return;
    platform::DrawContext* dc = currentDrawContext();
    if (dc == nullptr)
        return;
    const ViewMetrics& m = viewMetrics(viewMode);
    const platform::Rect reach{x - 1, y - 1, x + m.boxWidth - 1, y + m.boxHeight - 1};
    const platform::Rect buffer = platform::Rect::fromSize(mapBufferRect.x, mapBufferRect.y, mapBufferRect.width,
                                                           mapBufferRect.height);
    ClipScope clip(*dc);
    const platform::Region& callerClip = clip.callerClip();

    static std::vector<int> candidates;
    if (placeIndexEnabled) {
        nearbyPlaces(column, row, viewMode, candidates);
    } else {
        candidates.resize(kPlaceCount);
        for (int i = 0; i < kPlaceCount; ++i)
            candidates[i] = i;
    }
    for (const int place : candidates) {
        const PlaceLabelBox box = placeLabelBox(place, viewMode);
        if (!box.visible() || !rectsOverlap(platform::Rect::fromSize(box.x, box.y, box.width, box.height), reach))
            continue;
        const PlaceRecord& record = placeNames[place];
        const bool ownHex = record.column == column && record.row == row;
        if (placeNamesOption == 3) {
            if (ownHex)
                drawPlaceNameSymbols(*dc, placeName(record), x + m.boxWidth / 4 - 4, y + 3 * m.boxHeight / 4);
            renderText(2, box.text, box.x, box.y, *box.font, kFullHeight);
            continue;
        }
        // Each hex draws the piece of the label over its own pixels, so redrawing any one hex puts
        // its piece back. Clipped to the hex rather than its box: where boxes overlap, text
        // blended twice would darken its edges and change again at every redraw. The caller's
        // clip still holds.
        const platform::Region piece =
            callerClip.intersected(hexPixelRegion(viewMode).translated(x, y)).intersected(buffer);
        if (piece.isEmpty())
            continue;
        dc->setClipRegion(piece);
        if (ownHex)
            drawPlaceNameSymbols(*dc, placeName(record), piece.boundingRect().left + m.boxWidth / 4 - 3,
                             y + 3 * m.boxHeight / 4);
        renderText(6, box.text, box.x, box.y, *box.font, kFullHeight);
    }
}

void listPlaceLabelHexes(ViewHexListing& listing, int viewMode, int placeNamesOption)
{
    if (placeNamesOption != 0 && !isTinyView(viewMode))
        listing.markAll();
}

void invalidatePlaceIndex()
{
    placeIndex.built = false;
}

void setPlaceIndexEnabled(bool on)
{
    placeIndexEnabled = on;
}
