// The situation briefing: its pages and buttons driven by keys and clicks, the form the player
// chose, and the lines of its sections with the quiet ones at their usual values.
#include "dialogs/information/situation_briefing.h"

#include "dialogs/units/list_dialog_fixture.h"

#include "dialogs/dialog_entry_points.h"
#include "fonts/font_table.h"
#include "model/scenario_state.h"
#include "text/game_text.h"
#include "ui/dialog_stack.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace zarvonne::test {
namespace {

// Opens the briefing's pages on the shared dialog stack, sends them keys and clicks, and reads the
// result back from the components of the top dialog. Each test writes the scenario globals first,
// then opens a page and looks up its lines by how they start. The form the player chose is kept in
// a flag of the fixture, so a button that switches the form can be checked through that flag. The
// helpers look at the top dialog alone, so a test closes one dialog before it opens the next.
constexpr int kEscape = 27;
constexpr int kEnter = 13;

// A copy of one section line, so it can still be read after the dialog that drew it has closed.
struct Line {
    std::string text;
    bool quiet;
};

class SituationBriefingTest : public ListDialogTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, so the values set below are the ones in force when a test
        // begins.
        ListDialogTest::SetUp();
        // The option is shared by the whole program; this copy lets TearDown put back what was
        // there before the test.
        savedOption_ = briefingFormOption();
        // The first function reads the form and the second stores it. Both hold a pointer to this
        // fixture, so they must not stay installed once it is gone.
        briefingFormOption() = {[this] { return condensed; }, [this](bool c) { condensed = c; }};
        scenarioEnvironment.scale = 0;
        scenarioEnvironment.zone = 0;
        // Turns 0 to 9 give a plain calendar for the tests that do not care about it; the calendar
        // test sets its own turns.
        scenarioCalendar.currentTurn = 0;
        scenarioCalendar.finalTurn = 9;
    }
    void TearDown() override
    {
        // This has to happen while the fixture still exists, because the option's functions refer
        // to it.
        briefingFormOption() = savedOption_;
        // Undoes the texts replaced with setGameText, which would otherwise show up in later
        // tests.
        restoreBuiltInTexts();
        ListDialogTest::TearDown();
    }

    // Gives -1 when no dialog is open, which the table of page keys uses to mean closed.
    static int topId() { return dialogStack().empty() ? -1 : dialogStack().back()->dialogId(); }
    static std::vector<int> buttonPictures()
    {
        std::vector<int> found;
        for (StandardLargeButtonComponent* b : allInTopDialog<StandardLargeButtonComponent>())
            found.push_back(b->imageIndex);
        return found;
    }
    static std::vector<std::string> sectionTitles()
    {
        std::vector<std::string> found;
        for (SubtitleComponent* s : allInTopDialog<SubtitleComponent>())
            found.push_back(s->text);
        return found;
    }
    // The lines of the sections, each with whether it is drawn as a quiet one; a quiet line is
    // named "text" and drawn in the equipment dialog's font, the others "Text" in the dialog's.
    static std::vector<Line> lines()
    {
        std::vector<Line> found;
        for (TextComponent* t : allInTopDialog<TextComponent>()) {
            // Page and section titles can turn up among the text components too; skipping them
            // leaves just the lines that the counts and indexes in the tests are about.
            if (dynamic_cast<SubtitleComponent*>(t) != nullptr || dynamic_cast<TitleComponent*>(t) != nullptr)
                continue;
            // A component's name may be null, and a std::string must not be built from a null
            // pointer. The empty name used instead then fails the check below.
            const std::string name = t->name != nullptr ? t->name : "";
            // The two names differ only in the case of their first letter, so this comparison has
            // to stay case-sensitive.
            const bool quiet = name == "text";
            EXPECT_TRUE(quiet || name == "Text") << t->text;
            // Fonts are compared by address. Name and font must agree, so a line that has one
            // without the other fails in any test that calls this helper.
            EXPECT_EQ(t->font, quiet ? &EquipmentDialogMediumFont : &DialogMediumFont) << t->text;
            found.push_back({t->text, quiet});
        }
        return found;
    }
    // Returns the first line that begins with the text, or null when none does. The pointer leads
    // into the caller's vector and is good only until that vector is refilled or destroyed.
    static const Line* lineStarting(const std::vector<Line>& all, const std::string& start)
    {
        for (const Line& l : all)
            if (l.text.rfind(start, 0) == 0)
                return &l;
        return nullptr;
    }
    static bool pointerOn(const BaseComponent& c)
    {
        const DialogStackPanel& root = *dialogStack().back()->root;
        const ClientPoint p = mousePosition();
        // Component positions are relative to the dialog's root, while the mouse position is not,
        // so the root's origin is added before they are compared.
        const int left = root.originX + c.left();
        const int top = root.originY + c.top();
        // The left and top edges belong to the component and the right and bottom ones do not:
        // with left 10 and width 5, x from 10 to 14 counts as inside.
        return p.x >= left && p.x < left + c.effectiveWidth() && p.y >= top && p.y < top + c.effectiveHeight();
    }
    void open(bool condensedForm, int page = 1)
    {
        // Set before the dialog is made, because the dialog learns its form through the option
        // that reads this flag.
        condensed = condensedForm;
        if (page == 2)
            pushDialog(std::make_shared<SituationBriefingDialog2>());
        else if (page == 3)
            pushDialog(std::make_shared<SituationBriefingDialog3>());
        else
            openSituationBriefing(false);
        // A failure here leaves this helper but not the test that called it.
        ASSERT_EQ(dialogCount(), 1);
    }

    // Stands in for the player's stored choice: tests set it through open and read it after a
    // click or key.
    bool condensed = false;

