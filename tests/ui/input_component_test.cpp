// Input field: typing rules, the byte limit that never splits a character, masking, focus, Tab
// order and the character dispatch.
#include "support/dialog_fixture.h"

#include "graphics/main_window_messages.h"
#include "base/text_conversion.h"
#include "platform/messages.h"
#include "platform/surface.h"
#include "ui/input_component.h"

#include <gtest/gtest.h>

namespace zarvonne::test {
namespace {

class InputTest : public DialogTest {
protected:
    // A modal dialog on the stack holding inputs with ids 1, 2, ... (alone in their panels).
    std::vector<InputComponent*> openInputs(std::vector<std::pair<std::string, bool>> fields, int maxChars = 20)
    {
        // The build callback makes the tree while pushDialog runs, which is how the vector is
        // already filled when it is returned. The pointers are only borrowed: the panels own the
        // inputs, so they must not be used after the dialog closes.
        auto dialog = std::make_shared<TestDialog>(53);
        std::vector<InputComponent*> inputs;
        dialog->build = [&](TestDialog& d) {
            d.root = makeRoot();
            int id = 1;
            for (const auto& [text, acceptsText] : fields) {
                auto* panel = d.root->addChildPanel(new StaticStackPanel(true, 0, -1, -1, -1, -1, 0, "row"));
                auto* input = panel->addChildPanel(new InputComponent(text, maxChars, acceptsText, 0, font, "Input"));
                // The first argument is the id, counted from 1 in the order of the fields; the Tab
                // test relies on that order.
                input->setSize(id++, 1, -1, -1);
                inputs.push_back(input);
            }
        };
        pushDialog(dialog, [] {});
        return inputs;
    }

