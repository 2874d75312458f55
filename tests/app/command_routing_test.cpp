// The command routing: which numbers are routed, the play-by-e-mail guard, the number prompts
// with their bounds, the whole-force proficiency change, the formation path switches, the save
// that ends a play-by-e-mail turn, and the entry screen's saved-game choice.
#include "command_fixture.h"
#include "support/scenario_builder.h"

#include "app/command_routing.h"
#include "app/dialog_prompts.h"
#include "app/force_parameter_commands.h"
#include "app/map_movie_command.h"
#include "app/menu_loading.h"
#include "app/preferences.h"
#include "app/workshop_upload.h"
#include "dialogs/options/game_option_dialog.h"
#include "dialogs/units/replacement_priority_dialog.h"
#include "engine/formation_navigation.h"
#include "engine/turn_state.h"
#include "files/game_saves.h"
#include "files/scenario_file.h"
#include "graphics/map_geometry.h"
#include "graphics/screen_layout.h"
#include "base/game_host.h"
#include "model/player_prompts.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "opponent/computer_player.h"
#include "panels/map_panel_manager.h"
#include "platform/window_menus.h"
#include "text/menu_commands.h"
#include "ui/dialog_services.h"
#include "ui/dialog_stack.h"

#include <filesystem>
#include <fstream>
#include <vector>