private:
    BriefingFormOption savedOption_;
};

TEST_F(SituationBriefingTest, CondensedPageExpandsWithEnterAndClosesWithEscape)
{
    open(true);
    EXPECT_EQ(topId(), 60);
    EXPECT_EQ(std::string(dialogStack().back()->root->name), "SituationBriefingDialog");
    EXPECT_EQ(buttonPictures(), (std::vector<int>{0, 100}));
    EXPECT_EQ(sectionTitles(), (std::vector<std::string>{"Calendar", "Force", "Special Weapons", "Theater", "Victory"}));
    EXPECT_FALSE(dialogStack().back()->showCloseBox);

    key(kEnter);
    // The expanded page takes the place of the condensed one instead of lying on top of it, so a
    // single Escape is enough to leave no dialog.
    ASSERT_EQ(dialogCount(), 1);
    EXPECT_FALSE(condensed);
    EXPECT_EQ(topId(), 60);
    // The target is still 100, the button of the condensed form, although the expanded page has
    // 101 instead.
    EXPECT_EQ(dialogStack().back()->pointerTargetId, 100);
    EXPECT_EQ(buttonPictures(), (std::vector<int>{1, 0, 101, 2}));
    EXPECT_EQ(sectionTitles(), (std::vector<std::string>{"Calendar", "Game"}));

    key(kEscape);
    EXPECT_EQ(dialogCount(), 0);
}

TEST_F(SituationBriefingTest, CondenseButtonKeepsTheChoiceAndThePointer)
{
    open(false);
    leftClick(*picture(101));
    EXPECT_TRUE(condensed);
    EXPECT_EQ(buttonPictures(), (std::vector<int>{0, 100}));
    // The same holds the other way round: the target stays 101 while the condensed page shows 100.
    EXPECT_EQ(dialogStack().back()->pointerTargetId, 101);
}

TEST_F(SituationBriefingTest, PagesCycleBothWaysWithTheirPointerButtons)
{
    struct Step {
        int fromPage;
        int button;
        int toId;
        int pointer;
    };
    // The first row reads: button 2 on page 1 leads to dialog 61 with the pointer on button 2
    // again, so repeated clicks go on in the same direction. Page 3, dialog 62, is entered with
    // the pointer on button 0 from either side.
    const Step steps[] = {
        {1, 2, 61, 2}, {2, 2, 62, 0}, {3, 2, 60, 2},  // forward: 1 -> 2 -> 3 -> 1
        {1, 1, 62, 0}, {3, 1, 61, 1}, {2, 1, 60, 1},  // back: 1 -> 3 -> 2 -> 1
    };
    for (const Step& s : steps) {
        open(false, s.fromPage);
        leftClick(*picture(s.button));
        ASSERT_EQ(dialogCount(), 1) << s.fromPage << " " << s.button;
        EXPECT_EQ(topId(), s.toId) << s.fromPage << " " << s.button;
        EXPECT_EQ(dialogStack().back()->pointerTargetId, s.pointer);
        // Where the page has no such button, the check of the target number above stands alone.
        if (StandardLargeButtonComponent* target = picture(s.pointer)) {
            EXPECT_TRUE(pointerOn(*target)) << s.fromPage << " " << s.button;
        }
        closeAllDialogs();
    }
}

