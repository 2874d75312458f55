// The generated unit pictures against the program's tables and the rules the drawing code relies
// on: counter masks and symbols, the numbers strip, 3d figures, flags, roundels and equipment
// icons; and the generator's runs (same bytes with any thread count, a name without a drawing
// stops it).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "colour_contrast.h"
#include "equipment/equipment_record.h"
#include "files/files_test_support.h"
#include "files/new_scenario.h"
#include "files/scenario_loading.h"
#include "graphics/counter_colours.h"
#include "graphics/d3_picture_names.h"
#include "graphics/unit_art_layouts.h"
#include "base/game_host.h"
#include "model/name_tables.h"
#include "model/unit_table.h"

#include <QImage>
#undef slots  // Qt's keyword macro; the unit records have a member of that name

#ifdef ZARVONNE_GRAPHICS_DIR

namespace fs = std::filesystem;

namespace {

// Folder of the built pictures, held without a trailing separator; callers add "/" or use fs::path
// to reach a file.
const std::string kGraphics = ZARVONNE_GRAPHICS_DIR;

// Reads a picture by its file name with extension. A file that can't be read comes back as a null
// QImage, so tests that may meet one assert isNull() first.
QImage load(const std::string& file)
{
    // Converting to ARGB32 gives indexed BMPs and PNGs one pixel form, which the alpha tests, the
    // image comparisons and the direct scan-line reads below depend on.
    return QImage(QString::fromStdString(kGraphics + "/" + file)).convertToFormat(QImage::Format_ARGB32);
}

// One cell of a sheet as its own picture.
QImage cellOf(const QImage& sheet, std::string_view baseName, int column, int row)
{
    // The result is dereferenced at once, so baseName must be a known sheet name with its prefix
    // and without its extension, such as "h_CounterUnits".
    const SheetLayout* layout = findSheetLayout(baseName);
    const SheetGeometry g = sheetGeometry(*layout, 0);
    return sheet.copy(g.origin.width + column * g.cell.width, g.origin.height + row * g.cell.height, g.cell.width,
                      g.cell.height);
}

// Maps each picture's path to its size text, such as "180x480", taken from the first and fourth
// columns of the manifest. If a path is listed twice the later row wins.
std::map<std::string, std::string> manifestSizes()
{
    std::map<std::string, std::string> sizes;
    std::ifstream in(kGraphics + "/art-manifest.tsv");
    std::string line;
    // The first line holds no picture and is dropped before the loop.
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string path, family, format, size;
        // Extraction splits on any whitespace, not just tabs, so the four leading columns must
        // hold no spaces or the size would be read from the wrong field.
        fields >> path >> family >> format >> size;
        sizes[path] = size;
    }
    return sizes;
}

// Compares shapes and ignores colour: two symbols that differ in tint alone count as the same. The
// loops run over a's size, so both pictures must have equal dimensions, as cells cut from one
// sheet do.
bool sameAlpha(const QImage& a, const QImage& b)
{
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (qAlpha(a.pixel(x, y)) != qAlpha(b.pixel(x, y)))
                return false;
    return true;
}

// Drops the alpha byte so that a pixel has the same 0xRRGGBB form as the colour scheme entries it
// is blended with.
std::uint32_t rgbOf(QRgb p) { return p & 0x00FFFFFFu; }

}  // namespace

