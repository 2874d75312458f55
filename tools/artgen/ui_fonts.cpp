// The 8 x 8 bitmap fonts: 256 glyphs in code page 850 order on a 24-bit BMP whose white is
// clear. A glyph shows its code page 850 character unless only a Windows-1252 byte of another
// character reaches it through the program's glyph table: then it shows that character, so every
// byte of a text draws what it means.
#include <QImage>
#include <QString>

#include <algorithm>

#include "art_families.h"
#include "bitmap_font_glyphs.h"
#include "graphics/oem_glyphs.h"

namespace {

struct FontSheet {
    std::string_view name;
    Rgb ink;
    bool bold;
};
constexpr FontSheet kFonts[] = {
    {"zrvfont", rgb(0xE8DFC8), false},
    {"zrvboldfont", rgb(0xFFE9A0), true},
    {"zrvfont-pink", rgb(0xF08CB4), false},
};

// The dark plate drawn behind bold text for contrast: glyphs 3, 4 and 5 are its left end,
// middle and right end.
constexpr Rgb kBacking = rgb(0x202428);
constexpr int kBackingLeft = 3, kBackingRight = 5;

char32_t glyphCharacter(int glyph)
{
    const char32_t own = codePage850Character(glyph);
    std::optional<char32_t> other;
    for (int byte = 33; byte < 256; ++byte) {
        if (bitmapGlyphForByte(static_cast<unsigned char>(byte)) != glyph)
            continue;
        const std::optional<char32_t> c = windows1252Character(byte);
        if (!c)
            continue;
        if (*c == own)
            return own;
        if (!other)
            other = c;
    }
    return other.value_or(own);
}

GlyphRows backing(int glyph)
{
    GlyphRows rows;
    rows.fill(0xFF);
    // Round ends: two pixels off the outer corners, one off the rows next to them.
    const std::uint8_t cut[8] = {2, 1, 0, 0, 0, 0, 1, 2};
    for (int y = 0; y < 8; ++y) {
        if (glyph == kBackingLeft)
            rows[std::size_t(y)] = std::uint8_t(0xFF >> cut[y]);
        else if (glyph == kBackingRight)
            rows[std::size_t(y)] = std::uint8_t(0xFF << cut[y]);
    }
    return rows;
}

}  // namespace

void drawBitmapFont(ArtSheet& sheet)
{
    const auto font = std::find_if(std::begin(kFonts), std::end(kFonts), [&](const FontSheet& f) { return f.name == sheet.layout.baseName; });
    if (font == std::end(kFonts))
        throw ArtError(sheet.fileName + ": no colours for this font");
    for (int glyph = 0; glyph < 256; ++glyph) {
        GlyphRows rows{};
        QRgb colour = toArgb(font->ink);
        if (font->bold && glyph >= kBackingLeft && glyph <= kBackingRight) {
            rows = backing(glyph);
            colour = toArgb(kBacking);
        } else if (glyph >= 32) {
            const char32_t c = glyphCharacter(glyph);
            const std::optional<GlyphRows> drawn = bitmapFontGlyph(c);
            if (!drawn)
                throw ArtError(sheet.fileName + ": no drawing for glyph " + std::to_string(glyph) + " (U+" +
                               QString::number(uint(c), 16).toUpper().toStdString() + ")");
            rows = *drawn;
            if (font->bold)
                for (std::uint8_t& r : rows)
                    r = std::uint8_t(r | (r >> 1));
        }
        const QRect cell = sheet.cell(glyph % kBitmapGlyphsPerRow, glyph / kBitmapGlyphsPerRow);
        const GlyphOrigin origin = bitmapGlyphOrigin(glyph);
        if (cell.x() != origin.x || cell.y() != origin.y)
            throw ArtError(sheet.fileName + ": the sheet's cells are not where the program reads its glyphs");
        for (int y = 0; y < kBitmapGlyphSize; ++y)
            for (int x = 0; x < kBitmapGlyphSize; ++x)
                if (rows[std::size_t(y)] & (0x80 >> x))
                    sheet.image.setPixel(cell.x() + x, cell.y() + y, colour);
    }
}
