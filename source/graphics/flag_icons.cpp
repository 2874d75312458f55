// The forces' flags from the "flags" sheet.
#include "graphics/flag_icons.h"

#include "graphics/bitmap_drawing.h"
#include "graphics/map_geometry.h"
#include "graphics/standard_bitmaps.h"

namespace {

struct FlagCut {
    int slot;  // the cached variant of the sheet
    int width;
    int height;
    int pitchX;
    int pitchY;
    int shiftX;
    int shiftY;
};

constexpr FlagCut kNormalFlag{0, 25, 15, 30, 20, 0, 0};
constexpr FlagCut kSmallFlag{1, 12, 7, 15, 10, 0, 0};
constexpr FlagCut kHugeSmallFlag{5, 50, 30, 60, 40, -12, -7};

constexpr int kFlagsPerColumn = 24;

}  // namespace

void drawFlagIcon(int flag, int x, int y, bool small)
{
    platform::DrawContext* dc = currentDrawContext();
    if (dc == nullptr || flag < 0 || flag >= kFlagCount)
        return;
    const FlagCut& cut = !small ? kNormalFlag : mapViewMode() == 5 ? kHugeSmallFlag : kSmallFlag;
    // Each size is its own variant of the sheet; one not loaded leaves the flag out rather than
    // cutting the wrong size.
    if (!flagsBitmap.Restore(cut.slot))
        return;
    drawStandardBitmap(*dc, x + cut.shiftX, y + cut.shiftY, cut.width, cut.height, flagsBitmap,
                       (flag / kFlagsPerColumn) * cut.pitchX, (flag % kFlagsPerColumn) * cut.pitchY, false,
                       kSizeKindPlain);
}