// Collects a list of sheet names first, then checks each against its layout and the manifest. The
// sizes come from the manifest text, so this loop opens no picture; the few pictures loaded at the
// end tie the real files to fixed numbers.
TEST(UnitArt, EveryUnitPictureExistsWithItsLayoutsSizeAndCells)
{
    struct Case {
        std::string base;
        // The least number of cells the layout must offer. It follows the length of the name table
        // the sheet is indexed by, or is 1 where the sheet has no such table and just its size
        // matters.
        size_t cellsNeeded;
    };
    std::vector<Case> cases;
    for (const char* master : {"CounterBackground", "CounterOutsideColorMask", "CounterInsideColorMask", "CounterUnits"})
        for (const char* prefix : {"", "h_", "s_"})
            cases.push_back({std::string(prefix) + master, std::size(unitIconNames)});
    for (const char* sheet : {"CounterNumbers", "h_CounterNumbers", "supplystate"})
        cases.push_back({sheet, 1});
    cases.push_back({"d3_bases", size_t(kCounterColourFamilies)});
    cases.push_back({"s_d3_bases", size_t(kCounterColourFamilies)});
    for (const char* sheet : {"flags", "s_flags", "h_flags", "FlagRoundels", "h_FlagRoundels"})
        cases.push_back({sheet, std::size(flagNames)});
    cases.push_back({"equipment256", std::size(equipmentIconNames)});
    for (int n = 0; n < kD3PictureCount; ++n)
        for (int tint = 0; tint < kD3TintCount; ++tint)
            cases.push_back({std::string(d3FigureFileBaseName(n, tint)), 1});

    const auto manifest = manifestSizes();
    for (const Case& c : cases) {
        const SheetLayout* layout = findSheetLayout(c.base);
        ASSERT_NE(layout, nullptr) << c.base;
        // A sheet may have spare cells, so this is a lower bound: a name added to a table fails
        // here once the grid is full.
        EXPECT_GE(size_t(layout->columns * layout->rows), c.cellsNeeded) << c.base;
        const std::string file = sheetFileName(*layout, 0);
        const SheetGeometry g = sheetGeometry(*layout, 0);
        // Must be fatal, because manifest.at() on the next line throws for a missing key.
        ASSERT_EQ(manifest.count(file), 1u) << file;
        EXPECT_EQ(manifest.at(file), std::to_string(g.picture.width) + "x" + std::to_string(g.picture.height)) << file;
    }
    // Figures are BMP, as the atlas loader asks for ".bmp", with a colour table (a third of the
    // room of 24-bit ones); sizes as the drawing code cuts them.
    EXPECT_EQ(sheetFileName(*findSheetLayout("i00181o"), 0), "i00181o.bmp");
    // The BMP header keeps its bits-per-pixel field at byte 28, after the 14-byte file header and
    // 14 bytes into the info header. The size check before the read keeps index 28 in range.
    const auto figure = files_test::readWholeFile(fs::path(kGraphics) / "i00181o.bmp");
    ASSERT_GT(figure.size(), 30u);
    EXPECT_EQ(figure[28], 8) << "bits per pixel";
    const QImage flags = load("flags.png"), numbers = load("h_CounterNumbers.png"), bases = load("s_d3_bases.png");
    // Six columns of 30 by 24 rows of 20, the same pitch the flag test below cuts by.
    EXPECT_EQ(flags.size(), QSize(180, 480));
    EXPECT_EQ(numbers.size(), QSize(644, 14));
    EXPECT_EQ(bases.size(), QSize(28, 352));
    EXPECT_EQ(load("equipment256.png").size(), QSize(1000, 300));
    EXPECT_EQ(load("h_FlagRoundels.png").size(), QSize(1100, 300));
}

