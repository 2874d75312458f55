// The theater options dialog: the single line without options, sixteen rows that scroll, the
// check box flipping the chosen flag on the left click only, and no rows in the editors, through
// the offscreen window.
#include "dialogs/information/theater_options_dialog.h"

#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/theater_options.h"
#include "platform/virtual_keys.h"
#include "support/modal_dialog_fixture.h"
#include "ui/button_components.h"
#include "ui/text_components.h"

#include <gtest/gtest.h>

namespace zarvonne::test {
namespace {

// Opens the theater options for side 1 and runs the dialog's own modal loop, while a step queued
// beforehand inspects the rows, clicks the check boxes and closes it. The options, the program
// state and the current side are globals, set up before each test and put back after it. What is
// listed depends on all three: the options must belong to the current side, and the program must
// not be in one of the two editors tested here.
class TheaterOptionsDialogTest : public ModalDialogTest {
protected:
    void SetUp() override
    {
        ModalDialogTest::SetUp();
        clearTheaterOptions();
        savedState_ = programState;
        programState = kStatePlay;
        // Options of force 0 are then the other side's and must not be listed.
        currentSide = 1;
    }
    void TearDown() override
    {
        clearTheaterOptions();
        programState = savedState_;
        currentSide = 0;
        ModalDialogTest::TearDown();
    }
    // The texts count from 1 while the array counts from 0, so "Option 2" is found at index 1.
    static void addOptions(int force, int count)
    {
        for (int i = 1; i <= count; ++i)
            addTheaterOption(force, "Option " + std::to_string(i), i);
    }
    static StrategicOptionDialogNew* top() { return dynamic_cast<StrategicOptionDialogNew*>(dialogStack().back().get()); }
    static std::vector<std::string> rowTexts()
    {
        std::vector<std::string> texts;
        for (TextComponent* t : allInTopDialog<TextComponent>())
            if (t->text != "THEATER OPTIONS")
                texts.push_back(t->text);
        return texts;
    }
    // Runs `step` over the open dialog, then closes it with Escape.
    void withDialog(std::function<void()> step)
    {
        // The step has to be queued before the dialog opens, since runModalLoop returns only after
        // the dialog is closed.
        script.add([step = std::move(step)] {
            ASSERT_NE(top(), nullptr);
            step();
            ScriptedSteps::pressKey(platform::VK_ESCAPE);
        });
        openTheaterOptions();
        runModalLoop();
        EXPECT_EQ(dialogCount(), 0);
    }

private:
    int savedState_ = 0;
};

TEST_F(TheaterOptionsDialogTest, WithoutOptionsOneLineSaysSo)
{
    addOptions(0, 3);  // the other force's
    withDialog([] {
        EXPECT_EQ(rowTexts(), std::vector<std::string>{"No theater options are currently available."});
        EXPECT_TRUE(allInTopDialog<WideButtonComponent>().empty());
    });
}

TEST_F(TheaterOptionsDialogTest, TwentyOptionsShowSixteenRowsAndScrollToTheLastFour)
{
    addOptions(1, 20);
    withDialog([] {
        EXPECT_EQ(allInTopDialog<WideButtonComponent>().size(), 16u);
        EXPECT_EQ(rowTexts().front(), "Option 1");
        StrategicOptionDialogNewStackPanel& list = *top()->list;
        // Twenty options less sixteen visible rows leave 4 as the last possible first row.
        EXPECT_EQ(list.maxFirstRow(), 4);
        // Far past the end on purpose: the list holds it at 4, which shows options 5 to 20.
        list.scrollTo(100);
        EXPECT_EQ(list.firstRow, 4);
        EXPECT_EQ(rowTexts().front(), "Option 5");
        EXPECT_EQ(rowTexts().back(), "Option 20");
    });
}

TEST_F(TheaterOptionsDialogTest, LeftClicksFlipTheChoice_ARightClickChangesNothing)
{
    addOptions(1, 2);
    withDialog([] {
        // Looks the second check box up again at each use, because rebuilding the rows replaces
        // the buttons and a kept pointer would no longer be valid.
        auto box = [] { return allInTopDialog<WideButtonComponent>().at(1); };
        ScriptedSteps::clickComponent(*box());
        EXPECT_EQ(theaterOptions[1][1].chosen, 1);
        // The first option must stay as it was, so the click is tied to its own row.
        EXPECT_EQ(theaterOptions[1][0].chosen, 0);
        top()->list->rebuildVisibleRows();  // a fresh row under the still pointer, not hovered yet
        EXPECT_EQ(box()->buttonState, 1);
        EXPECT_EQ(box()->caption, "X");  // the mark the player sees
        EXPECT_EQ(allInTopDialog<WideButtonComponent>().at(0)->caption, "");
        EXPECT_EQ(box()->toolTipText, "Click here to deselect the option.");
        EXPECT_EQ(box()->toolTipStatus, "Option 2");

        bool sound = false;
        // The right button's click reports true, yet the flag below keeps its value.
        EXPECT_TRUE(box()->clickAction(1, &sound));
        EXPECT_EQ(theaterOptions[1][1].chosen, 1);

        // A second left click takes the choice back, so mark and hint return to their first state.
        ScriptedSteps::clickComponent(*box());
        EXPECT_EQ(theaterOptions[1][1].chosen, 0);
        top()->list->rebuildVisibleRows();
        EXPECT_EQ(box()->buttonState, 0);
        EXPECT_EQ(box()->caption, "");
        EXPECT_EQ(box()->toolTipText, "Click here to select the option.");
    });
}

TEST_F(TheaterOptionsDialogTest, TheEditorsListNoRows)
{
    // The current side does have options here, so the empty list can come only from the program
    // state.
    addOptions(1, 2);
    for (int state : {kStateMapEditor, kStateDeploymentEditor}) {
        programState = state;
        withDialog([] { EXPECT_TRUE(allInTopDialog<WideButtonComponent>().empty()); });
    }
}

}  // namespace
}  // namespace zarvonne::test
