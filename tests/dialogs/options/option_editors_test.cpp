// The editors launched from the player options: range-outline colours typed as hexadecimal
// texts, the counter values row by row with the category menu, and the online account data
// whose password never shows.
#include "dialogs/options/counter_values_editor.h"
#include "dialogs/options/dbr_colors_editor.h"
#include "pbem/pbem_data_editor.h"

#include "option_editor_fixture.h"
#include "options/color_text.h"
#include "options/counter_values.h"
#include "platform/menu_model.h"
#include "ui/alert_dialog.h"
#include "ui/decorations.h"
#include "ui/input_component.h"
#include "ui/input_prompts.h"

#include <gtest/gtest.h>

namespace zarvonne::test {
namespace {

using RangeColorsEditor = OptionEditorTest;

// Each round queues its answers before the click. The prompt opens while the click is being
// handled, and the checks right after it expect the prompt to be gone already.
TEST_F(RangeColorsEditor, TypedColoursAreStoredRedInTheLowByte_BadOnesAlertAndChangeNothing)
{
    pushDialog(std::make_shared<DBRColorsEditor>());
    ASSERT_NE(top<DBRColorsEditor>(), nullptr);
    // Text and stored value run in opposite byte orders: caption 0x000001 has red 0, green 0 and
    // blue 1, which is held as 0x010000.
    EXPECT_EQ(rowCaption("Inactive Artillery Color  "), "0x000001");
    struct Case {
        const char* typed;
        bool accepted;
        // For a rejected text this is a filler; the check then compares with the colour held
        // before the round.
        std::uint32_t held;
    };
    // Accepted texts have eight characters, start with 0x, 0X or plain 00, and go on with red,
    // green and blue. 00123456 gives red 12, green 34, blue 56, held as 0x563412. The rejected
    // ones are a digit short, start with 1x, contain a g, or are empty. The accepted cases come
    // first, so a rejected text has to leave 0xEFCDAB standing, which a stray 0 could not pass
    // for.
    const Case cases[] = {
        {"0xff8000", true, 0x0080FF}, {"00123456", true, 0x563412}, {"0XABCDEF", true, 0xEFCDAB},
        {"0xff800", false, 0},        {"1xff8000", false, 0},       {"0xff8g00", false, 0},
        {"", false, 0},
    };
    for (const Case& c : cases) {
        // Read anew each round, because the accepted cases change the colour.
        const std::uint32_t before = shellFileOptions.circleColors[1];
        int alerts = 0;
        answerPrompt(c.typed);
        // Queued after the prompt's answer, since the alert follows it. The step holds a reference
        // to this round's counter and queues itself again until the alert is on top, so it is
        // added just where an alert is expected; without one it would go on waiting.
        if (!c.accepted)
            answerAlert(alerts);
        // The trailing blanks are part of the label: rowButton compares the whole text.
        leftClick(*rowButton("Artillery Color           "));
        EXPECT_EQ(shellFileOptions.circleColors[1], c.accepted ? c.held : before) << c.typed;
        EXPECT_EQ(alerts, c.accepted ? 0 : 1) << c.typed;
        EXPECT_EQ(rowCaption("Artillery Color           "), formatRgbColorText(shellFileOptions.circleColors[1]));
    }
    // The unchanged proposal stores the same colour again.
    const std::uint32_t kept = shellFileOptions.circleColors[1];
    // Enter alone, without the Backspaces answerPrompt sends, so the proposed text itself goes
    // back through the parser. This ties the two directions together: what the editor writes as
    // text it must also accept.
    script.add([] { ScriptedSteps::pressKey(platform::VK_RETURN); });
    leftClick(*rowButton("Artillery Color           "));
    EXPECT_EQ(shellFileOptions.circleColors[1], kept);
}

// A swatch takes its colour with red in the high byte, the reverse of the stored order, so the
// held 0x0080FF has to arrive as 0xFF8000.
TEST_F(RangeColorsEditor, SwatchesCarryTheColourAndTheBoxTogglesTheShape)
{
    shellFileOptions.circleColors[3] = 0x0080FF;  // orange, red in the low byte
    playerOptions.hexagonalCropCircles = true;
    pushDialog(std::make_shared<DBRColorsEditor>());
    ColorSwatchComponent* air = nullptr;
    for (ColorSwatchComponent* s : allInTopDialog<ColorSwatchComponent>())
        if (std::string(s->name) == "Air Swatch")
            air = s;
    ASSERT_NE(air, nullptr);
    EXPECT_EQ(air->colour, 0xFF8000u);
    EXPECT_EQ(allInTopDialog<ColorSwatchComponent>().size(), 7u);
    // Looked up again for each use, so no component pointer is kept across a click that may
    // replace the dialog's contents.
    auto box = [] { return allInTopDialog<CheckBoxComponent>().front(); };
    EXPECT_TRUE(box()->isChecked);
    leftClick(*box());
    EXPECT_FALSE(playerOptions.hexagonalCropCircles);
    EXPECT_FALSE(box()->isChecked);
    leftClick(*box());
    EXPECT_TRUE(playerOptions.hexagonalCropCircles);
}

using CounterValuesEditorTest = OptionEditorTest;

// The last two columns repeat the first two with "Stack" in front, 22 entries each, so the first
// and last entries of the halves are enough to pin the order.
TEST_F(CounterValuesEditorTest, TheCategoryMenuHasFourColumnsOfEleven)
{
    const auto columns = menuColumns(*buildCounterValueMenu());
    // menuColumns returns an empty list when a column lacks its three separators, so stopping here
    // also protects the indexing below.
    ASSERT_EQ(columns.size(), 4u);
    for (const auto& column : columns)
        EXPECT_EQ(column.size(), 11u);
    EXPECT_EQ(columns[0].front(), "Anti-Armor");
    EXPECT_EQ(columns[1].back(), "Defending Terrain Check");
    EXPECT_EQ(columns[2].front(), "Stack Anti-Armor");
    EXPECT_EQ(columns[3].back(), "Stack Defending Terrain Check");
}

// The eight slots are four rows of two: row n holds slots 2n-2 and 2n-1. A row whose pair equals
// row 1 counts as switched off and shows empty captions.
TEST_F(CounterValuesEditorTest, SlotsStepRowsSwitchAndTheMenuChoosesOrLeavesAlone)
{
    applyCounterValueDefaults(true);
    pushDialog(std::make_shared<CounterValuesEditor>());
    // Slots are told from the dialog's other buttons by how their tool tip begins; rfind with
    // position 0 is a starts-with test. The list is collected again on each call, because clicks
    // change the dialog.
    auto slots = [] {
        std::vector<WideTextButtonComponent*> found;
        for (WideTextButtonComponent* b : allInTopDialog<WideTextButtonComponent>())
            if (b->toolTipText.rfind("Left-click to increment", 0) == 0)
                found.push_back(b);
        return found;
    };
    ASSERT_EQ(slots().size(), 8u);
    EXPECT_EQ(slots()[0]->caption, "Anti-Personnel");
    EXPECT_EQ(slots()[2]->caption, "") << "row 2 equals row 1: switched off";

    // Left clicks: 21 -> 22 -> 100.
    shellFileOptions.userIcons[0] = 21;
    leftClick(*slots()[0]);
    EXPECT_EQ(shellFileOptions.userIcons[0], 22);
    EXPECT_EQ(slots()[0]->caption, "Stk Defnding Terrain");
    leftClick(*slots()[0]);
    EXPECT_EQ(shellFileOptions.userIcons[0], 100);

    // A click on a switched-off row changes that slot, and the row shows.
    applyCounterValueDefaults(true);
    // Slot 4 is the left one of row 3. It steps from 1 to 2, the pair no longer equals row 1, and
    // so the untouched slot 5 gets its caption back too.
    leftClick(*slots()[4]);
    EXPECT_EQ(shellFileOptions.userIcons[4], 2);
    EXPECT_EQ(slots()[4]->caption, "AA High");
    EXPECT_EQ(slots()[5]->caption, "Defense");

    // The menu: item 25 is the stack defense; a dismissed menu changes nothing.
    int menusShown = 0;
    // The answer is the item number plus one, as 0 stands for a dismissed menu. The first opening
    // picks item 25, the second picks nothing.
    platform::setPopupMenuScript([&menusShown](const platform::Menu& menu, platform::WindowPoint) {
        ++menusShown;
        return menu.items().size() > 0 && menusShown == 1 ? 25 + 1 : 0;
    });
    rightClick(*slots()[1]);
    EXPECT_EQ(shellFileOptions.userIcons[1], 103);
    rightClick(*slots()[1]);
    EXPECT_EQ(menusShown, 2);
    EXPECT_EQ(shellFileOptions.userIcons[1], 103) << "dismissing the menu keeps the slot";

    // Row switches, the time stamp and the two sets.
    applyCounterValueDefaults(true);
    auto boxes = [] { return allInTopDialog<CheckBoxComponent>(); };
    leftClick(*slots()[0]);  // refresh after the direct change
    // The refreshing click has itself stepped slot 0, so the defaults are applied once more.
    applyCounterValueDefaults(true);
    leftClick(*buttonCaptioned("Basic Defaults"));
    ASSERT_EQ(boxes().size(), 4u);
    for (CheckBoxComponent* b : boxes())
        EXPECT_FALSE(b->isChecked);
    // The first three boxes switch rows 2 to 4 and the fourth is the time stamp. Being off is not
    // a separate flag: switching row 2 on stores {2, 5}, switching it off copies row 1's {1, 4}
    // back.
    leftClick(*boxes()[0]);
    EXPECT_EQ(counterStrengthPairs(2), (CounterStrengthPair{2, 5}));
    EXPECT_TRUE(boxes()[0]->isChecked);
    leftClick(*boxes()[0]);
    EXPECT_EQ(counterStrengthPairs(2), (CounterStrengthPair{1, 4}));
    leftClick(*boxes()[3]);
    EXPECT_TRUE(shellFileOptions.userIcon5);
    EXPECT_NE(buttonCaptioned("Unit Time Stamp"), nullptr);
    leftClick(*buttonCaptioned("Unit Time Stamp"));
    EXPECT_FALSE(shellFileOptions.userIcon5);
    leftClick(*buttonCaptioned("Advanced Defaults"));
    EXPECT_EQ(counterStrengthPairs(3), (CounterStrengthPair{11, 12}));
    EXPECT_TRUE(shellFileOptions.userIcon5);
    EXPECT_FALSE(shellFileOptions.basicDefaults);
    leftClick(*buttonCaptioned("Remaining Movement Allowance"));
    EXPECT_EQ(counterStrengthPairs(3), (CounterStrengthPair{11, 12})) << "for show only";
}

using OnlineDataEditor = OptionEditorTest;

// The password may be seen just as asterisks, eight for Sesame42, whether it sits in the row or is
// being typed.
TEST_F(OnlineDataEditor, ThePasswordNeverShows_TheEmailRowEditsTheLoginName)
{
    onlineClient().onlinePassword = "Sesame42";
    onlineClient().onlineLoginName = "ralf";
    pushDialog(std::make_shared<PBEMDataEditor>());
    EXPECT_EQ(rowCaption("Password       "), "********");
    EXPECT_EQ(rowCaption("Email          "), "ralf");
    // Searches the places where text can surface in the top dialog: button captions, labels, input
    // fields and the default tool tip. For a field it is the shown text that counts, since the
    // field's own text does hold the secret.
    auto nothingShows = [](const std::string& secret) {
        for (WideTextButtonComponent* b : allInTopDialog<WideTextButtonComponent>())
            EXPECT_EQ(b->caption.find(secret), std::string::npos);
        for (TextComponent* t : allInTopDialog<TextComponent>())
            EXPECT_EQ(t->text.find(secret), std::string::npos);
        for (InputComponent* i : allInTopDialog<InputComponent>()) {
            EXPECT_TRUE(i->masked);
            EXPECT_EQ(i->shownText().find(secret), std::string::npos);
        }
        EXPECT_EQ(dialogStack().back()->root->defaultToolTipText.find(secret), std::string::npos);
    };
    nothingShows("Sesame42");

    // The prompt is masked while the new password is typed.
    std::string typed;
    // No Backspaces go first, yet the field must end as exactly Open99, so the old password is not
    // left in the prompt. The text is copied out because the search would also pass on an empty
    // field.
    script.add([&] {
        type("Open99");
        // Queued behind the typed characters.
        script.add([&] {
            typed = allInTopDialog<InputComponent>().front()->text;
            nothingShows("Open99");
            ScriptedSteps::pressKey(platform::VK_RETURN);
        });
    });
    leftClick(*rowButton("Password       "));
    EXPECT_EQ(typed, "Open99") << "the check ran on the typed field";
    EXPECT_EQ(onlineClient().onlinePassword, "Open99");
    EXPECT_EQ(onlineClient().passwordStored, 1);
    nothingShows("Open99");

    // Cancel keeps; an accepted empty answer clears.
    answerPrompt("", true);
    leftClick(*rowButton("Password       "));
    EXPECT_EQ(onlineClient().onlinePassword, "Open99");
    answerPrompt("");
    leftClick(*rowButton("Password       "));
    EXPECT_EQ(onlineClient().onlinePassword, "");
    EXPECT_EQ(rowCaption("Password       "), "");

    // The twelve Backspaces of answerPrompt are enough to clear the proposed "ralf"; the new name
    // is then cut after its 19th character.
    answerPrompt("a.very.long.login.name.indeed");
    leftClick(*rowButton("Email          "));
    EXPECT_EQ(onlineClient().onlineLoginName, "a.very.long.login.n") << "19 characters";
    answerPrompt("x", true);
    leftClick(*rowButton("Email          "));
    EXPECT_EQ(onlineClient().onlineLoginName, "a.very.long.login.n");
}

}  // namespace
}  // namespace zarvonne::test
