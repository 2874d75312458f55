// The tooltip's popup window on the offscreen platform, and the balloon drawing.
#include "platform/popup_window.h"

#include "platform/platform_app.h"

#include <gtest/gtest.h>

#include <QPalette>
#include <QWidget>

namespace {

// Checks the popup window through its handle, then the drawing helpers that fill and measure a
// balloon. Each popup test starts the toolkit, creates a popup, gives it geometry and an image,
// shows it and reads pixels back. popupPixel answers for the picture alone, popupShownPixel for
// the picture together with what lies under it. The balloon test needs no popup: it draws on plain
// surfaces and looks at single pixels.
TEST(PopupWindow, KeepsItsGeometryImageAndVisibility_AndPassesMouseMoves)
{
    platform::ensureToolkit();
    const platform::PopupHandle popup = platform::createPopupWindow();
    ASSERT_NE(popup, platform::PopupHandle::none);
    // The rectangle holds edges, not sizes: 300 - 200 = 100 wide and 140 - 100 = 40 high, the size
    // of the image below.
    EXPECT_TRUE(platform::setPopupGeometry(popup, {200, 100, 300, 140}));
    platform::Surface image(100, 40);
    image.fill(0x80402010u);
    EXPECT_TRUE(platform::setPopupImage(popup, image));
    EXPECT_TRUE(platform::showPopupWindow(popup, true));
    int movedX = -1;
    platform::setPopupMouseMove(popup, [&](int x, int) { movedX = x; });
    platform::sendPopupMouseMove(popup, 7, 3);
    EXPECT_EQ(movedX, 7);

    platform::PopupState state = platform::popupState(popup);
    EXPECT_TRUE(state.visible);
    EXPECT_EQ(state.geometry.left, 200);
    EXPECT_EQ(state.geometry.top, 100);
    EXPECT_EQ(state.geometry.width(), 100);
    EXPECT_EQ(state.imageWidth, 100);
    // The pixel comes back with its alpha of 0x80 and its colour bits unchanged.
    EXPECT_EQ(platform::popupPixel(popup, 5, 5), 0x80402010u);
    // Columns run from 0 to 99, so 100 is the first one outside.
    EXPECT_EQ(platform::popupPixel(popup, 100, 5), 0u) << "outside the picture";

    platform::setPopupGeometry(popup, {0, 10, 0, 10});
    EXPECT_EQ(platform::popupState(popup).geometry.width(), 1) << "an empty rectangle is 1 x 1";
    platform::showPopupWindow(popup, false);
    EXPECT_FALSE(platform::popupState(popup).visible);
    EXPECT_TRUE(platform::destroyPopupWindow(popup));
    // The handle may still be asked about after the popup is gone; the state then says that it
    // does not exist.
    EXPECT_FALSE(platform::popupState(popup).exists);
    EXPECT_FALSE(platform::showPopupWindow(popup, true)) << "a gone popup is refused, not touched";
}

// Transparent parts of the picture show the program's window beneath, not black: a display
// without a compositing manager cannot see through a window.
TEST(PopupWindow, TransparentPixelsShowTheWindowBeneath)
{
    platform::ensureToolkit();
    QWidget beneath;
    QPalette palette = beneath.palette();
    palette.setColor(QPalette::Window, QColor(0x20, 0x80, 0x40));
    beneath.setPalette(palette);
    beneath.setAutoFillBackground(true);
    // Covers x 100 to 500 and y 100 to 400, so the whole popup lies over this window.
    beneath.setGeometry(100, 100, 400, 300);
    beneath.show();
    const platform::PopupHandle popup = platform::createPopupWindow();
    platform::setPopupGeometry(popup, {200, 150, 300, 190});
    platform::Surface image(100, 40);
    // Everything starts fully transparent; only the 10 x 10 corner then becomes opaque white.
    image.fill(0);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            image.setPixelAt(x, y, 0xFFFFFFFFu);
    platform::setPopupImage(popup, image);
    platform::showPopupWindow(popup, true);
    EXPECT_EQ(platform::popupShownPixel(popup, 5, 5), 0xFFFFFFFFu) << "the opaque part";
    // (50, 20) is outside the white corner, so the colour set in the palette shows, with full
    // alpha.
    EXPECT_EQ(platform::popupShownPixel(popup, 50, 20), 0xFF208040u) << "the window beneath";
    platform::destroyPopupWindow(popup);
}

TEST(PopupWindow, TheBalloonIsRoundedTranslucentAndHasATail)
{
    platform::ensureToolkit();
    platform::Surface image(120, 80);
    image.fill(0);
    platform::fillBalloon(image, 10, 10, 100, 40, 20, 16, 0xCC0C0C0Cu);
    EXPECT_EQ(image.pixelAt(60, 30) >> 24, 0xCCu) << "the fill carries the alpha";
    EXPECT_EQ(image.pixelAt(10, 10), 0u) << "the rounded corner shows what lies beneath";
    // This point and (30, 60) are on the same row below the body; only the one under the middle
    // may be filled.
    EXPECT_NE(image.pixelAt(60, 60) >> 24, 0u) << "the tail below the middle";
    EXPECT_EQ(image.pixelAt(30, 60), 0u);

    platform::Surface text(200, 40);
    text.fill(0);
    const platform::Font font = platform::Font::create({"DejaVu Sans", -12, 400, false});
    // The box of 194 x 34 at (3, 3) leaves a margin of 3 on each side of the 200 x 40 surface.
    platform::drawWrappedText(text, font, "Infantry", 3, 3, 194, 34, 0xFFC0C0C0u);
    int inked = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 200; ++x)
            inked += text.pixelAt(x, y) != 0 ? 1 : 0;
    }
    EXPECT_GT(inked, 20);

    double oneLineWidth = 0;
    double oneLineHeight = 0;
    platform::measureWrappedText(font, "Infantry division", 800, oneLineWidth, oneLineHeight);
    double width = 0;
    double height = 0;
    // Ten pixels less than the line needs, so it has to break at its only space.
    platform::measureWrappedText(font, "Infantry division", static_cast<int>(oneLineWidth) - 10, width, height);
    EXPECT_GT(height, oneLineHeight * 1.5) << "wrapped onto a second line";
    EXPECT_LT(width, oneLineWidth);

    // The counter runs on for the whole process, so only its increase is compared.
    const int before = platform::beepCount();
    platform::beep(800, 50);
    EXPECT_EQ(platform::beepCount(), before + 1);
}

}  // namespace
