// The unit view beside the map: what it shows of a known and an unseen unit, its clicks, its
// transport buttons, the combat progress and its refresh.
#include "panels/unit_view_panel.h"

#include "engine/turn_sequence.h"
#include "model/calendar_dates.h"
#include "model/play_state.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"
#include "panels/unit_stack_panel.h"
#include "text/game_text.h"
#include "ui/decorations.h"
#include "ui/text_components.h"
#include "ui/unit_components.h"
#include "unit_view_fixture.h"

#include <gtest/gtest.h>

namespace zarvonne::test {
namespace {

class UnitViewTest : public UnitViewPanelsTest {
protected:
    void SetUp() override
    {
        UnitViewPanelsTest::SetUp();
        savedUnitViewBars = {};
    }
    void TearDown() override
    {
        savedUnitViewBars = {};
        turnRoundsUsed = 0;
        UnitViewPanelsTest::TearDown();
    }

    std::shared_ptr<MapPanelUnitViewNew> openView(CUnitType* unit)
    {
        auto panel = std::make_shared<MapPanelUnitViewNew>();
        showPanelDialog(panel);
        panel->setUnit(unit);
        return panel;
    }
    // The transport button of a row, or null.
    static UnitViewNewComponent* transportButton(const MapPanelUnitViewNew& panel, int row)
    {
        if (panel.transportPanel == nullptr || row >= static_cast<int>(panel.transportPanel->children.size()))
            return nullptr;
        return dynamic_cast<UnitViewNewComponent*>(panel.transportPanel->children[static_cast<std::size_t>(row)].get());
    }
    // The placeholder cell a unit-view picture is drawn from.
    static PlaceholderCell viewCell(int viewIndex)
    {
        UnitViewCell cell{};
        EXPECT_TRUE(unitViewCell(viewIndex, cell));
        return sheetCell("unitviewNew", cell.column, cell.row);
    }
};

TEST_F(UnitViewTest, AnOwnUnitInDetailAndAnUnseenEnemyByItsTypeOnly)
{
    setUnitName(own_[1], "Rangers");
    auto panel = openView(own_[1]);
    std::vector<std::string> shown = texts(*panel);
    EXPECT_TRUE(has(shown, "Rangers"));
    EXPECT_TRUE(has(shown, "61%") && has(shown, "72%") && has(shown, "83%"));
    const int turn = scenarioCalendar.currentTurn;
    EXPECT_TRUE(has(shown, formatDateText(scenarioCalendar, turn, 0).append(", ").append(formatTurnLabel(turn))));
    int visibleIcons = 0;
    for (const UnitViewNewComponent* c : all<UnitViewNewComponent>(*panel))
        visibleIcons += c->visible ? 1 : 0;

    setUnitName(enemy_[0], "Hidden Guards");
    enemy_[0]->proficiency = 7;
    gameOptions.option[kOptionFogOfWar] = 1;
    scenario_.spotMarks(9, 9, 0);
    panel->setUnit(enemy_[0]);
    shown = texts(*panel);
    EXPECT_FALSE(has(shown, "Hidden Guards"));
    EXPECT_TRUE(has(shown, getUnitTypeText(enemy_[0])));
    for (const HealthpieComponent* pie : all<HealthpieComponent>(*panel)) {
        EXPECT_FALSE(pie->visible);
        EXPECT_EQ(pie->toolTipStatus.find(":7%"), std::string::npos) << pie->toolTipStatus;
    }
    // The strength cells and the condition rows keep their place but show nothing.
    int hiddenVisibleIcons = 0;
    for (const UnitViewNewComponent* c : all<UnitViewNewComponent>(*panel))
        hiddenVisibleIcons += c->visible ? 1 : 0;
    EXPECT_LT(hiddenVisibleIcons, visibleIcons);
    EXPECT_EQ(hiddenVisibleIcons, 1);  // the combat round symbol
}

TEST_F(UnitViewTest, AUnitWithoutEquipmentOrOutsideTheTablesShowsTheSelectedUnit)
{
    auto panel = openView(own_[1]);
    CUnitType empty{};
    for (CUnitType* unit : {static_cast<CUnitType*>(nullptr), &empty, nullUnit}) {
        panel->setUnit(own_[1]);
        panel->setUnit(unit);
        EXPECT_EQ(panel->shownUnit, selectedUnit);
    }
}

TEST_F(UnitViewTest, LeftClickCentresRightClickSwapsWithTheStackPanel)
{
    CUnitType* far = stack(0, 19, 19, 1)[0];
    auto panel = openView(far);
    scrollAwayFrom(19, 19);
    ASSERT_NE(panel->barsPanel, nullptr);
    const ClientPoint p = middleOf(*panel, *panel->barsPanel);
    leftClick(p.x, p.y);
    EXPECT_TRUE(isHexWhollyVisible(19, 19));
    EXPECT_EQ(groupCompositionMode, 0);

    auto stackPanel = std::make_shared<MapPanelStackPanel>();
    stackPanel->visible = false;
    showPanelDialog(stackPanel);
    mapPanelSlots.unitViewNew = panel;
    mapPanelSlots.stackPanel = stackPanel;
    rightClick(p.x, p.y);
    EXPECT_EQ(groupCompositionMode, 1);
    EXPECT_FALSE(panel->visible);
    EXPECT_TRUE(stackPanel->visible);
    EXPECT_EQ(stackPanel->shownUnit, far);  // the stack panel takes the unit the view showed
    EXPECT_FALSE(unitDialogOpened());
    mapPanelSlots.unitViewNew.reset();
    mapPanelSlots.stackPanel.reset();
}

TEST_F(UnitViewTest, TheCountersSelectTheUnitAndCentreOnItOrOpenItsDialog)
{
    const std::vector<CUnitType*> far = stack(0, 19, 19, 2);
    auto panel = openView(far[0]);
    scrollAwayFrom(19, 19);
    const std::vector<UnitStackComponent*> stacks = all<UnitStackComponent>(*panel);
    ASSERT_EQ(stacks.size(), 1U);
    const ClientPoint p = middleOf(*panel, *stacks[0]);
    leftClick(p.x, p.y);
    EXPECT_EQ(unitForce(selectedUnit), 0);
    EXPECT_TRUE(selectedUnit == far[0] || selectedUnit == far[1]);
    EXPECT_EQ(panel->shownUnit, selectedUnit);
    EXPECT_TRUE(isHexWhollyVisible(19, 19));
    EXPECT_FALSE(unitDialogOpened());

    const std::vector<UnitStackComponent*> rebuilt = all<UnitStackComponent>(*panel);
    ASSERT_EQ(rebuilt.size(), 1U);
    const ClientPoint q = middleOf(*panel, *rebuilt[0]);
    rightClick(q.x, q.y);
    EXPECT_TRUE(unitDialogOpened());
}

TEST_F(UnitViewTest, AnyOtherClickOpensTheUnitDialogUnlessPlayingWithSimpleRules)
{
    struct Case {
        int state;
        int simpleRules;
        bool opens;
    };
    const Case cases[] = {
        {kStatePlay, 0, true},
        {kStatePlay, 1, false},
        {kStateMovePlanning, 1, false},
        {kStateDeploymentEditor, 1, true},
    };
    auto panel = openView(own_[0]);
    for (const Case& c : cases) {
        programState = c.state;
        advancedRulesOff = c.simpleRules;
        unitDialogOpened();
        bool sound = true;
        EXPECT_TRUE(panel->root->onClick(2, 0, 0, &sound));
        EXPECT_EQ(unitDialogOpened(), c.opens) << c.state << "/" << c.simpleRules;
        closeAllDialogs();
        showPanelDialog(panel);
    }
}

TEST_F(UnitViewTest, TransportButtonsBoardAndLeave)
{
    constexpr int kParachuteIcon = 34;
    // Helicopters of the force a hex away, within their reach at 100 km a hex.
    scenarioEnvironment.scale = 10;
    CUnitType* helicopters = stack(0, 6, 5, 1)[0];
    ScenarioBuilder::giveSlots(helicopters, {{kEqHeli, 60}});
    scenario_.inFormation(helicopters, 0);
    struct Case {
        const char* what;
        int row;
        int statusBefore;
        bool (*after)(const CUnitType*);
        int iconBefore;
    };
    const Case cases[] = {
        {"boards a train", 1, kStatusMobile, [](const CUnitType* u) { return unitStatus(u) == kStatusOnTrain; }, 13},
        {"boards ships", 3, kStatusMobile, [](const CUnitType* u) { return isShipEmbarked(u); }, 15},
        {"paratroops board aircraft", 2, kStatusMobile,
         [](const CUnitType* u) { return unitStatus(u) == kStatusAirTransported; }, 14},
        {"paratroops board helicopters", 0, kStatusMobile,
         [](const CUnitType* u) { return unitStatus(u) == kStatusHelicopterLifted; }, 17},
        {"leaves the train", 1, kStatusOnTrain, [](const CUnitType* u) { return unitStatus(u) == kStatusMobile; }, 16},
        {"leaves the aircraft", 2, kStatusAirTransported,
         [](const CUnitType* u) { return unitStatus(u) == kStatusMobile; }, 16},
        {"leaves the helicopters", 0, kStatusHelicopterLifted,
         [](const CUnitType* u) { return unitStatus(u) == kStatusMobile; }, 16},
    };
    for (const Case& c : cases) {
        closeAllDialogs();
        CUnitType* unit = own_[2];
        unit->status = c.statusBefore;
        unit->iconId = c.iconBefore == 14 || c.iconBefore == 17 ? kParachuteIcon : 10;
        auto panel = openView(unit);
        const UnitViewNewComponent* button = transportButton(*panel, c.row);
        ASSERT_NE(button, nullptr) << c.what;
        ASSERT_TRUE(button->visible) << c.what;
        EXPECT_EQ(button->viewIndex, c.iconBefore) << c.what;
        // The panel's own picture shows the button's face.
        EXPECT_EQ(dialogCellAt(*panel, button->left() + button->effectiveWidth() / 2,
                               button->top() + button->effectiveHeight() / 2),
                  viewCell(c.iconBefore))
            << c.what;
        const ClientPoint p = middleOf(*panel, *button);
        leftClick(p.x, p.y);
        EXPECT_TRUE(c.after(unit)) << c.what << ": status " << unitStatus(unit);
        // The buttons are built again for the unit as it now is.
        const UnitViewNewComponent* again = transportButton(*panel, c.row);
        ASSERT_NE(again, nullptr);
        EXPECT_NE(again->visible && again->viewIndex == c.iconBefore, true) << c.what;
    }
}

TEST_F(UnitViewTest, ButtonsTheUnitCanNeitherUseNorLeaveAreNotShown)
{
    CUnitType* unit = stack(0, 12, 12, 1)[0];  // no rail, no anchorage, no lift in reach
    auto panel = openView(unit);
    for (int row = 0; row < 4; ++row) {
        const UnitViewNewComponent* button = transportButton(*panel, row);
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->visible || button->enabled) << row;
    }
    // Another side's unit shows none of them, whatever its hex offers.
    panel->setUnit(stack(1, 5, 5, 1)[0]);
    gameOptions.option[kOptionFogOfWar] = 1;
    scenario_.spotMarks(5, 5, 0);
    panel->refresh(false);
    for (int row = 0; row < 4; ++row)
        EXPECT_FALSE(transportButton(*panel, row)->visible) << row;
}

TEST_F(UnitViewTest, CombatProgressAcrossRebuildsAndPanels)
{
    auto panel = openView(own_[0]);
    panel->setProgressMode(1);
    panel->setProgressMode(1);
    EXPECT_EQ(panel->combatBar->singlePip, 1);
    panel->refresh(false);  // each rebuild in the combat mode moves the marker on
    EXPECT_EQ(panel->combatBar->singlePip, 2);
    panel->setProgressMode(3);  // both bars empty at once
    EXPECT_EQ(panel->combatBar->singlePip, -1);
    EXPECT_EQ(panel->turnBar->filledPips, -1);

    turnRoundsUsed = 4;
    panel->setProgressMode(5);
    panel->refresh(false);
    EXPECT_EQ(panel->turnBar->filledPips, 4);
    EXPECT_EQ(panel->turnBar->toolTipText, formatGameText(LAUREL_PROMPT_STRING, 4));

    // The marker runs from 10 back to 0, and a panel made anew goes on from where it was.
    savedUnitViewBars.marker = 10;
    panel->setProgressMode(0);
    panel->refresh(false);
    panel->setProgressMode(1);
    EXPECT_EQ(panel->combatBar->singlePip, 0);
    panel->setProgressMode(1);
    closeAllDialogs();
    panel.reset();
    EXPECT_EQ(savedUnitViewBars.marker, 1);
    panel = openView(own_[0]);
    EXPECT_EQ(panel->combatBar->singlePip, 1);
    panel->setProgressMode(1);
    EXPECT_EQ(panel->combatBar->singlePip, 2);
}

TEST_F(UnitViewTest, RefreshUnitPanelsReachesTheShownPanelOfTheCorner)
{
    auto panel = openView(own_[0]);
    auto stackPanel = std::make_shared<MapPanelStackPanel>();
    stackPanel->visible = false;
    showPanelDialog(stackPanel);
    stackPanel->showUnit(own_[0]);
    refreshUnitPanels(1);
    EXPECT_EQ(panel->combatBar->singlePip, 0);
    EXPECT_EQ(stackPanel->combatDisplayMode, 0);

    panel->visible = false;
    stackPanel->visible = true;
    stackPanel->refresh(false);
    refreshUnitPanels(1);
    EXPECT_EQ(panel->combatBar->singlePip, 0);
    EXPECT_EQ(stackPanel->combatDisplayMode, 1);
}

// A refresh that starts another before it ends, as a nested message loop may.
class NestingView : public MapPanelUnitViewNew {
public:
    void buildPanels() override
    {
        ++builds;
        MapPanelUnitViewNew::buildPanels();
        if (builds == 1)
            refresh(false);
    }
    int builds = 0;
};

TEST_F(UnitViewTest, ANestedRefreshIsLoggedAndCarriedOut)
{
    auto panel = std::make_shared<NestingView>();
    showPanelDialog(panel);
    panel->builds = 0;
    dialogLines();
    panel->refresh(false);
    EXPECT_EQ(panel->builds, 2);
    const std::vector<std::string> lines = dialogLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Skipping Recursion of MapPanel Dialog"), 1);
}

}  // namespace
}  // namespace zarvonne::test
