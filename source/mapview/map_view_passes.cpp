// Whole-view passes over the map and the one-step scroll that reuses the picture already drawn.
#include "graphics/bitmap_drawing.h"
#include "mapview/map_hexes.h"
#include "mapview/map_layer_calls.h"
#include "mapview/map_markers.h"
#include "mapview/map_redraws.h"
#include "mapview/microview_drawing.h"
#include "graphics/presentation.h"
#include "graphics/screen_buffers.h"
#include "mapview/terrain_tiles.h"
#include "mapview/unit_layer.h"
#include "mapview/view_hex_listing.h"
#include "model/program_state.h"
#include "model/hex_map.h"
#include "model/unit_table.h"
#include "platform/blits.h"
#include "platform/draw_context.h"
#include "platform/region.h"

#include <algorithm>
#include <optional>

int drawMapViewNesting = 0;

namespace {

bool aboveGroundListingEnabled = true;

constexpr int odd(int v) { return v & 1; }

// One level of view passes. The outermost saves both overlay modes and zeroes them, so nested
// passes draw no overlays; it puts them back when it ends, however it ends.
class ViewPassLevel {
public:
    ViewPassLevel()
    {
        if (drawMapViewNesting++ == 0) {
            saved_ = mapView;
            mapView.formationLineMode = 0;
            mapView.rangeRingMode = 0;
        }
    }
    ~ViewPassLevel()
    {
        if (--drawMapViewNesting == 0) {
            mapView.formationLineMode = saved_.formationLineMode;
            mapView.rangeRingMode = saved_.rangeRingMode;
        }
    }
    ViewPassLevel(const ViewPassLevel&) = delete;
    ViewPassLevel& operator=(const ViewPassLevel&) = delete;

private:
    MapViewOverlays saved_;
};

// What shows where no hex picture covers the view (between the cells of pictures that leave
// gaps): cleared first, so a pass never leaves an earlier picture showing through.
constexpr platform::ColorRef kMapGround = platform::rgb(0, 0, 0);

platform::Rect bufferRect()
{
    return platform::Rect::fromSize(mapBufferRect.x, mapBufferRect.y, mapBufferRect.width, mapBufferRect.height);
}

// Visits the view positions in their fixed order: columns left to right, each top to bottom.
// Down a column every position lies one row height below the last.
template <typename Visit>
void forEachViewPosition(Visit&& visit)
{
    const int H = hexRowHeight();
    const int columns = mapBufferRect.width / hexColumnSpacing() + 1;
    const int rows = mapBufferRect.height / H + 2;
    const int oc = mapScrollOrigin.column;
    for (int i = 0; i <= columns; ++i) {
        const int column = oc + i;
        const int first = mapScrollOrigin.row - (odd(i) & odd(oc));
        LayoutPoint p = hexToScreen(column, first);
        for (int j = 0; j <= rows; ++j, p.y += H)
            visit(column, first + j, p);
    }
}

// The hexes the view's positions lie in: every column visited, from a row above the origin's
// (the odd columns start half a row higher) to the last row visited.
ViewHexListing viewPositionsListing()
{
    const int columns = mapBufferRect.width / hexColumnSpacing() + 1;
    const int rows = mapBufferRect.height / hexRowHeight() + 2;
    return ViewHexListing(mapScrollOrigin.column, mapScrollOrigin.row - 1, columns + 1, rows + 2);
}

ViewHexListing aboveGroundListing()
{
    ViewHexListing listing = viewPositionsListing();
    if (aboveGroundListingEnabled)
        listHexesAboveGround(listing);
    else
        listing.markAll();
    return listing;
}

// The possession listing of a pass: every position it visits and the neighbours around them.
PossessionHexesScope viewPossessionHexes()
{
    const int columns = mapBufferRect.width / hexColumnSpacing() + 2;
    const int rows = mapBufferRect.height / hexRowHeight() + 3;
    return PossessionHexesScope(mapScrollOrigin.column - 1, mapScrollOrigin.row - 2, columns + 2, rows + 3);
}

// Whether a position's box shows in the map buffer.
struct PositionVisible {
    int left, right, top, bottom;  // the box's top left lies within these, inclusive