// Reads the four master sheets of a size in step, pixel for pixel, so they must share one grid.
// Breaches are tallied and checked once per rule, which gives one message for a broken sheet
// instead of thousands.
TEST(UnitArt, CounterMasksSplitTheFaceAndSymbolsStayInsideClearOfTheMarks)
{
    struct Rect {
        // Both corners belong to the rectangle, in pixels relative to the cell's own top left
        // corner.
        int x0, y0, x1, y1;  // inclusive
    };
    struct Case {
        std::string prefix;
        std::vector<Rect> marks;  // where the counter's extras are drawn over the symbol
    };
    const Case cases[] = {
        // Size band, emphasis pips, status mark, numbers band.
        {"", {{0, 3, 30, 8}, {2, 0, 5, 30}, {27, 0, 29, 30}, {0, 23, 30, 28}}},
        {"h_", {{0, 3, 61, 14}, {3, 0, 10, 61}, {52, 0, 57, 61}, {0, 45, 61, 61}}},
        {"s_", {}},
    };
    for (const Case& c : cases) {
        const QImage background = load(c.prefix + "CounterBackground.png");
        const QImage outside = load(c.prefix + "CounterOutsideColorMask.png");
        const QImage inside = load(c.prefix + "CounterInsideColorMask.png");
        const QImage units = load(c.prefix + "CounterUnits.png");
        ASSERT_FALSE(background.isNull() || outside.isNull() || inside.isNull() || units.isNull()) << c.prefix;
        const SheetGeometry g = sheetGeometry(*findSheetLayout(c.prefix + "CounterUnits"), 0);
        int overlaps = 0, gaps = 0, strays = 0, outsideFace = 0, onMarks = 0;
        for (int y = 0; y < background.height(); ++y)
            for (int x = 0; x < background.width(); ++x) {
                // Full opacity defines the face. A half-transparent background pixel is neither
                // face nor clear and is caught by outsideFace below.
                const bool face = qAlpha(background.pixel(x, y)) == 255;
                // A mask pixel counts as set when it has both red and alpha, so a mask may mark
                // its unset area with black or with transparency.
                const bool rim = qRed(outside.pixel(x, y)) != 0 && qAlpha(outside.pixel(x, y)) != 0;
                const bool middle = qRed(inside.pixel(x, y)) != 0 && qAlpha(inside.pixel(x, y)) != 0;
                overlaps += rim && middle;
                gaps += face && !rim && !middle;
                strays += !face && (rim || middle);
                outsideFace += !face && qAlpha(background.pixel(x, y)) != 0;
                if (qAlpha(units.pixel(x, y)) == 0)
                    continue;
                // From here on the pixel belongs to a symbol. One that lies on the rim or off the
                // face would be outside the area that takes the inside colour.
                strays += !middle;
                // Folds the sheet position into its cell, so one list of marks serves the whole
                // sheet: with cells 31 wide, x = 70 gives cx = 8 in the third cell.
                const int cx = x % g.cell.width, cy = y % g.cell.height;
                for (const Rect& r : c.marks)
                    onMarks += cx >= r.x0 && cx <= r.x1 && cy >= r.y0 && cy <= r.y1;
            }
        EXPECT_EQ(overlaps, 0) << c.prefix << ": the two masks are disjoint";
        EXPECT_EQ(gaps, 0) << c.prefix << ": together they cover the face";
        EXPECT_EQ(strays, 0) << c.prefix << ": nothing outside the face, symbols inside the inside mask";
        EXPECT_EQ(outsideFace, 0) << c.prefix << ": the face is opaque, the rounded corners clear";
        EXPECT_EQ(onMarks, 0) << c.prefix << ": symbols clear of the size, pip, status and number marks";
        EXPECT_EQ(qAlpha(background.pixel(0, 0)), 0) << c.prefix << ": corners rounded";
        // The rim the outside colour tints: 2 pixels, 4 in Huge, 1 in Small, down the middle of
        // every side.
        int rim = 0;
        // Walks down the middle column of the first cell until the outside mask ends. The middle
        // avoids the rounded corners, and the half-height limit stops the walk if the mask never
        // ends.
        while (rim < g.cell.height / 2 && qRed(outside.pixel(g.cell.width / 2, rim)) != 0)
            ++rim;
        EXPECT_EQ(rim, c.prefix == "h_" ? 4 : c.prefix == "s_" ? 1 : 2) << c.prefix;
        EXPECT_NE(qRed(outside.pixel(g.cell.width - 1, g.cell.height / 2)), 0) << c.prefix;
        // The pixel just inside the right-hand rim must already belong to the inside mask. With a
        // cell 62 wide and a rim of 4 that is x = 57.
        EXPECT_NE(qRed(inside.pixel(g.cell.width - 1 - rim, g.cell.height / 2)), 0) << c.prefix;
    }
}

