// Small text, centred text and copies for the classic mini-map and side panels.
#include "graphics/text_adapters.h"

#include "fonts/font_table.h"
#include "graphics/bitmap_drawing.h"
#include "graphics/oem_glyphs.h"
#include "graphics/screen_text.h"
#include "graphics/standard_bitmaps.h"
#include "platform/blits.h"
#include "platform/draw_context.h"

namespace {

// The holder points to a context variable, so either the holder or the context in it can be null.
// Both cases come out as null, and the callers then draw nothing.
platform::DrawContext* contextOf(DrawTargetHolder target) { return target != nullptr ? *target : nullptr; }

}  // namespace

void drawSmallText(DrawTargetHolder target, std::string_view utf8, int x, int y)
{
    platform::DrawContext* dc = contextOf(target);
    if (dc == nullptr)
        return;
    if (SmallFont.isWindowsFont()) {
        // SmallFont is shared, so its drawDc is borrowed for this one string. restoreDc runs
        // before the old drawDc goes back and so still sees the target that select was called
        // with.
        const DrawTargetHolder saved = SmallFont.drawDc;
        SmallFont.drawDc = target;
        SmallFont.select(kGoldText, false, 0);
        SmallFont.drawString(x, y, utf8);
        SmallFont.restoreDc();
        SmallFont.drawDc = saved;
        return;
    }
    const std::string glyphs = bitmapGlyphs(utf8);
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        // Without the cast, codes above 127 would turn negative where char is signed. Glyphs
        // advance by a fixed step, so the third starts at x + 2 * kBitmapGlyphSize.
        const GlyphOrigin origin = bitmapGlyphOrigin(static_cast<unsigned char>(glyphs[i]));
        drawStandardBitmap(*dc, x + kBitmapGlyphSize * static_cast<int>(i), y, kBitmapGlyphSize, kBitmapGlyphSize,
                           zrvFontBitmap, origin.x, origin.y, true, kSizeKindPlain);
    }
}

void drawTextCentred(std::string_view utf8, int x, int y) { drawLabel(utf8, x, y, EditorEquipmentFont); }

void scrollCopy(DrawTargetHolder target, int sx, int sy, int x, int y, int width, int height)
{
    // Source and destination are one context, so a shift smaller than the rectangle makes them
    // overlap and relies on bitBlt coping with that.
    if (platform::DrawContext* dc = contextOf(target))
        platform::bitBlt(*dc, x, y, width, height, *dc, sx, sy, platform::RasterOp::SrcCopy);
}

void copyToTarget(DrawTargetHolder target, int x, int y, int width, int height, const platform::DrawContext& source,
                  int sx, int sy)
{
    if (platform::DrawContext* dc = contextOf(target))
        platform::bitBlt(*dc, x, y, width, height, source, sx, sy, platform::RasterOp::SrcCopy);
}
