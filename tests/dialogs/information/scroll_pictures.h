// What a change list's scroll drawn by moving rows is checked against: a whole draw of the same
// dialog, pixel for pixel, in its picture and in the window. Screen buffers of the test window,
// so that presented rectangles reach the window, and a scroll bar sheet whose thumb differs from
// its track, so that a thumb left where it was shows.
#pragma once

#include "dialogs/information/change_list.h"
#include "graphics/screen_buffers.h"
#include "graphics/screen_layout.h"
#include "graphics/standard_bitmaps.h"
#include "platform/main_window.h"
#include "platform/surface.h"
#include "ui/dialog_stack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

namespace zarvonne::test {

// Pixels unlike between two pictures of one size (all of them and one more when the sizes differ).
inline int unlikePixels(const platform::Surface& a, const platform::Surface& b)
{
    if (a.size() != b.size())
        return a.width() * a.height() + 1;
    const auto bytes = static_cast<std::size_t>(a.width()) * sizeof(platform::Pixel);
    int unlike = 0;
    for (int y = 0; y < a.height(); ++y)
        if (std::memcmp(a.row(y), b.row(y), bytes) != 0)
            for (int x = 0; x < a.width(); ++x)
                unlike += a.row(y)[x] != b.row(y)[x] ? 1 : 0;
    return unlike;
}

// What the window shows over the dialog's rectangle (black where the rectangle leaves the window).
inline platform::Surface shownPart(const BaseDialog& dialog)
{
    platform::Surface part(dialog.width, dialog.height);
    const platform::WindowPixels window = platform::windowPixels(mainWindow);
    if (window.pixels == nullptr)
        return part;
    const int left = std::max(0, dialog.screenX);
    const int right = std::min(window.width, dialog.screenX + dialog.width);
    if (left >= right)
        return part;
    const auto bytes = static_cast<std::size_t>(right - left) * sizeof(platform::Pixel);
    for (int y = std::max(0, dialog.screenY); y < std::min(window.height, dialog.screenY + dialog.height); ++y)
        std::memcpy(part.row(y - dialog.screenY) + (left - dialog.screenX),
                    reinterpret_cast<const char*>(window.pixels) + static_cast<std::ptrdiff_t>(y) * window.strideBytes +
                        static_cast<std::ptrdiff_t>(left) * static_cast<std::ptrdiff_t>(sizeof(platform::Pixel)),
                    bytes);
    return part;
}

// A sheet of `width` x `height` coloured by `colour(x, y)`.
inline UberBitmapImage patternSheet(int width, int height, platform::ColorRef (*colour)(int x, int y))
{
    auto image = std::make_shared<platform::Surface>(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image->setPixelAt(x, y, platform::pixelFromColor(colour(x, y)));
    UberBitmapImage sheet;
    sheet.image = image;
    sheet.width = width;
    sheet.height = height;
    return sheet;
}

// The screen buffers and sheets of the check while it lives (the test window must exist).
class ScrollPictureScreen {
public:
    ScrollPictureScreen() : savedSheets_{scrollbarBitmap.current, boxesBitmap.current}
    {
        scrollbarBitmap.current = patternSheet(64, 64, [](int x, int) {
            return x < 18 ? platform::rgb(220, 220, 40) : platform::rgb(40, 40, 160);
        });
        backBufferSize = kMinimumBackBufferSize;
        const platform::WindowSize client = platform::clientSize(mainWindow);
        ready = createScreenBuffers();
        screenSize = LayoutSize{client.width, client.height};
        computeMapOnlyLayout();
        screenReady = ready ? 1 : 0;
    }
    ~ScrollPictureScreen()
    {
        closeAllDialogs();
        screenReady = 0;
        releaseScreenBuffers();
        scrollbarBitmap.current = savedSheets_[0];
        boxesBitmap.current = savedSheets_[1];
    }
    ScrollPictureScreen(const ScrollPictureScreen&) = delete;
    ScrollPictureScreen& operator=(const ScrollPictureScreen&) = delete;

    bool ready = false;

private:
    std::array<UberBitmapImage, 2> savedSheets_;
};

// What a click on a scroll arrow runs, then the picture and the window against a whole draw;
// true when the scroll was drawn by moving rows.
inline bool scrollAndCompare(ChangeListDialog& dialog, BaseScrollingStackPanel& list, int delta)
{
    const int before = dialog.scrollsDrawnByMoving();
    list.scrollBy(delta);
    refreshTopDialog();
    const platform::Surface quick = dialog.bitmap()->clone();
    const platform::Surface quickShown = shownPart(dialog);
    dialog.BaseDialog::RefreshDialog();
    EXPECT_EQ(unlikePixels(quick, *dialog.bitmap()), 0) << "picture pixels unlike a whole draw";
    EXPECT_EQ(unlikePixels(quickShown, shownPart(dialog)), 0) << "shown pixels unlike a whole draw";
    return dialog.scrollsDrawnByMoving() != before;
}

}  // namespace zarvonne::test
