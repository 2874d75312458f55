// The button bar as a panel: opening and closing it, the frame ring of its root, the tabs, the
// rebuild behind every state-changing button, the end-turn and undo buttons every group shares, and
// the end-turn button forgotten on a unit change.
#include "panels/button_bar.h"

#include "panels/button_bar_fixture.h"

#include "app/command_fixture.h"
#include "text/menu_commands.h"

#include "model/scenario_state.h"
#include "engine/undo_snapshot.h"
#include "graphics/button_pictures.h"
#include "graphics/standard_bitmaps.h"
#include "engine/unit_selection.h"
#include "model/unit_table.h"
#include "support/active_window.h"

#include <gtest/gtest.h>

namespace zarvonne::test {
namespace {

// Drives the button bar without a player and checks what its grid shows after clicks and changes
// of state. The tests open the bar, choose a group through the global buttonBarGroup, rebuild, and
// then read or click buttons by column and place. A rebuild replaces the buttons, so a weak
// pointer taken beforehand tells whether one happened, and the global endTurnButton has to be set
// anew. The fixture tests click the bar directly; the last test sends mouse messages through the
// window procedure and then carries out the commands they posted.
TEST_F(ButtonBarTest, OpensHiddenOnlyOnce_ClosesAndEveryNewBarStartsOnUnits)
{
    // Stands for a group left over from an earlier bar: opening has to put it back to 0, or the
    // first grid would show the reports.
    buttonBarGroup = 2;
    openButtonsPanel();
    openButtonsPanel();
    ASSERT_EQ(dialogCount(), 1);
    std::shared_ptr<MapPanelButtons> bar = buttonsPanel();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(dialogStack().back(), bar);
    EXPECT_FALSE(bar->visible);
    EXPECT_FALSE(bar->modal);
    EXPECT_FALSE(bar->showCloseBox);
    EXPECT_EQ(bar->dialogId(), 9);
    EXPECT_EQ(bar->placementMode, 3);
    EXPECT_EQ(bar->pointerTargetId, 2012);
    EXPECT_STREQ(bar->root->name, "ButtonsDialog");
    EXPECT_EQ(buttonBarGroup, 0);
    EXPECT_EQ(columnButtons(*bar, 0).front()->imageIndex, 901);  // the units group

    buttonBarGroup = 1;
    // The test gives up its own share first, or it would keep the bar alive past the close. The
    // second close finds no bar and has to leave everything as it is.
    bar.reset();
    closeButtonsPanel();
    closeButtonsPanel();
    EXPECT_EQ(dialogCount(), 0);
    EXPECT_EQ(buttonsPanel(), nullptr);
    EXPECT_EQ(endTurnButton, nullptr);

    openButtonsPanel();
    EXPECT_EQ(buttonBarGroup, 0);
}

// The bar stands in the top-right corner of the map area and shows every button's own picture.
TEST_F(ButtonBarTest, StandsTopRightAndDrawsEachButtonsPictureInItsPlace)
{
    givePlaceholder(standardButtonsNormalBitmap, "Standardbuttons256-NORMAL");
    // Gives the pointer a fixed place, so the drawn picture does not depend on where an earlier
    // test left it.
    platform::setCursorPos({0, 0});
    for (int group = 0; group < 3; ++group) {
        std::shared_ptr<MapPanelButtons> bar = openBar();
        ASSERT_NE(bar, nullptr);
        buttonBarGroup = group;
        rebuild(*bar);
        const BaseDialog::Box box = bar->rootBox();
        // The bar hangs from the right edge of the map area with a gap of 3 pixels, so its left
        // side moves with its width: 46 + 200 + 15 = 261.
        EXPECT_EQ(box.left, kMapArea.x + kMapArea.width - box.width - 3);
        EXPECT_EQ(box.top, kMapArea.y + 1);
        EXPECT_EQ(box.width, 46 + 4 * 50 + 15);  // the tabs, four columns, the grid's right padding
        const platform::Surface* picture = bar->bitmap();
        ASSERT_NE(picture, nullptr);
        for (int column = 0; column < 4; ++column)
            for (const auto& button : columnButtons(*bar, column)) {
                // Half of the 50-pixel button, so the sample comes from the middle of the picture
                // and not from its edge. The place is relative to the bar's own bitmap, hence no
                // root origin is added.
                const int x = button->left() + 25;
                const int y = button->top() + 25;
                // The picture number holds the place in the sheet: the hundreds are one
                // coordinate, the rest plus 1 the other. Picture 901 is therefore looked up with 9
                // and 2.
                EXPECT_EQ(placeholderCellOf(picture->colorAt(x, y)),
                          sheetCell("Standardbuttons256-NORMAL", button->imageIndex / 100, button->imageIndex % 100 + 1))
                    << "group " << group << " image " << button->imageIndex;
            }
        // The next pass opens the bar again, and an open bar would be kept instead of a new one
        // made.
        closeButtonsPanel();
    }
}

// Every button of every group shows a picture the button sheets have, whatever the options it
// follows: a number outside the table would draw a bare plate.
TEST_F(ButtonBarTest, EveryButtonsPictureIsOneOfTheButtonSheets)
{
    const MapOptions savedOptions = mapOptions;
    // All the options take the same value within one pass, so nine grids are built: three values
    // times three groups.
    for (int value = 0; value <= 2; ++value) {
        for (std::int32_t* option : {&mapOptions.grid, &mapOptions.placeNames, &mapOptions.possession, &mapOptions.supply,
                                     &mapOptions.unitVisibility, &mapOptions.weather, &mapOptions.airfields,
                                     &mapOptions.ports, &mapOptions.objectives, &mapOptions.unitIconKind,
                                     &mapOptions.bases3d, &mapOptions.battleResults})
            *option = value;
        for (int group = 0; group < 3; ++group) {
            std::shared_ptr<MapPanelButtons> bar = openBar();
            ASSERT_NE(bar, nullptr);
            buttonBarGroup = group;
            rebuild(*bar);
            for (int column = 0; column < 4; ++column)
                for (const auto& button : columnButtons(*bar, column)) {
                    EXPECT_NE(findButtonPicture(button->imageIndex), nullptr)
                        << "group " << group << " value " << value << " picture " << button->imageIndex;
                }
            closeButtonsPanel();
        }
    }
    // The options are global, so the saved copy goes back; otherwise the 2 of the last pass would
    // stay in force for later tests.
    mapOptions = savedOptions;
}

TEST_F(ButtonBarTest, TheRootKeepsAFifteenPixelRingWithoutPaddings)
{
    std::shared_ptr<MapPanelButtons> bar = openBar();
    ASSERT_NE(bar, nullptr);
    const DialogStackPanel& root = *bar->root;
    EXPECT_EQ(root.paddingLeft, 0);
    EXPECT_EQ(root.paddingTop, 0);
    // The root's own place is relative, so its origin is added to get the coordinates the two hit
    // tests are asked in.
    const int left = root.originX + root.left();
    const int top = root.originY + root.top();
    const int right = left + root.effectiveWidth();
    const int bottom = top + root.effectiveHeight();
    struct Case {
        int x;
        int y;
        bool content;
        bool ring;
    };
    // Content and ring meet without overlap: 15 pixels in from the left is content, 14 is ring.
    // The right and bottom edges count as part of the ring, so right itself still hits and right +
    // 1 is outside both.
    const Case cases[] = {
        {left + 15, top + 15, true, false},
        {left + 14, top + 40, false, true},
        {left + 40, top + 14, false, true},
        {right - 15, bottom - 15, true, false},
        {right - 14, bottom - 20, false, true},
        {right, bottom, false, true},
        {right + 1, bottom, false, false},
        {left - 1, top, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(root.containsPoint(c.x, c.y), c.content) << c.x - left << "," << c.y - top;
        EXPECT_EQ(root.frameContainsPoint(c.x, c.y), c.ring) << c.x - left << "," << c.y - top;
    }
}

TEST_F(ButtonBarTest, ATabClickRebuildsItsGroupAndSelectsIt)
{
    std::shared_ptr<MapPanelButtons> bar = openBar();
    ASSERT_NE(bar, nullptr);
    auto shown = tabs(*bar);
    // The tables name a fourth tab, but its page has no buttons and the bar shows only three.
    ASSERT_EQ(shown.size(), 3u);
    const char* captions[] = {" UNITS ", " MAP ", " REPORTS "};
    for (int k = 0; k < 3; ++k) {
        ASSERT_NE(shown[k], nullptr);
        EXPECT_EQ(shown[k]->caption, captions[k]);
        EXPECT_EQ(shown[k]->toolTipStatus, captions[k]);
        EXPECT_EQ(shown[k]->isSelectedTab, k == 0);
    }

    struct Case {
        int tab;
        int firstImage;  // the top button of the grid's first column
    };
    // Tab 1 comes twice on purpose: the second click hits the tab that is already selected, and
    // the group must be rebuilt all the same.
    for (const Case& c : {Case{1, 1007}, Case{1, 1007}, Case{2, 1101}, Case{0, 901}}) {
        // A weak pointer does not keep the button alive, so it expires as soon as the grid drops
        // the old button.
        const std::weak_ptr<StandardLargeButtonComponent> before = buttonAt(*bar, 0, 0);
        click(*bar, *tabs(*bar)[c.tab]);
        EXPECT_EQ(buttonBarGroup, c.tab);
        EXPECT_TRUE(before.expired()) << "tab " << c.tab << " rebuilds its group, the selected one too";
        EXPECT_EQ(buttonAt(*bar, 0, 0)->imageIndex, c.firstImage);
        // The tabs are fetched again after the click, so the checks read what the bar holds now
        // and not what it held before.
        shown = tabs(*bar);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(shown[k]->isSelectedTab, k == c.tab);
        EXPECT_EQ(shown[c.tab]->drawLayer, 1);
    }
}

TEST_F(ButtonBarTest, EndTurnButtonFollowsTheStateOfPlay)
{
    CUnitType* attacker = builder->addUnit(0, 4, 4);
    builder->addUnit(1, 5, 4);
    forceNames[0].name[0] = 'B';
    const std::string status = std::string("Current force : ").append(forceName(0)).append(".");
    struct Case {
        int state;
        bool over;
        bool attackPlanned;
        int image;
        const char* tooltip;
    };
    // The order of precedence shows in the rows: outside play, or once the scenario is over, the
    // button switches sides even with an attack planned. Only then does a planned attack choose
    // picture 312 over 512.
    const Case cases[] = {
        {kStatePlay, false, false, 512, "Click here to end your turn."},
        {kStateMovePlanning, false, false, 512, "Click here to end your turn."},
        {kStatePlay, false, true, 312, "Click here to resolve all attacks."},
        {kStatePlay, true, true, 512, "Click here to switch sides"},
        {kStateMapEditor, false, true, 512, "Click here to switch sides"},
        {kStateForceEditor, false, false, 512, "Click here to switch sides"},
        {kStateDeploymentEditor, false, false, 512, "Click here to switch sides"},
        {kStateEntryScreen, false, false, 512, "Click here to switch sides"},
        {kStateReplay, false, false, 512, "Click here to switch sides"},
    };
    std::shared_ptr<MapPanelButtons> bar = openBar();
    ASSERT_NE(bar, nullptr);
    for (const Case& c : cases) {
        programState = c.state;
        scenarioVariables.scenarioIsOver = c.over ? 1 : 0;
        replaceUnitStatus(attacker, c.attackPlanned ? 10 : 0);
        // The target is the hex where the enemy unit was placed; together with status 10 it makes
        // up the planned attack.
        attacker->targetColumn = 5;
        attacker->targetRow = 4;
        for (int group = 0; group < 3; ++group) {
            // The group is only read when the grid is built, so setting it does nothing until the
            // rebuild on the next line.
            buttonBarGroup = group;
            bar->rebuildButtonPanel();
            ASSERT_NE(endTurnButton, nullptr);
            // The global must point at the very button standing in the grid, at the top of the
            // last column in each group; a pointer to a button of the previous grid would dangle.
            EXPECT_EQ(buttonAt(*bar, 3, 0).get(), endTurnButton) << "group " << group;
            EXPECT_EQ(describe(*endTurnButton), std::to_string(c.image) + " | " + c.tooltip + " | " + status)
                << "state " << c.state << " over " << c.over << " group " << group;
        }
    }
    scenarioVariables.scenarioIsOver = 0;
    programState = kStatePlay;
}

TEST_F(ButtonBarTest, EndTurnConfirmedSwitchesSidesAndDeclinedOnlyRebuilds)
{
    builder->inFormation(builder->addUnit(0, 4, 4), 0);
    builder->inFormation(builder->addUnit(1, 10, 10), 0);
    computerSides = 2;  // both forces played here
    std::shared_ptr<MapPanelButtons> bar = openBar();
    ASSERT_NE(bar, nullptr);

    // The host answers the question in the player's place: first no, further down yes.
    headlessHost().answerYes = false;
    std::weak_ptr<StandardLargeButtonComponent> before = buttonAt(*bar, 3, 0);
    clickCell(*bar, 3, 0);
    EXPECT_EQ(currentSide, 0);
    EXPECT_TRUE(before.expired()) << "declined, the grid is still built anew";
    EXPECT_EQ(buttonAt(*bar, 3, 0).get(), endTurnButton);
    EXPECT_TRUE(computerRuns.empty());

    // Searches the host's log as it stands at the moment of the call, so the same check serves
    // before and after the confirmed click.
    const auto switched = [] {
        for (const HeadlessHost::LogEntry& entry : headlessHost().log)
            if (entry.line == "SwitchSides")
                return true;
        return false;
    };
    EXPECT_FALSE(switched());

    headlessHost().answerYes = true;
    // Has to be taken anew, because the declined click already replaced the button the pointer
    // watched before.
    before = buttonAt(*bar, 3, 0);
    clickCell(*bar, 3, 0);
    EXPECT_TRUE(switched());
    EXPECT_EQ(currentSide, 1);
    EXPECT_TRUE(before.expired());
    // The other side's status follows at the rebuild.
    EXPECT_EQ(endTurnButton->toolTipStatus, std::string("Current force : ").append(forceName(1)).append("."));
    // The other side is not the computer's: its first call says so and ends the runs.
    EXPECT_EQ(computerRuns, (std::vector<ComputerRun>{{true, -1}}));
}

TEST_F(ButtonBarTest, AUnitChangeForgetsTheEndTurnButtonUntilTheNextRebuild)
{
    CUnitType* attacker = builder->addUnit(0, 4, 4);
    replaceUnitStatus(attacker, 10);
    std::shared_ptr<MapPanelButtons> bar = openBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(endTurnButton, nullptr);
    // This share keeps the old button alive, so its text can still be read after the global
    // pointer has been cleared.
    const auto shown = buttonAt(*bar, 3, 0);
    EXPECT_EQ(shown->toolTipText, "Click here to resolve all attacks.");
    EXPECT_FALSE(bar->dirty);

    replaceUnitStatus(attacker, 0);
    // The status is changed first and then announced. The announcement only clears the pointer and
    // marks the bar dirty; the grid itself stays as it was.
    notifyUnitChanged(getUnitIndex(attacker));
    EXPECT_EQ(endTurnButton, nullptr);
    EXPECT_TRUE(bar->dirty);
    // With the pointer cleared the update must return without touching the button still on show.
    updateEndTurnButton();  // nothing to update now
    EXPECT_EQ(buttonAt(*bar, 3, 0), shown);
    EXPECT_EQ(shown->toolTipText, "Click here to resolve all attacks.") << "kept until the next rebuild";

    // The rebuild sets the pointer again and reads the unit's status afresh: with the attack
    // withdrawn the text goes back to ending the turn.
    bar->rebuildButtonPanel();
    ASSERT_NE(endTurnButton, nullptr);
    EXPECT_EQ(endTurnButton->toolTipText, "Click here to end your turn.");

    // Once the bar is gone a change reaches nobody.
    bar.reset();
    closeButtonsPanel();
    EXPECT_EQ(endTurnButton, nullptr);
    // With no bar open, announcing a change of all units must not bring the pointer back.
    notifyUnitChanged(kNoUnit);  // every unit
    EXPECT_EQ(endTurnButton, nullptr);
}

TEST_F(ButtonBarTest, AfterARebuildTheHoverFollowsTheNewButtonUnderThePointer)
{
    std::shared_ptr<MapPanelButtons> bar = openBar();
    ASSERT_NE(bar, nullptr);
    buttonBarGroup = 1;
    rebuild(*bar);
    const std::weak_ptr<StandardLargeButtonComponent> before = buttonAt(*bar, 0, 0);
    clickCell(*bar, 0, 0);  // supply view: a state change
    ASSERT_TRUE(before.expired());
    // The remembered component is a weak pointer too. Had it stayed with the old button, the lock
    // would give null here and the new button would not be drawn hovered.
    EXPECT_EQ(rememberedComponents().hovered.lock(), buttonAt(*bar, 0, 0));
    EXPECT_EQ(buttonAt(*bar, 0, 0)->buttonState, 2) << "drawn hovered";
}

TEST_F(ButtonBarTest, UndoButtonSaysWhetherAnUndoIsThereAndUndoes)
{
    CUnitType* unit = builder->addUnit(0, 4, 4);
    headlessHost().mapScreenUp = true;
    std::shared_ptr<MapPanelButtons> bar = openBar();
    ASSERT_NE(bar, nullptr);
    // No snapshot has been saved yet, so the same refusal has to stand in each group.
    for (int group = 0; group < 3; ++group) {
        buttonBarGroup = group;
        rebuild(*bar);
        EXPECT_EQ(describe(*buttonAt(*bar, 3, 1)), "4 | Can not undo previous action. | This is the undo button.");
    }

    // The button stays clickable without a snapshot and answers with a status line. The next check
    // guards back(), which must not be called on an empty list.
    clickCell(*bar, 3, 1);
    ASSERT_FALSE(headlessHost().statusLines[1].empty());
    EXPECT_EQ(headlessHost().statusLines[1].back(), "Can not undo last action.");

    // Saved while the unit stands in column 4; the tooltip only learns of the snapshot at the
    // rebuild that follows.
    saveUndoSnapshot();
    rebuild(*bar);
    EXPECT_EQ(describe(*buttonAt(*bar, 3, 1)), "4 | Click here to undo previous action. | This is the undo button.");
    // Moves the unit after the snapshot, so the undo has something to take back: 9 becomes 4
    // again, read through the same unit pointer.
    unit->column = 9;
    clickCell(*bar, 3, 1);
    EXPECT_EQ(unit->column, 4);
    ASSERT_FALSE(headlessHost().statusLines[1].empty());
    EXPECT_EQ(headlessHost().statusLines[1].back(), "Undoing last action. Please Wait");
    headlessHost().mapScreenUp = false;
}

// Every button whose action changes what the grid shows rebuilds the grid from inside its own
// click: the button that runs must outlive the rebuild (a sanitizer run catches it otherwise),
// and only those buttons rebuild.
TEST_F(ButtonBarTest, EveryStateChangingButtonRebuildsTheGridFromItsOwnClick)
{
    CUnitType* first = builder->addUnit(0, 4, 4);
    builder->addUnit(0, 6, 6);
    builder->inFormation(first, 0);
    builder->addUnit(1, 12, 12);
    selectUnit(first);
    // Questions the buttons ask are answered with no.
    headlessHost().answerYes = false;
    // Outside play: a view switch in play would rebuild the whole panel set around the bar.
    programState = kStateMapEditor;
    // The buttons of each grid column, top down, as rebuilt (R) or left (-) by a left click.
    const char* expected[3][4] = {
        {"RR--", "RR--", "---R", "RRR-"},  // units: stepping, unit visibility, end turn, undo, icons
        {"RRRR", "RRRR", "R-RR", "RRRR"},  // map: all but the reveal-HQ button
        {"----", "----", "----", "RRR-"},  // reports: end turn, undo and the unit panel toggle
    };
    std::shared_ptr<MapPanelButtons> bar = openBar();
    ASSERT_NE(bar, nullptr);
    // A button that opens a dialog and waits for it: the player leaves it with Escape.
    platform::setTestIdleHook([] {
        // A whole key press is played, down, character and up, so that a waiting dialog sees what
        // a real Escape would send.
        platform::appendScriptedInput({mainWindow, platform::WM_KEYDOWN, platform::VK_ESCAPE, 0});
        platform::appendScriptedInput({mainWindow, platform::WM_CHAR, 27, 0});
        platform::appendScriptedInput({mainWindow, platform::WM_KEYUP, platform::VK_ESCAPE, 0});
    });
    for (int group = 0; group < 3; ++group)
        for (int column = 0; column < 4; ++column) {
            std::string seen;
            for (int k = 0; k < 4; ++k) {
                // Each button starts from a freshly built grid, since the click before may have
                // changed the group's buttons or left them replaced.
                buttonBarGroup = group;
                rebuild(*bar);
                std::weak_ptr<StandardLargeButtonComponent> button = buttonAt(*bar, column, k);
                ASSERT_FALSE(button.expired()) << group << "," << column << "," << k;
                // The share from lock() ends with this statement, so on the next line the weak
                // pointer is empty exactly when the grid has let go of the button.
                click(*bar, *button.lock());
                seen += button.expired() ? 'R' : '-';
                // Commands posted by the click are taken off the queue, so that they do not pile
                // up over the 48 clicks.
                drainCommands();
                // The bar itself is the one dialog that stays; whatever a button pushed above it
                // is closed before the next click.
                while (dialogCount() > 1)
                    closeDialog(nullptr, 0, 0);
            }
            EXPECT_EQ(seen, expected[group][column]) << "group " << group << " column " << column;
        }
    // Without this, the hook would go on sending Escape to dialogs of later tests.
    platform::setTestIdleHook(nullptr);
    programState = kStatePlay;
}

TEST(ButtonBarTexts, StateAndIdentityTextsAreCutAtAWholeCharacter)
{
    EXPECT_EQ(barStateText("Weather is currently", "visible"), "Weather is currently visible.");
    EXPECT_EQ(barIdentityText("Current Unit", "1st Rifles"), "Current Unit : 1st Rifles.");
    // 130 bytes, then a two-byte character across the 131st byte: it goes whole.
    const std::string name = std::string(120, 'x') + "\xC3\xA9";
    // The prefix "Current : " takes 10 bytes and the name's first part 120. Half of the last
    // character would be a lone \xC3, which is not valid UTF-8, so both its bytes go, and the
    // closing dot with them.
    EXPECT_EQ(barIdentityText("Current", name), "Current : " + std::string(120, 'x'));
    // With single-byte characters alone no character straddles the limit, so the text fills it
    // exactly.
    EXPECT_EQ(barStateText(std::string(200, 'p'), "on").size(), kBarTextBytes);
}

}  // namespace
}  // namespace zarvonne::test

// Through the program's own window procedure: a click reaches the bar as the window routes it, the
// command it posts is carried out by the shell, and the bar shows the new state at its next
// rebuild.
class ButtonBarInTheWindowTest : public CommandTest {
protected:
    // The order matters: the scenario and its selected unit must be there before the bar opens and
    // reads them, and the overlays start from their defaults so that the line modes checked later
    // are due to the clicks.
    void SetUp() override
    {
        CommandTest::SetUp();
        builder = std::make_unique<zarvonne::test::ScenarioBuilder>();
        builder->equipScenario();
        CUnitType* unit = builder->addUnit(0, 4, 4);
        builder->inFormation(unit, 0);
        selectedUnit = unit;
        mapView = MapViewOverlays{};
        zarvonne::test::activateMainWindow();
        openButtonsPanel();
        bar = buttonsPanel();
        ASSERT_NE(bar, nullptr);
        // The bar opens hidden, so it has to be shown before clicks are sent to it.
        bar->visible = true;
        // Set after opening, because opening puts the group back to 0; the redraw then builds the
        // reports grid.
        buttonBarGroup = 2;
        redrawBar();
    }
    // Runs backwards through the setup: the test's share of the bar goes before the dialogs are
    // closed, and the scenario before the base class cleans up.
    void TearDown() override
    {
        bar.reset();
        closeAllDialogs();
        mapView = MapViewOverlays{};
        builder.reset();
        CommandTest::TearDown();
    }

