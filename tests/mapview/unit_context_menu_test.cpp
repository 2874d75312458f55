// The unit context menu: plain items or group submenus, checks and greyed items by kind and
// state, the air missions, Sea Interdiction's previous status and disbanding.
#include "mapview/unit_context_menu.h"

#include <string>
#include <vector>

#include "app/preferences.h"
#include "map_view_fixture.h"
#include "model/formation_table.h"
#include "model/program_state.h"
#include "model/unit_table.h"
#include "platform/window_menus.h"

namespace {

// Looks only at the top level of the menu and never descends into a submenu. The text must match
// exactly, the first match wins, and nullptr means that no item has it. The pointer refers to an
// item held by the menu, so it must not be used once that menu is gone.
const platform::MenuItem* findText(const platform::Menu& menu, const std::string& text)
{
    for (const platform::MenuItem& item : menu.items()) {
        if (item.text == text)
            return &item;
    }
    return nullptr;
}

class UnitContextMenuTest : public MapViewTest {
protected:
    void SetUp() override
    {
        MapViewTest::SetUp();
        computerSides = 2;
        currentSide = 0;
        shellPreferences.simpleRules = 0;
        // Cleared first so that the lambda below is the one listener left and changed records
        // nothing on behalf of an earlier one.
        clearUnitChangeListeners();
        addUnitChangeListener([this](int index) { changed.push_back(index); });
        // Takes the place of the user: each popup adds one to shown, and the value in answer is
        // returned as the command picked.
        platform::setPopupMenuScript([this](const platform::Menu&, platform::WindowPoint) {
            ++shown;
            return answer;
        });
    }
    void TearDown() override
    {
        // Both hooks hold lambdas that capture this fixture, so they have to be removed before it
        // is destroyed.
        clearUnitChangeListeners();
        platform::setPopupMenuScript(nullptr);
        shellPreferences.simpleRules = 0;
        MapViewTest::TearDown();
    }
    std::vector<int> changed;
    int shown = 0;
    int answer = 0;
};

TEST_F(UnitContextMenuTest, GroundUnit_PlainItemsAlone_GroupSubmenusWithASecondUnitOfAnyForce)
{
    CUnitType* unit = builder->addUnit(0, 3, 3);
    unit->emphasis = 0;
    auto menu = buildUnitContextMenu(unit);
    ASSERT_NE(menu, nullptr);
    for (const char* text : {"Orders: Minimize Losses", "Orders: Limit Losses", "Orders: Ignore Losses"}) {
        const platform::MenuItem* item = findText(*menu, text);
        ASSERT_NE(item, nullptr) << text;
        EXPECT_EQ(item->kind, platform::MenuItem::Kind::command) << text;
    }
    EXPECT_FALSE(menu->isEnabled(kUnitCmdGroupComposition));
    EXPECT_TRUE(menu->isChecked(kUnitCmdMinimizeLosses));
    EXPECT_EQ(menu->items().back().id, kUnitCmdAbort);

    // The second unit belongs to force 1, yet it is enough to turn the orders into submenus and to
    // enable the group composition item.
    builder->addUnit(1, 3, 3);
    unit->emphasis = 2;
    // A built menu does not follow later changes to the units, so it is built again after the new
    // unit and emphasis.
    menu = buildUnitContextMenu(unit);
    const platform::MenuItem* ignore = findText(*menu, "Orders: Ignore Losses");
    ASSERT_NE(ignore, nullptr);
    ASSERT_EQ(ignore->kind, platform::MenuItem::Kind::submenu);
    // The check mark for emphasis 2 sits on the parent item, so the current order shows without
    // opening the submenu.
    EXPECT_TRUE(ignore->checked);
    ASSERT_EQ(ignore->submenu->items().size(), 2u);
    EXPECT_EQ(ignore->submenu->items()[0].text, "Single unit");
    EXPECT_EQ(ignore->submenu->items()[0].id, kUnitCmdIgnoreLosses);
    EXPECT_EQ(ignore->submenu->items()[1].text, "Entire group");
    EXPECT_EQ(ignore->submenu->items()[1].id, kUnitCmdGroupIgnoreLosses);
    EXPECT_TRUE(menu->isEnabled(kUnitCmdGroupComposition));
}

TEST_F(UnitContextMenuTest, DeploymentEditor_PosturesCheckedByStatus_DisbandOnlyInPlay)
{
    CUnitType* unit = builder->addUnit(0, 3, 3);
    struct Case {
        int state;
        int status;
        int checked;
        bool postures;
        bool disband;
    };
    // A checked value of 0 means that no posture is expected to be marked. Play and move planning
    // offer disbanding without postures, the editor the reverse, and the replay neither.
    const Case cases[] = {
        {kStateDeploymentEditor, kStatusEntrenched, kUnitCmdEntrench, true, false},
        {kStateDeploymentEditor, kStatusFortified, kUnitCmdFortify, true, false},
        {kStatePlay, kStatusDefending, 0, false, true},
        {kStateMovePlanning, kStatusDefending, 0, false, true},
        {kStateReplay, kStatusDefending, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        programState = c.state;
        unit->status = static_cast<std::uint32_t>(c.status);
        auto menu = buildUnitContextMenu(unit);
        EXPECT_EQ(menu->findItem(kUnitCmdDefend) != nullptr, c.postures);
        if (c.checked != 0) {
            EXPECT_TRUE(menu->isChecked(c.checked));
            EXPECT_FALSE(menu->isChecked(kUnitCmdDefend));
        }
        EXPECT_EQ(menu->findItem(kUnitCmdDisband) != nullptr, c.disband);
    }
}

TEST_F(UnitContextMenuTest, AirUnit_MissionCheckedByStatus_InterdictionSetsStatusBitsAndTellsListeners)
{
    programState = kStateDeploymentEditor;
    CUnitType* plane = builder->addUnit(0, 3, 3, 41);
    // An air unit shares the status values of ground units but reads them as missions: entrenched
    // appears here as air superiority, and defending below as interdiction.
    plane->status = kStatusEntrenched;
    auto menu = buildUnitContextMenu(plane);
    ASSERT_NE(menu->findItem(kUnitCmdAirSuperiority), nullptr);
    EXPECT_TRUE(menu->isChecked(kUnitCmdAirSuperiority));
    EXPECT_FALSE(menu->isChecked(kUnitCmdInterdiction));
    // Rest is open outside play for an active unit; no ground posture is offered.
    EXPECT_TRUE(menu->isEnabled(kUnitCmdRest));
    EXPECT_EQ(menu->findItem(kUnitCmdDefend), nullptr);

    // Starts with all four mission bits set, plus 0x10 as an unrelated bit. Interdiction must
    // replace the whole group and leave the rest alone: 0x0F000010 becomes 0x01000010.
    plane->characteristics2 = 0x0F000000 | 0x10;
    changed.clear();
    runUnitMenuCommand(plane, kUnitCmdInterdiction);
    EXPECT_EQ(unitStatus(plane), kStatusDefending);
    EXPECT_EQ(plane->characteristics2, 0x01000000u | 0x10);
    // Exactly one notification is expected, carrying the index of the unit and not its pointer.
    EXPECT_EQ(changed, (std::vector<int>{getUnitIndex(plane)}));

    // Rest sets no mission bit of its own; it clears the group, so 0x01000010 goes back to 0x10.
    runUnitMenuCommand(plane, kUnitCmdRest);
    EXPECT_EQ(unitStatus(plane), kStatusMobile);
    EXPECT_EQ(plane->characteristics2, 0x10u);
}

TEST_F(UnitContextMenuTest, AirUnit_RestGreyedInPlayUnlessItsFormationIsReady)
{
    CUnitType* plane = builder->addUnit(0, 3, 3, 41);
    auto menu = buildUnitContextMenu(plane);
    EXPECT_FALSE(menu->isEnabled(kUnitCmdRest));
}

TEST_F(UnitContextMenuTest, SeaInterdiction_KeepsTheStatusBeforeAnAttack_ElseRemembersTheCurrentOne)
{
    CUnitType* plane = builder->addUnit(0, 3, 3, 41);
    struct Case {
        std::uint32_t before;
        std::uint32_t after;
    };
    // The low 16 bits hold the current status and the high 16 the previous one. From 10 the stored
    // 8 is kept; a plain 3 moves to the high half. Giving the order again at 23 keeps the 5, which
    // would otherwise be overwritten by 23.
    for (const Case c : {Case{(8u << 16) | 10u, (8u << 16) | 23u}, Case{3u, (3u << 16) | 23u},
                         Case{(5u << 16) | 23u, (5u << 16) | 23u}}) {
        plane->status = c.before;
        plane->characteristics2 = 0;
        runUnitMenuCommand(plane, kUnitCmdSeaInterdiction);
        EXPECT_EQ(plane->status, c.after) << c.before;
        EXPECT_EQ(plane->characteristics2, 0x08000000u);
    }
}

TEST_F(UnitContextMenuTest, GroupCommandsReachEveryUnitOfTheStackFromTheSelectedOne)
{
    CUnitType* a = builder->addUnit(0, 3, 3);
    CUnitType* b = builder->addUnit(0, 3, 3);
    CUnitType* c = builder->addUnit(0, 3, 3);
    for (CUnitType* u : {a, b, c})
        u->emphasis = 0;
    // Given from b, the order reaches b and c but not a, which was added before it. The next
    // command starts at a and so covers the whole stack.
    runUnitMenuCommand(b, kUnitCmdGroupLimitLosses);
    EXPECT_EQ(a->emphasis, 0);
    EXPECT_EQ(b->emphasis, 1);
    EXPECT_EQ(c->emphasis, 1);
    runUnitMenuCommand(a, kUnitCmdGroupTacticalReserve);
    EXPECT_EQ(unitStatus(a), kStatusTacticalReserve);
    EXPECT_EQ(unitStatus(c), kStatusTacticalReserve);
}

TEST_F(UnitContextMenuTest, DisbandAnsweredNoChangesNothing)
{
    CUnitType* unit = builder->addUnit(0, 3, 3);
    unit->characteristics |= 0x08;
    selectedUnit = unit;
    headlessHost().answerYes = false;
    // A copy by value, because unit points at the live record that the command could alter.
    const CUnitType before = *unit;
    runUnitMenuCommand(unit, kUnitCmdDisband);
    ASSERT_EQ(headlessHost().questions.size(), 1u);
    EXPECT_EQ(headlessHost().questions[0].title, "DISBAND UNIT");
    EXPECT_EQ(unit->column, before.column);
    EXPECT_EQ(unit->status, before.status);
    EXPECT_EQ(selectedUnit, unit);
    headlessHost().answerYes = true;
}

TEST_F(UnitContextMenuTest, SimpleRulesOfferNoMenu)
{
    selectedUnit = builder->addUnit(0, 3, 3);
    shellPreferences.simpleRules = 1;
    EXPECT_EQ(buildUnitContextMenu(selectedUnit), nullptr);
    // With no menu to show, the call must return before the popup, so the script is never run.
    showUnitContextMenu();
    EXPECT_EQ(shown, 0);
    shellPreferences.simpleRules = 0;
    // The scripted pick travels the whole way: the popup returns this command, which is then run
    // on selectedUnit and leaves its emphasis at 1.
    answer = kUnitCmdLimitLosses;
    showUnitContextMenu();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(selectedUnit->emphasis, 1);
}

}  // namespace
