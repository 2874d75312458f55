// Screen text through configured fonts and the 8 x 8 bitmap font.
#include "graphics/screen_text.h"

#include <string>

#include "fonts/font_table.h"
#include "fonts/game_font.h"
#include "graphics/bitmap_drawing.h"
#include "graphics/boxes.h"
#include "platform/draw_target.h"
#include "graphics/oem_glyphs.h"
#include "options/picture_options.h"
#include "graphics/presentation.h"
#include "graphics/standard_bitmaps.h"

namespace {

// Backing cells of the bold sheet under a text at high contrast: first, middle and last.
constexpr int kBackingFirstX = 28;
// Glyph cells in the sheet are 9 pixels apart: 28 + 9 = 37, and 37 + 9 = 46 for the last.
constexpr int kBackingMiddleX = 37;
constexpr int kBackingLastX = 46;

// A style other than 1 or 2 falls back to the ordinary sheet.
const UberBitmap& glyphSheet(int style)
{
    switch (style) {
    case 1: return zrvFontPinkBitmap;
    case 2: return zrvBoldFontBitmap;
    default: return zrvFontBitmap;
    }
}

// Measures and draws with the same font at the default height variant. The halving drops a
// fraction: a width of 41 starts 20 pixels left of centreX.
void drawCentred(std::string_view utf8, int centreX, int y, GameFont& font, int style)
{
    const platform::Size size = measureText(utf8, font);
    renderText(style, utf8, centreX - size.width / 2, y, font);
}

}  // namespace

void renderText(int style, std::string_view utf8, int x, int y, GameFont& font, int heightVariant)
{
    bool contrast = false;
    // Taking 4 off leaves the plain style, so 6 becomes 2; contrast is set only while the option
    // is non-zero.
    if (style > 2) {
        contrast = pictureOptions.textContrast != 0;
        style -= 4;
    }
    if (font.isWindowsFont()) {
        font.select(style, contrast, heightVariant);
        font.drawString(x, y, utf8);
        font.restoreDc();
        return;
    }
    platform::DrawContext* dc = currentDrawContext();
    if (dc == nullptr)
        return;
    // These overrides are added for bitmap glyphs only; a configured font has already returned
    // above.
    x += font.OffsetXOverride;
    y += font.OffsetYOverride;
    // Converted first, so that the loop steps 8 pixels per glyph code and not per UTF-8 byte.
    const std::string glyphs = bitmapGlyphs(utf8);
    const UberBitmap& sheet = glyphSheet(style);
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const int at = x + kBitmapGlyphSize * static_cast<int>(i);
        if (contrast) {
            // The first test wins, so a one-glyph text takes the first cell; three glyphs take 28,
            // 37 and 46. The backing goes down before the glyph so that the glyph lies on top.
            const int backing = i == 0 ? kBackingFirstX : i + 1 == glyphs.size() ? kBackingLastX : kBackingMiddleX;
            drawStandardBitmap(*dc, at, y, kBitmapGlyphSize, kBitmapGlyphSize, zrvBoldFontBitmap, backing, 1, true,
                               kSizeKindPlain);
        }
        // Plain char may be signed; without the cast a code above 127 could reach the lookup as a
        // negative number.
        const GlyphOrigin origin = bitmapGlyphOrigin(static_cast<unsigned char>(glyphs[i]));
        drawStandardBitmap(*dc, at, y, kBitmapGlyphSize, kBitmapGlyphSize, sheet, origin.x, origin.y, true,
                           kSizeKindPlain);
    }
}

platform::Size measureText(std::string_view utf8, GameFont& font, int heightVariant)
{
    if (font.isWindowsFont())
        return {font.measureString(utf8, heightVariant).width, static_cast<int>(font.lineHeight)};
    // Five glyphs measure 40 x 8; the height variant plays no part here.
    return {kBitmapGlyphSize * static_cast<int>(bitmapGlyphs(utf8).size()), kBitmapGlyphSize};
}

void drawTextAt(int style, std::string_view utf8, int x, int y, bool noPresent, GameFont& font)
{
    renderText(style, utf8, x, y, font);
    if (!noPresent) {
        const platform::Size size = measureText(utf8, font);
        // A 40 x 8 text at (100, 50) presents 42 x 10 from (99, 49).
        presentRect(x - 1, y - 1, size.width + 2, size.height + 2, true);
    }
}

void drawLabel(std::string_view utf8, int centreX, int y, GameFont& font) { drawCentred(utf8, centreX, y, font, 0); }
void drawCentredDocumentText(std::string_view utf8, int centreX, int y) { drawCentred(utf8, centreX, y, DocumentFont, 1); }
void drawCentredDocumentBold(std::string_view utf8, int centreX, int y) { drawCentred(utf8, centreX, y, DocumentFont, 2); }
void drawCentredEquipmentText(std::string_view utf8, int centreX, int y)
{
    drawCentred(utf8, centreX, y, EditorEquipmentFont, 6);
}

void drawCentredMediumText(std::string_view utf8, int centreX, int y)
{
    const platform::Size size = MediumFont.textExtent(utf8, -1, 0);
    const int x = centreX - size.width / 2;
    renderText(0, utf8, x, y, MediumFont);
    presentRect(x, y, size.width, size.height, false);
}

void drawCaptionPlate(int x, int y, std::string_view utf8, int style)
{
    platform::DrawContext* dc = currentDrawContext();
    if (dc == nullptr)
        return;
    drawTextPlate(*dc, 0, x, y, 136, 17);
    // An empty text leaves the bare plate.
    if (utf8.empty())
        return;
    if (style == 2) {
        // EditorFont is shared, so white is set for this one draw and both members are put back
        // after it; the flag is saved too, since the font may have had no colour set.
        const platform::ColorRef saved = EditorFont.TextColor;
        const bool had = EditorFont.hasTextColor;
        EditorFont.TextColor = platform::rgb(255, 255, 255);
        EditorFont.hasTextColor = true;
        // 68 is half the plate's width of 136.
        drawCentred(utf8, x + 68, y + 2, EditorFont, 2);
        EditorFont.TextColor = saved;
        EditorFont.hasTextColor = had;
    } else {
        drawCentred(utf8, x + 68, y + 2, EditorFont, 0);
    }
}
