// The formation dialog through the window: the rows of its unit list (eliminated and divided units
// kept), the row clicks, the orders, emphasis, activation and support scope captions, the computer
// move button, stepping to other formations, the list buttons, the editors' figures and name, and
// what reaches its picture.
#include "dialogs/units/formation_dialog.h"

#include "list_dialog_fixture.h"

#include "dialogs/units/all_units_dialog.h"
#include "dialogs/units/formation_dialog_actions.h"
#include "dialogs/units/formation_list.h"
#include "engine/opponent_hooks.h"
#include "engine/turn_state.h"
#include "engine/unit_selection.h"
#include "model/figures_fixture.h"
#include "model/formation_figures.h"
#include "model/scenario_state.h"
#include "base/text_conversion.h"
#include "model/unit_texts.h"
#include "model/unit_status_text.h"
#include "graphics/placeholder_sheets.h"
#include "graphics/standard_bitmaps.h"
#include "platform/surface.h"
#include "platform/virtual_keys.h"

#include <gtest/gtest.h>

#include <limits>

namespace zarvonne::test {
namespace {

// Side 0 gets two formations: Alpha and Bravo in formation 0 with Attack orders, and Other alone
// in formation 1 with Defend orders. Tests that need a lone formation only have to remove Other.
class FormationDialogTest : public ListDialogTest {
protected:
    void SetUp() override
    {
        ListDialogTest::SetUp();
        nameFormation(0, 0, "1st Div");
        nameFormation(0, 1, "2nd Div");
        alpha = named(builder->addUnit(0, 4, 4), "Alpha");
        bravo = named(builder->addUnit(0, 6, 4), "Bravo");
        builder->inFormation(alpha, 0).inFormation(bravo, 0);
        other = named(builder->addUnit(0, 20, 20), "Other");
        builder->inFormation(other, 1);
        f(0)->orders = kOrdersAttack;
        f(1)->orders = kOrdersDefend;
    }
    // Returns the unit it was given, so that naming can wrap the call that adds it. The template
    // of the same name further down is unrelated and looks up components.
    static CUnitType* named(CUnitType* unit, const char* name)
    {
        setUnitName(unit, name);
        return unit;
    }
    // Shorthand for formations of side 0; those of side 1 are fetched with formationAt directly.
    static FormationRecord* f(int index) { return formationAt(0, index); }

    // Opens without a pointer target, so a target found later in a test was set by the dialog code
    // that reopened it.
    static FormationDialogNew* open(FormationRecord* formation)
    {
        pushDialog(std::make_shared<FormationDialogNew>(formation, false, kNoPointerTarget));
        return top();
    }
    // Null both when no dialog is open and when the top one is of another kind. Tests use it to
    // see that the formation dialog is gone, whatever has replaced it.
    static FormationDialogNew* top()
    {
        return dialogStack().empty() ? nullptr : dynamic_cast<FormationDialogNew*>(dialogStack().back().get());
    }
    // Gives the first component of type T with this name, or null. The null check comes first
    // because building a std::string from a null pointer is undefined.
    template <typename T>
    static T* named(const char* name)
    {
        for (T* c : allInTopDialog<T>())
            if (c->name != nullptr && std::string(c->name) == name)
                return c;
        return nullptr;
    }
    // Null when the orders are shown as plain texts instead of a button, which several tests check
    // for.
    static WideTextButtonComponent* ordersButton() { return named<WideTextButtonComponent>("OrdersButton"); }
    // Types the answer of the prompt the next click opens.
    void answerPrompt(const std::string& typed)
    {
        // The text is captured by value because the step runs only once the prompt is open. Twenty
        // backspaces clear the old content, enough for a formation name of 16 bytes.
        script.add([typed] {
            for (int i = 0; i < 20; ++i)
                ScriptedSteps::pressKey(platform::VK_BACK);
            type(typed);
            ScriptedSteps::pressKey(platform::VK_RETURN);
        });
    }

