// The button picture table and the button sheets drawn from it: one number, one cell, every size;
// the four states share the plate's outline and differ inside it, and pressed moves the picture
// one pixel right and down.
#include <gtest/gtest.h>

#include <QImage>

#include <set>
#include <string>

#include "graphics/button_pictures.h"
#include "graphics/counter_colours.h"
#include "graphics/sheet_layouts.h"

namespace {

// The column and row count only when inside is true; the rejected numbers leave them at zero and
// the test never compares them.
struct CellCase {
    int number;
    bool inside;
    int column, row;
};

}  // namespace

TEST(ButtonPictures, NumbersNameTheirCell)
{
    // The hundreds give the column and the last two digits give the row less one, since the top
    // row stays empty: 2112 is column 21, row 13. The rejected numbers lie just past the 26 by 14
    // grid: 2600 would need column 26 and 13 would need row 14.
    const CellCase cases[] = {
        {0, true, 0, 1},     {2, true, 0, 3},      {101, true, 1, 2},   {2112, true, 21, 13},
        {2506, true, 25, 7}, {2600, false, 0, 0},  {13, false, 0, 0},   {-1, false, 0, 0},
    };
    for (const CellCase& c : cases) {
        // No cell has the index -7, so a lookup that returns true without writing its results
        // fails the comparisons below.
        int column = -7, row = -7;
        EXPECT_EQ(buttonPictureCell(c.number, column, row), c.inside) << c.number;
        if (c.inside) {
            EXPECT_EQ(column, c.column) << c.number;
            EXPECT_EQ(row, c.row) << c.number;
        }
    }
    // Looking a picture up by its key has to work at compile time; a renamed key or changed number
    // stops the build here instead of failing at run time.
    static_assert(buttonPicture("done") == 0 && buttonPicture("nextUnit") == 900);
}

TEST(ButtonPictures, EveryEntryHasOneCellAndOneKey)
{
    std::set<int> numbers;
    std::set<std::string_view> keys;
    // Entries are taken by reference because the last check compares addresses: the lookup must
    // return the table's own entry, and a copy would never match.
    for (const ButtonPicture& p : kButtonPictures) {
        int column = 0, row = 0;
        EXPECT_TRUE(buttonPictureCell(p.number, column, row)) << p.number;
        // A set's insert returns false in second when the value is already there, which is how a
        // number or key used twice shows up.
        EXPECT_TRUE(numbers.insert(p.number).second) << "number twice: " << p.number;
        EXPECT_TRUE(keys.insert(p.key).second) << "key twice: " << p.key;
        EXPECT_EQ(findButtonPicture(p.number), &p);
    }
    // Number 3 is a valid cell, column 0, row 4, but the table has no picture for it, so the
    // search gives null although the cell exists.
    EXPECT_EQ(findButtonPicture(3), nullptr);
}

// The colour picker's counters sit between the other pictures of their columns; only 2009 is
// shared, with the map editor's river mode.
TEST(ButtonPictures, CounterColourButtonsFillTheirOwnCells)
{
    // Collects the numbers already used, so two schemes that land on the same cell fail at the
    // insert.
    std::set<int> numbers;
    for (int scheme = 0; scheme < kCounterColourButtonSchemes; ++scheme) {
        const int number = counterColourButtonPicture(scheme);
        int column = 0, row = 0;
        EXPECT_TRUE(buttonPictureCell(number, column, row)) << scheme;
        EXPECT_TRUE(numbers.insert(number).second) << scheme;
        if (number != 2009) {
            EXPECT_EQ(findButtonPicture(number), nullptr) << scheme << " covers picture " << number;
        }
    }
    // These fixed points pin a mapping that cannot be worked out by simple counting: scheme 54
    // sits at 804, in column 8, and scheme 55 jumps to 1600, the first picture row of column 16.
    EXPECT_EQ(counterColourButtonPicture(0), 300);
    EXPECT_EQ(counterColourButtonPicture(27), 507);
    EXPECT_EQ(counterColourButtonPicture(54), 804);
    EXPECT_EQ(counterColourButtonPicture(55), 1600);
    EXPECT_EQ(counterColourButtonPicture(109), 2104);
}

#ifdef ZARVONNE_GRAPHICS_DIR

