// The program's own tooltip: one balloon beside the mouse cursor mirroring the two status lines
// (and, over the map, the hex under the cursor). It shows after the show delay while the mouse
// rests and goes after the hide delay, when its text changes or when the mouse moves onto it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {
class Surface;
}

struct TipSize {
    int width = 0;
    int height = 0;
};

struct TipRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const TipRect&) const = default;
};

// The record shown: two lines and, over the map, the hex picture's size and the hex's text.
struct TipDataPlus {
    TipDataPlus() = default;
    TipDataPlus(std::string first, std::string second) : line1(std::move(first)), line2(std::move(second)) {}
    std::string line1;
    std::string line2;
    bool hasImage = false;
    TipSize image;
    std::string hexText;
    // The hex picture itself; shared with whoever made it, null without one.
    std::shared_ptr<const platform::Surface> picture;
    // The cursor position of the last picture asked for.
    int imageX = -1;
    int imageY = -1;
    // Without a picture: the non-empty lines joined by "\n". With one: the hex text, line1 and
    // line2 likewise, except that an empty hex text with two lines keeps a leading "\n" and a
    // hex text alone keeps a trailing one (the picture stands beside it).
    std::string getText() const;
};

// Balloon size from the measured text (fractional, as the text layout gives it) and the picture:
// 0 x 0 for an empty text.
TipSize measureTipSize(bool emptyText, double textWidth, double textHeight, bool hasImage, TipSize image);

struct TipPlacement {
    TipRect rect;
    bool onRightSide = false;
};
// Where the balloon goes for the cursor (screen coordinates): right of it unless that leaves the
// screen, below it (above with a picture or at the bottom), a corner of the client area for
// `position` 0..3, then kept inside the client area. An empty balloon is 1 x 1 at (0, 10).
TipPlacement placeTip(int cursorX, int cursorY, TipSize size, bool hasImage, TipSize screen, int position,
                      TipRect client);

struct TipHexView {
    std::shared_ptr<const platform::Surface> picture;
    std::string text;
};

// What the tooltip needs from the window and the configuration; tests give their own.
struct TipEnvironment {
    // Measures text in the tooltip font wrapped at the width: fractional width and height.
    std::function<void(const std::string& text, int layoutWidth, double& width, double& height)> measureText;
    // The main window's client area in screen coordinates.
    std::function<TipRect()> clientRect;
    std::function<TipSize()> screenSize;
    // Called with the balloon's new geometry and whether it is shown.
    std::function<void(const TipRect& rect, bool shown)> showWindow;
    // The hex under the cursor (screen coordinates): its picture and text, or a null picture
    // where the map shows none there.
    std::function<TipHexView(int x, int y)> hexAt;
};

class CustomToolTip {
public:
    explicit CustomToolTip(TipEnvironment environment);

    // A hover change at the cursor: when the text changed, hides and waits the show delay.
    void showForCursor(int x, int y);
    // The show delay ended with the cursor at (x, y).
    void showDelayExpired(int x, int y);
    void showAt(int x, int y);
    // The hide delay ended with the cursor at (x, y).
    void hideDelayExpired(int x, int y);
    // The mouse moved onto the balloon.
    void mouseOverTip();
    void hide();
    // Asks for the hex picture under the cursor unless it was asked at that very point last.
    void updateImage(int x, int y);

    TipDataPlus& currentTip() { return tip_; }
    const TipDataPlus& currentTip() const { return tip_; }
    bool shown() const { return shown_; }
    const TipRect& geometry() const { return rect_; }
    bool onRightSide() const { return onRightSide_; }
    bool hiddenByDelay() const { return hiddenByDelay_; }
    int hideDelay = 3000;
    int maxTextWidth = 800;
    int showDelay = 1000;
    int position = -1;

private:
    void setWindow(const TipRect& rect, bool shown);

    TipEnvironment env_;
    TipDataPlus tip_;
    bool forceShow_ = true;
    bool reshowPending_ = true;
    int cursorX_ = 0;
    int cursorY_ = 0;
    bool hiddenByDelay_ = false;
    int restX_ = 0;
    int restY_ = 0;
    int lastShownX_ = -1;
    int lastShownY_ = -1;
    std::string lastShownText_;
    bool onRightSide_ = false;
    bool shown_ = false;
    TipRect rect_{0, 0, 1, 1};
    TipSize size_;
};

// Soft timers of the show and hide delays.
inline constexpr int kTipShowTimer = 6;
inline constexpr int kTipHideTimer = 7;

// The one tooltip, null until made (never while the tooltip font is not a system font).
std::unique_ptr<CustomToolTip>& customToolTip();