namespace {

namespace cmd = command_id;

// Adds nothing to CommandTest and only gives these tests a suite name of their own. They share one
// pattern: set the program's globals and script the answers, send a command number, then read what
// was asked, what opened and what changed. The answers must be in place before the command is
// sent.
class CommandRoutingTest : public CommandTest {};

// The numbers are a sample picked by hand, so a command added to the program is covered here only
// once its number is put in the list.
TEST_F(CommandRoutingTest, EveryTableNumberIsRouted_OthersReachTheDefaultProcedure)
{
    for (const int id : {cmd::openSavedGame, cmd::openPbemGame, cmd::exitGame, cmd::goToEditor, cmd::saveAs,
                         cmd::mapMovie, cmd::exportToSteam, cmd::undo, cmd::endTurn, cmd::redrawSelectedHex,
                         cmd::about, cmd::helpTopics, cmd::nothing1, cmd::nothing2, cmd::possessionBorders,
                         cmd::view3dSmall, cmd::soundEffectsOff, cmd::track5, cmd::simpleRulesOff,
                         cmd::clipLeftMargin, cmd::recolorFormationIcons, cmd::forceEquipmentAdd,
                         cmd::unitSupplyRandomize, cmd::formationRename, cmd::attritionDivider,
                         cmd::newMudRulesScalar, cmd::forceRfcScalar, cmd::firstForce, cmd::iconTint3d})
        EXPECT_TRUE(isRoutedCommand(id)) << id;
    // The replay's buttons belong to its dialog; its "Exit" reaches nobody.
    for (const int id : {cmd::replayExit, cmd::replayRewind, 1, 0, 40000, 65535})
        EXPECT_FALSE(isRoutedCommand(id)) << id;
}

// The information commands reach their dialogs; the weather and the theater options are not
// there under the simplified rules.
TEST_F(CommandRoutingTest, InformationCommands_OpenTheirDialogs)
{
    struct Case {
        int id;
        int programState;
        int dialogId;
    };
    const Case cases[] = {
        {cmd::weatherBriefing, kStatePlay, 74},
        {cmd::theaterOptions, kStatePlay, 67},
        {cmd::properties, kStateMapEditor, 54},
        {cmd::calendar, kStateMapEditor, 11},
        {cmd::expectedReinforcements, kStatePlay, 55},
        {cmd::recentReinforcements, kStatePlay, 56},
        {cmd::replacements, kStatePlay, 57},
        {cmd::replacements, kStateMapEditor, 57},
        {cmd::playerOptions, kStatePlay, 51},
    };
    // The replacements ask for a whole order of battle: a formation with a unit in each force.
    zarvonne::test::ScenarioBuilder builder;
    builder.equipScenario();
    for (int force = 0; force < 2; ++force)
        builder.formation(force, 0, 0, 0, 0).inFormation(builder.addUnitOffMap(force), 0);
    const int savedState = programState;
    for (const Case& c : cases) {
        programState = c.programState;
        // Each command runs twice, with the advanced rules on and then off. The weather briefing
        // must open dialog 74 the first time and nothing the second, while the properties open
        // dialog 54 both times.
        for (const int simplified : {0, 1}) {
            advancedRulesOff = simplified;
            command(c.id);
            const bool weatherOrOptions = c.id == cmd::weatherBriefing || c.id == cmd::theaterOptions;
            if (simplified != 0 && weatherOrOptions) {
                EXPECT_EQ(dialogCount(), 0) << c.id;
            } else {
                // A failed count has to end the test here, because the next line calls back() on
                // the stack, which is undefined when the stack is empty.
                ASSERT_EQ(dialogCount(), 1) << c.id;
                EXPECT_EQ(dialogStack().back()->dialogId(), c.dialogId) << c.id;
            }
            // Without this the next round would find two dialogs open and its count of one would
            // fail.
            closeAllDialogs();
        }
    }
    // The rules switch and the program state are globals that outlive the test, so both go back to
    // values the following tests can start from.
    advancedRulesOff = 0;
    programState = savedState;
}

// The scenario rule commands reach their dialogs: the game options read-only in a game by e-mail
// in play, the designer's presets not at all there; the environment editor is waited for.
TEST_F(CommandRoutingTest, RuleAndEnvironmentCommands_ReachTheirDialogs)
{
    struct Case {
        int id;
        int programState;
        char playMode;
        int dialogId;  // 0: nothing opens
        // Only the game options have this property. The other rows expect true because that is
        // what the variable in the loop starts with.
        bool editable;
    };
    const Case cases[] = {
        {cmd::gameOptions, kStatePlay, 'n', 31, true},
        {cmd::gameOptions, kStatePlay, 'y', 31, false},
        {cmd::gameOptions, kStateMovePlanning, 'y', 31, false},
        {cmd::advancedRulesPreset, kStateMapEditor, 'n', 22, true},
        {cmd::advancedRulesPreset, kStateDeploymentEditor, 'n', 22, true},
        {cmd::advancedRulesPreset, kStateMapEditor, 'y', 0, true},
        {cmd::environment, kStateMapEditor, 'n', 23, true},
        {cmd::environment, kStateMapEditor, 'y', 0, true},
    };
    const int savedState = programState;
    const char savedMode = playMode;
    for (const Case& c : cases) {
        programState = c.programState;
        playMode = c.playMode;
        std::vector<int> shown;
        // Overwritten only when a GameOptionDialog is shown. A row that opens another dialog, or
        // none, therefore keeps true.
        bool editable = true;
        // Each is seen as it opens, then closed, so a waiting command returns.
        setDialogShownObserver([&](const std::shared_ptr<BaseDialog>& dialog) {
            shown.push_back(dialog->dialogId());
            if (auto* options = dynamic_cast<GameOptionDialog*>(dialog.get()))
                editable = options->editable;
            closeDialog(dialog);
        });
        command(c.id);
        // The observer holds references to shown and editable, which end with this round of the
        // loop. It must be taken out before then, or a later dialog would write to dead variables.
        setDialogShownObserver(nullptr);
        // Comparing whole lists checks the count as well as the number: a second dialog opened by
        // the same command would make the list longer and fail, and for dialog 0 the list must be
        // empty.
        EXPECT_EQ(shown, c.dialogId != 0 ? std::vector<int>{c.dialogId} : std::vector<int>{})
            << c.id << " in state " << c.programState << ", mode " << c.playMode;
        EXPECT_EQ(editable, c.editable) << c.id;
        closeAllDialogs();
    }
    programState = savedState;
    playMode = savedMode;
}

// Choosing the editor lays the screen out with the classic panels and hides every map-side panel,
// the status line of the entry screen included; the set stays open for the way back to play.
TEST_F(CommandRoutingTest, GoToEditor_HidesEveryMapSidePanel_InTheClassicLayout)
{
    programState = kStateEntryScreen;
    // The panels are laid out and opened first, so the command has something to hide. With an
    // empty stack the loop at the end would check nothing.
    computeMapOnlyLayout();
    openMapPanels();
    refreshMapPanels(true);
    command(cmd::goToEditor);
    EXPECT_EQ(programState, kStateMapEditor);
    EXPECT_EQ(screenLayout.frameworkPanelsOn, 0);
    EXPECT_FALSE(mapPanelsIncomplete());
    for (const auto& d : dialogStack())
        EXPECT_FALSE(d->visible) << d->dialogId();
}

TEST_F(CommandRoutingTest, TheHighWordIsIgnored)
{
    programState = kStatePlay;
    // With "No" as the answer the command can be seen to ask its question while the scenario goes
    // on, so the question alone proves that the number was recognised.
    headlessHost().answerYes = false;
    headlessHost().questions.clear();
    // In WM_COMMAND the low word holds the command number and the high word tells where it came
    // from, with 1 for an accelerator key. Routing on the whole value would look for 65536 plus
    // the number and find no command.
    send(platform::WM_COMMAND, (1u << 16) | static_cast<unsigned>(cmd::endScenario));
    // Put back before the assertion, which leaves the test at once when it fails and would
    // otherwise hand "No" to the tests after it.
    headlessHost().answerYes = true;
    ASSERT_EQ(headlessHost().questions.size(), 1u);
    EXPECT_EQ(headlessHost().questions[0].title, "End Scenario");
    EXPECT_EQ(scenarioVariables.scenarioIsOver, 0);
}

TEST_F(CommandRoutingTest, EndScenario_OnYes_EndsTheGameAndPostsGameOver)
{
    programState = kStatePlay;
    // Set beforehand so that the command has a mark to clear. Starting from false, the check below
    // would pass even if nothing had touched it.
    gameChangedMark = true;
    headlessHost().answerYes = true;
    command(cmd::endScenario);
    EXPECT_EQ(scenarioVariables.scenarioIsOver, 1);
    EXPECT_FALSE(gameChangedMark);
    // The end of the game is only posted: the message is still waiting in the queue when the
    // command returns, so what follows from it has not happened yet.
    EXPECT_TRUE(pending(kMsgGameEnded));
    scenarioVariables.scenarioIsOver = 0;
}

TEST_F(CommandRoutingTest, PlayByEmail_RefusesTheGuardedCommandsSilently)
{
    struct Case {
        int id;
        bool guarded;
    };
    const Case cases[] = {
        {cmd::automaticOwnership, true},  // its guard is checked below
        {cmd::replacementPriorities, true},  // checked below
    };
    programState = kStateForceEditor;
    for (const Case& c : cases) {
        for (const char mode : {'n', 'y'}) {
            playMode = mode;
            command(c.id);
            EXPECT_TRUE(choices.empty()) << c.id;
        }
        // The question takes the number alone and not the play mode, so the answer has to be the
        // same in both rounds. It tells which commands are barred by e-mail, not whether one is
        // barred now.
        EXPECT_EQ(isPbemGuardedCommand(c.id), c.guarded) << c.id;
    }
    // The air briefing is open in play by e-mail too (it opens a real dialog: the list tests).
    EXPECT_FALSE(isPbemGuardedCommand(cmd::airBriefing));
    // Automatic ownership is no stand-in any more; its guard is still the table's.
    EXPECT_TRUE(isPbemGuardedCommand(cmd::automaticOwnership));
    // The replacement priorities open their list, except in play by e-mail.
    for (const char mode : {'n', 'y'}) {
        playMode = mode;
        command(cmd::replacementPriorities);
        // The test for an empty stack comes first, because in play by e-mail nothing opens and
        // back() would then have no element to return.
        const bool opened = !dialogStack().empty() && dialogStack().back()->dialogId() == kUnitReplacementDialogId;
        EXPECT_EQ(opened, mode == 'n');
        closeAllDialogs();
    }
}

// Every force editor bulk command asks its question first, except in play by e-mail, where only
// renaming the formation's units stays open (as it always was). "No" leaves everything as it was.
TEST_F(CommandRoutingTest, PlayByEmail_RefusesTheForceEditorBulkCommands_ButTheFormationUnitRename)
{
    const int ids[] = {cmd::forceEquipmentAdd, cmd::forceEquipmentRandomize, cmd::forceProficiencyAdd,
                       cmd::forceProficiencySubtract, cmd::forceProficiencySet, cmd::forceProficiencyRandomize,
                       cmd::forceReadinessSet, cmd::forceSupplyRandomize, cmd::forceUnitRename,
                       cmd::forceFormationProficiencyAdd, cmd::forceFormationSupplySubtract,
                       cmd::forceFormationRename, cmd::formationEquipmentSet, cmd::formationEquipmentRandomize,
                       cmd::formationProficiencyRandomize, cmd::formationReadinessAdd, cmd::formationSupplySet,
                       cmd::formationUnitRename, cmd::formationOwnProficiencySet, cmd::formationOwnSupplyRandomize,
                       cmd::unitEquipmentSubtract, cmd::unitEquipmentRandomize, cmd::unitProficiencySet,
                       cmd::unitReadinessRandomize, cmd::unitSupplySet};
    // Installed by its address, so it has to be taken out again with the null pointer at the end
    // of the test, before this local object goes.
    DialogPrompts prompts(mainWindow);
    setPlayerPrompts(&prompts);
    programState = kStateForceEditor;
    for (const int id : ids) {
        for (const char mode : {'n', 'y'}) {
            playMode = mode;
            choices.clear();
            // Answer 2 is "No". A command that is let through therefore stops after its question,
            // and one question recorded means it got that far.
            choiceAnswers = {2};
            // Zeroed before each command, so the check below shows that neither a refusal nor a
            // "No" took an undo snapshot.
            undoAvailable = 0;
            command(id);
            // In mode 'y' the force supply command must ask nothing, and in mode 'n' once. The
            // formation's unit rename must ask once in both modes.
            const bool refused = mode == 'y' && id != cmd::formationUnitRename;
            EXPECT_EQ(choices.size(), refused ? 0u : 1u) << id << " in mode " << mode;
            EXPECT_EQ(isPbemGuardedCommand(id), id != cmd::formationUnitRename) << id;
            EXPECT_EQ(undoAvailable, 0) << id;
        }
    }
    // The recolouring asks no question: refused, it takes no snapshot before its pickers.
    playMode = 'y';
    command(cmd::recolorForceIcons);
    command(cmd::recolorFormationIcons);
    EXPECT_EQ(undoAvailable, 0);
    EXPECT_TRUE(isPbemGuardedCommand(cmd::recolorForceIcons));
    playMode = 'n';
    setPlayerPrompts(nullptr);
}

// The default replacement levels ask once; a "Yes" sets both forces' rates from their equipment
// and shows the inventory list, a "No" or play by e-mail changes nothing.
TEST_F(CommandRoutingTest, DefaultReplacements_AskOnce_AYesSetsTheRatesAndOpensTheInventory)
{
    programState = kStateMapEditor;
    CUnitType* unit = unitAt(0);
    *unit = CUnitType{};
    // The 3 ties this slot to replacementPools[0][3], the entry checked below, and the 250 is the
    // amount from which the new inventory and rate are worked out.
    unit->slots[0] = {3, 250, 250, 0};
    unit->column = 1;
    unit->row = 1;
    unit->parent = 0;
    unitStatusWord(unit) = kStatusDefending;
    // Asserted so that a faulty set-up fails here, where the cause is plain, and not further down
    // as a wrong rate.
    ASSERT_TRUE(isValidUnit(unit));
    struct Case {
        char mode;
        bool yes;
        int questions;
        bool opens;
    };
    // The play by e-mail row has "Yes" ready as its answer. Nothing changing there is thus due to
    // the guard and not to the answer, and the count of zero questions confirms it.
    for (const Case& c : {Case{'n', true, 1, true}, Case{'n', false, 1, false}, Case{'y', true, 0, false}}) {
        playMode = c.mode;
        // Written afresh in each round. The first round leaves a rate of 6 behind, which the later
        // rounds, expecting 0, would otherwise find.
        replacementPools[0][3] = ReplacementNode{0, 0, 0, 1999, 0};
        headlessHost().answerYes = c.yes;
        headlessHost().questions.clear();
        command(cmd::defaultReplacements2);
        EXPECT_EQ(static_cast<int>(headlessHost().questions.size()), c.questions) << c.mode << c.yes;
        const bool opened = dialogCount() == 1 && dialogStack().back()->dialogId() == 57;
        EXPECT_EQ(opened, c.opens) << c.mode << c.yes;
        if (c.opens) {
            // 2% of 250 is 5, and the remainder 50 always rounds up at 2%.
            EXPECT_EQ(replacementPools[0][3].inventory, 250);
            EXPECT_EQ(replacementPools[0][3].rate, 6);
        } else if (!c.opens) {
            EXPECT_EQ(replacementPools[0][3].rate, 0) << c.mode << c.yes;
        }
        closeAllDialogs();
    }
    headlessHost().answerYes = true;
    playMode = 'n';
    *unit = CUnitType{};
}

TEST_F(CommandRoutingTest, RuleAndForcePrompts_StartAtTheValue_AndKeepTheAnswerInBounds)
{
    struct Case {
        int id;
        const char* title;
        int minimum;
        int maximum;
        // A pointer lets one loop set and read values that live in three different globals. The
        // force rows point at index 1, which fits only while currentSide is 1.
        std::int32_t* variable;
    };
    currentSide = 1;
    const Case cases[] = {
        {cmd::attritionDivider, "ATTRITION DIVIDER", 1, 1000, &scenarioVariables.attritionDivider},
        {cmd::maxRoundsPerBattle, "MAX RDS PER BATTLE", 1, 99, &scenarioVariables.maxRoundsPerBattle},
        {cmd::roadCost, "ROAD COST", 1, 10, &scenarioVariables.roadCost},
        {cmd::newMudRulesScalar, "NEW MUD RULES SCALAR", 1, 10000, &scenarioVariables.newMudRulesScalar},
        {cmd::forceOverallProficiency, "FORCE PROFICIENCY", 1, 100, &forceNames[1].proficiency},
        // The prompt says 50%-150%; the bounds stay 14 to 455.
        {cmd::forceMovementBias, "FORCE MOVEMENT BIAS", 14, 455, &forceVariables.forceMoveBias[1]},
        {cmd::forceCommunication, "FORCE COMMUNICATION", 25, 100, &forceVariables.forceCommunication[1]},
        {cmd::forceZocCost, "FORCE ZONE OF CONTROL", 0, 1000, &forceVariables.ZOCCost[1]},
    };
    for (const Case& c : cases) {
        *c.variable = c.minimum + 1;
        numbers.clear();
        // Lies 500 above the upper bound, so it has to be held there: the attrition divider is
        // answered with 1500 and ends at 1000, the movement bias with 955 and ends at 455.
        numberAnswers = {c.maximum + 500};
        command(c.id);
        ASSERT_EQ(numbers.size(), 1u) << c.id;
        EXPECT_EQ(numbers[0].title, c.title);
        // The prompt must offer the value in force, which was set to one above the minimum, and
        // not the minimum or a fixed default.
        EXPECT_EQ(numbers[0].defaultValue, c.minimum + 1);
        EXPECT_EQ(numbers[0].minimum, c.minimum);
        EXPECT_EQ(numbers[0].maximum, c.maximum);
        EXPECT_EQ(*c.variable, c.maximum) << c.id;
        numbers.clear();
        // One below the lower bound: the road cost is answered with 0 and ends at 1, the zone of
        // control cost with -1 and ends at 0.
        numberAnswers = {c.minimum - 1};
        command(c.id);
        EXPECT_EQ(*c.variable, c.minimum) << c.id;
    }
    currentSide = 0;
    forceVariables.forceMoveBias[0] = 77;
    numberAnswers = {100};
    command(cmd::forceMovementBias);
    EXPECT_EQ(forceVariables.forceMoveBias[0], 100);
    // The loop's last answer for this bias was 13, held at 14. That it is still 14 shows that a
    // command given for side 0 leaves side 1 alone.
    EXPECT_EQ(forceVariables.forceMoveBias[1], 14);
}

TEST_F(CommandRoutingTest, WholeForceProficiency_AddsSubtractsAndSets_WithinOneToHundred)
{
    struct Case {
        int id;
        int amount;
        int expected[3];
    };
    // The units start at 5, 80 and 100. Adding 30 gives 35, 110 and 130, the last two held at 100.
    // Subtracting 30 gives -25, 50 and 70, the first held at 1. Setting ignores the start values.
    const Case cases[] = {
        {cmd::forceProficiencyAdd, 30, {35, 100, 100}},
        {cmd::forceProficiencySubtract, 30, {1, 50, 70}},
        {cmd::forceProficiencySet, 42, {42, 42, 42}},
    };
    DialogPrompts prompts(mainWindow);
    setPlayerPrompts(&prompts);
    programState = kStateForceEditor;
    for (const Case& c : cases) {
        const int start[3] = {5, 80, 100};
        for (int i = 0; i < 3; ++i)
            unitTable[i].proficiency = start[i];
        // The second force's units begin at index kUnitsPerForce, so this is its first unit and
        // the nearest one that a loop running too far would change.
        unitTable[kUnitsPerForce].proficiency = 50;  // the other force stays as it is
        // Answer 1 is "Yes" to the question, and only after it does the command ask for the number
        // scripted on the next line.
        choiceAnswers = {1};
        numberAnswers = {c.amount};
        numbers.clear();
        command(c.id);
        ASSERT_EQ(numbers.size(), 1u);
        // The bounds apply to the number typed in, also when it is an amount to add. The resulting
        // proficiency is held to the same range separately.
        EXPECT_EQ(numbers[0].minimum, 1);
        EXPECT_EQ(numbers[0].maximum, 100);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(unitTable[i].proficiency, c.expected[i]) << c.id << " unit " << i;
        EXPECT_EQ(unitTable[kUnitsPerForce].proficiency, 50);
    }
    // "No" to the question changes nothing and asks for no number.
    unitTable[0].proficiency = 5;
    choiceAnswers = {2};
    numbers.clear();
    command(cmd::forceProficiencyAdd);
    EXPECT_TRUE(numbers.empty());
    EXPECT_EQ(unitTable[0].proficiency, 5);
    // The unit table is a global, so the values are cleared for the tests that follow.
    unitTable[0].proficiency = unitTable[1].proficiency = unitTable[2].proficiency = 0;
    unitTable[kUnitsPerForce].proficiency = 0;
    setPlayerPrompts(nullptr);
}

TEST_F(CommandRoutingTest, FormationPaths_ToggleAndSwitchBetweenOneAndAll)
{
    programState = kStatePlay;
    mapView.formationLineMode = 0;
    command(cmd::formationPath);
    EXPECT_EQ(mapView.formationLineMode, 1);
    command(cmd::formationPath);
    EXPECT_EQ(mapView.formationLineMode, 0);
    // Mode 0 draws no paths, 1 those of one formation and 2 those of all. This turns mode 1 on
    // again, so the next command has to switch straight from 1 to 2 and not start from 0.
    command(cmd::formationPath);
    command(cmd::allFormationPaths);
    EXPECT_EQ(mapView.formationLineMode, 2);
    // Refused while the computer carries out the planned moves.
    computerPlayerActing = 1;
    // Sent again while the mode is already 2, so a mode that stays at 2 is the sign that the
    // command was refused.
    command(cmd::allFormationPaths);
    computerPlayerActing = 0;
    EXPECT_EQ(mapView.formationLineMode, 2);
    mapView.formationLineMode = 0;
}

TEST_F(CommandRoutingTest, PlanMovesTogglesPlanning_ExecuteMovesOutsidePlanningOnlyRedraws)
{
    programState = kStatePlay;
    // Sent first, while no planning is under way. It must leave the state as it is and not enter
    // or leave planning by itself.
    command(cmd::executeMoves);
    EXPECT_EQ(programState, kStatePlay);
    command(cmd::planMoves);
    EXPECT_EQ(programState, kStateMovePlanning);
    command(cmd::planMoves);
    EXPECT_EQ(programState, kStatePlay);
}

// A movement-path choice that is already in force touches nothing, not even the menu marks; a new
// one stores the value and marks it.
TEST_F(CommandRoutingTest, MovementPaths_TheChoiceInForceChangesNothing)
{
    programState = kStatePlay;
    // Asserted, as is the pointer below, because the rest of the test reads the marks of this menu
    // and has nothing to look at without it.
    ASSERT_TRUE(loadMenuByName(mainWindow, "GAME_MENU"));
    const auto menu = platform::windowMenu(mainWindow);
    ASSERT_NE(menu, nullptr);
    mapOptions.movementPaths = 1;
    // The mark is put on "floating" although the stored value 1 means "visible". The disagreement
    // is deliberate: if the command set the marks again for a choice already in force, the mark
    // would move and give it away.
    menu->checkRadioItem(cmd::movementPathsVisible, cmd::movementPathsFloating, cmd::movementPathsFloating);
    // The revision number catches what the marks alone could miss, such as a menu written to again
    // with the same contents.
    const std::uint64_t revision = menu->revision();
    command(cmd::movementPathsVisible);
    EXPECT_EQ(mapOptions.movementPaths, 1);
    EXPECT_EQ(menu->revision(), revision);
    EXPECT_TRUE(menu->isChecked(cmd::movementPathsFloating));

    command(cmd::movementPathsInvisible);
    EXPECT_EQ(mapOptions.movementPaths, 0);
    EXPECT_TRUE(menu->isChecked(cmd::movementPathsInvisible));
    EXPECT_FALSE(menu->isChecked(cmd::movementPathsFloating));
    mapOptions.movementPaths = 1;
}

TEST_F(CommandRoutingTest, SaveAs_InPlayByEmail_SavesAndClosesWithoutAskingAgain)
{
    for (const char mode : {'n', 'y'}) {
        playMode = mode;
        programState = kStatePlay;
        // Cleared in each round, so that finding it true afterwards can only be the work of this
        // save.
        skipLeavePrompt = false;
        const std::filesystem::path saved = folder.doc("Saves") / (mode == 'y' ? "turn.sal" : "game.sal");
        fileAnswers = {saved.string()};
        command(cmd::saveAs);
        EXPECT_TRUE(std::filesystem::exists(saved)) << mode;
        // By e-mail the save ends the turn: it posts the close message and sets skipLeavePrompt,
        // so that closing does not ask again. An ordinary save does neither, and the game goes on.
        EXPECT_EQ(pending(platform::WM_CLOSE), mode == 'y');
        EXPECT_EQ(skipLeavePrompt, mode == 'y');
        // Removes the close message posted in mode 'y', which would otherwise still be waiting for
        // whatever reads the queue next.
        platform::clearMessageQueue();
    }
}

TEST_F(CommandRoutingTest, EntryScreenSavedGame_Cancelled_ShowsTheEntryScreenAgain)
{
    programState = kStateEntryScreen;
    // An empty name is how the scripted file dialog reports that the player cancelled.
    fileAnswers = {""};
    command(cmd::openSavedGame);
    EXPECT_TRUE(pending(kMsgEntryScreen));
    EXPECT_EQ(programState, kStateEntryScreen);
}

TEST_F(CommandRoutingTest, WhileTheComputerMoves_GameChangingCommandsAreRefused)
{
    programState = kStatePlay;
    // This is a different flag from computerPlayerActing, which the formation path test uses. Each
    // of them refuses commands, so a change to one guard is not covered by the test of the other.
    computerPlayerRunning = 1;
    headlessHost().questions.clear();
    command(cmd::endTurn);
    command(cmd::endScenario);
    computerPlayerRunning = 0;
    EXPECT_TRUE(headlessHost().questions.empty());
    EXPECT_EQ(scenarioVariables.scenarioIsOver, 0);
}

// The commands that need the whole order of battle, the state they are given in and their refusal.
struct OrderOfBattleCommand {
    int id;
    int state;
    const char* refusal;
};
const OrderOfBattleCommand kOrderOfBattleCommands[] = {{cmd::events, kStateMapEditor, "Can't Set Events"},
                                                       {cmd::replacements, kStateMapEditor, "No Replacements"},
                                                       {cmd::deploymentEditor, kStateForceEditor, "Can't Deploy"}};

TEST_F(CommandRoutingTest, EventsReplacementsAndDeploymentNeedTheWholeOrderOfBattle)
{
    for (const bool complete : {false, true}) {
        for (const OrderOfBattleCommand& c : kOrderOfBattleCommands) {
            SCOPED_TRACE(c.id);
            // Force 1 has a formation with a unit; force 2's unit belongs to a formation only
            // when the order of battle is complete.
            zarvonne::test::ScenarioBuilder builder;
            builder.equipScenario();
            // Both forces get a formation even in the incomplete case, so the only thing missing
            // there is the second unit's place in one. The lack of a formation is a different
            // case, tested further down.
            builder.formation(0, 0, 0, 0, 0).formation(1, 0, 0, 0, 0);
            builder.inFormation(builder.addUnitOffMap(0), 0);
            CUnitType* second = builder.addUnitOffMap(1);
            if (complete)
                builder.inFormation(second, 0);
            programState = c.state;
            choices.clear();
            // Answers the refusal, which is itself a prompt and is recorded in choices with its
            // title.
            choiceAnswers = {1};
            command(c.id);
            if (!complete) {
                ASSERT_EQ(choices.size(), 1u);
                EXPECT_EQ(choices[0].title, c.refusal);
                // A unit outside every formation is no reason to open another scenario.
                EXPECT_TRUE(fileDialogs.empty());
                EXPECT_EQ(dialogCount(), 0);
                EXPECT_EQ(programState, c.state);
                continue;
            }
            EXPECT_TRUE(choices.empty());
            // (The event editor's dialog is not built yet.)
            if (c.id == cmd::replacements) {
                EXPECT_EQ(dialogCount(), 1);
            }
            if (c.id == cmd::deploymentEditor) {
                EXPECT_EQ(programState, kStateDeploymentEditor);
                // The state left behind is kept as well, so the program knows that the deployment
                // editor was entered from the force editor.
                EXPECT_EQ(previousProgramState, kStateForceEditor);
            }
            closeAllDialogs();
        }
    }
}

// A scenario whose second force has no formation yet: the commands offer the scenario chooser
// instead of refusing at once. A scenario chosen and loaded lets the command go on; none chosen
// gives the refusal.
TEST_F(CommandRoutingTest, OrderOfBattleWithoutFormations_OffersAScenario)
{
    const std::filesystem::path whole = folder.doc("Scenarios") / "Whole.sce";
    std::filesystem::create_directories(whole.parent_path());
    {
        zarvonne::test::ScenarioBuilder builder;
        builder.equipScenario();
        builder.formation(0, 0, 0, 0, 0).formation(1, 0, 0, 0, 0);
        builder.inFormation(builder.addUnitOffMap(0), 0).inFormation(builder.addUnitOffMap(1), 0);
        // The complete scenario is saved in a block of its own, so its builder is gone before the
        // loop builds the incomplete ones. The file is then the only place where the whole order
        // of battle still exists.
        ASSERT_TRUE(writeGameFile(kFileScenario, whole));
    }
    for (const bool chosen : {false, true}) {
        for (const OrderOfBattleCommand& c : kOrderOfBattleCommands) {
            SCOPED_TRACE(std::to_string(c.id) + (chosen ? " chosen" : " cancelled"));
            zarvonne::test::ScenarioBuilder builder;
            builder.equipScenario();
            // Only force 0 gets a formation and a unit. Force 1 has none at all, and that is what
            // brings up the chooser instead of an immediate refusal.
            builder.formation(0, 0, 0, 0, 0).inFormation(builder.addUnitOffMap(0), 0);
            gameChangedMark = false;
            programState = c.state;
            choices.clear();
            fileDialogs.clear();
            choiceAnswers = {1};
            // The empty name stands for a cancelled chooser. The full path makes the command load
            // the file written above and then carry on.
            fileAnswers = {chosen ? whole.string() : std::string()};
            command(c.id);
            ASSERT_EQ(fileDialogs.size(), 1u) << "the scenario chooser is offered once";
            if (!chosen) {
                ASSERT_EQ(choices.size(), 1u);
                EXPECT_EQ(choices[0].title, c.refusal);
                EXPECT_EQ(dialogCount(), 0);
                EXPECT_EQ(programState, c.state);
                continue;
            }
            // The message reads choices[0] only when the check fails, and then the list has an
            // element, so an empty list is never indexed.
            EXPECT_TRUE(choices.empty()) << choices[0].title;
            // The builder left the order of battle incomplete, so it can be complete here only
            // because the file was loaded.
            EXPECT_TRUE(orderOfBattleIsComplete()) << "the chosen scenario is loaded";
            if (c.id == cmd::replacements) {
                EXPECT_EQ(dialogCount(), 1);
            }
            if (c.id == cmd::deploymentEditor) {
                EXPECT_EQ(programState, kStateDeploymentEditor);
            }
            closeAllDialogs();
        }
    }
}

TEST_F(CommandRoutingTest, MapPicture_AsksForAFile_ButNotInPlayByEmail_WhereF3StillDoes)
{
    programState = kStatePlay;
    command(cmd::mapImage);
    ASSERT_EQ(fileDialogs.size(), 1u);
    playMode = 'y';
    command(cmd::mapImage);
    // The list is not cleared between the steps, so its size is a running count: 1 after the first
    // command, still 1 after the refused one, and 2 after the key.
    EXPECT_EQ(fileDialogs.size(), 1u);
    // The key arrives as WM_KEYDOWN and not as a command number, so the guard on the menu command
    // does not stop it.
    send(platform::WM_KEYDOWN, platform::VK_F3);
    EXPECT_EQ(fileDialogs.size(), 2u);
}

TEST_F(CommandRoutingTest, MapPicture_WritesTheChosenFile)
{
    programState = kStatePlay;
    const std::filesystem::path path = folder.doc("Saves") / "picture.jpg";
    fileAnswers = {path.string()};
    command(cmd::mapImage);
    EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(CommandRoutingTest, MicroviewIcons_MarkTheChosenForceRed_OnlyBesideTheClassicPanels)
{
    struct Case {
        char mode;
        int frameworkPanels;
        int answer;
        int first, second;  // the icon colours after the command
    };
    // The answer names the force to be marked: 2 gives the second force colour 4 and the first 0,
    // and 1 does the reverse. Both entries are written each time, so the two forces never share a
    // colour.
    const Case cases[] = {
        {'n', 0, 2, 0, 4},
        {'n', 0, 1, 4, 0},
        {'y', 0, 2, -1, -1},  // refused in play by e-mail
        {'n', 1, 2, -1, -1},  // the framework panels have no classic mini-map
    };
    programState = kStatePlay;
    const int savedPanels = screenLayout.frameworkPanelsOn;
    for (const Case& c : cases) {
        // The value -1 is neither of the two colours, so a refused command can be told from one
        // that wrote 0.
        forceVariables.microUnitIcon[0] = forceVariables.microUnitIcon[1] = -1;
        playMode = c.mode;
        screenLayout.frameworkPanelsOn = c.frameworkPanels;
        scriptedPrompts().answers = {c.answer};
        scriptedPrompts().asked.clear();
        command(cmd::microviewIcons);
        EXPECT_EQ(forceVariables.microUnitIcon[0], c.first) << c.mode << c.frameworkPanels << c.answer;
        EXPECT_EQ(forceVariables.microUnitIcon[1], c.second) << c.mode << c.frameworkPanels << c.answer;
    }
    screenLayout.frameworkPanelsOn = savedPanels;
    // In the refused rows nobody asks for the scripted answer, so one may be left over and would
    // be given to the next prompt of another test.
    scriptedPrompts().answers.clear();
    scriptedPrompts().asked.clear();
}

TEST_F(CommandRoutingTest, MapMoviesAndWorkshop_ReportToThePlayer)
{
    programState = kStatePlay;
    headlessHost().alerts.clear();
    // Plants a first frame that has the right name but is no picture, so the movie command finds a
    // file it cannot use.
    std::ofstream(mapMovieBaseName('m') + "000.jpg") << "not a picture";
    command(cmd::mapMovie);
    ASSERT_EQ(headlessHost().alerts.size(), 1u);
    EXPECT_EQ(headlessHost().alerts[0].title, "MAP MOVIE");
    // The pointer has to be visible again once the command is over, also when it ends with a
    // message and no movie.
    EXPECT_TRUE(cursorShown);
    command(cmd::exportToSteam);
    // The alerts are not cleared in between, so the count of two means that the export added
    // exactly one of its own.
    ASSERT_EQ(headlessHost().alerts.size(), 2u);
    EXPECT_EQ(headlessHost().alerts[1].text, kWorkshopNotAvailable);
    headlessHost().alerts.clear();
}

TEST_F(CommandRoutingTest, SoundCommands_StoreTheirModes)
{
    struct Case {
        int id;
        int background;
        int effects;
    };
    // The rows build on one another, since each command changes one mode and leaves the other.
    // After noBackgroundSound the background stays at 4 while the last two rows move the effects
    // to 4 and back to 3, so the order matters.
    const Case cases[] = {
        {cmd::musicOnly, 0, 3},         {cmd::battleSoundsOnly, 1, 3}, {cmd::musicAndBattleSounds, 2, 3},
        {cmd::noBackgroundSound, 4, 3}, {cmd::soundEffectsOff, 4, 4}, {cmd::soundEffectsOn, 4, 3},
    };
    programState = kStatePlay;
    playMode = 'y';  // none of them is refused in play by e-mail
    shellPreferences.backgroundSoundMode = 4;
    shellPreferences.soundEffectsMode = 3;
    for (const Case& c : cases) {
        command(c.id);
        EXPECT_EQ(shellPreferences.backgroundSoundMode, c.background) << c.id;
        EXPECT_EQ(shellPreferences.soundEffectsMode, c.effects) << c.id;
    }
}

// Calls the arithmetic directly, without prompts or units. Adding 30 to 80 gives 110, held at 100,
// and taking 30 from 5 gives -25, held at 1. Setting returns the amount whatever the old value
// was, as with 0 and 7.
TEST(ChangedProficiency, HoldsAddAndSubtractWithinBounds)
{
    EXPECT_EQ(changedProficiency(5, ModifyOperation::Add, 30), 35);
    EXPECT_EQ(changedProficiency(80, ModifyOperation::Add, 30), 100);
    EXPECT_EQ(changedProficiency(5, ModifyOperation::Subtract, 30), 1);
    EXPECT_EQ(changedProficiency(0, ModifyOperation::Set, 7), 7);
}

}  // namespace
