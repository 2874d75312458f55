// Tests of the main menu's check marks and greyed items: each rule's value-to-item table, which
// rules apply in which program state, the play-only greying, and the update around them.
#include "mapview/menu_checks.h"

#include "app/menu_loading.h"
#include "app/preferences.h"
#include "app/shell_settings.h"
#include "model/program_state.h"
#include "graphics/screen_layout.h"
#include "model/stand_in_calls.h"
#include "panels/button_bar.h"
#include "panels/map_panel_manager.h"
#include "platform/menu_model.h"
#include "text/menu_commands.h"
#include "ui/dialog_stack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

namespace cmd = command_id;

// Every item the rules touch, in one flat menu, so each rule finds its items in every state.
constexpr int kRuleItems[] = {
    40087, 40088, 40089, 40090, 40091, 40092, 40042, 40043, 40196, 40197, 40198, 40199, 40035, 40036,
    40037, 40038, 40039, 40040, 40045, 40046, 40047, 40048, 40072, 40073, 40074, 40059, 40060, 40061,
    40075, 40076, 40259, 40260, 40261, 40262, 40263, 40264, 40265, 40207, 40208, 40209, 40211, 40212,
    40010, 40011, 40006, 40080, 40079, 40230, 40231, 40202, 40070, 40223, 40214, 40215,
};

// The menu is new on each call and starts with no item marked or greyed, so what a test finds
// after one pass was done by the rules in that pass.
std::shared_ptr<platform::Menu> ruleMenu()
{
    auto menu = platform::Menu::create();
    for (int id : kRuleItems)
        menu->appendItem(id, "item");
    return menu;
}

std::set<int> checkedIds(const platform::Menu& menu)
{
    std::set<int> ids;
    for (int id : kRuleItems)
        if (menu.isChecked(id))
            ids.insert(id);
    return ids;
}

std::set<int> greyedIds(const platform::Menu& menu)
{
    std::set<int> ids;
    for (int id : kRuleItems)
        if (menu.findItem(id) != nullptr && !menu.isEnabled(id))
            ids.insert(id);
    return ids;
}

// A state whose every option picks a different item than the defaults would.
MenuCheckState distinctState(int programState)
{
    // Some of the marks these values lead to: background sound 2 gives 40089, icon kind 5 gives
    // 40043, place names 2 gives 40039 and view mode 5 gives 40259. Background sound 5 would not
    // do here, since it marks nothing and greys its group instead.
    MenuCheckState s;
    s.programState = programState;
    s.backgroundSoundMode = 2;
    s.soundEffectsMode = 4;
    s.unitIconKind = 5;
    s.unitVisibility = 0;
    s.bases3d = 1;
    s.possession = 2;
    s.placeNames = 2;
    s.formationHighlight = 1;
    s.grid = 1;
    s.supply = 2;
    s.movementPaths = 2;
    s.weather = 0;
    s.viewMode = 5;
    s.textContrast = 2;
    s.noIntro = 1;
    return s;
}

TEST(MenuChecks, EachProgramStateMarksOnlyTheRulesThatApplyThere)
{
    const std::set<int> always{40089, 40092};
    // One mark from each of eight groups, in the order icon kind, unit visibility, 3d bases,
    // possession, place names, formation highlight, grid and view mode. They are expected in
    // neither the force editor nor the entry screen.
    const std::set<int> mapStates{40043, 40196, 40199, 40037, 40039, 40045, 40047, 40259};
    // Supply, movement paths and weather give the first three marks. The last, 40231, has no value
    // in distinctState: it is the mark made while simple rules are off, as 40230 is while they are
    // on.
    const std::set<int> play{40074, 40061, 40076, 40231};
    const std::set<int> contrastAndIntro{40209, 40211};
    const auto join = [](std::initializer_list<std::set<int>> parts) {
        std::set<int> all;
        for (const auto& p : parts)
            all.insert(p.begin(), p.end());
        return all;
    };
    struct Case {
        int state;
        std::set<int> checked;
    };
    // Move planning gets the same marks as play, whereas a replay is treated like the map and
    // deployment editors and goes without the play marks. The force editor has the two sound marks
    // and nothing more.
    const Case cases[] = {
        {kStatePlay, join({always, mapStates, play, contrastAndIntro})},
        {kStateMapEditor, join({always, mapStates, contrastAndIntro})},
        {kStateForceEditor, always},
        {kStateDeploymentEditor, join({always, mapStates, contrastAndIntro})},
        {kStateEntryScreen, join({always, contrastAndIntro})},
        {kStateReplay, join({always, mapStates, contrastAndIntro})},
        {kStateMovePlanning, join({always, mapStates, play, contrastAndIntro})},
    };
    for (const Case& c : cases) {
        const auto menu = ruleMenu();
        applyMenuChecks(*menu, distinctState(c.state));
        EXPECT_EQ(checkedIds(*menu), c.checked) << "state " << c.state;
        EXPECT_TRUE(greyedIds(*menu).empty()) << "state " << c.state;
    }
}