    static PositionVisible now()
    {
        const int x = mapBufferRect.x, y = mapBufferRect.y;
        return {x - mapPixelOffset.x, x + mapBufferRect.width - 1, y - hexRowHeight() / 2 - mapPixelOffset.y,
                y + mapBufferRect.height - 1};
    }
    bool operator()(LayoutPoint p) const { return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom; }
};

void drawPosition(int kind, int column, int row, LayoutPoint p)
{
    if (!redrawKindAccepts(kind, column, row))
        return;
    if (kind == kRedrawUnitLayerOnly)
        drawUnitLayer(column, row, p.x, p.y);
    else
        drawMapHexes(column, row, p.x, p.y, false, false);
}

// The ground of every position picked, then what lies over the ground of each, in the pass
// order: units and marks are never covered by a neighbour's ground.
// With a listing, only the positions it holds are drawn over the ground: the others draw nothing.
template <typename Pick>
void drawPositions(platform::DrawContext& dc, Pick&& pick, bool ground, const ViewHexListing* listing = nullptr)
{
    if (ground)
        forEachViewPosition([&](int column, int row, LayoutPoint p) {
            if (pick(p))
                drawHexGround(dc, column, row, p.x, p.y);
        });
    forEachViewPosition([&](int column, int row, LayoutPoint p) {
        if ((listing == nullptr || listing->has(column, row)) && pick(p))
            drawHexAboveGround(column, row, p.x, p.y);
    });
}

// The figures of every unit hex picked, over all the terrain, inside the given clip.
template <typename Pick>
void drawFigurePass(platform::DrawContext& dc, const platform::Region& clip, Pick&& pick)
{
    dc.setClipRegion(clip);
    forEachViewPosition([&](int column, int row, LayoutPoint p) {
        if (pick(p))
            drawPosition(kRedrawUnitLayerOnly, column, row, p);
    });
}

struct ScrollMove {
    int sx, sy, dx, dy;  // source and destination, relative to the map buffer's top left
    int cutWidth, cutHeight;  // how much narrower and lower the kept picture is than the view
    int columnStep;
    int rowStepWhenOdd;   // row change when the new origin column is odd
    int rowStepWhenEven;  // row change when it is even
    int rowStep;          // row change in any case
};

std::optional<ScrollMove> scrollMove(int direction)
{
    const int C = hexColumnSpacing(), H = hexRowHeight();
    switch (direction) {
    case 0: return ScrollMove{0, 0, 0, H, 0, H, 0, 0, 0, -1};
    case 1: return ScrollMove{C, 0, 0, H / 2, C, H / 2, 1, -1, 0, 0};
    case 2: return ScrollMove{2 * C, 0, 0, 0, 2 * C, 0, 2, 0, 0, 0};
    case 3: return ScrollMove{C, H / 2, 0, 0, C, H / 2, 1, 0, 1, 0};
    case 4: return ScrollMove{0, H, 0, 0, 0, H, 0, 0, 0, 1};
    case 5: return ScrollMove{0, H / 2, C, 0, C, H / 2, -1, 0, 1, 0};
    case 6: return ScrollMove{0, 0, 2 * C, 0, 2 * C, 0, -2, 0, 0, 0};
    case 7: return ScrollMove{0, 0, C, H / 2, C, H / 2, -1, -1, 0, 0};
    default: return std::nullopt;
    }
}

// What the moved picture does not cover, plus the edge bands the floating panels lie over.
platform::Region uncoveredRegion(const ScrollMove& move, const platform::Rect& view)
{
    const platform::Rect kept = platform::Rect::fromSize(view.left + move.dx, view.top + move.dy,
                                                         view.width() - move.cutWidth,
                                                         view.height() - move.cutHeight);
    platform::Region uncovered;
    for (const platform::Rect& band :
         {platform::Rect{view.left, view.top, view.right, kept.top},
          platform::Rect{view.left, kept.bottom, view.right, view.bottom},
          platform::Rect{view.left, view.top, kept.left, view.bottom},
          platform::Rect{kept.right, view.top, view.right, view.bottom}})
        if (band.width() > 0 && band.height() > 0)
            uncovered = uncovered.united(platform::Region(band));
    if (screenLayout.frameworkPanelsOn != 0) {
        const int C = hexColumnSpacing(), H = hexRowHeight();
        for (const platform::Rect& band : {platform::Rect{view.left, view.top, view.right, view.top + H},
                                           platform::Rect{view.left, view.bottom - H, view.right, view.bottom},
                                           platform::Rect{view.left, view.top, view.left + C, view.bottom},
                                           platform::Rect{view.right - C, view.top, view.right, view.bottom}})
            uncovered = uncovered.united(platform::Region(band));
    }
    return uncovered.intersected(view);
}

// Whether a hex's reach (hexDrawingReach) meets the rectangle.
bool reachMeets(const platform::Rect& reach, const platform::Rect& bounds)
{
    return reach.left < bounds.right && reach.right > bounds.left && reach.top < bounds.bottom &&
           reach.bottom > bounds.top;
}

// What a full pass draws, drawn again inside a region of the map buffer alone: the ground, then
// what lies over the ground of every position whose drawing may reach into the region, in the
// pass order, the 3d figures over all. Inside the region the pixels are the full pass's.
void redrawRegion(platform::DrawContext& dc, const platform::Region& region)
{
    const platform::Region inside = region.intersected(bufferRect());
    if (inside.isEmpty())
        return;
    ViewPassLevel level;
    SupplyPointHexesScope supplyPoints;
    dc.setClipRegion(inside);
    const std::vector<platform::Rect> parts = inside.rects();
    // Every position's reach is the same rectangle moved with it: measured once, not per part.
    const platform::Rect reachAtOrigin = hexDrawingReach(LayoutPoint{0, 0});
    const auto reaches = [&parts, &reachAtOrigin, visible = PositionVisible::now()](LayoutPoint p) {
        const platform::Rect reach = reachAtOrigin.translated(p.x, p.y);
        return visible(p) && std::any_of(parts.begin(), parts.end(),
                                         [&reach](const platform::Rect& part) { return reachMeets(reach, part); });
    };
    if (terrainTilesOn()) {
        for (const platform::Rect& part : parts)
            drawGroundFromTiles(dc, part);
    } else {
        for (const platform::Rect& part : parts)
            dc.fillRect(part, kMapGround);
    }
    drawPositions(dc, reaches, !terrainTilesOn());
    if (isView3d(mapViewMode()))
        drawFigurePass(dc, inside, reaches);
    dc.clearClip();
}

void mapViewMoveBegins()
{
    if (screenLayout.screenLayoutReady != 0)
        eraseMicroviewViewRects();
}

void mapViewMoveEnds()
{
    if (screenLayout.screenLayoutReady != 0)
        redrawMicroviewViewRect();
}

}  // namespace