namespace {

// A file that cannot be read gives a null image, so callers check the size or isNull before
// trusting pixels. Converting to one format lets pixels and whole sheets be compared whatever
// format the PNG was stored in.
QImage loadSheet(const std::string& name)
{
    return QImage(QString::fromStdString(std::string(ZARVONNE_GRAPHICS_DIR) + "/" + name + ".png"))
        .convertToFormat(QImage::Format_ARGB32);
}

// The prefix followed by a state name makes the sheet's file and layout name; cell is the side of
// one square button in pixels.
struct SizeCase {
    const char* prefix;
    int cell;
};
// Order matters: the counter colour test takes the first two entries as the 50 and 40 pixel sizes.
constexpr SizeCase kSizes[] = {{"Standardbuttons256-", 50}, {"Standardbuttons256-smaller-", 40}, {"Standardbuttons256-25px-", 25}};
// Order matters here too: index 0 is the sheet the others are compared with, and the pressed
// states are picked by their indices 1 and 3.
constexpr const char* kStates[] = {"NORMAL", "DOWN", "HOVER", "DOWNHOVER"};

// The picture's light pixels inside the plate's bevel, shifted by (dx, dy).
std::set<std::pair<int, int>> lightPixels(const QImage& sheet, const QRect& cell, int dx, int dy)
{
    // QRect's bottom and right are the last pixels inside, so a 50 pixel cell is scanned from 4 to
    // 45 both ways. Positions are stored relative to the cell, less the shift, which makes sets
    // from different sheets comparable.
    std::set<std::pair<int, int>> light;
    for (int y = cell.top() + 4; y <= cell.bottom() - 4; ++y)
        for (int x = cell.left() + 4; x <= cell.right() - 4; ++x)
            if (qGray(sheet.pixel(x, y)) > 170)
                light.insert({x - cell.left() - dx, y - cell.top() - dy});
    return light;
}

}  // namespace

TEST(ButtonFaces, EveryNumberHasAPlateInEveryStateAndSize)
{
    for (const SizeCase& size : kSizes)
        for (const char* state : kStates) {
            const std::string name = std::string(size.prefix) + state;
            const SheetLayout* layout = findSheetLayout(name);
            // The layout is dereferenced further down, so a missing one has to end the test here.
            ASSERT_NE(layout, nullptr) << name;
            const QImage sheet = loadSheet(name);
            // Comes before any pixel is read: a null or wrongly sized sheet would put the probes
            // outside the image. At 25 pixels a cell the sheet is 650 by 350.
            ASSERT_EQ(sheet.size(), QSize(26 * size.cell, 14 * size.cell)) << name;
            EXPECT_EQ(sheetGeometry(*layout, 0).cell, (ArtSize{size.cell, size.cell})) << name;
            for (const ButtonPicture& p : kButtonPictures) {
                int column = 0, row = 0;
                ASSERT_TRUE(buttonPictureCell(p.number, column, row));
                // Probes the middle of the cell: picture 101 on the 50 pixel sheet is column 1,
                // row 2, so the pixel read is 75, 125.
                EXPECT_EQ(qAlpha(sheet.pixel(column * size.cell + size.cell / 2, row * size.cell + size.cell / 2)), 255)
                    << name << " " << p.number;
            }
            // The top row holds no picture.
            EXPECT_EQ(qAlpha(sheet.pixel(size.cell / 2, size.cell / 2)), 0) << name;
        }
    // The plain sheet is the normal one.
    EXPECT_EQ(loadSheet("Standardbuttons256"), loadSheet("Standardbuttons256-NORMAL"));
}

TEST(ButtonFaces, StatesShareTheOutlineDifferInsideAndPressedMovesThePicture)
{
    for (const SizeCase& size : kSizes) {
        QImage sheets[4];
        for (int s = 0; s < 4; ++s)
            sheets[s] = loadSheet(std::string(size.prefix) + kStates[s]);
        for (const ButtonPicture& p : kButtonPictures) {
            int column = 0, row = 0;
            ASSERT_TRUE(buttonPictureCell(p.number, column, row));
            const QRect cell(column * size.cell, row * size.cell, size.cell, size.cell);
            for (int s = 1; s < 4; ++s) {
                int outlineDiffers = 0, insideDiffers = 0;
                for (int y = cell.top(); y <= cell.bottom(); ++y)
                    for (int x = cell.left(); x <= cell.right(); ++x) {
                        // The outline is the outermost ring, one pixel wide. The conditional below
                        // picks which counter to raise, so each pixel counts towards exactly one
                        // of the two.
                        const bool outline = x == cell.left() || x == cell.right() || y == cell.top() || y == cell.bottom();
                        (outline ? outlineDiffers : insideDiffers) += sheets[0].pixel(x, y) != sheets[s].pixel(x, y);
                    }
                EXPECT_EQ(outlineDiffers, 0) << size.cell << " " << p.number << " " << kStates[s];
                // The threshold uses the area of the whole cell: a 25 pixel button needs more than
                // 208 changed pixels out of the 529 inside its outline.
                EXPECT_GT(insideDiffers, size.cell * size.cell / 3) << size.cell << " " << p.number << " " << kStates[s];
            }
            // Pressed: the same light pixels one step right and down.
            const auto normal = lightPixels(sheets[0], cell, 0, 0);
            // With so few light pixels a share of matches would mean little; the outline and
            // inside checks above have already run for this picture.
            if (normal.size() < 8)
                continue;  // a plate without a bright picture
            for (int s : {1, 3}) {
                // Subtracting one each way undoes the press: a light pixel at 11, 21 in the
                // pressed cell is stored as 10, 20, where the normal sheet has it.
                const auto pressed = lightPixels(sheets[s], cell, 1, 1);
                size_t shared = 0;
                for (const auto& px : normal)
                    shared += pressed.count(px);
                // Asks for 80 percent in whole numbers: 100 light pixels need 80 matches. A full
                // match cannot be required, because a pixel in the last scanned row or column
                // moves out of the scanned area when pressed.
                EXPECT_GE(shared * 10, normal.size() * 8) << size.cell << " " << p.number << " " << kStates[s];
                // Large solid shapes overlap themselves well even when shifted, so the share above
                // could pass for a picture that stayed put; the unshifted sets must therefore
                // differ.
                const auto unshifted = lightPixels(sheets[s], cell, 0, 0);
                EXPECT_NE(unshifted, normal) << size.cell << " " << p.number << " " << kStates[s] << " did not move";
            }
        }
    }
}

