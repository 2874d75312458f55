// The screen layout's rectangles for both arrangements, and the map back buffer's metrics.
#include "graphics/screen_layout.h"

#include "graphics/map_zoom.h"
#include "graphics/screen_buffers.h"
#include "graphics/view_metrics.h"
#include "model/program_state.h"

#include <algorithm>

// Turns the client size, the back buffer size and the current view mode into the screen's
// rectangles, all kept in globals. screenSize must be set before computeMapOnlyLayout or
// computePanelLayout is called. Each runs startLayout first, fills in its own rectangles and the
// classic boxes, and ends with setMapZoom, which derives the map buffer's rectangle and offset
// from them. Nothing here follows a later change of size or view mode by itself: a layout has to
// be computed again.
ScreenLayout screenLayout;
LayoutSize screenSize;
LayoutSize layoutArea;
LayoutPoint plaqueOrigin;
LayoutRect mapAreaRect;
LayoutRect mapViewFrame;
LayoutRect edgeScrollRect;
LayoutRect scrollZones[9];
LayoutRect statusLineRect;
LayoutRect classicStatusLineRect;
int controlPanelLeft = 0;
int controlPanelTop = 0;
int controlPanelWidth = 0;
LeadRect unitBoxRect;
LayoutRect hexBoxRect;
MicroviewBox microviewRect;
int visibleHexColumns = 0;
int visibleHexRows = 0;
LayoutPoint mapPixelOffsetBase;
LayoutPoint mapPixelOffset;
LayoutRect mapBufferRect;
int currentViewMode = 0;

namespace {

// The classic control panel column is 160 wide with a margin of 8 on each side.
constexpr int kControlColumn = 168;

int hexBoxWidth() { return hexBoxWidthOf(currentViewMode); }
int hexBoxHeight() { return hexBoxHeightOf(currentViewMode); }

// The start both layouts share: the client size capped to the back buffer, centred.
void startLayout()
{
    // Writes the capped size back into screenSize, so backBufferSize must already be final; a
    // negative size becomes 0.
    screenSize.width = std::clamp(screenSize.width, 0, backBufferSize.width);
    screenSize.height = std::clamp(screenSize.height, 0, backBufferSize.height);
    layoutArea = screenSize;
    // layoutArea equals screenSize at this point, so the origin comes out as (0, 0); the layouts
    // still add it to their places.
    plaqueOrigin.x = std::clamp((screenSize.width - layoutArea.width) / 2, 0, 9999);
    plaqueOrigin.y = std::clamp((screenSize.height - layoutArea.height) / 2, 0, 9999);
}

void computeScrollZones(const LayoutRect& grid)
{
    // The extra pixel makes up for the division's remainder, so no strip at the right or bottom is
    // left without a zone. A width of 1000 gives cells of 334, together 1002: the last column
    // reaches slightly past the grid.
    const int cellWidth = grid.width / 3 + 1;
    const int cellHeight = grid.height / 3 + 1;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            scrollZones[row * 3 + column] =
                LayoutRect{grid.x + column * cellWidth, grid.y + row * cellHeight, cellWidth, cellHeight};
}

// The classic boxes stand in the control panel column in both arrangements.
void computeClassicBoxes(int left, int top, int width, int height)
{
    controlPanelTop = top + 8;
    controlPanelWidth = 160;
    // The column of 168 less the box's 160 leaves 8 pixels at the right edge. The box ends at top
    // + 118, exactly where the hex box begins.
    unitBoxRect = LeadRect{0, 0, {left + width - kControlColumn, top + 8, 160, 110}};
    hexBoxRect = LayoutRect{left + width - kControlColumn, top + 118, 160, 38};
    // Ends 40 pixels above the bottom, which is where the classic layout's status line starts.
    const LayoutRect micro{left + width - kControlColumn, top + height - 200, 160, 160};
    microviewRect = MicroviewBox{0, 0, micro, micro.x + 14, micro.y + 14};
    // How far a hex box reaches beyond the spacing to its neighbour: a box 64 wide at a spacing of
    // 48 would give 16. setMapZoom scales this base.
    mapPixelOffsetBase = LayoutPoint{hexBoxWidth() - hexColumnSpacingOf(currentViewMode),
                                     hexBoxHeight() - hexRowHeightOf(currentViewMode)};
}

}  // namespace

// The hex box ends at 156 below the origin, so the buttons start 7 pixels under it.
int controlPanelButtonTop() { return plaqueOrigin.y + 163; }

