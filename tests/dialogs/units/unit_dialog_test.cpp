// The unit dialog through the real window routing: the emphasis, range, icon, colour, dismount,
// transport and step buttons change the unit as the player expects, the steps reopen the dialog
// with the pointer on the button used, and the editors' buttons answer through their pickers.
#include "dialogs/units/unit_dialog.h"

#include "list_dialog_fixture.h"

#include "dialogs/units/all_units_dialog.h"
#include "dialogs/units/unit_dialog_actions.h"
#include "dialogs/units/unit_dialog_transport.h"
#include "dialogs/units/unit_equipment_list.h"
#include "engine/unit_selection.h"
#include "model/player_prompts.h"
#include "engine/unit_division.h"
#include "model/unit_status_text.h"
#include "graphics/standard_bitmaps.h"
#include "model/attack_orders.h"
#include "model/hex_stack_queries.h"
#include "model/movement_allowance.h"
#include "model/scenario_state.h"
#include "base/text_conversion.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"
#include "platform/surface.h"
#include "platform/virtual_keys.h"
#include "ui/unit_components.h"

#include <gtest/gtest.h>

namespace zarvonne::test {
namespace {

// Drives the unit dialog with clicks and keys, then reads the result from the unit, the globals
// and the component tree. Each test makes units with addUnit, shows one with open, and clicks
// components found in the topmost dialog. Where a click leads to a prompt or picker, the answers
// are queued in script beforehand, because the checks run as soon as the click returns. Several
// buttons replace the dialog, so after such a click the tests look components up again instead of
// using old pointers. The program state, pools and selected unit are globals, so their values must
// be set before the dialog opens.
class UnitDialogTest : public ListDialogTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, because the lines below use its builder and then overwrite
        // global scenario values.
        ListDialogTest::SetUp();
        builder->equipScenario();
        scenarioVariables.roadCost = 1;
        scenarioCalendar.turnLength = 5;
        scenarioEnvironment.scale = 9;
        forceVariables.forceMoveBias[0] = 100;
        formationTable[0][0].state = 1;
        // Empty pools let the dismount tests expect absolute numbers: two trucks handed in must
        // read exactly 2, whatever an earlier test left in this global array.
        std::memset(replacementPools, 0, sizeof replacementPools);
    }

    // Puts a side 0 unit on the map in formation 0, with full readiness and supply and the
    // in-supply flag set. A test that needs a cut-off unit clears kCharInSupply afterwards. The
    // slots are filled in the order given, so the second pair ends up in slots[1].
    CUnitType* addUnit(int column, int row, std::initializer_list<std::pair<int, int>> slots)
    {
        CUnitType* unit = builder->addUnit(0, column, row);
        ScenarioBuilder::giveSlots(unit, slots);
        builder->inFormation(unit, 0);
        unit->readiness = 100;
        unit->supply = 100;
        unit->characteristics |= kCharInSupply;
        return unit;
    }

