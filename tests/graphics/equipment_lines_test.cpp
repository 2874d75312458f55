// Equipment list lines: the silhouette cell, the line text, headings, the force editor's flag and
// records outside the table.
#include "graphics/equipment_lines.h"

#include <cstring>

#include "equipment/equipment_record.h"
#include "fonts/font_table.h"
#include "graphics/standard_bitmaps.h"
#include "model/program_state.h"
#include "skin_fixture.h"

namespace {

// Runs each test on one borrowed record of the global equipment table. SetUp blanks that record
// and switches the font flag off; TearDown puts both back, since later tests in the same program
// share them.
class EquipmentLineTest : public SkinTest {
protected:
    void SetUp() override
    {
        SkinTest::SetUp();
        saved_ = equipmentTable[kRecord];
        record() = EquipmentRecord{};
        std::strcpy(record().NAME, "Panzer IV");
        record().EQUIP1 = 16;
        fontWindows_ = EditorEquipmentFont.windowsFont;
        EditorEquipmentFont.windowsFont = false;
    }
    void TearDown() override
    {
        equipmentTable[kRecord] = saved_;
        EditorEquipmentFont.windowsFont = fontWindows_;
        // Clears the flag picture and the program state that the force editor test sets. This also
        // runs after a failed ASSERT_, so nothing leaks into the next test.
        flagsBitmap.saved[0] = UberBitmapImage{};
        programState = kStatePlay;
        SkinTest::TearDown();
    }
    static EquipmentRecord& record() { return equipmentTable[kRecord]; }

    static constexpr int kRecord = 77;
    EquipmentRecord saved_{};
    bool fontWindows_ = true;
};

}  // namespace

TEST_F(EquipmentLineTest, IconCell_ColumnByColumn_NothingOutsideTheTable)
{
    struct Case {
        int icon;
        platform::Point origin;
    };
    // Cells are 50 x 20, fifteen to a column, filled downwards. Icon 16 is column 1, row 1, so
    // (50, 20); icon 278 = 18 * 15 + 8 gives (900, 160). 279 and -1 lie outside and fall back to
    // (0, 0), which is also icon 0's cell.
    const Case cases[] = {{16, {50, 20}}, {14, {0, 280}}, {0, {0, 0}}, {278, {900, 160}}, {279, {0, 0}}, {-1, {0, 0}}};
    for (const Case& c : cases) {
        record().EQUIP1 = c.icon;
        EXPECT_EQ(iconCellOrigin(&record()), c.origin) << c.icon;
    }
    EXPECT_EQ(iconCellOrigin(&equipmentTable[kEquipmentTableSize]), (platform::Point{0, 0}));
    EXPECT_EQ(iconCellOrigin(nullptr), (platform::Point{0, 0}));
}

TEST_F(EquipmentLineTest, LineText_CountsReadinessAndTheCut)
{
    struct Case {
        int count;
        int maximum;
        int percent;
        const char* name;
        const char* text;
    };
    // The text shows 100 minus the percent, so 30 reads 70% and 95 reads " 5%", padded to two
    // places; 0 leaves the bracket out. A count of 9999 leaves the name alone, even with a percent
    // given. The long line keeps 23 characters before its three dots.
    const Case cases[] = {
        {3, 5, 0, "Panzer IV", "3/5 Panzer IV"},
        {3, 5, 30, "Panzer IV", "3/5 (70%) Panzer IV"},
        {3, 5, 95, "Panzer IV", "3/5 ( 5%) Panzer IV"},
        {9999, 5, 30, "Panzer IV", "Panzer IV"},
        {12, 14, 0, "Sturmgeschuetz III Ausf. G", "12/14 Sturmgeschuetz II..."},
    };
    for (const Case& c : cases) {
        std::strcpy(record().NAME, c.name);
        EXPECT_EQ(equipmentLineText(record(), c.count, c.maximum, c.percent), c.text) << c.text;
    }
}

TEST_F(EquipmentLineTest, Lines_SilhouetteHeadingAndTheForceEditorsFlag)
{
    // The last argument marks the picture, and sourceAt returns it as the third value: 1 for
    // silhouettes, 2 for flags.
    giveSkin(equipment256Bitmap, 120, 60, 1);
    giveSkin(flagsBitmap, 60, 160, 2);
    flagsBitmap.saved[0] = flagsBitmap.current;
    programState = kStateForceEditor;

    drawEquipmentLine(&record(), 10, 10, 3, 5, 0);
    EXPECT_EQ(sourceAt(14, 11), (SourcePoint{50, 20, 1}));  // icon 16 at (x + 4, y + 1)
    // The far corner of the cell: 14 + 49 = 63 and 11 + 19 = 30 on screen, 50 + 49 = 99 and 20 +
    // 19 = 39 in the source.
    EXPECT_EQ(sourceAt(63, 30), (SourcePoint{99, 39, 1}));

    // Name only in the force editor: the flag of the country in the group text.
    std::strcpy(record().COUNTRY, "Austria Hungary - 1914");
    // With x at -100 the flag lands at -100 + 243 = 143.
    drawEquipmentLine(&record(), -100, 40, 9999, 0, 0);
    EXPECT_EQ(sourceAt(143, 42), (SourcePoint{0, 100, 2}));  // flag 5 at (x + 243, y + 2)
    EXPECT_EQ(sourceAt(167, 56), (SourcePoint{24, 114, 2}));
    std::strcpy(record().COUNTRY, "Atlantis");
    // A country that matches no flag draws none. The spot checked is on a fresh row, clear of the
    // flag drawn before.
    drawEquipmentLine(&record(), -100, 100, 9999, 0, 0);
    EXPECT_FALSE(sourceAt(143, 102).has_value());
    programState = kStatePlay;  // the flag is the force editor's
    std::strcpy(record().COUNTRY, "Austria Hungary - 1914");
    drawEquipmentLine(&record(), -100, 130, 9999, 0, 0);
    EXPECT_FALSE(sourceAt(143, 132).has_value());

    // A heading shows no silhouette; a record one past the table draws nothing.
    record().flagWord1 = 1;
    drawEquipmentLine(&record(), 10, 70, 3, 5, 0);
    EXPECT_FALSE(sourceAt(14, 71).has_value());
    drawEquipmentLine(&equipmentTable[kEquipmentTableSize], 10, 130, 3, 5, 0);
    drawEquipmentIcon(&equipmentTable[kEquipmentTableSize], 10, 130);
    EXPECT_FALSE(sourceAt(14, 131).has_value());
}

TEST_F(EquipmentLineTest, PlateLine_HighlightedFromFiftyPercent)
{
    giveSkin(textButtonsBitmap, 60, 144, 3);
    struct Case {
        int percent;
        int plateTop;  // source y of the plate's top left piece
    };
    // The plate's source row changes from 0 to 34 between 49 and 50. 9999 is above fifty yet keeps
    // the plain plate, so it must be told apart before the comparison.
    const Case cases[] = {{0, 0}, {49, 0}, {50, 34}, {9999, 0}};
    int y = 10;
    for (const Case& c : cases) {
        drawEquipmentLineWithPlate(&record(), 0, y, 200, 22, 3, 5, c.percent, EditorEquipmentFont);
        // The plate starts 62 to the right of the line's x, here 0.
        EXPECT_EQ(sourceAt(62, y), (SourcePoint{0, c.plateTop, 3})) << c.percent;
        y += 30;
    }
}