    CUnitType* alpha = nullptr;
    CUnitType* bravo = nullptr;
    CUnitType* other = nullptr;
};

TEST_F(FormationDialogTest, RowsKeepEliminatedAndDividedUnits_SkipSlotsOutsideTheTable)
{
    CUnitType* lost = named(builder->addUnit(0, 5, 5), "Lost");
    CUnitType* split = named(builder->addUnit(0, 5, 5), "Split");
    CUnitType* part1 = named(builder->addUnit(0, 5, 5), "Split/1");
    CUnitType* part2 = named(builder->addUnit(0, 5, 5), "Split/2");
    CUnitType* cadre = named(builder->addUnit(0, 5, 5, 10, 0), "Cadre");
    for (CUnitType* u : {lost, split, part1, part2, cadre})
        builder->inFormation(u, 0);
    // Without equipment, Lost and Split can owe their rows only to the eliminated and divided
    // statuses set next.
    for (CUnitType* u : {lost, split})
        for (EquipmentSlot& s : u->slots)
            s.number = 0;
    replaceUnitStatus(lost, kStatusEliminated);
    replaceUnitStatus(split, kStatusDivided);
    // Cadre has a maximum of 0 in every slot and neither of those statuses, so it gets no row.
    for (EquipmentSlot& s : cadre->slots)
        s.max = 0;
    // The parts refer to their parent by its index in the unit table, and that link is how the
    // status text finds them.
    part1->parent = part2->parent = getUnitIndex(split);
    // Slots a damaged file may hold: past the table, negative, the empty mark.
    f(0)->units[20] = kUnitCount + 5;
    // Slots 20 to 22 lie beyond the seven units placed above, so the list has to pass over bad
    // numbers without losing a good row.
    f(0)->units[21] = -3;
    f(0)->units[22] = kNoUnit;

    open(f(0));
    // A reference into the open dialog, valid only while that dialog stays on the stack.
    FormationUnitStackPanel& list = *top()->unitList;
    EXPECT_EQ(list.rowCount(), 6) << "Alpha, Bravo, Lost, Split and its two parts; not the cadre";
    EXPECT_EQ(firstCells(list, false), (std::vector<std::string>{"Alpha", "Bravo", "Lost", "Split", "Split/1", "Split/2"}));
    const std::vector<std::string> shown = texts();
    EXPECT_NE(std::find(shown.begin(), shown.end(), getUnitStatusText(lost)), shown.end());
    // The status of a divided unit lists its parts by name, separated by commas.
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Divided-Split/1,Split/2"), shown.end());

    // A long list of parts is cut at 49 bytes, never inside a character.
    part1->name[0] = '\0';
    // Eight two-byte letters make 16 bytes. With the prefix "Divided-", two more names of 16 bytes
    // and two commas, the full text would need 8 + 16 + 1 + 16 + 1 + 16 = 58 bytes, which is over
    // the cut.
    setUnitName(part1, "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9");
    setUnitName(part2, "Zweite Abteilung");
    CUnitType* part3 = named(builder->addUnit(0, 5, 5), "Dritte Abteilung");
    part3->parent = getUnitIndex(split);
    const std::string cut = dividedUnitText(split);
    // The 3 allows for the dots that are added after the cut.
    EXPECT_LE(cut.size(), kDividedTextCut + 3);
    EXPECT_EQ(cut.substr(cut.size() - 3), "...");
    EXPECT_TRUE(isValidUtf8(cut));
}

TEST_F(FormationDialogTest, NameClicks_LeftSelectsAndCloses_RightLeavesForTheUnitDialog)
{
    open(f(0));
    leftClick(*buttonCaptioned("Bravo"));
    EXPECT_EQ(selectedUnit, bravo);
    // Here the dialog has closed; after the right click below, top() is null because a different
    // kind of dialog is on top.
    EXPECT_EQ(top(), nullptr) << "the map shows the unit";

    open(f(0));
    rightClick(*buttonCaptioned("Alpha"));
    EXPECT_EQ(selectedUnit, alpha);
    EXPECT_EQ(top(), nullptr) << "the unit dialog takes the formation dialog's place";
}

TEST_F(FormationDialogTest, DeploymentCell_ButtonOnTheMap_TextOffIt_InactiveInReplay)
{
    CUnitType* waiting = named(builder->addUnitOffMap(0), "Waiting");
    builder->inFormation(waiting, 0);
    // Finds the button with the unit's name and takes the second child of its row, which is the
    // status cell. The size check keeps children[1] valid and passes over a button that stands
    // alone.
    auto statusCellOf = [](const std::string& unitName) -> const BaseComponent* {
        for (WideTextButtonComponent* b : allInTopDialog<WideTextButtonComponent>())
            if (b->caption == unitName && b->parent != nullptr && b->parent->children.size() > 1)
                return b->parent->children[1].get();
        return nullptr;
    };
    struct Case {
        int state;
        const char* unit;
        const char* cellType;
        bool enabled;
    };
    // On the map the cell is a button, off it a plain stack. Replay keeps the button but disables
    // it.
    const Case cases[] = {
        {kStatePlay, "Alpha", "WideTextButton", true},
        {kStatePlay, "Waiting", "StaticStack", true},
        {kStateDeploymentEditor, "Alpha", "WideTextButton", true},
        {kStateReplay, "Alpha", "WideTextButton", false},
    };
    for (const Case& c : cases) {
        // Set before opening, because the cells are chosen when the dialog is built.
        programState = c.state;
        closeAllDialogs();
        open(f(0));
        const BaseComponent* cell = statusCellOf(c.unit);
        ASSERT_NE(cell, nullptr) << c.state << " " << c.unit;
        EXPECT_EQ(std::string(cell->typeName()), c.cellType) << c.state << " " << c.unit;
        EXPECT_EQ(cell->enabled, c.enabled) << c.state << " " << c.unit;
    }
}

TEST_F(FormationDialogTest, DeploymentButton_AttackOrderFallsBackToMobile)
{
    // The button is found by the text of the current status, so the status has to be in place
    // before the dialog opens.
    replaceUnitStatus(alpha, kStatusAttack);
    open(f(0));
    auto* button = buttonCaptioned(getUnitStatusText(alpha));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->toolTipText, "Click here to set unit deployment or mission.");
    leftClick(*button);
    EXPECT_EQ(unitStatus(alpha), kStatusMobile);
    // The same button is read after the click, so the caption must have changed in place without
    // the dialog being rebuilt.
    EXPECT_EQ(button->caption, getUnitStatusText(alpha));
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(button->toolTipStatus.rfind("Current deployment or mission: ", 0), 0u);
}

TEST_F(FormationDialogTest, Orders_ManualInPlayAndBack_HoldKept_EditorCycle)
{
    open(f(0));
    rightClick(*ordersButton());
    // The low 16 bits hold the current orders and the high 16 bits the orders that Manual will
    // give back.
    EXPECT_EQ(f(0)->orders, kOrdersManual | (kOrdersAttack << 16)) << "right: Manual, Attack kept";
    EXPECT_EQ(ordersButton()->caption, "Manual");
    rightClick(*ordersButton());
    // The whole word is compared, so the high half must be empty again once the old orders are
    // restored.
    EXPECT_EQ(f(0)->orders, static_cast<std::uint32_t>(kOrdersAttack)) << "in play either button ends Manual";
    leftClick(*ordersButton());
    // Without Manual, a left click moves on through play's cycle, here from Attack to Secure.
    EXPECT_EQ(formationOrders(f(0)), kOrdersSecure);
    EXPECT_EQ(ordersButton()->caption, "Secure");

    // Manual over Hold in play: the click gives Hold back, which shows as plain texts.
    f(0)->orders = kOrdersManual | (kOrdersHold << 16);
    closeAllDialogs();
    open(f(0));
    leftClick(*ordersButton());
    EXPECT_EQ(formationOrders(f(0)), kOrdersHold);
    // Hold has no orders button in play, so its name and the activation turn appear among the
    // texts instead.
    EXPECT_EQ(ordersButton(), nullptr);
    const std::vector<std::string> shown = texts();
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Hold"), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Activate 1"), shown.end());
    // With no button left to click, the handler is called directly to show that it ignores Hold as
    // well.
    clickFormationOrders(f(0), 0);
    EXPECT_EQ(formationOrders(f(0)), kOrdersHold) << "the play cycle leaves Hold alone";

    // The editors step through every code; a code from a file past the table starts again.
    programState = kStateMapEditor;
    f(0)->orders = 500;
    closeAllDialogs();
    open(f(0));
    // A code without a name gives an empty caption, and the click then leads to Defend.
    EXPECT_EQ(ordersButton()->caption, "");
    leftClick(*ordersButton());
    EXPECT_EQ(formationOrders(f(0)), kOrdersDefend);
}