    // Selects the unit before building its dialog, as the step buttons are checked against
    // selectedUnit. The returned shared pointer keeps the first dialog alive after it is replaced,
    // so a later comparison of addresses cannot be fooled by a new dialog placed in freed memory.
    static std::shared_ptr<UnitDialogNew> open(CUnitType* unit)
    {
        selectedUnit = unit;
        auto dialog = std::make_shared<UnitDialogNew>(unit, false, kNoPointerTarget);
        pushDialog(dialog);
        return dialog;
    }
    // Gives null when the topmost dialog is of another type, so tests assert on it after a click
    // that may have led elsewhere. At least one dialog must be open, since back() on an empty
    // stack is undefined.
    static UnitDialogNew* top() { return dynamic_cast<UnitDialogNew*>(dialogStack().back().get()); }
    // Returns the first button with this id in the top dialog, or null. Looking only at the top
    // dialog lets a queued step find an item of the picker that has opened above the unit dialog.
    static BaseButtonComponent* withId(int id)
    {
        for (BaseButtonComponent* b : allInTopDialog<BaseButtonComponent>())
            if (b->id == id)
                return b;
        return nullptr;
    }
    // Takes the first check box of the top dialog, or null if there is none. Dismounting rebuilds
    // the dialog, so call this again after each click and do not hold on to the pointer.
    static CheckBoxComponent* dismountBox()
    {
        const std::vector<CheckBoxComponent*> boxes = allInTopDialog<CheckBoxComponent>();
        return boxes.empty() ? nullptr : boxes.front();
    }
    // Empties the queue of command messages and returns their codes in posting order. Because
    // PM_REMOVE takes them out, a second call reports only what was posted in between, and a bare
    // call serves to discard earlier ones.
    static std::vector<int> postedCommands()
    {
        std::vector<int> commands;
        platform::Message m;
        while (platform::peekMessage(m, mainWindow, platform::WM_COMMAND, platform::WM_COMMAND, platform::PM_REMOVE))
            commands.push_back(static_cast<int>(m.wParam));
        return commands;
    }
    // The pointer lies on the picture button of the top dialog.
    static bool pointerOn(int picture)
    {
        // The qualified name is needed because the parameter picture hides the inherited function.
        const StandardLargeButtonComponent* button = ListDialogTest::picture(picture);
        if (button == nullptr)
            return false;
        const DialogStackPanel& root = *dialogStack().back()->root;
        const ClientPoint p = mousePosition();
        // The button's edges are relative to the root panel while the mouse position is not, so
        // the root's origin is added to each edge. Pixels on the edges count as inside.
        return p.x >= root.originX + button->left() && p.x <= root.originX + button->right() &&
               p.y >= root.originY + button->top() && p.y <= root.originY + button->bottom();
    }
};

TEST_F(UnitDialogTest, EmphasisCaptionStepsThroughTheThreeAndBack)
{
    CUnitType* unit = addUnit(4, 4, {{kEqRifle, 9}});
    unit->emphasis = 0;
    open(unit);
    // The captions expected after each click, starting from emphasis 0, which shows as "Minimize
    // Losses". The first click therefore gives "Limit Losses", and the third returns to the start.
    const char* expected[] = {"Limit Losses", "Ignore Losses", "Minimize Losses"};
    for (const char* name : expected) {
        // The caption on show differs on each pass, so the button is found by trying all three
        // names and keeping the first hit.
        WideTextButtonComponent* caption = nullptr;
        for (const char* shown : {"Minimize Losses", "Limit Losses", "Ignore Losses"})
            if (caption == nullptr)
                caption = buttonCaptioned(shown);
        ASSERT_NE(caption, nullptr);
        leftClick(*caption);
        // The same pointer is read after the click, so this holds only while the button changes
        // its caption in place and the dialog is not rebuilt.
        EXPECT_EQ(caption->caption, name);
        EXPECT_EQ(caption->toolTipStatus, std::string("Current unit orders emphasis: ").append(name));
    }
    EXPECT_EQ(unit->emphasis, 0) << "three clicks come back to the first emphasis";

    // A value from a loaded game outside the three shows no name and starts the cycle again.
    closeAllDialogs();
    unit->emphasis = 9;
    open(unit);
    // With emphasis 9 no name applies, so the button can be found only by its empty caption.
    WideTextButtonComponent* blank = buttonCaptioned("");
    ASSERT_NE(blank, nullptr);
    leftClick(*blank);
    EXPECT_EQ(unit->emphasis, 0);
    EXPECT_EQ(blank->caption, "Minimize Losses");
}

