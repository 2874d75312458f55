// Titled boxes, the classic text box, the progress notice and the busy notice.
#include "graphics/classic_boxes.h"

#include <algorithm>

#include "fonts/font_table.h"
#include "graphics/bitmap_sets.h"
#include "graphics/boxes.h"
#include "platform/draw_target.h"
#include "options/picture_options.h"
#include "graphics/presentation.h"
#include "graphics/screen_text.h"
#include "graphics/standard_bitmaps.h"
#include "model/program_state.h"
#include "graphics/shell_hooks.h"
#include "graphics/window_state.h"
#include "platform/blits.h"
#include "text/game_text.h"
#include "graphics/game_cursors.h"

// Draws framed boxes and notices straight into the current drawing context. Opening a text box or
// a progress notice records its rectangle in popupBox and copies the screen behind it into one
// shared save-under picture; closePopupBox later copies that picture back to the same corner. With
// one rectangle and one picture, a newer box takes over both from the one before. Without a
// drawing context the drawing is skipped.
LayoutRect popupBox;
LayoutSize maxNoticeTextSize{0, 0};

namespace {

platform::DrawContext* drawingContext() { return currentDrawDc != nullptr ? *currentDrawDc : nullptr; }

// Keeps the 632 x 481 area at (x, y) of the drawing buffer; nothing while the screen set (which
// makes the save-under picture) is not loaded.
void saveUnder(int x, int y)
{
    platform::DrawContext* dc = drawingContext();
    if (dc == nullptr || popupSaveUnder.isNull())
        return;
    platform::DrawContext saved(&popupSaveUnder);
    // The full maximum area is copied whatever the box's size, so closePopupBox can put back the
    // same fixed area from the corner alone.
    platform::bitBlt(saved, 0, 0, kPopupMaxWidth, kPopupMaxHeight, *dc, x, y, platform::RasterOp::SrcCopy);
}

// A box centred on the screen.
LayoutRect centred(int width, int height)
{
    return {(screenSize.width - width) / 2, (screenSize.height - height) / 2, width, height};
}

}  // namespace

void drawTitledBox(std::string_view title, int x, int y, int width, int height, bool reserveBottom)
{
    platform::DrawContext* dc = drawingContext();
    if (dc == nullptr)
        return;
    drawFramedBackground(*dc, x, y, width, height, outerPlaqueBitmap, FrameStyle::A);
    // The inner box starts 16 below the top to leave a title strip. For a height of 200 it is 180
    // high, or 140 with the bottom reserved.
    drawFramedBackground(*dc, x + 6, y + 16, width - 16, (reserveBottom ? height - 40 : height) - 20,
                         innerPlaqueBitmap, FrameStyle::B);
    const platform::Size size = measureText(title, EditorFont);
    drawTextAt(2, title, x + width / 2 - size.width / 2, y + 3, true, EditorFont);
}

void openPopupBox(std::string_view text, int& x, int& y, int& width, int& height)
{
    if (popupBoxOpen == 0 && !shell_hook::modalDialogOpen() && screenLayout.screenLayoutReady != 0)
        shell_hook::setStatusLines("", "");
    // The text asks for 8 pixels a character plus 16: 50 characters ask for 416, while 100 ask for
    // 816 and are cut to 632.
    width = std::min(std::max(8 * static_cast<int>(text.size()) + 16, width), kPopupMaxWidth);
    height = std::clamp(height, kPopupMinHeight, kPopupMaxHeight);
    popupBox = centred(width, height);
    x = popupBox.x;
    y = popupBox.y;
    // Must come before the drawing, or the box itself would be kept as the background.
    saveUnder(x, y);
    drawTitledBox(text, x, y, width, height, false);
    cursorPos = {x + width / 2, y + height - 25};
    warpCursor(cursorPos.x, cursorPos.y);
}

void closePopupBox()
{
    platform::DrawContext* dc = drawingContext();
    if (!nestedLoopActive || dc == nullptr || popupSaveUnder.isNull())
        return;
    platform::DrawContext saved(&popupSaveUnder);
    platform::bitBlt(*dc, popupBox.x, popupBox.y, kPopupMaxWidth, kPopupMaxHeight, saved, 0, 0,
                     platform::RasterOp::SrcCopy);
}

ProgressNotice::ProgressNotice(std::string_view text)
{
    popupBoxOpen = 1;
    showProgressNotice(*this, text);
    popupBoxOpen = 0;
    setBusyCursor(true);
}

ProgressNotice::~ProgressNotice()
{
    setBusyCursor(false);
    showDefaultCursor();
}

void showProgressNotice(ProgressNotice& notice, std::string_view text)
{
    const platform::Size size = measureText(text, MediumFont);
    // The maximums are updated before the size is worked out, so a short text after a long one
    // still gets the larger box.
    maxNoticeTextSize.width = std::max(maxNoticeTextSize.width, size.width);
    maxNoticeTextSize.height = std::max(maxNoticeTextSize.height, size.height);
    // A fresh notice has -1 in its rectangle, so the text decides: a largest text of 200 x 20
    // gives a box of 416 x 112.
    const int width =
        std::min(std::max(std::min(notice.rect.width, kPopupMaxWidth), 2 * maxNoticeTextSize.width + 16), kPopupMaxWidth);
    const int height = std::min(std::max(std::min(notice.rect.height, kPopupMaxHeight), 3 * maxNoticeTextSize.height + 52),
                                kPopupMaxHeight);
    notice.rect = centred(width, height);
    popupBox = notice.rect;
    const LayoutRect& r = notice.rect;
    saveUnder(r.x, r.y);
    platform::DrawContext* dc = drawingContext();
    if (dc == nullptr)
        return;
    drawFramedBackground(*dc, r.x, r.y, r.width, r.height, outerPlaqueBitmap, FrameStyle::A);
    drawFramedBackground(*dc, r.x + 6, r.y + maxNoticeTextSize.height, r.width - 12, r.height - 28, innerPlaqueBitmap,
                         FrameStyle::B);
    // Centred by this text's own width, not by the largest width that sized the box.
    renderText(2, text, r.x + r.width / 2 - size.width / 2, r.y + 2, MediumFont);
    presentRect(r.x, r.y, r.width, r.height, false);
}

void showBusyNotice(bool framed)
{
    platform::DrawContext* dc = drawingContext();
    if (dc == nullptr)
        return;
    const std::string_view text = PLEASE_WAIT_STRING;
    const platform::Size size = DialogMediumFont.textExtent(text, -1, 0);
    // The 38 is a margin of 19 on each side, which the label's y + 19 relies on.
    const int width = size.width + 38;
    const int height = size.height + 38;
    const int x = screenSize.width / 2 - width / 2;
    const int y = (screenSize.height - height) / 2;
    if (framed)
        drawFramedBackground(*dc, x + 4, y + 4, width - 8, height - 8, innerPlaqueBitmap, FrameStyle::B);
    drawLabel(text, screenSize.width / 2, y + 19, DialogMediumFont);
    presentRect(x, y, width, height, false);
}