TEST_F(FormationDialogTest, EmphasisCyclesBackInThreeClicks_FromAnyStoredValue)
{
    f(0)->emphasis = 0;
    open(f(0));
    auto* button = named<WideTextButtonComponent>("EmphasisButton");
    ASSERT_NE(button, nullptr);
    std::vector<std::string> captions;
    for (int i = 0; i < 3; ++i) {
        leftClick(*button);
        captions.push_back(button->caption);
    }
    // The caption is read after each click, so the list begins with value 1 and ends with value 0,
    // Minimize Losses.
    EXPECT_EQ(captions, (std::vector<std::string>{"Limit Losses", "Ignore Losses", "Minimize Losses"}));
    EXPECT_EQ(f(0)->emphasis, 0);
    f(0)->emphasis = 40;
    // The value was changed behind the open dialog; the click works from the record, and 40 goes
    // to 0 rather than to 41.
    leftClick(*button);
    EXPECT_EQ(f(0)->emphasis, 0);
}

TEST_F(FormationDialogTest, EditorActivationTakes1500_StoredOneLess_SupportScopeCycles)
{
    programState = kStateMapEditor;
    f(0)->orders = kOrdersStatic;
    f(0)->untilTurn = 4;
    open(f(0));
    // Turns are typed and shown counting from one but stored counting from zero: 1500 is stored as
    // 1499. The entry 9999 is held to 1999 and stored as 1998.
    for (const auto& [typed, stored] : std::vector<std::pair<std::string, int>>{{"1500", 1499}, {"9999", 1998}}) {
        answerPrompt(typed);
        leftClick(*named<WideTextButtonComponent>("ActivationButton"));
        EXPECT_EQ(f(0)->untilTurn, stored) << typed;
        EXPECT_EQ(named<WideTextButtonComponent>("ActivationButton")->caption, "Activate " + std::to_string(stored + 1));
    }

    // A turn from a damaged file at the top of the range shows as it is.
    f(0)->untilTurn = std::numeric_limits<int>::max();
    f(0)->state = 3;
    closeAllDialogs();
    open(f(0));
    // Adding one to the largest int would overflow, so the caption has to show the stored number
    // unchanged.
    EXPECT_EQ(named<WideTextButtonComponent>("ActivationButton")->caption, "Activate 2147483647");
    programState = kStatePlay;
    closeAllDialogs();
    open(f(0));
    const std::vector<std::string> shown = texts();
    // In play the turn also appears inside a sentence, so the number is searched for together with
    // its full stop.
    EXPECT_NE(std::find_if(shown.begin(), shown.end(),
                           [](const std::string& t) { return t.find("2147483647.") != std::string::npos; }),
              shown.end());
    programState = kStateMapEditor;
    closeAllDialogs();
    open(f(0));

    f(0)->supportScope = 0;
    std::vector<int> scopes;
    for (int i = 0; i < 4; ++i) {
        // The button is found by the present scope's text, which each click changes. The scopes go
        // 1, 2, 3 and back to 0.
        leftClick(*buttonCaptioned(formationSupportScopeText(f(0))));
        scopes.push_back(f(0)->supportScope);
    }
    EXPECT_EQ(scopes, (std::vector<int>{1, 2, 3, 0}));
    f(0)->supportScope = -7;
    closeAllDialogs();
    open(f(0));
    // An unknown scope has an empty name, so the button is looked up by an empty caption; clicking
    // it restarts the cycle at 0.
    auto* scope = buttonCaptioned("");
    ASSERT_NE(scope, nullptr) << "a scope from a file past the table shows no name";
    leftClick(*scope);
    EXPECT_EQ(f(0)->supportScope, 0);
}