TEST_F(UnitDialogTest, RangeEqualToTheLargestIsNoLimit_ShownAsOneNumber)
{
    CUnitType* gun = addUnit(4, 4, {{kEqGun, 4}});
    gun->iconId = 7;  // artillery fires at range
    // The largest range comes from the unit's equipment, so the test works out its numbers from it
    // and needs at least 2 to have a smaller limit to type.
    const int largest = unitMaxFireRange(gun);
    ASSERT_GT(largest, 1);
    // A maxRange of -1 stands for no limit, and the caption is then the largest range alone.
    gun->maxRange = -1;
    open(gun);
    std::vector<WideButtonComponent*> ranges = allInTopDialog<WideButtonComponent>();
    WideButtonComponent* range = nullptr;
    // Visible buttons alone are considered, as a hidden one could carry the same number.
    for (WideButtonComponent* b : ranges)
        if (b->visible && b->caption == std::to_string(largest))
            range = b;
    ASSERT_NE(range, nullptr);

    // Queued before the click that opens the prompt. One below the largest is a real limit and
    // must be stored as typed.
    script.add([largest] {
        type(std::to_string(largest - 1));
        ScriptedSteps::pressKey(platform::VK_RETURN);
    });
    leftClick(*range);
    EXPECT_EQ(gun->maxRange, largest - 1);
    // A limited range shows the limit with the largest in brackets: with a largest range of 10,
    // typing 9 gives "9(10)".
    const std::string limited = std::to_string(largest - 1).append("(").append(std::to_string(largest)).append(")");
    EXPECT_EQ(range->caption, limited);
    EXPECT_EQ(range->toolTipStatus, std::string("Range ").append(limited));

    script.add([largest] {
        type(std::to_string(largest));
        ScriptedSteps::pressKey(platform::VK_RETURN);
    });
    leftClick(*range);
    // Typing the largest range itself is stored as -1 and not as that number, so the caption goes
    // back to the single figure.
    EXPECT_EQ(gun->maxRange, -1);
    EXPECT_EQ(range->caption, std::to_string(largest));

    // A unit that does not fire at range has no range button.
    closeAllDialogs();
    CUnitType* rifles = addUnit(6, 6, {{kEqRifle, 9}});
    ASSERT_EQ(unitMaxFireRange(rifles), 0);
    open(rifles);
    // The button may still exist in the tree; what counts is that none is both visible and
    // enabled.
    for (WideButtonComponent* b : allInTopDialog<WideButtonComponent>()) {
        EXPECT_FALSE(b->visible && b->enabled) << b->caption;
    }
}

TEST_F(UnitDialogTest, EditorsColoursKeepTheSymbol_SymbolsKeepTheColours_NoneClearsTheSecond)
{
    programState = kStateMapEditor;
    CUnitType* unit = addUnit(4, 4, {{kEqRifle, 9}});
    // An icon id packs the symbol in its low seven bits and the colours above them, so this is
    // symbol 5 in colours 3, which makes 389.
    unit->iconId = 5 + 3 * 128;
    unit->secondaryIconId = 4;
    open(unit);
    // Queues a click on the item with this id, looked up when the step runs, because the picker
    // does not exist yet when the step is added. If the item is missing the step does nothing, and
    // the check after the click fails instead.
    const auto pick = [this](int item) {
        script.add([item] {
            if (BaseButtonComponent* b = withId(item))
                ScriptedSteps::clickComponent(*b);
        });
    };

    pick(7);
    leftClick(*allInTopDialog<StandardFirstUnitIconComponent>().front());
    // Only the upper part changes: 5 + 3 * 128 = 389 becomes 5 + 7 * 128 = 901.
    EXPECT_EQ(unit->iconId, 5 + 7 * 128) << "the symbol stays";

    script.add([] { ScriptedSteps::pressKey(platform::VK_ESCAPE); });
    leftClick(*allInTopDialog<StandardFirstUnitIconComponent>().front());
    EXPECT_EQ(unit->iconId, 5 + 7 * 128) << "closed without a choice";

    // The symbol picker's items carry the unit's colours.
    script.add([] {
        // The remainder by 128 leaves the symbol, so the item for symbol 12 is found whatever
        // colours are packed into its id. The step stops at the first hit, as the click may close
        // the picker that the loop is walking.
        for (BaseButtonComponent* b : allInTopDialog<BaseButtonComponent>())
            if (b->id >= 0 && b->id % 128 == 12) {
                ScriptedSteps::clickComponent(*b);
                return;
            }
    });
    std::vector<IconButtonComponent*> counters = allInTopDialog<IconButtonComponent>();
    // The two icon buttons are the unit's counters: front() edits iconId and back() edits
    // secondaryIconId. The count is asserted because the clicks below depend on that order.
    ASSERT_EQ(counters.size(), 2u);
    leftClick(*counters.front());
    EXPECT_EQ(unit->iconId, 12 + 7 * 128) << "the colours stay";

    script.add([] { ScriptedSteps::pressKey(platform::VK_ESCAPE); });
    leftClick(*allInTopDialog<IconButtonComponent>().back());
    EXPECT_EQ(unit->secondaryIconId, 4) << "closed: unchanged";
    // This picture clears the second icon, which is stored as -1, whereas Escape above left the 4
    // in place.
    script.add([] { ScriptedSteps::clickComponent(*picture(109)); });
    leftClick(*allInTopDialog<IconButtonComponent>().back());
    EXPECT_EQ(unit->secondaryIconId, -1) << "none";
}

