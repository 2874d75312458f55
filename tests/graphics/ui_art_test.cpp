// The generated interface art: every backgound, plaque, frame and plate at the size its users cut
// it by, opaque where it fills a window and clear round the pictures with alpha, plaques that
// tile both ways and pieces that meet without a seam.
#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <string>

#include "graphics/sheet_layouts.h"

#ifdef ZARVONNE_GRAPHICS_DIR

namespace {

QImage loadPicture(const std::string& file)
{
    return QImage(QString::fromStdString(std::string(ZARVONNE_GRAPHICS_DIR) + "/" + file))
        .convertToFormat(QImage::Format_ARGB32);
}

int channelDistance(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

enum class Fill {
    Opaque,   // fills its place
    Cutout,   // a picture with alpha: clear corners, solid middle
    Parts,    // a sheet of pieces cut at fixed places
};
constexpr Fill O = Fill::Opaque, C = Fill::Cutout, P = Fill::Parts;

struct UiPicture {
    const char* name;
    int width, height;
    Fill fill;
};

// The sizes the windows and dialogs cut these pictures by.
constexpr UiPicture kPictures[] = {
    {"outerPlaque", 1920, 1200, O},       {"innerPlaque", 1920, 1200, O},
    {"groupPlaque", 1920, 1200, O},       {"ZRVN4_mainbackground", 1920, 1080, O},
    {"descriptionBackground", 320, 300, O}, {"combatBackground1", 160, 110, O},
    {"combatBackground2", 160, 110, O},   {"combatBackground3", 380, 56, O},
    {"combatBackground4", 109, 295, O},   {"kdts_bitmap", 440, 400, O},
    {"kdtitle", 580, 276, C},            {"kdzrv_about", 400, 278, C},
    {"ZRVN4_logo", 600, 300, C},         {"TolmarLogo", 200, 100, C},
    {"ZRVN2_ICON", 256, 256, C},
    {"neutralframe256", 99, 162, P},     {"blackframe256", 99, 162, P},
    {"textButtons", 60, 142, P},         {"checkBoxSmall", 16, 30, P},
    {"checkBoxLarge", 32, 60, P},        {"widebuttons", 165, 20, O},
    {"widetextbuttons", 480, 34, O},      {"doublewidetextbuttons", 480, 34, O},
    {"scrollbar", 71, 56, P},            {"tabs", 220, 64, P},
    {"screws", 150, 91, P},              {"boxes", 214, 281, P},
    {"healthpies", 528, 60, P},          {"arrows", 128, 16, P},
    {"combatviewstuff", 47, 72, P},      {"h_combatviewstuff", 94, 144, P},
    {"weatherZoneMarker", 10, 10, C},
};

// A nine-slice plate of 10 x 10 pieces (corners at x 0 and 50, edges and middle at x 20; rows
// +0, +11, +22) laid out `width` x `height` as the caption plates are drawn.
QImage assembleNineSlice(const QImage& sheet, int top, int width, int height)
{
    QImage out(width, height, QImage::Format_ARGB32);
    const int columnX[3] = {0, 20, 50}, rowY[3] = {top, top + 11, top + 22};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int part = x < 10 ? 0 : x >= width - 10 ? 2 : 1;
            const int band = y < 10 ? 0 : y >= height - 10 ? 2 : 1;
            const int inX = part == 0 ? x : part == 2 ? x - (width - 10) : (x - 10) % 10;
            const int inY = band == 0 ? y : band == 2 ? y - (height - 10) : (y - 10) % 10;
            out.setPixel(x, y, sheet.pixel(columnX[part] + inX, rowY[band] + inY));
        }
    return out;
}

// The mean step between neighbouring pixels along row `y`, at the joins every `period` pixels
// from `first` and everywhere else.
std::pair<double, double> joinSteps(const QImage& image, int y, int first, int period)
{
    double join = 0, other = 0;
    int joins = 0, others = 0;
    for (int x = 1; x < image.width(); ++x) {
        const int step = channelDistance(image.pixel(x - 1, y), image.pixel(x, y));
        if ((x - first) % period == 0 && x >= first)
            join += step, ++joins;
        else
            other += step, ++others;
    }
    return {join / std::max(1, joins), other / std::max(1, others)};
}

}  // namespace