TEST_F(FormationDialogTest, MoveButton_OnlyMovePlanningMovesThisFormation_UnderTheTakeover)
{
    // Computer moves are noted in computerRuns, so the test can tell whether a click started one
    // and for which formation.
    recordComputerRuns();
    // Outside move planning the button reads as switched off: no click kind moves anything.
    for (const int state : {kStatePlay, kStateReplay}) {
        programState = state;
        for (const int button : {0, 1}) {
            closeAllDialogs();
            open(f(1));
            const FormationDialogNew* first = top();
            const StandardLargeButtonComponent* move = picture(kFormationMovePicture);
            ASSERT_NE(move, nullptr);
            // The action is called directly with each button number, and its false result is part
            // of what is checked.
            EXPECT_FALSE(move->clickAction(button, nullptr)) << state << " " << button;
            EXPECT_TRUE(computerRuns.empty()) << state << " " << button;
            EXPECT_EQ(executeMovesUsed, 0);
            // Comparing addresses is enough here, since the first dialog was never closed.
            EXPECT_EQ(top(), first) << "the dialog stays";
        }
    }

    programState = kStateMovePlanning;
    for (const int button : {0, 1}) {
        // Emptied for each button, so that exactly one run must be recorded in each round.
        computerRuns.clear();
        takeoverDuringRuns.clear();
        closeAllDialogs();
        open(f(1));
        // Held weakly: a reopened dialog may well land at the old one's address.
        const std::weak_ptr<BaseDialog> first = dialogStack().back();
        EXPECT_TRUE(picture(kFormationMovePlanningPicture)->clickAction(button, nullptr));
        // One run and no more, carrying the index of the formation shown, which is 1 for f(1).
        EXPECT_EQ(computerRuns, (std::vector<std::pair<bool, int>>{{true, 1}})) << button;
        // The run acts for the human side only under the takeover; both flags are down after it
        // and the phase end knows the computer moved.
        EXPECT_EQ(takeoverDuringRuns, std::vector<int>{1}) << button;
        EXPECT_EQ(computerTakeover, 0);
        EXPECT_EQ(computerMoving, 0);
        EXPECT_EQ(executeMovesUsed, 1);
        // Reset by hand, so the second round has to set it again by itself.
        executeMovesUsed = 0;
        ASSERT_NE(top(), nullptr);
        EXPECT_TRUE(first.expired()) << "the dialog is built afresh";
        EXPECT_EQ(top()->formation, f(1));
        // The pointer goes to the ordinary move picture, although the button clicked was the
        // planning one.
        EXPECT_EQ(top()->pointerTargetId, kFormationMovePicture);
        EXPECT_EQ(dialogCount(), 1);
    }

    // Orders the computer leaves alone hide the button.
    for (int orders : {kOrdersHold, kOrdersManual}) {
        f(1)->orders = static_cast<std::uint32_t>(orders);
        closeAllDialogs();
        open(f(1));
        // The button is still among the components and merely invisible, so picture() finds it.
        EXPECT_FALSE(picture(kFormationMovePlanningPicture)->visible) << orders;
    }
}

