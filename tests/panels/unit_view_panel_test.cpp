// The unit view beside the map: what it shows of a known and an unseen unit, its clicks, its
// transport buttons, the combat progress and its refresh.
#include "panels/unit_view_panel.h"

#include "app/window_host.h"
#include "platform/message_queue.h"
#include "platform/messages.h"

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
        givePlaceholder(boxesBitmap, "boxes");  // the bars' ground, drawn under the pips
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

TEST_F(UnitViewTest, LeftClickCentresADoubleClickSwapsWithTheStackPanel)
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
    doubleClick(p.x, p.y);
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

TEST_F(UnitViewTest, ARightClickOpensTheUnitDialogUnlessPlayingWithSimpleRules)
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
        // The bars are no button: a click there is the panel's own.
        const ClientPoint p = middleOf(*panel, *panel->barsPanel);
        rightClick(p.x, p.y);
        EXPECT_EQ(unitDialogOpened(), c.opens) << c.state << "/" << c.simpleRules;
        EXPECT_EQ(groupCompositionMode, 0) << "a right click leaves the panels in place";
        closeAllDialogs();
        showPanelDialog(panel);
        panel->refresh(false);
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
    // The panel's picture shows the marker as the lit, ringed pip, not an empty socket.
    const int markerX = panel->combatBar->left() + 13 + 6;
    const int markerY = panel->combatBar->top() + 6;
    EXPECT_EQ(dialogCellAt(*panel, markerX, markerY), sheetCell("unitviewNew", 5, 2));
    panel->refresh(false);  // a rebuild keeps the marker: only a combat step moves it
    EXPECT_EQ(panel->combatBar->singlePip, 1);
    panel->setProgressMode(3);  // both bars empty at once
    EXPECT_EQ(panel->combatBar->singlePip, -1);
    EXPECT_EQ(panel->turnBar->filledPips, -1);

    turnRoundsUsed = 4;
    panel->setProgressMode(5);
    EXPECT_EQ(panel->turnBar->filledPips, 4);  // at once, without waiting for a rebuild
    EXPECT_EQ(panel->turnBar->toolTipText, formatGameText(LAUREL_PROMPT_STRING, 4));
    turnRoundsUsed = 5;
    panel->refresh(false);
    EXPECT_EQ(panel->turnBar->filledPips, 5);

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

TEST_F(UnitViewTest, ProgressModesReachTheBarsThroughTheHost)
{
    constexpr int kPlain = -1;  // a request that names no mode
    WindowHost host;
    currentSide = 0;
    turnRoundsUsed = 3;
    planAttack(4);  // six tenths planned
    auto panel = openView(own_[0]);
    struct Step {
        int mode;
        int marker;
        int used;
        int planned;
    };
    const Step steps[] = {
        {1, 0, -1, -1},      {1, 1, -1, -1},  {kPlain, 1, -1, -1},  // a new unit shown keeps the marker
        {5, -1, 3, 6},       {4, -1, -1, -1}, {1, 0, -1, -1},       {0, -1, -1, -1},
        {1, 0, -1, -1},      {2, -1, -1, -1}, {5, -1, 3, 6},        {1, 0, -1, -1},
        {3, -1, -1, -1},     {kPlain, -1, -1, -1},
    };
    const int viewSheet = sheetCell("unitviewNew", 0, 0).sheet;
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const Step& step = steps[i];
        if (step.mode == kPlain) {
            selectedUnit = panel->shownUnit == own_[0] ? own_[1] : own_[0];
            host.redraw(RedrawRequest::UnitPanels);
            EXPECT_EQ(panel->shownUnit, selectedUnit) << i;
        } else {
            host.redrawUnitPanels(step.mode);
        }
        EXPECT_EQ(panel->combatBar->singlePip, step.marker) << i;
        EXPECT_EQ(panel->turnBar->filledPips, step.used) << i;
        EXPECT_EQ(panel->turnBar->pipCount, step.planned) << i;
        // Drawn in place and presented: the panel's picture shows the marker, nothing waits.
        EXPECT_FALSE(panel->dirty) << i;
        const ProgressComponent& bar = *panel->combatBar;
        for (int pip = 0; pip <= 10; ++pip) {
            const std::optional<PlaceholderCell> cell = dialogCellAt(*panel, bar.left() + pip * 13 + 6, bar.top() + 6);
            EXPECT_EQ(cell.has_value() && cell->sheet == viewSheet, pip == step.marker) << i << " pip " << pip;
        }
    }

    // Eleven combat steps from the first place run through the bar and start again.
    host.redrawUnitPanels(1);
    ASSERT_EQ(panel->combatBar->singlePip, 0);
    for (int step = 1; step <= 11; ++step) {
        host.redrawUnitPanels(1);
        EXPECT_EQ(panel->combatBar->singlePip, step % 11) << step;
    }
}

