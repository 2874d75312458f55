// The inventory and replacements list: which equipment types it lists, the pool texts of play
// ("Turns" periods, on-map counts) and their sort keys, the editors' number buttons with their
// prompts, the re-sort at the next rebuild, and the switch-sides button of the editors only.
#include "dialogs/information/replacements_dialog.h"

#include "dialogs/information/scroll_pictures.h"
#include "dialogs/units/list_dialog_fixture.h"

#include "equipment/equipment_record.h"
#include "model/scenario_state.h"
#include "platform/virtual_keys.h"
#include "model/unit_table.h"
#include "ui/dialog_stack.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>

namespace zarvonne::test {
namespace {

// Tests here write straight into the global replacementPools and then read the open dialog through
// static helpers. Those helpers look at the top of the dialog stack, so a replacements dialog must
// be open before they are called.
class InventoryListTest : public ListDialogTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first because the next line already uses its builder.
        ListDialogTest::SetUp();
        builder->equipScenario();
        // Each force's pools start with nothing on hand and no rate. Turns are stored from zero,
        // so the end 1999 is turn 2000, the highest the editors accept.
        for (auto& pools : replacementPools)
            for (ReplacementNode& node : pools)
                node = ReplacementNode{0, 0, 0, 1999, 0};
    }
    void TearDown() override
    {
        // The pools outlive the test, so its numbers are wiped here and cannot reach the next one.
        for (auto& pools : replacementPools)
            for (ReplacementNode& node : pools)
                node = ReplacementNode{0, 0, 0, 1999, 0};
        ListDialogTest::TearDown();
    }

    static ReplacementsStackPanel& list()
    {
        // The cast is not checked: the top dialog has to be a ReplacementsDialog.
        return *std::dynamic_pointer_cast<ReplacementsDialog>(dialogStack().back())->list;
    }
    static std::vector<int> listedTypes()
    {
        // Only the first rowCount() entries belong to the list, so the rest of the array is cut
        // off. The result covers rows scrolled out of view too.
        const ReplacementsStackPanel& l = list();
        return {l.entries.begin(), l.entries.begin() + l.rowCount()};
    }
    // The shown row panels, the header left out.
    static std::vector<BaseStackPanel*> shownRows()
    {
        // Panels without children are passed over, and the first filled one is the header. The
        // pointers own nothing, so the tests fetch the rows again after a click instead of keeping
        // them.
        std::vector<BaseStackPanel*> rows;
        for (const ComponentPtr& child : list().dataPanel->children)
            if (auto* row = dynamic_cast<BaseStackPanel*>(child.get()); row != nullptr && !row->children.empty())
                rows.push_back(row);
        if (!rows.empty())
            rows.erase(rows.begin());
        return rows;
    }
    // The texts and captions of a shown row after its equipment button.
    static std::vector<std::string> rowCells(std::size_t shown)
    {
        std::vector<std::string> cells;
        const std::vector<BaseStackPanel*> rows = shownRows();
        if (shown >= rows.size())
            return cells;
        // Children of other kinds add no cell. Callers therefore count from the end of the result,
        // where the five number columns stand.
        for (const ComponentPtr& cell : rows[shown]->children) {
            if (auto* b = dynamic_cast<const WideButtonComponent*>(cell.get()))
                cells.push_back(b->caption);
            else if (auto* t = dynamic_cast<const TextComponent*>(cell.get()))
                cells.push_back(t->text);
        }
        return cells;
    }
    static std::vector<std::string> rowOf(int type)
    {
        // The place in the list is used as the shown row, which holds only while the list is
        // scrolled to its top. A type that is not listed gives entries.size(), and rowCells
        // answers an index past the shown rows with no cells.
        return rowCells(static_cast<std::size_t>(std::ranges::find(list().entries, type) - list().entries.begin()));
    }
    // Child 0 of a row is its equipment button, so field 0 is child 1. The result is null when the
    // row is not shown, the row is too short, or the cell is no button, as with plain text.
    static WideButtonComponent* numberButton(std::size_t shown, std::size_t field)
    {
        const std::vector<BaseStackPanel*> rows = shownRows();
        if (shown >= rows.size() || rows[shown]->children.size() <= field + 1)
            return nullptr;
        return dynamic_cast<WideButtonComponent*>(rows[shown]->children[field + 1].get());
    }
    // Answers the next number prompt with `typed` (empty: the offered default).
    void answerNumber(const std::string& typed)
    {
        // This has to be queued before the click that opens the prompt. The text is captured by
        // value because the step may run after this function has returned. Six backspaces clear an
        // offered number of up to six characters.
        script.add([typed] {
            if (!typed.empty())
                for (int i = 0; i < 6; ++i)
                    ScriptedSteps::pressKey(platform::VK_BACK);
            type(typed);
            ScriptedSteps::pressKey(platform::VK_RETURN);
        });
    }
};