TEST_F(FormationDialogTest, ReserveInPlayIsPlainText_SimplifiedRulesShowOnlyTheStatus)
{
    // Reads the texts of the top dialog at every call, so it follows each reopened dialog.
    const auto hasText = [](const std::string& wanted) {
        const std::vector<std::string> shown = texts();
        return std::find(shown.begin(), shown.end(), wanted) != shown.end();
    };
    const auto hasTextStarting = [](const std::string& start) {
        for (const std::string& t : texts())
            if (t.rfind(start, 0) == 0)
                return true;
        return false;
    };
    struct Case {
        int state;
        std::uint32_t orders;
        bool simplified;
        bool ordersButton;  // else the activation and the orders name as plain texts
        bool moveShown;
        bool supportAndFigures;
    };
    // Wait takes away the orders button and the move button in play and planning, while the map
    // editor keeps the orders button. Simplified rules remove the support scope and the figures
    // but leave orders and moves alone, as the fourth case shows.
    const Case cases[] = {
        {kStatePlay, kOrdersWait, false, false, false, true},
        {kStateMovePlanning, kOrdersWait, false, false, false, true},
        {kStateMovePlanning, kOrdersAttack, false, true, true, true},
        {kStateMovePlanning, kOrdersAttack, true, true, true, false},
        {kStateMapEditor, kOrdersWait, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.state) + " orders " + std::to_string(c.orders) + (c.simplified ? " simplified" : ""));
        programState = c.state;
        advancedRulesOff = c.simplified ? 1 : 0;
        f(1)->orders = c.orders;
        // Stored turn 4 is shown as "Activate 5".
        f(1)->untilTurn = 4;
        closeAllDialogs();
        open(f(1));
        EXPECT_EQ(ordersButton() != nullptr, c.ordersButton);
        if (!c.ordersButton) {
            EXPECT_TRUE(hasText("Activate 5"));
            EXPECT_TRUE(hasText("Wait"));
        }
        // The move button has a picture of its own during move planning, so the one to look for
        // depends on the state.
        const int movePicture = c.state == kStateMovePlanning ? kFormationMovePlanningPicture : kFormationMovePicture;
        ASSERT_NE(picture(movePicture), nullptr);
        EXPECT_EQ(picture(movePicture)->visible, c.moveShown);
        // Checked without a condition: the status line stays in every state and under both sets of
        // rules.
        EXPECT_TRUE(hasText(formationStatusText(f(1))));
        EXPECT_EQ(hasText("Support Scope : "), c.supportAndFigures);
        EXPECT_EQ(hasTextStarting("Characteristics"), c.supportAndFigures);
    }
    // A global switch, put back so that later tests run with the full rules.
    advancedRulesOff = 0;
}

