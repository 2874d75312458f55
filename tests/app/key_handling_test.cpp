// The keys of the main window: the location search, the H key's alternation, the loss tolerance
// with Shift down the stack, tactical reserve, and the zoom keys.
#include "command_fixture.h"

#include "app/key_handling.h"
#include "dialogs/information/theater_options_dialog.h"
#include "graphics/map_geometry.h"
#include "graphics/map_zoom.h"
#include "model/hex_stacks.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"
#include "ui/dialog_services.h"
#include "ui/dialog_stack.h"

#include <cstring>

namespace {

using zarvonne::test::ScenarioBuilder;

// Each test starts in the play state on a fresh 49 by 49 map. Keys go in as WM_KEYDOWN messages,
// which carry no Shift or Ctrl, so a test sets those with holdKey first.
class KeyHandlingTest : public CommandTest {
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        savedOrigin = mapScrollOrigin;
        builder = std::make_unique<ScenarioBuilder>(49, 49);
        programState = kStatePlay;
        // Both values outlive a test: H alternates on the first and the name search continues from
        // the second, so a leftover 'H' would turn the first H press into a second one.
        lastKeyPressed = 0;
        lastFoundPlace = 0;
    }
    void TearDown() override
    {
        platform::setTextDialogScript(nullptr);
        // A key may have opened a dialog (A the air unit report); later tests start without it.
        closeAllDialogs();
        // Some tests end with Shift or Ctrl still held; a later test would otherwise see its keys
        // modified.
        holdKey(platform::VK_SHIFT, false);
        holdKey(platform::VK_CONTROL, false);
        builder.reset();
        // The searches scroll the map; later tests of the process expect it where it was.
        mapScrollOrigin = savedOrigin;
        CommandTest::TearDown();
    }
    void key(int virtualKey) { send(platform::WM_KEYDOWN, static_cast<std::uintptr_t>(virtualKey)); }
    std::unique_ptr<ScenarioBuilder> builder;
    MapHex savedOrigin;
};

TEST_F(KeyHandlingTest, Coordinates_NameAHexOnTheMap_OtherwiseTheNameSearchRuns)
{
    struct Case {
        const char* text;
        bool found;
        int column;
        int row;
    };
    // A comma or a dot separates the numbers and spaces around them are ignored. Columns and rows
    // count from 1, so a 0 in either place is refused, as is 60 on a map 49 wide.
    const Case cases[] = {
        {"12,34", true, 12, 34}, {"12.34", true, 12, 34}, {" 7 , 9 ", true, 7, 9}, {"0,5", false, 0, 0},
        {"5,0", false, 0, 0},    {"60,5", false, 0, 0},   {"A,B", false, 0, 0},     {"12", false, 0, 0},
    };
    for (const Case& c : cases) {
        int column = 0;
        int row = 0;
        EXPECT_EQ(parseHexCoordinates(c.text, column, row), c.found) << c.text;
        if (c.found) {
            EXPECT_EQ(column, c.column) << c.text;
            EXPECT_EQ(row, c.row) << c.text;
        }
    }
}

// The search starts behind the given index, ignores case and matches inside a name. From 10 it
// passes the cleared slot 30, wraps and returns 3; without a match it returns -1, also for an
// empty text.
TEST_F(KeyHandlingTest, NameSearch_FindsTheNextMatchAfterTheLast_AndWraps)
{
    ScenarioBuilder::place(3, 4, 5, "Verrin");
    ScenarioBuilder::place(10, 6, 7, "North Verrin");
    ScenarioBuilder::place(20, 8, 9, "Aldmoor");
    ScenarioBuilder::place(30, 999, 9, "Verrinford");  // a cleared slot is never found
    EXPECT_EQ(findPlaceAfter("VERRIN", 0), 3);
    EXPECT_EQ(findPlaceAfter("VERRIN", 3), 10);
    EXPECT_EQ(findPlaceAfter("VERRIN", 10), 3);
    EXPECT_EQ(findPlaceAfter("0,5", 0), -1);
    EXPECT_EQ(findPlaceAfter("", 0), -1);

    // B asks for the text; Ctrl+B searches the same text again.
    platform::setTextDialogScript([](const platform::TextRequest& r) -> std::optional<std::string> {
        EXPECT_EQ(r.title, "Location Name");
        EXPECT_EQ(r.maximumLength, 25);
        return std::string("verrin");
    });
    key('B');
    EXPECT_EQ(lastFoundPlace, 3);
    // This script fails the test if it is called, which proves that Ctrl+B uses the remembered
    // text.
    platform::setTextDialogScript([](const platform::TextRequest&) -> std::optional<std::string> {
        ADD_FAILURE() << "Ctrl+B asks again";
        return std::nullopt;
    });
    holdKey(platform::VK_CONTROL, true);
    key('B');
    EXPECT_EQ(lastFoundPlace, 10);
    key('B');
    EXPECT_EQ(lastFoundPlace, 3);
}