TEST_F(UnitDialogTest, EditorsRenameVeteranAndUnitData)
{
    programState = kStateMapEditor;
    CUnitType* unit = addUnit(4, 4, {{kEqRifle, 9}});
    setUnitName(unit, "Old");
    open(unit);
    // Three backspaces remove "Old". The fifteen letters then take fifteen bytes; the character
    // 0xFC needs two in UTF-8 and would make seventeen, while the final x makes sixteen and is
    // accepted.
    script.add([] {
        // Fifteen letters, a two-byte one that no longer fits (refused), then one that does.
        for (int i = 0; i < 3; ++i)
            ScriptedSteps::pressKey(platform::VK_BACK);
        type("abcdefghijklmno");
        platform::postMessage(mainWindow, platform::WM_CHAR, 0xFC);
        type("x");
        ScriptedSteps::pressKey(platform::VK_RETURN);
    });
    leftClick(*buttonCaptioned("Old"));
    const std::string name = unitNameText(unit);
    EXPECT_EQ(name, "abcdefghijklmnox");
    // The stored bytes are checked too, since a name cut in the middle of a two-byte character
    // would no longer be valid text.
    EXPECT_TRUE(isValidUtf8(unit->name));
    EXPECT_NE(buttonCaptioned(name), nullptr) << "the title is rebuilt";

    // Only the veteran bit is compared, so the test does not care which state the unit starts in:
    // one click must flip it and a second must restore it.
    const std::uint32_t before = unit->characteristics & kCharVeteran;
    leftClick(*picture(105));
    EXPECT_NE(unit->characteristics & kCharVeteran, before);
    leftClick(*picture(105));
    EXPECT_EQ(unit->characteristics & kCharVeteran, before);

    // "Supply Level", then the prompt, which allows more than 100.
    script.add([] { ScriptedSteps::pressKey('2'); });
    script.add([] {
        for (int i = 0; i < 4; ++i)
            ScriptedSteps::pressKey(platform::VK_BACK);
        type("140");
        ScriptedSteps::pressKey(platform::VK_RETURN);
    });
    leftClick(*picture(107));
    EXPECT_EQ(unit->supply, 140);
}

TEST_F(UnitDialogTest, EditorsShowAllWeaponsAndCategoriesOnly)
{
    programState = kStateDeploymentEditor;
    // The Invalid flag turns a record into a category heading. With record 0 as the only heading,
    // all the other types belong to it, so the folded list has a single row.
    setEquipmentFlag(equipmentTable[0], EquipmentFlag::Invalid, true);
    CUnitType* unit = addUnit(4, 4, {{kEqRifle, 9}});
    open(unit);
    ASSERT_NE(top()->availableList, nullptr);
    EXPECT_EQ(top()->availableList->rowCount(), 1) << "the heading alone";
    // The list's buttons come first in the tree, before the step buttons with the same pictures.
    leftClick(*picture(kNextUnitPicture));
    // Headings are records themselves, so the fully opened list has exactly kEquipmentTypeCount
    // rows, the heading included.
    EXPECT_EQ(top()->availableList->rowCount(), kEquipmentTypeCount);
    EXPECT_EQ(selectedUnit, unit) << "no step to another unit";
    leftClick(*picture(kPreviousUnitPicture));
    EXPECT_EQ(top()->availableList->rowCount(), 1);
    // The flag sits in the global equipment table and would otherwise give later tests a heading
    // they do not expect.
    setEquipmentFlag(equipmentTable[0], EquipmentFlag::Invalid, false);
}