// Under the pointer a plate has a brass rim inside its outline; pressed it is darker and hovered
// lighter than at rest (read in a corner the pictures leave free).
TEST(ButtonFaces, HoverHasTheBrassRimAndPressedPlatesAreDarker)
{
    struct StateCase {
        const char* state;
        bool brass;
        int shade;  // -1 darker than normal, 0 normal, 1 lighter
    };
    constexpr StateCase kCases[] = {{"NORMAL", false, 0}, {"DOWN", false, -1}, {"HOVER", true, 1}, {"DOWNHOVER", true, -1}};
    for (const SizeCase& size : kSizes) {
        const QImage normal = loadSheet(std::string(size.prefix) + "NORMAL");
        ASSERT_FALSE(normal.isNull()) << size.prefix;
        for (const StateCase& c : kCases) {
            const QImage sheet = loadSheet(std::string(size.prefix) + c.state);
            ASSERT_FALSE(sheet.isNull()) << size.prefix << c.state;
            for (const ButtonPicture& p : kButtonPictures) {
                int column = 0, row = 0;
                ASSERT_TRUE(buttonPictureCell(p.number, column, row));
                const int left = column * size.cell, top = row * size.cell;
                // One pixel in from the left edge at half height lies just inside the outline. The
                // mask drops the alpha byte so that only the colour is compared.
                const bool rim = (sheet.pixel(left + 1, top + size.cell / 2) & 0xFFFFFFu) == 0xC8A050u;
                EXPECT_EQ(rim, c.brass) << size.cell << " " << p.number << " " << c.state;
                // Three pixels in from the left and bottom edges, at 3, 46 in a 50 pixel cell,
                // which is outside the area scanned for light pixels.
                const int plate = qGray(sheet.pixel(left + 3, top + size.cell - 4));
                const int rest = qGray(normal.pixel(left + 3, top + size.cell - 4));
                // The normal sheet would be compared with itself, so it has no shade to check.
                if (c.shade != 0) {
                    EXPECT_EQ(plate > rest ? 1 : -1, c.shade) << size.cell << " " << p.number << " " << c.state;
                }
            }
        }
    }
}

// Each counter button shows its own scheme: the rim in the outside colour, the face in the inside
// one, at 50 and 40 pixels; at 25 pixels cell 2009 stays the river mode.
TEST(ButtonFaces, CounterColourButtonsShowTheirScheme)
{
    for (const SizeCase& size : {kSizes[0], kSizes[1]}) {
        const QImage sheet = loadSheet(std::string(size.prefix) + "NORMAL");
        ASSERT_FALSE(sheet.isNull()) << size.prefix;
        const double scale = size.cell / 50.0;
        for (int scheme = 0; scheme < kCounterColourButtonSchemes; ++scheme) {
            int column = 0, row = 0;
            ASSERT_TRUE(buttonPictureCell(counterColourButtonPicture(scheme), column, row));
            const CounterColourScheme& colours = defaultCounterColourSchemes[std::size_t(scheme)];
            // Takes positions as on a 50 pixel button and scales them down, cutting off fractions:
            // 10.5, 25 reads pixel 10, 25 at full size and 8, 20 on the 40 pixel sheet.
            const auto at = [&](double x, double y) {
                return sheet.pixel(column * size.cell + int(x * scale), row * size.cell + int(y * scale)) & 0xFFFFFFu;
            };
            EXPECT_EQ(at(10.5, 25), colours.outside) << size.cell << " scheme " << scheme;
            EXPECT_EQ(at(25, 15.6), colours.inside) << size.cell << " scheme " << scheme;
        }
    }
    const QImage small = loadSheet("Standardbuttons256-25px-NORMAL");
    int column = 0, row = 0;
    ASSERT_TRUE(buttonPictureCell(2009, column, row));
    const CounterColourScheme& scheme104 = defaultCounterColourSchemes[104];
    // The rim position from above at half scale, 5, 12; finding the scheme's outside colour there
    // would mean a counter had replaced the river picture.
    EXPECT_NE(small.pixel(column * 25 + 5, row * 25 + 12) & 0xFFFFFFu, scheme104.outside);
}

#endif