TEST_F(InventoryListTest, PeriodTextsAndTheirSortKeys)
{
    // The expected texts depend on this last turn: stored turn 20 is shown as 21, and a start of
    // 21 lies beyond the scenario.
    ASSERT_EQ(scenarioCalendar.finalTurn, 20);
    struct Case {
        ReplacementNode node;
        const char* text;
        int key;
    };
    // The key is start * 1000 plus the shown end turn, so 4 to 9 gives 4000 + 10. A period of one
    // turn, or one running past the last turn, adds 1 instead: 4001. Periods that show "--" have
    // key 0 and sort before the others.
    const Case cases[] = {
        {{0, 5, 21, 30, 0}, "--", 0},      // starts after the last turn
        {{0, 0, 4, 9, 0}, "--", 0},        // no rate
        {{0, -3, 4, 9, 0}, "--", 0},
        {{0, 1, 4, 9, 0}, "5-10", 4010},
        {{0, 1, 4, 30, 0}, "5+", 4001},
        {{0, 1, 4, 4, 0}, "5", 4001},
        {{0, 1, 20, 21, 0}, "21+", 20001},
    };
    for (const Case& c : cases) {
        // The text is made from the node itself, but the sort value is looked up by side and type,
        // so the node must be in the pool first. Column 2 is the period and needs no on-map
        // counts, hence the empty vector.
        replacementPools[0][kEqRifle] = c.node;
        EXPECT_EQ(replacementPeriodText(c.node).text, c.text) << c.text;
        EXPECT_EQ(replacementColumnValue(0, kEqRifle, 2, {}), c.key) << c.text;
    }
    EXPECT_TRUE(replacementPeriodText({0, 0, 21, 30, 0}).status.empty());
    // Hostile turns neither overflow nor index a calendar.
    replacementPools[0][kEqRifle] = {0, 1, -2147483647, 5, 0};
    // This start times 1000 does not fit in an int. The check asks only for a key that is not
    // positive, leaving the exact value open.
    EXPECT_LE(replacementColumnValue(0, kEqRifle, 2, {}), 0);
    EXPECT_FALSE(replacementPeriodText(replacementPools[0][kEqRifle]).text.empty());
}

TEST_F(InventoryListTest, ListsTheTypesOfUnitsWithAuthorizedSlotsOrEliminated_BadTypesSkipped)
{
    CUnitType* rifles = builder->addUnit(0, 2, 2);
    ScenarioBuilder::giveSlots(rifles, {{kEqRifle, 30}, {kEqTruck, 4}});
    CUnitType* reserve = builder->addUnitOffMap(0);
    ScenarioBuilder::giveSlots(reserve, {{kEqRifle, 10}});
    CUnitType* eliminated = builder->addUnitOffMap(0);
    ScenarioBuilder::giveSlots(eliminated, {{kEqTank, 0}});
    // With no authorized tanks left, only the eliminated status can bring the type into the list.
    eliminated->slots[0].max = 0;
    replaceUnitStatus(eliminated, kStatusEliminated);
    CUnitType* unauthorized = builder->addUnit(0, 3, 3);
    ScenarioBuilder::giveSlots(unauthorized, {{kEqGun, 2}});
    // Two guns are present but none authorized, and the unit is not eliminated. The type stays out
    // of the list, yet its guns still count in onMap below.
    unauthorized->slots[0].max = 0;
    CUnitType* hostile = builder->addUnit(0, 4, 4);
    // The valid scout slot comes after three bad ones, so the test also shows that a bad slot does
    // not end the reading of its unit.
    ScenarioBuilder::giveSlots(hostile, {{5000, 3}, {-7, 3}, {2000000000, 3}, {kEqScout, 1}});
    CUnitType* enemy = builder->addUnit(1, 9, 9);
    ScenarioBuilder::giveSlots(enemy, {{kEqShip, 3}});

    std::vector<int> onMap;
    EXPECT_EQ(collectReplacementTypes(0, true, onMap), (std::vector<int>{kEqRifle, kEqTruck, kEqTank, kEqScout}));
    ASSERT_EQ(onMap.size(), static_cast<std::size_t>(kEquipmentTypeCount));
    EXPECT_EQ(onMap[kEqRifle], 30) << "the reserve off the map is not counted";
    EXPECT_EQ(onMap[kEqGun], 2);
    EXPECT_EQ(collectReplacementTypes(1, true, onMap), std::vector<int>{kEqShip});
    // A side that does not exist gives an empty list.
    EXPECT_TRUE(collectReplacementTypes(7, true, onMap).empty());

    // The editors count the inventories afresh instead.
    replacementPools[0][kEqRifle].inventory = 999;
    // The count replaces the old 999 instead of adding to it, and takes in the reserve off the
    // map: 30 + 10 = 40. The on-map counts come back as zero in this mode.
    collectReplacementTypes(0, false, onMap);
    EXPECT_EQ(replacementPools[0][kEqRifle].inventory, 40);
    EXPECT_EQ(onMap[kEqRifle], 0);
}