// Each option value and the item it marks (in play, where every rule applies); 0 leaves the
// group's mark where it was.
TEST(MenuChecks, EachValueMarksItsItem_AndUnlistedValuesKeepTheMark)
{
    // The option is a pointer to a member, so one table can set different fields of the state. The
    // items from first to last form the option's group; an expected 0 equals no item in it and so
    // stands for no mark at all.
    struct Case {
        int MenuCheckState::*option;
        int value;
        int first;
        int last;
        int expected;
    };
    // The items do not follow the order of the values, so an item cannot be worked out as first
    // plus value: place names 1 marks 40040 and 2 marks 40039, while view mode 5 marks 40259, the
    // first of its group, and 0 marks 40260. Gaps occur inside a range too, as with background
    // sound 3.
    const Case cases[] = {
        {&MenuCheckState::backgroundSoundMode, 0, 40087, 40090, 40087},
        {&MenuCheckState::backgroundSoundMode, 1, 40087, 40090, 40088},
        {&MenuCheckState::backgroundSoundMode, 2, 40087, 40090, 40089},
        {&MenuCheckState::backgroundSoundMode, 4, 40087, 40090, 40090},
        {&MenuCheckState::backgroundSoundMode, 3, 40087, 40090, 0},
        {&MenuCheckState::soundEffectsMode, 3, 40091, 40092, 40091},
        {&MenuCheckState::soundEffectsMode, 4, 40091, 40092, 40092},
        {&MenuCheckState::soundEffectsMode, 5, 40091, 40092, 0},
        {&MenuCheckState::unitIconKind, 1, 40042, 40043, 40042},
        {&MenuCheckState::unitIconKind, 2, 40042, 40043, 40042},
        {&MenuCheckState::unitIconKind, 3, 40042, 40043, 40042},
        {&MenuCheckState::unitIconKind, 4, 40042, 40043, 0},
        {&MenuCheckState::unitIconKind, 5, 40042, 40043, 40043},
        {&MenuCheckState::unitIconKind, 6, 40042, 40043, 0},
        {&MenuCheckState::unitVisibility, 0, 40196, 40197, 40196},
        {&MenuCheckState::unitVisibility, 1, 40196, 40197, 40197},
        {&MenuCheckState::bases3d, 1, 40198, 40199, 40199},
        {&MenuCheckState::bases3d, 2, 40198, 40199, 40198},
        {&MenuCheckState::possession, 0, 40035, 40037, 40036},
        {&MenuCheckState::possession, 1, 40035, 40037, 40035},
        {&MenuCheckState::possession, 2, 40035, 40037, 40037},
        {&MenuCheckState::placeNames, 0, 40038, 40040, 40038},
        {&MenuCheckState::placeNames, 1, 40038, 40040, 40040},
        {&MenuCheckState::placeNames, 2, 40038, 40040, 40039},
        {&MenuCheckState::placeNames, 3, 40038, 40040, 0},
        {&MenuCheckState::formationHighlight, 0, 40045, 40046, 40046},
        {&MenuCheckState::formationHighlight, 1, 40045, 40046, 40045},
        {&MenuCheckState::grid, 0, 40047, 40048, 40048},
        {&MenuCheckState::grid, 1, 40047, 40048, 40047},
        {&MenuCheckState::supply, 0, 40072, 40074, 40073},
        {&MenuCheckState::supply, 1, 40072, 40074, 40072},
        {&MenuCheckState::supply, 2, 40072, 40074, 40074},
        {&MenuCheckState::movementPaths, 0, 40059, 40061, 40060},
        {&MenuCheckState::movementPaths, 1, 40059, 40061, 40059},
        {&MenuCheckState::movementPaths, 2, 40059, 40061, 40061},
        {&MenuCheckState::weather, 0, 40075, 40076, 40076},
        {&MenuCheckState::weather, 1, 40075, 40076, 0},
        {&MenuCheckState::weather, 2, 40075, 40076, 40075},
        {&MenuCheckState::viewMode, 0, 40259, 40265, 40260},
        {&MenuCheckState::viewMode, 1, 40259, 40265, 40261},
        {&MenuCheckState::viewMode, 2, 40259, 40265, 40264},
        {&MenuCheckState::viewMode, 3, 40259, 40265, 40265},
        {&MenuCheckState::viewMode, 4, 40259, 40265, 40262},
        {&MenuCheckState::viewMode, 5, 40259, 40265, 40259},
        {&MenuCheckState::viewMode, 6, 40259, 40265, 40263},
        {&MenuCheckState::viewMode, 7, 40259, 40265, 0},
        {&MenuCheckState::textContrast, 0, 40207, 40209, 40207},
        {&MenuCheckState::textContrast, 1, 40207, 40209, 40208},
        {&MenuCheckState::textContrast, 2, 40207, 40209, 40209},
        {&MenuCheckState::noIntro, 0, 40211, 40212, 40212},
        {&MenuCheckState::noIntro, 1, 40211, 40212, 40211},
    };
    for (const Case& c : cases) {
        const auto menu = ruleMenu();
        // The group's items start without a mark, so an unlisted value leaves none.
        MenuCheckState s;
        s.*c.option = c.value;
        applyMenuChecks(*menu, s);
        for (int id = c.first; id <= c.last; ++id)
            EXPECT_EQ(menu->isChecked(id), id == c.expected)
                << "value " << c.value << " item " << id << " expected " << c.expected;
    }
}