TEST(UnitArt, ConditionDotsByLevelAndBasesInTheirGroupsColours)
{
    const QImage dots = load("supplystate.png");
    // Seven levels of the widest dot, 7 * 12 = 84, and rows that end at 17 + 12 = 29.
    ASSERT_EQ(dots.size(), QSize(84, 29));
    struct Size {
        int size, top;
    };
    // The three dot sizes are stacked with a clear row between them: rows 0 to 4, 6 to 15 and 17
    // to 28. Within a row the levels follow each other without gaps, so level 3 of size 10 starts
    // at x = 30.
    for (const Size& s : {Size{5, 0}, Size{10, 6}, Size{12, 17}}) {
        std::vector<QImage> levels;
        for (int level = 0; level < 7; ++level)
            levels.push_back(dots.copy(level * s.size, s.top, s.size, s.size));
        EXPECT_EQ(levels[5], levels[4]) << "a stray level 5 shows as 4, size " << s.size;
        // Level 5 is left out because it repeats level 4, checked above. The outer loop can stop
        // at 4, since 5 is skipped and 6 has no later level to meet.
        for (int a = 0; a < 5; ++a)
            for (int b = a + 1; b < 7; ++b)
                if (b != 5) {
                    EXPECT_NE(levels[size_t(a)], levels[size_t(b)]) << "levels " << a << " and " << b << ", size " << s.size;
                }
        // Level 0 is green, level 4 red.
        const QRgb good = levels[0].pixel(s.size / 2, s.size / 2), bad = levels[4].pixel(s.size / 2, s.size / 2);
        EXPECT_GT(qGreen(good), qRed(good)) << s.size;
        EXPECT_GT(qRed(bad), qGreen(bad)) << s.size;
    }
    // Each colour group's base plate in its first scheme's face colour, lit a little either way
    // (the rim colour, or another group's, is further off).
    const QImage bases = load("d3_bases.png");
    for (int group = 0; group < kCounterColourFamilies; ++group) {
        // Schemes are stored group by group, kCounterColourVariants to a group, so this index is
        // the first scheme of the group.
        const std::uint32_t face = defaultCounterColourSchemes[size_t(group * kCounterColourVariants)].inside;
        // Plates are stacked 32 pixels apart; adding 15 lands near the middle of one, so group 2
        // is sampled at y = 79.
        const QRgb centre = bases.pixel(28, group * 32 + 15);
        // Sums the differences of the three channels. The limit of 90 allows, for instance, 30 in
        // each channel, which leaves room for the lighting.
        const int off = std::abs(int((face >> 16) & 0xFF) - qRed(centre)) +
                        std::abs(int((face >> 8) & 0xFF) - qGreen(centre)) + std::abs(int(face & 0xFF) - qBlue(centre));
        EXPECT_LE(off, 90) << "group " << group << std::hex << " face " << face << " plate " << centre;
    }
}

// Compares each pair of symbols by alpha alone, so they must differ in outline and not just in
// shade.
TEST(UnitArt, The128SymbolsDifferInEverySize)
{
    for (const char* prefix : {"", "h_", "s_"}) {
        const std::string base = std::string(prefix) + "CounterUnits";
        const QImage units = load(base + ".png");
        std::vector<QImage> cells;
        for (int n = 0; n < 128; ++n)
            cells.push_back(cellOf(units, base, n % 16, n / 16));
        for (int a = 0; a < 128; ++a) {
            QImage empty(cells[size_t(a)].size(), QImage::Format_ARGB32);
            empty.fill(0);
            EXPECT_FALSE(sameAlpha(cells[size_t(a)], empty)) << base << " symbol " << a << " is empty";
            for (int b = a + 1; b < 128; ++b)
                EXPECT_FALSE(sameAlpha(cells[size_t(a)], cells[size_t(b)])) << base << " symbols " << a << " and " << b;
        }
    }
}

// Two separate demands: no visible pixel may have another colour or partial opacity, and each cell
// must hold some of the grey. Black alone doesn't count as drawn.
TEST(UnitArt, CounterNumbersAreTheGreyTheProgramTintsOrBlack)
{
    for (const char* file : {"CounterNumbers.png", "h_CounterNumbers.png"}) {
        const QImage strip = load(file);
        int grey = 0;
        for (int y = 0; y < strip.height(); ++y)
            for (int x = 0; x < strip.width(); ++x) {
                const QRgb p = strip.pixel(x, y);
                if (qAlpha(p) == 0)
                    continue;
                EXPECT_TRUE(p == qRgb(119, 119, 119) || p == qRgb(0, 0, 0)) << file << " " << x << "," << y;
                grey += p == qRgb(119, 119, 119);
            }
        // Every digit, size mark, the pip and every status mark has pixels in its cell.
        const int s = strip.width() > 320 ? 2 : 1;
        std::vector<std::pair<int, int>> cells;  // x and width in Large pixels
        for (int d = 0; d < 10; ++d)
            cells.push_back({6 * d, 6});
        // The twelve size marks fill x 60 to 287, straight after the ten digits, which end at 59.
        for (int size = 0; size < 12; ++size)
            cells.push_back({60 + 19 * size, 19});
        cells.push_back({291, 4});
        // Positions are scaled here: digit 3 is at x 18 to 23 in Large and 36 to 47 in Huge.
        for (const auto& [x0, w] : cells) {
            int drawn = 0;
            for (int y = 0; y < strip.height(); ++y)
                for (int x = x0 * s; x < (x0 + w) * s; ++x)
                    drawn += strip.pixel(x, y) == qRgb(119, 119, 119);
            EXPECT_GT(drawn, 0) << file << " cell at " << x0;
        }
        for (int m = 0; m < 8; ++m) {
            int drawn = 0;
            // The status marks need their own start in Huge, 595 and not twice 296, so they can't
            // join the scaled list above. The last one ends at 595 + 42 + 6 = 643, inside the
            // strip.
            const int x0 = s == 1 ? 296 + 3 * m : 595 + 6 * m;
            for (int y = 0; y < strip.height(); ++y)
                for (int x = x0; x < x0 + 3 * s; ++x)
                    drawn += strip.pixel(x, y) == qRgb(119, 119, 119);
            EXPECT_GT(drawn, 0) << file << " status mark " << m;
        }
        EXPECT_GT(grey, 100) << file;
    }
}