    void redrawBar()
    {
        // The rebuild comes first, so that the refresh works on the new buttons.
        bar->rebuildButtonPanel();
        bar->RefreshDialog(true);
    }
    // A left click on a place of the grid through the window procedure, then the commands it
    // posted handed to the window as its message loop would.
    std::vector<int> clickAndRun(int column, int k)
    {
        const auto button = zarvonne::test::buttonAt(*bar, column, k);
        // An empty place yields an empty list, which fails the caller's comparison instead of
        // crashing here.
        if (button == nullptr)
            return {};
        const DialogStackPanel& root = *bar->root;
        // Unlike the bitmap check, the window needs client coordinates, so the root's origin is
        // added to the button's place; 25 pixels further in is the button's middle.
        const int x = root.originX + button->left() + 25;
        const int y = root.originY + button->top() + 25;
        // The pointer is set in screen coordinates while the messages carry client ones; both have
        // to name the same spot.
        platform::setCursorPos(platform::clientToScreen(mainWindow, {x, y}));
        for (std::uint32_t m : {platform::WM_MOUSEMOVE, platform::WM_LBUTTONDOWN, platform::WM_LBUTTONUP})
            send(m, 0, platform::makeLParam(x, y));
        // The whole queue is taken before the first command runs, so a command posted by one of
        // them is not mixed into the returned list.
        const std::vector<int> commands = zarvonne::test::drainCommands();
        for (int c : commands)
            command(c);
        return commands;
    }

