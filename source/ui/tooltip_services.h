// The custom tooltip as the main window and the status lines drive it: its window, its show and
// hide delays (soft timers 6 and 7) and the texts mirrored from the status lines.
#pragma once

#include <string>
#include <string_view>

class CustomToolTip;
struct TipHexView;
namespace platform {
class Surface;
}

// Makes the tooltip when there is none and "ToolTipFont" is a system font; a window that cannot
// be made leaves the program without tooltips (logged once).
void createCustomToolTip();
void destroyTooltipWindow();
// Follows the cursor: nothing while no window of the program is active, or in play while the
// computer moves.
void updateToolTipWindow();
void hideToolTipWindow();
// Enabled again and its rested mark cleared (the window was activated).
void rearmTooltip();
// Runs the show and hide delays that ended.
void pollTooltipTimers();

// The two lines the tooltip shows; the status lines mirror their texts into them, kept also while
// there is no tooltip window.
struct TooltipWindowTexts {
    std::string line1;
    std::string line2;
};
const TooltipWindowTexts& tooltipWindowTexts();
// The status-line texts: the first line, the second line, or both (the second line's text first,
// as the status line passes them).
void setToolTipWindowText(std::string_view line1);
void setToolTipWindowText2(std::string_view line2);
void setToolTipWindowTexts(std::string_view line2, std::string_view line1);
// The balloon's picture at its current size: what the popup window shows.
platform::Surface renderTipImage(const CustomToolTip& tip);
// The hex under a screen point for the tooltip: its picture and text over the map only, with no
// modal dialog open and no panel under the pointer; a null picture otherwise.
TipHexView hexUnderTip(int x, int y);