// Repeats the drawing in numbers: the background's shade is blended with the scheme's inside
// colour, and the symbol colour is measured against the result at the same spot.
TEST(UnitArt, ComposedInEveryScheme_SymbolsStandOutFromTheFace)
{
    const QImage background = load("CounterBackground.png"), inside = load("CounterInsideColorMask.png"),
                 units = load("CounterUnits.png");
    for (int scheme = 0; scheme < kCounterColourSchemeCount; ++scheme) {
        const CounterColourScheme& c = defaultCounterColourSchemes[size_t(scheme)];
        // 21 is the ratio of black to white, (1 + 0.05) / (0 + 0.05), the top of the scale, so any
        // measured value can lower it.
        double worst = 21;
        for (int y = 0; y < units.height(); ++y)
            for (int x = 0; x < units.width(); ++x) {
                // Soft symbol edges are skipped, as they are a mix of both colours and would show
                // a low contrast by nature.
                if (qAlpha(units.pixel(x, y)) != 255 || qRed(inside.pixel(x, y)) == 0)
                    continue;
                const std::uint32_t face = overlayBlendRgb(rgbOf(background.pixel(x, y)), c.inside);
                worst = std::min(worst, colour_contrast::contrast(c.units, face));
            }
        EXPECT_GE(worst, 3.0) << "scheme " << scheme;
    }
}

TEST(UnitArt, FiguresHaveSixDistinctFramesOnPureWhiteThatSurviveHalving)
{
    for (int n = 0; n < kD3PictureCount; ++n)
        for (int tint = 0; tint < kD3TintCount; ++tint) {
            const std::string file = std::string(d3FigureFileBaseName(n, tint)) + ".bmp";
            const QImage figure = load(file);
            ASSERT_FALSE(figure.isNull()) << file;
            // The frames lie side by side in equal widths. Without an exact division the index x /
            // frameWidth below could reach 6 and run past the vector.
            ASSERT_EQ(figure.width() % 6, 0) << file;
            ASSERT_LE(figure.width(), 900) << file;
            const int frameWidth = figure.width() / 6;
            std::vector<std::vector<QRgb>> frames(6);
            int nearWhite = 0;
            for (int y = 0; y < figure.height(); ++y) {
                // The cast holds because load() returns ARGB32, four bytes a pixel in QRgb's
                // layout.
                const auto* line = reinterpret_cast<const QRgb*>(figure.constScanLine(y));
                for (int x = 0; x < figure.width(); ++x) {
                    // Alpha is forced to opaque so the comparisons with white look at colour
                    // alone.
                    const QRgb p = line[x] | 0xFF000000u;
                    frames[size_t(x / frameWidth)].push_back(p);
                    // Counts a pixel that is almost white in each channel but not exactly white:
                    // (250, 250, 250) counts, (255, 255, 255) and (247, 255, 255) don't. Such a
                    // pixel would stay visible beside the white that is treated as clear.
                    nearWhite += p != 0xFFFFFFFFu && qRed(p) > 247 && qGreen(p) > 247 && qBlue(p) > 247;
                }
            }
            EXPECT_EQ(nearWhite, 0) << file << ": no light fringe next to the transparent white";
            for (int a = 0; a < 6; ++a) {
                EXPECT_TRUE(std::any_of(frames[size_t(a)].begin(), frames[size_t(a)].end(),
                                        [](QRgb p) { return p != 0xFFFFFFFFu; }))
                    << file << " frame " << a;
                for (int b = a + 1; b < 6; ++b)
                    EXPECT_NE(frames[size_t(a)], frames[size_t(b)]) << file << " frames " << a << " and " << b;
            }
            // The 3d Small view halves the picture by dropping every other pixel.
            const QImage half = figure.scaled(figure.width() / 2, figure.height() / 2, Qt::IgnoreAspectRatio,
                                              Qt::FastTransformation);
            // Looks at the fifth frame of the halved picture. From a figure 900 wide the half is
            // 450, and this frame covers x 300 to 374. Something must be left there after pixels
            // are dropped.
            int listPicture = 0;
            for (int y = 0; y < half.height(); ++y)
                for (int x = 4 * half.width() / 6; x < 5 * half.width() / 6; ++x)
                    listPicture += (half.pixel(x, y) | 0xFF000000u) != 0xFFFFFFFFu;
            EXPECT_GT(listPicture, 0) << file;
        }
}

