// Incomplete: plain stand-ins for the unit counters and 3d figures until the counter drawing
// lands; each logs its first call.
#include "graphics/unit_counters.h"

#include "graphics/bitmap_drawing.h"
#include "graphics/map_geometry.h"
#include "graphics/standard_bitmaps.h"
#include "model/stand_in_calls.h"
#include "model/unit_table.h"
#include "platform/draw_context.h"

namespace {

// Indexed by unitForce without a range check, so the force must be 0 to 2. The drawing functions
// reject units outside the table before they look a colour up.
constexpr platform::ColorRef kForceColours[3] = {platform::rgb(196, 170, 110), platform::rgb(120, 150, 190),
                                                 platform::rgb(160, 160, 160)};
constexpr platform::ColorRef kShadow = platform::rgb(24, 24, 24);
constexpr platform::ColorRef kEdge = platform::rgb(16, 16, 16);

int iconScheme(const CUnitType* unit)
{
    // iconId holds the scheme and the symbol together: 300 gives scheme 2 and, in drawUnitCounter,
    // symbol 44. A scheme without a sheet falls back to 0.
    const int scheme = unit->iconId / 128;
    return scheme >= 0 && scheme < kCounterColourCount ? scheme : 0;
}

}  // namespace

void drawUnitCounter(const CUnitType* unit, int x, int y, bool, bool, int viewKind, bool, bool shadow)
{
    noteStandInCall("drawUnitCounter");
    platform::DrawContext* dc = currentDrawContext();
    if (dc == nullptr || !isUnitInTable(unit) || viewKind == 2 || viewKind == 3)
        return;
    const bool huge = viewKind == 5;
    const bool small = viewKind == 1 || viewKind == 4 || viewKind == 6;
    // These sizes are also the step from cell to cell in the sheet below, so they must match the
    // cut of the counter sheets.
    const int w = huge ? 62 : small ? 17 : 31;
    const int h = huge ? 62 : small ? 16 : 31;
    if (huge) {
        // Huge is 31 pixels larger than Large each way. Moving 15 up and left leaves 16 on the
        // other sides, which keeps the counter centred on the Large one.
        x -= 15;
        y -= 15;
    }
    // Drawn first, so the square then covers all but a two-pixel strip at the right and bottom.
    if (shadow)
        dc->fillRect(platform::Rect::fromSize(x + 2, y + 2, w, h), kShadow);
    dc->fillRect(platform::Rect::fromSize(x, y, w, h), kForceColours[unitForce(unit)]);
    dc->frameRect(platform::Rect::fromSize(x, y, w, h), platform::solidBrush(kEdge));
    // Adding 128 before the second remainder keeps negative ids within 0 to 127: -5 becomes 123.
    // Symbol 44 then lies at column 12, row 2.
    const int symbol = ((unit->iconId % 128) + 128) % 128;
    const UberBitmap& sheet = small ? smallCounterSheetFor(iconScheme(unit)) : counterSheetFor(iconScheme(unit));
    if (sheet.hasImage())
        drawStandardBitmap(*dc, x, y, w, h, sheet, (symbol % 16) * w, (symbol / 16) * h, false, kSizeKindPlain);
}

void drawUnitFigure(const CUnitType* unit, int x, int y, bool)
{
    noteStandInCall("drawUnitFigure");
    platform::DrawContext* dc = currentDrawContext();
    if (dc == nullptr || !isUnitInTable(unit))
        return;
    // A block a third of a 3d Large hex wide standing on the point, tall enough to overlap the
    // hex behind it as real figures do.
    const int s = mapViewMode() == 3 ? 1 : 2;
    // At s = 2 the block is 24 by 36 pixels, from y - 30 to y + 6, so the point lies slightly
    // above its lower edge.
    const platform::Rect block = platform::Rect::fromSize(x - 6 * s, y - 15 * s, 12 * s, 18 * s);
    dc->fillRect(block, kForceColours[unitForce(unit)]);
    dc->frameRect(block, platform::solidBrush(kEdge));
}

void drawUnitBase(const CUnitType* unit, int x, int y)
{
    noteStandInCall("drawUnitBase");
    platform::DrawContext* dc = currentDrawContext();
    if (dc == nullptr || !isUnitInTable(unit))
        return;
    const int s = mapViewMode() == 3 ? 1 : 2;
    // Reaches one s further than the figure's block on each side, and has to be drawn before it or
    // it would cover the figure's foot.
    dc->fillRect(platform::Rect::fromSize(x - 7 * s, y - 2 * s, 14 * s, 4 * s), kShadow);
}