TEST_F(InventoryListTest, InPlay_NumberTextsAndTurns_NoSwitchSidesButton_TitleClicksSort)
{
    CUnitType* unit = builder->addUnit(0, 2, 2);
    ScenarioBuilder::giveSlots(unit, {{kEqRifle, 30}, {kEqTank, 4}, {kEqTruck, 7}});
    replacementPools[0][kEqRifle] = {12, 3, 4, 9, 5};
    replacementPools[0][kEqTank] = {2, 1, 4, 30, 1};
    // A start of 25 lies past the last turn and the rate is 0, so the trucks show "--".
    replacementPools[0][kEqTruck] = {40, 0, 25, 30, 0};
    openReplacementsDialog();
    ASSERT_EQ(dialogStack().back()->dialogId(), kReplacementsDialogId);
    EXPECT_EQ(picture(kInventorySwitchSidesPicture), nullptr);
    for (const char* t : {"Available Systems", "On Hand", "     Rate", "Turns", "Assigned", "Lost"})
        EXPECT_NE(title(t), nullptr) << t;
    // The opening order is not the slot order, which was rifle, tank, truck.
    EXPECT_EQ(listedTypes(), (std::vector<int>{kEqRifle, kEqTruck, kEqTank}));
    EXPECT_EQ(list().firstRow, 0);
    const std::vector<std::string> rifle = rowOf(kEqRifle);
    ASSERT_GE(rifle.size(), 5u);
    // On hand, rate and turns come from the pool, 30 is the count of rifles on the map, and the
    // last 5 is the pool's fifth number.
    EXPECT_EQ(std::vector<std::string>(rifle.end() - 5, rifle.end()),
              (std::vector<std::string>{"12", "3", "5-10", "30", "5"}));
    EXPECT_EQ(rowOf(kEqTank).at(rowOf(kEqTank).size() - 3), "5+");
    EXPECT_EQ(rowOf(kEqTruck).at(rowOf(kEqTruck).size() - 3), "--");

    // "On Hand" ascending, then descending; "Assigned" by the on-map counts.
    leftClick(*title("On Hand"));
    EXPECT_EQ(listedTypes(), (std::vector<int>{kEqTank, kEqRifle, kEqTruck}));
    leftClick(*title("On Hand"));
    EXPECT_EQ(listedTypes(), (std::vector<int>{kEqTruck, kEqRifle, kEqTank}));
    // The on-map counts are 4, 7 and 30. A newly chosen column starts ascending, although the one
    // before it was left descending.
    leftClick(*title("Assigned"));
    EXPECT_EQ(listedTypes(), (std::vector<int>{kEqTank, kEqTruck, kEqRifle}));
    // The period keys are 0 for "--", 4001 for "5+" and 4010 for "5-10", so the open period comes
    // before the closed one with the same start.
    leftClick(*title("Turns"));
    EXPECT_EQ(listedTypes(), (std::vector<int>{kEqTruck, kEqTank, kEqRifle}));
    key(platform::VK_ESCAPE);
    EXPECT_TRUE(dialogStack().empty());
}