TEST(MenuChecks, AnUnlistedValueLeavesTheEarlierMark)
{
    const auto menu = ruleMenu();
    MenuCheckState s;
    s.backgroundSoundMode = 1;
    s.weather = 0;
    applyMenuChecks(*menu, s);
    // Neither background sound 3 nor weather 1 has an item. This second pass over the same menu
    // must not move or clear the marks that values 1 and 0 made in the first, which a fresh menu
    // could not show.
    s.backgroundSoundMode = 3;
    s.weather = 1;
    applyMenuChecks(*menu, s);
    EXPECT_TRUE(menu->isChecked(40088));
    EXPECT_TRUE(menu->isChecked(40076));
}

TEST(MenuChecks, GreyedItemsByStateAndSwitches)
{
    struct Case {
        const char* what;
        int state;
        char playMode;
        int background;
        int scenarioIsOver;
        bool simpleRules;
        std::set<int> greyed;
        std::set<int> checkedToo;  // marks that must be present as well
    };
    // Simple rules grey the weather pair, the three supply items, 40070 and 40223, and the mark
    // goes to 40230 instead of 40231. That case runs in move planning, which shows that the play
    // rules reach this state as well. The sound rule does not depend on play, so the force editor
    // greys the same four items.
    const Case cases[] = {
        {"plain play", kStatePlay, 0, 0, 0, false, {}, {40231}},
        {"play by e-mail", kStatePlay, 'y', 0, 0, false, {40010, 40011, 40006, 40080}, {}},
        {"scenario over", kStatePlay, 0, 0, 1, false, {40079}, {}},
        {"simple rules", kStateMovePlanning, 0, 0, 0, true, {40075, 40076, 40072, 40073, 40074, 40070, 40223},
         {40230}},
        {"no sound at all", kStatePlay, 0, 5, 0, false, {40087, 40088, 40089, 40090}, {}},
        {"no sound in the editor", kStateForceEditor, 0, 5, 0, false, {40087, 40088, 40089, 40090}, {}},
        // Outside play the play-only rules leave everything as it was.
        {"editor by e-mail", kStateMapEditor, 'y', 0, 1, true, {}, {}},
    };
    for (const Case& c : cases) {
        const auto menu = ruleMenu();
        MenuCheckState s;
        s.programState = c.state;
        s.playMode = c.playMode;
        s.backgroundSoundMode = c.background;
        s.scenarioIsOver = c.scenarioIsOver;
        s.simpleRules = c.simpleRules;
        applyMenuChecks(*menu, s);
        EXPECT_EQ(greyedIds(*menu), c.greyed) << c.what;
        for (int id : c.checkedToo)
            EXPECT_TRUE(menu->isChecked(id)) << c.what << " " << id;
        if (c.background == 5) {
            for (int id = 40087; id <= 40090; ++id)
                EXPECT_FALSE(menu->isChecked(id)) << c.what;
        }
    }
}