TEST_F(FormationDialogTest, FieldsOfADamagedFile_ShownWithoutHarm_ClicksStayInTheirCycles)
{
    // Orders past the table with garbage in the previous-orders half, emphasis and support scope
    // out of range, a turn far below the first, an unterminated name cut inside a character, and
    // a force flag past the flag table.
    FormationRecord* damaged = f(1);
    // The low half, 0x63 or 99, is the current code, and 0xBEEF sits where the previous orders
    // belong.
    damaged->orders = 0xBEEF0063u;
    damaged->emphasis = 7;
    damaged->supportScope = -3;
    damaged->untilTurn = -5000;
    std::memset(damaged->name, 'x', sizeof damaged->name);
    // C3 A9 is a complete two-byte letter, while E2 starts a three-byte one that never gets its
    // remaining bytes. Text taken from this name must therefore stop before the E2 to be valid
    // UTF-8.
    damaged->name[14] = '\xC3';
    damaged->name[15] = '\xA9';
    damaged->name[16] = '\xE2';
    forceNames[0].flag = 250;
    for (const int state : {kStatePlay, kStateMovePlanning, kStateMapEditor, kStateReplay}) {
        SCOPED_TRACE(state);
        programState = state;
        closeAllDialogs();
        open(damaged);
        ASSERT_NE(top(), nullptr);
        // Runs the refresh with the damaged fields as well, since building the dialog alone would
        // not exercise it.
        dialogStack().back()->RefreshDialog();
        for (WideTextButtonComponent* b : allInTopDialog<WideTextButtonComponent>())
            EXPECT_TRUE(isValidUtf8(b->caption)) << b->caption;
        for (const std::string& t : texts())
            EXPECT_TRUE(isValidUtf8(t)) << t;
        // Some states show no orders button, so the click is made only where there is one.
        if (WideTextButtonComponent* orders = ordersButton()) {
            leftClick(*orders);
            ASSERT_NE(ordersButton(), nullptr);
            // The editors' cycle starts again at Defend; play's cycle leaves a code it does not hold.
            EXPECT_EQ(formationOrders(damaged), state == kStateMapEditor ? kOrdersDefend : 0x63);
        }
        if (WideTextButtonComponent* emphasis = named<WideTextButtonComponent>("EmphasisButton")) {
            leftClick(*emphasis);
            EXPECT_EQ(damaged->emphasis, 0) << "the cycle starts again";
        }
        // The clicks above replace some of the bad values with good ones, so they are put back for
        // the next state.
        damaged->orders = 0xBEEF0063u;
        damaged->emphasis = 7;
    }
    closeAllDialogs();
    forceNames[0].flag = 0;
}

TEST_F(FormationDialogTest, PreviousAndNextReopenOnTheirButtons_AbsentWithOneFormation)
{
    selectUnit(alpha, false, true);
    open(f(0));
    struct Step {
        int picture;
        FormationRecord* reached;
    };
    // The second step starts from the dialog that the first one opened: Next leads to formation 1,
    // then Previous returns to formation 0.
    for (const Step& s : {Step{kNextFormationPicture, f(1)}, Step{kPreviousFormationPicture, f(0)}}) {
        ASSERT_NE(picture(s.picture), nullptr);
        leftClick(*picture(s.picture));
        ASSERT_NE(top(), nullptr);
        EXPECT_EQ(top()->formation, s.reached);
        // The pointer target is the button just used, so the same step can be repeated without
        // moving the pointer.
        EXPECT_EQ(top()->pointerTargetId, s.picture);
        EXPECT_EQ(selectedFormation, s.reached);
        // The new dialog replaces the old one; steps must not pile up on the stack.
        EXPECT_EQ(dialogCount(), 1);
    }
    // Other was the only unit of formation 1, so once it leaves the map there is no second
    // formation to step to.
    takeUnitOffMap(other);
    closeAllDialogs();
    open(f(0));
    // The buttons are not created at all here, unlike the move button, which is only hidden.
    EXPECT_EQ(picture(kNextFormationPicture), nullptr);
    EXPECT_EQ(picture(kPreviousFormationPicture), nullptr);
}