TEST(UiArt, PicturesExistWithTheirSizeAndOpacity)
{
    for (const UiPicture& c : kPictures) {
        const SheetLayout* layout = findSheetLayout(c.name);
        ASSERT_NE(layout, nullptr) << c.name;
        EXPECT_EQ(sheetGeometry(*layout, 0).picture, (ArtSize{c.width, c.height})) << c.name;
        const QImage image = loadPicture(sheetFileName(*layout, 0));
        ASSERT_FALSE(image.isNull()) << c.name;
        ASSERT_EQ(image.size(), QSize(c.width, c.height)) << c.name;
        const int corner = qAlpha(image.pixel(0, 0)) + qAlpha(image.pixel(c.width - 1, c.height - 1));
        if (c.fill == Fill::Opaque) {
            int clear = 0;
            for (int y = 0; y < image.height(); y += 7)
                for (int x = 0; x < image.width(); x += 7)
                    clear += qAlpha(image.pixel(x, y)) != 255;
            EXPECT_EQ(clear, 0) << c.name;
        } else if (c.fill == Fill::Cutout) {
            EXPECT_EQ(corner, 0) << c.name;
            int solid = 0, all = 0;
            for (int y = 0; y < image.height(); y += 3)
                for (int x = 0; x < image.width(); x += 3)
                    solid += qAlpha(image.pixel(x, y)) == 255, ++all;
            EXPECT_GT(solid, all / 8) << c.name << " has a solid body";
        }
    }
}

TEST(UiArt, PlaquesTileBothWaysAndStayCalmBehindText)
{
    for (const char* name : {"outerPlaque", "innerPlaque", "groupPlaque"}) {
        const QImage image = loadPicture(std::string(name) + ".png");
        ASSERT_FALSE(image.isNull()) << name;
        const int w = image.width(), h = image.height();
        // Across the wrap the step from one pixel to the next is no larger than inside the picture.
        long wrapX = 0, insideX = 0, wrapY = 0, insideY = 0;
        for (int y = 0; y < h; ++y) {
            wrapX += channelDistance(image.pixel(w - 1, y), image.pixel(0, y));
            insideX += channelDistance(image.pixel(w / 2 - 1, y), image.pixel(w / 2, y));
        }
        for (int x = 0; x < w; ++x) {
            wrapY += channelDistance(image.pixel(x, h - 1), image.pixel(x, 0));
            insideY += channelDistance(image.pixel(x, h / 2 - 1), image.pixel(x, h / 2));
        }
        EXPECT_LE(wrapX, insideX * 3 / 2 + h) << name;
        EXPECT_LE(wrapY, insideY * 3 / 2 + w) << name;
        // Noise within 3 % of full scale either side of the mean, so text keeps its contrast.
        double sum = 0;
        int lightest = 0, darkest = 255, n = 0;
        for (int y = 0; y < h; y += 5)
            for (int x = 0; x < w; x += 5) {
                const int v = qGray(image.pixel(x, y));
                sum += v, ++n;
                lightest = std::max(lightest, v), darkest = std::min(darkest, v);
            }
        const double mean = sum / n;
        EXPECT_LE(lightest - mean, 255 * 0.03 + 1) << name;
        EXPECT_LE(mean - darkest, 255 * 0.03 + 1) << name;
    }
    // The outer plaque is the darkest and the group plaque the warmest.
    const QRgb outer = loadPicture("outerPlaque.png").pixel(100, 100);
    const QRgb inner = loadPicture("innerPlaque.png").pixel(100, 100);
    const QRgb group = loadPicture("groupPlaque.png").pixel(100, 100);
    EXPECT_LT(qGray(outer), qGray(inner));
    EXPECT_GT(qRed(group) - qBlue(group), qRed(inner) - qBlue(inner));
}

