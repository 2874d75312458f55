// The 8 x 8 bitmap fonts: every byte a text can hold reaches a drawn glyph through the glyph
// table, different letters look different, the bold font carries its contrast plate, and nothing
// is drawn between the glyph boxes (white is clear in these BMPs).
#include <gtest/gtest.h>

#include <QImage>

#include <map>
#include <string>
#include <vector>

#include "graphics/oem_glyphs.h"

#ifdef ZARVONNE_GRAPHICS_DIR

namespace {

constexpr QRgb kClear = 0xFFFFFFFF;
const char* const kFonts[] = {"zrvfont.bmp", "zrvboldfont.bmp", "zrvfont-pink.bmp"};

QImage loadFont(const char* file)
{
    return QImage(QString::fromStdString(std::string(ZARVONNE_GRAPHICS_DIR) + "/" + file)).convertToFormat(QImage::Format_ARGB32);
}

// The glyph's 64 pixels, true where drawn.
std::vector<bool> glyphPixels(const QImage& sheet, int glyph)
{
    const GlyphOrigin o = bitmapGlyphOrigin(glyph);
    std::vector<bool> out;
    for (int y = 0; y < kBitmapGlyphSize; ++y)
        for (int x = 0; x < kBitmapGlyphSize; ++x)
            out.push_back(sheet.pixel(o.x + x, o.y + y) != kClear);
    return out;
}

int inked(const std::vector<bool>& g) { return int(std::count(g.begin(), g.end(), true)); }

// Letters and figures of Windows-1252: what must never be mistaken for one another.
bool isLetterOrFigure(int byte)
{
    if ((byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z'))
        return true;
    for (int b : {131, 138, 140, 142, 154, 156, 158, 159})  // ƒ Š Œ Ž š œ ž Ÿ
        if (byte == b)
            return true;
    return byte >= 192 && byte != 215 && byte != 247;  // not × and ÷
}

}  // namespace

TEST(BitmapFonts, SheetsHaveTheGlyphGridsSize)
{
    for (const char* file : kFonts) {
        const QImage sheet = loadFont(file);
        ASSERT_FALSE(sheet.isNull()) << file;
        EXPECT_EQ(sheet.width(), 316) << file;
        EXPECT_EQ(sheet.height(), 73) << file;
    }
}

TEST(BitmapFonts, EveryPrintableByteReachesADrawnGlyph)
{
    for (const char* file : kFonts) {
        const QImage sheet = loadFont(file);
        for (int byte = 33; byte < 256; ++byte) {
            if (byte == 160)
                continue;  // the no-break space is a space
            const int glyph = bitmapGlyphForByte(static_cast<unsigned char>(byte));
            EXPECT_GT(inked(glyphPixels(sheet, glyph)), 0) << file << " byte " << byte << " glyph " << glyph;
        }
        EXPECT_EQ(inked(glyphPixels(sheet, bitmapGlyphForByte(' '))), 0) << file;
    }
}

TEST(BitmapFonts, DifferentLettersAndFiguresLookDifferent)
{
    const QImage sheet = loadFont("zrvfont.bmp");
    std::map<std::vector<bool>, int> seen;  // picture → the first byte drawn with it
    std::map<int, bool> glyphsDone;
    for (int byte = 33; byte < 256; ++byte) {
        if (!isLetterOrFigure(byte))
            continue;
        const int glyph = bitmapGlyphForByte(static_cast<unsigned char>(byte));
        if (glyphsDone[glyph])
            continue;
        glyphsDone[glyph] = true;
        const auto [it, added] = seen.emplace(glyphPixels(sheet, glyph), byte);
        EXPECT_TRUE(added) << "byte " << byte << " looks like byte " << it->second;
    }
    // An accented letter is its letter with a mark: it shares most of the letter's pixels.
    const auto e = glyphPixels(sheet, 'e'), eAcute = glyphPixels(sheet, bitmapGlyphForByte(0xE9));
    int shared = 0;
    for (std::size_t i = 0; i < e.size(); ++i)
        shared += e[i] && eAcute[i] ? 1 : 0;
    EXPECT_GE(shared, inked(e) - 2);
    EXPECT_GT(inked(eAcute), inked(e));
}

TEST(BitmapFonts, NothingIsDrawnBetweenTheGlyphBoxes)
{
    for (const char* file : kFonts) {
        const QImage sheet = loadFont(file);
        std::vector<bool> inBox(std::size_t(sheet.width() * sheet.height()), false);
        for (int glyph = 0; glyph < 256; ++glyph) {
            const GlyphOrigin o = bitmapGlyphOrigin(glyph);
            for (int y = 0; y < kBitmapGlyphSize; ++y)
                for (int x = 0; x < kBitmapGlyphSize; ++x)
                    inBox[std::size_t((o.y + y) * sheet.width() + o.x + x)] = true;
        }
        int stray = 0;
        for (int y = 0; y < sheet.height(); ++y)
            for (int x = 0; x < sheet.width(); ++x)
                if (!inBox[std::size_t(y * sheet.width() + x)] && sheet.pixel(x, y) != kClear)
                    ++stray;
        EXPECT_EQ(stray, 0) << file;
    }
}

TEST(BitmapFonts, BoldFontCarriesItsContrastPlate)
{
    const QImage sheet = loadFont("zrvboldfont.bmp");
    // Left end, middle and right end: the middle fills its box, the ends are rounded outward.
    EXPECT_EQ(inked(glyphPixels(sheet, 4)), 64);
    for (int glyph : {3, 5}) {
        const auto g = glyphPixels(sheet, glyph);
        const int outer = glyph == 3 ? 0 : 7, inner = 7 - outer;
        EXPECT_FALSE(g[std::size_t(outer)]) << glyph << ": the outer top corner is cut";
        EXPECT_TRUE(g[std::size_t(inner)]) << glyph << ": the inner top corner meets the middle";
        EXPECT_TRUE(g[std::size_t(3 * 8 + outer)]) << glyph;
    }
    const GlyphOrigin middle = bitmapGlyphOrigin(4);
    EXPECT_EQ(sheet.pixel(middle.x + 3, middle.y + 3) & 0xFFFFFF, 0x202428u);
}

#endif