int hexBoxWidthOf(int viewMode) { return viewMetrics(viewMode).boxWidth; }
int hexBoxHeightOf(int viewMode) { return viewMetrics(viewMode).boxHeight; }
int hexColumnSpacingOf(int viewMode) { return viewMetrics(viewMode).columnSpacing; }
int hexRowHeightOf(int viewMode) { return viewMetrics(viewMode).rowHeight; }

void computeMapOnlyLayout()
{
    startLayout();
    const int L = plaqueOrigin.x, T = plaqueOrigin.y, W = layoutArea.width, H = layoutArea.height;
    screenLayout.frameworkPanelsOn = 1;
    screenLayout.screenLayoutReady = 1;
    mapAreaRect = LayoutRect{L, T, W, H};
    mapViewFrame = LayoutRect{L, T, W, H};
    edgeScrollRect = LayoutRect{L + 32, T + 32, W - 64, H - 64};
    // Zero height: this arrangement has no status line. classicStatusLineRect keeps its earlier
    // value.
    statusLineRect = LayoutRect{L + 8, T + H - 8, W - 16, 0};
    // The right edge of the area, so no width is set aside for a panel column.
    controlPanelLeft = L + W;
    computeClassicBoxes(L, T, W, H);
    computeScrollZones(LayoutRect{L, T, W, H});
    setMapZoom(1.0f);
}

void computePanelLayout()
{
    startLayout();
    const int L = plaqueOrigin.x, T = plaqueOrigin.y, W = layoutArea.width, H = layoutArea.height;
    screenLayout.frameworkPanelsOn = 0;
    screenLayout.screenLayoutReady = 1;
    // Lies 14 pixels inside mapViewFrame on each side. At 1152 by 864 the map view is 948 by 788
    // and the frame 976 by 816.
    mapAreaRect = LayoutRect{L + 22, T + 22, W - 204, H - 76};
    mapViewFrame = LayoutRect{L + 8, T + 8, W - 176, H - 48};
    edgeScrollRect = LayoutRect{L, T, W - kControlColumn, H};
    statusLineRect = LayoutRect{L + 8, T + H - 40, W - 16, 32};
    classicStatusLineRect = statusLineRect;
    controlPanelLeft = L + W - kControlColumn;
    computeClassicBoxes(L, T, W, H);
    visibleHexColumns = (W - 204) / hexColumnSpacingOf(currentViewMode);
    visibleHexRows = (H - 76) / hexRowHeightOf(currentViewMode);
    // The zones stop at the control panel column, covering the same area as edgeScrollRect.
    computeScrollZones(LayoutRect{L, T, W - kControlColumn, H});
    // Has to follow the assignments of mapAreaRect and mapPixelOffsetBase, which it reads.
    setMapZoom(1.0f);
}

float setMapZoom(float scale)
{
    const float previous = screenLayout.layoutScale;
    screenLayout.layoutScale = scale;
    // Each value is scaled and truncated on its own: at 0.75 an x of 22 gives 16.5, stored as 16.
    mapBufferRect = LayoutRect{static_cast<int>(static_cast<float>(mapAreaRect.x) * scale),
                               static_cast<int>(static_cast<float>(mapAreaRect.y) * scale),
                               static_cast<int>(static_cast<float>(mapAreaRect.width) * scale),
                               static_cast<int>(static_cast<float>(mapAreaRect.height) * scale)};
    // Counts whole columns of the unscaled map view: 948 pixels at a spacing of 48 give 19, and
    // the remaining 36 are dropped. The scale plays no part.
    visibleHexColumns = mapAreaRect.width / hexColumnSpacingOf(currentViewMode);
    visibleHexRows = mapAreaRect.height / hexRowHeightOf(currentViewMode);
    mapPixelOffset = LayoutPoint{static_cast<int>(static_cast<float>(mapPixelOffsetBase.x) * scale),
                                 static_cast<int>(static_cast<float>(mapPixelOffsetBase.y) * scale)};
    setZoomFactor(1.0f);
    return previous;
}

bool isMapState(int state)
{
    // MapDrawPass depends on this list: in a state not named here a pass leaves the drawing target
    // alone.
    return state == kStatePlay || state == kStateMapEditor || state == kStateDeploymentEditor ||
           state == kStateReplay || state == kStateMovePlanning;
}

bool isMapState()
{
    return isMapState(programState);
}
