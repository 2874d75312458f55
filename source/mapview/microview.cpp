// The mini-map's record and geometry: what it shows, where each cell lies, scrolling by two
// columns or rows, centring, and which band or cell a point falls on.
#include "mapview/microview.h"

#include "graphics/screen_buffers.h"
#include "model/hex_map.h"
#include "model/program_state.h"
#include "mapview/classic_info_box.h"
#include "platform/virtual_keys.h"

#include <algorithm>

// Turns a mini-map record into positions and back. The frame gives the extent and image origin,
// the first column and row choose the part of the map, and microviewCell combines both into hexes
// and pixels; the hit tests run that mapping in reverse. Extent must therefore be computed before
// cells are placed or points tested. Nothing here draws: centring and scrolling only change the
// record, so the caller redraws. The classic record and the panel link are shared by the functions
// that address both mini-maps.
Microview classicMicroview;

namespace {

// Holds a bare pointer to the panel's record, so that record must outlive the link; setting a
// default link detaches the panel.
PanelMicroviewLink panelLink;

// Holds for negative odd numbers too: a hex left of the shown part gives microviewCell a negative
// i.
bool odd(int n) { return (n & 1) != 0; }

// Hexes the frame could show across and down: two pixels each, less the two bands.
int fitColumns(const Microview& view) { return (view.frameWidth - 2 * kMicroBand) / 2; }
int fitRows(const Microview& view) { return (view.frameHeight - 2 * kMicroBand) / 2; }

// For a frame at 10 of size 128 showing 30 hexes, the origin is 10 + (128 - 60) / 2 = 44. With
// nothing shown it is the frame's middle.
int centredOrigin(int frame, int frameSize, int shown)
{
    return std::max(frame + kMicroBand, std::min(frame + frameSize / 2, frame + (frameSize - 2 * shown) / 2));
}

// The first column (row) that puts `centre` in the middle, kept so the last one stays in view.
int centredFirst(int centre, int fit, int largest)
{
    // With largest 100 and fit 40 the last start is 60, so centre 90 gives 60 rather than 70, and
    // centre 5 gives 0. A map that fits starts at 0.
    int last = largest - fit;
    if (last < 1)
        last = 0;
    return std::max(0, std::min(last, centre - fit / 2));
}

bool frameHolds(const Microview& view, int x, int y)
{
    return platform::Rect::fromSize(view.frameX, view.frameY, view.frameWidth, view.frameHeight).contains({x, y});
}

bool imageHolds(const Microview& view, int x, int y)
{
    return platform::Rect::fromSize(view.imageX, view.imageY, 2 * view.columns, 2 * view.rows).contains({x, y});
}

}  // namespace

void setPanelMicroview(PanelMicroviewLink link) { panelLink = std::move(link); }

Microview* shownPanelMicroview()
{
    // The callback is tested before the call because calling an empty std::function throws.
    if (panelLink.record == nullptr || !panelLink.shown || !panelLink.shown())
        return nullptr;
    return panelLink.record;
}

void presentPanelMicroview()
{
    if (panelLink.present)
        panelLink.present();
}

std::vector<Microview*> shownMicroviews()
{
    // The panel comes first. The list is empty when the framework panels are on but the panel is
    // not shown.
    std::vector<Microview*> views;
    if (Microview* panel = shownPanelMicroview())
        views.push_back(panel);
    if (screenLayout.frameworkPanelsOn == 0)
        views.push_back(&classicMicroview);
    return views;
}

DrawContext* microviewDc(const Microview& view)
{
    // Read through the variable each time, so a replaced context is picked up. If the variable
    // holds null the result is null, with no fallback to the drawing buffer.
    if (view.targetDc != nullptr)
        return *view.targetDc;
    return screenBuffersExist() ? drawingBufferDc() : nullptr;
}

void layOutClassicMicroview()
{
    const LayoutRect& frame = microviewRect.rect;
    classicMicroview.frameX = frame.x;
    classicMicroview.frameY = frame.y;
    classicMicroview.frameWidth = frame.width;
    classicMicroview.frameHeight = frame.height;
    computeMicroviewExtent(classicMicroview);
}

void computeMicroviewExtent(Microview& view)
{
    // Zero is the floor because a frame smaller than its two bands gives a negative fit. The
    // origins below need these counts.
    view.columns = std::max(0, std::min(static_cast<int>(mapMaxColumn), fitColumns(view)));
    view.rows = std::max(0, std::min(static_cast<int>(mapMaxRow), fitRows(view)));
    view.imageX = centredOrigin(view.frameX, view.frameWidth, view.columns);
    view.imageY = centredOrigin(view.frameY, view.frameHeight, view.rows);
}

MicroviewCell microviewCell(const Microview& view, int i, int j)
{
    // Odd columns stand half a hex higher; with an odd first column the image starts on an odd
    // column, so the even ones (every odd i) reach a row further up.
    const int a = odd(i) && odd(view.firstColumn) ? 1 : 0;
    const int p = odd(i) ? 0 : 1;
    const int b = odd(view.firstColumn) ? 1 : 0;
    // With first column 3 and first row 10, cell (0, 0) is hex 3, 10 at imageY - 1, and cell (1,
    // 0) is hex 4, 9 at imageY - 2. With first row 0 that second cell has row -1, so callers must
    // check for the map.
    return {view.firstColumn + i, view.firstRow + j - a, view.imageX + 2 * i, view.imageY + 2 * j + p - 2 * b};
}