TEST(UiArt, NineSlicePlatesAssembleWithoutASeam)
{
    const QImage sheet = loadPicture("textButtons.png");
    ASSERT_FALSE(sheet.isNull());
    for (int top : {0, 34, 110}) {
        // A wide box and the 15-pixel plate of a one-line caption.
        for (auto [width, height] : {std::pair{200, 120}, std::pair{200, 15}}) {
            const QImage box = assembleNineSlice(sheet, top, width, height);
            const auto [join, other] = joinSteps(box, height / 2, 10, 10);
            EXPECT_LE(join, other * 2 + 3) << "variant at y " << top << ", " << width << "x" << height;
            // Every pixel of the plate is filled.
            for (int x = 0; x < width; x += 3)
                EXPECT_EQ(qAlpha(box.pixel(x, height / 2)), 255) << top << " x " << x;
        }
    }
}

// Rows of a picture: `height` rows, row y taken from the sheet's row rowOf(y), columns x0 … x0 + width.
template <typename RowOf>
QImage stackRows(const QImage& sheet, int x0, int width, int height, RowOf rowOf)
{
    QImage out(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            out.setPixel(x, y, sheet.pixel(x0 + x, rowOf(y)));
    return out;
}

TEST(UiArt, TabsAndScrollBarsAssembleWithoutASeam)
{
    const QImage tabs = loadPicture("tabs.png");
    ASSERT_FALSE(tabs.isNull());
    // A 60-pixel tab: the left cap, the 14-pixel body repeated, the right cap.
    for (int left : {0, 110}) {
        QImage tab(60, 64, QImage::Format_ARGB32);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 60; ++x) {
                const int from = x < 9 ? left + x : x >= 52 ? left + 101 + (x - 52) : left + 9 + (x - 9) % 14;
                tab.setPixel(x, y, tabs.pixel(from, y));
            }
        for (int y : {6, 30}) {
            const auto [join, other] = joinSteps(tab, y, 23, 14);
            EXPECT_LE(join, other * 2 + 3) << "tab at " << left << " row " << y;
        }
    }
    // A scroll bar 120 high: the track tile repeated; a thumb 40 high: caps round the body.
    // Turned a quarter, so the joins fall along a row (every 16 from 8, every 6 from 4).
    const QImage bar = loadPicture("scrollbar.png");
    ASSERT_FALSE(bar.isNull());
    const QImage track = stackRows(bar, 19, 18, 120, [](int y) { return 21 + y % 16; }).transformed(QTransform().rotate(90));
    const QImage thumb = stackRows(bar, 0, 18, 40, [](int y) { return y < 6 ? 19 + y : y >= 34 ? 33 + (y - 34) : 26 + (y - 6) % 6; })
                             .transformed(QTransform().rotate(90));
    for (int y : {4, 9, 13}) {
        const auto [trackJoin, trackOther] = joinSteps(track, y, 8, 16);
        EXPECT_LE(trackJoin, trackOther * 2 + 3) << "track row " << y;
        const auto [thumbJoin, thumbOther] = joinSteps(thumb, y, 4, 6);
        EXPECT_LE(thumbJoin, thumbOther * 2 + 3) << "thumb row " << y;
    }
}

TEST(UiArt, FramesHaveTheirDarkOutlineAndAClearMiddle)
{
    for (const char* name : {"neutralframe256.png", "blackframe256.png"}) {
        const QImage frame = loadPicture(name);
        ASSERT_FALSE(frame.isNull()) << name;
        // Corners of both styles and the palette frame, and row 55 shared by A and B.
        for (auto [x, y] : {std::pair{0, 0}, {98, 0}, {0, 55}, {98, 55}, {50, 55}, {0, 110}, {56, 161}}) {
            EXPECT_EQ(qAlpha(frame.pixel(x, y)), 255) << name << " " << x << "," << y;
            EXPECT_LT(qGray(frame.pixel(x, y)), 24) << name << " " << x << "," << y;
        }
        for (auto [x, y] : {std::pair{50, 27}, {50, 82}, {28, 136}})
            EXPECT_EQ(qAlpha(frame.pixel(x, y)), 0) << name << " " << x << "," << y;
    }
    // The black frame gives the most contrast: black with one light line.
    const QImage black = loadPicture("blackframe256.png");
    EXPECT_EQ(qGray(black.pixel(1, 20)), 1);
    EXPECT_GT(qGray(black.pixel(2, 20)), 180);
}

