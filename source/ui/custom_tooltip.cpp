// The program's own tooltip: its text, size, placement and delays.
#include "ui/custom_tooltip.h"

#include "model/game_timers.h"
#include "platform/surface.h"

#include <algorithm>

// Builds the tooltip's text, works out its size and place, and decides when it appears and goes
// away. A cursor move enters through showForCursor(), which starts the show timer;
// showDelayExpired() then calls showAt() if the cursor has stayed put. showAt() refreshes the
// picture, measures the text, places the balloon and starts the hide timer, which ends in
// hideDelayExpired(). The last shown position and text prevent needless repeats, and the rest
// position keeps a timed-out tip hidden until the cursor moves. Window, measuring and map access
// go through environment callbacks, each tested before use.
std::string TipDataPlus::getText() const
{
    const auto joined = [](const std::string& a, const std::string& b) {
        if (a.empty())
            return b;
        if (b.empty())
            return a;
        return std::string(a).append("\n").append(b);
    };
    if (!hasImage)
        return joined(line1, line2);
    // With a picture but no hex text, a leading newline keeps the first row blank above the two
    // lines.
    if (hexText.empty() && !line1.empty() && !line2.empty())
        return std::string("\n").append(line1).append("\n").append(line2);
    if (!hexText.empty() && line1.empty() && line2.empty())
        return std::string(hexText).append("\n");
    return joined(hexText, joined(line1, line2));
}

TipSize measureTipSize(bool emptyText, double textWidth, double textHeight, bool hasImage, TipSize image)
{
    // No text means no tip, even with a picture; placeTip() recognises the zero size.
    if (emptyText)
        return {};
    // The fraction is cut after the margin is added: 100.6 x 30 becomes 109 x 36.
    TipSize size{static_cast<int>(textWidth + 8.49), static_cast<int>(textHeight) + 6};
    if (hasImage) {
        // A 60 x 50 picture beside that text gives height max(36, 88) = 88 and width 109 + 64 =
        // 173.
        size.height = std::max(size.height, image.height + 38);
        size.width += image.width + 4;
    }
    return size;
}

TipPlacement placeTip(int cursorX, int cursorY, TipSize size, bool hasImage, TipSize screen, int position,
                      TipRect client)
{
    if (size.width == 0 && size.height == 0)
        return {{0, 10, 1, 1}, false};
    TipPlacement place{{0, 0, size.width, size.height}, false};
    // With a screen width of 1000, a tip 100 wide at cursor 900 would need 1015, so it goes left,
    // to 785.
    if (cursorX + size.width + 15 <= screen.width) {
        place.rect.x = cursorX + 15;
        place.onRightSide = true;
    } else {
        place.rect.x = cursorX - size.width - 15;
    }
    // A tip with a picture is centred above the cursor, replacing the side chosen before.
    if (hasImage) {
        place.rect.x = cursorX - size.width / 2;
        place.rect.y = cursorY - size.height - 15;
        place.onRightSide = false;
    } else if (cursorY + size.height + 20 <= screen.height) {
        place.rect.y = cursorY + 15;
    } else {
        place.rect.y = cursorY - size.height - 15;
    }
    const int right = client.x + client.width - size.width;
    const int bottom = client.y + client.height - size.height;
    // Positions 0 to 3 pin the tip to a corner of the client area, counter-clockwise from the top
    // left; other values keep the place at the cursor.
    switch (position) {
    case 0: place.rect.x = client.x, place.rect.y = client.y, place.onRightSide = false; break;
    case 1: place.rect.x = client.x, place.rect.y = bottom, place.onRightSide = false; break;
    case 2: place.rect.x = right, place.rect.y = bottom, place.onRightSide = true; break;
    case 3: place.rect.x = right, place.rect.y = client.y, place.onRightSide = true; break;
    default: break;
    }
    // Inside the client area; its top-left corner wins over its far edges for a huge balloon.
    place.rect.x = std::max(std::min(place.rect.x, client.x + client.width - size.width), client.x);
    place.rect.y = std::max(std::min(place.rect.y, client.y + client.height - size.height), client.y);
    return place;
}

CustomToolTip::CustomToolTip(TipEnvironment environment) : env_(std::move(environment)) {}

// Stores the rectangle and visibility together with telling the environment, so hide() can rely on
// shown_.
void CustomToolTip::setWindow(const TipRect& rect, bool shown)
{
    rect_ = rect;
    shown_ = shown;
    if (env_.showWindow)
        env_.showWindow(rect_, shown_);
}