bool microviewShowsHex(const Microview& view, int column, int row)
{
    const int i = column - view.firstColumn;
    if (i < 0 || i >= view.columns)
        return false;
    // The same shift as in microviewCell, undone here; the two must change together or hexes at
    // the top and bottom edges are misjudged.
    const int a = odd(i) && odd(view.firstColumn) ? 1 : 0;
    const int j = row - view.firstRow + a;
    return j >= 0 && j < view.rows;
}

void centerMicroview(Microview& view, int column, int row)
{
    view.firstColumn = centredFirst(column, fitColumns(view), mapMaxColumn);
    view.firstRow = centredFirst(row, fitRows(view), mapMaxRow);
}

void centerMicroviewsOn(int column, int row)
{
    if (Microview* panel = shownPanelMicroview()) {
        centerMicroview(*panel, column, row);
        if (panelLink.flagRedraw)
            panelLink.flagRedraw();
    }
    if (screenLayout.frameworkPanelsOn == 0)
        centerMicroview(classicMicroview, column, row);
}

MapHex microviewCentreHex()
{
    const Microview* view = &classicMicroview;
    // Unlike shownPanelMicroview, this uses the panel's record even while the panel is hidden.
    if (screenLayout.frameworkPanelsOn != 0 && panelLink.record != nullptr)
        view = panelLink.record;
    return {fitColumns(*view) / 2 + view->firstColumn, fitRows(*view) / 2 + view->firstRow};
}

bool canScrollMicroview(const Microview& view, int direction)
{
    switch (direction) {
    case kMicroNorth: return view.firstRow > 0;
    case kMicroEast: return view.firstColumn < mapMaxColumn - fitColumns(view);
    case kMicroSouth: return view.firstRow < mapMaxRow - fitRows(view);
    case kMicroWest: return view.firstColumn > 0;
    default: return false;
    }
}

void scrollMicroviewStep(Microview& view, int direction)
{
    if (!canScrollMicroview(view, direction))
        return;
    // Steps of two keep the first column's parity, and with it the stagger of the cells; only the
    // clamp from -1 to 0 changes it.
    switch (direction) {
    case kMicroNorth: view.firstRow -= 2; break;
    case kMicroEast: view.firstColumn += 2; break;
    case kMicroSouth: view.firstRow += 2; break;
    case kMicroWest: view.firstColumn -= 2; break;
    default: break;
    }
    // A step of two from the first row or column but one stops at the edge, never one before the map.
    view.firstColumn = std::max(0, view.firstColumn);
    view.firstRow = std::max(0, view.firstRow);
}

int microviewHitTest(const Microview& view, int key, int x, int y)
{
    const auto ifScrolls = [&view](int direction) { return canScrollMicroview(view, direction) ? direction : kMicroNone; };
    switch (key) {
    case 0: break;
    case platform::VK_UP: return ifScrolls(kMicroNorth);
    case platform::VK_RIGHT: return ifScrolls(kMicroEast);
    case platform::VK_DOWN: return ifScrolls(kMicroSouth);
    case platform::VK_LEFT: return ifScrolls(kMicroWest);
    default: return kMicroNone;
    }
    // Only key 0 gets here; arrow keys ignore the point. The image is ruled out first, so a band
    // never claims a pixel inside it.
    if (!frameHolds(view, x, y) || imageHolds(view, x, y))
        return kMicroNone;
    // Top and bottom are tested before the sides, so a corner counts as north or south, and gives
    // none if that way is blocked.
    if (y < view.frameY + kMicroBand)
        return ifScrolls(kMicroNorth);
    if (y > view.frameY + view.frameHeight - kMicroBand)
        return ifScrolls(kMicroSouth);
    if (x > view.frameX + view.frameWidth - kMicroBand)
        return ifScrolls(kMicroEast);
    if (x < view.frameX + kMicroBand)
        return ifScrolls(kMicroWest);
    return kMicroNone;
}

MapHex microviewHexAtPoint(const Microview& view, LayoutPoint cursor)
{
    // The cell that covers the point: columns are two pixels apart, and a column's cells too.
    const int x = cursor.x - view.screenX;
    const int y = cursor.y - view.screenY;
    const int i = x - view.imageX;
    if (i < 0 || i >= 2 * view.columns)
        return {kNoMicroHex, kNoMicroHex};
    // The column's top cell supplies its stagger, so rows are measured from where this column
    // really starts.
    const MicroviewCell top = microviewCell(view, i / 2, 0);
    const int j = y - top.y;
    // Negative offsets must go before the division, since -1 / 2 is 0 and would pick the top cell.
    // With imageY 50, first column 3 and first row 10, y 53 in the second column gives 53 - 48 =
    // 5, cell 2, hex 4, 11.
    if (j < 0 || j >= 2 * view.rows)
        return {kNoMicroHex, kNoMicroHex};
    const MicroviewCell cell = microviewCell(view, i / 2, j / 2);
    return {cell.column, cell.row};
}

bool microviewFrameHolds(const Microview& view, LayoutPoint cursor)
{
    return frameHolds(view, cursor.x - view.screenX, cursor.y - view.screenY);
}

bool microviewImageHolds(const Microview& view, LayoutPoint cursor)
{
    return imageHolds(view, cursor.x - view.screenX, cursor.y - view.screenY);
}

bool microviewHidden(const Microview& view)
{
    if (programState == kStateReplay)
        return true;
    if (programState != kStateForceEditor)
        return false;
    const LayoutRect box = classicInfoBoxRect();
    // Only the vertical positions are compared: a frame starting above the box's bottom edge
    // counts as covered.
    return view.frameY < box.y + box.height;
}