void setAboveGroundListingEnabled(bool on) { aboveGroundListingEnabled = on; }

platform::Rect hexDrawingReach(LayoutPoint box)
{
    const int reach = std::max(counterBoxWidth(), counterBoxHeight()) + 4;
    return platform::Rect{box.x - reach, box.y - reach, box.x + hexBoxWidth() + reach, box.y + hexBoxHeight() + reach};
}

bool redrawKindAccepts(int kind, int column, int row)
{
    switch (kind) {
    case kRedrawUnitHexes:
    case kRedrawSideToMoveUnitHexes:
    case kRedrawAirfieldHexes:
    case kRedrawPortHexes:
    case kRedrawObjectiveHexes:
    case kRedrawUnitLayerOnly:
        break;
    default:
        return true;
    }
    if (!isOnMap(column, row))
        return false;
    const TerrainTile& tile = terrainGrid[hexIndex(column, row)];
    const bool playable = (tile.conditionFlags & kHexNonPlayable) == 0;
    switch (kind) {
    case kRedrawUnitHexes:
    case kRedrawUnitLayerOnly:
        return isUnitInTable(hexOccupant(makeHexStackRef(column, row)));
    case kRedrawSideToMoveUnitHexes: {
        const CUnitType* top = hexOccupant(makeHexStackRef(column, row));
        return isUnitInTable(top) && unitForce(top) == currentSide;
    }
    case kRedrawAirfieldHexes: return playable && (tile.conditionFlags & kHexAirfield) != 0;
    case kRedrawPortHexes: return playable && (tile.conditionFlags & kHexAnchorage) != 0;
    default: return tile.objectiveValue != 0;
    }
}

