// The unit view pictures: the progress pips where the progress component cuts them, the
// condition gauge worsening from one level to the next, the half-size sheet the same pictures,
// and the editor's palette items each a picture of its own on a hex.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "graphics/unit_view_cells.h"

#ifdef ZARVONNE_GRAPHICS_DIR

namespace {

// A file that cannot be read gives a null image and no error, so a test that asserts the sheet's
// size first stops there instead of reading pixels that do not exist. ARGB32 keeps colour apart
// from alpha, so the colour channels of a half-clear pixel are not already scaled down.
QImage load(const std::string& file)
{
    return QImage(QString::fromStdString(std::string(ZARVONNE_GRAPHICS_DIR) + "/" + file)).convertToFormat(QImage::Format_ARGB32);
}

// The mean grey of the area on a scale of 0 to 255. Clear pixels add nothing to the sum but still
// count in the divisor, so the area must hold at least one pixel and lie inside the image.
double brightness(const QImage& image, QRect area)
{
    double sum = 0;
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            // Grey is weighted by opacity: a grey of 200 at alpha 51 adds 51 / 255 * 200 = 40.
            sum += qAlpha(p) / 255.0 * qGray(p);
            ++n;
        }
    return sum / n;
}

// How green the picture is: the mean of green over red where both are lit.
double greenness(const QImage& image, QRect area)
{
    double g = 0, r = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            const int most = std::max({qRed(p), qGreen(p), qBlue(p)}), least = std::min({qRed(p), qGreen(p), qBlue(p)});
            // The spread between the strongest and weakest channel tells colour from grey: (200,
            // 180, 40) has a spread of 160 and counts, (120, 120, 120) has 0 and does not.
            if (most - least > 60) {  // the coloured segments only
                g += qGreen(p);
                r += qRed(p);
            }
        }
    // The floor of 1 avoids a division by zero; an area without any coloured pixel gives 0.
    return g / std::max(1.0, r);
}

}  // namespace

TEST(UnitViewArt, ProgressPipsAreRoundAndFilledBrighterThanEmpty)
{
    const QImage sheet = load("unitviewNew.png");
    ASSERT_EQ(sheet.size(), QSize(240, 200));
    double light[3];
    for (int kind = 0; kind < 3; ++kind) {
        const QRect pip(kUnitViewPipX, kUnitViewPipY[kind], kUnitViewPipSize, kUnitViewPipSize);
        EXPECT_EQ(qAlpha(sheet.pixel(pip.center())), 255) << kind;
        EXPECT_EQ(qAlpha(sheet.pixel(pip.topLeft())), 0) << kind << ": round, so the corner is clear";
        EXPECT_EQ(qAlpha(sheet.pixel(pip.bottomRight())), 0) << kind;
        light[kind] = brightness(sheet, pip);
    }
    // Both means include the clear corners of the square, so the margin of 30 has to come from the
    // pips themselves.
    EXPECT_GT(light[1], light[0] + 30) << "filled over empty";
    EXPECT_NE(light[2], light[1]) << "the highlight differs from the filled pip";
    // Picture 21 is the filled pip's cell.
    const UnitViewCell c = kUnitViewCells[21];
    EXPECT_TRUE(QRect(c.column * 40, c.row * 40, 40, 40).contains(QRect(kUnitViewPipX, kUnitViewPipY[1], 12, 12)));
}