#ifdef ZARVONNE_SCENARIOS_DIR
// Adds up the heights of the distinct figures each force needs, as if stacked in one column, and
// holds the sum against the atlas height.
TEST(UnitArt, TheSampleForcesFiguresFitTheAtlas)
{
    newScenario();
    headlessHost().clear();
    ASSERT_TRUE(loadScenarioFile(std::string(ZARVONNE_SCENARIOS_DIR) + "/Verrin Crossing.sce", kLoadOpenScenario));
    constexpr int kAtlasWidth = 900, kAtlasHeight = 7200;
    for (int force = 0; force < 2; ++force) {
        // Pictures 0 and 181 are counted for both forces whatever their units are. A set keeps a
        // picture shared by many units from being added twice.
        std::set<int> pictures{0, 181};
        for (int i = 0; i < kUnitsPerForce; ++i) {
            const int type = unitAt(force * kUnitsPerForce + i)->slots[0].type;
            // The range check on type has to come before the table is indexed; a first slot
            // without a valid type adds no picture.
            if (type >= 0 && type < 5000 && equipmentImageInRange(equipmentTable[type].EQUIP2))
                pictures.insert(equipmentTable[type].EQUIP2);
        }
        int height = 0;
        for (int n : pictures) {
            const QImage figure = load(std::string(d3FigureFileBaseName(n, force)) + ".bmp");
            EXPECT_LE(figure.width(), kAtlasWidth) << n;
            height += figure.height();
        }
        // The set starts with two entries, so more than two proves that the scenario's units
        // really added some.
        EXPECT_GT(pictures.size(), 2u) << "force " << force;
        EXPECT_LE(height, kAtlasHeight) << "force " << force << ": " << pictures.size() << " pictures";
    }
    // Leaves a new scenario in place of the sample, so the sample's units don't carry over into
    // later tests in the same process.
    newScenario();
}
#endif

