// The program's message box: its line splitting, its tree, and its answers to clicks and keys
// through the real window routing.
#include "ui/alert_dialog.h"

#include "platform/input_state.h"
#include "platform/virtual_keys.h"
#include "support/modal_dialog_fixture.h"
#include "ui/button_components.h"
#include "ui/text_components.h"

#include <gtest/gtest.h>

namespace zarvonne::test {
namespace {

using Lines = std::vector<std::string>;

TEST(AlertLines, SplitAtMostFourTimes_EachLineCutAtAWholeCharacter)
{
    const std::string e = "\xC3\xA9";
    struct Case {
        std::string text;
        Lines lines;
    };
    const Case cases[] = {
        {"Please select|a new unit|status.", {"Please select", "a new unit", "status."}},
        {"a|b|c|d|e|f|g", {"a", "b", "c", "d", "e|f|g"}},  // six separators: two stay visible
        {"", {""}},
        {"ends|", {"ends", ""}},
        {"||", {"", "", ""}},
        {std::string(200, 'x') + "|y", {std::string(131, 'x'), "y"}},
        {std::string(130, 'x') + e, {std::string(130, 'x')}},  // é would be bytes 131 and 132
    };
    for (const Case& c : cases)
        EXPECT_EQ(splitDialogLines(c.text), c.lines) << c.text;
}

class AlertTest : public ModalDialogTest {
protected:
    // The caption buttons of the open alert, in order.
    static std::vector<WideTextButtonComponent*> buttons() { return allInTopDialog<WideTextButtonComponent>(); }
    static std::vector<std::string> textLines()
    {
        std::vector<std::string> lines;
        for (TextComponent* t : allInTopDialog<TextComponent>())
            if (std::string(t->name) == "Text")
                lines.push_back(t->text);
        return lines;
    }
    static void click(const BaseComponent& c) { ScriptedSteps::clickComponent(c); }
};

TEST_F(AlertTest, ShowAlert_AnsweredByClickOneEscapeEnter_OrZeroWhenClosedFromOutside)
{
    struct Case {
        const char* how;
        std::function<void()> answer;
        int result;
    };
    const Case cases[] = {
        {"click", [] { click(*buttons().at(0)); }, 1},
        {"key 1", [] { ScriptedSteps::pressKey('1'); }, 1},
        {"Escape", [] { ScriptedSteps::pressKey(platform::VK_ESCAPE); }, 1},
        {"Enter", [] { ScriptedSteps::pressKey(platform::VK_RETURN); }, 1},
        {"all closed", [] { closeAllDialogs(); }, 0},
    };
    for (const Case& c : cases) {
        Lines shown;
        script.add([&] {
            shown = textLines();
            EXPECT_EQ(buttons().size(), 1u) << c.how;
            c.answer();
        });
        EXPECT_EQ(showAlert("NOTICE", "Please select|a new unit|status.", "Continue"), c.result) << c.how;
        EXPECT_EQ(shown, (Lines{"Please select", "a new unit", "status."})) << c.how;
        EXPECT_EQ(dialogCount(), 0) << c.how;
    }
}

TEST_F(AlertTest, YesNo_PointerOnTheDefault_DigitsOnly)
{
    bool pointerOnNo = false;
    bool stillOpenAfterEscape = false;
    script.add([&] {
        const auto b = buttons();
        ASSERT_EQ(b.size(), 2u);
        const DialogStackPanel& root = *dialogStack().back()->root;
        const platform::WindowPoint at = platform::screenToClient(mainWindow, platform::cursorPos());
        pointerOnNo = b[1]->containsDialogPoint(at.x - root.originX, at.y - root.originY);
        ScriptedSteps::pressKey(platform::VK_ESCAPE);
        script.add([&] {  // runs after the Escape
            stillOpenAfterEscape = dialogCount() == 1;
            ScriptedSteps::pressKey('2');
        });
    });
    EXPECT_EQ(showAlertDialog("END YOUR TURN", "Do you wish|to end your|turn?", 1, {"Yes", "No"}), 2);
    EXPECT_TRUE(pointerOnNo);
    EXPECT_TRUE(stillOpenAfterEscape) << "Escape answers only the one-button notice";
}

TEST_F(AlertTest, ButtonsAreNumberedByCaptionPosition)
{
    struct Case {
        std::vector<std::string> captions;
        std::vector<std::string> shown;
        int key;
        int result;
    };
    const Case cases[] = {
        {{"One", "Two", "", "Four"}, {"One", "Two", "Four"}, '4', 4},
        {{"One", "Two", "Three"}, {"One", "Two", "Three"}, '3', 3},
        {{"1", "2", "3", "4", "5", "6", "7", "8", "9"}, {"1", "2", "3", "4", "5", "6", "7", "8", "9"}, '9', 9},
        // A caption past the sixth alone still makes a choice and gets its button.
        {{"First", "", "", "", "", "", "", "Eighth"}, {"First", "Eighth"}, '8', 8},
        {{"One", "Two", "", "Four"}, {"One", "Two", "Four"}, '3', 0},  // no button 3: closed from outside
    };
    for (const Case& c : cases) {
        std::vector<std::string> shown;
        script.add([&] {
            for (WideTextButtonComponent* b : buttons())
                shown.push_back(b->caption);
            ScriptedSteps::pressKey(c.key);
            if (c.result == 0)
                script.add([] { closeAllDialogs(); });  // runs after the key
        });
        EXPECT_EQ(showAlertDialog("", "", 0, c.captions), c.result) << c.key;
        EXPECT_EQ(shown, c.shown) << c.key;
    }
}

TEST_F(AlertTest, AnEmptyTextShowsOneEmptyLine_TheTitleDividerAndButtonStay)
{
    auto result = std::make_shared<int>(0);
    AlertDialog dialog(result, "", "", 0, {"OK"});
    dialog.buildPanels();
    dialog.root->layoutTree();
    const auto lines = dump(*dialog.root);
    auto count = [&](const char* what) {
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.find(what) != std::string::npos; });
    };
    EXPECT_EQ(count("String"), 2) << "the title and one empty line";
    EXPECT_EQ(count("VarDivider"), 1);
    EXPECT_EQ(count("WideTextButton"), 1) << "one button";
}

// A quit during the loop leaves the alert on the stack: a later click must not write into the
// frame of the function that has returned.
TEST_F(AlertTest, AnAlertLeftOpenByAQuit_AnswersIntoItsOwnResult)
{
    script.add([] { platform::postQuitMessage(0); });
    EXPECT_EQ(showAlert("T", "x", "OK"), 0);
    ASSERT_EQ(dialogCount(), 1);
    platform::Message m;
    EXPECT_FALSE(platform::getMessage(m));
    click(*buttons().at(0));
    EXPECT_EQ(dialogCount(), 0);
}

}  // namespace
}  // namespace zarvonne::test