void drawMapView(int kind)
{
    MapDrawPass pass;
    SupplyPointHexesScope supplyPoints;
    const PossessionHexesScope possession = viewPossessionHexes();
    platform::DrawContext* dc = currentDrawContext();
    if (mapDrawNesting == 0 || dc == nullptr)
        return;
    {
        ViewPassLevel level;
        dc->setClipRect(bufferRect());
        const PositionVisible visible = PositionVisible::now();
        if (redrawKindAccepts(kind, -1, -1)) {  // the kinds that draw every position
            // Listed after the ground, which has just read the same records.
            if (terrainTilesOn()) {
                drawGroundFromTiles(*dc);
                const ViewHexListing listing = aboveGroundListing();
                drawPositions(*dc, visible, false, &listing);
            } else {
                dc->fillRect(bufferRect(), kMapGround);
                const ViewHexListing listing = aboveGroundListing();
                drawPositions(*dc, visible, true, &listing);
            }
        } else {
            forEachViewPosition([kind, &visible](int column, int row, LayoutPoint p) {
                if (visible(p))
                    drawPosition(kind, column, row, p);
            });
        }
        // The figures of the 3d views go over all the terrain, so they overlap their neighbours.
        if (isView3d(mapViewMode()) && kind != kRedrawUnitLayerOnly)
            drawFigurePass(*dc, platform::Region(bufferRect()), visible);
        dc->clearClip();
    }
    drawViewOverlays();
}

void scrollMapOneStep(int direction)
{
    mapViewMoveBegins();
    {
        MapDrawPass pass;
        platform::DrawContext* dc = currentDrawContext();
        const std::optional<ScrollMove> move = scrollMove(direction);
        if (mapDrawNesting == 0 || dc == nullptr) {
            if (move)
                mapScrollOrigin.column += move->columnStep;
            return;
        }
        if (!move && screenLayout.frameworkPanelsOn == 0)
            return;
        const ScrollMove m = move.value_or(ScrollMove{0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        const platform::Rect view = bufferRect();
        // The whole kept picture moves in one copy; what it leaves uncovered is painted again, and
        // only there, so the result is the picture a full pass would draw.
        bitBlt(*dc, view.left + m.dx, view.top + m.dy, view.width() - m.cutWidth, view.height() - m.cutHeight, *dc,
               view.left + m.sx, view.top + m.sy, platform::RasterOp::SrcCopy);
        mapScrollOrigin.column += m.columnStep;
        mapScrollOrigin.row += m.rowStep + (odd(mapScrollOrigin.column) ? m.rowStepWhenOdd : m.rowStepWhenEven);

        const PossessionHexesScope possession = viewPossessionHexes();
        redrawRegion(*dc, uncoveredRegion(m, view));
        drawViewOverlays();
    }
    mapViewMoveEnds();
}

void drawMapViewArea(const platform::Rect& area) { drawMapViewRegion(platform::Region(area)); }

void drawMapViewRegion(const platform::Region& region)
{
    MapDrawPass pass;
    platform::DrawContext* dc = currentDrawContext();
    if (mapDrawNesting == 0 || dc == nullptr)
        return;
    redrawRegion(*dc, region);
    drawViewOverlays();
}