TEST(UnitArt, FlagsDifferExceptTheTwoUnEntriesAndRoundelsAreRound)
{
    struct Sheet {
        std::string file;
        // The pitch is the step from one flag to the next, and the flag is smaller: the difference
        // is the clear gap at its right and bottom.
        int pitchW, pitchH, flagW, flagH;
    };
    for (const Sheet& s : {Sheet{"flags.png", 30, 20, 25, 15}, Sheet{"s_flags.png", 15, 10, 12, 7},
                           Sheet{"h_flags.png", 60, 40, 50, 30}}) {
        const QImage sheet = load(s.file);
        std::vector<QImage> flags;
        for (int n = 0; n < int(std::size(flagNames)); ++n) {
            // Flags run down columns of 24. Flag 102 is in column 4, row 6, which in flags.png is
            // x = 120, y = 120.
            const int x = (n / 24) * s.pitchW, y = (n % 24) * s.pitchH;
            flags.push_back(sheet.copy(x, y, s.flagW, s.flagH));
            int clearGap = 0, opaqueFlag = 0;
            for (int dy = 0; dy < s.pitchH; ++dy)
                for (int dx = 0; dx < s.pitchW; ++dx) {
                    const bool inFlag = dx < s.flagW && dy < s.flagH;
                    const int alpha = qAlpha(sheet.pixel(x + dx, y + dy));
                    clearGap += !inFlag && alpha == 0;
                    opaqueFlag += inFlag && alpha == 255;
                }
            EXPECT_EQ(opaqueFlag, s.flagW * s.flagH) << s.file << " flag " << n;
            // For flags.png the gap is 30 * 20 - 25 * 15 = 225 pixels, each fully clear, so a
            // neighbour's colour can't bleed in.
            EXPECT_EQ(clearGap, s.pitchW * s.pitchH - s.flagW * s.flagH) << s.file << " flag " << n;
        }
        // The one pair that shares a name and must share a picture. These are positions in
        // flagNames, so entries inserted before them there move both numbers.
        const int un = 102, secondUn = 116;
        EXPECT_STREQ(flagNames[un], flagNames[secondUn]);
        EXPECT_EQ(flags[un], flags[secondUn]) << s.file;
        for (size_t a = 0; a < flags.size(); ++a)
            for (size_t b = a + 1; b < flags.size(); ++b)
                if (!(a == un && b == secondUn)) {
                    EXPECT_NE(flags[a], flags[b]) << s.file << ": " << flagNames[a] << " / " << flagNames[b];
                }
    }
    for (const auto& [file, size] : {std::pair{std::string("FlagRoundels.png"), 25}, std::pair{std::string("h_FlagRoundels.png"), 50}}) {
        const QImage sheet = load(file);
        for (int n = 0; n < int(std::size(flagNames)); ++n) {
            // Roundels run along rows of 22, unlike the flags: number 102 is at column 14, row 4.
            const int x0 = (n % 22) * size, y0 = (n / 22) * size;
            int outside = 0, inside = 0;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x) {
                    // Measures from the pixel's centre, hence the 0.5. In a 25-pixel cell the
                    // corner pixel is 12 off both ways, and 288 is more than 12.5 squared, 156.25,
                    // so it must be clear.
                    const double dx = x + 0.5 - size / 2.0, dy = y + 0.5 - size / 2.0;
                    const int alpha = qAlpha(sheet.pixel(x0 + x, y0 + y));
                    if (dx * dx + dy * dy > (size / 2.0) * (size / 2.0))
                        outside += alpha != 0;
                    else
                        inside += alpha == 255;
                }
            EXPECT_EQ(outside, 0) << file << " roundel " << n;
            // Softened edge pixels inside the circle aren't counted, so the demand is just over
            // half the cell; a full circle covers about 79 percent.
            EXPECT_GT(inside, size * size / 2) << file << " roundel " << n;
        }
    }
}

TEST(UnitArt, EquipmentIconsKeepTheirMarginAndNamedOnesAreNotTheCrate)
{
    const QImage sheet = load("equipment256.png");
    // Icons run down columns of 15, each 50 by 20: icon 17 is in column 1, row 2, at x = 50, y =
    // 40.
    const auto icon = [&](int n) { return sheet.copy((n / 15) * 50, (n % 15) * 20, 50, 20); };
    // Icon 2 serves as the sample of the crate, and the name check below fails if the table shifts
    // and another entry takes its place.
    const QImage crate = icon(2);
    ASSERT_STREQ(equipmentIconNames[2], "Silhouette 2");
    for (int n = 0; n < int(std::size(equipmentIconNames)); ++n) {
        const QImage cell = icon(n);
        int margin = 0, drawn = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 50; ++x) {
                const bool edge = x == 0 || y == 0 || x == 49 || y == 19;
                margin += edge && qAlpha(cell.pixel(x, y)) != 0;
                drawn += qAlpha(cell.pixel(x, y)) != 0;
            }
        EXPECT_EQ(margin, 0) << n << " " << equipmentIconNames[n];
        EXPECT_GT(drawn, 20) << n << " " << equipmentIconNames[n];
        const std::string name = equipmentIconNames[n].get();
        const bool placeholder =
            name.starts_with("Silhouette") || name == "Spare Equipment" || name == "Not Used";
        // Works both ways: a placeholder name must show the crate, and a real name must not.
        EXPECT_EQ(cell == crate, placeholder) << n << " " << name;
    }
}

#ifdef ZARVONNE_ARTGEN