void CustomToolTip::hide()
{
    if (shown_)
        setWindow(rect_, false);
}

void CustomToolTip::showForCursor(int x, int y)
{
    cursorX_ = x;
    cursorY_ = y;
    if (reshowPending_) {
        hide();
        reshowPending_ = false;
    }
    // The same text as last shown needs no new delay unless a show is forced.
    if (!forceShow_ && tip_.getText() == lastShownText_)
        return;
    // Restarting the timer makes the delay count from this move; the delay is at least 10.
    stopSoftTimer(kTipShowTimer);
    hide();
    startSoftTimer(kTipShowTimer, static_cast<std::uint32_t>(std::max(10, showDelay)));
}

void CustomToolTip::showDelayExpired(int x, int y)
{
    // The cursor has moved since the timer was started, so this expiry is out of date.
    if (x != cursorX_ || y != cursorY_)
        return;
    // A tip that timed out here must not come back until the cursor leaves the spot.
    if (hiddenByDelay_ && x == restX_ && y == restY_)
        return;
    showAt(x, y);
}

void CustomToolTip::showAt(int x, int y)
{
    hiddenByDelay_ = false;
    const std::string text = tip_.getText();
    if (!forceShow_ && x == lastShownX_ && y == lastShownY_ && text == lastShownText_)
        return;
    const TipRect client = env_.clientRect ? env_.clientRect() : TipRect{};
    const bool inside = x >= client.x && y >= client.y && x < client.x + client.width && y < client.y + client.height;
    if (inside) {
        lastShownX_ = x;
        lastShownY_ = y;
        lastShownText_ = text;
        forceShow_ = false;
        updateImage(x, y);
        // Read again because updateImage() may have changed the picture and hex text.
        const std::string measured = tip_.getText();
        double width = 0;
        double height = 0;
        if (!measured.empty() && env_.measureText)
            env_.measureText(measured, maxTextWidth, width, height);
        size_ = measureTipSize(measured.empty(), width, height, tip_.hasImage, tip_.image);
        const TipSize screen = env_.screenSize ? env_.screenSize() : TipSize{client.width, client.height};
        const TipPlacement place = placeTip(x, y, size_, tip_.hasImage, screen, position, client);
        onRightSide_ = place.onRightSide;
        setWindow(place.rect, true);
    }
    // With a delay of zero or less no hide timer starts. The rest position is what
    // hideDelayExpired() compares against.
    if (hideDelay > 0) {
        startSoftTimer(kTipHideTimer, static_cast<std::uint32_t>(hideDelay));
        restX_ = x;
        restY_ = y;
    }
}

void CustomToolTip::updateImage(int x, int y)
{
    // The hex is looked up once per position; repeated calls at the same spot keep the picture.
    if (x == tip_.imageX && y == tip_.imageY)
        return;
    tip_.imageX = x;
    tip_.imageY = y;
    TipHexView view = env_.hexAt ? env_.hexAt(x, y) : TipHexView{};
    if (view.picture != nullptr && view.picture->isNull())
        view.picture = nullptr;
    tip_.picture = std::move(view.picture);
    tip_.hasImage = tip_.picture != nullptr;
    tip_.image = tip_.hasImage ? TipSize{tip_.picture->width(), tip_.picture->height()} : TipSize{};
    // Hex text is kept only together with a picture.
    tip_.hexText = tip_.hasImage ? std::move(view.text) : std::string();
}

void CustomToolTip::hideDelayExpired(int x, int y)
{
    if (x == restX_ && y == restY_) {
        stopSoftTimer(kTipHideTimer);
        hide();
        hiddenByDelay_ = true;
        return;
    }
    // The cursor moved meanwhile, so the tip gets another full delay from the new position.
    restX_ = x;
    restY_ = y;
    startSoftTimer(kTipHideTimer, static_cast<std::uint32_t>(hideDelay));
}

// Does not set hiddenByDelay_, so this way of hiding does not itself block the next show.
void CustomToolTip::mouseOverTip()
{
    stopSoftTimer(kTipHideTimer);
    hide();
}

// The holder starts out empty; the caller has to fill it before using the tip.
std::unique_ptr<CustomToolTip>& customToolTip()
{
    static std::unique_ptr<CustomToolTip> tip;
    return tip;
}