TEST_F(UnitDialogTest, FieldsOutsideTheirRangesFromALoadedGameAreShownWithoutHarm)
{
    CUnitType* unit = addUnit(4, 4, {{kEqRifle, 9}});
    // The values lie below and above what the dialog can look up: a negative icon, range and
    // emphasis, an oversized second icon and size, and slot types on both sides of the equipment
    // table.
    unit->iconId = -7;
    unit->secondaryIconId = 50000;
    unit->size = 99;
    unit->maxRange = -50;
    unit->emphasis = -3;
    unit->slots[3] = EquipmentSlot{-9, 4, 4, 0};
    unit->slots[4] = EquipmentSlot{kEquipmentTableSize + 7, 4, 4, 300};
    // Both states are tried because the editor builds buttons and lists that play does not show.
    // The state must be set before open, which builds the dialog from it.
    for (int state : {kStatePlay, kStateMapEditor}) {
        programState = state;
        open(unit);
        refreshTopDialog();
        ASSERT_NE(dialogStack().back()->bitmap(), nullptr) << state;
        // Three rows are the rifles in slot 0 plus the two odd slots, which still hold equipment
        // by their number field.
        EXPECT_EQ(top()->equipmentList->rowCount(), 3) << "the odd slots are counted, never drawn";
        closeAllDialogs();
    }
}

TEST_F(UnitDialogTest, DismountingKeepsTheShareOfMovement_MountingAgainChangesNothing)
{
    CUnitType* unit = addUnit(4, 4, {{kEqRifle, 9}, {kEqTruck, 2}});
    unit->characteristics2 |= kCanDismount;
    unit->fullMovement = computeUnitMovementAllowance(unit);
    // Half the allowance is left, so the share to be carried over to the new allowance is 0.5.
    unit->movementLeft = unit->fullMovement / 2;
    const int oldAllowance = unit->fullMovement;
    open(unit);
    ASSERT_NE(dismountBox(), nullptr);
    EXPECT_FALSE(dismountBox()->isChecked);
    // The click dismounts the unit and rebuilds the dialog, which is why the box is fetched anew
    // below.
    leftClick(*dismountBox());

    EXPECT_NE(unit->characteristics2 & kDismounted, 0u);
    EXPECT_EQ(unit->slots[1].number, 0) << "the trucks went to the pool";
    EXPECT_EQ(replacementPools[0][kEqTruck].available, 2);
    const int allowance = computeUnitMovementAllowance(unit);
    EXPECT_NE(allowance, oldAllowance) << "on foot now";
    EXPECT_EQ(unit->fullMovement, allowance);
    // The share is rounded to the nearest whole point, halves upwards: an allowance of 7 gives 3.5
    // + 0.5 = 4, and an allowance of 6 gives 3.5, cut to 3.
    EXPECT_EQ(unit->movementLeft, static_cast<int>(allowance * 0.5F + 0.5F));
    ASSERT_NE(dismountBox(), nullptr);
    EXPECT_TRUE(dismountBox()->isChecked) << "rebuilt ticked";

    const int left = unit->movementLeft;
    // Mounting clears the flag but gives no movement back, and fullMovement keeps the value for
    // the march on foot. Otherwise ticking the box twice would be a way to gain movement.
    leftClick(*dismountBox());
    EXPECT_EQ(unit->characteristics2 & kDismounted, 0u);
    EXPECT_EQ(unit->movementLeft, left);
    EXPECT_EQ(unit->fullMovement, allowance);
}

TEST_F(UnitDialogTest, UnsuppliedDismountAsksFirst_NoChangesNothing_YesLosesTheTrucks)
{
    CUnitType* unit = addUnit(4, 4, {{kEqRifle, 9}, {kEqTruck, 2}});
    unit->characteristics &= ~kCharInSupply;
    unit->characteristics2 |= kCanDismount;
    unit->fullMovement = computeUnitMovementAllowance(unit);
    unit->movementLeft = 7;
    // A copy of the whole unit, so that the byte comparison after "No" notices a change in any
    // field and not just in the ones a dismount is known to touch.
    const CUnitType before = *unit;
    open(unit);
    // Key 2 answers "No" and key 1 below answers "Yes".
    script.add([] { ScriptedSteps::pressKey('2'); });
    leftClick(*dismountBox());
    EXPECT_EQ(std::memcmp(&before, unit, sizeof before), 0) << "No changes nothing";
    EXPECT_EQ(replacementPools[0][kEqTruck].inventory, 0);
    EXPECT_EQ(top(), dialogStack().back().get());

    script.add([] { ScriptedSteps::pressKey('1'); });
    leftClick(*dismountBox());

    EXPECT_NE(unit->characteristics2 & kDismounted, 0u);
    // The same two trucks reach available when the unit is supplied, as in the test before, but
    // inventory when it is cut off.
    EXPECT_EQ(replacementPools[0][kEqTruck].inventory, 2) << "an unsupplied unit's trucks are lost to the stock";
    EXPECT_EQ(replacementPools[0][kEqTruck].available, 0);
}