TEST_F(FormationDialogTest, ListButtonsReplaceTheDialog_ExitKeys)
{
    open(f(0));
    leftClick(*picture(kForceListPicture));
    // The cast checks which kind of dialog is now on top; the count after it shows that the
    // formation dialog was replaced and not covered.
    EXPECT_NE(dynamic_cast<CAllUnitsDialogNew*>(dialogStack().back().get()), nullptr);
    EXPECT_EQ(dialogCount(), 1);
    closeAllDialogs();
    open(f(0));
    leftClick(*picture(kFormationListPicture));
    auto* list = dynamic_cast<AllFormations*>(dialogStack().back().get());
    ASSERT_NE(list, nullptr);
    // The list opens at the formation the player came from.
    EXPECT_EQ(list->firstFormation, f(0));
    EXPECT_EQ(dialogCount(), 1);
    closeAllDialogs();
    for (int k : {platform::VK_ESCAPE, platform::VK_RETURN, int{'F'}}) {
        // Each key closes the dialog, so every round needs a new one.
        open(f(0));
        key(k);
        EXPECT_EQ(dialogCount(), 0) << k;
    }
}

TEST_F(FormationDialogTest, EditorFigures_SupplyReachesTheHeadquarters_NameStaysWholeUtf8)
{
    installFixtureEquipment();
    CUnitType* hq = named(builder->addUnit(0, 4, 5, 0), "HQ");
    hq->size = 9;
    // The support weapon goes into the second slot, which is the one read after the supply entry.
    ScenarioBuilder::giveSlots(hq, {{kRifle, 5}, {kSupport, 1}});
    builder->inFormation(hq, 0);
    programState = kStateMapEditor;
    selectUnit(alpha, false, true);
    open(f(0));
    ASSERT_NE(picture(kFormationProficiencyPicture), nullptr);
    answerPrompt("55");
    leftClick(*picture(kFormationProficiencyPicture));
    EXPECT_EQ(f(0)->proficiency, 55);
    answerPrompt("80");
    // The entry changes more than the formation's own figure: the headquarters' support slot is
    // resized along with it, from 1 to 336.
    leftClick(*picture(kFormationSupplyPicture));
    EXPECT_EQ(f(0)->supply, 80);
    EXPECT_EQ(hq->slots[1].number, 336) << "the headquarters' support sized for 80";
    const std::vector<std::string> shown = texts();
    EXPECT_NE(std::find_if(shown.begin(), shown.end(),
                           [](const std::string& t) { return t.find("proficiency: 55%") != std::string::npos; }),
              shown.end());

    // Two-byte characters: 16 bytes hold eight of them, never seven and a half.
    answerPrompt("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9");
    // Nine letters of two bytes are typed, 18 bytes in all, so one letter has to go. The button is
    // found by the old name, which is still its caption at this point.
    leftClick(*buttonCaptioned("1st Div"));
    const std::string name(formationName(f(0)));
    EXPECT_LE(name.size(), 16u);
    EXPECT_TRUE(isValidUtf8(name));
    // The new caption must match the stored name, after the cut, and not the text as typed.
    EXPECT_NE(buttonCaptioned(name), nullptr) << "the title shows the new name";
}