TEST(UnitViewArt, ConditionGaugeWorsensLevelByLevel)
{
    const QImage sheet = load("unitviewNew.png");
    // Both starting values lie above anything the first level can reach: the gauge has 27 * 24 =
    // 648 pixels.
    int previousLit = 1 << 30;
    double previousGreen = 1e9;
    // The loop ends one short of the level count, so the last level is not held to this rule.
    for (int level = 0; level + 1 < kUnitViewConditionLevels; ++level) {
        const UnitViewCell c = kUnitViewCells[std::size_t(kUnitViewFirstCondition + level)];
        // The gauge's segments inside the badge's rim.
        const QRect gauge(c.column * 40 + 7, c.row * 40 + 10, 27, 24);
        int lit = 0;
        for (int y = gauge.top(); y <= gauge.bottom(); ++y)
            for (int x = gauge.left(); x <= gauge.right(); ++x)
            {
                const QRgb p = sheet.pixel(x, y);
                // The comparison is taken before the addition, so each pixel adds 0 or 1. The
                // threshold of 60 matches the one in greenness, so both measures look at the same
                // pixels.
                lit += std::max({qRed(p), qGreen(p), qBlue(p)}) - std::min({qRed(p), qGreen(p), qBlue(p)}) > 60;
            }
        const double green = greenness(sheet, gauge);
        EXPECT_LT(lit, previousLit) << "level " << level << " lights fewer segments";
        EXPECT_LT(green, previousGreen) << "level " << level << " is redder";
        previousLit = lit, previousGreen = green;
    }
}

TEST(UnitViewArt, HalfSizeSheetShowsTheSamePictures)
{
    const QImage large = load("unitviewNew.png"), small = load("s_unitviewNew.png");
    ASSERT_EQ(small.size(), QSize(120, 100));
    // From 240 by 200 this is an exact halving, and the smooth transformation blends neighbouring
    // pixels.
    const QImage halved = large.scaled(120, 100, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Cell by cell the halved large picture is close to the small one (the small one is drawn for
    // its size, so not equal).
    for (const UnitViewCell& c : kUnitViewCells) {
        double d = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) {
                const QRgb a = halved.pixel(c.column * 20 + x, c.row * 20 + y), b = small.pixel(c.column * 20 + x, c.row * 20 + y);
                // Grey times alpha makes clear pixels equal whatever colour they hide; dividing by
                // 255 brings the difference back to 0 to 255.
                d += std::abs(qGray(a) * qAlpha(a) - qGray(b) * qAlpha(b)) / 255.0;
            }
        // 400 is the 20 by 20 pixels of a cell, so the limit is a mean difference of 24 grey
        // steps.
        EXPECT_LT(d / 400, 24) << c.column << "," << c.row;
    }
}

TEST(UnitViewArt, SmallSymbolsAndEditorItemsAreEachTheirOwnPicture)
{
    const QImage symbols = load("unitview.png");
    ASSERT_EQ(symbols.size(), QSize(60, 48));
    std::set<std::vector<QRgb>> seen;
    for (const QPoint at : {QPoint(0, 0), QPoint(0, 12), QPoint(0, 24), QPoint(36, 0), QPoint(36, 12), QPoint(36, 24), QPoint(36, 36),
                            QPoint(48, 0)}) {
        std::vector<QRgb> pixels;
        int drawn = 0;
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x) {
                pixels.push_back(symbols.pixel(at.x() + x, at.y() + y));
                drawn += qAlpha(pixels.back()) > 128;
            }
        EXPECT_GT(drawn, 15) << at.x() << "," << at.y();
        // The whole pixel list is the key, so the insert fails when two squares agree in every
        // pixel.
        EXPECT_TRUE(seen.insert(pixels).second) << at.x() << "," << at.y();
    }
    const QImage items = load("editor_items.png");
    ASSERT_EQ(items.size(), QSize(51, 352));
    seen.clear();
    // The sheet is one column of eight boxes, 8 * 44 = 352 pixels high, and item k starts at row
    // 44 * k.
    for (int k = 0; k < 8; ++k) {
        std::vector<QRgb> pixels;
        for (int y = 0; y < 44; ++y)
            for (int x = 0; x < 51; ++x)
                pixels.push_back(items.pixel(x, 44 * k + y));
        EXPECT_EQ(qAlpha(items.pixel(0, 44 * k)), 0) << k << ": the box corner lies outside the hex";
        EXPECT_EQ(qAlpha(items.pixel(25, 44 * k + 22)), 255) << k;
        EXPECT_TRUE(seen.insert(pixels).second) << k;
    }
}

#endif