TEST_F(UnitViewTest, MovementIsShownInRoadCostsOfAtLeastOne)
{
    struct Case {
        int roadCost;
        int left;
        int full;
    };
    // A scenario's road cost of 0 or less counts as 1.
    const Case cases[] = {{1, 12, 20}, {2, 6, 10}, {0, 12, 20}, {-4, 12, 20}};
    own_[1]->movementLeft = 12;
    own_[1]->fullMovement = 20;
    auto panel = openView(own_[1]);
    for (const Case& c : cases) {
        scenarioVariables.roadCost = c.roadCost;
        panel->refresh(false);
        const std::vector<std::string> shown = texts(*panel);
        EXPECT_TRUE(has(shown, std::to_string(c.left).append(OF_STRING).append(std::to_string(c.full))))
            << c.roadCost;
    }
    scenarioVariables.roadCost = 1;
}

TEST_F(UnitViewTest, TheTurnUsedAndAPlannedShareBeyondTheTurnReadAsAWholeTurn)
{
    currentSide = 0;
    turnRoundsUsed = 10;
    planAttack(-20);  // a unit that spent more than its allowance would plan three turns
    auto panel = openView(own_[0]);
    panel->setProgressMode(5);
    EXPECT_EQ(panel->turnBar->toolTipText, "Turn Used(100%)");
    EXPECT_EQ(panel->turnBar->toolTipStatus, "Planned Combats(100%)");
    EXPECT_EQ(panel->turnBar->filledPips, 10);
    EXPECT_EQ(panel->turnBar->pipCount, 10);
    EXPECT_TRUE(has(texts(*panel), "10"));  // the combat round over its symbol
}

TEST_F(UnitViewTest, KeptBarValuesOutsideTheBarAreNotShown)
{
    struct Case {
        int kept;
        int shown;
    };
    const Case cases[] = {{-1, -1}, {0, 0}, {10, 10}, {11, -1}, {-7, -1}, {1 << 30, -1}};
    for (const Case& c : cases) {
        closeAllDialogs();
        savedUnitViewBars = {c.kept, c.kept, c.kept};
        auto panel = openView(own_[0]);
        EXPECT_EQ(panel->turnBar->filledPips, c.shown) << c.kept;
        EXPECT_EQ(panel->turnBar->pipCount, c.shown) << c.kept;
        EXPECT_EQ(panel->combatBar->singlePip, c.shown) << c.kept;
    }
}

// A combat phase pumps messages while the panel builds itself: a message handled in that loop
// asks for another refresh and closes the panel.
class PumpingView : public MapPanelUnitViewNew {
public:
    explicit PumpingView(ScriptedSteps& script) : script_(script) {}
    void buildPanels() override
    {
        ++builds;
        MapPanelUnitViewNew::buildPanels();
        if (!armed || builds != 1)
            return;
        ProgressComponent* bar = combatBar;  // the outer build still holds its tree
        std::shared_ptr<BaseDialog> self = shared_from_this();
        script_.add([this, self] {
            refresh(true);
            closeDialog(self);
        });
        platform::Message message;
        while (platform::peekMessage(message, platform::WindowHandle::none, 0, 0, platform::PM_REMOVE))
            platform::dispatchMessage(message);
        markerAfterLoop = bar->singlePip;
    }
    bool armed = false;  // the loop runs in the first build of a refresh
    int builds = 0;
    int markerAfterLoop = -2;

private:
    ScriptedSteps& script_;
};

TEST_F(UnitViewTest, ARefreshAskedForInANestedLoopWaitsForTheRunningOne)
{
    savedUnitViewBars.marker = 4;
    auto panel = std::make_shared<PumpingView>(script);
    showPanelDialog(panel);
    panel->builds = 0;
    panel->armed = true;
    dialogLines();
    panel->refresh(true);
    // The tree the outer build holds stayed whole; the closed panel is not built again.
    EXPECT_EQ(panel->markerAfterLoop, 4);
    EXPECT_EQ(panel->builds, 1);
    EXPECT_TRUE(std::none_of(dialogStack().begin(), dialogStack().end(),
                             [&](const auto& d) { return d == panel; }));
    const std::vector<std::string> lines = dialogLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Skipping Recursion of MapPanel Dialog"), 1);
}

}  // namespace
}  // namespace zarvonne::test
