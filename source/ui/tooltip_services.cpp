// The custom tooltip in its popup window: made on demand, fed by the status lines, drawn as a
// translucent balloon.
#include "ui/tooltip_services.h"

#include "options/player_options.h"
#include "fonts/display_settings.h"
#include "fonts/font_table.h"
#include "mapview/hex_tip_picture.h"
#include "mapview/input_helpers.h"
#include "graphics/map_geometry.h"
#include "graphics/screen_buffers.h"
#include "base/game_host.h"
#include "model/game_timers.h"
#include "model/hex_texts.h"
#include "model/program_state.h"
#include "platform/input_state.h"
#include "platform/main_window.h"
#include "platform/popup_window.h"
#include "platform/surface.h"
#include "ui/custom_tooltip.h"
#include "ui/dialog_stack.h"

#include <algorithm>

namespace {

platform::PopupHandle tipWindow = platform::PopupHandle::none;
// Set when the popup could not be made; it stops further attempts until rearmTooltip clears it.
bool tipUnavailable = false;

const platform::Font& tipFont()
{
    return ToolTipFont.fontForVariant(0);
}

TipRect mainClientOnScreen()
{
    const platform::WindowSize size = platform::clientSize(mainWindow);
    const platform::WindowPoint origin = platform::clientToScreen(mainWindow, {0, 0});
    return {origin.x, origin.y, size.width, size.height};
}

void showTipWindow(const TipRect& rect, bool shown)
{
    // The popup takes edges, not a size: a rect at (10, 20) of 200 x 50 becomes 10, 20, 210, 70.
    platform::setPopupGeometry(tipWindow, {rect.x, rect.y, rect.x + rect.width, rect.y + rect.height});
    // Rendered only for showing, and set before the window appears so that it does not come up
    // with an earlier picture.
    if (shown && customToolTip())
        platform::setPopupImage(tipWindow, renderTipImage(*customToolTip()));
    platform::showPopupWindow(tipWindow, shown);
}

TipEnvironment windowEnvironment()
{
    // The tooltip reaches windows, text measuring and the map through these callbacks.
    TipEnvironment env;
    env.measureText = [](const std::string& text, int layoutWidth, double& width, double& height) {
        platform::measureWrappedText(tipFont(), text, layoutWidth, width, height);
    };
    env.clientRect = mainClientOnScreen;
    env.screenSize = [] {
        const platform::SystemMetrics metrics = platform::systemMetrics();
        // Takes the larger value per axis: a screen width of 1920 with a virtual width of 3840
        // gives 3840.
        return TipSize{std::max(metrics.screenWidth, metrics.virtualScreenWidth),
                       std::max(metrics.screenHeight, metrics.virtualScreenHeight)};
    };
    env.showWindow = showTipWindow;
    env.hexAt = hexUnderTip;
    return env;
}

bool ourWindowActive()
{
    // Without the first test, an empty main window handle could equal an empty active one and
    // count as active.
    return mainWindow != platform::WindowHandle{} && platform::activeWindow() == mainWindow;
}

bool computerMovesInPlay()
{
    if (!isGameInPlay())
        return false;
    // With computerSides at 1 this holds while currentSide is 1; at 3 it holds whichever side is
    // current. A nonzero computerMoving is enough by itself.
    return computerSides == 3 || computerSides == currentSide || computerMoving != 0;
}

platform::WindowPoint cursorNow()
{
    return platform::cursorPos();
}

}  // namespace

TipHexView hexUnderTip(int x, int y)
{
    if (!cursorInMapArea() || isTopDialogModal() || !rememberedComponents().panelUnderPointer.expired())
        return {};
    // The tooltip works in screen coordinates while the hex lookup is given client ones, so the
    // point is converted first.
    const platform::WindowPoint client = platform::screenToClient(mainWindow, {x, y});
    const MapHex hex = hexUnderScreenPoint(client.x, client.y);
    if (hex.column == kNoHexUnderCursor)
        return {};
    std::optional<std::string> text = hexTooltipText(hex.column, hex.row);
    if (!text)
        return {};
    return {tooltipHexPicture(hex.column, hex.row), std::move(*text)};
}