// The causes of greying are set together and then cleared on the same menu, so each rule must also
// enable its items again. Both passes use the default program state, which has to be one where the
// play-only rules run; elsewhere they would leave the items grey.
TEST(MenuChecks, GreyedItemsComeBackWhenTheSwitchClears)
{
    const auto menu = ruleMenu();
    MenuCheckState s;
    s.playMode = 'y';
    s.simpleRules = true;
    s.scenarioIsOver = 1;
    s.backgroundSoundMode = 5;
    applyMenuChecks(*menu, s);
    applyMenuChecks(*menu, MenuCheckState{});
    EXPECT_TRUE(greyedIds(*menu).empty());
}

// The program's own game menu holds the items in popups; the rules reach them there.
TEST(MenuChecks, TheGameMenuGetsItsMarksInsideItsPopups)
{
    const auto menu = buildMenuByName("GAME_MENU");
    ASSERT_TRUE(menu);
    // Marks and greying come from a single pass here. Items 40074 and 40076 are in both lists
    // below: supply 2 and weather 0 keep their marks although simple rules grey the items.
    MenuCheckState s = distinctState(kStatePlay);
    s.simpleRules = true;
    s.playMode = 'y';
    applyMenuChecks(*menu, s);
    for (int id : {40089, 40092, 40196, 40037, 40039, 40045, 40047, 40074, 40061, 40076, 40259, 40209})
        EXPECT_TRUE(menu->isChecked(id)) << id;
    for (int id : {40080, 40075, 40076, 40072, 40073, 40074, 40070, 40223})
        EXPECT_FALSE(menu->isEnabled(id)) << id;
    EXPECT_TRUE(menu->isEnabled(cmd::gameOptions));
}

// applyMenuChecks takes its state as an argument, but updateMenuChecks draws on globals: the
// program state, the screen layout, the shell's settings and the contouring switch. The fixture
// puts these back after each test, so a test may set them freely.
class MenuUpdateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedState = programState;
        savedLayout = screenLayout;
        // The observer notes each name reported to it and supplies no value of its own. It holds a
        // pointer to this fixture, so TearDown has to remove it before the fixture is destroyed.
        setStandInObserver([this](std::string_view name) -> std::optional<int> {
            calls.emplace_back(name);
            return std::nullopt;
        });
    }
    void TearDown() override
    {
        setStandInObserver(nullptr);
        shellPreferences = ShellPreferences{};
        shellOptions = ShellOptions{};
        programState = savedState;
        screenLayout = savedLayout;
        autoContouring = false;
    }

    std::vector<std::string> calls;
    int savedState = 0;
    ScreenLayout savedLayout;
};