TEST_F(SituationBriefingTest, KeysOfEachPage)
{
    struct Case {
        int page;
        int key;
        int toId;  // -1: closed
    };
    // Enter on page 2 goes on to page 3, which is dialog 62, and on page 3 it closes the briefing.
    // Escape closes either page.
    const Case cases[] = {{2, kEnter, 62}, {2, kEscape, -1}, {3, kEnter, -1}, {3, kEscape, -1}};
    for (const Case& c : cases) {
        open(false, c.page);
        key(c.key);
        EXPECT_EQ(topId(), c.toId) << c.page << " " << c.key;
        closeAllDialogs();
    }
}

TEST_F(SituationBriefingTest, SectionsOfEachPage)
{
    open(false, 2);
    EXPECT_EQ(sectionTitles(), (std::vector<std::string>{"Force", "Special Weapons"}));
    // The sum is written out by section, 19 force lines and 4 weapon lines.
    EXPECT_EQ(lines().size(), 19u + 4u);
    closeAllDialogs();
    open(false, 3);
    EXPECT_EQ(sectionTitles(), (std::vector<std::string>{"Theater", "Victory", "Victory Level Boundaries:"}));
    // Eleven theater lines, four victory lines and five level boundaries.
    EXPECT_EQ(lines().size(), 11u + 4u + 5u);
    closeAllDialogs();
    open(true);
    // Calendar without the interval, five force lines, four weapons, four theater, four victory.
    EXPECT_EQ(lines().size(), 4u + 5u + 4u + 4u + 4u);
}

TEST_F(SituationBriefingTest, DefaultRulesLeaveOnlyScaleAndClimateInTheNormalFont)
{
    open(false);
    const std::vector<Line> all = lines();
    std::vector<std::string> normalGameLines;
    // Turned on at the first line of the Game section and not turned off again, since that section
    // is the last on the page. The calendar lines before it are passed over.
    bool inGame = false;
    for (const Line& l : all) {
        if (l.text.rfind("Hexscale:", 0) == 0)
            inGame = true;
        if (inGame && !l.quiet)
            normalGameLines.push_back(l.text);
    }
    EXPECT_EQ(normalGameLines, (std::vector<std::string>{"Hexscale: 2.5km/hex", "Climate Area: Northern"}));
    // The lines below use the returned pointer without a check, so the test must stop here if it
    // is null.
    ASSERT_NE(lineStarting(all, "Attrition Divider:"), nullptr);
    EXPECT_EQ(lineStarting(all, "Attrition Divider:")->text, "Attrition Divider: 10");
    EXPECT_EQ(lineStarting(all, "AAA Lethality Scalar:")->text, "AAA Lethality Scalar: 100%");
    closeAllDialogs();

    // One step away from the usual 10 is enough to bring the line out of the quiet font.
    scenarioVariables.attritionDivider = 11;
    scenarioEnvironment.scale = 7;
    scenarioEnvironment.zone = 2;
    open(false);
    const std::vector<Line> changed = lines();
    EXPECT_FALSE(lineStarting(changed, "Attrition Divider:")->quiet);
    EXPECT_EQ(lineStarting(changed, "Hexscale:")->text, "Hexscale: 0.25km/hex");
    EXPECT_EQ(lineStarting(changed, "Climate Area:")->text, "Climate Area: Equatorial");
}

TEST_F(SituationBriefingTest, ScaleAndZoneOutsideTheirTablesTakeTheDefaults)
{
    // Zero counts as outside as well, and the same bad number goes into both fields.
    for (int bad : {-1, 0, 12, 1000000}) {
        scenarioEnvironment.scale = bad;
        scenarioEnvironment.zone = bad;
        open(false);
        const std::vector<Line> all = lines();
        EXPECT_EQ(lineStarting(all, "Hexscale:")->text, "Hexscale: 2.5km/hex") << bad;
        EXPECT_EQ(lineStarting(all, "Climate Area:")->text, "Climate Area: Northern") << bad;
        closeAllDialogs();
    }
}