TEST_F(UnitDialogTest, TickedDismountBoxIsDrawn)
{
    // Each pixel of the box picture names its own place, so a probe tells which cell was drawn.
    giveCoordinates(checkBoxSmallBitmap, 16, 30);
    CUnitType* unit = addUnit(4, 4, {{kEqRifle, 9}, {kEqTruck, 2}});
    unit->characteristics2 |= kCanDismount;
    open(unit);
    // Reads the green part of the pixel at the box's top left corner, which names the row of the
    // box picture it came from. Dialog and box are looked up on each call because the click in
    // between rebuilds both.
    const auto sourceRow = [] {
        const BaseDialog& d = *dialogStack().back();
        const CheckBoxComponent& box = *dismountBox();
        return platform::getG(d.bitmap()->colorAt(box.left() - d.root->left(), box.top() - d.root->top()));
    };
    ASSERT_NE(dialogStack().back()->bitmap(), nullptr);
    EXPECT_EQ(sourceRow(), 2) << "the empty box";
    leftClick(*dismountBox());
    // Row 17 is 15 below row 2, half of the picture's 30 rows, so the probe has moved from the
    // upper cell to the lower one.
    EXPECT_EQ(sourceRow(), 17) << "the ticked box";
}

TEST_F(UnitDialogTest, PreviousNextAndNextInHexReopenOnTheirPictures)
{
    // The order of creation matters: b follows a, so Next goes from a to b and Previous goes back.
    // The third unit shares a's hex, which gives a, but not b, a button for the next unit in the
    // hex.
    CUnitType* a = addUnit(4, 4, {{kEqRifle, 9}});
    CUnitType* b = addUnit(8, 8, {{kEqRifle, 9}});
    CUnitType* grouped = addUnit(4, 4, {{kEqRifle, 9}});
    open(a);
    // Discards whatever opening the dialog posted, so the list checked below holds only the
    // command from the step itself.
    postedCommands();
    leftClick(*picture(kNextUnitPicture));
    ASSERT_NE(top(), nullptr);
    EXPECT_EQ(top()->unit, b);
    EXPECT_EQ(selectedUnit, b);
    // The new dialog is given the picture of the button just used, which puts the pointer back on
    // it and lets the player click repeatedly without moving the mouse.
    EXPECT_EQ(top()->pointerTargetId, kNextUnitPicture);
    EXPECT_TRUE(pointerOn(kNextUnitPicture));
    EXPECT_EQ(postedCommands(), std::vector<int>{kRedrawSelectedUnitCommand});
    EXPECT_EQ(picture(kNextInHexPicture), nullptr) << "alone in its hex";

    leftClick(*picture(kPreviousUnitPicture));
    EXPECT_EQ(top()->unit, a);
    EXPECT_EQ(selectedUnit, a);
    EXPECT_EQ(top()->pointerTargetId, kPreviousUnitPicture);
    EXPECT_TRUE(pointerOn(kPreviousUnitPicture));
    EXPECT_TRUE(postedCommands().empty()) << "the previous unit posts no redraw";

    ASSERT_NE(picture(kNextInHexPicture), nullptr);
    leftClick(*picture(kNextInHexPicture));
    EXPECT_EQ(top()->unit, grouped);
    EXPECT_EQ(selectedUnit, grouped);
    EXPECT_EQ(top()->pointerTargetId, kNextInHexPicture);
    EXPECT_TRUE(pointerOn(kNextInHexPicture));
    EXPECT_EQ(postedCommands(), std::vector<int>{kRedrawSelectedUnitCommand});
    EXPECT_EQ(dialogCount(), 1) << "each step replaced the dialog";
}

TEST_F(UnitDialogTest, StepsFindNoOtherUnit_NothingHappens)
{
    CUnitType* alone = addUnit(4, 4, {{kEqRifle, 9}});
    auto dialog = open(alone);
    leftClick(*picture(kNextUnitPicture));
    leftClick(*picture(kPreviousUnitPicture));
    // Comparing the dialog object itself shows that the dialog was not even replaced by a fresh
    // one for the same unit.
    EXPECT_EQ(dialogStack().back(), dialog);
    EXPECT_EQ(selectedUnit, alone);
}