// The balloon: translucent fill, the grey text of the tooltip font, the hex picture beside it.
platform::Surface renderTipImage(const CustomToolTip& tip)
{
    const TipRect& rect = tip.geometry();
    // An empty rect still yields a 1 x 1 surface.
    platform::Surface image(std::max(1, rect.width), std::max(1, rect.height));
    const TipDataPlus& data = tip.currentTip();
    const std::string text = data.getText();
    if (image.isNull() || text.empty())
        return image;
    const bool picture = data.hasImage && data.picture != nullptr;
    const int inset = picture ? 16 : 0;
    // With a picture, a 300 x 150 rect gets a balloon at (16, 16) of 248 x 88; without one the
    // balloon fills the rect.
    platform::fillBalloon(image, inset, inset, rect.width - (picture ? 52 : 0), rect.height - (picture ? 62 : 0),
                          std::min({20, rect.width, rect.height}), 16, toolTipFillArgb());
    const int imageWidth = picture ? data.picture->width() : 0;
    if (picture) {
        // In a rect 300 wide, a picture 60 wide starts at 2 when onRightSide() holds, else at 239.
        const int left = tip.onRightSide() ? 2 : rect.width - imageWidth - 1;
        // Copied pixel by pixel and clipped on each side, since the picture may exceed the rect
        // and `left` may then be negative.
        for (int y = 0; y < data.picture->height() && y + 2 < image.height(); ++y)
            for (int x = 0; x < imageWidth; ++x)
                if (left + x >= 0 && left + x < image.width())
                    image.setPixelAt(left + x, y + 2, data.picture->pixelAt(x, y));
    }
    // The font's own text colour (applyTextColor would hand back the previous one).
    const std::uint32_t grey = ToolTipFont.textColorFor(kGoldText) & 0xFFu;
    // Text starts at 3 without a picture. With one 60 wide it starts at 83 when the picture is on
    // the left, else at 19.
    const int x = 3 + (tip.onRightSide() && picture ? imageWidth + 4 : 0) + inset;
    // Wraps at the tooltip's maximum text width less 6, not at the rect's width. The grey byte is
    // repeated in all three channels under full opacity: 0x40 gives 0xFF404040.
    platform::drawWrappedText(image, tipFont(), text, x, 3 + inset, tip.maxTextWidth - 6, rect.height - 6,
                              0xFF000000u | grey << 16 | grey << 8 | grey);
    return image;
}

void createCustomToolTip()
{
    if (customToolTip() || tipUnavailable || !ToolTipFont.isWindowsFont())
        return;
    tipWindow = platform::createPopupWindow();
    if (tipWindow == platform::PopupHandle::none) {
        // Latched here, so later calls return at the first test and the message is not logged on
        // every cursor move.
        tipUnavailable = true;
        gameHost().logLine("General  :", "The tooltip window could not be made; the program runs without tooltips.");
        return;
    }
    // Made only once the popup exists, because the showWindow callback acts on tipWindow.
    customToolTip() = std::make_unique<CustomToolTip>(windowEnvironment());
    CustomToolTip& tip = *customToolTip();
    tip.maxTextWidth = 800;
    // Scaled by 1000 with a floor of 1: an option of 0 gives 1000, 5 gives 5000. The show delay is
    // taken over unscaled.
    tip.hideDelay = std::max(1, playerOptions.toolTipHideDelay) * 1000;
    tip.showDelay = playerOptions.toolTipShowDelay;
    tip.position = shellFileOptions.toolTipPosition;
    // The handler looks the tooltip up on each call instead of capturing it, as the tooltip can be
    // reset while the window still exists.
    platform::setPopupMouseMove(tipWindow, [](int, int) {
        if (customToolTip())
            customToolTip()->mouseOverTip();
    });
}

void destroyTooltipWindow()
{
    customToolTip().reset();
    if (tipWindow != platform::PopupHandle::none)
        platform::destroyPopupWindow(tipWindow);
    // Back to none, so a second call destroys nothing and createCustomToolTip can start afresh.
    tipWindow = platform::PopupHandle::none;
}

void updateToolTipWindow()
{
    if (!ourWindowActive() || computerMovesInPlay())
        return;
    createCustomToolTip();
    // Tested again because creation can decline, for instance when the font is not a system font.
    if (customToolTip()) {
        const platform::WindowPoint at = cursorNow();
        customToolTip()->showForCursor(at.x, at.y);
    }
}

void hideToolTipWindow()
{
    if (!ourWindowActive())
        return;
    createCustomToolTip();
    if (customToolTip())
        customToolTip()->hide();
}

void rearmTooltip()
{
    tipUnavailable = false;
}

void pollTooltipTimers()
{
    if (!customToolTip())
        return;
    // Read once, so both delays are handled for the same cursor position.
    const platform::WindowPoint at = cursorNow();
    if (softTimerExpired(kTipShowTimer))
        customToolTip()->showDelayExpired(at.x, at.y);
    if (softTimerExpired(kTipHideTimer))
        customToolTip()->hideDelayExpired(at.x, at.y);
}

namespace {

TooltipWindowTexts shownTexts;

// Keeps the texts, then hands them to the tooltip when there is one.
void changeTipText(std::string_view line1, std::string_view line2, bool first, bool second)
{
    if (first)
        shownTexts.line1 = line1;
    if (second)
        shownTexts.line2 = line2;
    if (!customToolTip() || !ToolTipFont.isWindowsFont())
        return;
    TipDataPlus& tip = customToolTip()->currentTip();
    // Both lines are copied even when one changed, so a tooltip made since the other line was set
    // receives that one too.
    tip.line1 = shownTexts.line1;
    tip.line2 = shownTexts.line2;
    updateToolTipWindow();
}

}  // namespace

const TooltipWindowTexts& tooltipWindowTexts() { return shownTexts; }

void setToolTipWindowText(std::string_view line1) { changeTipText(line1, {}, true, false); }

void setToolTipWindowText2(std::string_view line2) { changeTipText({}, line2, false, true); }

void setToolTipWindowTexts(std::string_view line2, std::string_view line1) { changeTipText(line1, line2, true, true); }
