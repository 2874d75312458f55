// Text stays readable on the art it is written over: the gold and silver of the fonts table
// reach a contrast of at least 4.5 : 1 against every pixel of the plaques and caption plates, and
// the bold bitmap font's ink against its own dark plate.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "fonts/font_table.h"

#ifdef ZARVONNE_GRAPHICS_DIR

namespace {

double channel(int v)
{
    const double c = v / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(QRgb c) { return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c)); }

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QRgb parseColour(const char* text) { return QRgb(std::stoul(text, nullptr, 16)) | 0xFF000000u; }

struct TextGround {
    const char* file;
    QRect area;  // empty: the whole picture
};

// Where text is written: the plaques behind dialogs and panels, the middles of the caption plates
// (normal and brass-lit) and the wide text buttons' faces.
const TextGround kGrounds[] = {
    {"outerPlaque.png", {}},
    {"innerPlaque.png", {}},
    {"groupPlaque.png", {}},
    {"textButtons.png", {20, 11, 10, 10}},
    {"textButtons.png", {20, 45, 10, 10}},
    {"widetextbuttons.png", {8, 6, 144, 22}},
    {"doublewidetextbuttons.png", {8, 6, 144, 22}},
};

}  // namespace

TEST(UiContrast, GoldAndSilverTextReadOnEveryPlaque)
{
    std::set<QRgb> inks;
    for (const FontEntry& f : FontTable) {
        inks.insert(parseColour(f.GoldColor));
        inks.insert(parseColour(f.SilverColor));
    }
    ASSERT_FALSE(inks.empty());
    for (const TextGround& g : kGrounds) {
        const QImage image =
            QImage(QString::fromStdString(std::string(ZARVONNE_GRAPHICS_DIR) + "/" + g.file)).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(image.isNull()) << g.file;
        const QRect area = g.area.isEmpty() ? image.rect() : g.area;
        const int step = area.width() > 500 ? 3 : 1;
        for (QRgb ink : inks) {
            double worst = 100;
            for (int y = area.top(); y <= area.bottom(); y += step)
                for (int x = area.left(); x <= area.right(); x += step)
                    worst = std::min(worst, contrast(ink, image.pixel(x, y)));
            EXPECT_GE(worst, 4.5) << g.file << " ink " << std::hex << ink;
        }
    }
}

TEST(UiContrast, BoldBitmapTextReadsOnItsPlate)
{
    const QImage sheet =
        QImage(QString::fromStdString(std::string(ZARVONNE_GRAPHICS_DIR) + "/zrvboldfont.bmp")).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(sheet.isNull());
    // The plate's middle (glyph 4) and a letter's ink (the A).
    const QRgb plate = sheet.pixel(4 * 9 + 1 + 3, 1 + 3);
    QRgb ink = 0;
    for (int y = 0; y < 8 && ink == 0; ++y)
        for (int x = 0; x < 8 && ink == 0; ++x) {
            const QRgb p = sheet.pixel(('A' % 35) * 9 + 1 + x, ('A' / 35) * 9 + 1 + y);
            if ((p & 0xFFFFFF) != 0xFFFFFF)
                ink = p;
        }
    ASSERT_NE(ink, 0u);
    EXPECT_GE(contrast(ink, plate), 4.5);
}

#endif
