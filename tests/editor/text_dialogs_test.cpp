// The long-text editors through the platform's editor, answered by a script: the defaults of the
// scenario texts, OK and CANCEL, the byte limit, and the turn message's header and escapes.
#include "editor/text_dialogs.h"

#include "base/text_helpers.h"
#include "files/scenario_file.h"
#include "model/calendar_dates.h"
#include "model/scenario_state.h"
#include "platform/text_editor_dialog.h"
#include "support/scenario_builder.h"

#include <gtest/gtest.h>

#include <optional>

namespace zarvonne::test {
namespace {

class TextDialogsTest : public ::testing::Test {
protected:
    void SetUp() override { turnComment.clear(); }
    void TearDown() override
    {
        platform::setLongTextScript({});
        turnComment.clear();
    }
    // The editor's answer; what it was opened with is kept.
    void reply(std::optional<std::string> answer)
    {
        platform::setLongTextScript([this, answer](const platform::LongTextRequest& r) {
            opened = r;
            return answer;
        });
    }
    static std::string stored(int which)
    {
        const ScenarioHeader& h = scenarioFile.header;
        const char* texts[] = {h.description, h.outcomesWin, h.outcomesLose, h.outcomesDraw};
        return std::string(boundedText(texts[which], kDescriptionSize));
    }

    ScenarioBuilder builder;
    platform::LongTextRequest opened;
};

TEST_F(TextDialogsTest, EmptyTexts_GetTheirDefaultOnOpening_KeptAfterCancel)
{
    struct Case {
        int which;
        bool (*edit)();
        std::string title;
        std::string defaultText;
    };
    const Case cases[] = {
        {0, editScenarioDescription, "Scenario Description", "Enter the scenario description here."},
        {1, editForce1VictoryText, "Player 1 Victory", std::string(forceName(0)) + " Victory"},
        {2, editForce2VictoryText, "Player 2 Victory", std::string(forceName(1)) + " Victory"},
        {3, editDrawText, "No Victory", "No Victory"},
    };
    for (const Case& c : cases) {
        scenarioFile.header.description[0] = scenarioFile.header.outcomesWin[0] = '\0';
        scenarioFile.header.outcomesLose[0] = scenarioFile.header.outcomesDraw[0] = '\0';
        reply(std::nullopt);
        EXPECT_FALSE(c.edit()) << c.title;
        EXPECT_EQ(opened.title, c.title);
        EXPECT_EQ(opened.text, c.defaultText);
        EXPECT_EQ(opened.maximumCharacters, 16383);
        EXPECT_EQ(stored(c.which), c.defaultText) << c.title;
    }
}

TEST_F(TextDialogsTest, OkStoresWithCrLf_CancelChangesNothing_CutOnAWholeCharacter)
{
    reply("First line\nSecond line");
    EXPECT_TRUE(editScenarioText(0));
    EXPECT_EQ(stored(0), "First line\r\nSecond line");

    reply(std::nullopt);
    EXPECT_FALSE(editScenarioText(0));
    EXPECT_EQ(stored(0), "First line\r\nSecond line");

    // 16,383 characters, the last of two bytes: the field holds 16,383 bytes, so it goes whole.
    reply(std::string(16382, 'a') + "\xC3\xA9");
    EXPECT_TRUE(editScenarioText(3));
    EXPECT_EQ(stored(3), std::string(16382, 'a'));

    EXPECT_FALSE(editScenarioText(4));
    EXPECT_FALSE(editScenarioText(-1));
}

TEST_F(TextDialogsTest, TurnMessage_OneEscapedLine_TwoLinesReopened_HeaderOnce)
{
    const std::string header = turnCommentHeader();
    ASSERT_NE(header.find(", "), std::string::npos);
    ASSERT_EQ(header.substr(header.size() - 2), "\r\n");

    reply(std::nullopt);
    EXPECT_EQ(editTurnComment(), "");  // CANCEL: the message as it was
    EXPECT_EQ(opened.text, header);
    EXPECT_EQ(opened.title, "Diplomatic Pouch");

    reply(header + "Attack at dawn\r\nC:\\orders\\north");
    const std::string sent = editTurnComment();
    EXPECT_EQ(sent.find('\r'), std::string::npos);
    EXPECT_EQ(sent.find('\n'), std::string::npos);
    EXPECT_NE(sent.find("Attack at dawn\\nC:\\\\orders\\\\north"), std::string::npos);

    // Reopened: two lines again, the backslashes as typed, the header not added a second time.
    reply(std::nullopt);
    EXPECT_EQ(editTurnComment(), sent);
    EXPECT_EQ(opened.text, header + "Attack at dawn\r\nC:\\orders\\north");

    // A message escaped elsewhere: a doubled backslash shows as one.
    turnComment = "two \\\\ one";
    reply(std::nullopt);
    editTurnComment();
    EXPECT_EQ(opened.text, header + "two \\ one");
}

TEST(LongTextEditor, AnswersComeBackWithCrLfAndWithinTheLimit)
{
    struct Case {
        std::string text;
        int limit;
        std::string result;
    };
    const Case cases[] = {
        {"a\nb", 0, "a\r\nb"},
        {"a\r\nb\rc", 0, "a\r\nb\r\nc"},
        {"abcdef", 4, "abcd"},
        {"ab\xF0\x9F\x98\x80", 3, "ab"},  // a pair of UTF-16 units is never split
        {"ab\xF0\x9F\x98\x80", 4, "ab\xF0\x9F\x98\x80"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::normalizeEditedText(c.text, c.limit), c.result) << c.text;
}

}  // namespace
}  // namespace zarvonne::test