// A frame `width` x `height` put together from style `top`'s pieces as the boxes draw it: edges
// of 88 x 4 and 4 x 46 repeated, then the four 5 x 5 corners over them.
QImage assembleFrame(const QImage& sheet, int top, int width, int height)
{
    QImage out(width, height, QImage::Format_ARGB32);
    out.fill(Qt::transparent);
    const auto piece = [&](int x, int y, int w, int h, int sx, int sy) {
        for (int dy = 0; dy < h; ++dy)
            for (int dx = 0; dx < w; ++dx)
                out.setPixel(x + dx, y + dy, sheet.pixel(sx + dx, sy + dy));
    };
    for (int at = 4; at < width - 4; at += 88) {
        piece(at, 0, std::min(width - 4 - at, 88), 4, 5, top);
        piece(at, height - 4, std::min(width - 4 - at, 88), 4, 5, top + 51);
    }
    for (int at = 4; at < height - 4; at += 46) {
        piece(0, at, 4, std::min(height - 4 - at, 46), 0, top + 4);
        piece(width - 4, at, 4, std::min(height - 4 - at, 46), 94, top + 4);
    }
    piece(0, 0, 5, 5, 0, top);
    piece(width - 5, 0, 5, 5, 94, top);
    piece(0, height - 5, 5, 5, 0, top + 51);
    piece(width - 5, height - 5, 5, 5, 94, top + 51);
    return out;
}

TEST(UiArt, FramePiecesAssembleWithoutASeam)
{
    for (const char* name : {"neutralframe256.png", "blackframe256.png"}) {
        const QImage sheet = loadPicture(name);
        ASSERT_FALSE(sheet.isNull()) << name;
        for (int top : {0, 55}) {
            // Wider and taller than one edge piece, so the edges repeat as well.
            const int w = 200, h = 120;
            const QImage frame = assembleFrame(sheet, top, w, h);
            // Along each side, a line at the same depth keeps its colour from the corners into
            // the edges and across the edges' joins. The top right corner's last row is the
            // right edge's first (the two pieces overlap in the sheet): it belongs to the edge.
            for (int depth = 0; depth < 4; ++depth) {
                const QRgb left = frame.pixel(depth, h / 2), right = frame.pixel(w - 1 - depth, h / 2);
                const QRgb upper = frame.pixel(w / 2, depth), lower = frame.pixel(w / 2, h - 1 - depth);
                for (int y = 4; y < h - 4; ++y) {
                    EXPECT_LE(channelDistance(frame.pixel(depth, y), left), 24) << name << " " << top << " left " << depth << "," << y;
                    if (y > 4) {
                        EXPECT_LE(channelDistance(frame.pixel(w - 1 - depth, y), right), 24) << name << " " << top << " right " << depth << "," << y;
                    }
                }
                for (int x = 4; x < w - 4; ++x) {
                    EXPECT_LE(channelDistance(frame.pixel(x, depth), upper), 24) << name << " " << top << " top " << x << "," << depth;
                    EXPECT_LE(channelDistance(frame.pixel(x, h - 1 - depth), lower), 24) << name << " " << top << " bottom " << x << "," << depth;
                }
                for (const QRgb line : {left, right, upper, lower})
                    EXPECT_EQ(qAlpha(line), 255) << name << " " << top << " depth " << depth;
            }
            // Inside the band the box's own background shows.
            for (auto [x, y] : {std::pair{4, h / 2}, {w - 5, h / 2}, {w / 2, 4}, {w / 2, h - 5}, {5, 5}, {w - 6, h - 6}})
                EXPECT_EQ(qAlpha(frame.pixel(x, y)), 0) << name << " " << top << " at " << x << "," << y;
        }
    }
}