TEST_F(KeyHandlingTest, H_AlternatesHeadquartersAndBombardmentUnits)
{
    // Only the remembered key is checked here: the first H stores itself, the second clears it to
    // 0 and the third starts over, while another key stores its own code.
    key('H');
    EXPECT_EQ(lastKeyPressed, 'H');
    key('H');
    EXPECT_EQ(lastKeyPressed, 0);
    key('H');
    EXPECT_EQ(lastKeyPressed, 'H');
    key('A');
    EXPECT_EQ(lastKeyPressed, 'A');
}

TEST_F(KeyHandlingTest, L_StepsTheLossTolerance_ShiftSpreadsItDownTheStack)
{
    CUnitType* top = builder->addUnit(0, 5, 5);
    CUnitType* second = builder->addUnit(0, 5, 5);
    CUnitType* third = builder->addUnit(0, 5, 5);
    // The selection is the stack's head, which need not be the unit added first, so the checks
    // below compare with selectedUnit and not with top.
    selectedUnit = findStackHead(top);
    ASSERT_TRUE(isValidUnit(selectedUnit));
    for (CUnitType* u : {top, second, third})
        u->emphasis = 0;
    // The tolerance runs 0, 1, 2 and back to 0, so starting at 2 tests the wrap first.
    selectedUnit->emphasis = 2;
    key('L');
    EXPECT_EQ(selectedUnit->emphasis, 0);
    key('L');
    EXPECT_EQ(selectedUnit->emphasis, 1);
    for (CUnitType* u : {top, second, third})
        if (u != selectedUnit) {
            EXPECT_EQ(u->emphasis, 0);
        }
    // The selected unit steps from 1 to 2 and the others, still at 0, must also become 2: they
    // take its new value instead of stepping on their own, which would give 1.
    holdKey(platform::VK_SHIFT, true);
    key('L');
    for (CUnitType* u : {top, second, third})
        EXPECT_EQ(u->emphasis, 2);
}

TEST_F(KeyHandlingTest, T_PutsTheUnitInTacticalReserve_AUnitThereAlreadyIsOnlyRedrawn)
{
    CUnitType* unit = builder->addUnit(0, 6, 6);
    selectedUnit = unit;
    unitStatusWord(unit) = (3u << 16) | 10u;  // attacking, with a previous status
    int notified = 0;
    addUnitChangeListener([&](int) { ++notified; });
    key('T');
    // The whole word is replaced, so the previous status in the upper half is gone too.
    EXPECT_EQ(unitStatusWord(unit), 6u);
    EXPECT_EQ(notified, 1);
    key('T');
    EXPECT_EQ(unitStatusWord(unit), 6u);
    EXPECT_EQ(notified, 1);
    // The listener refers to a local counter and must not outlive this test.
    clearUnitChangeListeners();
}

TEST_F(KeyHandlingTest, ShiftT_OpensTheTheaterOptionsInPlay_NotUnderTheSimplifiedRules)
{
    CUnitType* unit = builder->addUnit(0, 6, 6);
    selectedUnit = unit;
    const std::uint32_t status = unitStatusWord(unit);
    holdKey(platform::VK_SHIFT, true);
    key('T');
    ASSERT_EQ(dialogCount(), 1);
    EXPECT_NE(dynamic_cast<StrategicOptionDialogNew*>(dialogStack().back().get()), nullptr);
    EXPECT_EQ(unitStatusWord(unit), status);  // no tactical reserve with Shift
    closeAllDialogs();

    advancedRulesOff = 1;
    key('T');
    EXPECT_EQ(dialogCount(), 0);
    // TearDown does not restore this global, so it is reset here.
    advancedRulesOff = 0;
    holdKey(platform::VK_SHIFT, false);
}

TEST_F(KeyHandlingTest, Y_ZoomsInTenthSteps_WithinOneAndTwo)
{
    setZoomFactor(1.0f);
    holdKey(platform::VK_SHIFT, true);
    key('Y');
    EXPECT_FLOAT_EQ(mapZoom, 1.0f);
    holdKey(platform::VK_SHIFT, false);
    // A full step would reach 2.05, so the zoom stops at 2.0; likewise Shift+Y at 1.0 above stays
    // there instead of going to 0.9.
    setZoomFactor(1.95f);
    key('Y');
    EXPECT_FLOAT_EQ(mapZoom, 2.0f);
    holdKey(platform::VK_SHIFT, true);
    key('Y');
    EXPECT_NEAR(mapZoom, 1.9f, 1e-5);
}

}  // namespace