    // Feeds the keys straight to the field, one UTF-16 unit per call and past the dispatcher, so a
    // surrogate pair arrives as two calls. The result is the field's whole text, not just what was
    // added.
    static std::string typed(InputComponent& input, std::u16string keys)
    {
        for (char16_t k : keys)
            input.processChar(k);
        return input.text;
    }
};

TEST_F(InputTest, NumericFieldsTakeDigitsAndALeadingMinus)
{
    struct Case {
        const char* what;
        std::string initial;
        std::u16string keys;
        std::string expected;
    };
    // In "5-7" the 5 replaces the whole "12", the minus is refused because the field is no longer
    // empty, and the 7 is appended. Backspace as the first key does not replace: "12" becomes "1",
    // and the 3 then makes "13".
    const Case cases[] = {
        {"the first key replaces, a later minus is refused", "12", u"5-7", "57"},
        {"a refused first letter still empties the field", "12", u"a", ""},
        {"a minus only first", "", u"--3-", "-3"},
        {"backspace first keeps the text less its last character", "12", u"\b3", "13"},
        {"backspace on an empty field", "", u"\b\b", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a new field, because the first key after opening is treated differently
        // from the later ones.
        auto inputs = openInputs({{c.initial, false}});
        EXPECT_EQ(typed(*inputs[0], c.keys), c.expected);
        closeAllDialogs();
    }
}

TEST_F(InputTest, TheByteLimitSwallowsAndKeepsTheFocus)
{
    auto inputs = openInputs({{"", true}}, 8);
    InputComponent& field = *inputs[0];
    field.masked = true;
    typed(field, u"secret12");
    EXPECT_TRUE(field.processChar('x')) << "a ninth byte is swallowed, the key counts as taken";
    EXPECT_EQ(field.text, "secret12");
    // Masking changes only what is shown; the text itself stays readable to the caller.
    EXPECT_EQ(field.shownText(), "********");
    EXPECT_EQ(rememberedComponents().focused.lock().get(), &field);
    EXPECT_TRUE(inputCaret().shown);
    field.processChar('\b');
    EXPECT_EQ(field.text, "secret1");
}

TEST_F(InputTest, TypedTextIsAlwaysWholeUtf8)
{
    // The limit of 4 counts bytes, not characters. "a" and one e acute take 3, so a second e acute
    // would need 5 and is refused whole, leaving one byte unused.
    auto inputs = openInputs({{"", true}}, 4);
    InputComponent& field = *inputs[0];
    typed(field, u"a\u00e9");  // a, e acute (two bytes)
    EXPECT_EQ(field.text, "a\xc3\xa9");
    field.masked = true;
    EXPECT_EQ(field.shownText(), "***") << "one star per byte";
    typed(field, u"\u00e9");  // two more bytes would make five
    EXPECT_EQ(field.text, "a\xc3\xa9") << "a character that does not fit whole is refused";
    field.processChar('\b');
    EXPECT_EQ(field.text, "a") << "backspace takes the whole character";

    typed(field, u"\xd83d\xde00");  // one character as a surrogate pair: four bytes, too many
    EXPECT_EQ(field.text, "a");
    // With the "a" gone, the four bytes of the pair fit the limit exactly.
    field.processChar('\b');
    typed(field, u"\xd83d\xde00");
    EXPECT_EQ(field.text, "\xf0\x9f\x98\x80");
    field.processChar('\b');
    // A low half with no high half before it is dropped, and the high half that follows never gets
    // its partner, so neither may leave bytes in the text.
    typed(field, u"\xde00\xd83d");  // halves in the wrong order and alone
    EXPECT_EQ(field.text, "");
    EXPECT_TRUE(isValidUtf8(field.text));
}

TEST_F(InputTest, EnterAndEscapeGoOnWithoutTheCaret)
{
    auto inputs = openInputs({{"x", true}});
    inputs[0]->setFocus();
    ASSERT_TRUE(inputCaret().exists);
    for (int key : {13, 27}) {
        // The previous pass took the focus away, so it is set again for each key.
        inputs[0]->setFocus();
        // False means the key is not used up here, so Enter and Escape can still reach whoever
        // handles them next.
        EXPECT_FALSE(inputs[0]->processChar(key));
        EXPECT_FALSE(inputCaret().exists);
        EXPECT_TRUE(rememberedComponents().focused.expired());
    }
}

TEST_F(InputTest, TabWalksTheIdsAndWrapsToTheFirst)
{
    auto inputs = openInputs({{"a", true}, {"b", true}, {"c", true}});
    inputs[0]->setFocus();
    EXPECT_TRUE(dispatchChar('\t'));
    EXPECT_EQ(rememberedComponents().focused.lock().get(), inputs[1]);
    inputs[2]->setFocus();
    dispatchChar('\t');
    EXPECT_EQ(rememberedComponents().focused.lock().get(), inputs[0]) << "after the last id, the first";
    // The field just reached by Tab treats this as its first key, so "q" replaces the old "a"
    // instead of making "aq".
    dispatchChar('q');
    EXPECT_EQ(inputs[0]->text, "q");
}

TEST_F(InputTest, TheCaretStandsBehindTheTextOfTheTopDialog)
{
    auto inputs = openInputs({{"abc", true}});
    InputComponent& field = *inputs[0];
    field.setFocus();
    const auto& root = *dialogStack().back()->root;
    const InputComponent::TextPosition t = field.textPosition();
    // The caret's place is summed from the panel's origin, the field's place and offset, and the
    // start of the text, plus three characters of 8 pixels for "abc".
    EXPECT_EQ(inputCaret().x, root.originX + field.x + field.offsetX + t.x + 3 * 8);
    EXPECT_EQ(inputCaret().width, 2);
    EXPECT_EQ(inputCaret().height, t.lineHeight);
}

TEST_F(InputTest, TheCaretBlinksOnItsTimer_InTheTopDialogsPicture)
{
    auto inputs = openInputs({{"abc", true}});
    InputComponent& field = *inputs[0];
    field.setFocus();
    const BaseDialog& dialog = *dialogStack().back();
    const InputCaret caret = inputCaret();
    // The middle of the caret, in the dialog's own picture.
    const int px = caret.x - dialog.root->originX;
    // The caret's place includes the root's origin, while the dialog's picture starts at its own
    // corner, so the origin is taken off again. Half the height keeps the sample away from the
    // caret's ends.
    const int py = caret.y - dialog.root->originY + caret.height / 2;
    // The picture is fetched anew on each call, since a redraw may replace it. The mask drops the
    // top byte so that only the colour is compared, and a missing picture reads as 0, which is not
    // white.
    const auto caretPixel = [&] {
        const platform::Surface* picture = dialog.bitmap();
        return picture != nullptr ? picture->pixelAt(px, py) & 0xFFFFFFu : 0u;
    };
    constexpr platform::Pixel kWhite = 0xFFFFFFu;
    // The picture must be drawn once with the caret on, so that the ticks below start from a known
    // state.
    dialogStack().back()->dirty = true;
    dialogStack().back()->RefreshDialog();
    ASSERT_TRUE(inputCaret().blinkOn);
    EXPECT_EQ(caretPixel(), kWhite);

    // The caret timer reaches the toolkit as the window procedure passes it on.
    for (const bool on : {false, true, false}) {
        EXPECT_TRUE(filterComponentMessage(platform::WM_TIMER, kTimerCaretBlink));
        EXPECT_EQ(inputCaret().blinkOn, on);
        if (on) {
            EXPECT_EQ(caretPixel(), kWhite);
        } else {
            EXPECT_NE(caretPixel(), kWhite);
        }
    }
    field.processChar('d');
    EXPECT_TRUE(inputCaret().blinkOn) << "typing shows the caret at once";

    releaseInputFocus();
    EXPECT_FALSE(inputCaret().exists);
    // The message is still taken after the focus is gone, but it must not bring the caret back.
    EXPECT_TRUE(filterComponentMessage(platform::WM_TIMER, kTimerCaretBlink)) << "a late tick is still the caret's";
    EXPECT_FALSE(inputCaret().exists);
}

TEST_F(InputTest, CharactersNobodyTakesFallThroughAModalDialogTakesThem)
{
    EXPECT_FALSE(dispatchChar('z')) << "no dialog open";
    auto panel = boxDialog(9, 20, 20, panelSettings(2));
    showPanelDialog(panel);
    EXPECT_FALSE(dispatchChar('z')) << "a panel passes it on";
    auto inputs = openInputs({{"", true}});
    // With no field focused, the true result can only come from the dialog itself, and the text
    // must stay empty.
    releaseInputFocus();
    EXPECT_TRUE(dispatchChar('z')) << "the modal dialog takes it without an input";
    EXPECT_EQ(inputs[0]->text, "");
}

TEST_F(InputTest, DestroyingAnInputDropsTheFocus)
{
    auto inputs = openInputs({{"", true}});
    inputs[0]->setFocus();
    // Nothing releases the focus by hand here; closing the dialog destroys the focused field, and
    // that alone must clear both the caret and the remembered focus.
    closeAllDialogs();
    EXPECT_FALSE(inputCaret().exists);
    EXPECT_TRUE(rememberedComponents().focused.expired());
}

}  // namespace
}  // namespace zarvonne::test
