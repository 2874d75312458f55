// The input prompts: field widths, the reading of numbers, and the prompts answered by scripted
// typing and keys through the real window routing.
#include "ui/input_prompts.h"

#include "graphics/screen_layout.h"
#include "panels/map_side_panel_services.h"
#include "panels/status_line.h"
#include "platform/virtual_keys.h"
#include "support/modal_dialog_fixture.h"
#include "ui/input_component.h"
#include "ui/text_components.h"

#include <gtest/gtest.h>

namespace zarvonne::test {
namespace {

TEST(PromptNumbers, FieldWidths)
{
    struct Case {
        int initialLength;
        int minimum;
        int maximum;
        bool signedValue;
        int width;
    };
    const Case cases[] = {
        {1, 1, 1999, false, 4},    // default 5
        {0, 1, 12, false, 2},      // default 0: empty field
        {0, -1, 5, false, 2},      // room for "-1"
        {0, -1, 5, true, 2},
        {1, -3000, 3001, true, 5}, // room for a minus sign
        {6, 0, 99, false, 6},      // a longer default widens the field
    };
    // The width is the longest of three texts: the default and the two limits, a minus sign
    // included. For -3000..3001 that is the 5 characters of "-3000"; for 0..99 with a default of 6
    // characters it is 6.
    for (const Case& c : cases)
        EXPECT_EQ(numberFieldWidth(c.initialLength, c.minimum, c.maximum, c.signedValue), c.width)
            << c.minimum << ".." << c.maximum;
}

TEST(PromptNumbers, ReadingIsLimitedToTheRange_TheMinimumWins)
{
    struct Case {
        const char* answer;
        int minimum;
        int maximum;
        int value;
    };
    // The maximum is applied before the minimum, so "5" in 10..3 is first cut to 3 and then raised
    // to 10. Reading skips leading blanks and stops at the first character that is not a digit;
    // text without a number counts as 0, and numbers too long for an int end at the nearer limit.
    const Case cases[] = {
        {"2500", 1, 1999, 1999},
        {"", 1, 12, 1},
        {"-1", -1, 5, -1},
        {"-5", -1, 12, -1},  // the signed value is limited, never its digits alone
        {"-3000", -3000, 3001, -3000},
        {"-9999", -3000, 3001, -3000},
        {"  12abc", 0, 99, 12},
        {"abc", 0, 99, 0},
        {"+7", 0, 99, 7},
        {"5", 10, 3, 10},  // minimum above maximum
        {"99999999999999999999", 0, 100, 100},
        {"-99999999999999999999", -100, 100, -100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readPromptNumber(c.answer, c.minimum, c.maximum), c.value) << c.answer;
}

// A prompt call returns only when its dialog has closed, so the keys that answer it must be queued
// in the script before the call is made.
class PromptTest : public ModalDialogTest {
protected:
    static InputComponent* field()
    {
        // Null when the top dialog holds no input, so a step that looks for the field should check
        // it first.
        const auto fields = allInTopDialog<InputComponent>();
        return fields.empty() ? nullptr : fields.front();
    }
    // The texts of a named panel of the open prompt.
    static std::vector<std::string> textsIn(const char* panelName)
    {
        std::vector<std::string> texts;
        // Unnamed components have a null name, which must be ruled out before a string is made
        // from it.
        const ComponentPtr panel = ScriptedSteps::findInTopDialog(
            [&](const BaseComponent& c) { return c.name != nullptr && std::string(c.name) == panelName; });
        // A panel that is not found, or is no stack panel, gives an empty list. Children that are
        // not texts, such as the input itself, are left out.
        if (auto* p = dynamic_cast<BaseStackPanel*>(panel.get()))
            for (const ComponentPtr& child : p->children)
                if (auto* t = dynamic_cast<TextComponent*>(child.get()))
                    texts.push_back(t->text);
        return texts;
    }
    // Types `text` and presses `key` once the prompt is open.
    void answer(const std::string& text, int key)
    {
        // Text and key are captured by value, because the step runs after this function has
        // returned.
        script.add([text, key] {
            type(text);
            ScriptedSteps::pressKey(key);
        });
    }
};

TEST_F(PromptTest, PromptForNumber_ClampsTypedValues_EscapeKeepsTheDefault)
{
    struct Case {
        int defaultValue;
        int minimum;
        int maximum;
        std::string typed;
        int key;
        std::string field;
        int fieldWidth;
        int result;
    };
    // A default of 0 shows an empty field. Left empty in 1..12, it gives 1 on Enter: the answer is
    // limited, and the default is not returned.
    const Case cases[] = {
        {5, 1, 1999, "2500", platform::VK_RETURN, "5", 4, 1999},
        {5, 1, 1999, "2500", platform::VK_ESCAPE, "5", 4, 5},
        {0, 1, 12, "", platform::VK_RETURN, "", 2, 1},
        {0, -1, 5, "-1", platform::VK_RETURN, "", 2, -1},
        {0, -1, 12, "-5", platform::VK_RETURN, "", 2, -1},
    };
    for (const Case& c : cases) {
        std::string shown;
        int width = 0;
        // This step is queued ahead of the answer, so it sees the field before any typing changes
        // it. Its references stay good because the step runs inside the promptForNumber call
        // below.
        script.add([&] {
            ASSERT_NE(field(), nullptr);
            shown = field()->text;
            width = field()->maxChars;
        });
        answer(c.typed, c.key);
        EXPECT_EQ(promptForNumber("Turn", "Please enter a turn.", c.defaultValue, c.minimum, c.maximum), c.result)
            << c.typed;
        EXPECT_EQ(shown, c.field) << c.typed;
        EXPECT_EQ(width, c.fieldWidth) << c.typed;
        EXPECT_EQ(dialogCount(), 0);
    }
}

TEST_F(PromptTest, PromptForNumber_TypedDigitsReachTheFieldAfterAPanelDroppedTheKeyboard)
{
    // A panel under the prompt rebuilds itself (a redraw, a new window size) and lets the
    // keyboard go, as every rebuild does; what the player types next still goes to the field.
    script.add([] { releaseInputFocus(); });
    // Queued second, so the typing starts when no field has the focus. If the digits were lost,
    // the empty field would give 0 instead of 42.
    answer("42", platform::VK_RETURN);
    EXPECT_EQ(promptForNumber("Count", "Please enter a number.", 0, 0, 9999), 42);
}

TEST_F(PromptTest, PromptForValue_ReadsTheMinusSign)
{
    // The field is 5 characters wide, just enough for "-3000". A lost minus sign would turn the
    // first two answers into 3000 and 3001.
    for (const auto& [typed, result] : {std::pair{"-3000", -3000}, std::pair{"-9999", -3000}, std::pair{"42", 42}}) {
        answer(typed, platform::VK_RETURN);
        EXPECT_EQ(promptForValue("Value", "Enter a value", 1, -3000, 3001), result) << typed;
    }
}

TEST_F(PromptTest, PromptForText_TakesAtMostTheLimit_EscapeLeavesTheBuffer)
{
    std::string name = "Old name";
    answer("ABCDEFGHIJKLMNOPQR", platform::VK_RETURN);  // 18 characters
    // The text is both default and result. Typing replaces "Old name", and of the 18 characters
    // the last two, Q and R, are refused by the limit of 16.
    promptForText("Name", "Enter a name", name, 16);
    EXPECT_EQ(name, "ABCDEFGHIJKLMNOP");
    answer("Something else", platform::VK_ESCAPE);
    promptForText("Name", "Enter a name", name, 16);
    EXPECT_EQ(name, "ABCDEFGHIJKLMNOP");
    // A closed prompt (all dialogs closed from outside) leaves it too.
    script.add([] { closeAllDialogs(); });
    promptForText("Name", "Enter a name", name, 16);
    EXPECT_EQ(name, "ABCDEFGHIJKLMNOP");
}

TEST_F(PromptTest, PromptLines_TheLastStandsBesideTheField)
{
    struct Case {
        const char* prompt;
        std::vector<std::string> above;
        std::vector<std::string> beside;
    };
    // A bar splits the prompt into lines. The last goes into panel "p2" beside the field, followed
    // by the colon text, and the ones before it go into "p1", which stays empty for a prompt of
    // one line.
    const Case cases[] = {
        {"Please enter a new activation turn (1-999).", {}, {"Please enter a new activation turn (1-999).", ": "}},
        {"Enter|the new|name", {"Enter", "the new"}, {"name", ": "}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> above;
        std::vector<std::string> beside;
        script.add([&] {
            above = textsIn("p1");
            beside = textsIn("p2");
            // The texts are read first, since Escape closes the prompt and its panels with it.
            ScriptedSteps::pressKey(platform::VK_ESCAPE);
        });
        promptForNumber("Turn", c.prompt, 1, 1, 999);
        EXPECT_EQ(above, c.above) << c.prompt;
        EXPECT_EQ(beside, c.beside) << c.prompt;
    }
}

TEST_F(PromptTest, AcceptAndCancel_ClearTheStatusLines)
{
    // The layout is shared by the whole program, so the copy is put back once the status line has
    // been tested.
    const ScreenLayout saved = screenLayout;
    screenLayout.screenLayoutReady = 1;
    screenLayout.frameworkPanelsOn = 1;
    openStatusLinePanel();
    showStatusLinePanel();
    for (int key : {platform::VK_RETURN, platform::VK_ESCAPE}) {
        // Both lines are filled again for each key, so that finding them empty proves that this
        // very prompt cleared them, on Escape as well as on Enter.
        setStatusLines("lower", "upper");
        answer("3", key);
        promptForNumber("Turn", "Turn", 1, 1, 9);
        ASSERT_NE(statusLinePanel(), nullptr);
        EXPECT_EQ(statusLinePanel()->line1Text, "") << key;
        EXPECT_EQ(statusLinePanel()->line2Text, "") << key;
    }
    screenLayout = saved;
}

}  // namespace
}  // namespace zarvonne::test
