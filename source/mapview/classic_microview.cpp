// The classic mini-map's own routines: the blit scroll, clicks and the hover scroll.
#include "mapview/classic_microview.h"

#include "mapview/map_redraws.h"
#include "mapview/microview_drawing.h"
#include "mapview/microview_input.h"
#include "graphics/presentation.h"
#include "model/hex_map.h"
#include "model/program_state.h"
#include "model/unit_helpers.h"
#include "model/unit_table.h"
#include "platform/blits.h"
#include "platform/draw_context.h"

// While this is set, a click only has to land inside the image; which hex it hits does not matter.
bool microviewCentresOnUnit = false;

namespace {

bool drawingAllowed() { return isMapState() && !microviewHidden(classicMicroview); }

// The cells a one-step scroll brings in: the band the copy could not fill.
bool cellNeedsRedraw(int direction, int i, int j, int columns, int rows)
{
    // These bands must cover what shiftCopyFor leaves unfilled, so change both together. North
    // also needs the last row, because its copy stops one pixel short of the bottom; South needs
    // the top rows, because its copy starts one pixel down.
    switch (direction) {
    case kMicroNorth: return j < 4 || j == rows - 1;
    case kMicroEast: return i >= columns - 2;
    case kMicroSouth: return j < 2 || j >= rows - 3;
    case kMicroWest: return i < 3;
    default: return false;
    }
}

struct ShiftCopy {
    int sx, sy, x, y, width, height;
};

// A cell takes two pixels each way and a step moves two cells, hence the shift of 4. With 100
// columns, East copies 196 pixels and leaves columns 98 and 99 to be redrawn. Sideways copies also
// take along the two pixel lines above the image.
ShiftCopy shiftCopyFor(const Microview& v, int direction)
{
    const int w = 2 * v.columns;
    const int h = 2 * v.rows;
    switch (direction) {
    case kMicroNorth: return {v.imageX, v.imageY, v.imageX, v.imageY + 4, w, h - 5};
    case kMicroEast: return {v.imageX + 4, v.imageY - 2, v.imageX, v.imageY - 2, w - 4, h + 2};
    case kMicroSouth: return {v.imageX, v.imageY + 5, v.imageX, v.imageY + 1, w, h - 5};
    default: return {v.imageX, v.imageY - 2, v.imageX + 4, v.imageY - 2, w - 4, h + 2};
    }
}

}  // namespace

void scrollClassicMicroviewStep(int direction)
{
    Microview& v = classicMicroview;
    if (!canScrollMicroview(v, direction))
        return;
    scrollMicroviewStep(v, direction);
    // The view rectangle has to go before the copy, or its pixels would be shifted along with the
    // image. It is put back last, on top of the finished picture.
    eraseMicroviewViewRects();
    if (platform::DrawContext* dc = microviewDc(v)) {
        const ShiftCopy c = shiftCopyFor(v, direction);
        platform::bitBlt(*dc, c.x, c.y, c.width, c.height, *dc, c.sx, c.sy, platform::RasterOp::SrcCopy);
    }
    for (int i = 0; i < v.columns; ++i)
        for (int j = 0; j < v.rows; ++j)
            if (cellNeedsRedraw(direction, i, j, v.columns, v.rows)) {
                // The view has already scrolled, so this gives the hex that now belongs in slot
                // (i, j).
                const MicroviewCell cell = microviewCell(v, i, j);
                drawMicroviewHex(v, cell.column, cell.row, cell.x, cell.y);
            }
    // Drawn after the cells, so that freshly painted hexes cannot cover them.
    drawMicroviewObjectiveSlots(v);
    drawMicroviewCropCircles(v);
    redrawMicroviewViewRect();
}

void classicMicroviewScrollLoop(int direction)
{
    // The loop hands each step its direction, which need not be the starting one. The step only
    // changes the buffer, so the whole frame is presented after it.
    runMicroviewScrollLoop(
        classicMicroview, direction,
        [](int d) {
            scrollClassicMicroviewStep(d);
            const Microview& v = classicMicroview;
            presentRect(v.frameX, v.frameY, v.frameWidth, v.frameHeight, false);
        },
        true);
}

void classicMicroviewClick()
{
    if (screenLayout.frameworkPanelsOn != 0 || !drawingAllowed() ||
        !microviewImageHolds(classicMicroview, cursorPos))
        return;
    if (!microviewCentresOnUnit) {
        const MapHex hex = microviewHexAtPoint(classicMicroview, cursorPos);
        // A point inside the image can still lie beyond the map's edge; such a click does nothing.
        if (isOnMap(hex.column, hex.row))
            centerMapOnHex(hex.column, hex.row);
        return;
    }
    // Without a selected unit on the map the click is dropped; it does not fall back to the
    // clicked hex.
    if (!isUnitInTable(selectedUnit) || !isOnMap(selectedUnit->column, selectedUnit->row))
        return;
    if (isUnitSelectionState()) {
        centerMicroview(classicMicroview, selectedUnit->column, selectedUnit->row);
        drawAndPresentMicroview(classicMicroview);
    }
    centerMapOnHex(selectedUnit->column, selectedUnit->row);
}

void classicMicroviewClickIfShown()
{
    if (screenLayout.frameworkPanelsOn == 0)
        classicMicroviewClick();
}

bool classicMicroviewHover(LayoutPoint cursor)
{
    if (screenLayout.frameworkPanelsOn != 0 || !drawingAllowed())
        return false;
    const Microview& v = classicMicroview;
    // Only the border between image and frame scrolls, and only where the hit test finds a band.
    // The test takes coordinates relative to the mini-map's screen position.
    if (!microviewFrameHolds(v, cursor) || microviewImageHolds(v, cursor) ||
        microviewHitTest(v, 0, cursor.x - v.screenX, cursor.y - v.screenY) == kMicroNone)
        return false;
    // The band found above serves only as a yes or no; the loop starts with kMicroNone. True is
    // returned only after the loop has ended.
    classicMicroviewScrollLoop(kMicroNone);
    return true;
}