TEST_F(UnitDialogTest, DisembarkReopensWithThePointerLeftAlone)
{
    CUnitType* unit = addUnit(4, 4, {{kEqRifle, 9}});
    replaceUnitStatus(unit, kStatusOnTrain);
    std::array<int, 4> codes{};
    // The function fills codes from the front and returns how many it wrote, so only codes[0]
    // means anything here.
    ASSERT_EQ(collectTransportChoices(unit, codes), 1);
    EXPECT_EQ(codes[0], kChoiceDisembark);
    auto dialog = open(unit);
    EXPECT_NE(std::find(texts().begin(), texts().end(), "Rail Transport"), texts().end());
    BaseButtonComponent* disembark = withId(kChoiceDisembark);
    ASSERT_NE(disembark, nullptr);
    EXPECT_EQ(dynamic_cast<WideTextButtonComponent*>(disembark)->caption, "Disembark");
    leftClick(*disembark);
    EXPECT_EQ(unitStatus(unit), kStatusMobile);
    ASSERT_NE(top(), nullptr);
    EXPECT_NE(dialogStack().back(), dialog) << "a new dialog";
    EXPECT_EQ(top()->pointerTargetId, kTransportPointerTarget);
    // The transport target is not the picture of any large button, so nothing matches it and the
    // pointer must not have been moved onto one of them.
    for (StandardLargeButtonComponent* b : allInTopDialog<StandardLargeButtonComponent>()) {
        EXPECT_FALSE(pointerOn(b->imageIndex)) << "no button shows the target: " << b->imageIndex;
    }
    EXPECT_EQ(withId(kChoiceDisembark), nullptr) << "no longer on the train";

    // A committed unit stays on its train.
    replaceUnitStatus(unit, kStatusOnTrain);
    unit->characteristics |= kCharCommitted;
    EXPECT_EQ(collectTransportChoices(unit, codes), 0);
    EXPECT_FALSE(runTransportChoice(unit, 6));
    // A code without a caption gives an empty string and not null, so callers can show the result
    // directly.
    EXPECT_STREQ(transportChoiceCaption(0), "");
}

TEST_F(UnitDialogTest, FormationForceAndExitButtons)
{
    CUnitType* unit = addUnit(4, 4, {{kEqRifle, 9}});
    selectUnit(unit);
    open(unit);
    leftClick(*picture(kFormationPicture));
    // A count of one shows that the formation dialog took the unit dialog's place and was not
    // stacked on it.
    ASSERT_EQ(dialogCount(), 1);
    EXPECT_EQ(dialogStack().back()->dialogId(), 28);
    closeAllDialogs();

    open(unit);
    leftClick(*picture(kForcePicture));
    ASSERT_EQ(dialogCount(), 1);
    EXPECT_EQ(dialogStack().back()->dialogId(), kAllUnitsDialogId);
    closeAllDialogs();

    // The letter is converted to int because all elements of a braced list in a range for must
    // have the same type.
    for (int k : {int{'U'}, platform::VK_ESCAPE, platform::VK_RETURN}) {
        open(unit);
        key(k);
        EXPECT_EQ(dialogCount(), 0) << k;
    }
    open(unit);
    key('F');
    EXPECT_EQ(dialogStack().back()->dialogId(), 28) << "F opens the formation";
}

TEST_F(UnitDialogTest, PlayShowsNoEditorButtons_TheTitleNamesTheUnit)
{
    CUnitType* unit = addUnit(4, 4, {{kEqRifle, 9}});
    open(unit);
    // Nothing here switches to an editor state, so these three buttons must be missing from the
    // tree altogether.
    for (int editorOnly : {kSwitchSidesPicture, kVeteranPicture, kUnitDataPicture}) {
        EXPECT_EQ(picture(editorOnly), nullptr) << editorOnly;
    }
    EXPECT_NE(std::find(texts().begin(), texts().end(), getUnitFullName(unit)), texts().end());
    EXPECT_EQ(dialogStack().back()->dialogId(), kUnitDialogId);
}

