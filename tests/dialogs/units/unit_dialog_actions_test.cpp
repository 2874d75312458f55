// The unit dialog's rules alone (the emphasis cycle, the colour and symbol arithmetic of the icon
// value, the range limit, the share of movement kept by a dismount), then its buttons' undo
// snapshots and handled clicks through the window.
#include "dialogs/units/unit_dialog_actions.h"

#include "list_dialog_fixture.h"

#include "dialogs/units/unit_dialog.h"
#include "engine/turn_state.h"
#include "model/unit_texts.h"
#include "platform/virtual_keys.h"
#include "ui/unit_components.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

TEST(UnitDialogRules, EmphasisColourRangeAndDismountArithmetic)
{
    // Three steps come back to the start; a stored value outside the cycle starts it again.
    EXPECT_EQ(nextEmphasis(0), 1);
    EXPECT_EQ(nextEmphasis(1), 2);
    EXPECT_EQ(nextEmphasis(2), 0);
    for (int odd : {3, 7, -1}) {
        EXPECT_EQ(nextEmphasis(odd), 0) << odd;
    }
    EXPECT_STREQ(emphasisText(9), "");

    struct IconCase {
        int iconId;
        int colour;
        int expected;
    };
    for (const IconCase& c : {IconCase{5 + 3 * 128, 7, 5 + 7 * 128}, IconCase{127, 0, 127}, IconCase{0, 54, 54 * 128},
                              IconCase{-5, 2, -5 + 256}}) {
        EXPECT_EQ(iconWithColour(c.iconId, c.colour), c.expected) << c.iconId;
    }

    EXPECT_EQ(rangeToStore(15, 15), -1) << "the largest range is no limit";
    EXPECT_EQ(rangeToStore(12, 15), 12);
    EXPECT_EQ(rangeToStore(-1, 15), -1);
    EXPECT_EQ(rangeToStore(0, 15), 0);

    struct MoveCase {
        int left;
        int oldAllowance;
        int newAllowance;
        int expected;
    };
    const MoveCase moves[] = {
        {50, 100, 30, 15},  // half of the new allowance
        {1, 3, 10, 3},      // 3.33 rounds down
        {2, 3, 10, 7},      // 6.67 rounds up
        {0, 100, 30, 0},
        {40, 0, 30, 0},     // no old allowance: no share to keep, and no division by it
        {100, 100, 0, 0},
    };
    for (const MoveCase& c : moves) {
        EXPECT_EQ(movementLeftAfterDismount(c.left, c.oldAllowance, c.newAllowance), c.expected) << c.left << "/" << c.oldAllowance;
    }
}

}  // namespace

namespace zarvonne::test {
namespace {

// The unit dialog's buttons through the real window: which take the one undo snapshot (before
// they ask, so a cancelled prompt or picker keeps it), which report the click as handled, and
// that a cancel leaves the unit as it was.
class UnitDialogActionsTest : public ListDialogTest {
protected:
    void SetUp() override
    {
        ListDialogTest::SetUp();
        builder->equipScenario();
        formationTable[0][0].state = 1;
    }
    CUnitType* addGun()
    {
        CUnitType* unit = builder->addUnit(0, 4, 4);
        ScenarioBuilder::giveSlots(unit, {{kEqGun, 4}});
        builder->inFormation(unit, 0);
        unit->iconId = 7 + 3 * 128;  // artillery fires at range
        unit->secondaryIconId = 4;
        unit->maxRange = -1;
        unit->characteristics |= kCharInSupply;
        setUnitName(unit, "Battery");
        return unit;
    }
};

TEST_F(UnitDialogActionsTest, SnapshotBeforeAskingEvenWhenCancelled_HandledAsEachButtonSays)
{
    using Find = std::function<BaseButtonComponent*()>;
    const auto counter = [](bool primary) -> Find {
        return [primary] {
            const std::vector<IconButtonComponent*> counters = allInTopDialog<IconButtonComponent>();
            return counters.empty() ? nullptr : (primary ? counters.front() : counters.back());
        };
    };
    const auto visibleWide = []() -> BaseButtonComponent* {
        for (WideButtonComponent* b : allInTopDialog<WideButtonComponent>())
            if (b->visible && b->enabled)
                return b;
        return nullptr;
    };
    const Find emphasis = [] {
        for (const char* shown : {"Minimize Losses", "Limit Losses", "Ignore Losses"})
            if (WideTextButtonComponent* b = buttonCaptioned(shown))
                return static_cast<BaseButtonComponent*>(b);
        return static_cast<BaseButtonComponent*>(nullptr);
    };
    const std::function<void()> escape = [] { ScriptedSteps::pressKey(platform::VK_ESCAPE); };
    struct Case {
        const char* action;
        int state;
        Find find;
        std::function<void()> answer;  // the prompt or picker the click opens; none when empty
        bool snapshot;
        bool handled;
        bool unitUnchanged;
    };
    const Case cases[] = {
        {"rename", kStateMapEditor, [] { return buttonCaptioned("Battery"); }, escape, true, true, true},
        {"size", kStateDeploymentEditor, [] { return picture(202); }, escape, true, true, true},
        {"colours", kStateMapEditor,
         [] {
             const auto cells = allInTopDialog<StandardFirstUnitIconComponent>();
             return cells.empty() ? nullptr : cells.front();
         },
         escape, true, true, true},
        {"primary symbol", kStateMapEditor, counter(true), escape, true, true, true},
        {"secondary symbol", kStateDeploymentEditor, counter(false), escape, true, true, true},
        {"veteran", kStateMapEditor, [] { return picture(kVeteranPicture); }, {}, false, true, false},
        {"unit data", kStateMapEditor, [] { return picture(kUnitDataPicture); },
         [] { ScriptedSteps::pressKey('5'); }, false, true, true},
        {"range", kStatePlay, visibleWide, escape, false, false, true},
        {"range", kStateMapEditor, visibleWide, escape, false, false, true},
        {"emphasis", kStatePlay, emphasis, {}, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " in state " + std::to_string(c.state));
        programState = c.state;
        CUnitType* unit = addGun();
        unit->size = 2;
        selectedUnit = unit;
        pushDialog(std::make_shared<UnitDialogNew>(unit, false, kNoPointerTarget));
        BaseButtonComponent* button = c.find();
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->clickAction);
        const CUnitType before = *unit;
        undoAvailable = 0;
        if (c.answer)
            script.add(c.answer);
        EXPECT_EQ(button->clickAction(0, nullptr), c.handled);
        EXPECT_EQ(undoAvailable != 0, c.snapshot);
        if (c.unitUnchanged) {
            EXPECT_EQ(std::memcmp(&before, unit, sizeof before), 0) << "a cancel writes nothing";
        }
        EXPECT_EQ(dialogCount(), 1) << "the dialog stays";
        closeAllDialogs();
        undoAvailable = 0;
    }
}

}  // namespace
}  // namespace zarvonne::test