TEST_F(SituationBriefingTest, CalendarCountsTurnsRemainingAsTheyAre)
{
    struct Case {
        int current;
        int final;
        std::string remaining;
    };
    // The count is final minus current plus one, as the current turn still has to be played: 9 - 4
    // + 1 = 6. Past the final turn it goes below zero and is not held there, 9 - 12 + 1 = -2. The
    // last row gives 2147483647 + 2147483648 + 1, which does not fit in an int, so the sum needs a
    // wider type.
    const Case cases[] = {{4, 9, "Approximate turns remaining: 6."},
                          {9, 9, "Approximate turns remaining: 1."},
                          {12, 9, "Approximate turns remaining: -2."},
                          {INT_MIN, INT_MAX, "Approximate turns remaining: 4294967296."}};
    for (const Case& c : cases) {
        scenarioCalendar.currentTurn = c.current;
        scenarioCalendar.finalTurn = c.final;
        open(false);
        const std::vector<Line> all = lines();
        ASSERT_NE(lineStarting(all, "Approximate turns remaining:"), nullptr);
        EXPECT_EQ(lineStarting(all, "Approximate turns remaining:")->text, c.remaining);
        EXPECT_EQ(all[0].text, "Current Player: Blue.");
        ASSERT_NE(lineStarting(all, "Turn Interval:"), nullptr);
        closeAllDialogs();
    }
}

TEST_F(SituationBriefingTest, SpecialWeaponsQuietWhenUnused)
{
    // The first index is the force, 0 for ours and 1 for the enemy; the second picks the initial
    // stock at 0 and the current one at 1.
    forceVariables.nukesAvailable[0][0] = 0;
    forceVariables.nukesAvailable[0][1] = 5;  // a current stock without an initial one is not shown
    forceVariables.chemicalsUsed[1] = 1;
    open(false, 2);
    std::vector<Line> all = lines();
    const Line* nukes = lineStarting(all, "Our forces are not using nuclear weapons.");
    ASSERT_NE(nukes, nullptr);
    EXPECT_TRUE(nukes->quiet);
    EXPECT_TRUE(lineStarting(all, "Our forces are not using chemicals.")->quiet);
    EXPECT_FALSE(lineStarting(all, "Enemy forces are using chemicals.")->quiet);
    closeAllDialogs();

    forceVariables.nukesAvailable[0][0] = 8;
    forceVariables.nukesAvailable[0][1] = 3;
    open(false, 2);
    // Refilling the vector makes the earlier nukes pointer invalid, so it must not be used from
    // here on.
    all = lines();
    ASSERT_NE(lineStarting(all, "Our nuclear weapon stockpile:"), nullptr);
    // The current stock is written before the initial one.
    EXPECT_EQ(lineStarting(all, "Our nuclear weapon stockpile:")->text, "Our nuclear weapon stockpile: 3/8.");
    EXPECT_FALSE(lineStarting(all, "Our nuclear weapon stockpile:")->quiet);
}

TEST_F(SituationBriefingTest, EnemyInterdictionIsDoubledAndCapped)
{
    struct Case {
        int interdiction;
        std::string line;
    };
    // Ten doubled is 20, while 30 doubled is 60 and is held at 50. Doubling INT_MAX would overflow
    // an int, so that row holds only if the limit is applied first or the sum is done in a wider
    // type.
    const Case cases[] = {{10, "Enemy interdiction reduces our supply capability by 20%"},
                          {30, "Enemy interdiction reduces our supply capability by 50%"},
                          {INT_MAX, "Enemy interdiction reduces our supply capability by 50%"}};
    for (const Case& c : cases) {
        forceVariables.interdiction[1] = c.interdiction;
        open(false, 2);
        const std::vector<Line> all = lines();
        EXPECT_EQ(lineStarting(all, "Enemy interdiction")->text, c.line);
        ASSERT_NE(lineStarting(all, "Our effective supply capability is"), nullptr);
        closeAllDialogs();
    }
}