TEST_F(FormationDialogTest, EditorSwitchSides_TheOtherSidesFormation_OrClosedWithoutOne)
{
    programState = kStateMapEditor;
    nameFormation(1, 0, "Red Div");
    CUnitType* red = named(builder->addUnit(1, 10, 10), "Red");
    builder->inFormation(red, 0);
    selectUnit(alpha, false, true);
    open(f(0));
    // Both places carry the same picture number, so all matches are gathered to tell the hidden
    // one from the real button.
    const std::vector<StandardLargeButtonComponent*> sides = [] {
        std::vector<StandardLargeButtonComponent*> found;
        for (StandardLargeButtonComponent* b : allInTopDialog<StandardLargeButtonComponent>())
            if (b->imageIndex == kFormationSidesPicture)
                found.push_back(b);
        return found;
    }();
    ASSERT_EQ(sides.size(), 2u) << "an empty place, then the button";
    EXPECT_FALSE(sides[0]->visible);
    leftClick(*sides[1]);
    EXPECT_EQ(currentSide, 1);
    ASSERT_NE(top(), nullptr);
    // Formation 0 of side 0 leads to formation 0 of side 1, the only one there with a unit.
    EXPECT_EQ(top()->formation, formationAt(1, 0));
    EXPECT_EQ(top()->pointerTargetId, kFormationSidesPicture);
    EXPECT_EQ(dialogCount(), 1);

    // Back to a side whose units have no equipment left: nothing to show.
    for (CUnitType* u : {alpha, bravo, other})
        for (EquipmentSlot& slot : u->slots)
            slot.number = 0;
    // The switch built a new dialog, so the pointers in sides are stale and the buttons are
    // collected again.
    std::vector<StandardLargeButtonComponent*> buttons = allInTopDialog<StandardLargeButtonComponent>();
    // Searches from the end and asks for visibility, so the match does not depend on where the
    // empty place stands.
    auto last = std::find_if(buttons.rbegin(), buttons.rend(), [](const StandardLargeButtonComponent* b) {
        return b->imageIndex == kFormationSidesPicture && b->visible;
    });
    ASSERT_NE(last, buttons.rend());
    leftClick(**last);
    // The side changes even though there is no formation to show and the dialog closes.
    EXPECT_EQ(currentSide, 0);
    EXPECT_EQ(dialogCount(), 0);
}

TEST_F(FormationDialogTest, DrawnPicture_MoveButtonOnlyWhereItActs)
{
    // The move button's place is drawn when the computer may move the formation, empty for Hold.
    const UberBitmapImage kept = standardButtonsNormalBitmap.current;
    // Draws from a generated placeholder sheet, so the button has pixels to compare without the
    // game's own picture files.
    auto sheet = std::make_shared<platform::Surface>(buildPlaceholderSheet("Standardbuttons256-NORMAL", 0));
    ASSERT_FALSE(sheet->isNull());
    // Width, height and image are replaced together so that they describe the same sheet.
    standardButtonsNormalBitmap.current.width = sheet->width();
    standardButtonsNormalBitmap.current.height = sheet->height();
    standardButtonsNormalBitmap.current.image = sheet;
    // Opens the formation with the given orders, draws it and samples the area of the move button.
    // An empty result means there was no bitmap or no button.
    auto moveButtonPixels = [this](int orders) {
        f(1)->orders = static_cast<std::uint32_t>(orders);
        closeAllDialogs();
        open(f(1));
        refreshTopDialog();
        const FormationDialogNew& dialog = *top();
        const StandardLargeButtonComponent* move = picture(kFormationMovePicture);
        // A fatal assertion cannot be used in a lambda that returns a value, so this one only
        // records the failure and the check below returns early.
        EXPECT_NE(dialog.bitmap(), nullptr);
        std::vector<platform::Pixel> pixels;
        if (dialog.bitmap() == nullptr || move == nullptr)
            return pixels;
        // Offsets 5 to 41 in steps of 4 give ten positions each way, 100 samples in all, and keep
        // clear of the button's edge.
        for (int y = move->top() + 5; y < move->top() + 45; y += 4)
            for (int x = move->left() + 5; x < move->left() + 45; x += 4)
                pixels.push_back(dialog.bitmap()->pixelAt(x, y));
        return pixels;
    };
    const std::vector<platform::Pixel> active = moveButtonPixels(kOrdersDefend);
    const std::vector<platform::Pixel> held = moveButtonPixels(kOrdersHold);
    // Restored before the assertions, because a fatal one leaves the test at once and would keep
    // the placeholder sheet in the global.
    standardButtonsNormalBitmap.current = kept;
    ASSERT_EQ(active.size(), held.size());
    ASSERT_FALSE(active.empty());
    int differing = 0;
    // Each comparison adds 1 when the two pixels differ and 0 when they match.
    for (std::size_t i = 0; i < active.size(); ++i)
        differing += active[i] != held[i];
    // More than a quarter of the samples must differ, so over 25 of 100; a few stray pixels are
    // not enough to pass.
    EXPECT_GT(differing, static_cast<int>(active.size()) / 4);
}

}  // namespace
}  // namespace zarvonne::test
