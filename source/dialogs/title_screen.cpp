// The entry screen's title box: a framed plaque with the title picture, and where its hot spots lie.
#include "dialogs/title_screen.h"

#include "graphics/bitmap_drawing.h"
#include "graphics/bitmap_sets.h"
#include "graphics/boxes.h"
#include "platform/draw_target.h"
#include "options/picture_options.h"
#include "graphics/standard_bitmaps.h"
#include "platform/draw_context.h"
#include "text/game_text.h"

int titleHotSpotX = 0;
int titleHotSpotY = 0;

namespace {

// The box's inside at maximum text contrast, where no picture is drawn.
constexpr platform::ColorRef kSolidTitleFill = platform::rgb(24, 24, 24);
constexpr int kFrameWidth = 4;

// The information panel below the play area: the classic layout's status strip; the framework
// panels lie over the map instead.
int infoPanelHeight() { return screenLayout.frameworkPanelsOn != 0 ? 0 : statusLineRect.height; }

}  // namespace

LayoutPoint titleBoxOrigin()
{
    return LayoutPoint{plaqueOrigin.x + (layoutArea.width - kTitleBoxWidth) / 2,
                       plaqueOrigin.y + (layoutArea.height - infoPanelHeight() - kTitleBoxHeight) / 2};
}

int titleHotSpotAt(int x, int y)
{
    if (y < titleHotSpotY || y > titleHotSpotY + kTitleHotSpotSize - 1)
        return -1;
    for (int i = 0; i < kTitleHotSpotCount; ++i) {
        const int left = titleHotSpotX + kTitleHotSpotPitch * i;
        if (x >= left && x <= left + kTitleHotSpotSize - 1)
            return i;
    }
    return -1;
}

void drawTitleScreen()
{
    const LayoutPoint box = titleBoxOrigin();
    titleHotSpotX = box.x + 179;
    titleHotSpotY = box.y + 272 + (box.y - 25) / 2;
    DrawContext* dc = drawTargetDc;
    if (dc == nullptr)
        return;
    const bool solid = pictureOptions.textContrast == 2;
    // The plaque (or the solid fill) inside a frame of the frame picture; without that picture
    // neither is drawn.
    if (frameBitmap.hasImage())
        drawFramedBackground(*dc, box.x - kFrameWidth, box.y - kFrameWidth, kTitleBoxWidth + 2 * kFrameWidth,
                             kTitleBoxHeight + 2 * kFrameWidth, innerPlaqueBitmap, FrameStyle::B);
    else if (solid)
        dc->fillRect(platform::Rect::fromSize(box.x, box.y, kTitleBoxWidth, kTitleBoxHeight), kSolidTitleFill);

    // The title picture is read for this draw only: the entry screen is shown rarely and the
    // picture is large.
    UberBitmap title;
    if (loadSplashBackground(title, "kdtitle")) {
        drawBitmapRect(*dc, box.x, box.y, kTitleBoxWidth, kTitleBoxHeight, title, 0, 0, title.width(),
                       title.height());
        return;
    }
    // Without the picture the box still names the program, so the screen is never blank.
    dc->setBackgroundMode(platform::BackgroundMode::Transparent);
    dc->setTextColor(platform::rgb(214, 200, 150));
    dc->drawTextInBox(TITLE_STRING, platform::Rect::fromSize(box.x, box.y, kTitleBoxWidth, kTitleBoxHeight),
                      platform::TextCenter | platform::TextVCenter | platform::TextSingleLine);
}