namespace {

// Runs the generator through the shell with its output and errors in the log, and returns what
// std::system gives; callers just compare it with 0. The offscreen platform lets Qt start without
// a display. Paths are put in single quotes, so they mustn't contain one.
int runArtgen(const std::string& environment, const std::string& arguments, const fs::path& log)
{
    const std::string command = environment + " QT_QPA_PLATFORM=offscreen '" + ZARVONNE_ARTGEN + "' " + arguments +
                                " > '" + log.string() + "' 2>&1";
    return std::system(command.c_str());
}

std::string readText(const fs::path& path)
{
    const auto bytes = files_test::readWholeFile(path);
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

// Both runs are compared with the built pictures byte for byte, which also proves them equal to
// each other.
TEST(UnitArt, OnlyCountersFiguresAndFlags_OneAndFourThreads_GiveTheBuildsBytes)
{
    files_test::TempFolder one, four;
    // The quotes keep the shell from expanding the asterisks, so the generator gets the patterns
    // themselves.
    const std::string only = "--only counters --only flags --only 'i0018*' --only '*d3_bases'";
    ASSERT_EQ(runArtgen("", "--out '" + one.path().string() + "' --threads 1 " + only, one / "log.txt"), 0)
        << readText(one / "log.txt");
    ASSERT_EQ(runArtgen("", "--out '" + four.path().string() + "' --threads 4 " + only, four / "log.txt"), 0)
        << readText(four / "log.txt");
    int compared = 0;
    for (const auto& entry : fs::directory_iterator(one.path())) {
        const std::string file = entry.path().filename().string();
        // The log is written into the output folder, so it turns up in the listing.
        if (file == "log.txt")
            continue;
        const auto built = files_test::readWholeFile(fs::path(kGraphics) / file);
        // Without this, empty results on all sides would pass as equal.
        ASSERT_FALSE(built.empty()) << file;
        EXPECT_EQ(files_test::readWholeFile(entry.path()), built) << file;
        EXPECT_EQ(files_test::readWholeFile(four / file), built) << file;
        ++compared;
    }
    // 12 masters, 2 number strips, the condition dots, 5 flag sheets, 2 base sheets, 40 figures.
    EXPECT_EQ(compared, 62);
}

// Works on a copy of the text files with one icon name changed to something that has no drawing,
// so the source tree stays untouched.
TEST(UnitArt, ANameWithoutADrawing_StopsTheRunNamingItAndLeavesNoFile)
{
    files_test::TempFolder texts, out;
    for (const auto& entry : fs::directory_iterator(fs::path(ZARVONNE_SOURCE_DIR) / "data/text")) {
        std::string content = readText(entry.path());
        // The leading newline and trailing tab pin the match to a whole key at the start of a
        // line; ICON_STRING_50 doesn't match.
        const std::string key = "\nICON_STRING_5\t";
        // The search for the line's end starts at at + 1 to pass the newline that is part of the
        // key. With at = 100 and the next newline at 130, the 15-character key leaves 130 - 100 -
        // 15 = 15 characters to replace, from 115.
        const size_t at = content.find(key);
        if (at != std::string::npos)
            content.replace(at + key.size(), content.find('\n', at + 1) - at - key.size(), "Zzyzx Contraption");
        // Files without the key are copied unchanged, so the folder stays complete.
        files_test::writeWholeFile(texts / entry.path().filename().string(), content);
    }
    // A subfolder keeps the log out of the listing below, where its extension would fail the
    // check.
    const fs::path pictures = out / "Graphics";
    EXPECT_NE(runArtgen("ZARVONNE_ARTGEN_TEXTS='" + texts.path().string() + "'",
                        "--out '" + pictures.string() + "' --only equipment256 --only flags", out / "log.txt"),
              0);
    const std::string log = readText(out / "log.txt");
    EXPECT_NE(log.find("Zzyzx Contraption"), std::string::npos) << log;
    EXPECT_FALSE(fs::exists(pictures / "equipment256.png"));
    // A run that stops before creating the folder is accepted too. Finished flag sheets may
    // remain, but nothing with another extension.
    if (fs::exists(pictures)) {
        for (const auto& entry : fs::directory_iterator(pictures)) {
            EXPECT_EQ(entry.path().extension(), ".png") << entry.path() << ": no partial file";
        }
    }
}

#endif
#endif