TEST(UiArt, WideButtonStatesDifferAndShareTheirOutline)
{
    for (const char* name : {"widebuttons.png", "widetextbuttons.png", "doublewidetextbuttons.png"}) {
        const QImage sheet = loadPicture(name);
        ASSERT_FALSE(sheet.isNull()) << name;
        const int w = sheet.width() / 3, h = sheet.height();
        for (int state = 1; state < 3; ++state) {
            int differ = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const bool border = x == 0 || y == 0 || x == w - 1 || y == h - 1;
                    const QRgb a = sheet.pixel(x, y), b = sheet.pixel(state * w + x, y);
                    if (border)
                        EXPECT_EQ(a, b) << name << " state " << state << " at " << x << "," << y;
                    else
                        differ += a != b;
                }
            EXPECT_GT(differ, (w - 2) * (h - 2) / 2) << name << " state " << state;
        }
        // Pressed is darker than normal, hover lighter, in the middle.
        const auto middle = [&](int state) { return qGray(sheet.pixel(state * w + w / 2, h / 2)); };
        EXPECT_LT(middle(1), middle(0)) << name;
        EXPECT_GT(middle(2), middle(0)) << name;
    }
}

TEST(UiArt, CooperationMarksGoFromGreenToRedAndTheFrameIsOpen)
{
    for (auto [file, scale] : {std::pair{"combatviewstuff.png", 1}, std::pair{"h_combatviewstuff.png", 2}}) {
        const QImage sheet = loadPicture(file);
        ASSERT_FALSE(sheet.isNull()) << file;
        // The summed colour of each level's 14 x 24 mark.
        long red[3] = {}, green[3] = {};
        for (int level = 0; level < 3; ++level)
            for (int y = 24 * level * scale; y < 24 * (level + 1) * scale; ++y)
                for (int x = 0; x < 14 * scale; ++x) {
                    const QRgb px = sheet.pixel(x, y);
                    red[level] += qRed(px) * qAlpha(px) / 255;
                    green[level] += qGreen(px) * qAlpha(px) / 255;
                }
        EXPECT_GT(green[0], red[0]) << file << " free is green";
        EXPECT_GT(red[2], green[2] * 3 / 2) << file << " poor is red";
        EXPECT_EQ(qAlpha(sheet.pixel(30 * scale, 16 * scale)), 0) << file << " the frame's middle is clear";
        EXPECT_EQ(qAlpha(sheet.pixel(15 * scale, 16 * scale)), 255) << file << " the frame's side";
    }
}

TEST(UiArt, HealthPiesFillInTheirColumnsOrder)
{
    const QImage pies = loadPicture("healthpies.png");
    ASSERT_FALSE(pies.isNull());
    // Coloured pixels of a cell: the fill, not the dark backing. Within radius 11 and outside it.
    auto coloured = [&](int column, bool outside) {
        int n = 0;
        for (int y = 30; y < 60; ++y)
            for (int x = column * 33; x < column * 33 + 33; ++x) {
                const double d = std::hypot(x - (column * 33 + 17), y - 45);
                const QRgb px = pies.pixel(x, y);
                if ((d > 12) == outside && qAlpha(px) == 255 && std::max({qRed(px), qGreen(px)}) > 90)
                    ++n;
            }
        return n;
    };
    // From about 5 % through 15 %, 25 % … 95 % to full.
    const int order[] = {0, 9, 8, 7, 6, 5, 4, 3, 2, 1, 10};
    for (size_t i = 1; i < std::size(order); ++i)
        EXPECT_GT(coloured(order[i], false), coloured(order[i - 1], false)) << "column " << order[i];
    EXPECT_EQ(coloured(10, true), 0) << "full has no outer arc";
    for (int column = 12; column <= 15; ++column)
        EXPECT_GT(coloured(column, true), coloured(column - 1, true)) << "outer arc of column " << column;
    // Low is red, full is green; row 0 is empty.
    EXPECT_GT(qRed(pies.pixel(9 * 33 + 19, 37)), qGreen(pies.pixel(9 * 33 + 19, 37)));
    EXPECT_GT(qGreen(pies.pixel(10 * 33 + 17, 45)), qRed(pies.pixel(10 * 33 + 17, 45)));
    for (int x = 0; x < 528; x += 4)
        EXPECT_EQ(qAlpha(pies.pixel(x, 15)), 0) << x;
}

#endif