TEST_F(InventoryListTest, InTheEditors_TurnsAreAskedFromOne_NumbersTakeTheirPlaceAtTheNextRebuild)
{
    // The state is set before the dialog opens, because it decides which columns and buttons are
    // built.
    programState = kStateMapEditor;
    CUnitType* unit = builder->addUnit(0, 2, 2);
    ScenarioBuilder::giveSlots(unit, {{kEqRifle, 30}, {kEqTank, 4}});
    replacementPools[0][kEqRifle] = {12, 3, 4, 9, 0};
    replacementPools[0][kEqTank] = {20, 1, 4, 30, 0};
    openReplacementsDialog();
    ASSERT_NE(picture(kInventorySwitchSidesPicture), nullptr);
    for (const char* t : {"Begin   ", "End      ", "Assigned"})
        EXPECT_NE(title(t), nullptr) << t;
    ASSERT_EQ(listedTypes(), (std::vector<int>{kEqRifle, kEqTank}));
    WideButtonComponent* start = numberButton(0, kStartField);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->caption, "5");
    EXPECT_EQ(start->toolTipText, "Please enter a start turn for the replacement.");

    answerNumber("");  // the offered turn + 1 taken as it stands
    leftClick(*start);
    // The prompt offers 5 for the stored 4. Taking it unchanged must store 4 again, or each
    // confirmation would shift the period by a turn.
    EXPECT_EQ(replacementPools[0][kEqRifle].start, 4);
    answerNumber("12");
    leftClick(*numberButton(0, kStartField));
    EXPECT_EQ(replacementPools[0][kEqRifle].start, 11);
    EXPECT_EQ(numberButton(0, kStartField)->caption, "12");
    // 5000 is limited to turn 2000 and stored one lower, as 1999.
    answerNumber("5000");
    leftClick(*numberButton(0, kEndField));
    EXPECT_EQ(replacementPools[0][kEqRifle].end, 1999) << "turns stop at 2000";

    // Sorted by "On Hand": the rifles (12) before the tanks (20). 25 rifles show at once in their
    // row and move after the tanks when the rows are built again.
    leftClick(*title("On Hand"));
    EXPECT_EQ(listedTypes(), (std::vector<int>{kEqRifle, kEqTank}));
    answerNumber("25");
    leftClick(*numberButton(0, kAvailableField));
    EXPECT_EQ(replacementPools[0][kEqRifle].available, 25);
    EXPECT_EQ(numberButton(0, kAvailableField)->caption, "25");
    // Until this call the rifles keep the first row although 25 is now more than the tanks' 20.
    list().rebuildVisibleRows();
    EXPECT_EQ(numberButton(0, kAvailableField)->caption, "20");
    EXPECT_EQ(numberButton(1, kAvailableField)->caption, "25");
}

TEST_F(InventoryListTest, SwitchSidesShowsTheOtherForcesPools_ThePointerBackOnTheButton)
{
    programState = kStateMapEditor;
    CUnitType* own = builder->addUnit(0, 2, 2);
    ScenarioBuilder::giveSlots(own, {{kEqRifle, 30}});
    CUnitType* enemy = builder->addUnit(1, 9, 9);
    ScenarioBuilder::giveSlots(enemy, {{kEqShip, 3}});
    openReplacementsDialog();
    leftClick(*picture(kInventorySwitchSidesPicture));
    EXPECT_EQ(currentSide, 1);
    // The other side's list takes the place of the first dialog and is not stacked on top of it.
    ASSERT_EQ(dialogCount(), 1);
    ASSERT_EQ(dialogStack().back()->dialogId(), kReplacementsDialogId);
    EXPECT_EQ(listedTypes(), std::vector<int>{kEqShip});
    EXPECT_EQ(dialogStack().back()->pointerTargetId, kInventorySwitchSidesPicture);
}

}  // namespace
}  // namespace zarvonne::test

namespace zarvonne::test {
namespace {

// 34 types with numbers of their own, so that a row moved to the wrong place shows, on the
// screen of the picture checks.
class InventoryScrollTest : public InventoryListTest {
protected:
    static constexpr int kFirstType = 100;
    static constexpr int kTypes = 34;

