// The 8 x 8 bitmap fonts: 256 glyphs in code page 850 order on a 24-bit BMP whose white is
// clear. A glyph shows its code page 850 character unless only a Windows-1252 byte of another
// character reaches it through the program's glyph table: then it shows that character, so every
// byte of a text draws what it means.
#include <QImage>
#include <QList>
#include <QString>

#include <algorithm>
#include <filesystem>

#include "art_families.h"
#include "art_files.h"
#include "art_output.h"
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

namespace {

// The Windows-1252 byte of a character; '?' for one it has none for.
int byteFor(char32_t c)
{
    for (int byte = 32; byte < 256; ++byte)
        if (windows1252Character(byte) == c)
            return byte;
    return '?';
}

}  // namespace

void writeFontReview(const std::string& pictureFolder, const std::string& reviewFolder)
{
    // Sample lines set from the font sheets as the program sets them: each character to its
    // Windows-1252 byte, the byte through the glyph table to a cell; three times their size,
    // the bold font over its contrast plate.
    const char* const samples[] = {
        "Zarvonne IV - Verrin Crossing, turn 12 of 12",
        "Gr\u00F6\u00DFe \u00C7a va Se\u00F1or \u0152uvre \u00C5land \u00D8st \u00C9t\u00E9 na\u00EFve",
        "\u201CQuoted\u201D \u2018text\u2019 \u2013 dash \u2014 \u20AC 12,50 \u00A3 3 \u00BD \u00BC \u00BE \u00B0 \u00B1 \u00D7 \u00F7",
        "\u0160t\u00EDt \u017Dilina \u0178 \u00FF \u00E6 \u00DF \u00B5 \u00A7 \u00B6 \u00A9 \u00AE \u2122 \u2026 \u2020 \u2021 \u2030",
        "0123456789 !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~",
    };
    const char* const fonts[] = {"zrvfont", "zrvboldfont", "zrvfont-pink"};
    constexpr int kScale = 3, kLine = 10 * kScale;
    QImage page(60 * kBitmapGlyphSize * kScale + 20, int(std::size(fonts) * (std::size(samples) * kLine + 16)) + 10,
                QImage::Format_RGB32);
    page.fill(QColor(0x32, 0x37, 0x3D));
    int y = 10;
    for (const char* font : fonts) {
        QImage sheet(QString::fromStdString(pictureFolder + "/" + font + ".bmp"));
        if (sheet.isNull())
            return;  // a partial run without the fonts
        sheet = sheet.convertToFormat(QImage::Format_ARGB32);
        const bool bold = std::string_view(font) == "zrvboldfont";
        for (const char* sample : samples) {
            const QList<uint> text = QString::fromUtf8(sample).toUcs4();
            int x = 10;
            auto put = [&](int glyph) {
                const GlyphOrigin o = bitmapGlyphOrigin(glyph);
                for (int gy = 0; gy < kBitmapGlyphSize; ++gy)
                    for (int gx = 0; gx < kBitmapGlyphSize; ++gx) {
                        const QRgb p = sheet.pixel(o.x + gx, o.y + gy);
                        if ((p & 0xFFFFFF) != 0xFFFFFF)
                            for (int k = 0; k < kScale * kScale; ++k)
                                page.setPixel(x + gx * kScale + k % kScale, y + gy * kScale + k / kScale, p);
                    }
            };
            for (std::size_t i = 0; i < std::size_t(text.size()); ++i) {
                if (bold) {
                    const int saved = x;
                    put(i == 0 ? 3 : i + 1 == std::size_t(text.size()) ? 5 : 4);  // the plate behind
                    x = saved;
                }
                put(bitmapGlyphForByte(static_cast<unsigned char>(byteFor(text[qsizetype(i)]))));
                x += kBitmapGlyphSize * kScale;
            }
            y += kLine;
        }
        y += 16;
    }
    std::filesystem::create_directories(reviewFolder);
    writeFileAtomically(reviewFolder + "/font-samples.png", encodeQuickPng(page));
}
