// The directly drawn screen of the classic arrangement: titled boxes, the one centred text box
// classic screens open over the map, the progress notice of long steps and the busy notice.
#pragma once

#include <string_view>

#include "graphics/screen_layout.h"

// The open text box (or progress notice) and the limits of its size.
inline constexpr int kPopupMaxWidth = 632;
inline constexpr int kPopupMaxHeight = 481;
inline constexpr int kPopupMinHeight = 40;
extern LayoutRect popupBox;
// The largest progress-notice text measured in this process; notices only grow.
extern LayoutSize maxNoticeTextSize;

// An outer box with the title in the editor font and an inner box below it (its bottom 40 pixels
// left free when asked); not presented.
void drawTitledBox(std::string_view title, int x, int y, int width, int height, bool reserveBottom);
// Opens the text box centred on the screen: as wide as the text asks or `width`, up to 632;
// `height` kept within 40 … 481. Both are written back; the top left corner is returned through
// x and y. The screen under the box is kept, and the mouse moves into the box.
void openPopupBox(std::string_view text, int& x, int& y, int& width, int& height);
// Puts back the screen under the box while a nested message loop runs (the box's own loop).
void closePopupBox();

// A notice for a long step, shown on creation; the arrow comes back when it goes.
class ProgressNotice {
public:
    explicit ProgressNotice(std::string_view text);
    ~ProgressNotice();
    ProgressNotice(const ProgressNotice&) = delete;
    ProgressNotice& operator=(const ProgressNotice&) = delete;

    LayoutRect rect{-1, -1, -1, -1};
};
// Lays out (never smaller than any notice before) and draws the notice, and shows it at once.
void showProgressNotice(ProgressNotice& notice, std::string_view text);
// "This may take a few seconds..." centred on the screen, framed when asked.
void showBusyNotice(bool framed);