    void SetUp() override
    {
        InventoryListTest::SetUp();
        // The equipment table is global, so the records about to be overwritten are copied here
        // and put back in TearDown.
        saved_.assign(equipmentTable + kFirstType, equipmentTable + kFirstType + kTypes);
        for (int i = 0; i < kTypes; ++i) {
            EquipmentRecord& record = equipmentTable[kFirstType + i];
            setEquipmentFlag(record, EquipmentFlag::Invalid, false);
            std::snprintf(record.NAME, sizeof record.NAME, "Kind %d", i);
            // 37 and 100 share no factor, so all 34 on-hand numbers differ: 0, 37, 74, 11 and so
            // on. Every seventh type has rate 0.
            replacementPools[0][static_cast<std::size_t>(kFirstType + i)] = {i * 37 % 100, i % 7, i, 1999, i * 11};
        }
        // Units are added until their slots hold all 34 types, each in a hex of its own. Spare
        // slots of the last unit are blanked, and the others have an authorized count above zero,
        // which gets their types listed.
        for (int u = 0; u * kSlotsPerUnit < kTypes; ++u) {
            CUnitType* unit = builder->addUnit(0, 2 + u, 2);
            for (int s = 0; s < kSlotsPerUnit; ++s) {
                const int type = u * kSlotsPerUnit + s;
                unit->slots[static_cast<std::size_t>(s)] =
                    type < kTypes ? EquipmentSlot{kFirstType + type, 10 + type, 10 + type, 0} : EquipmentSlot{};
            }
        }
        screen_.emplace();
        ASSERT_TRUE(screen_->ready);
    }
    void TearDown() override
    {
        // GoogleTest calls TearDown even after a fatal failure in SetUp. Resetting an empty
        // optional is harmless then.
        screen_.reset();
        std::copy(saved_.begin(), saved_.end(), equipmentTable + kFirstType);
        InventoryListTest::TearDown();
    }

    std::shared_ptr<ReplacementsDialog> open()
    {
        openReplacementsDialog();
        auto dialog = std::dynamic_pointer_cast<ReplacementsDialog>(dialogStack().back());
        // ASSERT macros cannot be used in a function that returns a value, so callers check the
        // pointer again.
        EXPECT_NE(dialog, nullptr);
        EXPECT_GE(list().rowCount(), kTypes);
        return dialog;
    }

private:
    std::vector<EquipmentRecord> saved_;
    std::optional<ScrollPictureScreen> screen_;
};

TEST_F(InventoryScrollTest, AScrollDrawnByMovingRowsShowsWhatAWholeDrawShows)
{
    const auto dialog = open();
    ASSERT_NE(dialog, nullptr);
    // The equality also proves that the list holds exactly these 34 types, which the looser check
    // in open() does not.
    ASSERT_EQ(list().maxFirstRow(), kTypes - kInventoryVisibleRows);
    struct Step {
        int delta;
        int pointerRow;  // the shown row the pointer rests on, -1 on the exit button
        bool moved;      // drawn by moving rows
    };
    // Down and up by one and by several rows, the pointer off the rows and on one, up to the
    // end, a step past it (nothing moves), and a whole window up (nothing stays to move).
    const Step steps[] = {
        {1, -1, true},  {3, -1, true},  {-2, -1, true}, {1, 4, true},
        {-1, 9, true},  {14, -1, true}, {40, -1, true}, {5, -1, false},
        {-kInventoryVisibleRows, -1, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE("scroll by " + std::to_string(step.delta) + " from row " + std::to_string(list().firstRow) +
                     ", pointer on row " + std::to_string(step.pointerRow));
        // The pointer is placed before the scroll, so that a row drawn differently under it would
        // show if it were moved along with its look.
        if (step.pointerRow >= 0)
            route(*shownRows().at(static_cast<std::size_t>(step.pointerRow))->children.front(),
                  {platform::WM_MOUSEMOVE});
        else
            route(*picture(0), {platform::WM_MOUSEMOVE});
        EXPECT_EQ(scrollAndCompare(*dialog, list(), step.delta), step.moved);
    }
}

TEST_F(InventoryScrollTest, APlateThatDoesNotRepeatRowByRowIsDrawnWhole)
{
    // Every pixel of the box sheet its own colour: moved rows would carry their plate along.
    boxesBitmap.current = patternSheet(512, 512, [](int x, int y) {
        return platform::rgb((x * 7 + y * 13) % 256, (y * 29) % 256, (x * y) % 256);
    });
    const auto dialog = open();
    ASSERT_NE(dialog, nullptr);
    // The first row goes to 1, 3 and 2, well inside the list. The plain sheet allowed moves like
    // these in the test above, so the plate alone must cause the whole draw.
    for (const int delta : {1, 2, -1}) {
        SCOPED_TRACE("scroll by " + std::to_string(delta));
        EXPECT_FALSE(scrollAndCompare(*dialog, list(), delta));
    }
}

}  // namespace
}  // namespace zarvonne::test