TEST_F(UnitDialogTest, DeploymentCaptionTakesThePlayersChoice_DivideReopensOnTheFirstSubUnit)
{
    CUnitType* unit = addUnit(4, 4, {{kEqRifle, 9}});
    replaceUnitStatus(unit, kStatusDefending);
    // A unit that is its own parent is undivided; a sub-unit holds the index of the unit it came
    // from, as checked further down.
    unit->parent = getUnitIndex(unit);  // a whole unit, not a part of one
    unit->size = 5;
    ScriptedPrompts prompts;
    // The prompts object lives on this test's stack and is only pointed to, so it must be unhooked
    // again before the test ends.
    setPlayerPrompts(&prompts);
    prompts.answers = {2};  // Mobile
    open(unit);
    WideTextButtonComponent* deployment = buttonCaptioned(getUnitStatusText(unit));
    ASSERT_NE(deployment, nullptr);
    EXPECT_EQ(deployment->toolTipText, "Click here to set unit deployment or mission.");
    leftClick(*deployment);
    EXPECT_EQ(unitStatus(unit), kStatusMobile);
    // The caption changes in the existing dialog, so the pointer found before the click is still
    // good. Dividing, by contrast, reopens the dialog.
    EXPECT_EQ(deployment->caption, getUnitStatusText(unit));
    EXPECT_EQ(deployment->toolTipStatus, std::string("Current deployment or mission: ").append(getUnitStatusText(unit)));

    ASSERT_TRUE(canDivideUnit(unit));
    ASSERT_NE(picture(kDividePicture), nullptr);
    EXPECT_EQ(picture(kDividePicture)->toolTipText, "Click here to divide the unit.");
    prompts.answers = {2};  // two sub-units
    leftClick(*picture(kDividePicture));
    setPlayerPrompts(nullptr);
    ASSERT_NE(top(), nullptr);
    EXPECT_NE(selectedUnit, unit);
    // The selection has moved from the whole unit to one of its parts, which points back to it
    // through parent.
    EXPECT_EQ(selectedUnit->parent, getUnitIndex(unit));
    EXPECT_EQ(top()->unit, selectedUnit);
    EXPECT_EQ(top()->pointerTargetId, kNoPointerTarget);
    ASSERT_NE(picture(kDividePicture), nullptr);
    // The same picture serves both actions, so only the tooltip tells that for a sub-unit the
    // button recombines.
    EXPECT_EQ(picture(kDividePicture)->toolTipText, "Click here to recombine the unit.");

    // A unit off the map says its deployment cannot change, and the caption does nothing.
    closeAllDialogs();
    CUnitType* waiting = builder->addUnitOffMap(0);
    open(waiting);
    WideTextButtonComponent* fixed = buttonCaptioned(getUnitStatusText(waiting));
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(fixed->toolTipText, "Deployment or mission may not be changed at this time.");
    // An empty action means that a click has nothing to run, so the caption cannot bring up the
    // prompt.
    EXPECT_FALSE(fixed->clickAction);
}

TEST_F(UnitDialogTest, EditorsSwitchSidesReopensForTheOtherSide)
{
    programState = kStateMapEditor;
    CUnitType* own = addUnit(4, 4, {{kEqRifle, 9}});
    // Side 1 needs a unit of its own, otherwise there would be nothing to reopen the dialog on
    // after the switch.
    CUnitType* other = builder->addUnit(1, 9, 9);
    builder->inFormation(other, 0);
    open(own);
    StandardLargeButtonComponent* sides = nullptr;
    // Only a visible button with this picture is accepted, as the click has to land on something
    // the player can see.
    for (StandardLargeButtonComponent* b : allInTopDialog<StandardLargeButtonComponent>())
        if (b->imageIndex == kSwitchSidesPicture && b->visible)
            sides = b;
    ASSERT_NE(sides, nullptr);
    leftClick(*sides);
    EXPECT_EQ(currentSide, 1);
    ASSERT_NE(top(), nullptr);
    EXPECT_EQ(top()->pointerTargetId, kSwitchSidesPicture);
    // The unit shown and the global selection must move to the other side together, since other
    // code reads only selectedUnit.
    EXPECT_EQ(top()->unit, selectedUnit);
    EXPECT_EQ(dialogCount(), 1);
}

}  // namespace
}  // namespace zarvonne::test