TEST_F(MenuUpdateTest, TheControlPanelIsRefreshedWhenAskedWithALayout_OutsideTheEntryScreen)
{
    // In the framework layout the control panel is the button bar: the refresh rebuilds it.
    const auto bar = std::make_shared<MapPanelButtons>();
    mapPanelSlots.buttons = bar;
    dialogStack().push_back(bar);
    bar->visible = true;
    struct Case {
        int state;
        bool refresh;
        bool layoutReady;
        bool rebuilt;
    };
    // A rebuild needs the request, a finished layout and a state other than the entry screen. The
    // second, third and fifth rows each lack one of the three; the other rows have them all, in
    // three different states.
    const Case cases[] = {
        {kStatePlay, true, true, true},      {kStatePlay, false, true, false},        {kStatePlay, true, false, false},
        {kStateForceEditor, true, true, true}, {kStateEntryScreen, true, true, false}, {kStateReplay, true, true, true},
    };
    for (const Case& c : cases) {
        programState = c.state;
        screenLayout.screenLayoutReady = c.layoutReady ? 1 : 0;
        screenLayout.frameworkPanelsOn = 1;
        // The flag is the sign of a rebuild. It is cleared before each case, or a true left by an
        // earlier row would spoil a row that expects none.
        bar->dirty = false;
        const auto menu = ruleMenu();
        updateMenuChecks(menu.get(), c.refresh, 0);
        EXPECT_EQ(bar->dirty, c.rebuilt) << "state " << c.state;
    }
    // The dialog stack and the panel slot are globals that share ownership of the bar, so it is
    // taken out of both or later tests would still find it there.
    removeDialog(bar);
    mapPanelSlots.buttons.reset();
}

TEST_F(MenuUpdateTest, TheMapEditorMarksTheStoredAutoContouringSwitch)
{
    autoContouring = true;
    const auto menu = ruleMenu();
    // Play comes first because a mark stays on the menu until a rule moves it. After a pass in the
    // map editor the mark would already be there, and the check for play could not hold.
    programState = kStatePlay;
    updateMenuChecks(menu.get(), false, 0);
    EXPECT_FALSE(menu->isChecked(cmd::autoContouringOn));
    programState = kStateMapEditor;
    updateMenuChecks(menu.get(), false, 0);
    EXPECT_TRUE(menu->isChecked(cmd::autoContouringOn));
    autoContouring = false;
    updateMenuChecks(menu.get(), false, 0);
    EXPECT_TRUE(menu->isChecked(cmd::autoContouringOff));
    EXPECT_FALSE(menu->isChecked(cmd::autoContouringOn));
}

TEST_F(MenuUpdateTest, TheSoundModesAndTheIntroSwitchComeFromTheShellsSettings)
{
    shellPreferences.backgroundSoundMode = 4;
    shellOptions.noIntro = true;
    programState = kStateEntryScreen;
    const auto menu = ruleMenu();
    updateMenuChecks(menu.get(), false, 0);
    EXPECT_TRUE(menu->isChecked(cmd::noBackgroundSound));
    EXPECT_TRUE(menu->isChecked(cmd::noIntroOn));
}

TEST(MenuItems, AppendMenuItemUtf8_KeepsTheCaptionAndFlags)
{
    const auto menu = platform::Menu::create();
    EXPECT_FALSE(appendMenuItemUtf8(nullptr, 0, 1, "x"));
    EXPECT_TRUE(appendMenuItemUtf8(menu.get(), platform::menuGrayed, 7, "Caf\xC3\xA9 &Kiel"));
    ASSERT_NE(menu->findItem(7), nullptr);
    EXPECT_EQ(menu->findItem(7)->text, "Caf\xC3\xA9 &Kiel");
    EXPECT_FALSE(menu->isEnabled(7));
    // A caption over the limit is cut, not refused: the call succeeds, and of the 20000 letters
    // menuTextLimit remain.
    EXPECT_TRUE(appendMenuItemUtf8(menu.get(), 0, 8, std::string(20000, 'a')));
    EXPECT_EQ(menu->findItem(8)->text.size(), platform::menuTextLimit);
}

}  // namespace