TEST_F(SituationBriefingTest, ForceLongLinesQuietAtTheirUsualValues)
{
    // Four is the usual radius, so setting it keeps the line quiet, while 11 is not the usual RFC
    // scalar.
    forceVariables.roadSupplyRadius[0] = 4;
    forceVariables.RFCScalar[0] = 11;
    open(false, 2);
    const std::vector<Line> all = lines();
    EXPECT_EQ(lineStarting(all, "Our force supply radius is")->text, "Our force supply radius is 4.");
    EXPECT_TRUE(lineStarting(all, "Our force supply radius is")->quiet);
    EXPECT_EQ(lineStarting(all, "Our force RFC scalar is")->text, "Our force RFC scalar is 11.");
    EXPECT_FALSE(lineStarting(all, "Our force RFC scalar is")->quiet);
    EXPECT_EQ(lineStarting(all, "Our force precision guided weapons level is")->text,
              "Our force precision guided weapons level is 20%.");
    EXPECT_TRUE(lineStarting(all, "Our force precision guided weapons level is")->quiet);
    // The short lines have no usual value.
    EXPECT_FALSE(lineStarting(all, "Our overall force proficiency is")->quiet);
}

TEST_F(SituationBriefingTest, TheaterLinesOfBothForces)
{
    forceVariables.globalAircap[0][0] = 40;  // initial
    forceVariables.globalAircap[0][1] = 25;  // current
    forceVariables.globalHandicap[1] = 80;
    forceVariables.globalAirHandicap[1] = 100;
    open(false, 3);
    const std::vector<Line> all = lines();
    // The current value comes first, as with the weapon stockpile, although it is stored second.
    EXPECT_EQ(lineStarting(all, "Our air transport capacity is")->text, "Our air transport capacity is 25/40.");
    EXPECT_EQ(lineStarting(all, "Their shock level is")->text, "Their shock level is 80%.");
    // A shock level of 80 stands out; the air shock level of 100 is the usual value and stays
    // quiet.
    EXPECT_FALSE(lineStarting(all, "Their shock level is")->quiet);
    EXPECT_TRUE(lineStarting(all, "Their air shock level is")->quiet);
}

TEST_F(SituationBriefingTest, SecondWordingsPutTheNumberInside)
{
    forceVariables.interdiction[1] = 10;
    // The first part has no space at its end, yet one is expected before the number, so the dialog
    // adds it. The second part brings its own leading space, and the dialog adds the full stop.
    ASSERT_TRUE(setGameText("TRANSPORT_ASSET_SHARING_ENHANCEMENT_STRING_1", "Sharing adds"));
    ASSERT_TRUE(setGameText("TRANSPORT_ASSET_SHARING_ENHANCEMENT_STRING_2", " points"));
    ASSERT_TRUE(setGameText("ENEMY_INTERDICTION_EFFECTS_STRING_1", "Interdiction takes"));
    ASSERT_TRUE(setGameText("ENEMY_INTERDICTION_EFFECTS_STRING_2", " of our supply"));
    open(false, 2);
    const std::vector<Line> all = lines();
    ASSERT_GE(all.size(), 4u);
    EXPECT_EQ(all[2].text.rfind("Sharing adds ", 0), 0u) << all[2].text;
    // Eight is the length of " points." with its space and full stop.
    EXPECT_EQ(all[2].text.substr(all[2].text.size() - 8), " points.");
    EXPECT_EQ(all[3].text, "Interdiction takes 20% of our supply.");
}

TEST_F(SituationBriefingTest, OpenedByClassAtTheSideStartAndFromTheMenu)
{
    // A pushed dialog lets the call return while it is still open, so it can be inspected and
    // closed here.
    EXPECT_TRUE(openDialogByClass("SituationBriefingDialog", DialogOpening::Push, 1));
    EXPECT_EQ(topId(), 60);
    closeAllDialogs();
    // Shown, the caller waits until the player closes it.
    script.add([] { ScriptedSteps::pressKey(kEscape); });
    EXPECT_TRUE(openDialogByClass("SituationBriefingDialog", DialogOpening::Show, 1));
    EXPECT_EQ(dialogCount(), 0);
}

}  // namespace
}  // namespace zarvonne::test