    std::unique_ptr<zarvonne::test::ScenarioBuilder> builder;
    // The test's own share of the open bar; it must be released before the dialogs are closed.
    std::shared_ptr<MapPanelButtons> bar;
};

TEST_F(ButtonBarInTheWindowTest, PostedCommandsChangeTheStateAndTheNextRebuildShowsIt)
{
    using zarvonne::test::buttonAt;
    // The starting pictures outside planning, to be compared with those after the switch.
    ASSERT_EQ(buttonAt(*bar, 2, 3)->imageIndex, 1508);
    ASSERT_EQ(buttonAt(*bar, 3, 3)->imageIndex, 1512);

    EXPECT_EQ(clickAndRun(2, 3), std::vector<int>{command_id::planMoves});
    EXPECT_EQ(programState, kStateMovePlanning);
    // The command has changed the state, but the grid still shows the old one until it is rebuilt.
    redrawBar();
    EXPECT_EQ(buttonAt(*bar, 2, 3)->toolTipText, "Click here to exit PO Mode.");
    EXPECT_EQ(buttonAt(*bar, 2, 3)->imageIndex, 1504);
    EXPECT_EQ(buttonAt(*bar, 3, 3)->imageIndex, 1505);
    // In planning the move button carries an action as well as its other picture.
    EXPECT_TRUE(static_cast<bool>(buttonAt(*bar, 3, 3)->clickAction));

    EXPECT_EQ(clickAndRun(0, 3), std::vector<int>{command_id::formationPath});
    EXPECT_EQ(mapView.formationLineMode, 1);
    redrawBar();
    EXPECT_EQ(buttonAt(*bar, 0, 3)->imageIndex, 1502);

    EXPECT_EQ(clickAndRun(1, 3), std::vector<int>{command_id::allFormationPaths});
    EXPECT_EQ(mapView.formationLineMode, 2);
    redrawBar();
    // One field holds the line mode, so showing all tracks replaces showing the formation's: at
    // mode 2 the first button offers to view again and the second to hide.
    EXPECT_EQ(buttonAt(*bar, 0, 3)->toolTipText, "Click here to view formation PO tracks.");
    EXPECT_EQ(buttonAt(*bar, 1, 3)->toolTipText, "Click here to hide all PO tracks.");

    // The same button and the same command lead out of planning, so the command has to look at the
    // current state.
    EXPECT_EQ(clickAndRun(2, 3), std::vector<int>{command_id::planMoves});
    EXPECT_EQ(programState, kStatePlay);
}
